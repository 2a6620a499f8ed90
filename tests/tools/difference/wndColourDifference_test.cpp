/*
 * Tests the colour difference window: its opening state, the four formula values for worked pairs
 * and both decimal separators, agreement of CIE 2000 and CMC with LittleCMS, the two-colour
 * full-screen view, the PDF report, recomputation on announcements, and how the labels draw. Every
 * slot starts from a freshly built window through open(), and sets colours through SetUserColor,
 * whose last argument decides whether the panel announces the change. Shared state is the program
 * folder fixture and the default locale, whose separator Globals caches. A slot that changes the
 * locale restores it and captures the separator again.
 */
#include "../ToolsFixture.h"
#include "PdfToolsForTests.h"

#include "app/ToolsActions.h"
#include "controls/iButton.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/text/Globals.h"
#include "platform/text/NumberText.h"
#include "tools/difference/mnuDifference.h"
#include "tools/difference/wndColourDifference.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

#include <lcms2.h>

#include <cmath>
#include <memory>

class ColourDifferenceWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ToolsProgramFolder> folder;

    // Posted deferred deletions are carried out before Get(), so a window being closed cannot be
    // handed back and each slot sees a newly built one.
    static wndColourDifference* open()
    {
        if (auto* w = wndColourDifference::Existing()) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return wndColourDifference::Get();
    }
    // The final true makes each panel announce its colour, and that announcement is what
    // recomputes the values; with false the values stay as they were.
    static void setPair(wndColourDifference* w, const double (&c1)[3], const double (&c2)[3])
    {
        w->Source()->SetUserColor(QStringLiteral("L*a*b*"), c1[0], c1[1], c1[2], 0, false, true);
        w->Target()->SetUserColor(QStringLiteral("L*a*b*"), c2[0], c2[1], c2[2], 0, false, true);
    }
    // The index follows ValueTexts order (0 CIE 1976, 1 CIE 1994, 2 CIE 2000, 3 CMC), not the
    // on-screen order.
    static QLabel* value(wndColourDifference* w, int i)
    {
        return w->findChild<QLabel*>(QStringLiteral("values%1").arg(i));
    }

