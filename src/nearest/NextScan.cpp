#include "nearest/NextScan.h"

#include "nearest/NextChartNames.h"

#include <algorithm>
#include <atomic>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif
#include <cmath>
#include <limits>

// The distance kernel in three builds: plain SSE2, AVX2 and AVX-512, chosen once by
// what the processor runs (tests may force one). Every build performs the same IEEE
// operations in the same order (no contraction into FMA, see the build flags; square
// root and division are exact in every width), so all give identical results.
#if defined(__x86_64__) && defined(__GNUC__)
#define NEXTSCAN_X86 1
#define NEXTSCAN_AVX2 __attribute__((target("avx2")))
#if defined(__clang__)
// clang takes no vector-width preference in the attribute; the kernel's intrinsics fix the width.
#define NEXTSCAN_AVX512 __attribute__((target("avx512f,avx512dq,avx512vl")))
#else
#define NEXTSCAN_AVX512 __attribute__((target("avx512f,avx512dq,avx512vl,prefer-vector-width=512")))
#endif
#else
#define NEXTSCAN_X86 0
#endif

namespace {

// Blocks grow from First to Block candidates: the first ones fill the kept places,
// whose threshold then lets the vector kernels skip most of the later ones.
constexpr std::size_t First = 16, Block = 256;

struct KernelArgs {
    const double* L;
    const double* A;
    const double* B;
    const double* C;
    double L1, a1, b1, C1, sC, sH;
    // A candidate is of interest unless the kept third difference is strictly smaller
    // (a NaN difference is of interest, as the plain comparison takes it) and, with a
    // lightness window, when its L* lies within it.
    double threshold;
    double window;
};

// The exact squared difference of one candidate.
[[gnu::always_inline]] inline double exactDelta(double dL, double dC, double da, double db, double sC, double sH)
{
    const double dH = std::sqrt(std::fabs((da * da + db * db) - dC * dC));
    const double tL = dL / 2;
    const double tC = dC / sC;
    const double tH = dH / sH;
    return (tL * tL + tC * tC) + tH * tH;
}

// Squared differences of n candidates into out, and the offsets of those of interest
// into pick (in order); returns their count.
template <bool Window>
[[gnu::always_inline]] inline std::size_t kernelBody(const KernelArgs& k, std::size_t n, double* __restrict out,
                                                     uint16_t* __restrict pick)
{
    const double* __restrict L = k.L;
    const double* __restrict A = k.A;
    const double* __restrict B = k.B;
    const double* __restrict C = k.C;
    const double L1 = k.L1, a1 = k.a1, b1 = k.b1, C1 = k.C1, sC = k.sC, sH = k.sH, thr = k.threshold;
    const double window = k.window;
    for (std::size_t i = 0; i < n; ++i)
        out[i] = exactDelta(L1 - L[i], C1 - C[i], a1 - A[i], b1 - B[i], sC, sH);
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        bool wanted = !(thr < out[i]);
        if constexpr (Window) wanted = wanted && std::fabs(L1 - L[i]) < window;
        if (wanted) pick[count++] = uint16_t(i);
    }
    return count;
}

using KernelFn = std::size_t (*)(const KernelArgs&, std::size_t, double*, uint16_t*);

template <bool Window>
std::size_t kernelDefault(const KernelArgs& k, std::size_t n, double* out, uint16_t* pick)
{
    return kernelBody<Window>(k, n, out, pick);
}

// The rest of a block after the vector groups, the plain way; offsets from `at`.
template <bool Window>
[[gnu::always_inline]] inline std::size_t kernelTail(const KernelArgs& k, std::size_t at, std::size_t n, double* out,
                                                     uint16_t* pick)
{
    KernelArgs rest = k;
    rest.L += at, rest.A += at, rest.B += at, rest.C += at;
    const std::size_t count = kernelBody<Window>(rest, n - at, out + at, pick);
    for (std::size_t i = 0; i < count; ++i) pick[i] = uint16_t(pick[i] + at);
    return count;
}

