/*
 * Builds series of ideal colours from a base colour: evenly spaced hues, lightness and chroma
 * steps, and gradients between two colours, each point shifted by a per-step modifier table. Types
 * 0 to 3 (hue, lightness, chroma, gradient) each own a vector of ideals, a vector of reals and a
 * vector of deltas, filled together to the same length. When DoReals allows it and a list is
 * given, each real becomes the nearest supplied system colour. Modifiers are saved and restored as
 * text.
 */
#include "harmony/ColourHarmonies.h"

#include "platform/text/NumberText.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>

namespace {

const QString kIdealName = QStringLiteral("[ideal harmony]");

}

// Rows are the series type 0 to 2, and columns are the component added to hue, lightness or
// chroma. Type 3 is not in this table and gives null.
const ColourHarmonies::Modifiers* ColourHarmonies::doubleArray(int type, int component) const
{
    if (type < 0 || type > 2 || component < 0 || component > 2)
        return nullptr;
    const Modifiers* const table[3][3] = {
        {&modHH, &ModHL, &modHC}, {&modLH, &modLL, &modLC}, {&modCH, &modCL, &modCC}};
    return table[type][component];
}

const ColourHarmonies::WholeModifiers* ColourHarmonies::wholeArray(int component) const
{
    if (component < 0 || component > 2)
        return nullptr;
    const WholeModifiers* const table[3] = {&modGH, &modGL, &modGC};
    return table[component];
}

namespace {

// A foreign value made whole for the Int32 arrays: the fraction dropped, the magnitude
// kept inside what an Int32 holds.
int32_t wholeNumber(double v)
{
    // NaN and infinities become 0, and other values are clamped to the Int32 range, then truncated
    // toward zero: 3.9 gives 3, -3.9 gives -3, 3e9 gives 2147483647.
    if (!std::isfinite(v))
        return 0;
    if (v > 2147483647.0)
        return 2147483647;
    if (v < -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int32_t>(v);
}

}

// Steps of the lightness and saturation series; `type` is 1 (lightness) or 2 (saturation).
void ColourHarmonies::variationSeries(int type, const CompleteColor& base, double limit1, double limit2, int n,
                                      const Colours* sysColors)
{
    Colours& ideals = Ideals(type);
    Colours& reals = Reals(type);
    std::vector<double>& deltas = deltaE(type);
    ideals.clear();
    reals.clear();
    deltas.clear();
    // Needs at least two steps, because the step width divides by n - 1; otherwise the three
    // vectors stay empty.
    if (n < 2 || n > kModifierCount)
        return;
    CompleteColor work;
    const double w = (limit2 - limit1) / (n - 1);
    const double H = base.H;
    const double L = base.L();
    const double C = base.C;
    const double baseValue = type == 1 ? L : C;
    // Starting bound for the search below. The strict < keeps the first of two equally near
    // values, so firstPos holds the index of the step nearest the base.
    double offset = type == 1 ? 200 : 363;
    const double clamp = type == 1 ? 100 : 135;
    int32_t& firstPos = type == 1 ? lightsFirstPos : chromasFirstPos;
    std::vector<double> values;
    values.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const double v = limit1 + w * (i - 1);
        values.push_back(v);
        // Worked example: base L 50, limits 20..80, n 4 gives values 20, 40, 60, 80. The distances
        // are 30, 10, 10, 30, so firstPos becomes 1 and offset becomes 10.
        if (std::abs(baseValue - v) < std::abs(offset)) {
            firstPos = i - 1;
            offset = baseValue - v;
        }
    }
    for (int k = 0; k < n; ++k) {
        // Shifting every value by offset puts the nearest step exactly on the base: 30, 50, 70, 90
        // in the example. The result is clamped to 0..100 for lightness or 0..135 for chroma
        // before the modifier is added.
        double s = values[static_cast<size_t>(k)] + offset;
        if (s > clamp)
            s = clamp;
        if (s < 0)
            s = 0;
        double hue, light, chroma;
        if (type == 1) {
            hue = correctValue(H + modLH[k], 0);
            light = correctValue(s + modLL[k], 1);
            chroma = correctValue(C + modLC[k], 2);
        } else {
            hue = correctValue(H + modCH[k], 0);
            light = correctValue(L + modCL[k], 1);
            chroma = correctValue(s + modCC[k], 2);
        }
        work.SetTo(QStringLiteral("HLC"), hue, light, chroma, kIdealName);
        ideals.emplace_back(work);
        reals.emplace_back(work);
        // A starting delta is the distance a system colour must beat to replace the ideal. Without
        // such a match, the real stays a copy of the ideal.
        deltas.push_back(10000);
    }
    // Only the first point takes the base colour's label; the others keep the ideal-harmony name.
    ideals[0].Name = base.ColorLabel;
    if (DoReals[static_cast<size_t>(type)] && sysColors)
        MatchReals(ideals, reals, deltas, *sysColors);
}

