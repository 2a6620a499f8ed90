#pragma once
#include "colour/EasyColor.h"

#include <QString>

#include <cstdint>
#include <vector>

// The fixed pseudo-random data of the nearest-colour benchmarks: the same seed gives
// the same colours on every machine (a 64-bit linear congruential generator, no
// library distributions).
namespace BenchData {

class Lcg {
public:
    explicit Lcg(uint64_t seed) : state(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    // Uniform in [0, 1).
    double Next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(state >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    uint64_t state;
};

// A colour system of n colours: L* 0..100, a* and b* -90..90, names as in a CMYK chart.
inline std::vector<EasyColor> System(int n, uint64_t seed)
{
    Lcg r(seed);
    std::vector<EasyColor> list;
    list.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const double L = r.Next() * 100, a = r.Next() * 180 - 90, b = r.Next() * 180 - 90;
        const int c = int(r.Next() * 101), m = int(r.Next() * 101), y = int(r.Next() * 101), k = int(r.Next() * 101);
        const QString name = QStringLiteral("%1%2%3%4%5%6%7")
                                 .arg(i / 400 + 1, 2, 10, QChar('0'))
                                 .arg(i / 20 % 20 + 1, 2, 10, QChar('0'))
                                 .arg(i % 20 + 1, 2, 10, QChar('0'))
                                 .arg(c, 3, 10, QChar('0'))
                                 .arg(m, 3, 10, QChar('0'))
                                 .arg(y, 3, 10, QChar('0'))
                                 .arg(k, 3, 10, QChar('0'));
        list.emplace_back(L, a, b, name);
    }
    return list;
}

struct Query {
    double L, a, b;
};

inline std::vector<Query> Queries(int n, uint64_t seed)
{
    Lcg r(seed);
    std::vector<Query> q;
    for (int i = 0; i < n; ++i) q.push_back({r.Next() * 100, r.Next() * 160 - 80, r.Next() * 160 - 80});
    return q;
}

}
