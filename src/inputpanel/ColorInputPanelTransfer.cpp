/*
 * Carries the panel's colour to other panels and tools. GetHarmonieParameters packs the current
 * kind and values, or a system colour with its row, system and names, into a transfer string.
 * SetColorFromHarmonie reads such a string back and prefers finding a system colour by file or
 * name, falling back to its L*a*b* values. sendColorTo_Action joins the two, handing this panel's
 * colour to a registered tool's panel. GetColorName and GetMoodParameters build display and list
 * forms of the same colour.
 */
#include "inputpanel/ColorInputPanel_p.h"

#include "colour/TransferString.h"
#include "controls/doubleEditField.h"
#include "controls/pick/registeredListBox.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/text/NumberText.h"
#include "systems/ui/SystemsUi.h"

#include <QComboBox>

#include <array>

using namespace InputPanelParts;

QString ColorInputPanel::GetHarmonieParameters() const
{
    // Reads up to four fields into a zero-filled array, so a three-field group leaves v[3] at 0;
    // RGB and CMYK are read as whole numbers.
    auto values = [](const auto& fields, bool whole) {
        std::array<double, 4> v{};
        for (size_t i = 0; i < fields.size(); ++i)
            v[i] = whole ? double(fields[i]->intValue()) : fields[i]->doubleValue();
        return v;
    };
    switch (colorType) {
    case TransferKind::SystemColor: {
        // A system colour carries its row and L*a*b* values plus the popup index and the system
        // and colour names, so the receiver can find it by name or by its values.
        const auto lab = values(efLab, false);
        return TransferString::Write(TransferString::SystemColour(listIndex(), lab[0], lab[1], lab[2],
            pmSystems->currentIndex(), pmSystems->currentText(), listText()));
    }
    case TransferKind::Lab:
    case TransferKind::HLC:
    case TransferKind::RGB:
    case TransferKind::CMYK: {
        // The fields' values, not their texts: a field being typed in may hold the locale's
        // decimal comma, and the string carries "." whatever the locale.
        const std::array<double, 4> v = colorType == TransferKind::Lab ? values(efLab, false)
            : colorType == TransferKind::HLC                             ? values(efHLC, false)
            : colorType == TransferKind::RGB                             ? values(efRGB, true)
                                                                         : values(efCMYK, true);
        return TransferString::Write(TransferString::Values(colorType, v[0], v[1], v[2], v[3]));
    }
    }
    // A kind outside the switch yields an empty string.
    return {};
}

void ColorInputPanel::SetColorFromHarmonie(const QString& transfer, bool switchSection, bool notify,
                                           const QString& systemFile)
{
    // A string too short for its kind is not read at all.
    const std::optional<TransferString::Transfer> t = TransferString::Parse(transfer);
    if (!t)
        return;
    colorType = t->kind;
    const auto& v = t->values;
    // Kinds other than system colours go straight to SetUserColor under their own space name; a
    // kind TransferString does not know is dropped.
    if (t->kind != TransferKind::SystemColor) {
        if (TransferString::IsKnown(t->kind))
            SetUserColor(t->space, v[0], v[1], v[2], v[3], switchSection, notify);
        return;
    }
    if (switchSection)
        SetActivePanel(1);
    int popup = t->popup;
    int row = t->row;
    // The system is looked up in order: an explicit file first, then the name in the string, then
    // the stored popup index, since indices can differ between panels' popups.
    if (!systemFile.isEmpty())
        popup = CSFiles::PopupRowOfSystemFile(pmSystems, systemFile);
    else if (t->hasNames)
        popup = pmSystems->findText(t->systemName, Qt::MatchExactly);
    const QString& colourName = t->colourName;
    // Covers a name not found (findText gives -1) or a stale index beyond the popup.
    if (popup < 0 || popup >= pmSystems->count()) {
        // The system is not there: the colour still arrives, by its L*a*b* values.
        colorType = TransferKind::Lab;
        SetUserColor(QStringLiteral("L*a*b*"), v[0], v[1], v[2], 0, false, notify);
        return;
    }
    // selectSystem loads the system, so the ColourList fetched next shows its rows.
    selectSystem(popup);
    registeredListBox* list = ColourList();
    // The row is checked by name: if the string says row 5 is "X" but "X" now sits in row 7, row
    // becomes 7; if "X" is gone, row becomes -1.
    if (row >= 0 && !colourName.isEmpty() && list->Cell(row, 0) != colourName)
        row = findRowByName(colourName);
    // A row past the list's end, or a named colour no longer present, falls back to its L*a*b*
    // values; a negative row with no name reaches setListIndex unchanged.
    if (row >= list->ListCount() || (row < 0 && !colourName.isEmpty())) {
        colorType = TransferKind::Lab;
        SetUserColor(QStringLiteral("L*a*b*"), v[0], v[1], v[2], 0, false, notify);
        return;
    }
    // A colour sent here is taken as one chosen here: the panel's host hears it as a colour
    // change, so that the tool's result follows, unless the caller asked for quiet.
    byPassChange = !notify;
    list->setListIndex(row);
    byPassChange = false;
}

