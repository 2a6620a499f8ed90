/*
 * Keeps the state of one harmony window and works on it without the widgets. Refill turns the
 * session into job inputs and runs the engine. Settings and Load convert to and from a settings
 * file's content; Load parses both colours before changing anything, then replaces the kept
 * strings and the engine's modifiers and names the colours. The five point and modifier slots are
 * indexed by ActiveHarmonie, so that must stay within 0..4.
 */
#include "harmony/HarmonySession.h"
#include "harmony/HarmonyJob.h"

#include "colour/TransferString.h"

#include <optional>

void HarmonySession::EnsureColours()
{
    // Both colours are created together and checked by initColor alone, so gradientColor exists
    // whenever initColor does.
    if (!initColor) {
        initColor = std::make_unique<CompleteColor>();
        gradientColor = std::make_unique<CompleteColor>();
    }
}

void HarmonySession::KeepModifiers(const QString& points)
{
    // ActiveHarmonie indexes arrays of five and is not range-checked here.
    const auto t = static_cast<size_t>(ActiveHarmonie);
    storeMODIFIERS[t] = points;
    storeMODIFIERX[t] = harmonies.StoreModifiers(ActiveHarmonie);
}

void HarmonySession::ResetStoreModifiers()
{
    const auto t = static_cast<size_t>(ActiveHarmonie);
    // A non-zero choice drops both kept strings of the type. Choice 0 replaces only component
    // modifierType, with "0" in the modifiers and "x" in the points.
    if (resetModifiersIndex != 0) {
        storeMODIFIERS[t].clear();
        storeMODIFIERX[t].clear();
        return;
    }
    storeMODIFIERX[t] = ColourHarmonies::ResetStoredComponent(storeMODIFIERX[t], modifierType, QStringLiteral("0"));
    storeMODIFIERS[t] = ColourHarmonies::ResetStoredComponent(storeMODIFIERS[t], modifierType, QStringLiteral("x"));
}

void HarmonySession::ResetModifiers()
{
    // An empty kept string makes the engine zero the modifier arrays of every type, not only this
    // one.
    harmonies.ResetModifiers(ActiveHarmonie, storeMODIFIERX[static_cast<size_t>(ActiveHarmonie)]);
}

void HarmonySession::Refill(bool allTypes, const ColourHarmonies::Colours* system)
{
    // Before EnsureColours has run, input is null and Compute does nothing.
    HarmonyJobInputs in;
    in.type = ActiveHarmonie;
    in.display = ActiveDisplay;
    in.steps = hueNumber;
    in.lower = lower;
    in.upper = upper;
    in.input = initColor.get();
    in.gradient = gradientColor.get();
    in.system = system;
    in.reverse = huesDirection;
    in.allTypes = allTypes;
    HarmonyJob::Compute(harmonies, in);
}

HarmonySettings HarmonySession::Settings() const
{
    HarmonySettings s;
    s.type = ActiveHarmonie;
    s.steps = hueNumber;
    // Limits are written as "lower|upper", e.g. 20 and 80 give "20|80".
    s.limits = QString::number(lower) + QLatin1Char('|') + QString::number(upper);
    s.color1 = color1Parameters;
    s.color2 = color2parameters;
    // Only slots 0..3 are saved; slot 4 is not part of a file.
    for (size_t k = 0; k < 4; ++k) {
        s.points[k] = storeMODIFIERS[k];
        s.modifiers[k] = storeMODIFIERX[k];
    }
    return s;
}

bool HarmonySession::Load(const HarmonySettings& s, QString* why)
{
    // Both colours are read before anything changes, so a file the colour reader refuses
    // leaves the session as it was.
    CompleteColor start, end;
    // An empty end colour takes the start colour's string, as NameLoadedColours does too.
    if (!start.SetFromHarmonie(s.color1) || !end.SetFromHarmonie(s.color2.isEmpty() ? s.color1 : s.color2)) {
        if (why)
            *why = QStringLiteral("Die Farben der Datei sind nicht lesbar.");
        return false;
    }
    EnsureColours();
    // All five slots are cleared, so slot 4, which a file never fills, ends empty.
    for (size_t k = 0; k < 5; ++k) {
        storeMODIFIERS[k].clear();
        storeMODIFIERX[k].clear();
    }
    ActiveHarmonie = s.type;
    // Steps outside 2..20 keep the current count rather than failing the load.
    if (s.steps >= 2 && s.steps <= 20)
        hueNumber = s.steps;
    *initColor = start;
    *gradientColor = end;
    // The session saves what it shows: the colours of the file are the ones it now holds.
    color1Parameters = s.color1;
    // The end colour's string is kept as the file had it, even when empty.
    color2parameters = s.color2;
    for (size_t k = 0; k < 4; ++k) {
        storeMODIFIERS[k] = s.points[k];
        storeMODIFIERX[k] = s.modifiers[k];
    }
    // Types go in order 0..3, each getting the string just taken from the file.
    for (int t = 0; t < 4; ++t)
        harmonies.ResetModifiers(t, storeMODIFIERX[static_cast<size_t>(t)]);
    NameLoadedColours(s);
    return true;
}

void HarmonySession::NameLoadedColours(const HarmonySettings& s)
{
    // With no colours there is nothing to name; both exist together, so gradientColor is not
    // checked.
    if (!initColor)
        return;
    // The colours are named as they were stored (a system colour by its name, the others by
    // their values), so the report and its file name name what was loaded.
    initColor->ColorLabel = LoadedColourName(s.color1, *initColor);
    gradientColor->ColorLabel = LoadedColourName(s.color2.isEmpty() ? s.color1 : s.color2, *gradientColor);
    inputNames[0] = initColor->ColorLabel;
    inputNames[1] = gradientColor->ColorLabel;
    // For example, a start colour labelled "X" gives " - X".
    nameAdd = QStringLiteral(" - ") + initColor->ColorLabel;
}

QString HarmonySession::LoadedColourName(const QString& transfer, const CompleteColor& colour)
{
    const std::optional<TransferString::Transfer> t = TransferString::Parse(transfer);
    // A system colour keeps its own name only when the transfer carries a non-empty one.
    if (t && t->kind == TransferKind::SystemColor && t->hasNames && !t->colourName.isEmpty())
        return t->colourName;
    // An unparseable string yields no space and falls through to the L*a*b* values.
    const QString space = t ? t->space : QString();
    if (space.compare(QLatin1String("HLC"), Qt::CaseInsensitive) == 0)
        return colour.HLCString();
    if (space.compare(QLatin1String("RGB"), Qt::CaseInsensitive) == 0)
        return colour.RGBString();
    // HLC and RGB spaces are tested first; a CMYK transfer with either space gets that form.
    if (t && t->kind == TransferKind::CMYK)
        return colour.CMYKString();
    return colour.LabString();
}
