/*
 * Runs the manager window's info area: a canvas that shows the text and picture of the selected
 * system or group, a plain-text editor that takes the canvas's place while editing, and three
 * buttons on the bar above them. DoEditinfo starts editing from the context menu or the edit
 * button and fills the editor from the stored info file or the group description. OK writes the
 * text back through UpdateInfo, while Cancel, Escape or a lost focus brings the canvas back. Files
 * dropped on the canvas or chosen from its menu replace the selected system's artwork or info text
 * in the editable library. Successful changes are reported through the window's groupsEdited.
 */
#include "manager/ui/ManagerInfoPanel.h"
#include "manager/ui/ManagerList.h"
#include "manager/ManagerRows.h"
#include "manager/ui/wndGroupManager.h"
#include "manager/ui/wndGroupManager_p.h"

#include "controls/InfoCanvas.h"
#include "controls/barCanvas.h"
#include "controls/iButton.h"
#include "platform/pictures/ImageRead.h"
#include "platform/text/InfoText.h"
#include "platform/text/LineSplitter.h"
#include "systems/CSFiles.h"
#include "systems/LibraryEdit.h"
#include "systems/FileTypes.h"
#include "systems/GroupsManager.h"
#include "systems/SystemsPrompts.h"

#include <QAction>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

using GroupsManager::xgroups;
using ManagerRows::Kind;
using ManagerRows::KindOf;
using namespace ManagerParts;

namespace {
// The title of every message box this panel shows.
const QString kTitle = QStringLiteral("Farbsystem-Manager");
}

// Parented to the window as a QObject, so it is deleted with it.
ManagerInfoPanel::ManagerInfoPanel(wndGroupManager& window, QWidget* content, barCanvas* bar)
    : QObject(&window), m_window(window), m_content(content), m_bar(bar)
{
    setObjectName(QStringLiteral("infoPanel"));
    const QFont f10 = ToolWindow::PixelFont(11);

    info = new InfoCanvas(content);
    info->setObjectName(QStringLiteral("info"));
    // These are starting places only; Place later moves the canvas, the editor and the buttons to
    // follow the bar.
    info->setGeometry(0, 476, kLeftWidth, 77);
    info->Background = hex(0xFFFFFF);
    info->setGutter(9);
    info->setInset(7);
    info->setTextOffset(80);
    info->setTextSize(10);
    info->setTextFont(QStringLiteral("System"));
    info->setAcceptDrops(true);
    info->setContextMenuPolicy(Qt::CustomContextMenu);
    info->open();
    info->installEventFilter(this);

    editinfo = new QPlainTextEdit(content);
    editinfo->setObjectName(QStringLiteral("editinfo"));
    editinfo->setGeometry(0, 592, 246, 77);
    editinfo->setFrameShape(QFrame::NoFrame);
    editinfo->setTabChangesFocus(true);
    editinfo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    editinfo->setFont(f10);
    // The editor starts hidden and is parked out of view. DoEditinfo fills it with real text
    // before it is shown.
    editinfo->setPlainText(QStringLiteral(" "));
    editinfo->hide();
    editinfo->installEventFilter(this);

    auto button = [&](const char* name, const QString& caption, int x, int w) {
        auto* b = new iButton(content);
        b->setObjectName(QLatin1String(name));
        b->setCaption(caption);
        placeButton(b, x, 4, w);
        b->borderRight = false;
        b->setCursor(Qt::ArrowCursor); // not the splitter's open hand beside it
        b->setFont(f10);
        return b;
    };
    // All three buttons share the bar's stretch from x 159 to 245. Edit (159 + 86) shows while not
    // editing, and OK (159 + 25) and Cancel (183 + 62) show while editing.
    editEdit = button("editEdit", QStringLiteral("Info bearbeiten"), 159, 86);
    editOK = button("editOK", QStringLiteral("Ok"), 159, 25);
    editCancel = button("editCancel", QStringLiteral("Abbrechen"), 183, 62);
    editOK->setCaptionColor(hex(0x333333));
    editCancel->setCaptionColor(hex(0x333333));
    editCancel->TextXOffset = 1;
    for (iButton* b : {editEdit, editOK, editCancel})
        b->open();

    cancelInfo = new QPushButton(QStringLiteral("cancel edit info"), content);
    cancelInfo->setObjectName(QStringLiteral("cancelInfo"));
    // The top edge at -50 with a height of 20 puts the button above the content, so it is never
    // seen; only the Escape shortcut clicks it.
    cancelInfo->setGeometry(337, -50, 313, 20);
    cancelInfo->setEnabled(false);
    // Escape presses the hidden cancel button while it is enabled, and only then takes the
    // key (the name editor of the groups list keeps its own Escape otherwise).
    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    m_escape->setObjectName(QStringLiteral("escapeShortcut"));
    m_escape->setEnabled(false);
    connect(m_escape, &QShortcut::activated, cancelInfo, &QPushButton::click);
    connect(cancelInfo, &QPushButton::clicked, this, &ManagerInfoPanel::cancelInfo_Action);
    // The filter copies this button's enabled state onto the Escape shortcut, so enabling or
    // disabling the button switches Escape on and off.
    cancelInfo->installEventFilter(this);

    // An empty item list opens no menu. A "-" item becomes a separator, and the chosen action's
    // caption goes to ContextualMenuAction, which matches it against the same texts.
    connect(info, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QStringList items = ContextualMenuItems();
        if (items.isEmpty())
            return;
        QMenu menu(&m_window);
        menu.setObjectName(QStringLiteral("infoContextMenu"));
        for (const QString& t : items) {
            if (t == QLatin1String("-"))
                menu.addSeparator();
            else
                menu.addAction(t);
        }
        if (QAction* chosen = menu.exec(info->mapToGlobal(pos)))
            ContextualMenuAction(chosen->text());
    });
    connect(editEdit, &iButton::Action, this, &ManagerInfoPanel::DoEditinfo);
    connect(editOK, &iButton::Action, this, &ManagerInfoPanel::editOK_Action);
    connect(editCancel, &iButton::Action, this, &ManagerInfoPanel::editCancel_Action);
}

