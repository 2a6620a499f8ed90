/*
 * Copies the panel's current colour to the clipboard, either as a picture chip or as text, and
 * then slides in a notice saying it is there. CopyFormatNames lists the copy button's menu
 * entries, and each entry's index is the format number kept in CopyMark. CopySampleToClipboard
 * reads CopyMark: formats 0 to 5 go through ChipPicture and formats 7 to 9 through ChipText.
 * tChip_Action copies and then starts the announce timer. Each tick of that timer runs
 * announce_Action, which hides the send-to buttons while the notice moves and shows them again
 * once ClipboardNotice::Step returns true.
 */
#include "inputpanel/ColorInputPanel_p.h"

#include "controls/ClipboardNotice.h"
#include "controls/doubleEditField.h"
#include "controls/iButton.h"
#include "platform/pictures/ColourChip.h"

#include <QClipboard>
#include <QMenu>
#include <QTimer>

using namespace InputPanelParts;

// Index 6 is the "-" entry, which the menu turns into a separator, so indices 0 to 5 are picture
// formats and 7 to 9 are text formats.
const QStringList& ColorInputPanel::CopyFormatNames()
{
    static const QStringList names = {QStringLiteral("Farbprobe"), QStringLiteral("Farbprobe/Name"),
        QStringLiteral("Farbprobe/Name/L*a*b*"), QStringLiteral("Farbprobe/Name/RGB"),
        QStringLiteral("Farbprobe/Name/CMYK"), QStringLiteral("Farbprobe/L*a*b*/RGB/CMYK"), QStringLiteral("-"),
        QStringLiteral("Farbwerte (Hex)"), QStringLiteral("Farbwerte (RGB)"), QStringLiteral("Farbwerte (CMYK)")};
    return names;
}

QImage ColorInputPanel::ChipPicture(int format) const
{
    // Only formats 0 to 5 give a picture. For any other format the image is null, and
    // CopySampleToClipboard treats a null image as a failed copy.
    if (format < 0 || format > 5)
        return {};
    QColor fill = theColor.getRGBColor();
    // Format 4 (name and CMYK) fills the chip with the RGB that the panel's CMYK values give, not
    // with the screen RGB colour.
    if (format == 4) {
        CompleteColor print;
        print.CMYKSetTo(float(theColor.Cyan), float(theColor.Magenta), float(theColor.Yellow), float(theColor.Black),
            false);
        fill = print.getRGBColor();
    }
    if (format == 0)
        return ColourChip::Build(fill, std::nullopt);
    // Only the colour-system section (panel 1) names the colour by its label; every other section
    // copies it under a generic name.
    const QString name = activePanel == 1 ? theColor.ColorLabel : QStringLiteral("Benutzerdefiniert");
    const QString two = QStringLiteral("  ");
    const QString labLine = QStringLiteral("L*a*b* (") + joined(groupFields(2), two) + QStringLiteral(")");
    const QString rgbLine = QStringLiteral("RGB (") + joined(groupFields(0), two) + QStringLiteral(")");
    const QString cmykLine = QStringLiteral("CMYK (") + joined(groupFields(3), two) + QStringLiteral(")");
    QStringList lines;
    // Example: format 3 adds the single line "RGB (r  g  b)", built from the group 0 fields.
    // Format 1 adds no lines, so the chip shows only the name.
    if (format >= 2 && format <= 4)
        lines << (format == 2 ? labLine : (format == 3 ? rgbLine : cmykLine));
    else if (format == 5)
        lines << labLine << rgbLine << cmykLine;
    return ColourChip::Build(fill, name, lines);
}

QString ColorInputPanel::ChipText(int format) const
{
    // Group 0 holds the RGB fields and group 3 the CMYK fields, joined with a comma and a space.
    // Any other format gives empty text.
    switch (format) {
    case 7: return theColor.HexaRGBString();
    case 8: return joined(groupFields(0), QStringLiteral(", "));
    case 9: return joined(groupFields(3), QStringLiteral(", "));
    default: return {};
    }
}

