#include "inputpanel/ColorInputPanel_p.h"

#include "colour/StartColour.h"
#include "controls/barCanvas.h"
#include "controls/doubleEditField.h"
#include "controls/pick/colorSampleCanvas.h"
#include "controls/pick/registeredListBox.h"
#include "platform/text/Globals.h"
#include "platform/text/NumberText.h"
#include "systems/ui/SystemsUi.h"

#include <QComboBox>

#include <cmath>

using namespace InputPanelParts;

namespace {
// The transfer kind of a value group (0 RGB, 1 HLC, 2 L*a*b*, 3 CMYK).
TransferKind kindOfGroup(int group)
{
    static const TransferKind kinds[4] = {TransferKind::RGB, TransferKind::HLC, TransferKind::Lab, TransferKind::CMYK};
    return kinds[group];
}
}

std::vector<doubleEditField*> ColorInputPanel::groupFields(int group) const
{
    switch (group) {
    case 0: return {efRGB.begin(), efRGB.end()};
    case 1: return {efHLC.begin(), efHLC.end()};
    case 2: return {efLab.begin(), efLab.end()};
    case 3: return {efCMYK.begin(), efCMYK.end()};
    default: return {};
    }
}

int ColorInputPanel::fieldGroup(const doubleEditField* field) const
{
    for (int group = 0; group < 4; ++group)
        for (const doubleEditField* f : groupFields(group))
            if (f == field)
                return group;
    return -1;
}

QString ColorInputPanel::groupDescription(int group) const
{
    static const char* prefixes[4] = {"RGB (", "HLC (", "L*a*b* (", "CMYK ("};
    if (group < 0 || group > 3)
        return {};
    return QString::fromUtf8(prefixes[group]) + joined(groupFields(group), QStringLiteral("  ")) + QStringLiteral(")");
}

QString ColorInputPanel::groupStartString(int group) const
{
    if (group < 0 || group > 3)
        return {};
    QString s = QString::number(group);
    for (auto* f : groupFields(group))
        s += QLatin1Char('|') + f->text();
    if (group != 3)
        s += QStringLiteral("|0");
    return s;
}

void ColorInputPanel::writeGroup(int group)
{
    switch (group) {
    case 0: theColor.SetRGBsTO(efRGB[0], efRGB[1], efRGB[2]); break;
    case 1: theColor.SetHLCsTO(efHLC[0], efHLC[1], efHLC[2]); break;
    case 2: theColor.SetLabsTO(efLab[0], efLab[1], efLab[2]); break;
    case 3: theColor.SetCMYKsTO(efCMYK[0], efCMYK[1], efCMYK[2], efCMYK[3]); break;
    default: break;
    }
    // A write that leaves a field's text as it was raises no text change, so the field
    // would keep the bypass mark and swallow the user's next edit: clear it.
    // A value outside a field's range (a hue that rounds to 360, a chroma over 135) is brought
    // into it by the field, and that correction arms the field's report as typing would; and
    // Tab reports any value other than the last reported one. The text is the panel's, not the
    // user's: it counts as reported, so that the group the user types in stays the colour's
    // source and keeps its values, also when the user tabs through the other groups. Whatever
    // the user then types there, the same values included, is reported again.
    for (auto* f : groupFields(group)) {
        f->ByPassTextChange = false;
        f->markReported();
    }
}

void ColorInputPanel::fieldGotFocus(int group)
{
    if (activePanel != 0)
        SetActivePanel(0);
    // Entering a group marks it; the colour's source changes only once values are typed
    // there (tabbing through the fields of another group leaves it as it was).
    BoldValuesDescription(group, false);
    if (listIndex() >= 0)
        lstColors->setListIndex(-1);
}

void ColorInputPanel::fieldTextChange(int group)
{
    if (!opened)
        return;
    // A report from a group that is not marked (the focus stayed in a field while a
    // colour was set from elsewhere) marks it: the user's typing is never dropped.
    BoldValuesDescription(group);
    if (group >= 0 && group <= 3)
        colorType = kindOfGroup(group);
    switch (group) {
    case 0:
        theColor.SetTo(ColorSetKind::RGB, efRGB[0]->intValue(), efRGB[1]->intValue(), efRGB[2]->intValue(),
            QStringLiteral("RGB Farbe"));
        break;
    case 1:
        theColor.SetTo(ColorSetKind::HLC, efHLC[0]->doubleValue(), efHLC[1]->doubleValue(),
            efHLC[2]->doubleValue(), QStringLiteral("HLC Farbe"));
        break;
    case 2:
        theColor.SetTo(ColorSetKind::Lab, efLab[0]->doubleValue(), efLab[1]->doubleValue(),
            efLab[2]->doubleValue(), QStringLiteral("L*a*b* Farbe"));
        break;
    case 3:
        theColor.CMYKSetTo(float(efCMYK[0]->intValue()), float(efCMYK[1]->intValue()), float(efCMYK[2]->intValue()),
            float(efCMYK[3]->intValue()), false);
        break;
    default: return;
    }
    UpdateFields(true);
}

