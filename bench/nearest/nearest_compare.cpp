// Writes the benchmark's colour systems and queries as text for the side-by-side run
// with another library, times FindNextColors on the same queries, and writes our
// results so the other side can check its answers:
//   nearest_compare <folder>
// writes system2000.txt, system20000.txt (name L a b per line), queries.txt (L a b),
// ours2000.txt, ours20000.txt (index of the nearest colour per query) and prints
//   ours <n> <nanoseconds per query>
#include "BenchData.h"
#include "nearest/NextColors.h"

#include <QFile>
#include <QTextStream>

#include <chrono>
#include <cstdio>

namespace {

QString num(double v) { return QString::number(v, 'g', 17); }

bool writeLines(const QString& path, const QStringList& lines)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write(lines.join('\n').toUtf8());
    f.write("\n");
    return true;
}

}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: nearest_compare <folder>\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 20;
    const auto queries = BenchData::Queries(1000, 2);
    QStringList qlines;
    std::vector<CompleteColor> colours;
    for (const auto& q : queries) {
        qlines << num(q.L) + ' ' + num(q.a) + ' ' + num(q.b);
        CompleteColor c;
        c.SetTo(QStringLiteral("L*a*b*"), q.L, q.a, q.b, QString());
        colours.push_back(c);
    }
    if (!writeLines(dir + "/queries.txt", qlines)) return 1;

    const std::array<int32_t, 5> lo{0, 0, 0, 0, 0}, hi{100, 100, 100, 100, 0};
    for (int n : {2000, 20000}) {
        const auto system = BenchData::System(n, 1);
        QStringList lines;
        for (const auto& e : system) lines << e.Name + ' ' + num(e.L) + ' ' + num(e.a) + ' ' + num(e.b);
        if (!writeLines(dir + QStringLiteral("/system%1.txt").arg(n), lines)) return 1;

        // The panel keeps the target laid out; lay it out once, as it does.
        const NextScanLayout layout = NextScanLayout::From(system);
        QStringList best;
        for (const auto& c : colours) {
            best << NextColors::FindNextColors(c, layout, false, lo, hi, 400).NextResults[0].ColorLabel;
        }
        // Best of several rounds over all queries (each result kept, so no search is left out).
        volatile double kept = 0;
        double bestNs = 1e300;
        for (int r = 0; r < rounds; ++r) {
            const auto t0 = std::chrono::steady_clock::now();
            for (const auto& c : colours)
                kept = NextColors::FindNextColors(c, layout, false, lo, hi, 400).NextResults[0].lastDelta;
            const auto t1 = std::chrono::steady_clock::now();
            bestNs = std::min(bestNs, std::chrono::duration<double, std::nano>(t1 - t0).count() / colours.size());
        }
        (void)kept;
        if (!writeLines(dir + QStringLiteral("/ours%1.txt").arg(n), best)) return 1;
        std::printf("ours %d %.0f\n", n, bestNs);
    }
    return 0;
}