#if NEXTSCAN_X86
// The vector builds work on groups of lanes. Divisions and square roots bound the
// scan, so a group whose lightness and chroma terms alone already exceed the
// threshold is not worked out: its places get +infinity, which the caller refuses as
// it would their true differences. The bound (tL^2 + tC^2 with a multiplication for
// the division, made smaller by far more than the rounding of either side) never
// exceeds the exact difference; a bound that is not finite always goes the exact way,
// so NaN and infinite differences stay as the plain scan has them. The exact way is
// the scalar formula's operations lane by lane (halving is exact, so it multiplies).
constexpr double BoundShrink = 1 - 0x1p-40, BoundFloor = 0x1p-1000;

template <bool Window>
NEXTSCAN_AVX2 std::size_t kernelAVX2(const KernelArgs& k, std::size_t n, double* out, uint16_t* pick)
{
    const __m256d L1 = _mm256_set1_pd(k.L1), a1 = _mm256_set1_pd(k.a1), b1 = _mm256_set1_pd(k.b1);
    const __m256d C1 = _mm256_set1_pd(k.C1), sC = _mm256_set1_pd(k.sC), sH = _mm256_set1_pd(k.sH);
    const __m256d thr = _mm256_set1_pd(k.threshold), window = _mm256_set1_pd(k.window);
    const __m256d half = _mm256_set1_pd(0.5), quarter = _mm256_set1_pd(0.25);
    const __m256d invSC2 = _mm256_set1_pd(1 / (k.sC * k.sC)), invSH2 = _mm256_set1_pd(1 / (k.sH * k.sH));
    const __m256d shrink = _mm256_set1_pd(BoundShrink), floor = _mm256_set1_pd(BoundFloor);
    const __m256d inf = _mm256_set1_pd(std::numeric_limits<double>::infinity());
    const __m256d abs = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    std::size_t count = 0;
    std::size_t s = 0;
    for (; s + 4 <= n; s += 4) {
        const __m256d dL = _mm256_sub_pd(L1, _mm256_loadu_pd(k.L + s));
        const __m256d dC = _mm256_sub_pd(C1, _mm256_loadu_pd(k.C + s));
        const __m256d da = _mm256_sub_pd(a1, _mm256_loadu_pd(k.A + s));
        const __m256d db = _mm256_sub_pd(b1, _mm256_loadu_pd(k.B + s));
        const __m256d h2 = _mm256_and_pd(
            _mm256_sub_pd(_mm256_add_pd(_mm256_mul_pd(da, da), _mm256_mul_pd(db, db)), _mm256_mul_pd(dC, dC)), abs);
        const __m256d bound = _mm256_sub_pd(
            _mm256_mul_pd(_mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(dL, dL), quarter),
                                                      _mm256_mul_pd(_mm256_mul_pd(dC, dC), invSC2)),
                                        _mm256_mul_pd(h2, invSH2)),
                          shrink),
            floor);
        const __m256d refused = _mm256_and_pd(_mm256_cmp_pd(thr, bound, _CMP_LT_OQ), _mm256_cmp_pd(bound, inf, _CMP_LT_OQ));
        __m256d near = _mm256_cmp_pd(_mm256_and_pd(dL, abs), window, _CMP_LT_OQ);
        if (!Window) near = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
        if (_mm256_movemask_pd(_mm256_andnot_pd(refused, near)) == 0) {
            _mm256_storeu_pd(out + s, inf);
            continue;
        }
        const __m256d dH = _mm256_sqrt_pd(h2);
        const __m256d tL = _mm256_mul_pd(dL, half);
        const __m256d tC = _mm256_div_pd(dC, sC);
        const __m256d tH = _mm256_div_pd(dH, sH);
        const __m256d d = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(tL, tL), _mm256_mul_pd(tC, tC)), _mm256_mul_pd(tH, tH));
        _mm256_storeu_pd(out + s, d);
        for (unsigned m = unsigned(_mm256_movemask_pd(_mm256_andnot_pd(_mm256_cmp_pd(thr, d, _CMP_LT_OQ), near))); m;
             m &= m - 1)
            pick[count++] = uint16_t(s + unsigned(__builtin_ctz(m)));
    }
    return count + kernelTail<Window>(k, s, n, out, pick + count);
}