void ColorInputPanel::BoldValuesDescription(int index, bool asSource)
{
    if (activePanel == 3 && !isEASYMATCHING)
        SetActivePanel(0);
    const QColor black(0, 0, 0);
    for (QLabel* l : lblValues)
        if (l->font().bold())
            styleLabel(l, false, &black);
    if (index >= 0 && index <= 3) {
        styleLabel(lblValues[index], true, &kEmphasis);
        if (asSource)
            nameByGroup(index);
    }
    byPass = (index >= 0 && index <= 3) ? index : -1;
    for (QLabel* l : lblValues)
        l->update();
}

void ColorInputPanel::nameByGroup(int group)
{
    if (SystemName != lblValues[group]->text()) {
        SystemName = lblValues[group]->text();
        emit SystemChanged(SystemName, false);
    }
}

void ColorInputPanel::focusFirstField(int group)
{
    const auto fields = groupFields(group);
    if (!fields.empty() && fields[0]->isVisible())
        fields[0]->setFocus(Qt::OtherFocusReason);
}

void ColorInputPanel::UpdateFields(bool notify)
{
    QString description;
    QString start;
    if (byPass >= 0 && byPass <= 3) {
        description = groupDescription(byPass);
        for (int g : {2, 0, 1, 3})
            if (g != byPass)
                writeGroup(g);
        start = groupStartString(byPass);
    } else {
        for (int g : {2, 0, 1, 3})
            writeGroup(g);
        const int row = listIndex();
        // A list row describes the colour only while the colour came from it: a colour
        // set afterwards by dragging or by another window is not given the row's name.
        if (row >= 0 && cvx[1]->Bold() && colorType == TransferKind::SystemColor) {
            description = listText();
            start = QStringLiteral("%1|%2|%3|0|0")
                        .arg(int(StartColorKind::SystemColor))
                        .arg(pmSystems->currentIndex())
                        .arg(row);
        } else if (cvx[2]->Bold()) {
            description = groupDescription(0);
            start = groupStartString(0);
        } else {
            description = groupDescription(2);
            start = groupStartString(2);
        }
    }
    theSample->SetColor(efHLC[0]->doubleValue(), efHLC[1]->doubleValue(), efHLC[2]->doubleValue(),
        theColor.getRGBColor(), false);
    theColor.ColorLabel = description;
    if (notify) {
        currentItem = start;
        publishStart(start);
        emit ColorChanged(&theColor, description);
    } else {
        emit NameChanged(description);
    }
}

void ColorInputPanel::publishStart(const QString& start)
{
    const int row = listIndex();
    if (row >= 0 && start.startsWith(QString::number(int(StartColorKind::SystemColor)) + QLatin1Char('|'))) {
        const std::vector<registeredListBox::ColourRow>& rows = lstColors->ColourRows();
        if (std::size_t(row) < rows.size()) {
            const registeredListBox::ColourRow& c = rows[std::size_t(row)];
            StartColour::ChosenSystemColour(start, SystemFile(), row, c.name, c.L, c.a, c.b);
            return;
        }
    }
    StartColour::Chosen(start);
}

// A colour set by its values is no longer the chosen list colour: it is not described, passed
// on or remembered as the start colour by that row (the kind a transfer string gave stays), and
// it is named by its values' group, as a typed colour is, not by the system the popup shows.
// The row loses its highlight, as it does when values are typed, so that a click on it chooses
// it again; nothing was chosen in the list, so no list change follows.
void ColorInputPanel::leaveListColour(int group)
{
    if (group < 0 || group > 3)
        return;
    if (colorType == TransferKind::SystemColor)
        colorType = kindOfGroup(group);
    nameByGroup(group);
    if (lstColors)
        lstColors->ClearListIndex();
}

void ColorInputPanel::SetUserColor(const QString& space, double v1, double v2, double v3, double v4,
                                   bool switchToValues, bool notify)
{
    byPass = -1;
    int group = -1;
    if (space.compare(QLatin1String("RGB"), Qt::CaseInsensitive) == 0)
        group = 0;
    else if (space.compare(QLatin1String("HLC"), Qt::CaseInsensitive) == 0)
        group = 1;
    else if (space.compare(QLatin1String("L*a*b*"), Qt::CaseInsensitive) == 0)
        group = 2;
    else if (space.compare(QLatin1String("CMYK"), Qt::CaseInsensitive) == 0)
        group = 3;
    if (group >= 0) {
        leaveListColour(group);
        if (group == 3)
            theColor.CMYKSetTo(float(v1), float(v2), float(v3), float(v4), false);
        else
            theColor.SetTo(group == 2 ? QStringLiteral("L*a*b*") : space, v1, v2, v3, space + QStringLiteral(" Farbe"));
        UpdateFields(notify);
    }
    // The values show before the focus goes to the colour's group: a field of a hidden section
    // takes no focus, which would stay where the section switch leaves it (in another group,
    // whose values Return would take for the colour).
    if (switchToValues && activePanel != 0)
        SetActivePanel(0);
    if (group >= 0 && !isEASYMATCHING)
        focusFirstField(group);
}

