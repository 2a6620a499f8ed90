// Writes the PDF test charts of data/pdf:
//   swatchbooks/Referenztafel A24.pdf the 24-field camera chart of argyll-ref, L*a*b* shown in sRGB
//   swatchbooks/X11 Farbnamen.pdf     x11-common rgb.txt
//   tavorins/CMYK Tafel Kunstdruck.pdf print control page (step wedges, overprints, grey
//                                      balance) and the 24 pages of the CMYK chart, in CMYK
//   tavorins/velkorbuch K.pdf          the 1617 FOGRA39L patches in CMYK with their L*a*b*
//   tavorins/RGB Web-Tafel.pdf         the 216 web colours, one page per blue step
// Each chart's shown name is the name of a colour system whose info text and artwork the
// program ships in "Colour Systems/Info", so the test files window shows them.
// Usage: tavorin_pdfcharts <data/pdf folder>
#include "ChartPages.h"
#include "ChartSources.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {

// Fixed-point text without an exponent, rounded to the given decimals: Num(52.46, 1) gives "52.5"
// and Num(40) gives "40".
QString Num(double v, int decimals = 0) { return QString::number(v, 'f', decimals); }

// QColor::name gives "#rrggbb"; uppercased, (51, 102, 255) reads "#3366FF".
QString Hex(const QColor& c) { return c.name().toUpper(); }

