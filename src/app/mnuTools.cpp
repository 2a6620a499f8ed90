/*
 * Builds the two application-wide menus once and keeps pointers to their named items. The Tools
 * menu starts with one indexed tool item, number 0, followed by separators, the display setup, the
 * colour-system manager, About and Quit. AddCurrentTools inserts more indexed items before the
 * first separator, and each indexed item's trigger emits CurrentToolsChosen with its number.
 * Shortcuts are written in the Mac form and turned into Qt's portable text by keys(). mnuEdit
 * builds a separate Edit menu from a table of names, texts and keys.
 */
#include "app/mnuTools.h"

#include <QAction>
#include <QMenu>

namespace {
// Shortcut texts of the menus, with Cmd as Ctrl and Option as Alt.
QKeySequence keys(const QString& mac)
{
    // An empty text gives an empty sequence, so the item gets no shortcut.
    if (mac.isEmpty())
        return {};
    QString s = mac;
    // The doubled Cmd is collapsed first, or Quit's "Cmd+Cmd+Q" would become "Ctrl+Ctrl+Q". For
    // example, "Cmd+Option+," becomes "Ctrl+Option+," and then "Ctrl+Alt+,", and "Option+Cmd+/"
    // ends as "Alt+Ctrl+/".
    s.replace(QStringLiteral("Cmd+Cmd+"), QStringLiteral("Cmd+"));
    s.replace(QStringLiteral("Cmd-"), QStringLiteral("Ctrl+"));
    s.replace(QStringLiteral("Cmd+"), QStringLiteral("Ctrl+"));
    s.replace(QStringLiteral("Option+"), QStringLiteral("Alt+"));
    return QKeySequence(s, QKeySequence::PortableText);
}
}

mnuTools* mnuTools::Get()
{
    // Created on the first call; the static returns the same instance to every later call.
    static mnuTools* instance = new mnuTools();
    return instance;
}

mnuTools::mnuTools()
{
    setObjectName(QStringLiteral("mnuTools"));
    // Both menus are built without a parent, so no window owns them; the destructor deletes them.
    m_tools = new QMenu(QStringLiteral("Tools"));
    m_tools->setObjectName(QStringLiteral("ToolsMenu"));
    QAction* first = addItem(m_tools, QStringLiteral("CurrentTools"), QStringLiteral("Tools"), QString());
    // Its data holds its index, as AddCurrentTools does for the items after it.
    first->setData(0);
    m_current.append(first);
    // The index is fixed in the lambda, so each item reports its own number however many are added
    // later.
    connect(first, &QAction::triggered, this, [this] { emit CurrentToolsChosen(0); });
    // Kept as the point before which AddCurrentTools inserts new tool items.
    m_firstSeparator = addItem(m_tools, QStringLiteral("s1"), QStringLiteral("-"), QString());
    m_calibration = addItem(m_tools, QStringLiteral("ToolsCalibration"), QStringLiteral("RGB Einstellungen"), QStringLiteral("Cmd+,"));
    m_sysManager = addItem(m_tools, QStringLiteral("ToolsSysManager"), QStringLiteral("Farbsystem-Manager"), QStringLiteral("Cmd+Option+,"));
    addItem(m_tools, QStringLiteral("UntitledSeparator0"), QStringLiteral("-"), QString());
    addItem(m_tools, QStringLiteral("s2"), QStringLiteral("-"), QString());
    m_about = addItem(m_tools, QStringLiteral("ToolsAbout"), QStringLiteral("Über "), QStringLiteral("Cmd+Option+0"));
    // The About and Quit roles let Qt move these items to where the platform puts About and Quit,
    // such as the application menu on macOS.
    m_about->setMenuRole(QAction::AboutRole);
    addItem(m_tools, QStringLiteral("s3"), QStringLiteral("-"), QString());
    m_quit = addItem(m_tools, QStringLiteral("FileQuit"), QStringLiteral("&Beenden"), QStringLiteral("Cmd+Cmd+Q"));
    m_quit->setMenuRole(QAction::QuitRole);

    m_help = new QMenu(QStringLiteral("Hilfe"));
    m_help->setObjectName(QStringLiteral("GeneralHelpMenu"));
    // Created with no text; its shortcut comes out as Alt+Ctrl+/.
    m_thisHelp = addItem(m_help, QStringLiteral("thisHelp"), QString(), QStringLiteral("Option+Cmd+/"));
    addItem(m_help, QStringLiteral("UntitledSeparator"), QStringLiteral("-"), QString());
    m_helpItem = addItem(m_help, QStringLiteral("ToolsHelpMenu"), QStringLiteral("Hilfe"), QStringLiteral("Cmd+/"));
}