template <bool Window>
NEXTSCAN_AVX512 std::size_t kernelAVX512(const KernelArgs& k, std::size_t n, double* out, uint16_t* pick)
{
    const __m512d L1 = _mm512_set1_pd(k.L1), a1 = _mm512_set1_pd(k.a1), b1 = _mm512_set1_pd(k.b1);
    const __m512d C1 = _mm512_set1_pd(k.C1), sC = _mm512_set1_pd(k.sC), sH = _mm512_set1_pd(k.sH);
    const __m512d thr = _mm512_set1_pd(k.threshold), window = _mm512_set1_pd(k.window);
    const __m512d half = _mm512_set1_pd(0.5), quarter = _mm512_set1_pd(0.25);
    const __m512d invSC2 = _mm512_set1_pd(1 / (k.sC * k.sC)), invSH2 = _mm512_set1_pd(1 / (k.sH * k.sH));
    const __m512d shrink = _mm512_set1_pd(BoundShrink), floor = _mm512_set1_pd(BoundFloor);
    const __m512d inf = _mm512_set1_pd(std::numeric_limits<double>::infinity());
    const __m512d abs = _mm512_castsi512_pd(_mm512_set1_epi64(0x7FFFFFFFFFFFFFFF));
    std::size_t count = 0;
    std::size_t s = 0;
    for (; s + 8 <= n; s += 8) {
        const __m512d dL = _mm512_sub_pd(L1, _mm512_loadu_pd(k.L + s));
        const __m512d dC = _mm512_sub_pd(C1, _mm512_loadu_pd(k.C + s));
        const __m512d da = _mm512_sub_pd(a1, _mm512_loadu_pd(k.A + s));
        const __m512d db = _mm512_sub_pd(b1, _mm512_loadu_pd(k.B + s));
        const __m512d h2 = _mm512_and_pd(
            _mm512_sub_pd(_mm512_add_pd(_mm512_mul_pd(da, da), _mm512_mul_pd(db, db)), _mm512_mul_pd(dC, dC)), abs);
        const __m512d bound = _mm512_sub_pd(
            _mm512_mul_pd(_mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(_mm512_mul_pd(dL, dL), quarter),
                                                      _mm512_mul_pd(_mm512_mul_pd(dC, dC), invSC2)),
                                        _mm512_mul_pd(h2, invSH2)),
                          shrink),
            floor);
        const __mmask8 refused = _mm512_cmp_pd_mask(thr, bound, _CMP_LT_OQ) & _mm512_cmp_pd_mask(bound, inf, _CMP_LT_OQ);
        const __mmask8 near = Window ? _mm512_cmp_pd_mask(_mm512_and_pd(dL, abs), window, _CMP_LT_OQ) : __mmask8(0xFF);
        if ((~refused & near) == 0) {
            _mm512_storeu_pd(out + s, inf);
            continue;
        }
        const __m512d dH = _mm512_mask_sqrt_pd(h2, 0xFF, h2);
        const __m512d tL = _mm512_mul_pd(dL, half);
        const __m512d tC = _mm512_div_pd(dC, sC);
        const __m512d tH = _mm512_div_pd(dH, sH);
        const __m512d d = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(tL, tL), _mm512_mul_pd(tC, tC)), _mm512_mul_pd(tH, tH));
        _mm512_storeu_pd(out + s, d);
        for (unsigned m = unsigned(__mmask8(~_mm512_cmp_pd_mask(thr, d, _CMP_LT_OQ) & near)); m; m &= m - 1)
            pick[count++] = uint16_t(s + unsigned(__builtin_ctz(m)));
    }
    return count + kernelTail<Window>(k, s, n, out, pick + count);
}
#endif

struct Kernels {
    KernelFn plain;
    KernelFn window;
};

Kernels kernelsOf(NextScan::Kernel k)
{
#if NEXTSCAN_X86
    if (k == NextScan::Kernel::AVX512) return {kernelAVX512<false>, kernelAVX512<true>};
    if (k == NextScan::Kernel::AVX2) return {kernelAVX2<false>, kernelAVX2<true>};
#endif
    (void)k;
    return {kernelDefault<false>, kernelDefault<true>};
}

bool runs(NextScan::Kernel k)
{
#if NEXTSCAN_X86
    __builtin_cpu_init();
    switch (k) {
    case NextScan::Kernel::Default: return true;
    case NextScan::Kernel::AVX2: return __builtin_cpu_supports("avx2");
    case NextScan::Kernel::AVX512:
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer's frames for use-after-return checks are not 64-byte aligned,
        // which the AVX-512 build's spills need; the release build runs and tests it.
        return false;
#else
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")
               && __builtin_cpu_supports("avx512vl");
#endif
    }
    return false;
#else
    return k == NextScan::Kernel::Default;
#endif
}