// On failure, prints "path: error" to stderr and returns false. On success, echoes the path to
// stdout, so a run lists every file it wrote.
bool Write(ChartBook& book, const QString& path)
{
    QString error;
    if (!book.Save(path, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// One control page, then 24 grid pages. All colours are ink percentages from 0 to 100.
bool CmykChart(const QString& path)
{
    ChartBook book(QStringLiteral("CMYK Tafel Kunstdruck"),
                   QStringLiteral("Prozessfarben CMYK für den Offsetdruck auf gestrichenem Papier (FOGRA39). "
                                  "Farbwerte sind Flächendeckungen in Prozent."));
    // Print control page.
    book.NewPage(QStringLiteral("Druckkontrolle: Stufenkeile, Übereinanderdrucke und Graubalance"));
    // The steps are finer at the light end (0, 5, 10), then 10 apart up to 100.
    const double steps[12] = {0, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    const char* inks[4] = {"Cyan", "Magenta", "Yellow", "Schwarz"};
    book.Text(QStringLiteral("Stufenkeile"), 57, 96, 10, true);
    for (int ink = 0; ink < 4; ++ink) {
        // Each ink gets a 62-point band, so the wedge rows start at 118, 180, 242 and 304.
        const double y = 118 + ink * 62;
        book.Text(QString::fromUtf8(inks[ink]), 57, y + 12, 8, true);
        for (int s = 0; s < 12; ++s) {
            const double v = steps[s];
            // A 36-point pitch for 32-point patches leaves a 4-point gap. The last step (s = 11)
            // sits at 506 and ends at 538.
            const double x = 110 + s * 36;
            // Only this row's ink gets the step value and the other three stay 0, so the first row
            // is a pure cyan wedge.
            book.Patch(x, y, 32, 32, Cmyk(ink == 0 ? v : 0, ink == 1 ? v : 0, ink == 2 ? v : 0, ink == 3 ? v : 0));
            // x + 16 is the middle of the 32-point patch. The label sits 3 points below the patch
            // bottom at y + 32.
            book.Text(Num(v) + QStringLiteral(" %"), x + 16, y + 35, 6, false, 1);
        }
    }
    book.Text(QStringLiteral("Übereinanderdrucke"), 57, 372, 10, true);
    struct Solid {
        const char* name;
        double c, m, y, k;
    };
    const Solid solids[] = {{"Papierweiß", 0, 0, 0, 0},   {"C + M", 100, 100, 0, 0}, {"M + Y", 0, 100, 100, 0},
                            {"C + Y", 100, 0, 100, 0},    {"C + M + Y", 100, 100, 100, 0},
                            {"Tiefschwarz", 60, 40, 40, 100}, {"400 %", 100, 100, 100, 100}};
    // The bound 7 must match the number of entries in solids.
    for (int i = 0; i < 7; ++i) {
        // A pitch of 69 for 60-point patches puts the seventh at 471, ending at 531.
        const double x = 57 + i * 69;
        book.Patch(x, 394, 60, 40, Cmyk(solids[i].c, solids[i].m, solids[i].y, solids[i].k));
        book.Text(QString::fromUtf8(solids[i].name), x + 30, 438, 7, true, 1);
        book.Text(QStringLiteral("C%1 M%2 Y%3 K%4")
                      .arg(Num(solids[i].c), Num(solids[i].m), Num(solids[i].y), Num(solids[i].k)),
                  x + 30, 447, 6, false, 1);
    }
    book.Text(QStringLiteral("Graubalance"), 57, 484, 10, true);
    book.Text(QStringLiteral("Links der Buntaufbau aus Cyan, Magenta und Gelb, rechts das Schwarz gleicher "
                             "Helligkeit. Bei richtiger Graubalance erscheinen beide Felder neutral grau."),
              57, 498, 7.5);
    // Each row holds the C, M and Y of the three-ink patch and the K of the black patch beside it.
    // The second pair sets C50 M40 Y40 against K50.
    const double balance[4][4] = {{25, 19, 19, 25}, {50, 40, 40, 50}, {75, 64, 64, 75}, {90, 82, 82, 90}};
    for (int i = 0; i < 4; ++i) {
        // The two 54-point patches of a pair touch (x and x + 54), which leaves 14 points between
        // pairs at a pitch of 122.
        const double x = 57 + i * 122;
        book.Patch(x, 520, 54, 54, Cmyk(balance[i][0], balance[i][1], balance[i][2], 0));
        book.Patch(x + 54, 520, 54, 54, Cmyk(0, 0, 0, balance[i][3]));
        // x + 27 and x + 81 are the middles of the left and right patch.
        book.Text(QStringLiteral("C%1 M%2 Y%3").arg(Num(balance[i][0]), Num(balance[i][1]), Num(balance[i][2])),
                  x + 27, 578, 6, false, 1);
        book.Text(QStringLiteral("K%1").arg(Num(balance[i][3])), x + 81, 578, 6, false, 1);
    }
    book.Text(QStringLiteral("Lesen der Tafelseiten"), 57, 614, 10, true);
    book.Text(QStringLiteral("Jede der 24 Tafelseiten hält Gelb und Schwarz fest (Seitenkopf). Die Zeilen steigen "
                             "in Magenta, die Spalten in Cyan von 0 bis 100 % in Schritten von 10 %.\n"
                             "Unter jedem Feld steht seine Lage auf der Tafel: Seite, Zeile und Spalte, "
                             "wie sie die Farbnamen der CMYK-Tafel im Programm tragen."),
              57, 628, 7.5);

    // The chart pages: yellow 0..100 by 20 times black 0..60 by 20.
    int page = 0;
    // Yellow outer and black inner, so page = yi * 4 + ki + 1, and Y40 K20 is page 10.
    // MakeCmykChart in Sources.cpp uses the same order, and its colour names carry these page
    // numbers.
    for (int yi = 0; yi <= 5; ++yi)
        for (int ki = 0; ki <= 3; ++ki) {
            ++page;
            const double Y = yi * 20, K = ki * 20;
            book.NewPage(QStringLiteral("Tafelseite %1: Gelb %2 %, Schwarz %3 %  •  Zeilen Magenta, Spalten Cyan")
                             .arg(page)
                             .arg(Num(Y))
                             .arg(Num(K)));
            book.Text(QStringLiteral("C %"), 57, 90, 7, true);
            book.Text(QStringLiteral("M %"), 57, 100, 7, true);
            // Column headers at 100 + col * 40.5 fall on the middle (x + 17) of the 34-point
            // patches below.
            for (int col = 0; col <= 10; ++col)
                book.Text(Num(col * 10), 100 + col * 40.5, 90, 7, true, 1);
            for (int row = 0; row <= 10; ++row) {
                // A 62-point row pitch holds the 44-point patch and its label at y + 46. Row 10
                // starts at 726.
                const double y = 106 + row * 62;
                book.Text(Num(row * 10), 70, y + 14, 7, true, 1);
                for (int col = 0; col <= 10; ++col) {
                    const double x = 83 + col * 40.5;
                    // Cyan rises along columns and magenta along rows in 10 % steps, giving 121
                    // patches per page.
                    book.Patch(x, y, 34, 44, Cmyk(col * 10, row * 10, Y, K));
                    // Page, row and column, each two digits, zero-padded and 1-based. Page 10, row
                    // 4, column 6 gives "100406", the same leading digits as the colour names
                    // MakeCmykChart builds.
                    book.Text(QStringLiteral("%1%2%3")
                                  .arg(page, 2, 10, QChar('0'))
                                  .arg(row + 1, 2, 10, QChar('0'))
                                  .arg(col + 1, 2, 10, QChar('0')),
                              x + 17, y + 46, 5, false, 1, QColor(80, 80, 80));
                }
            }
        }
    return Write(book, path);
}

bool Handbook(const QString& path)
{
    const auto patches = ChartSources::Fogra39Patches();
    // An empty list is how the source reports that its file is missing.
    if (patches.isEmpty()) {
        std::fprintf(stderr, "FOGRA39L.ti3 not found (package icc-profiles-free)\n");
        return false;
    }
    ChartBook book(QStringLiteral("velkorbuch K"),
                   QStringLiteral("Quelle: icc-profiles-free, FOGRA39L.ti3 (Fogra, Offsetdruck auf gestrichenem "
                                  "Papier). L*a*b* gemessen, D50, 2°."));
    const int perPage = 100;
    for (int i = 0; i < patches.size(); ++i) {
        const int onPage = i % perPage;
        // A new page starts at every multiple of 100. The heading counts fields from 1 and clips
        // the last page: with 250 patches, page 3 reads "Felder 201 bis 250".
        if (onPage == 0)
            book.NewPage(QStringLiteral("Druckhandbuch Kunstdruck, Seite %1: Felder %2 bis %3")
                             .arg(i / perPage + 1)
                             .arg(i + 1)
                             .arg(std::min(int(patches.size()), i + perPage)));
        const auto& p = patches[i];
        // Ten columns per row. Index 37 on a page is column 7 of row 3, at x = 394.4 and y = 300.
        const double x = 57 + (onPage % 10) * 48.2;
        const double y = 90 + (onPage / 10) * 70;
        book.Patch(x, y, 44, 40, Cmyk(p.c, p.m, p.y, p.k));
        // CMYK on the first line and Lab to one decimal on the second, both below the 40-point
        // patch.
        book.Text(QStringLiteral("%1 %2 %3 %4").arg(Num(p.c), Num(p.m), Num(p.y), Num(p.k)), x, y + 43, 5.5);
        book.Text(QStringLiteral("%1 %2 %3").arg(Num(p.L, 1), Num(p.a, 1), Num(p.b, 1)), x, y + 50.5, 5, false, 0,
                  QColor(90, 90, 90));
    }
    return Write(book, path);
}

bool WebChart(const QString& path)
{
    ChartBook book(QStringLiteral("RGB Web-Tafel"),
                   QStringLiteral("Die 216 websicheren Farben in den Stufen 0, 51, 102, 153, 204 und 255; "
                                  "Bildschirmfarben (sRGB)."));
    // One page per blue step, with rows by green and columns by red. This is the order in which
    // MakeRgbChart in Sources.cpp numbers its names.
    for (int bi = 0; bi < 6; ++bi) {
        book.NewPage(QStringLiteral("Seite %1: Blau %2  •  Zeilen Grün, Spalten Rot").arg(bi + 1).arg(bi * 51));
        for (int gi = 0; gi < 6; ++gi)
            for (int ri = 0; ri < 6; ++ri) {
                // The steps of 51 reach 255 at index 5.
                const QColor c(ri * 51, gi * 51, bi * 51);
                const double x = 57 + ri * 81, y = 96 + gi * 112;
                book.Patch(x, y, 74, 74, c);
                book.Text(QStringLiteral("R %1  G %2  B %3").arg(c.red()).arg(c.green()).arg(c.blue()), x, y + 78,
                          6.5);
                book.Text(Hex(c), x, y + 87, 6.5, false, 0, QColor(90, 90, 90));
            }
    }
    return Write(book, path);
}

bool CameraChart(const QString& path)
{
    const auto patches = ChartSources::CameraChart24();
    if (patches.isEmpty()) {
        std::fprintf(stderr, "the 24-field chart of argyll-ref was not found (package argyll-ref)\n");
        return false;
    }
    ChartBook book(QStringLiteral("Referenztafel A24"),
                   QStringLiteral("Quelle: Referenzdateien von ArgyllCMS (argyll-ref). L*a*b* D50, 2°; Felder in "
                                  "sRGB (relativ farbmetrisch) dargestellt."));
    book.NewPage(QStringLiteral("Die 24 Felder der Kamera-Farbtafel, Reihen A bis D, Spalten 1 bis 6"));
    for (int i = 0; i < patches.size(); ++i) {
        const auto& p = patches[i];
        // Six patches per row, so 24 patches fill four rows at y = 100, 250, 400 and 550.
        const double x = 57 + (i % 6) * 81, y = 100 + (i / 6) * 150;
        // The patch shows the sRGB conversion of the measured Lab, not the Lab itself.
        book.Patch(x, y, 74, 100, p.screen);
        book.Text(p.name, x, y + 104, 8, true);
        book.Text(QStringLiteral("L* %1  a* %2  b* %3").arg(Num(p.L, 2), Num(p.a, 2), Num(p.b, 2)), x, y + 115,
                  5.5);
        book.Text(QStringLiteral("sRGB %1").arg(Hex(p.screen)), x, y + 123, 5.5, false, 0, QColor(90, 90, 90));
    }
    return Write(book, path);
}

bool X11Names(const QString& path)
{
    const auto colours = ChartSources::X11Colours();
    if (colours.isEmpty()) {
        std::fprintf(stderr, "rgb.txt not found (package x11-common)\n");
        return false;
    }
    ChartBook book(QStringLiteral("X11 Farbnamen"),
                   QStringLiteral("Quelle: x11-common, /usr/share/X11/rgb.txt. Bildschirmfarben (sRGB) mit "
                                  "L*a*b* (D50)."));
    // Sixty names per page on a 6 × 10 grid. The heading gives the range and the total, such as
    // "Farben 61 bis 120 von N".
    const int perPage = 60;
    for (int i = 0; i < colours.size(); ++i) {
        const int onPage = i % perPage;
        if (onPage == 0)
            book.NewPage(QStringLiteral("Farben %1 bis %2 von %3")
                             .arg(i + 1)
                             .arg(std::min(int(colours.size()), i + perPage))
                             .arg(colours.size()));
        const auto& c = colours[i];
        const double x = 57 + (onPage % 6) * 81, y = 92 + (onPage / 6) * 69.5;
        book.Patch(x, y, 74, 40, c.screen);
        book.Text(c.name, x, y + 43, 6.5, true);
        // Lab is rounded to whole numbers here, unlike the two decimals of the camera chart.
        book.Text(QStringLiteral("%1  •  %2 %3 %4").arg(Hex(c.screen), Num(c.L, 0), Num(c.a, 0), Num(c.b, 0)), x,
                  y + 51.5, 5, false, 0, QColor(90, 90, 90));
    }
    return Write(book, path);
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Exit code 2 marks a usage error, apart from 1 for a failed chart.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <data/pdf folder>\n", argv[0]);
        return 2;
    }
    // The argument is decoded with the local 8-bit encoding, as the shell passed it.
    const QDir root(QString::fromLocal8Bit(argv[1]));
    // mkpath also creates the root when it is missing. Its result is not checked; a failure shows
    // up later as a Save error.
    root.mkpath(QStringLiteral("swatchbooks"));
    root.mkpath(QStringLiteral("tavorins"));
    // &= keeps going after a failed chart, so every chart is attempted and the exit code is 1 if
    // any failed.
    bool ok = true;
    ok &= CameraChart(root.filePath(QStringLiteral("swatchbooks/Referenztafel A24.pdf")));
    ok &= X11Names(root.filePath(QStringLiteral("swatchbooks/X11 Farbnamen.pdf")));
    ok &= CmykChart(root.filePath(QStringLiteral("tavorins/CMYK Tafel Kunstdruck.pdf")));
    ok &= Handbook(root.filePath(QStringLiteral("tavorins/velkorbuch K.pdf")));
    ok &= WebChart(root.filePath(QStringLiteral("tavorins/RGB Web-Tafel.pdf")));
    return ok ? 0 : 1;
}
