#include "app/ToolWarmUp.h"

#include "app/wndTools.h"
#include "colour/ColorEngineSetup.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/shell/ToolRegistry.h"
#include "space3d/Globals3D.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {
// What a tool's opening publishes for the windows opened after it: the start colour (the colour
// it starts with becomes the next window's), the input panels' record of that colour, and the
// colour range the 3D space marks (the range tool's first range). A warm-up puts it back, so
// that the next window the user opens starts as it would have.
struct Published {
    QString startColour;
    ColorInputPanel::StartRecord startRecord;
    QVector<int> range;

    static Published Take()
    {
        return {ColorEngineSetup::StartWindowColor, ColorInputPanel::SharedStartRecord(), Globals3D::ActiveRange};
    }
    void PutBack() const
    {
        ColorEngineSetup::StartWindowColor = startColour;
        ColorInputPanel::SetSharedStartRecord(startRecord);
        Globals3D::ActiveRange = range;
    }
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
        emit Finished();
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
        row.warmUp();
        before.PutBack();
    }
    tmrWarmUp.start(kStepDelayMs);
}
