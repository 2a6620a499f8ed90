#pragma once
#include "colour/ColorMath.h"
#include <QString>
#include <cmath>
#include <cstdint>
#include <span>

class CompleteColor;
class EasyColor;

// The best candidate of a nearest-colour scan: name, L*a*b* and the squared CIE
// 1994-type difference dE to the reference colour (the reference weights). A candidate
// is taken unless the held dE is strictly smaller, so of equal candidates the last wins.
class CompareColor {
public:
    // The one name of a holder that holds no colour yet (start and Maximize).
    static inline const QString NoColorName = QStringLiteral("max color");
    static constexpr double StartDelta = 100000;

    QString Name;
    double L = 0;
    double a = 0;
    double b = 0;
    double dE = 0;

    CompareColor() = default;
    CompareColor(const QString& name, double L_, double a_, double b_, double dE_)
        : Name(name), L(L_), a(a_), b(b_), dE(dE_)
    {
    }
    // A holder with no colour: NoColorName, 0, 0, 0, StartDelta.
    static CompareColor Empty() { return CompareColor(NoColorName, 0, 0, 0, StartDelta); }
    bool IsEmpty() const { return Name == NoColorName; }
    // The ∆E the user sees for a held squared difference: its square root (a rounding
    // below zero shows as 0).
    static double ShownDelta(double squared) { return std::sqrt(squared < 0 ? 0.0 : squared); }

    void CopyFrom(const CompareColor& other);
    // Candidate (L, a, b, name) against reference.DeltaE(L, a, b).
    bool Compare(const CompleteColor& reference, double L_, double a_, double b_, const QString& name);
    // a*^2 + b*^2 of the held colour.
    double Chroma() const { return a * a + b * b; }
    // Back to the empty holder.
    void Maximize();
    // Whether Compare would take the candidate; the holder does not change.
    bool CompareB(const CompleteColor& reference, double L_, double a_, double b_, const QString& name) const;
    // CMYK limits from the candidate's chart name (minimum/maximum per ink C, M, Y, K,
    // inclusive, and a maximum total), then Compare.
    bool CompareK(const CompleteColor& reference, double L_, double a_, double b_, std::span<const int32_t> minimum,
                  std::span<const int32_t> maximum, int32_t sum, const QString& name);
    // Reference (L1, a1, b1), candidate (L2, a2, b2, name).
    bool Compare(double L1, double a1, double b1, double L2, double a2, double b2, const QString& name);
    bool Compare(const EasyColor& reference, const EasyColor& candidate);
    bool CompareK(const EasyColor& reference, const EasyColor& candidate, std::span<const int32_t> minimum,
                  std::span<const int32_t> maximum, int32_t sum);
    bool Compare(const CompleteColor& reference, const EasyColor& candidate);
    // Limits, then CompareB; the holder does not change.
    bool CompareX(const CompleteColor& reference, double L_, double a_, double b_, const QString& name,
                  std::span<const int32_t> minimum, std::span<const int32_t> maximum, int32_t sum) const;

    // C, M, Y, K from the last twelve characters of a chart name of 18, 19 or 21
    // characters; other lengths give 0, 0, 0, 0.
    static void ChartCMYK(const QString& name, int32_t cmyk[4]);
    // The limit test alone. Limit arrays shorter than four fail.
    static bool PassesLimits(const QString& name, std::span<const int32_t> minimum, std::span<const int32_t> maximum,
                             int32_t sum);

    // Squared difference with the reference (L1, a1, b1) weighting, chromas from a*, b*.
    static double Difference(double L1, double a1, double b1, double L2, double a2, double b2)
    {
        const double C1 = std::sqrt(a1 * a1 + b1 * b1);
        const double C2 = std::sqrt(a2 * a2 + b2 * b2);
        return ColorMath::DeltaE94Squared(L1, a1, b1, C1, L2, a2, b2, C2, C1);
    }

private:
    bool take(double d, double L_, double a_, double b_, const QString& name)
    {
        if (dE < d)
            return false;
        L = L_;
        a = a_;
        b = b_;
        Name = name;
        dE = d;
        return true;
    }
};