mnuTools::~mnuTools()
{
    delete m_tools;
    delete m_help;
}

QAction* mnuTools::addItem(QMenu* menu, const QString& name, const QString& text, const QString& shortcut)
{
    QAction* a = nullptr;
    // A text of "-" makes a separator, which gets a name but no shortcut.
    if (text == QLatin1String("-")) {
        a = menu->addSeparator();
    } else {
        a = menu->addAction(text);
        a->setShortcut(keys(shortcut));
    }
    a->setObjectName(name);
    a->setEnabled(true);
    return a;
}

QAction* mnuTools::CurrentTools(int index) const
{
    // Out-of-range indexes give null, and so does an entry whose action has been deleted, since
    // the list holds QPointers.
    if (index < 0 || index >= m_current.size())
        return nullptr;
    return m_current.at(index);
}

QAction* mnuTools::AddCurrentTools()
{
    // The new index is the count before the append: with only item 0 present, the first call gives
    // 1.
    const int index = int(m_current.size());
    auto* a = new QAction(QStringLiteral("Tools"), m_tools);
    a->setObjectName(QStringLiteral("CurrentTools"));
    a->setData(index);
    a->setEnabled(true);
    // After the last member, before the separator that follows the tool items.
    m_tools->insertAction(m_firstSeparator, a);
    m_current.append(a);
    connect(a, &QAction::triggered, this, [this, index] { emit CurrentToolsChosen(index); });
    return a;
}

QAction* mnuTools::Item(const QString& name) const
{
    // Searches the Tools menu before the Help menu and returns the first match. All indexed items
    // share the name "CurrentTools", so that name finds item 0, which stays ahead of those
    // inserted after it.
    for (QMenu* m : {m_tools, m_help})
        for (QAction* a : m->actions())
            if (a->objectName() == name)
                return a;
    return nullptr;
}

mnuEdit* mnuEdit::Get()
{
    static mnuEdit* instance = new mnuEdit();
    return instance;
}

mnuEdit::mnuEdit()
{
    m_edit = new QMenu(QStringLiteral("&Edit"));
    m_edit->setObjectName(QStringLiteral("myEditMenu"));
    const struct {
        const char* name;
        const char* text;
        const char* keys;
    } items[] = {{"EditUndo", "&Undo", "Ctrl+Z"},        {"UntitledMenu1", "-", ""},
                 {"EditCut", "Cu&t", "Ctrl+X"},          {"EditCopy", "&Copy", "Ctrl+C"},
                 {"EditPaste", "&Paste", "Ctrl+V"},      {"EditClear", "&Delete", ""},
                 {"UntitledMenu0", "-", ""},             {"EditSelectAll", "Select &All", "Ctrl+A"}};
    for (const auto& it : items) {
        // Separator rows get only a name. Key texts are parsed in Qt's native form, without the
        // Mac conversion that keys() does.
        QAction* a = QLatin1String(it.text) == QLatin1String("-") ? m_edit->addSeparator()
                                                                  : m_edit->addAction(QString::fromUtf8(it.text));
        a->setObjectName(QLatin1String(it.name));
        // An empty key text leaves the item without a shortcut.
        if (*it.keys)
            a->setShortcut(QKeySequence(QLatin1String(it.keys)));
    }
}

// Enables or disables the whole menu, not its items one by one.
void mnuEdit::setEnabled(bool on) { m_edit->setEnabled(on); }
