/*
 * CompareColor records one candidate colour (name, L*a*b* and its difference dE) and passes each
 * new candidate, with its difference from a reference, to take. Depending on the overload, the
 * difference comes from the reference CompleteColor's DeltaE or from Difference. The K and X
 * variants first reject candidates whose CMYK, read from fixed places in the name, falls outside
 * per-ink bounds or a total. CompareB and CompareX only test against the stored dE and change
 * nothing.
 */
#include "colour/CompareColor.h"
#include "colour/CompleteColor.h"
#include "colour/EasyColor.h"
#include "platform/text/NumberText.h"

#include <cmath>

void CompareColor::CopyFrom(const CompareColor& other)
{
    Name = other.Name;
    L = other.L;
    a = other.a;
    b = other.b;
    dE = other.dE;
}

void CompareColor::Maximize() { *this = Empty(); }

bool CompareColor::Compare(const CompleteColor& reference, double L_, double a_, double b_, const QString& name)
{
    return take(reference.DeltaE(L_, a_, b_), L_, a_, b_, name);
}

bool CompareColor::CompareB(const CompleteColor& reference, double L_, double a_, double b_, const QString&) const
{
    // The result is true when the candidate is no farther from the reference than the stored dE;
    // nothing is recorded.
    return !(dE < reference.DeltaE(L_, a_, b_));
}

bool CompareColor::CompareK(const CompleteColor& reference, double L_, double a_, double b_,
                            std::span<const int32_t> minimum, std::span<const int32_t> maximum, int32_t sum,
                            const QString& name)
{
    if (!PassesLimits(name, minimum, maximum, sum))
        return false;
    return Compare(reference, L_, a_, b_, name);
}

bool CompareColor::Compare(double L1, double a1, double b1, double L2, double a2, double b2, const QString& name)
{
    // The second colour is the one passed on for recording.
    return take(Difference(L1, a1, b1, L2, a2, b2), L2, a2, b2, name);
}

bool CompareColor::Compare(const EasyColor& reference, const EasyColor& candidate)
{
    return take(Difference(reference.L, reference.a, reference.b, candidate.L, candidate.a, candidate.b), candidate.L,
                candidate.a, candidate.b, candidate.Name);
}

bool CompareColor::CompareK(const EasyColor& reference, const EasyColor& candidate, std::span<const int32_t> minimum,
                            std::span<const int32_t> maximum, int32_t sum)
{
    if (!PassesLimits(candidate.Name, minimum, maximum, sum))
        return false;
    return Compare(reference, candidate);
}

bool CompareColor::Compare(const CompleteColor& reference, const EasyColor& candidate)
{
    return take(reference.DeltaE(candidate.L, candidate.a, candidate.b), candidate.L, candidate.a, candidate.b,
                candidate.Name);
}

// This applies the same limits as CompareK, but then only tests the candidate as CompareB does.
bool CompareColor::CompareX(const CompleteColor& reference, double L_, double a_, double b_, const QString& name,
                            std::span<const int32_t> minimum, std::span<const int32_t> maximum, int32_t sum) const
{
    if (!PassesLimits(name, minimum, maximum, sum))
        return false;
    return CompareB(reference, L_, a_, b_, name);
}

// The name's length picks where the four three-character fields start, counting from 0: 18 gives
// 6, 19 gives 7 and 21 gives 9. A 19-character name therefore reads C from 7-9, M from 10-12, Y
// from 13-15 and K from 16-18. Any other length gives 0 for all four inks.
void CompareColor::ChartCMYK(const QString& name, int32_t cmyk[4])
{
    int start;
    switch (name.size()) {
    case 18:
        start = 6;
        break;
    case 19:
        start = 7;
        break;
    case 21:
        start = 9;
        break;
    default:
        for (int i = 0; i < 4; ++i)
            cmyk[i] = 0;
        return;
    }
    for (int i = 0; i < 4; ++i) {
        const double v = NumberText::Val(QStringView(name).mid(start + 3 * i, 3));
        // A non-finite reading counts as 0; any fraction is cut toward zero.
        cmyk[i] = std::isfinite(v) ? static_cast<int32_t>(std::trunc(v)) : 0;
    }
}

bool CompareColor::PassesLimits(const QString& name, std::span<const int32_t> minimum,
                                std::span<const int32_t> maximum, int32_t sum)
{
    // With fewer than four bounds on either side, every name is rejected before it is read.
    if (minimum.size() < 4 || maximum.size() < 4)
        return false;
    int32_t v[4];
    ChartCMYK(name, v);
    for (int i = 0; i < 4; ++i)
        if (!(minimum[i] <= v[i] && v[i] <= maximum[i]))
            return false;
    // Both bounds are inclusive. For example, with a total limit of 300, 100/100/100/10 is
    // rejected because its inks add up to 310.
    return v[0] + v[1] + v[2] + v[3] <= sum;
}