QString ColorInputPanel::GetColorName(bool withSystem) const
{
    switch (colorType) {
    case TransferKind::SystemColor: {
        QString s = listText();
        if (withSystem)
            s += QStringLiteral(" (") + pmSystems->currentText() + QStringLiteral(")");
        return s;
    }
    // groupFields indices map 0 RGB, 1 HLC, 2 L*a*b*, 3 CMYK, and the field texts are joined by
    // two spaces.
    case TransferKind::Lab: return QStringLiteral("L*a*b*  ") + joined(groupFields(2), QStringLiteral("  "));
    case TransferKind::HLC: return QStringLiteral("HLC  ") + joined(groupFields(1), QStringLiteral("  "));
    case TransferKind::RGB: return QStringLiteral("RGB  ") + joined(groupFields(0), QStringLiteral("  "));
    case TransferKind::CMYK: return QStringLiteral("CMYK  ") + joined(groupFields(3), QStringLiteral("  "));
    }
    return {};
}

QStringList ColorInputPanel::GetMoodParameters() const
{
    QStringList p;
    const QString two = QStringLiteral("  ");
    // The list holds, in this order: a display line (known kinds only), the kind's number, the
    // three RGB integers, the kind's own values, and the system name or an empty string.
    const bool known = TransferString::IsKnown(colorType);
    if (known) {
        switch (colorType) {
        case TransferKind::SystemColor: p << listText(); break;
        case TransferKind::Lab:
            // L*a*b* is written with two decimals, and a sign pattern on a* and b*; the other
            // groups use their field texts.
            p << QStringLiteral("L*a*b* ") + NumberText::Format(efLab[0]->doubleValue(), u"###.00") + two
                    + NumberText::Format(efLab[1]->doubleValue(), u"-###.00") + two
                    + NumberText::Format(efLab[2]->doubleValue(), u"-###.00");
            break;
        case TransferKind::HLC: p << QStringLiteral("HLC ") + joined(groupFields(1), two); break;
        case TransferKind::RGB: p << QStringLiteral("RGB ") + joined(groupFields(0), two); break;
        case TransferKind::CMYK: p << QStringLiteral("CMYK ") + joined(groupFields(3), two); break;
        }
    }
    p << QString::number(int(colorType));
    for (auto* f : efRGB)
        p << QString::number(f->intValue());
    if (known) {
        switch (colorType) {
        case TransferKind::SystemColor:
        case TransferKind::Lab:
            for (auto* f : efLab)
                p << NumberText::Str(f->doubleValue());
            // Each three-field group ends with "-1"; CMYK puts its own fourth field there instead.
            p << QStringLiteral("-1");
            break;
        case TransferKind::HLC:
            for (auto* f : efHLC)
                p << NumberText::Str(f->doubleValue());
            p << QStringLiteral("-1");
            break;
        case TransferKind::RGB:
            for (auto* f : efRGB)
                p << QString::number(f->intValue());
            p << QStringLiteral("-1");
            break;
        case TransferKind::CMYK:
            for (auto* f : efCMYK)
                p << QString::number(f->intValue());
            break;
        }
    }
    p << (colorType == TransferKind::SystemColor ? pmSystems->currentText() : QString());
    return p;
}

// The send-to buttons reach the tools registered for their slots (0 nearest colours,
// 1 harmony, 2 variation, 3 barrier-free): the tool opens, and its input panel takes this
// panel's colour.
void ColorInputPanel::sendColorTo_Action(int index)
{
    const ToolRow* row = ToolRegistry::BySendSlot(index);
    // A tool is used only if it registers both an opener and a panel getter, and its opening
    // succeeds.
    if (!row || !row->open || !row->sendPanel)
        return;
    if (!row->open())
        return;
    ColorInputPanel* panel = row->sendPanel();
    // Sending to this same panel is skipped.
    if (!panel || panel == this)
        return;
    if (!panel->isOpen())
        panel->open();
    // The system by its file: its name may be another system's in the target's popup.
    panel->SetColorFromHarmonie(GetHarmonieParameters(), true, true,
                                colorType == TransferKind::SystemColor ? SystemFile() : QString());
}
