/*
 * Drives the PDF test-files window against a temporary program folder that initTestCase fills with
 * charts, info texts and artwork. The URL opener is replaced so that opening a chart records its
 * path instead of launching anything. fresh() closes any window still alive and runs its deferred
 * deletion, so each test starts from a new window. The tests share the folder; those that change
 * it put the files back for the tests after them.
 */
#include <QHeaderView>
#include "reports/ui/wndPDFTestfiles.h"
#include "reports/PDFTVR.h"
#include "reports/ui/mnuXFiles.h"

#include "controls/InfoCanvas.h"
#include "platform/dialogs/AppRelated.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

class PdfTestfilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir program;
    QStringList openedUrls;

    // Creates any missing parent folders first. A failing QVERIFY returns only from this helper,
    // not from the calling test.
    void write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = program.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QStringList shownNames(wndPDFTestfiles* w)
    {
        QStringList names;
        // Column 0 holds the shown name of each row.
        for (int r = 0; r < w->pdflist()->rowCount(); ++r)
            names << w->pdflist()->item(r, 0)->text();
        return names;
    }

    wndPDFTestfiles* fresh()
    {
        if (auto* old = wndPDFTestfiles::Existing()) {
            old->close();
            // Runs the pending deferred deletion, so Get() builds a new window rather than
            // returning the closing one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return wndPDFTestfiles::Get();
    }

private slots:
    void initTestCase()
    {
        write("pdf/swatchbooks/Ruvon Classic.pdf", "%PDF-1.5\n");
        // The fixture covers the listing rules. An upper-case ".PDF" is listed, a .txt file, a
        // hidden file and a folder named ".pdf" are not, and "ohnePunktpdf" appears as "ohnePunk".
        write("pdf/swatchbooks/Hadel K.PDF", "%PDF-1.5\n");
        write("pdf/swatchbooks/Notizen.txt", "x");
        write("pdf/swatchbooks/.versteckt.pdf", "x");
        write("pdf/swatchbooks/ohnePunktpdf", "x");
        QDir().mkpath(program.filePath("pdf/swatchbooks/Ordner.pdf"));
        write("pdf/tavorins/Tavorin CMYK.pdf", "%PDF-1.5\n");
        // The German section of this file is what the window shows, with CRLF line ends turned
        // into "\n".
        write("Colour Systems/Info/Ruvon Classic.txt",
              "[English]\r\nColours of Ruvon.\r\n[German]\r\nFarben des Ruvon.\r\nZweite Zeile.\r\n");
        // A plain red picture, so the 64 × 64 icon made from it can be checked by its centre
        // pixel.
        QImage art(20, 10, QImage::Format_RGB32);
        art.fill(QColor(200, 30, 30));
        QVERIFY(art.save(program.filePath("Colour Systems/Info/Ruvon Classic.jpg")));
        PDFTVR::SetProgramFolder(program.path());
        AppRelated::SetUrlOpener([this](const QUrl& url) {
            openedUrls << url.toLocalFile();
            return true;
        });
    }

    void cleanupTestCase()
    {
        if (auto* w = wndPDFTestfiles::Existing())
            w->close();
        PDFTVR::SetProgramFolder({});
        AppRelated::SetUrlOpener({});
    }

    void opensWithTheColourSystemsListed()
    {
        wndPDFTestfiles* w = fresh();
        QCOMPARE(w->windowTitle(), QStringLiteral("TAVORIN • PDF Testdateien"));
        QCOMPARE(w->menuBar()->objectName(), QStringLiteral("mnuXFiles"));
        QCOMPARE(w->selector(0)->Value, 1);
        QCOMPARE(w->selector(1)->Value, 0);
        QCOMPARE(w->activeindex, 1);
        // Names are sorted without regard to case, so "ohnePunk" comes before "Ruvon Classic".
        QCOMPARE(shownNames(w), QStringList({"Hadel K", "ohnePunk", "Ruvon Classic"}));
        // Column 1 holds each chart's full path.
        QCOMPARE(w->pdflist()->item(2, 1)->text(), program.filePath("pdf/swatchbooks/Ruvon Classic.pdf"));
        QVERIFY(w->pdflist()->selectedItems().isEmpty());
        QVERIFY(w->info()->Text().isEmpty());
        // The empty info panel is drawn once on opening, not again for every field the list clears.
        QCOMPARE(w->info()->buildCount(), 1);
        QVERIFY(!w->pdfopen()->iEnabled());
        QVERIFY(!mnuXFiles::Get()->mnuPDFOpenfile->isEnabled());
        // In a 480-high content area, both panels start at y 81 and are 480 − 136 = 344 high, and
        // the open button sits at 480 − 37 = 443.
        QCOMPARE(w->content()->size(), QSize(520, 480));
        QCOMPARE(w->pdflist()->geometry(), QRect(0, 81, 260, 344));
        QCOMPARE(w->info()->geometry(), QRect(260, 81, 260, 344));
        QCOMPARE(w->pdfopen()->geometry(), QRect(380, 443, 120, 22));
        // One column shown across the whole list, under no header.
        QTableWidget* list = w->pdflist();
        QCOMPARE(list->columnCount(), 4);
        QVERIFY(list->horizontalHeader()->isHidden() && list->verticalHeader()->isHidden());
        QCOMPARE(list->viewport()->geometry(), list->rect());
        // QTRY waits, because the column width is set only once the view has been laid out.
        QTRY_COMPARE(list->columnWidth(0), list->viewport()->width());
        for (int c = 1; c < 4; ++c)
            QVERIFY(list->isColumnHidden(c));

        // The tab line runs under everything but the chosen selector.
        const QImage face = w->content()->grab().toImage();
        // Row 80 is the tab line: white under the chosen first selector at x 40, grey further
        // right.
        QCOMPARE(face.pixelColor(40, 80), QColor(255, 255, 255));
        QCOMPARE(face.pixelColor(200, 80), QColor(0x94, 0x94, 0x94));
    }

    void choosingAChartShowsItsInfoAndEnablesOpen()
    {
        wndPDFTestfiles* w = fresh();
        // Row 2 is "Ruvon Classic", the only chart with both info text and artwork.
        w->pdflist()->selectRow(2);
        QCOMPARE(w->currentpdf, program.filePath("pdf/swatchbooks/Ruvon Classic.pdf"));
        QCOMPARE(w->currentinfo, program.filePath("Colour Systems/Info/Ruvon Classic.txt"));
        // Column 3 holds the artwork path.
        QCOMPARE(w->pdflist()->item(2, 3)->text(), program.filePath("Colour Systems/Info/Ruvon Classic.jpg"));
        QCOMPARE(w->info()->Text(), QStringLiteral("Farben des Ruvon.\nZweite Zeile."));
        QCOMPARE(w->info()->Icon().size(), QSize(64, 64));
        QVERIFY(w->info()->Icon().pixelColor(32, 32).red() > 180);
        QVERIFY(w->pdfopen()->iEnabled());
        QVERIFY(mnuXFiles::Get()->mnuPDFOpenfile->isEnabled());

        openedUrls.clear();
        // The button and the menu item both open the current chart through the URL opener.
        w->pdfopen_Action();
        QCOMPARE(openedUrls, QStringList{w->currentpdf});
        openedUrls.clear();
        mnuXFiles::Get()->mnuPDFOpenfile->trigger();
        QCOMPARE(openedUrls.size(), 1);

        // A chart without info text or artwork.
        w->pdflist()->selectRow(0);
        QCOMPARE(w->info()->Text(), QStringLiteral("No info for this system"));
        QVERIFY(w->currentinfo.isEmpty());
        QVERIFY(w->pdfopen()->iEnabled());
    }

    void selectorsAndMenuSwitchFolders()
    {
        wndPDFTestfiles* w = fresh();
        w->pdflist()->selectRow(0);
        // A full press and release on the second selector switches to the other chart folder.
        QTest::mousePress(w->selector(1), Qt::LeftButton, {}, QPoint(40, 40));
        QTest::mouseRelease(w->selector(1), Qt::LeftButton, {}, QPoint(40, 40));
        QCOMPARE(shownNames(w), QStringList{"Tavorin CMYK"});
        QCOMPARE(w->selector(0)->Value, 0);
        QCOMPARE(w->selector(1)->Value, 1);
        QCOMPARE(w->activeindex, 0);
        QVERIFY(!w->pdfopen()->iEnabled());
        // The chosen chart's info went with its list.
        QVERIFY(w->info()->Text().isEmpty());
        QVERIFY(w->info()->Icon().isNull());
        const QImage face = w->content()->grab().toImage();
        QCOMPARE(face.pixelColor(40, 80), QColor(0x94, 0x94, 0x94));
        QCOMPARE(face.pixelColor(120, 80), QColor(255, 255, 255));
        // The white gap in the tab line has moved under the second selector at x 120.
        QCOMPARE(face.pixelColor(300, 80), QColor(0x94, 0x94, 0x94));

        // The menu items select folders exactly as the selectors do.
        mnuXFiles::Get()->mnuPDFSystem->trigger();
        QCOMPARE(w->selector(0)->Value, 1);
        QCOMPARE(w->selector(1)->Value, 0);
        QCOMPARE(shownNames(w).size(), 3);
        mnuXFiles::Get()->mnuPDFTavorin->trigger();
        QCOMPARE(w->selector(1)->Value, 1);
        QCOMPARE(w->activeindex, 0);

        // A missing chart folder leaves the list as it was.
        QDir(program.filePath("pdf/tavorins")).removeRecursively();
        mnuXFiles::Get()->mnuPDFSystem->trigger();
        w->ListPdfs(1);
        QCOMPARE(shownNames(w).size(), 3);
        // Restored for the tests that follow.
        write("pdf/tavorins/Tavorin CMYK.pdf", "%PDF-1.5\n");
    }

    // Charts put into the folder or taken out while the program runs are listed as the folder
    // holds them at the window's next opening.
    void chartsListedAsTheFolderHoldsThemAtEveryOpening()
    {
        QCOMPARE(shownNames(fresh()), QStringList({"Hadel K", "ohnePunk", "Ruvon Classic"}));
        write("pdf/swatchbooks/Neu dazu.pdf", "%PDF-1.5\n");
        QCOMPARE(shownNames(fresh()), QStringList({"Hadel K", "Neu dazu", "ohnePunk", "Ruvon Classic"}));
        QVERIFY(QFile::remove(program.filePath("pdf/swatchbooks/Neu dazu.pdf")));
        QVERIFY(QFile::remove(program.filePath("pdf/swatchbooks/Hadel K.PDF")));
        QCOMPARE(shownNames(fresh()), QStringList({"ohnePunk", "Ruvon Classic"}));
        write("pdf/swatchbooks/Hadel K.PDF", "%PDF-1.5\n");
        QCOMPARE(shownNames(fresh()), QStringList({"Hadel K", "ohnePunk", "Ruvon Classic"}));
    }

    void chartDeletedSinceListingCannotBeOpened()
    {
        wndPDFTestfiles* w = fresh();
        // The file is listed by ListPdfs and removed before it is chosen. Open must stay disabled
        // and the menu item must open nothing.
        write("pdf/swatchbooks/Weg.pdf", "x");
        w->ListPdfs(0);
        QFile::remove(program.filePath("pdf/swatchbooks/Weg.pdf"));
        w->pdflist()->selectRow(shownNames(w).indexOf("Weg"));
        QVERIFY(!w->pdfopen()->iEnabled());
        openedUrls.clear();
        mnuXFiles::Get()->mnuPDFOpenfile->trigger();
        QVERIFY(openedUrls.isEmpty());
        QCOMPARE(w->info()->Text(), QStringLiteral("No info for this system"));
    }

    void infoTexts_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("shown");
        // Each row gives a file's content and what getInfo shows. A German section runs to the
        // next [German] marker or to the end. Without usable German text, the whole trimmed text
        // is shown, and blank-only content gives the German hint text.
        QTest::newRow("english then german") << QByteArray("[English]\nEn\n[German]\nDe\n") << "De";
        QTest::newRow("german then english") << QByteArray("[German]\nDe\n[English]\nEn") << "De\n[English]\nEn";
        QTest::newRow("two german sections") << QByteArray("[German] eins [German] zwei") << "eins";
        QTest::newRow("marker only") << QByteArray("Vorwort\r\n[German]\r\n  ") << "Vorwort\n[German]";
        QTest::newRow("no markers") << QByteArray("\n  Nur Text\r\n") << "Nur Text";
        // The byte 0xFC is read as Latin-1, giving "ü".
        QTest::newRow("latin-1") << QByteArray("[German]Gr\xFCn") << QStringLiteral("Grün");
        QTest::newRow("only blanks") << QByteArray(" \r\n\t ")
                                     << QStringLiteral("Für dieses System gibt es keine Information. \r\nRechtsklicken "
                                                       "und wählen Sie \"Information ändern\" oder ziehen Sie eine "
                                                       "Textdatei in den Informationsbereich, um einen "
                                                       "Informationstext hinzuzufügen.");
    }

    void infoTexts()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, shown);
        write("info-case.txt", content);
        QCOMPARE(wndPDFTestfiles::getInfo(program.filePath("info-case.txt")), shown);
    }

    void infoWithoutFile()
    {
        // An empty path gives the fallback text, while a path to a missing file gives an empty
        // string.
        QCOMPARE(wndPDFTestfiles::getInfo(QString()), QStringLiteral("No info for this system"));
        QCOMPARE(wndPDFTestfiles::getInfo(program.filePath("gibt-es-nicht.txt")), QString());
    }

    void artworkPlaceholderIsADashedRoundedFrame()
    {
        const QImage art = wndPDFTestfiles::getArtwork(QString());
        QCOMPARE(art.size(), QSize(64, 64));
        // The placeholder is 64 × 64 with transparent rounded corners and a white inside. Along x
        // 1, y 12 falls on a grey dash and y 7 on a gap.
        QCOMPARE(art.pixelColor(0, 0).alpha(), 0);           // rounded corner cut off
        QCOMPARE(art.pixelColor(32, 32), QColor(255, 255, 255));
        QCOMPARE(art.pixelColor(1, 12).rgb(), QColor(0xCC, 0xCC, 0xCC).rgb());   // a dash of the frame
        QCOMPARE(art.pixelColor(1, 7).rgb(), QColor(255, 255, 255).rgb());       // a gap between dashes
        // An unreadable picture falls back to the same placeholder.
        write("broken.jpg", "no picture");
        QCOMPARE(wndPDFTestfiles::getArtwork(program.filePath("broken.jpg")).pixelColor(32, 32),
                 QColor(255, 255, 255));
    }

    void splitterFollowsTheMouseWithinItsLimits()
    {
        wndPDFTestfiles* w = fresh();
        // The splitter zone covers x left..left + 6 below the top edge: presses at left + 7 and at
        // y 81 are refused.
        const int left = w->info()->x();
        QVERIFY(!w->Event_MouseDown(left, 200));
        QVERIFY(!w->Event_MouseDown(left + 7, 200));
        QVERIFY(!w->Event_MouseDown(left + 3, 81));
        QCOMPARE(w->CurrentCursor(), Qt::ArrowCursor);
        w->Event_MouseMove(left + 3, 200);
        QCOMPARE(w->CurrentCursor(), Qt::SplitHCursor);
        QVERIFY(w->Event_MouseDown(left + 3, 200));
        QVERIFY(w->isDRAGGING);
        w->Event_MouseDrag(left + 3, 200);
        QCOMPARE(w->info()->x(), left + 3);
        struct Step {
            int x, boundary;
        };
        // Drags outside 120..320 are ignored, not clamped. 119 keeps left + 3, 321 keeps 120, and
        // 320 and 200 move it. The list width follows the boundary and the info panel takes 520
        // minus it.
        for (Step s : {Step{119, left + 3}, Step{120, 120}, Step{321, 120}, Step{320, 320}, Step{200, 200}}) {
            w->Event_MouseDrag(s.x, 10);
            QCOMPARE(w->info()->x(), s.boundary);
            QCOMPARE(w->pdflist()->width(), s.boundary);
            QCOMPARE(w->info()->width(), 520 - s.boundary);
        }
        // While dragging, moves outside the zone keep the split cursor; only the mouse-up restores
        // the arrow.
        w->Event_MouseMove(5, 5);   // while dragging the cursor stays
        QCOMPARE(w->CurrentCursor(), Qt::SplitHCursor);
        w->Event_MouseUp(0, 0);
        QVERIFY(!w->isDRAGGING);
        QCOMPARE(w->CurrentCursor(), Qt::ArrowCursor);

        // The same through real mouse events on the content.
        QTest::mousePress(w->content(), Qt::LeftButton, {}, QPoint(203, 200));
        QTest::mouseMove(w->content(), QPoint(250, 200));
        QTest::mouseRelease(w->content(), Qt::LeftButton, {}, QPoint(250, 200));
        QVERIFY(!w->isDRAGGING);
    }

    void heightChangesMoveTheBottomControls()
    {
        wndPDFTestfiles* w = fresh();
        const int bar = w->menuBar()->sizeHint().height();
        // The menu bar's height is added, so the content area gets exactly 600.
        w->resize(520, 600 + bar);
        QCOMPARE(w->content()->height(), 600);
        // The bottom controls keep their distances: the button at 600 − 37 = 563 and panels 600 −
        // 136 = 464 high. The width stays fixed at 520.
        QCOMPARE(w->pdfopen()->geometry(), QRect(380, 600 - 37, 120, 22));
        QCOMPARE(w->pdflist()->height(), 600 - 136);
        QCOMPARE(w->info()->height(), 600 - 136);
        QCOMPARE(w->minimumWidth(), 520);
        QCOMPARE(w->maximumWidth(), 520);
    }

    void closingEndsTheInstanceAndKeepsTheMenuBar()
    {
        wndPDFTestfiles* w = fresh();
        mnuXFiles::Get()->mnuPDFTavorin->trigger();
        // QPointer turns null if the menu bar is deleted, so it shows whether the bar outlives the
        // window.
        QPointer<mnuXFiles> bar = mnuXFiles::Get();
        mnuXFiles::Get()->mnuPDFClose->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(wndPDFTestfiles::Existing() == nullptr);
        QVERIFY(bar);
        w = wndPDFTestfiles::Get();
        QCOMPARE(w->menuBar(), bar.data());
        // The new window uses the same menu bar but starts again on the first folder, although the
        // closed one showed the second.
        QCOMPARE(w->activeindex, 1);
        QCOMPARE(shownNames(w).size(), 3);
    }
};

QTEST_MAIN(PdfTestfilesTest)
#include "wndPDFTestfiles_test.moc"