ColourHarmonies::Colours& ColourHarmonies::Ideals(int type)
{
    switch (type) {
    case 0: return IdealsH;
    case 1: return IdealsL;
    case 2: return IdealsC;
    case 3: return IdealsG;
    // A type outside 0..3 gets the shared scratch vector, cleared, instead of one of the series.
    default: noColours.clear(); return noColours;
    }
}

ColourHarmonies::Colours& ColourHarmonies::Reals(int type)
{
    switch (type) {
    case 0: return RealsH;
    case 1: return RealsL;
    case 2: return RealsC;
    case 3: return RealsG;
    default: noColours.clear(); return noColours;
    }
}

std::vector<double>& ColourHarmonies::deltaE(int type)
{
    switch (type) {
    case 0: return deltaEH;
    case 1: return deltaEL;
    case 2: return deltaEC;
    case 3: return deltaEG;
    default: noDeltas.clear(); return noDeltas;
    }
}

// Gives 0 for an out-of-range step, type or component. Type 3 reads the whole-number gradient
// tables.
double ColourHarmonies::Modifier(int type, int component, int step) const
{
    if (step < 0 || step >= kModifierCount)
        return 0;
    if (type == 3) {
        const WholeModifiers* m = wholeArray(component);
        return m ? (*m)[static_cast<size_t>(step)] : 0;
    }
    const Modifiers* m = doubleArray(type, component);
    return m ? (*m)[static_cast<size_t>(step)] : 0;
}

void ColourHarmonies::SetModifier(int type, int component, int step, double value)
{
    // Non-finite values are ignored. Type 0 to 2 tables store the value truncated (2.7 gives 2,
    // -2.7 gives -2); gradient tables go through wholeNumber, which also clamps.
    if (step < 0 || step >= kModifierCount || !std::isfinite(value))
        return;
    if (type == 3) {
        if (WholeModifiers* m = wholeArray(component))
            (*m)[static_cast<size_t>(step)] = wholeNumber(value);
        return;
    }
    if (Modifiers* m = doubleArray(type, component))
        (*m)[static_cast<size_t>(step)] = std::trunc(value);
}

// Kind 0 wraps hue by a single turn (370 gives 10, -20 gives 340). Kind 1 clamps lightness:
// negatives become 0, values above 101 become 100. Kind 2 clamps chroma to 0..135.
double ColourHarmonies::correctValue(double value, int kind)
{
    switch (kind) {
    case 0:
        if (value > 359)
            return value - 360;
        if (value < 0)
            return value + 360;
        return value;
    case 1:
        if (value < 0)
            return 0;
        if (value > 101)
            return 100;
        return value;
    case 2:
        if (value < 0)
            return 0;
        if (value > 135)
            return 135;
        return value;
    default:
        return value;
    }
}

void ColourHarmonies::MatchReals(const Colours& ideals, Colours& reals, std::vector<double>& deltas, const Colours& sysColors)
{
    // Only the common length of the three vectors is matched.
    const size_t n = std::min({ideals.size(), reals.size(), deltas.size()});
    for (const EasyColor& s : sysColors) {
        for (size_t j = 0; j < n; ++j) {
            const EasyColor& ideal = ideals[j];
            // A system colour is considered for an ideal only within 15 lightness units of it.
            // Among those, the smallest DeltaEReverse seen so far wins, with ties keeping the
            // earlier colour.
            if (!(std::abs(s.L - ideal.L) < 15))
                continue;
            const double d = s.DeltaEReverse(ideal.L, ideal.a, ideal.b);
            if (d < deltas[j]) {
                reals[j] = EasyColor(s.L, s.a, s.b, s.Name);
                deltas[j] = d;
            }
        }
    }
}