void ManagerInfoPanel::Show(const QString& text, const QImage& artwork) { info->UpdateTo(text, artwork); }

// Whether the editor is visible is the panel's only record of whether editing is under way.
bool ManagerInfoPanel::isEditing() const { return editinfo->isVisible(); }

bool ManagerInfoPanel::editButtonShown() const { return !editEdit->isHidden(); }

void ManagerInfoPanel::ShowEditEdit(bool show)
{
    // The edit button never shows while editing, whatever the caller asks.
    editEdit->setVisible(show && !editinfo->isVisible());
    // With the button shown, the bar shrinks by the button's width (86) so the two sit side by
    // side; without it, the bar spans the full left width.
    m_bar->resize(show ? kLeftWidth - editEdit->width() : kLeftWidth, 20);
}

void ManagerInfoPanel::Place(int barTop, int height)
{
    // The canvas takes everything below the 20-pixel bar.
    info->setGeometry(0, barTop + 20, kLeftWidth, height - 20);
    if (editinfo->isVisible())
        editinfo->setGeometry(0, barTop + 20, kLeftWidth + 1, height - 20);
    else
        editinfo->move(0, m_content->height() + 20);
    for (iButton* b : {editOK, editEdit, editCancel})
        b->move(b->x(), barTop);
}

// All three buttons start enabled but hidden; ShowEditEdit is what brings the edit button back.
void ManagerInfoPanel::Opened()
{
    for (iButton* b : {editOK, editCancel, editEdit})
        b->Enable();
    editOK->hide();
    editCancel->hide();
    editEdit->hide();
}

bool ManagerInfoPanel::hasCurrentSystem() const
{
    // The library is the first entry of xgroups (the groups list's row 1 maps to index 0). A
    // system counts as current only with a row selected in the systems list and an index inside
    // the library.
    const int i = m_window.crtelementindex;
    return m_window.slist->firstSelectedRow() >= 0 && i >= 0 && !xgroups().empty() &&
           i < static_cast<int>(xgroups().front().elements.size());
}

