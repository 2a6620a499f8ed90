#include "app/ToolWarmUp.h"

#include "app/wndTools.h"
#include "colour/ColorEngineSetup.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/shell/ToolRegistry.h"
#include "space3d/Globals3D.h"
#include "systems/CSFiles.h"
#include "systems/SystemsPrompts.h"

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
}

ToolWarmUp::ToolWarmUp(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ToolWarmUp"));
    tmrWarmUp.setObjectName(QStringLiteral("tmrWarmUp"));
    tmrWarmUp.setSingleShot(true);
    connect(&tmrWarmUp, &QTimer::timeout, this, &ToolWarmUp::tmrWarmUp_Action);
}

void ToolWarmUp::Start()
{
    if (running())
        return;
    auto* w = new ToolWarmUp(qApp);
    running() = w;
    w->tmrWarmUp.start(kStartDelayMs);
}

bool ToolWarmUp::Pending() { return !running().isNull(); }

ToolWarmUp* ToolWarmUp::Existing() { return running(); }

bool ToolWarmUp::quiet()
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget() || QApplication::overrideCursor() ||
        QApplication::mouseButtons() != Qt::NoButton || AppRelated::FullscreenOnAir)
        return false;
    const QWidget* palette = wndTools::Existing();
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == palette || !w->isVisible() || w->windowType() == Qt::ToolTip)
            continue;
        return false;
    }
    return true;
}

void ToolWarmUp::tmrWarmUp_Action()
{
    const std::vector<ToolRow>& rows = ToolRegistry::Rows();
    // The tools to warm: the palette's, in its order, that have a warm-up.
    while (next < static_cast<int>(rows.size()) && (rows[std::size_t(next)].index < 0 || !rows[std::size_t(next)].warmUp))
        ++next;
    if (next >= static_cast<int>(rows.size())) {
        deleteLater();
        running() = nullptr;
        return;
    }
    if (!quiet()) {
        tmrWarmUp.start(kBusyRetryMs);
        return;
    }
    const ToolRow& row = rows[std::size_t(next++)];
    // A tool the user has open is warm already.
    if (!(row.existing && row.existing())) {
        const Published before = Published::Take();
        {
            const Unprompted quietly;
            row.warmUp();
        }
        before.PutBack();
    }
    tmrWarmUp.start(kStepDelayMs);
}
