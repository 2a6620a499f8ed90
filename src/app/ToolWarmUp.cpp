#include "app/ToolWarmUp.h"

#include "app/mnuTools.h"
#include "app/wndTools.h"
#include "colour/ColorEngineSetup.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/shell/ToolWindow.h"
#include "space3d/Globals3D.h"
#include "systems/CSFiles.h"
#include "systems/SystemsPrompts.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {
// What a tool's opening publishes for the windows opened after it: the start colour (the colour
// it starts with becomes the next window's), the input panels' record of that colour, and the
// colour range the 3D space marks (the range tool's first range). A warm-up puts it back, so
// that the next window the user opens starts as it would have.
// The readers' notes of broken system files go the same way: the files are told of when the
// user opens a tool that reads them, not out of the blue during the warm-up.
struct Published {
    QString startColour;
    ColorInputPanel::StartRecord startRecord;
    QVector<int> range;
    CSFiles::DataProblemNotes dataProblems;

    static Published Take()
    {
        return {ColorEngineSetup::StartWindowColor, ColorInputPanel::SharedStartRecord(), Globals3D::ActiveRange,
                CSFiles::SaveDataProblemNotes()};
    }
    void PutBack() const
    {
        ColorEngineSetup::StartWindowColor = startColour;
        ColorInputPanel::SetSharedStartRecord(startRecord);
        Globals3D::ActiveRange = range;
        CSFiles::RestoreDataProblemNotes(dataProblems);
    }
};

// While a tool warms up nothing may ask or tell the user anything: the library's messages,
// questions, file dialogs and progress window stay unseen (a question is answered with a
// cancel) and come again when the user opens the tool.
class Unprompted {
public:
    Unprompted() : saved(SystemsPrompts::Get())
    {
        // Without handlers the prompts show nothing and questions cancel; a message without
        // one would still be logged.
        SystemsPrompts::Handlers none;
        none.message = [](const QString&, const QString&) {};
        SystemsPrompts::Get() = none;
    }
    ~Unprompted() { SystemsPrompts::Get() = saved; }
    Unprompted(const Unprompted&) = delete;
    Unprompted& operator=(const Unprompted&) = delete;

private:
    SystemsPrompts::Handlers saved;
};

QPointer<ToolWarmUp>& running()
{
    static QPointer<ToolWarmUp> r;
    return r;
}

// The rows that get ready ahead: the palette's, in its order, that have a warm-up.
bool getsReady(const ToolRow& row) { return row.index >= 0 && row.warmUp; }
}

ToolWarmUp::ToolWarmUp(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ToolWarmUp"));
    tmrWarmUp.setObjectName(QStringLiteral("tmrWarmUp"));
    tmrWarmUp.setSingleShot(true);
    connect(&tmrWarmUp, &QTimer::timeout, this, &ToolWarmUp::tmrWarmUp_Action);
    qApp->installEventFilter(this);
}

void ToolWarmUp::Start()
{
    if (running())
        return;
    auto* w = new ToolWarmUp(qApp);
    running() = w;
    w->tmrWarmUp.start(kStartDelayMs);
}

bool ToolWarmUp::Pending() { return running() && !running()->warmedAll; }

bool ToolWarmUp::Ready() const { return !round; }

ToolWarmUp* ToolWarmUp::Existing() { return running(); }

bool ToolWarmUp::quiet()
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget() || QApplication::overrideCursor() ||
        QApplication::mouseButtons() != Qt::NoButton || AppRelated::FullscreenOnAir)
        return false;
    const QWidget* palette = running() ? running()->palette() : nullptr;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == palette || !w->isVisible() || w->windowType() == Qt::ToolTip)
            continue;
        return false;
    }
    return true;
}

void ToolWarmUp::tmrWarmUp_Action()
{
    if (!round)
        return;
    const std::vector<ToolRow>& rows = ToolRegistry::Rows();
    while (next < rows.size() && !getsReady(rows[next]))
        ++next;
    if (next >= rows.size()) {
        round = false;
        warmedAll = true;
        return;
    }
    if (!quiet()) {
        // A window closing starts the round again sooner (eventFilter).
        tmrWarmUp.start(kBusyRetryMs);
        return;
    }
    const ToolRow& row = rows[next++];
    // A tool the user has open is ready already.
    if (!(row.existing && row.existing())) {
        const Published before = Published::Take();
        {
            const Unprompted quietly;
            working = true;
            if (!warmed.contains(row.key))
                row.warmUp();
            if (row.makeSpare)
                row.makeSpare();
            working = false;
        }
        before.PutBack();
    }
    warmed.insert(row.key);
    tmrWarmUp.start(kStepDelayMs);
}

// The palette, kept as a plain widget: the filter sees its events while it is being destroyed,
// when it may not be taken for a palette any more.
QWidget* ToolWarmUp::palette()
{
    if (!m_palette)
        m_palette = wndTools::Existing();
    return m_palette;
}

void ToolWarmUp::dropSpares()
{
    ToolWindow::DropSpares();
    next = 0;
    round = true;
    tmrWarmUp.start(kStartDelayMs);
}

// A press on one of the palette's tool buttons, or the shortcut of a tool in the Tools menu:
// what opens a tool, and so takes its spare.
bool ToolWarmUp::opensATool(QObject* o)
{
    if (auto* w = qobject_cast<QWidget*>(o))
        return w->window() == palette() && w->objectName().startsWith(QLatin1String("tools"));
    if (auto* a = qobject_cast<QAction*>(o)) {
        const mnuTools* menus = mnuTools::Get();
        for (int i = 0; i < menus->CurrentToolsCount(); ++i)
            if (menus->CurrentTools(i) == a)
                return true;
    }
    return false;
}

bool ToolWarmUp::eventFilter(QObject* o, QEvent* e)
{
    if (working)
        return false;
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::Hide: {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow() || w == palette() || w->windowType() == Qt::ToolTip
            || w->testAttribute(Qt::WA_DontShowOnScreen))
            break;
        if (e->type() == QEvent::Hide) {
            // Perhaps the palette is alone again.
            const int left = tmrWarmUp.remainingTime();
            if (round && (left < 0 || left > kStartDelayMs))
                tmrWarmUp.start(kStartDelayMs);
        } else if (w->objectName() != QLatin1String("wndLoader")) {
            // Any window but the loader a tool opens behind: a tool, a dialog, a menu.
            dropSpares();
        }
        break;
    }
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::Shortcut:
        // Input reaches a widget (or an action) through its native window first; it is judged
        // where it ends up.
        if (!o->isWidgetType() && !qobject_cast<QAction*>(o))
            break;
        if (!opensATool(o) && (!ToolWindow::Spares().empty() || !round || next > 0))
            dropSpares();
        break;
    default:
        break;
    }
    return false;
}
