#include "nearest/NextScan.h"

#include "nearest/NextChartNames.h"

#include <atomic>
#include <cmath>

// Vector clones of the distance kernel; the default clone is plain SSE2. Every
// clone performs the same IEEE operations in the same order (no contraction into
// FMA, see the build flags), so they give identical results.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define NEXTSCAN_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define NEXTSCAN_CLONES
#endif

namespace {

constexpr std::size_t Block = 256;

NEXTSCAN_CLONES
void distanceKernel(const double* __restrict L, const double* __restrict A, const double* __restrict B,
                    const double* __restrict C, std::size_t n, double L1, double a1, double b1, double C1,
                    double sC, double sH, double* __restrict out)
{
    for (std::size_t i = 0; i < n; ++i) {
        const double dL = L1 - L[i];
        const double dC = C1 - C[i];
        const double da = a1 - A[i];
        const double db = b1 - B[i];
        const double dH = std::sqrt(std::fabs((da * da + db * db) - dC * dC));
        const double tL = dL / 2;
        const double tC = dC / sC;
        const double tH = dH / sH;
        out[i] = (tL * tL + tC * tC) + tH * tH;
    }
}

inline bool passes(const NextScanLayout& l, std::size_t i, const NextScanLimits& lim)
{
    for (int k = 0; k < 4; ++k) {
        const int32_t v = l.cmyk[k][i];
        if (v < lim.lower[k] || v > lim.upper[k]) return false;
    }
    return l.cmykSum[i] <= lim.sum;
}

}

void NextScanLayout::touch()
{
    static std::atomic<std::uint64_t> counter{0};
    id = ++counter;
}

void NextScanLayout::Clear()
{
    touch();
    L.clear(); a.clear(); b.clear(); C.clear();
    for (auto& v : cmyk) v.clear();
    cmykSum.clear();
    names.clear();
}

void NextScanLayout::Reserve(std::size_t n)
{
    L.reserve(n); a.reserve(n); b.reserve(n); C.reserve(n);
    for (auto& v : cmyk) v.reserve(n);
    cmykSum.reserve(n);
    names.reserve(n);
}

void NextScanLayout::Append(const QString& name, double l, double av, double bv)
{
    touch();
    L.push_back(l);
    a.push_back(av);
    b.push_back(bv);
    C.push_back(std::sqrt(av * av + bv * bv));
    const auto v = NextChartNames::LimitValues(name);
    int64_t total = 0;
    for (int k = 0; k < 4; ++k) {
        cmyk[k].push_back(v[k]);
        total += v[k];
    }
    // A sum beyond the Int32 range can only come from garbage names; clamping it
    // keeps such a name failing (or passing) the sum test as its true sum would.
    if (total > INT32_MAX) total = INT32_MAX;
    if (total < INT32_MIN) total = INT32_MIN;
    cmykSum.push_back(int32_t(total));
    names.push_back(name);
}

namespace NextScan {

double Delta(const NextScanQuery& q, double L2, double a2, double b2, double C2)
{
    double out = 0;
    distanceKernel(&L2, &a2, &b2, &C2, 1, q.L, q.a, q.b, q.C, 1 + 0.045 * q.C, 1 + 0.015 * q.C, &out);
    return out;
}

void Distances(const NextScanLayout& l, const NextScanQuery& q, std::size_t begin, std::size_t end,
               double* out)
{
    if (end <= begin) return;
    distanceKernel(l.L.data() + begin, l.a.data() + begin, l.b.data() + begin, l.C.data() + begin,
                   end - begin, q.L, q.a, q.b, q.C, 1 + 0.045 * q.C, 1 + 0.015 * q.C, out);
}

namespace {

// Distances block by block into a stack buffer, then each candidate's index and
// difference in order to visit.
template <class Visit>
inline void scanBlocks(const NextScanLayout& l, const NextScanQuery& q, Visit&& visit)
{
    double buf[Block];
    const std::size_t n = l.size();
    for (std::size_t start = 0; start < n; start += Block) {
        const std::size_t end = std::min(n, start + Block);
        Distances(l, q, start, end, buf);
        for (std::size_t i = start; i < end; ++i)
            visit(i, buf[i - start]);
    }
}

}

bool PassesLimits(const NextScanLayout& layout, std::size_t i, const NextScanLimits& limits)
{
    return passes(layout, i, limits);
}

// The holders take a candidate unless the held difference is strictly smaller,
// so equal differences go to the later candidate (and a NaN difference is taken,
// as the plain comparison does).
std::array<NextScanHit, 3> FindThree(const NextScanLayout& l, const NextScanQuery& q,
                                     const NextScanLimits* limits)
{
    std::array<NextScanHit, 3> h{};
    scanBlocks(l, q, [&](std::size_t i, double d) {
        if (h[2].dE < d) return;
        if (limits && !passes(l, i, *limits)) return;
        const NextScanHit hit{std::ptrdiff_t(i), d};
        if (h[1].dE < d) {
            h[2] = hit;
        } else if (h[0].dE < d) {
            h[2] = h[1];
            h[1] = hit;
        } else {
            h[2] = h[1];
            h[1] = h[0];
            h[0] = hit;
        }
    });
    return h;
}

NextScanHit FindOne(const NextScanLayout& l, const NextScanQuery& q, const NextScanLimits* limits)
{
    NextScanHit h;
    scanBlocks(l, q, [&](std::size_t i, double d) {
        if (h.dE < d) return;
        if (limits && !passes(l, i, *limits)) return;
        h = {std::ptrdiff_t(i), d};
    });
    return h;
}

NextScanHit FindOneNear(const NextScanLayout& l, const NextScanQuery& q, const NextScanLimits* limits,
                        double window)
{
    NextScanHit h;
    scanBlocks(l, q, [&](std::size_t i, double d) {
        if (!(std::fabs(q.L - l.L[i]) < window)) return;
        if (h.dE < d) return;
        if (limits && !passes(l, i, *limits)) return;
        h = {std::ptrdiff_t(i), d};
    });
    return h;
}

}
