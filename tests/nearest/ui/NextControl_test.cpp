#include "../DrawnHalfDisc.h"

#include <array>
#include <cmath>
#include "controls/ControlPaint.h"
#include "nearest/NextColors.h"
#include "nearest/NextPictures.h"
#include "nearest/ui/NextChip.h"
#include "nearest/ui/NextControl.h"
#include "platform/text/NumberText.h"
#include "systems/BcsFile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const std::array<int32_t, 5> lo0{0, 0, 0, 0, 0};
const std::array<int32_t, 5> hi100{100, 100, 100, 100, 0};

QString chart(int c, int m, int y, int k)
{
    return QStringLiteral("010203%1%2%3%4")
        .arg(c, 3, 10, QChar('0')).arg(m, 3, 10, QChar('0')).arg(y, 3, 10, QChar('0')).arg(k, 3, 10, QChar('0'));
}

CompleteColor lab(double L, double a, double b, const QString& label = QStringLiteral("L*a*b* Farbe"))
{
    CompleteColor c;
    c.SetTo(QStringLiteral("L*a*b*"), L, a, b, label);
    return c;
}

// Records the panel's events in order.
struct Recorder {
    QStringList events;
    void attach(NextControl& p)
    {
        QObject::connect(&p, &NextControl::OptimumStatus, [this](bool b) { events << QStringLiteral("OptimumStatus(%1)").arg(b ? "true" : "false"); });
        QObject::connect(&p, &NextControl::NoMatchResult, [this](int i) { events << QStringLiteral("NoMatchResult(%1)").arg(i); });
        QObject::connect(&p, &NextControl::NoResultsAtAll, [this] { events << QStringLiteral("NoResultsAtAll"); });
        QObject::connect(&p, &NextControl::FindMatchFinished, [this] { events << QStringLiteral("FindMatchFinished"); });
        QObject::connect(&p, &NextControl::SampleCopied, [this](int i) { events << QStringLiteral("SampleCopied(%1)").arg(i); });
    }
};

}

// The panel's half-disc picture as it used to be made: a new full-size picture drawn
// for every update and scaled down smoothly.
QImage drawnPanelPicture(const NextControl& p)
{
    const auto& r = p.Results().NextResults;
    const std::array<QColor, 3> results{r[0].getRGBColor(), r[1].getRGBColor(), r[2].getRGBColor()};
    const QImage disc = DrawnPictures::HalfDisc(results, p.theColor->getRGBColor(), p.tryOptimum());
    const int h = p.height() - 20;
    return DrawnPictures::PanelPicture(disc, h / 2, h, p.tryOptimum(), results);
}

// The body text of a result place as the panel used to set it: every line measured again at
// each comparison and the font's stretch set to "unstretched" before narrowing, also when the
// text fits as it is.
NextControl::ShownText formerBodyText(const NextControl& p, int i)
{
    static const int left[3] = {147, 159, 147};
    NextControl::ShownText shown{NextPictures::SystemFont(false), {}};
    const QString& text = p.xRESULT_c[std::size_t(i)];
    if (text.isEmpty()) return shown;
    shown.lines = text.split(NextPictures::LineEnd);
    const NextChip* chip = p.chip(i);
    if (p.tryOptimum() || !chip || !chip->isVisibleTo(&p)) return shown;
    const int width = chip->x() - 4 - left[i];
    QString widest;
    for (const QString& line : shown.lines) {
        const QString inked = line.trimmed();
        if (QFontMetrics(shown.font).horizontalAdvance(inked) > QFontMetrics(shown.font).horizontalAdvance(widest))
            widest = inked;
    }
    for (QFont f = shown.font; f.pixelSize() >= 8; f.setPixelSize(f.pixelSize() - 1)) {
        f.setStretch(QFont::Unstretched);
        shown.font = ControlPaint::Narrowed(f, widest, width);
        if (QFontMetrics(shown.font).horizontalAdvance(widest) <= width) break;
    }
    const QFontMetrics fm(shown.font);
    for (QString& line : shown.lines)
        if (fm.horizontalAdvance(line.trimmed()) > width) line = fm.elidedText(line.trimmed(), Qt::ElideRight, width);
    return shown;
}

// Body lines drawn as the panel draws them: one line height apart, from a baseline.
QImage drawnBody(const NextControl::ShownText& body)
{
    QImage face(200, 60, QImage::Format_RGB32);
    face.fill(Qt::white);
    QPainter g(&face);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    g.setFont(body.font);
    g.setPen(Qt::black);
    const int step = g.fontMetrics().lineSpacing();
    for (int k = 0; k < body.lines.size(); ++k)
        g.drawText(QPoint(2, 12 + k * step), body.lines[k]);
    return face;
}

