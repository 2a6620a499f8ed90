/*
 * Runs the panel's screen pipette. A timer polls key flags: Enter switches sampling on and off,
 * and Ctrl+C copies values to the clipboard. While sampling is on, the grid samples the screen,
 * and each colour it reports is drawn as a chip, shown as RGB labels and written into a four-row
 * table of notations. When sampling stops, the colour in the RGB labels becomes the panel's user
 * colour.
 */
#include "inputpanel/ColorInputPanel_p.h"

#include "controls/doubleEditField.h"
#include "controls/pick/cvSPipette.h"
#include "controls/vSlider.h"
#include "inputpanel/lclDiverse.h"
#include "platform/text/NumberText.h"

#include <QClipboard>
#include <QPainterPath>
#include <QTableWidget>
#include <QTimer>

using namespace InputPanelParts;

void ColorInputPanel::StartPipette()
{
    // Builds the pipette controls before the slider and colour view are used; the timer also calls
    // this, so the controls exist whichever runs first.
    createPipetteControls();
    sldAverage->setValue(lclDiverse::pipetteAverage());
    // xyzColor is filled from CompleteColor only once, so later RGB updates through SetTo always
    // work on a complete colour; cvGrid_ColorChanged has the same guard.
    if (!hasXyzColor) {
        xyzColor = CompleteColor();
        hasXyzColor = true;
    }
    // The chip image matches the colour view's size and stays transparent until the first sample
    // is drawn.
    cPic = QImage(cvGetColor->size(), QImage::Format_ARGB32_Premultiplied);
    cPic.fill(Qt::transparent);
    isActive = true;
}

// v is the side of the averaged block in pixels (5 averages 5x5 pixels); it is stored so the next
// StartPipette restores it.
void ColorInputPanel::sldAverage_ValueChanged(int v)
{
    cvGrid->SetAverage(v);
    sldAverage->setToolTip(QStringLiteral("Pipettenbereich: %1x%1 Pixel").arg(v));
    lblSize->setText(QStringLiteral("Größe: %1x%1").arg(v));
    lclDiverse::SetPipetteAverage(v);
}

void ColorInputPanel::drawChip(const QColor& colour)
{
    if (cPic.isNull())
        cPic = QImage(cvGetColor->size(), QImage::Format_ARGB32_Premultiplied);
    cPic.fill(Qt::transparent);
    QPainter p(&cPic);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, cPic.width(), cPic.height()), 4, 4);
    p.fillPath(path, colour);
    p.setPen(kEmphasis);
    // The half-pixel offset and one-pixel-smaller size put the 1-pixel outline on pixel centres,
    // inside the image.
    p.drawRoundedRect(QRectF(0.5, 0.5, cPic.width() - 1, cPic.height() - 1), 4, 4);
}

void ColorInputPanel::cvGrid_ColorChanged(const QColor& c)
{
    if (!hasXyzColor) {
        xyzColor = CompleteColor();
        hasXyzColor = true;
    }
    drawChip(c);
    cvGetColor->update();
    lblRGBs[0]->setText(QString::number(c.red()));
    lblRGBs[1]->setText(QString::number(c.green()));
    lblRGBs[2]->setText(QString::number(c.blue()));
    // The RGB labels set above are what SetUserColor reads when sampling stops.
    xyzColor.SetTo(ColorSetKind::RGB, c.red(), c.green(), c.blue(), QString());
    PopulateList();
}

void ColorInputPanel::PopulateList()
{
    // Table rows are fixed: 0 L*a*b*, 1 RGB, 2 hex, 3 HLC; the copy default relies on row 1 being
    // RGB.
    lstAll->item(0, 1)->setText(xyzColor.LabStringS());
    lstAll->item(1, 1)->setText(xyzColor.RGBStringS());
    lstAll->item(2, 1)->setText(xyzColor.HexaRGBString());
    lstAll->item(3, 1)->setText(xyzColor.HLCStringS());
}

void ColorInputPanel::tmrCatcher_Action()
{
    createPipetteControls();
    // Keys held when the window lost the focus never report their release.
    if (!window()->isActiveWindow()) {
        keys->returnHeld = false;
        keys->copyHeld = false;
    }
    // The pressed flag is used once and cleared here; the held flag stays set while the key is
    // down.
    const bool enter = keys->returnHeld || keys->returnPressed;
    keys->returnPressed = false;
    if (enter) {
        // With Enter down, ticks slow to 300 ms, so a held key toggles about three times a second
        // instead of on every 20 ms tick.
        tmrCatcher->setInterval(300);
        if (!tmpState)
            isActive = !isActive;
    } else {
        tmrCatcher->setInterval(20);
    }
    const bool copy = keys->copyHeld || keys->copyPressed;
    keys->copyPressed = false;
    if (copy) {
        QString text;
        if (keys->copyAlt) {
            QStringList lines;
            for (int r = 0; r < lstAll->rowCount(); ++r)
                lines << lstAll->item(r, 0)->text() + QStringLiteral(": ") + lstAll->item(r, 1)->text();
            text = lines.join(QLatin1Char('\n'));
        } else {
            const QModelIndexList rows = lstAll->selectionModel()->selectedRows();
            // With no row selected, the RGB string in row 1 is copied.
            const int row = rows.isEmpty() ? 1 : rows.first().row();
            text = lstAll->item(row, 1)->text();
        }
        QApplication::clipboard()->setText(text);
    }
    if (isActive) {
        cvGrid->Update(false);
        // howToLive keeps the label from being restyled on every tick; it changes only when the
        // state flips.
        if (!tmpState && !howToLive) {
            howToLive = true;
            const QColor black(0, 0, 0);
            styleLabel(lblHowTo, false, &black);
            lblHowTo->setText(QStringLiteral("Strg+C: Werte in Zwischenablage\r\nENTER: Farbe übernehmen"));
            lblHowTo->repaint();
        }
    } else if (howToLive) {
        howToLive = false;
        const QColor grey(0x55, 0x55, 0x55);
        styleLabel(lblHowTo, false, &grey);
        lblHowTo->setText(QStringLiteral("ENTER: Farbe aufnehmen"));
        lblHowTo->repaint();
        colorType = TransferKind::RGB;
        isEASYMATCHING = false;
        SetUserColor(QStringLiteral("RGB"), NumberText::Val(lblRGBs[0]->text()), NumberText::Val(lblRGBs[1]->text()),
            NumberText::Val(lblRGBs[2]->text()), 0, true, true);
    }
}
