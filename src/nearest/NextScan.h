#pragma once
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A target colour list laid out for the nearest-colour scan: one contiguous array
// per term (structure of arrays), with the chroma and the CMYK values that the
// limit test reads from chart names worked out once per list instead of once per
// query. The scan computes the squared CIE94-type difference with kL = 2 exactly
// as the colour engine writes it, in blocks the compiler vectorises, and keeps
// only the best three in list order, so its results equal a plain scan's.
class NextScanLayout {
public:
    void Clear();
    void Reserve(std::size_t n);
    void Append(const QString& name, double L, double a, double b);

    template <class List>
    static NextScanLayout From(const List& list)
    {
        NextScanLayout layout;
        layout.Reserve(std::size_t(list.size()));
        for (const auto& c : list) layout.put(c.Name, c.L, c.a, c.b);
        layout.touch();
        return layout;
    }

    std::size_t size() const { return L.size(); }
    // Changes with every change of the content (copies share it): a key for caches of
    // what is derived from one entry.
    std::uint64_t Id() const { return id; }
    bool empty() const { return L.empty(); }

    std::vector<double> L, a, b, C;      // C = sqrt(a*a + b*b)
    std::vector<int32_t> cmyk[4];        // values of the CMYK limit test (0 for other names)
    std::vector<int32_t> cmykSum;        // their sum, in 64-bit safe form clamped to Int32
    std::vector<QString> names;

private:
    // Append without a new content key (a bulk fill takes one key at its end).
    void put(const QString& name, double L, double a, double b);
    void touch();
    std::uint64_t id = 0;
};

// The searched colour: L*a*b* and the chroma that weights the difference
// (the stored chroma of a full colour record, or sqrt(a*a + b*b)).
struct NextScanQuery {
    double L = 0, a = 0, b = 0, C = 0;
};

struct NextScanLimits {
    std::array<int32_t, 4> lower{0, 0, 0, 0};
    std::array<int32_t, 4> upper{100, 100, 100, 100};
    int32_t sum = 400;
};

// One kept place: index into the layout (-1 when nothing was kept) and the
// squared difference (100000 for an empty place).
struct NextScanHit {
    std::ptrdiff_t index = -1;
    double dE = 100000.0;
};

namespace NextScan {

inline constexpr double StartDelta = 100000.0;

// Builds of the distance kernel; all give identical results.
enum class Kernel { Default, AVX2, AVX512 };
// The builds this processor runs, and the one in use (the widest it runs, unless
// forced).
std::vector<Kernel> AvailableKernels();
Kernel ActiveKernel();
// Forces a build for every later scan (tests compare them); false when the processor
// cannot run it.
bool UseKernel(Kernel k);
void UseBestKernel();

// The squared difference of one candidate; the reference formula of the scan.
double Delta(const NextScanQuery& q, double L2, double a2, double b2, double C2);

// Squared differences of candidates [begin, end) into out[0 .. end - begin).
void Distances(const NextScanLayout& layout, const NextScanQuery& q, std::size_t begin,
               std::size_t end, double* out);

// True when candidate i passes the CMYK limit test.
bool PassesLimits(const NextScanLayout& layout, std::size_t i, const NextScanLimits& limits);

// The nearest three (ties to the later candidate); limits == nullptr searches
// without the CMYK restriction.
std::array<NextScanHit, 3> FindThree(const NextScanLayout& layout, const NextScanQuery& q,
                                     const NextScanLimits* limits);

// The single nearest candidate (ties to the later one).
NextScanHit FindOne(const NextScanLayout& layout, const NextScanQuery& q, const NextScanLimits* limits);

// The single nearest candidate among those whose L* differs from the query's by
// less than lightnessWindow; the batch comparison's rule.
NextScanHit FindOneNear(const NextScanLayout& layout, const NextScanQuery& q,
                        const NextScanLimits* limits, double lightnessWindow);

}