QStringList ManagerInfoPanel::ContextualMenuItems() const
{
    // One selected system gets the full menu. Otherwise a user group row gets only editing, and
    // every other row gets no menu at all.
    if (m_window.slist->selectedRowCount() == 1)
        return {QStringLiteral("Info bearbeiten"), QStringLiteral("Lese Info aus der Text Datei..."), QStringLiteral("-"),
                QStringLiteral("Wähle ein Bild...")};
    if (KindOf(m_window.GroupRow()) == Kind::UserGroup)
        return {QStringLiteral("Info bearbeiten")};
    return {};
}

void ManagerInfoPanel::ContextualMenuAction(const QString& item)
{
    // Editing needs no file dialog, so it is handled before the dialog request is built.
    if (item == QLatin1String("Info bearbeiten")) {
        DoEditinfo();
        return;
    }
    SystemsPrompts::FileDialogRequest r;
    r.initialFolder = CSFiles::xparent;
    r.acceptCaption = QStringLiteral("Öffnen");
    r.cancelCaption = QStringLiteral("Abbrechen");
    if (item == QStringLiteral("Wähle ein Bild...")) {
        r.title = QStringLiteral("Wähle ein Bild...");
        r.filters = QStringList{droptypes::jpg().nameFilter()};
        const QString file = SystemsPrompts::OpenFile(r);
        if (!file.isEmpty())
            takeArtwork(file);
    } else if (item == QLatin1String("Lese Info aus der Text Datei...")) {
        r.title = QStringLiteral("Lese Info aus der Text Datei...");
        r.filters = QStringList{droptypes::txt().nameFilter()};
        const QString file = SystemsPrompts::OpenFile(r);
        if (file.isEmpty())
            return;
        QFile f(file);
        // A wrong extension or a file that will not open ends silently; only content that fails
        // the text test gets a message.
        if (!hasExtension(file, textExtensions()) || !f.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = f.readAll();
        if (!ManagerRows::LooksLikeText(bytes)) {
            SystemsPrompts::Message(kTitle,
                                    QStringLiteral("„%1“ ist keine Textdatei; der Informationstext bleibt, wie er war.")
                                        .arg(QFileInfo(file).fileName()));
            return;
        }
        // The decoded file replaces the system's whole info text, not only its German section.
        UpdateInfo(LineSplitter::DecodeText(bytes));
        m_window.selectSystemRowsAgain();
    }
}

// A picture replaces the selected system's artwork only when it decodes whole: a cut or junk
// file would replace good artwork with grey or nothing.
void ManagerInfoPanel::takeArtwork(const QString& file)
{
    if (!hasCurrentSystem())
        return;
    // This is a reference into the editable library, so setArtwork below changes the stored entry
    // itself.
    groupElement& e = EditLibrary().xgroups.front().elements[m_window.crtelementindex];
    QString why;
    // The extension is checked first, so the decoder only sees files named as pictures.
    if (!hasExtension(file, pictureExtensions()))
        why = QStringLiteral("Die Datei ist kein Bild (JPEG, PNG, TIFF oder BMP).");
    else if (!ImageRead::Read(file, &why).isNull()) {
        // A false result that gives no reason gets the text about the failed copy, so the user
        // always learns why.
        if (e.setArtwork(file, &why))
            m_window.groupsEdited();
        else if (why.isEmpty())
            why = QStringLiteral("Die Kopie in den Ordner „Info“ ist misslungen.");
    }
    if (!why.isEmpty())
        SystemsPrompts::Message(kTitle,
                                QStringLiteral("Das Bild „%1“ kann nicht übernommen werden. %2\nDas bisherige Bild bleibt.")
                                    .arg(QFileInfo(file).fileName(), why));
    // This runs on every path past the guard, whether the picture was taken or refused.
    m_window.selectSystemRowsAgain();
}

void ManagerInfoPanel::DropFile(const QString& file)
{
    if (!hasCurrentSystem())
        return;
    groupElement& e = EditLibrary().xgroups.front().elements[m_window.crtelementindex];
    // Pictures take takeArtwork's path, which checks the extension and the decoding on its own.
    if (hasExtension(file, pictureExtensions())) {
        takeArtwork(file);
        return;
    }
    // Only a text file may become an info text: anything else (a .bcs file, an unreadable
    // picture) would replace the text with binary data.
    QFile f(file);
    QByteArray bytes;
    // Thanks to the short-circuit, the bytes are read only when the extension fits and the file
    // opens. Otherwise bytes stays empty and text is false.
    const bool text = hasExtension(file, textExtensions()) && f.open(QIODevice::ReadOnly) &&
                      ManagerRows::LooksLikeText(bytes = f.readAll());
    if (!text) {
        SystemsPrompts::Message(kTitle, QStringLiteral("„%1“ ist weder ein Bild noch eine Textdatei; der Informationstext "
                                                       "bleibt, wie er war.")
                                            .arg(QFileInfo(file).fileName()));
        return;
    }
    QString why;
    // Unlike editOK, a dropped file replaces the whole stored info text, every section included.
    if (!e.setInfo(LineSplitter::DecodeText(bytes), &why))
        SystemsPrompts::Message(kTitle, why);
    else
        m_window.groupsEdited();
    m_window.selectSystemRowsAgain();
}

void ManagerInfoPanel::DoEditinfo()
{
    // A second request while editing does nothing, so text already typed is never overwritten.
    if (editinfo->isVisible())
        return;
    // The editor starts with what is stored, never with the panel's placeholder texts: of a
    // system's info file, the German section the panel shows.
    QString text;
    const int i = m_window.crtelementindex;
    // Exactly one selected system: the stored file is split into lines, joined with '\n', and cut
    // down to its German section.
    if (m_window.slist->selectedRowCount() == 1 && i >= 0 && i < static_cast<int>(xgroups().front().elements.size())) {
        text = LineSplitter::Split(storedInfoText()).join(u'\n');
        text = InfoText::GermanSection(text, InfoText::Rule::Manager);
    } else {
        // Otherwise the group row's description is edited. Header and empty rows give -1, so
        // editing does not start.
        const int g = ManagerRows::GroupIndex(m_window.GroupRow());
        if (g < 0 || g >= static_cast<int>(xgroups().size()))
            return;
        text = xgroups()[g].description;
    }
    editEdit->hide();
    info->hide();
    editinfo->setPlainText(text);
    const int t = m_bar->y();
    // The editor takes the canvas's place under the bar, one pixel wider.
    editinfo->setGeometry(0, t + 20, kLeftWidth + 1, info->height());
    editinfo->show();
    editinfo->setFocus(Qt::OtherFocusReason);
    editOK->show();
    editCancel->show();
    editOK->raise();
    editCancel->raise();
    m_bar->update();
    // Enabling the hidden button also arms Escape, through the event filter.
    cancelInfo->setEnabled(true);
    m_window.Event_EnableMenuItems();
}

QString ManagerInfoPanel::storedInfoText() const
{
    const int i = m_window.crtelementindex;
    // An empty result (no single selection, an index out of range, no info path, or a file that
    // will not open) makes editOK store the edited text whole.
    if (m_window.slist->selectedRowCount() != 1 || i < 0 || i >= static_cast<int>(xgroups().front().elements.size()))
        return {};
    const groupElement& e = xgroups().front().elements[i];
    QFile f(e.infopath);
    if (e.infopath.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    return LineSplitter::DecodeText(f.readAll());
}

void ManagerInfoPanel::editOK_Action()
{
    const QString text = editinfo->toPlainText();
    // The edited German section goes back into the stored file; its other sections stay.
    const QString stored = storedInfoText();
    // With a stored file, only its German section is swapped and the other sections stay as they
    // were. For a group, nothing is stored in a file, so the text becomes the description.
    const QString toStore = stored.isEmpty() ? text : InfoText::ReplaceGermanSection(stored, text);
    {
        const QSignalBlocker block(editinfo);
        editinfo->hide();
        editinfo->move(0, m_content->height() + 20);
    }
    // The canvas shows the edited text at once, without re-reading it from the library.
    info->setText(text);
    info->show();
    editOK->hide();
    editCancel->hide();
    // UpdateInfo decides whether the text goes to the single selected system or to the group row.
    UpdateInfo(toStore);
    m_window.Event_EnableMenuItems();
}

void ManagerInfoPanel::editCancel_Action()
{
    editinfo->hide();
    editinfo->move(0, m_content->height() + 20);
    info->show();
    editOK->hide();
    editCancel->hide();
    const Kind k = KindOf(m_window.GroupRow());
    const int selected = m_window.slist->selectedRowCount();
    // The edit button comes back for one selected system, for several selected inside a user
    // group, and for no selection on the library, a type group or a user group.
    ShowEditEdit(selected == 1 || (selected > 1 && k == Kind::UserGroup) ||
                 (selected == 0 && k != Kind::None && k != Kind::Header));
    m_window.Event_EnableMenuItems();
}

void ManagerInfoPanel::cancelInfo_Action()
{
    // Runs the same cancel as the visible Cancel button, then disables itself, which turns Escape
    // off again through the filter.
    editCancel->Push();
    cancelInfo->setEnabled(false);
}

void ManagerInfoPanel::UpdateInfo(const QString& text)
{
    // With one system selected, the text becomes its stored info; setInfo reports why when it
    // cannot store it.
    if (m_window.slist->selectedRowCount() == 1) {
        ShowEditEdit(true);
        const int i = m_window.crtelementindex;
        if (i >= 0 && i < static_cast<int>(xgroups().front().elements.size())) {
            QString why;
            if (!EditLibrary().xgroups.front().elements[i].setInfo(text, &why))
                SystemsPrompts::Message(kTitle, QStringLiteral("Der Informationstext wurde nicht gespeichert: ") + why);
            else
                m_window.groupsEdited(); // the entry may name a new info file
        }
        return;
    }
    // Otherwise the text becomes the description of the row's group. Header and empty rows store
    // nothing and hide the edit button.
    const int g = ManagerRows::GroupIndex(m_window.GroupRow());
    if (g < 0 || g >= static_cast<int>(xgroups().size())) {
        ShowEditEdit(false);
        return;
    }
    ShowEditEdit(true);
    EditLibrary().xgroups[g].description = text;
    m_window.groupsEdited();
}

bool ManagerInfoPanel::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == cancelInfo && e->type() == QEvent::EnabledChange) {
        // This keeps Escape active exactly while the hidden cancel button is enabled.
        m_escape->setEnabled(cancelInfo->isEnabled());
    } else if (watched == editinfo) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Ctrl+Return (or Ctrl+Enter) confirms the edit and is consumed, so no line break is
            // typed. Plain Return still inserts one.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier)) {
                editOK->Push();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut && editinfo->isVisible()) {
            auto* fe = static_cast<QFocusEvent*>(e);
            // A menu opening or the window losing the focus is no end of the editing.
            if (fe->reason() != Qt::PopupFocusReason && fe->reason() != Qt::ActiveWindowFocusReason)
                editCancel->Push();
        }
    } else if (watched == info) {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* d = static_cast<QDragMoveEvent*>(e);
            // A drag is accepted only when it carries at least one local file. Returning true
            // keeps the canvas's own drag handling out.
            if (!ManagerRows::DroppedFiles(d->mimeData()).isEmpty())
                d->acceptProposedAction();
            else
                d->ignore();
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            const QStringList files = ManagerRows::DroppedFiles(d->mimeData());
            if (!files.isEmpty()) {
                // Of several dropped files, only the first is used.
                DropFile(files.front());
                d->acceptProposedAction();
            }
            return true;
        }
    }
    // Every other event and widget goes on to the default handling.
    return QObject::eventFilter(watched, e);
}