NextScan::Kernel bestKernel()
{
    for (NextScan::Kernel k : {NextScan::Kernel::AVX512, NextScan::Kernel::AVX2})
        if (runs(k)) return k;
    return NextScan::Kernel::Default;
}

std::atomic<NextScan::Kernel>& activeKernel()
{
    static std::atomic<NextScan::Kernel> active{bestKernel()};
    return active;
}

inline Kernels current() { return kernelsOf(activeKernel().load(std::memory_order_relaxed)); }

KernelArgs argsOf(const NextScanLayout& l, const NextScanQuery& q, std::size_t begin)
{
    return {l.L.data() + begin, l.a.data() + begin, l.b.data() + begin, l.C.data() + begin,
            q.L, q.a, q.b, q.C, 1 + 0.045 * q.C, 1 + 0.015 * q.C,
            std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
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
    put(name, l, av, bv);
}

void NextScanLayout::put(const QString& name, double l, double av, double bv)
{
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
    KernelArgs k{&L2, &a2, &b2, &C2, q.L, q.a, q.b, q.C, 1 + 0.045 * q.C, 1 + 0.015 * q.C,
                 std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    uint16_t pick[1];
    current().plain(k, 1, &out, pick);
    return out;
}

void Distances(const NextScanLayout& l, const NextScanQuery& q, std::size_t begin, std::size_t end,
               double* out)
{
    uint16_t pick[Block];
    for (std::size_t start = begin; start < end; start += Block)
        current().plain(argsOf(l, q, start), std::min(end - start, Block), out + (start - begin), pick);
}

std::vector<Kernel> AvailableKernels()
{
    std::vector<Kernel> out;
    for (Kernel k : {Kernel::Default, Kernel::AVX2, Kernel::AVX512})
        if (runs(k)) out.push_back(k);
    return out;
}

Kernel ActiveKernel() { return activeKernel().load(); }

bool UseKernel(Kernel k)
{
    if (!runs(k)) return false;
    activeKernel().store(k);
    return true;
}

void UseBestKernel() { activeKernel().store(bestKernel()); }

namespace {

// Differences block by block into a stack buffer; the kernel lists the candidates of
// a block that may enter the kept places under the threshold at the block's start.
// The threshold only falls while scanning, so a candidate left out would have been
// refused one by one as well. threshold() gives the present threshold; visit gets each
// listed candidate in list order.
template <bool Window, class Threshold, class Visit>
inline void scanBlocks(const NextScanLayout& l, const NextScanQuery& q, double window, Threshold&& threshold,
                       Visit&& visit)
{
    double buf[Block];
    uint16_t pick[Block];
    const std::size_t n = l.size();
    const Kernels kernels = current();
    const KernelFn kernel = Window ? kernels.window : kernels.plain;
    KernelArgs k = argsOf(l, q, 0);
    k.window = window;
    std::size_t size = First;
    for (std::size_t start = 0; start < n; start += size, size = std::min(Block, size * 2)) {
        const std::size_t end = std::min(n, start + size);
        k.L = l.L.data() + start;
        k.A = l.a.data() + start;
        k.B = l.b.data() + start;
        k.C = l.C.data() + start;
        k.threshold = threshold();
        const std::size_t count = kernel(k, end - start, buf, pick);
        for (std::size_t j = 0; j < count; ++j)
            visit(start + pick[j], buf[pick[j]]);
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
    scanBlocks<false>(l, q, 0, [&] { return h[2].dE; }, [&](std::size_t i, double d) {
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
    scanBlocks<false>(l, q, 0, [&] { return h.dE; }, [&](std::size_t i, double d) {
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
    scanBlocks<true>(l, q, window, [&] { return h.dE; }, [&](std::size_t i, double d) {
        if (!(std::fabs(q.L - l.L[i]) < window)) return;
        if (h.dE < d) return;
        if (limits && !passes(l, i, *limits)) return;
        h = {std::ptrdiff_t(i), d};
    });
    return h;
}

}