void ColourHarmonies::GetHueHarmonies(const CompleteColor& base, int n, const Colours* sysColors)
{
    IdealsH.clear();
    RealsH.clear();
    deltaEH.clear();
    if (n < 1 || n > kModifierCount)
        return;
    CompleteColor work;
    // Hues are spread evenly around the circle: n 3 with base hue 30 gives 30, 150 and 270, before
    // modifiers.
    const double w = 360.0 / n;
    const double H = base.H;
    const double L = base.L();
    // A zero base chroma is raised to 1 before the modifiers are added.
    const double C = base.C == 0 ? 1 : base.C;
    for (int i = 0; i < n; ++i) {
        const double hue = correctValue(H + i * w + modHH[i], 0);
        const double light = correctValue(L + ModHL[i], 1);
        const double chroma = correctValue(C + modHC[i], 2);
        work.SetTo(QStringLiteral("HLC"), hue, light, chroma, kIdealName);
        IdealsH.emplace_back(work);
        RealsH.emplace_back(work);
        deltaEH.push_back(100000);
    }
    IdealsH[0].Name = base.ColorLabel;
    if (DoReals[0] && sysColors)
        MatchReals(IdealsH, RealsH, deltaEH, *sysColors);
}

void ColourHarmonies::GetLightHarmonies(const CompleteColor& base, double limit1, double limit2, int n, const Colours* sysColors)
{
    variationSeries(1, base, limit1, limit2, n, sysColors);
}

void ColourHarmonies::GetChromaHarmonies(const CompleteColor& base, double limit1, double limit2, int n, const Colours* sysColors)
{
    variationSeries(2, base, limit1, limit2, n, sysColors);
}

void ColourHarmonies::GetGradientHarmonies(const CompleteColor& endColour, const CompleteColor& startColour, int n,
                          const Colours* sysColors, bool reverse)
{
    IdealsG.clear();
    RealsG.clear();
    deltaEG.clear();
    // Both end points are produced, giving n + 1 entries, so n + 1 must fit the modifier tables.
    if (n < 1 || n + 1 > kModifierCount)
        return;
    struct HLC {
        double h, l, c;
    };
    const HLC S{startColour.H, startColour.L(), startColour.C};
    const HLC E{endColour.H, endColour.L(), endColour.C};
    const HLC A = reverse ? S : E;
    HLC B = reverse ? E : S;
    // The walk runs from A up in hue to B. Modifiers are added when reverse is set and subtracted
    // otherwise.
    const double sign = reverse ? 1 : -1;
    // Example: A.h 300 and B.h 60 give B.h 420; with n 4 each step is 30, giving 300, 330, 360,
    // 390, 420, which correctValue wraps to 300, 330, 0, 30, 60.
    if (B.h < A.h)
        B.h += 360;
    const HLC step{(B.h - A.h) / n, (B.l - A.l) / n, (B.c - A.c) / n};

    CompleteColor work;
    HLC running = A;
    for (int p = 0; p <= n; ++p) {
        HLC raw;
        // End points are taken exactly rather than accumulated, so the sum of the steps cannot
        // move them.
        if (p == 0) {
            raw = A;
        } else if (p == n) {
            raw = B;
        } else {
            running.h += step.h;
            running.l += step.l;
            running.c += step.c;
            raw = running;
        }
        // The points are built from the end colour unless reverse is set, and are then reversed
        // below. Either way, the final list runs from the start colour to the end colour, and
        // position i uses modifier i.
        const int k = reverse ? p : n - p;
        const double hue = correctValue(raw.h + sign * modGH[k], 0);
        const double light = correctValue(raw.l + sign * modGL[k], 1);
        const double chroma = correctValue(raw.c + sign * modGC[k], 2);
        work.SetTo(QStringLiteral("HLC"), hue, light, chroma, QString());
        IdealsG.emplace_back(work);
        RealsG.emplace_back(work);
        deltaEG.push_back(1000);
    }
    if (!reverse) {
        std::reverse(IdealsG.begin(), IdealsG.end());
        std::reverse(RealsG.begin(), RealsG.end());
        std::reverse(deltaEG.begin(), deltaEG.end());
    }
    if (DoReals[3] && sysColors)
        MatchReals(IdealsG, RealsG, deltaEG, *sysColors);
}