void ColorInputPanel::SetUserColor(const EasyColor& colour, bool switchToValues, bool notify)
{
    byPass = -1;
    leaveListColour(2);
    theColor.SetTo(ColorSetKind::Lab, colour.L, colour.a, colour.b, QStringLiteral("L*a*b* Farbe"));
    UpdateFields(notify);
    if (switchToValues)
        SetActivePanel(0);
    focusFirstField(2);
}

void ColorInputPanel::SetUserColor(const CompleteColor& colour, bool switchToValues, bool notify)
{
    byPass = -1;
    leaveListColour(2);
    theColor.SetTo(ColorSetKind::Lab, colour.L(), colour.a, colour.b, QStringLiteral("L*a*b* Farbe"));
    UpdateFields(notify);
    if (switchToValues)
        SetActivePanel(0);
    focusFirstField(2);
}

void ColorInputPanel::SetStartColor()
{
    // A copy: setting the colour below tells StartColour anew.
    const StartColour::Record r = StartColour::Current();
    const QString startString = r.StartWindowColor;
    QStringList fields = startString.split(QLatin1Char('|'));
    while (fields.size() < 5)
        fields << QString();
    const QChar sep = Globals::InternationalSeparator.isEmpty() ? QLatin1Char('.') : Globals::InternationalSeparator[0];
    double v[5];
    for (int i = 0; i < 5; ++i)
        v[i] = NumberText::ValWithSeparator(fields[i], sep);
    auto is = [&v](StartColorKind kind) { return v[0] == double(int(kind)); };
    if (is(StartColorKind::RGB))
        SetUserColor(QStringLiteral("RGB"), v[1], v[2], v[3], 0, true, true);
    else if (is(StartColorKind::HLC))
        SetUserColor(QStringLiteral("HLC"), v[1], v[2], v[3], 0, true, true);
    else if (is(StartColorKind::Lab))
        SetUserColor(QStringLiteral("L*a*b*"), v[1], v[2], v[3], 0, true, true);
    else if (is(StartColorKind::CMYK))
        SetUserColor(QStringLiteral("CMYK"), v[1], v[2], v[3], v[4], true, true);
    else if (is(StartColorKind::SystemColor)) {
        if (r.HasSystemFile()) {
            startAtSystemColour(r);
            return;
        }
        SetActivePanel(1);
        const int popup = std::isfinite(v[1]) ? int(v[1]) : -1;
        const int row = std::isfinite(v[2]) ? int(v[2]) : -1;
        listColorIndex = row >= 0 ? row : -1;
        if (popup >= 0 && popup < pmSystems->count())
            selectSystem(popup);
        else
            listColorIndex = -1;
    }
}

// A system colour chosen in this run: its row of its system's file where that still holds it
// (or another row that does), else its values as typed L*a*b* values. Neither a system that
// took the popup row of one disabled nor a colour that took the row of one replaced is taken
// for it.
void ColorInputPanel::startAtSystemColour(const StartColour::Record& r)
{
    const int popup = CSFiles::PopupRowOfSystemFile(pmSystems, r.systemFile);
    if (popup >= 0) {
        listColorIndex = -1;
        selectSystem(popup);
        // Its rows are in the list only when the system could be loaded.
        if (SystemName == pmSystems->currentText()) {
            registeredListBox* list = ColourList();
            const int row = r.RowIn(list->ColourRows());
            if (row >= 0) {
                SetActivePanel(1);
                list->setListIndex(row);
                return;
            }
        }
    }
    SetUserColor(QStringLiteral("L*a*b*"), double(r.L), double(r.a), double(r.b), 0, true, true);
    // The user chose nothing here: the next window looks for the chosen colour again (its
    // system may come back).
    StartColour::Restore(r);
}

QString ColorInputPanel::CLFName() const { return pmSystems->currentText(); }

QString ColorInputPanel::getAllValuesString() const
{
    QStringList parts;
    for (auto* f : efLab)
        parts << f->text();
    for (auto* f : efRGB)
        parts << f->text();
    for (auto* f : efCMYK)
        parts << f->text();
    for (auto* f : efHLC)
        parts << f->text();
    return parts.join(QLatin1Char('|'));
}