private slots:
    void initTestCase()
    {
        // Globals keeps its own copy of the separator, so it is captured again right after every
        // change of the default locale.
        QLocale::setDefault(QLocale::c());
        Globals::CaptureInternationalSeparator();
        folder = std::make_unique<ToolsProgramFolder>();
        ToolsActions::RegisterTools();
    }
    void cleanupTestCase()
    {
        // The full-screen view and the window go before the program folder fixture is released.
        if (auto* fs = wndFullScreen::Existing())
            fs->close();
        delete wndColourDifference::Existing();
        folder.reset();
    }

    // Both panels announce the start colour while the window opens: the pair is known, the
    // values are those of two equal colours and the commands are available.
    void opensWithThePairKnown()
    {
        wndColourDifference* w = open();
        // The texts drop the leading zero, so two equal colours read ".0000" rather than "0.0000".
        QCOMPARE(w->windowTitle(), QStringLiteral("TAVORIN • Farbvergleich"));
        QCOMPARE(w->Content()->size(), QSize(479, 491));
        QVERIFY(w->enables(0) && w->enables(1));
        QCOMPARE(w->ValueTexts(), QStringList({".0000", ".0000", ".0000", ".0000"}));
        for (const char* name : {"tofullscreen", "topdf"})
            QVERIFY(w->findChild<iButton*>(QLatin1String(name))->iEnabled());
        for (ColorInputPanel* p : {w->Source(), w->Target()}) {
            QCOMPARE(p->width(), 240);
            QVERIFY(!p->isSENDER());
            QVERIFY(p->findChild<iButton*>(QStringLiteral("tFullscreen"))->isHidden());
        }
        mnuDifference* bar = mnuDifference::Get();
        // Emitting aboutToShow by hand lets the menu set its actions' enabled state before they
        // are read.
        emit bar->DifferenceMenu()->aboutToShow();
        QVERIFY(bar->ColDiffPDF()->isEnabled() && bar->ColDiffFullscreen()->isEnabled());
        QCOMPARE(bar->ColDiffPDF()->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(bar->ColDiffFullscreen()->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
        // Read from left to right: CIE 1976, CMC (2:1), CIE 1994, CIE 2000.
        QVERIFY(value(w, 0)->x() < value(w, 3)->x());
        // On screen the order is values0, values3, values1, values2, i.e. CMC sits between CIE
        // 1976 and CIE 1994.
        QVERIFY(value(w, 3)->x() < value(w, 1)->x());
        QVERIFY(value(w, 1)->x() < value(w, 2)->x());
        // deltas3 is the caption over values3, so caption and value share the same index.
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("deltas3"))->text(), QStringLiteral("CMC (2:1)"));
    }

    // Worked pairs, values worked out independently of the engine; colour 1 is the
    // reference, so exchanging the colours changes CIE 1994 and CMC but not CIE 1976.
    void valueTexts_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QList<double>>("pair");
        QTest::addColumn<QStringList>("texts");
        // Each pair holds L*, a*, b* of colour 1, then of colour 2. Here CIE 1976 is sqrt(4.5² +
        // 4.25² + 3.5²) = sqrt(50.5625) = 7.1107.
        QTest::newRow("known pair") << "." << QList<double>{62.5, 18, -30, 58, 22.25, -26.5}
                                    << QStringList{"7.1107", "4.2496", "5.8223", "4.4558"};
        QTest::newRow("exchanged") << "." << QList<double>{58, 22.25, -26.5, 62.5, 18, -30}
                                   << QStringList{"7.1107", "4.2612", "5.8223", "4.3419"};
        QTest::newRow("German separator") << "," << QList<double>{62.5, 18, -30, 58, 22.25, -26.5}
                                          << QStringList{"7,1107", "4,2496", "5,8223", "4,4558"};
        // Only L* differs, by 0.5, so CIE 1976 is exactly 0.5, shown as ".5000".
        QTest::newRow("below one") << "." << QList<double>{50, 0, 0, 50.5, 0, 0}
                                   << QStringList{".5000", ".2500", ".4999", ".2297"};
        // CIE 1976 is sqrt(100² + 50²) = sqrt(12500) = 111.8034; the texts keep four decimals
        // above hundred too.
        QTest::newRow("above hundred") << "." << QList<double>{0, 0, 0, 100, 50, 0}
                                       << QStringList{"111.8034", "70.7107", "103.0860", "125.3633"};
    }
    void valueTexts()
    {
        QFETCH(QString, separator);
        QFETCH(QList<double>, pair);
        QFETCH(QStringList, texts);
        // The German locale makes the window write a comma; the separator is captured again so the
        // window sees it.
        QLocale::setDefault(separator == QLatin1String(",") ? QLocale(QStringLiteral("de_DE")) : QLocale::c());
        Globals::CaptureInternationalSeparator();
        wndColourDifference* w = open();
        w->Source()->SetUserColor(QStringLiteral("L*a*b*"), pair[0], pair[1], pair[2], 0, false, true);
        w->Target()->SetUserColor(QStringLiteral("L*a*b*"), pair[3], pair[4], pair[5], 0, false, true);
        const QStringList shown = w->ValueTexts();
        // Restored before QCOMPARE: a failing compare returns at once, and a German locale would
        // otherwise leak into the later rows and slots.
        QLocale::setDefault(QLocale::c());
        Globals::CaptureInternationalSeparator();
        QCOMPARE(shown, texts);
    }

    // CIE 2000 and CMC (2:1) as the window shows them, against LittleCMS over a table of
    // pairs: hue quadrants, neutral colours, dark colours (CMC's own rule below L* 16), the
    // blue region and large differences.
    void againstLittleCMS()
    {
        wndColourDifference* w = open();
        // Six numbers per row: L*a*b* of colour 1, then of colour 2, colour 1 being the reference.
        static const double pairs[][6] = {
            {50, 2.68, -79.78, 50, 0, -82.75},   {50, -1, 2, 50, 0, 0},          {50, 2.49, -0.01, 50, -2.49, 0.01},
            {60.26, -34.01, 36.27, 60.46, -34.2, 39.44}, {63.01, -31.1, -5.87, 62.82, -29.79, -4.08},
            {35.08, 10, -10, 35, 11, -9},       {22.72, 20.1, -46.69, 23.03, 20.6, -46.37},
            {12, 8, 4, 14.5, 7, 6},              {90.8, -2.08, 1.44, 91.16, -1.66, 1.48},
            {2.08, 0.08, -1.35, 0.9, -0.09, -0.92}, {50, 0, 0, 50, 0, 0},       {70, 60, 40, 40, -20, -60},
            {0, 0, 0, 100, 0, 0},                {45, 0, 0, 55, 3, 4},            {75, -60, 80, 72, -55, 85},
            {30, 40, -90, 31, 35, -95},          {55, 45, 0, 55, 44, 1},          {85, 5, 90, 84, -5, 92},
        };
        int row = 0;
        for (const auto& p : pairs) {
            ++row;
            w->Source()->SetUserColor(QStringLiteral("L*a*b*"), p[0], p[1], p[2], 0, false, true);
            w->Target()->SetUserColor(QStringLiteral("L*a*b*"), p[3], p[4], p[5], 0, false, true);
            const cmsCIELab l1 = {p[0], p[1], p[2]};
            const cmsCIELab l2 = {p[3], p[4], p[5]};
            const QStringList shown = w->ValueTexts();
            // Index 2 is CIE 2000 and index 3 is CMC; Val reads them under the C locale that is in
            // force here.
            const double de2000 = NumberText::Val(shown[2]);
            const double cmc = NumberText::Val(shown[3]);
            // Four decimals are shown: half a unit of the last one, and a little for the
            // reference's own rounding.
            QVERIFY2(std::abs(de2000 - cmsCIE2000DeltaE(&l1, &l2, 1, 1, 1)) <= 0.00005 + 1e-6,
                     qPrintable(QStringLiteral("row %1: CIE 2000 %2, LittleCMS %3")
                                    .arg(row)
                                    .arg(shown[2])
                                    .arg(cmsCIE2000DeltaE(&l1, &l2, 1, 1, 1), 0, 'f', 6)));
            // cmsCMCdeltaE with l = 2 and c = 1 is the CMC (2:1) the window shows;
            // cmsCIE2000DeltaE above uses weights 1, 1, 1.
            QVERIFY2(std::abs(cmc - cmsCMCdeltaE(&l1, &l2, 2, 1)) <= 0.00005 + 1e-6,
                     qPrintable(QStringLiteral("row %1: CMC %2, LittleCMS %3")
                                    .arg(row)
                                    .arg(shown[3])
                                    .arg(cmsCMCdeltaE(&l1, &l2, 2, 1), 0, 'f', 6)));
        }
    }

    // The pair in the full-screen view: two colours below the window, titled without
    // parentheses; while it is open, colour 1 changes only the left colour and colour 2
    // only the right one. Closing the window closes the view.
    void fullScreenPair()
    {
        wndColourDifference* w = open();
        setPair(w, {62.5, 18, -30}, {58, 22.25, -26.5});
        // The window's name carries parentheses, which the full-screen title must leave out.
        QVERIFY(w->name1().contains(u'('));
        w->showinFullscreen();
        wndFullScreen* fs = wndFullScreen::Existing();
        QVERIFY(fs && fs->isVisible());
        QVERIFY(AppRelated::FullscreenOnAir());
        // isDouble marks the two-colour layout; caller ties the view to this window.
        QVERIFY(fs->isDouble);
        QCOMPARE(fs->caller.data(), static_cast<QWidget*>(w));
        const QColor left = w->Source()->getColor()->getRGBColor();
        const QColor right = w->Target()->getColor()->getRGBColor();
        QCOMPARE(fs->c1, left);
        QCOMPARE(fs->c2, right);
        QCOMPARE(fs->windowTitle(), w->ComparisonTitle());
        QVERIFY(fs->windowTitle().startsWith(QStringLiteral("Farbvergleich • ")));
        QVERIFY(!fs->windowTitle().contains(u'(') && !fs->windowTitle().contains(u')'));

        // Only colour 1 announces here, so the right colour must keep its earlier value.
        w->Source()->SetUserColor(QStringLiteral("L*a*b*"), 30, 10, 10, 0, false, true);
        QCOMPARE(fs->c1, w->Source()->getColor()->getRGBColor());
        QCOMPARE(fs->c2, right);
        w->Target()->SetUserColor(QStringLiteral("L*a*b*"), 80, -10, 40, 0, false, true);
        QCOMPARE(fs->c1, w->Source()->getColor()->getRGBColor());
        QCOMPARE(fs->c2, w->Target()->getColor()->getRGBColor());
        QCOMPARE(fs->windowTitle(), w->ComparisonTitle());
        fs->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/difference_fullscreen.png"));

        // Carrying out the window's deferred deletion is what ends the full-screen view checked
        // next.
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!AppRelated::FullscreenOnAir());
    }

    // The report: seven lines (the names as announced, the differences in formula order)
    // and four colours, written as a real PDF and checked as a file.
    void report()
    {
        wndColourDifference* w = open();
        setPair(w, {62.5, 18, -30}, {58, 22.25, -26.5});
        w->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/difference_window.png"));
        const QStringList lines = w->ReportLines();
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[1], w->name1());
        QCOMPARE(lines[3], w->name2());
        QCOMPARE(lines[4], w->Source()->getAllValuesString());
        QCOMPARE(lines[4].split(u'|').size(), 13);
        QCOMPARE(lines[6], QStringLiteral("7.1107|4.2496|5.8223|4.4558"));
        const QVector<QColor> colours = w->ReportColours();
        QCOMPARE(colours.size(), 4);
        QCOMPARE(colours[0], w->Source()->getColor()->getRGBColor());
        QCOMPARE(colours[1], w->Target()->getColor()->getRGBColor());
        // The printed colours come from the whole-percent CMYK through the CMYK table.
        const QStringList v = lines[4].split(u'|');
        CompleteColor printed;
        printed.CMYKSetTo(float(std::lround(NumberText::Val(v[6]))), float(std::lround(NumberText::Val(v[7]))),
                          float(std::lround(NumberText::Val(v[8]))), float(std::lround(NumberText::Val(v[9]))), false);
        QCOMPARE(colours[2], printed.getRGBColor());

        const QString out = QStringLiteral(TEST_OUTPUT_DIR "/reports");
        QDir().mkpath(out);
        const QString path = out + QStringLiteral("/Farbvergleich window.pdf");
        QFile::remove(path);
        QString suggested;
        // The provider replaces the save dialog: it records the suggested name and returns a fixed
        // path.
        PDFTVR::SetSaveDestinationProvider([&](const QString&, const QString& name, const QString&) {
            suggested = name;
            return path;
        });
        QStringList viewed;
        // The viewer only records the path, so no external program is started.
        PDFTVR::SetViewer([&](const QString& p) { viewed << p; });
        w->exportToPDF();
        folder = std::make_unique<ToolsProgramFolder>();
        QCOMPARE(viewed, QStringList{path});
        // The suggested file name is built from the same two names the report lines carry.
        QCOMPARE(suggested, QStringLiteral("TAVORIN 5.0 • Farbvergleich (") + lines[1] + u'-' + lines[3]
                                + QStringLiteral(").pdf"));
        QVERIFY(LooksLikePdf(path));
        // The basic PDF check above always runs; only the external-tool checks are skipped.
        if (!PdfTools::HaveAll())
            QSKIP("qpdf or poppler-utils missing: file checks skipped");
        QString check;
        QVERIFY2(PdfTools::QpdfCheck(path, &check), qPrintable(check));
        QCOMPARE(PdfTools::PageCount(path), 1);
        // Every font must be a non-embedded Helvetica variant or Symbol.
        for (const auto& font : PdfTools::Fonts(path)) {
            QVERIFY2(!font.embedded, qPrintable(font.name));
            QVERIFY2(font.name.startsWith(QLatin1String("Helvetica")) || font.name == QLatin1String("Symbol"),
                     qPrintable(font.name));
        }
        // Extracted text breaks lines unpredictably, so both it and each expected string are
        // whitespace-collapsed before matching.
        const QString text = PdfTools::Text(path).simplified();
        for (const QString& t : {QStringLiteral("Farbvergleich"), QStringLiteral("1. Farbe"), QStringLiteral("2. Farbe"),
                                 QStringLiteral("Farbe: ") + lines[1], QStringLiteral("Farbe: ") + lines[3],
                                 QStringLiteral("CIE 1976: 7.1107"), QStringLiteral("CMC (2:1): 4.4558"),
                                 QStringLiteral("CIE 1994: 4.2496"), QStringLiteral("CIE 2000: 5.8223")})
            QVERIFY2(text.contains(t.simplified()), qPrintable(t));
    }

    // A change the panel makes without announcing it does not reach the values; the next
    // announcement from either panel recomputes from both panels' current colours.
    void silentChangeWaitsForTheNextAnnouncement()
    {
        wndColourDifference* w = open();
        setPair(w, {50, 0, 0}, {50, 0, 0});
        // With false the target changes silently, so the values still read as two equal colours.
        w->Target()->SetUserColor(QStringLiteral("L*a*b*"), 60, 0, 0, 0, false, false);
        QCOMPARE(w->ValueTexts()[0], QStringLiteral(".0000"));
        // Colour 1 announces an unchanged colour, yet the recomputation reads both panels: L* 50
        // against 60 gives 10.0000.
        w->Source()->SetUserColor(QStringLiteral("L*a*b*"), 50, 0, 0, 0, false, true);
        QCOMPARE(w->ValueTexts()[0], QStringLiteral("10.0000"));
    }

    // The formula names and values draw as black text set by a style sheet drew them: the
    // names, and the values with no pair, with equal colours and with a large difference.
    void labelsDrawAsBlackStyledText()
    {
        wndColourDifference* w = open();
        // A reference label copies the text, font, alignment and size and is styled black; the two
        // are then compared pixel by pixel.
        const auto sameAsStyled = [](QLabel* shown) {
            QLabel styled(shown->text());
            styled.setFont(shown->font());
            styled.setAlignment(shown->alignment());
            styled.resize(shown->size());
            styled.setStyleSheet(QStringLiteral("color: black;"));
            // Both grabs are converted to one format so that only pixel values, not image formats,
            // decide equality.
            const auto drawn = [](QLabel* l) { return l->grab().toImage().convertToFormat(QImage::Format_RGB32); };
            return drawn(shown) == drawn(&styled);
        };
        for (int i = 0; i < 4; ++i)
            QVERIFY2(sameAsStyled(w->findChild<QLabel*>(QStringLiteral("deltas%1").arg(i))), qPrintable(QString::number(i)));
        const auto valuesSameAsStyled = [&](const char* state) {
            for (int i = 0; i < 4; ++i)
                QVERIFY2(sameAsStyled(value(w, i)), state);
        };
        // The en dash is written directly to reproduce how a value reads before any pair is known.
        value(w, 0)->setText(QStringLiteral("\u2013"));
        valuesSameAsStyled("no pair");
        setPair(w, {50, 0, 0}, {50, 0, 0});
        valuesSameAsStyled("equal colours");
        setPair(w, {90, -60, 80}, {10, 40, -70});
        valuesSameAsStyled("large difference");
    }
};

// QTEST_MAIN builds the application object and runs the private slots in declaration order.
QTEST_MAIN(ColourDifferenceWindowTest)
#include "wndColourDifference_test.moc"