// Each of the three components is written as its kModifierCount values, cut to integers and joined
// by '.'. The components are joined by '|', for example "1.0.-2|0.0.0|3.0.0" for three steps. A
// type outside 0..3 gives an empty string.
QString ColourHarmonies::StoreModifiers(int type) const
{
    if (type < 0 || type > 3)
        return QString();
    QStringList fields;
    for (int c = 0; c < 3; ++c) {
        QStringList values;
        values.reserve(kModifierCount);
        for (int i = 0; i < kModifierCount; ++i)
            values.append(QString::number(static_cast<long long>(Modifier(type, c, i))));
        fields.append(values.join(QLatin1Char('.')));
    }
    return fields.join(QLatin1Char('|'));
}

void ColourHarmonies::ResetModifiers(int type, const QString& stored)
{
    // Non-empty text restores only the given type. Empty text zeroes the tables of every type,
    // whatever type is passed.
    if (!stored.isEmpty()) {
        RestoreModifiers(stored, type);
        return;
    }
    for (auto* m : {&modHH, &ModHL, &modHC, &modLH, &modLL, &modLC, &modCH, &modCL, &modCC})
        m->fill(0);
    for (auto* m : {&modGH, &modGL, &modGC})
        m->fill(0);
}

void ColourHarmonies::RestoreModifiers(const QString& stored, int type)
{
    if (type < 0 || type > 3)
        return;
    const QStringList fields = stored.split(QLatin1Char('|'));
    std::array<QStringList, 3> values;
    for (int c = 0; c < 3; ++c) {
        if (c < fields.size() && !fields.at(c).isEmpty())
            values[static_cast<size_t>(c)] = fields.at(c).split(QLatin1Char('.'));
    }
    // The first field sets how many steps are read, capped at kModifierCount. The other fields
    // fill only the steps they have, and missing values leave those modifiers as they were.
    const qsizetype n = std::min<qsizetype>(values[0].size(), kModifierCount);
    for (qsizetype i = 0; i < n; ++i) {
        for (int c = 0; c < 3; ++c) {
            const QStringList& v = values[static_cast<size_t>(c)];
            if (i < v.size())
                SetModifier(type, c, static_cast<int>(i), NumberText::Val(v.at(i)));
        }
    }
}

// Replaces each value of one field with filler and keeps the count. For example, "1.2|3.4|5.6"
// with component 1 and filler "0" gives "1.2|0.0|5.6". Empty text or an out-of-range component
// returns the text unchanged.
QString ColourHarmonies::ResetStoredComponent(const QString& stored, int component, const QString& filler)
{
    if (stored.isEmpty())
        return stored;
    QStringList fields = stored.split(QLatin1Char('|'));
    if (component < 0 || component >= fields.size())
        return stored;
    QStringList values = fields.at(component).split(QLatin1Char('.'));
    for (QString& v : values)
        v = filler;
    fields[component] = values.join(QLatin1Char('.'));
    return fields.join(QLatin1Char('|'));
}

// Midpoints of the range: kind 0 is half the lightness, kind 1 is halfway to 100, kind 2 is half
// the chroma, and kind 3 is halfway to 135. For example, L 40 gives 20 and 70.
double ColourHarmonies::mMLC(const CompleteColor& colour, int kind)
{
    const double L = colour.L();
    const double C = colour.C;
    switch (kind) {
    case 0: return L / 2;
    case 1: return L + (100 - L) / 2;
    case 2: return C / 2;
    case 3: return C + (135 - C) / 2;
    default: return 0;
    }
}

// Clears all four series, turns off matching with system colours, resets both first positions and,
// through the empty text, zeroes every modifier table.
void ColourHarmonies::ResetAll()
{
    for (int t = 0; t < 4; ++t) {
        Ideals(t).clear();
        Reals(t).clear();
        deltaE(t).clear();
    }
    DoReals.fill(false);
    lightsFirstPos = 0;
    chromasFirstPos = 0;
    _3DStarted = false;
    ResetModifiers(0, QString());
}