// How far a pixel centre of the panel's picture (of height h) lies from the nearest edge of the
// half-disc's parts: the outer circle, the input colour's circle and, in list layout, the two
// lines between the results.
double edgeDistance(int x, int y, int h, bool optimum)
{
    const double s = h / 900.0;
    const double px = x + 0.5, py = y + 0.5 - h / 2.0;
    const double r = std::hypot(px, py);
    double d = std::min({std::abs(r - 448 * s), std::abs(r - h / 2.0), std::abs(r - 225 * s)});
    if (!optimum)
        for (const int end : {int(450 - 0.5773 * 450), int(450 + 0.5773 * 450)}) {
            // The line from the centre to (450, end) in the full-size picture.
            const double dx = 450 * s, dy = (end - 450) * s;
            d = std::min(d, std::abs(px * dy - py * dx) / std::hypot(dx, dy));
        }
    return d;
}

// The panel's picture is drawn at the size it is shown. Against the full-size picture scaled
// down smoothly (how it used to be made): the same colours wherever a pixel lies more than a
// pixel away from an edge of the parts; along the edges, where both blend the parts that meet
// there with the white of the rims and lines between them, a colour within the range of the
// scaled picture's pixels around it and white. Empty when the pictures agree, else the first
// pixel that does not.
QString differsFromScaled(const QImage& got, const QImage& want, bool optimum)
{
    if (got.size() != want.size() || got.format() != want.format())
        return QStringLiteral("size or format");
    constexpr int tolerance = 8;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            const QRgb g = got.pixel(x, y);
            const auto channels = [](QRgb v) { return std::array<int, 4>{qRed(v), qGreen(v), qBlue(v), qAlpha(v)}; };
            std::array<int, 4> low = channels(want.pixel(x, y)), high = low;
            if (edgeDistance(x, y, got.height(), optimum) <= 1.0) {
                high = {255, 255, 255, 255};
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (!want.valid(x + dx, y + dy))
                            continue;
                        const auto c = channels(want.pixel(x + dx, y + dy));
                        for (size_t k = 0; k < 4; ++k)
                            low[k] = std::min(low[k], c[k]);
                    }
            }
            const auto c = channels(g);
            for (int k = 0; k < 4; ++k)
                if (c[size_t(k)] < low[size_t(k)] - tolerance || c[size_t(k)] > high[size_t(k)] + tolerance)
                    return QStringLiteral("pixel %1,%2: %3 instead of %4").arg(x).arg(y).arg(QColor::fromRgba(g).name(QColor::HexArgb),
                                                                                  QColor::fromRgba(want.pixel(x, y)).name(QColor::HexArgb));
        }
    return QString();
}

class NextControlTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString systemPath, chartPath, kzqPath, rgbPath;

    // The host's creation order: instance settings through the setters, then open().
    std::unique_ptr<NextControl> makePanel()
    {
        auto p = std::make_unique<NextControl>();
        p->setObjectName(QStringLiteral("NextCenter"));
        p->setGeometry(240, 210, 324, 330);
        p->setWithoutOOD(false);
        p->setTryOptimum(false);
        p->open();
        return p;
    }

    void write(const QString& path, const std::vector<BcsFile::Record>& records)
    {
        QVERIFY(BcsFile::WriteFile(path, QStringLiteral("Test"), QFileInfo(path).completeBaseName(),
                                   qint64(records.size()), records));
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        QVERIFY(dir.isValid());
        systemPath = dir.filePath("system.bcs");
        write(systemPath, {{"Grau (neutral)", 50, 0, 0},
                           {"Hellgrau", 54, 0, 0},
                           {"Rot", 45, 40, 20},
                           {"Blau", 30, 5, -45}});
        chartPath = dir.filePath("chart.bcs");
        write(chartPath, {{chart(10, 20, 30, 40), 50, 0, 0},
                          {chart(20, 30, 40, 50), 52, 1, 1},
                          {chart(60, 60, 60, 60), 50, 0, 2},
                          {chart(90, 90, 90, 90), 51, 1, 0}});
        rgbPath = dir.filePath("rgb.bcs");
        write(rgbPath, {{"010203255128000", 50, 0, 0}, {"010204000128255", 60, 0, 0}});
        kzqPath = dir.filePath("kzq.bcs");
        write(kzqPath, {{"001002003010020030040", 50, 0, 0}});
        write(dir.filePath("KZQ BOOK Test ooD.bcs"), {{"001002003011022033044", 50, 0, 0}});
    }

    void readinessAndOpening()
    {
        auto p = makePanel();
        Recorder r;
        r.attach(*p);
        QVERIFY(p->isHidden());
        QCOMPARE(p->maxSUM, 400);
        QCOMPARE(p->maxCMYK[3], 100);

        p->InitColor(lab(50, 0, 0));  // not ready: not kept
        QVERIFY(!p->theColor);
        const std::array<int32_t, 5> hostMax{100, 100, 100, 100, 0};
        p->ChangeTarget(systemPath, "System", "Farbsystem", lo0, hostMax, 320);
        QCOMPARE(p->maxSUM, 320);
        QCOMPARE(int(p->theTarget.size()), 4);
        p->setIsREADY(true);
        QVERIFY(p->isHidden());
        QVERIFY(r.events.isEmpty());

        p->InitColor(lab(50, 0, 0));
        QVERIFY(p->theColor);
        QVERIFY(!p->isHidden());
        QCOMPARE(r.events, QStringList({"OptimumStatus(true)", "FindMatchFinished"}));
        QCOMPARE(p->xRESULT_a[0], QStringLiteral("Grau "));  // the part before "(", blank kept
        QCOMPARE(p->xRESULT_c[0], QString::fromUtf16(u"\u2206E = .00\nQualität: ***+++"));

        p->setIsREADY(false);
        QVERIFY(p->isHidden());
    }

    void listLayoutEventsOnCmykCharts_data()
    {
        QTest::addColumn<QVector<int>>("upper");
        QTest::addColumn<int>("sum");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QVector<bool>>("chips");
        QTest::newRow("one colour in the limits") << QVector<int>{10, 20, 30, 40} << 400
            << QStringList{"OptimumStatus(false)", "NoMatchResult(1)", "NoMatchResult(2)", "FindMatchFinished"}
            << QVector<bool>{true, false, false};
        QTest::newRow("none in the limits") << QVector<int>{5, 5, 5, 5} << 400
            << QStringList{"OptimumStatus(false)", "NoMatchResult(0)", "NoMatchResult(1)", "NoMatchResult(2)",
                           "NoResultsAtAll", "FindMatchFinished"}
            << QVector<bool>{false, false, false};
        QTest::newRow("three in the limits") << QVector<int>{100, 100, 100, 100} << 400
            << QStringList{"OptimumStatus(true)", "FindMatchFinished"} << QVector<bool>{true, true, true};
    }

    void listLayoutEventsOnCmykCharts()
    {
        QFETCH(QVector<int>, upper);
        QFETCH(int, sum);
        QFETCH(QStringList, events);
        QFETCH(QVector<bool>, chips);
        auto p = makePanel();
        p->setIsREADY(true);
        p->InitColor(lab(50, 0, 1));
        const std::array<int32_t, 5> hi{upper[0], upper[1], upper[2], upper[3], 0};
        Recorder r;
        r.attach(*p);
        p->ChangeTarget(chartPath, "Chart", "CMYK Tavorinen", lo0, hi, sum);
        // The optimum's possibility depends on chroma; only its place in the order matters.
        QVERIFY(r.events.value(0).startsWith("OptimumStatus("));
        r.events[0] = events[0];
        QCOMPARE(r.events, events);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(p->chip(i)->isVisibleTo(p.get()), chips[i]);
            QCOMPARE(p->chipShows(i), chips[i]);
            if (!chips[i]) QCOMPARE(p->xRESULT_a[i], QString(QChar(0x2014)));
            else QVERIFY(p->xRESULT_a[i].startsWith("CMYK ("));
        }
    }

    // Nothing within the limits: the places show no colour (the panel's white, not the
    // placeholder's black), no difference and no rating, and the panel says why.
    void emptyPlacesShowNoColour()
    {
        auto p = makePanel();
        p->setIsREADY(true);
        p->InitColor(lab(50, 0, 1));
        const std::array<int32_t, 5> none{5, 5, 5, 5, 0};
        p->ChangeTarget(chartPath, "Chart", "CMYK Tavorinen", lo0, none, 400);
        QVERIFY(!p->HasAnyResult());
        QCOMPARE(p->xRESULT_c[0], QStringLiteral("Keine Farbe innerhalb der Grenzen"));
        const QImage disc = p->GetPDFPicture(false);
        // The three result rings of the half disc (outer part of the picture).
        for (QPoint at : {QPoint(400, 150), QPoint(400, 450), QPoint(400, 750)})
            QCOMPARE(disc.pixelColor(at), QColor(Qt::white));
        const QStringList data = p->GetPdfData(QStringLiteral("L*a*b*"), QString());
        QVERIFY2(!data.join(u'|').contains(QStringLiteral("max color")), qPrintable(data.join(u'|')));
        QVERIFY2(!data.join(u'|').contains(QStringLiteral("316")), qPrintable(data.join(u'|')));
        QVERIFY(!data.join(u'|').contains(QStringLiteral("Exakte")));

        // A colour system with fewer colours than places: the missing place is empty too.
        p->ChangeTarget(rgbPath, "RGB", "Farbsystem", lo0, hi100, 400);
        QVERIFY(p->HasAnyResult());
        QCOMPARE(p->xRESULT_a[2], QString(QChar(0x2014)));
        QCOMPARE(p->xRESULT_c[2], QString());
        QVERIFY(!p->chipShows(2));
        QVERIFY(p->chipShows(0));
    }

    void optimumLayoutOnACmykChart()
    {
        auto p = makePanel();
        p->setIsREADY(true);
        p->InitColor(lab(50, 0, 1));
        const std::array<int32_t, 5> hi{20, 30, 40, 50, 0};  // two colours pass
        p->ChangeTarget(chartPath, "Chart", "CMYK Tavorinen", lo0, hi, 400);
        Recorder r;
        r.attach(*p);
        p->setTryOptimum(true);
        QCOMPARE(r.events, QStringList({"OptimumStatus(false)", "FindMatchFinished"}));
        QCOMPARE(p->xRESULT_a[0], QString::fromUtf16(u"Nächstliegende Farben"));
        QVERIFY(p->xRESULT_b[0].startsWith("CMYK ("));
        QVERIFY(p->xRESULT_b[2].isEmpty());
        QVERIFY(p->xRESULT_c[2].isEmpty());  // not every result found: no CMYK values

        // Back to the list layout: the same results, the list layout's events.
        r.events.clear();
        p->setTryOptimum(false);
        QCOMPARE(r.events, QStringList({"NoMatchResult(2)", "FindMatchFinished"}));
    }

    void hostSwitchingLayoutsInsideAnEvent()
    {
        // A host that turns the optimum layout off when told no optimum is possible gets
        // a consistent list layout, not a mix of both.
        auto p = makePanel();
        p->setIsREADY(true);
        p->InitColor(lab(50, 0, 1));
        const std::array<int32_t, 5> hi{20, 30, 40, 50, 0};
        p->ChangeTarget(chartPath, "Chart", "CMYK Tavorinen", lo0, hi, 400);
        NextControl* panel = p.get();
        QObject::connect(panel, &NextControl::OptimumStatus, panel, [panel](bool ok) {
            if (!ok && panel->tryOptimum()) panel->setTryOptimum(false);
        });
        p->setTryOptimum(true);
        QVERIFY(!p->tryOptimum());
        QVERIFY(p->xRESULT_a[0].startsWith("CMYK ("));
        QCOMPARE(p->xRESULT_a[2], QString(QChar(0x2014)));
        QVERIFY(p->xRESULT_b[0].isEmpty());
    }

    void notReadyClearsTextsOnly()
    {
        auto p = makePanel();
        Recorder r;
        r.attach(*p);
        p->xRESULT_a[1] = "x";
        p->UpdateMe();
        QVERIFY(p->xRESULT_a[1].isEmpty());
        QVERIFY(r.events.isEmpty());
    }

    void missingTargetKeepsEverything()
    {
        auto p = makePanel();
        p->setIsREADY(true);
        p->InitColor(lab(50, 0, 0));
        p->ChangeTarget(systemPath, "System", "Farbsystem", lo0, hi100, 320);
        const QString before = p->xRESULT_a[0];
        Recorder r;
        r.attach(*p);
        p->ChangeTarget(dir.filePath("nothing.bcs"), "Other", "CMYK Tavorinen", lo0, lo0, 0);
        QCOMPARE(p->bcsPath, QFileInfo(dir.filePath("nothing.bcs")).absoluteFilePath());
        QCOMPARE(p->TargetSystemName, QStringLiteral("System"));
        QCOMPARE(p->TargetGroup, QStringLiteral("Farbsystem"));
        QCOMPARE(p->maxSUM, 320);
        QCOMPARE(p->xRESULT_a[0], before);
        QVERIFY(r.events.isEmpty());
        p->setWithoutOOD(true);  // no valid file: nothing happens
        QVERIFY(r.events.isEmpty());
    }

    void groupComparisonLeavesThePanelAlone()
    {
        auto p = makePanel();
        p->setIsREADY(true);
        p->InitColor(lab(50, 0, 0));
        p->ChangeTarget(systemPath, "System", "Farbsystem", lo0, hi100, 320);
        const auto best = p->ChangeTargetAndFindBestMatch(chartPath, "Chart", "CMYK Tavorinen", lo0, hi100, 400);
        QVERIFY(best.has_value());
        QCOMPARE(best->ColorLabel, chart(10, 20, 30, 40));
        QCOMPARE(p->TargetSystemName, QStringLiteral("System"));
        QCOMPARE(p->TargetGroup, QStringLiteral("Farbsystem"));
        QCOMPARE(p->maxSUM, 320);
        QCOMPARE(p->bcsPath, QFileInfo(systemPath).absoluteFilePath());
        QVERIFY(!p->ChangeTargetAndFindBestMatch(dir.filePath("nothing.bcs"), "x", "Farbsystem", lo0, hi100, 400));
    }

    // A long chart value ends before the copy button beside it instead of running under it.
    void bodyTextStopsBeforeTheCopyButton()
    {
        auto p = makePanel();
        p->setIsREADY(true);
        p->InitColor(lab(50, 0, 0));
        p->ChangeTarget(kzqPath, "KZQ BOOK Test", "KZQ BOOK CMYK", lo0, hi100, 400);
        NextChip* chip = p->chip(0);
        QVERIFY(chip->isVisibleTo(p.get()));
        const QImage face = p->bigFace;
        // The strip just left of the button, over the body lines of the first place.
        for (int x = chip->x() - 3; x < chip->x(); ++x)
            for (int y = 36; y < 68; ++y)
                QVERIFY2(face.pixelColor(x, y) == QColor(Qt::white),
                         qPrintable(QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(p->xRESULT_c[0])));
    }

    // The chart position of every result stands whole between its body's left end and the
    // copy button (the second body starts further right than the others).
    void chartPositionsStandWhole()
    {
        auto p = makePanel();
        p->setIsREADY(true);
        p->InitColor(lab(50, 0, 0));
        p->ChangeTarget(chartPath, "Chart", "CMYK Tavorinen", lo0, hi100, 400);
        const int left[3] = {147, 159, 147};
        for (int i = 0; i < 3; ++i) {
            const QStringList lines = p->xRESULT_c[std::size_t(i)].split(NextPictures::LineEnd);
            QVERIFY2(lines.first().startsWith(QLatin1String("Tavorin: Se01  Ze02  Sp03")), qPrintable(lines.first()));
            const NextControl::ShownText shown = p->BodyText(i);
            QCOMPARE(shown.lines, lines);
            const QFontMetrics fm(shown.font);
            for (const QString& line : shown.lines) {
                const QString inked = line.trimmed();
                QVERIFY2(left[i] + fm.horizontalAdvance(inked) <= p->chip(i)->x() - 4,
                         qPrintable(QStringLiteral("%1: %2").arg(i).arg(line)));
            }
        }
    }

    // The result bodies read and look as they did when each line was measured again and again
    // and a text that fits was set in a font of its own: on a colour system, charts whose
    // positions need narrowing, a KZQ book whose values end in an ellipsis, an RGB chart, and
    // in the optimum layout.
    void bodyTextAsFormerlySet()
    {
        auto p = makePanel();
        p->setIsREADY(true);
        p->InitColor(lab(50, 0, 0));
        struct Case {
            const char* name;
            QString path, system, group;
            bool optimum;
            QString body;   // set in place of the first body text, when given
        };
        const Case cases[] = {
            {"colour system", systemPath, "System", "Farbsystem", false, {}},
            {"CMYK chart", chartPath, "Chart", "CMYK Tavorinen", false, {}},
            {"KZQ book", kzqPath, "KZQ BOOK Test", "KZQ BOOK CMYK", false, {}},
            {"RGB chart", rgbPath, "RGB", "RGB Tavorinen", false, {}},
            {"optimum", systemPath, "System", "Farbsystem", true, {}},
            {"overlong", chartPath, "Chart", "CMYK Tavorinen", false,
             QStringLiteral("Tavorin: Se01  Ze02  Sp03  Bl04  Rh05  Fe06  Gr07   ") + NextPictures::LineEnd + QStringLiteral("gut")},
        };
        int narrowed = 0, elided = 0;
        for (const Case& c : cases) {
            p->setTryOptimum(c.optimum);
            p->ChangeTarget(c.path, c.system, c.group, lo0, hi100, 400);
            if (!c.body.isEmpty()) p->xRESULT_c[0] = c.body;
            for (int i = 0; i < 3; ++i) {
                const QString where = QStringLiteral("%1, place %2").arg(QLatin1String(c.name)).arg(i);
                const NextControl::ShownText former = formerBodyText(*p, i);
                const NextControl::ShownText now = p->BodyText(i);
                QVERIFY2(now.lines == former.lines, qPrintable(where));
                QVERIFY2(now.font.pixelSize() == former.font.pixelSize(), qPrintable(where));
                QVERIFY2(drawnBody(now) == drawnBody(former), qPrintable(where));
                narrowed += former.font.stretch() != QFont::Unstretched || former.font.pixelSize() < 10;
                for (const QString& line : former.lines)
                    elided += line.endsWith(QChar(0x2026));
            }
        }
        // The table reaches the narrowing and the ellipsis.
        QVERIFY(narrowed > 0);
        QVERIFY(elided > 0);
    }

    void withoutOODReadsTheSibling()
    {
        auto p = makePanel();
        p->setIsREADY(true);
        p->InitColor(lab(50, 0, 0));
        p->ChangeTarget(kzqPath, "KZQ BOOK Test", "KZQ BOOK CMYK", lo0, hi100, 400);
        QCOMPARE(p->theTarget.at(0).Name, QStringLiteral("001002003010020030040"));
        p->setWithoutOOD(true);
        QCOMPARE(p->theTarget.at(0).Name, QStringLiteral("001002003011022033044"));
        p->setWithoutOOD(false);
        QCOMPARE(p->theTarget.at(0).Name, QStringLiteral("001002003010020030040"));
        // Other names, and names that are no plain file name, read the main file.
        p->setWithoutOOD(true);
        QCOMPARE(p->ChooseFile(kzqPath, "Other"), kzqPath);
        QCOMPARE(p->ChooseFile(kzqPath, "../KZQ BOOK Test"), kzqPath);
    }

    void reportData()
    {
        auto p = makePanel();
        p->setIsREADY(true);
        p->InitColor(lab(50, 0, 0, "Eingabe"));
        p->ChangeTarget(systemPath, "System", "Farbsystem", lo0, hi100, 320);
        const QStringList d = p->GetPdfData("Meine Farben", "Gruppe A");
        const QString exact = QString::fromUtf16(u"Exakte Übereinstimmung (0 < Abw. < 0.1)");
        const QString grey = p->Results().NextResults[0].LabStringS();
        const QString light = p->Results().NextResults[1].LabStringS();
        const QString red = p->Results().NextResults[2].LabStringS();
        const QStringList expected = {
            "Meine Farben", "Eingabe", "Gruppe A",
            // 1: the colour itself
            "Grau (neutral)", grey, ".00", "Insgesamt: Farbe wird exakt getroffen.",
            "Grundfarbton/Hue: " + exact, "Lightness/Helligkeit: " + exact, QString::fromUtf16(u"Sättigung/Chroma: ") + exact,
            // 2: 4 lighter, squared difference (4 / 2)^2 = 4
            "Hellgrau", light, "2.00", QString::fromUtf16(u"Insgesamt: Farbe stimmt gut überein, ist aber unterscheidbar."),
            "Grundfarbton/Hue: " + exact,
            QString::fromUtf16(u"Lightness/Helligkeit: Bedingte Übereinstimmung (2 < Abw. < 5)"),
            QString::fromUtf16(u"Sättigung/Chroma: ") + exact,
            // 3
            "Rot", red, NumberText::Format(std::sqrt(p->Results().NextResults[2].lastDelta), u"###.00"),
            QString::fromUtf16(u"Insgesamt: Farbe ist deutlich verschieden, keine Übereinstimmung."),
            QString::fromUtf16(u"Grundfarbton/Hue: Keine Übereinstimmung (Abw. > 10)"),
            QString::fromUtf16(u"Lightness/Helligkeit: Bedingte Übereinstimmung (2 < Abw. < 5)"),
            QString::fromUtf16(u"Sättigung/Chroma: Keine Übereinstimmung (Abw. > 10)"),
            "1"};
        QCOMPARE(d.size(), 25);
        for (int i = 0; i < 25; ++i) QCOMPARE(d[i], expected[i]);

        QCOMPARE(p->GetPdfData("L*a*b*", "").value(1), p->theColor->LabStringS());
        QCOMPARE(p->GetPdfData("HLC", "").value(1), p->theColor->HLCStringS());
        QCOMPARE(p->GetPdfData("RGB", "").value(1), p->theColor->RGBStringS());
        QCOMPARE(p->GetPdfData("CMYK", "").value(1), QStringLiteral("Eingabe"));
        QCOMPARE(p->GetPdfData("x", "").value(2), QStringLiteral("System"));
        QCOMPARE(p->GetPdfData("x", "").value(24), QStringLiteral("0"));
    }

    void reportDataOfCharts()
    {
        auto p = makePanel();
        p->setIsREADY(true);
        p->InitColor(lab(50, 0, 1));
        p->ChangeTarget(rgbPath, "RGB-Karte", "RGB Tavorinen", lo0, hi100, 400);
        for (bool optimum : {false, true}) {
            p->setTryOptimum(optimum);
            const QStringList d = p->GetPdfData("x", "");
            QCOMPARE(d[3], QStringLiteral("RGB (255  128  000)"));
            QCOMPARE(d[4], QStringLiteral("Tavorin: Se01  Ze02  Sp03  "));
        }
        p->setTryOptimum(false);
        const std::array<int32_t, 5> hi{10, 20, 30, 40, 0};
        p->ChangeTarget(chartPath, "Chart", "CMYK Tavorinen", lo0, hi, 400);
        QStringList d = p->GetPdfData("x", "");
        QCOMPARE(d[10], QString(QChar(0x2014)));
        QCOMPARE(d[11], QString());
        p->setTryOptimum(true);
        d = p->GetPdfData("x", "");
        QCOMPARE(d[10], QString());
        QCOMPARE(d[11], QString());
    }

    void hueRatingAcrossZero()
    {
        // Hues 359 and 0.5 are 1.5 degrees apart.
        auto p = makePanel();
        p->setIsREADY(true);
        CompleteColor input;
        input.SetTo(QStringLiteral("HLC"), 0.5, 50, 30, "Eingabe");
        p->InitColor(input);
        QTemporaryDir d2;
        const QString path = d2.filePath("hue.bcs");
        CompleteColor other;
        other.SetTo(QStringLiteral("HLC"), 359, 50, 30, QString());
        write(path, {{"Fast gleich", float(other.L()), float(other.a), float(other.b)}});
        p->ChangeTarget(path, "Hue", "Farbsystem", lo0, hi100, 400);
        QCOMPARE(p->GetPdfData("x", "").value(7),
                 QString::fromUtf16(u"Grundfarbton/Hue: Gute Übereinstimmung (1 < Abw. < 2)"));
    }

    void chipsAndMenus()
    {
        auto p = makePanel();
        p->setIsREADY(true);
        p->InitColor(lab(50, 0, 0));
        p->ChangeTarget(systemPath, "System", "Farbsystem", lo0, hi100, 320);
        Recorder r;
        r.attach(*p);

        QCOMPARE(NextControl::MenuEntries("CMYK Tavorinen").size(), 3);
        QCOMPARE(NextControl::MenuEntries("RGB Tavorinen").size(), 3);
        QCOMPARE(NextControl::MenuEntries("Farbsystem").size(), 5);
        QVERIFY(NextControl::MenuEntries("FOGRA-Standard").isEmpty());

        // New panel: the plain swatch, "Farbprobe" checked.
        int checkedSeen = -1;
        p->SetMenuChooser([&](const QStringList&, int checked, const QPoint&) { checkedSeen = checked; return 3; });
        p->tChips_ConstructContextualMenu(1, QPoint());
        QCOMPARE(checkedSeen, 0);
        QCOMPARE(p->CopyMarks[0][1], 3);
        QCOMPARE(p->CopyMarks[0][0], 0);
        QVERIFY(r.events.isEmpty());  // a copy through the menu raises no SampleCopied
        QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(200, 100));
        QCOMPARE(copied.pixelColor(197, 90), QColor(Qt::white));  // the second strip

        // Dismissed: copies in the remembered format, keeps it.
        p->SetMenuChooser([&](const QStringList&, int checked, const QPoint&) { checkedSeen = checked; return -1; });
        QGuiApplication::clipboard()->clear();
        p->tChips_ConstructContextualMenu(1, QPoint());
        QCOMPARE(checkedSeen, 3);
        QCOMPARE(p->CopyMarks[0][1], 3);
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(200, 100));

        // Another target kind has its own choice per chip.
        p->ChangeTarget(rgbPath, "RGB-Karte", "RGB Tavorinen", lo0, hi100, 400);
        QCOMPARE(p->ChipTargetKind(), 1);
        QCOMPARE(p->BuildChip(1).pixelColor(197, 90), p->BuildChip(1).pixelColor(100, 50));  // plain swatch

        r.events.clear();
        p->chip(2)->Push();
        QCOMPARE(r.events, QStringList({"SampleCopied(2)"}));
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(200, 100));
    }

    void showHideChips()
    {
        auto p = makePanel();
        p->setIsREADY(true);
        p->InitColor(lab(50, 0, 1));
        const std::array<int32_t, 5> hi{20, 30, 40, 50, 0};  // chip 2 without a result
        p->ChangeTarget(chartPath, "Chart", "CMYK Tavorinen", lo0, hi, 400);
        p->ShowHideChips(false);
        for (int i = 0; i < 3; ++i) QVERIFY(!p->chip(i)->isVisibleTo(p.get()));
        p->ShowHideChips(true);
        QVERIFY(p->chip(0)->isVisibleTo(p.get()));
        QVERIFY(p->chip(1)->isVisibleTo(p.get()));
        QVERIFY(!p->chip(2)->isVisibleTo(p.get()));
    }

    void pictures()
    {
        auto p = makePanel();
        p->setIsREADY(true);
        p->InitColor(lab(60, 20, 10));
        p->ChangeTarget(systemPath, "System", "Farbsystem", lo0, hi100, 320);
        const QImage three = p->GetPDFPicture(false);
        QCOMPARE(three.pixelColor(250, 200), p->Results().NextResults[0].getRGBColor());
        QCOMPARE(three.pixelColor(400, 450), p->Results().NextResults[1].getRGBColor());
        QCOMPARE(three.pixelColor(250, 700), p->Results().NextResults[2].getRGBColor());
        QCOMPARE(three.pixelColor(100, 450), p->theColor->getRGBColor());
        const QImage one = p->GetPDFPicture(true);
        QCOMPARE(one.pixelColor(250, 700), p->Results().NextResults[0].getRGBColor());

        // The panel's face: the half-disc at the left, white boxes' bodies, grey headers.
        QCOMPARE(p->bigFace.size(), QSize(324, 330));
        QCOMPARE(p->nextsPicture.size(), QSize(155, 310));
        QCOMPARE(p->bigFace.pixelColor(300, 20), QColor(0x55, 0x5A, 0x55));
        QCOMPARE(p->bigFace.pixelColor(250, 60), QColor(Qt::white));
        QCOMPARE(p->bigFace.pixelColor(5, 155), p->theColor->getRGBColor());
        p->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/nearest_panel_list.png"));
        // Buttons hidden while no target was loaded are back for the colour system's results.
        for (int i = 0; i < 3; ++i) QVERIFY(p->chip(i)->isVisibleTo(p.get()));
        QVERIFY(p->bigFace.pixelColor(302, 50) != QColor(Qt::white));  // the face drawn into bigFace
        QCOMPARE(differsFromScaled(p->nextsPicture, drawnPanelPicture(*p), p->tryOptimum()), QString());
        p->setTryOptimum(true);
        QCOMPARE(differsFromScaled(p->nextsPicture, drawnPanelPicture(*p), p->tryOptimum()), QString());
        p->InitColor(lab(40, -30, 25));
        QCOMPARE(differsFromScaled(p->nextsPicture, drawnPanelPicture(*p), p->tryOptimum()), QString());
        p->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/nearest_panel_optimum.png"));
        QCOMPARE(p->bigFace.pixelColor(250, 150), QColor(Qt::white));  // the tall first box

        // Another height: the half-disc follows it, the boxes stay where they are.
        p->resize(324, 300);
        QCOMPARE(p->nextsPicture.size(), QSize(140, 280));
        QCOMPARE(differsFromScaled(p->nextsPicture, drawnPanelPicture(*p), p->tryOptimum()), QString());
        QCOMPARE(p->bigFace.size(), QSize(324, 300));
        QCOMPARE(p->bigFace.pixelColor(300, 20), QColor(0x55, 0x5A, 0x55));
    }
};

QTEST_MAIN(NextControlTest)
#include "NextControl_test.moc"