bool ColorInputPanel::CopySampleToClipboard(bool allValues)
{
    QClipboard* clip = QApplication::clipboard();
    if (!clip)
        return false;
    const QString name = activePanel == 1 ? theColor.ColorLabel : QStringLiteral("Benutzerdefiniert");
    const QString two = QStringLiteral("  ");
    // The all-values block lists the name and then all four value groups, with their labels padded
    // so the colons line up. The colour list's copy action and Ctrl/Cmd+C use it.
    if (allValues) {
        QString text;
        text += name + QLatin1Char('\n');
        text += QStringLiteral("L*a*b*: ") + joined(groupFields(2), two) + QLatin1Char('\n');
        text += QStringLiteral("    RGB: ") + joined(groupFields(0), two) + QLatin1Char('\n');
        text += QStringLiteral("    HLC: ") + joined(groupFields(1), two) + QLatin1Char('\n');
        text += QStringLiteral(" CMYK: ") + joined(groupFields(3), two) + QLatin1Char('\n');
        clip->setText(text);
        return true;
    }
    // Format numbers above the separator's index 6 are text formats.
    if (CopyMark > 6) {
        clip->setText(ChipText(CopyMark));
        return true;
    }
    const QImage chip = ChipPicture(CopyMark);
    if (chip.isNull())
        return false;
    clip->setImage(chip);
    return true;
}

void ColorInputPanel::tChip_ConstructContextualMenu(const QPoint& globalPos)
{
    QMenu menu(this);
    const QStringList& names = CopyFormatNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names[i] == QLatin1String("-")) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(names[i]);
        a->setData(i);
        a->setCheckable(true);
        // The check mark shows the format that is in use now.
        a->setChecked(i == CopyMark);
    }
    QAction* chosen = menu.exec(globalPos);
    // If the menu is dismissed, the format stays as it was, but the colour is still copied in that
    // format.
    if (chosen)
        CopyMark = chosen->data().toInt();
    CopySampleToClipboard(false);
}

void ColorInputPanel::restoreSendButtons()
{
    // The send-to buttons are built only when first needed, so a null first button means none
    // exist yet.
    if (!sendColorTo[0])
        return;
    for (iButton* b : sendColorTo)
        b->setVisible(mIssender);
}

void ColorInputPanel::hideNotice(int top)
{
    // The notice keeps its x position. Callers pass a top at or below the panel's height, which
    // puts the notice out of view.
    copymsg->move(copymsg->x(), top);
    restoreSendButtons();
}

void ColorInputPanel::tChip_Action()
{
    // A notice that is still moving is stopped and dropped below the edge, so that the new copy
    // can slide it in again from the start.
    if (announce->isActive()) {
        announce->stop();
        hideNotice(height() + 1);
    }
    // The notice says the colour is on the clipboard: shown only when it is.
    if (!CopySampleToClipboard(false))
        return;
    // The notice's backdrop is made when it first slides in: it stays below the panel's edge until then.
    if (clipct.isNull())
        clipct = ClipboardNotice::Plate(copymsg->size());
    // These are the same start values that copymsg_MouseDown restores. Step receives direction on
    // every tick.
    direction = -7;
    announce->setInterval(20);
    announce->setSingleShot(false);
    copymsg->raise();
    announce->start();
}

void ColorInputPanel::announce_Action()
{
    // The send-to buttons share the bottom row with the notice, so they are hidden while it moves.
    if (sendColorTo[0] && sendColorTo[0]->isVisible())
        for (iButton* b : sendColorTo)
            b->hide();
    if (ClipboardNotice::Step(copymsg, height(), direction, announce))
        restoreSendButtons();
}

void ColorInputPanel::copymsg_MouseDown()
{
    // A click ends the motion and resets the start values for the next copy. The notice is moved
    // below the edge only if it is still inside the panel.
    announce->stop();
    announce->setInterval(20);
    direction = -7;
    if (copymsg->y() < height())
        hideNotice(height() + 2);
}
