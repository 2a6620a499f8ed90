/*
 * Drives the colour designer window, its thumbnail grid, its canvas and its loading window through
 * Qt Test, all on a program folder built once in initTestCase from the test kit plus the shipped
 * Hausfront scene. That folder is scanned once into kit, and each fresh window gets that kit
 * through designer(). The window's static hooks are replaced by lambdas, so messages land in
 * messages, the unsaved question pops scripted answers and the save dialog returns saveTo. cleanup
 * marks the picture saved and closes and deletes the window after each test. Grid tests build
 * their own Kit and cvThView, and the loading-window tests go through the tool registry.
 */
#include "designer/DesignerGlobals.h"
#include "designer/PicFiles.h"
#include "designer/RegionLegend.h"
#include "designer/ui/cvPainter.h"
#include "designer/ui/cvThView.h"
#include "designer/ui/wndColourDesigner.h"
#include "controls/iButton.h"
#include "inputpanel/ColorInputPanel.h"
#include "../../tools/ToolsFixture.h"
#include "DesignerKitForTests.h"
#include "app/ToolsActions.h"
#include "designer/ui/wndColorDesignerStart.h"
#include "platform/shell/ToolRegistry.h"

#include <QBuffer>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>

namespace {


// Returns the full path of the named program found on the search path, or an empty string when it
// is not installed; the PDF checks skip or shrink on that.
QString tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

}

// Shares one program folder, one scanned kit and the recorded hook traffic across all test
// functions; cleanup resets messages and answers after each test, but saveTo keeps its last value.
class DesignerWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ToolsProgramFolder> folder;
    // Every text the window passes to ShowMessage, in order; tests count and match them.
    QStringList messages;
    // Scripted replies to the unsaved-changes question, taken front first; once empty, the hook
    // answers Cancel.
    QList<wndColourDesigner::Answer> answers;
    // The path the save hook returns; left empty it acts as a cancelled file dialog.
    QString saveTo;
    // Pictures, masks and thumbnails folders in that order, matching ImgFolder, MskFolder and
    // ThbFolder.
    DesignerGlobals::Folders folders;
    // Filled by the single scan in initTestCase; each newly created window gets it through
    // KitScanned.
    PicFiles::Kit kit;

    // The designer window as the loading window leaves it, showing the test kit.
    wndColourDesigner* designer()
    {
        // The kit is handed over only when Get is about to create the window; a window already
        // open keeps its own kit and state.
        const bool fresh = !wndColourDesigner::Existing();
        wndColourDesigner* w = wndColourDesigner::Get();
        if (fresh)
            w->KitScanned(kit);
        return w;
    }
    wndColourDesigner* openAlpha()
    {
        wndColourDesigner* w = designer();
        // Index 0 is Alpha because the kit lists its keys sorted by name: Alpha, Beta, Gamma,
        // Hausfront.
        w->cvView_EditImage(0);
        return w;
    }
    void select(wndColourDesigner* w, int row)
    {
        // A selected row chooses the region that the next colour from the panel is applied to, as
        // the tests rely on.
        w->masksList()->selectRow(row);
    }
    void applyRgb(wndColourDesigner* w, int r, int g, int b)
    {
        // Sends the colour through the panel as an RGB choice; the tests expect it to reach the
        // region of the selected row.
        w->panel()->SetUserColor(QStringLiteral("RGB"), r, g, b, 0, false, true);
    }

private slots:
    void initTestCase()
    {
        // Each test writes into this folder's Images subfolders, which writeKit fills with Alpha,
        // Beta and Gamma.
        folder = std::make_unique<ToolsProgramFolder>();
        writeKit(folder->root);
        const QString images = folder->root + "/Images";
        // Adds the shipped Hausfront scene with its mask, legend and thumbnail, so one test runs
        // on a real picture with eleven regions.
        for (const char* f : {"Pictures/Hausfront.png", "Masks/Hausfront_mask.png", "Masks/Hausfront_masks.txt",
                              "Thumbs/Hausfront.png"})
            QFile::copy(QStringLiteral(TAVORIN_SOURCE_DIR "/data/Images/") + QLatin1String(f),
                        images + QLatin1Char('/') + QLatin1String(f));
        // Aggregate order matters: pictures, masks, thumbnails.
        folders = {images + "/Pictures", images + "/Masks", images + "/Thumbs"};
        PicFiles::ScanImages(kit, folders.ImgFolder, folders.MskFolder, folders.ThbFolder);
        // These three hooks take the place of the window's dialogs, so no test ever waits on a
        // modal box.
        wndColourDesigner::ShowMessage = [this](QWidget*, const QString& text) { messages << text; };
        wndColourDesigner::AskUnsaved = [this] {
            // Cancel on an empty queue means a test that scripted nothing neither saves nor
            // discards.
            return answers.isEmpty() ? wndColourDesigner::Answer::Cancel : answers.takeFirst();
        };
        wndColourDesigner::SaveDestination = [this](const QString&, const QString&) { return saveTo; };
    }
    // Qt Test calls this after every test function.
    void cleanup()
    {
        if (wndColourDesigner* w = wndColourDesigner::Existing()) {
            // Marked saved first; otherwise close would ask, get Cancel from the empty queue and
            // refuse, leaving the window for the next test.
            w->canvas()->model.isSaved = true;
            w->close();
            // Delivers pending deferred deletions now, so a window deleted later after closing is
            // gone before Existing() is asked again.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        messages.clear();
        answers.clear();
    }

    // Page 1 is the image choice: with no picture open, the colorize menu is hidden, the
    // images-list action is off and undo is hidden.
    void opensOnTheImageChoice()
    {
        wndColourDesigner* w = designer();
        w->show();
        QCOMPARE(w->currentPage(), 1);
        QVERIFY(w->windowTitle().endsWith(QStringLiteral(" • ColourDesigner")));
        auto* colorize = w->menuBar()->findChild<QMenu*>(QStringLiteral("CDColorize"));
        QVERIFY(colorize && !colorize->menuAction()->isVisible());
        QVERIFY(!w->menuBar()->findChild<QAction*>(QStringLiteral("CDImagesList"))->isEnabled());
        QVERIFY(w->findChild<iButton*>(QStringLiteral("undoChange"))->isHidden());
        QCOMPARE(w->imageKit().imgFiles.keys, (QStringList{"Alpha", "Beta", "Gamma", "Hausfront"}));
        // Saved for looking at only; nothing compares this picture.
        w->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/designer_page1.png"));
    }

    // Opening Alpha moves to page 2 and lists one row per legend line, the first column in the
    // legend's first language.
    void openingAnImageListsItsRegions()
    {
        wndColourDesigner* w = openAlpha();
        QCOMPARE(w->currentPage(), 2);
        // The save name is the key with "_TVR.png" appended: Alpha gives Alpha_TVR.png.
        QCOMPARE(w->crtSaveName, QStringLiteral("Alpha_TVR.png"));
        QTableWidget* list = w->masksList();
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->item(0, 0)->text(), QStringLiteral("Wand"));
        QCOMPARE(list->item(1, 0)->text(), QStringLiteral("Tür"));
        QCOMPARE(list->item(1, 1)->text(), QStringLiteral("000200000"));
        // Column 2 reads "Original" until the region gets a colour.
        QCOMPARE(list->item(0, 2)->text(), QStringLiteral("Original"));
        QCOMPARE(w->masksIcons.size(), 2);
        QVERIFY(messages.isEmpty());
        QVERIFY(!w->findChild<iButton*>(QStringLiteral("saveChanges"))->isHidden());
        QVERIFY(w->menuBar()->findChild<QAction*>(QStringLiteral("CDSave"))->isEnabled());
    }

    // A row's icon shows the picture's shape with its own region dark grey and the other regions
    // light grey, on the square of the region's key colour, which shows above and below the
    // shape of a wide picture.
    void regionIconsShowTheRegionOnTheKeyColour()
    {
        // The table must be laid out on screen before its viewport can be grabbed.
        wndColourDesigner* w = openAlpha();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTableWidget* list = w->masksList();
        QCOMPARE(list->rowCount(), 2);
        // No row is selected, so no selection highlight covers the icon colours being checked.
        QVERIFY(list->selectedRanges().isEmpty());
        const QImage shown = list->viewport()->grab().toImage();
        const QColor region(0x55, 0x5A, 0x55), other(0xDD, 0xDD, 0xDD);
        // Alpha is 90 x 60: its shape fills the icon's rows 6 to 31; the wall is its left two
        // thirds, the door the right third.
        const struct {
            int row;
            QPoint at;
            QColor colour;
            const char* what;
        } pixels[] = {
            {0, {10, 2}, QColor::fromRgb(kWall), "wall row, key colour above the shape"},
            {0, {10, 36}, QColor::fromRgb(kWall), "wall row, key colour below the shape"},
            {0, {10, 15}, region, "wall row, the wall"},
            {0, {33, 15}, other, "wall row, the door"},
            {1, {10, 2}, QColor::fromRgb(kDoor), "door row, key colour above the shape"},
            {1, {10, 15}, other, "door row, the wall"},
            {1, {33, 15}, region, "door row, the door"},
        };
        QStringList wrong;
        for (const auto& p : pixels) {
            // The points are relative to each row's icon, so the row's top in the viewport is
            // added. At 3:2 the shape's 26 rows are 39 pixels wide, so x 10 falls in the wall's
            // two thirds and x 33 in the door's third.
            const QPoint at = p.at + QPoint(0, list->visualRect(list->model()->index(p.row, 0)).top());
            if (shown.pixelColor(at) != p.colour)
                wrong << QStringLiteral("%1: %2").arg(QString::fromLatin1(p.what), shown.pixelColor(at).name());
        }
        // Every mismatch is collected first, so one failing run names each wrong pixel with the
        // colour found there.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // Each row shows its own region's colour, also after undo and redo of other regions.
    void rowsFollowTheirOwnRegion()
    {
        wndColourDesigner* w = openAlpha();
        w->show();
        QTableWidget* list = w->masksList();
        select(w, 0);
        // Recolours the wall only; column 2 then describes the change instead of reading
        // "Original".
        applyRgb(w, 200, 60, 40);
        const QString wallText = list->item(0, 2)->text();
        QVERIFY2(wallText.contains(QStringLiteral("; \u2206L 0")), qPrintable(wallText));
        // Column 4 holds the panel's harmony parameters for that region, compared with
        // GetHarmonieParameters after the redo below.
        const QString wallTransfer = list->item(0, 4)->text();
        QVERIFY(!wallTransfer.isEmpty());
        // A copy, so later edits to the work picture cannot change this reference.
        const QImage afterWall = w->canvas()->model.WorkPicture().copy();
        QVERIFY(afterWall != w->canvas()->model.thePicture);
        // Pixel (80, 10) lies in the door (x at least 60, y below 55), so the wall change leaves
        // it as it was.
        QCOMPARE(afterWall.pixel(80, 10), w->canvas()->model.thePicture.pixel(80, 10));
        select(w, 1);
        applyRgb(w, 40, 60, 200);
        QVERIFY(list->item(1, 2)->text() != QStringLiteral("Original"));
        // The door is selected; undoing its change must not write into another row.
        select(w, 0);
        w->canvas()->model.Undo();
        QCOMPARE(list->item(1, 2)->text(), QStringLiteral("Original"));
        QCOMPARE(list->item(0, 2)->text(), wallText);
        QCOMPARE(list->item(0, 4)->text(), wallTransfer);
        // Undo brings back exactly the picture as it was after the wall change.
        QCOMPARE(w->canvas()->model.WorkPicture(), afterWall);
        QVERIFY(list->item(1, 4)->text().isEmpty());
        w->canvas()->model.Redo();
        QVERIFY(list->item(1, 2)->text() != QStringLiteral("Original"));
        // Redo puts the door's change back and the panel shows that change's parameters.
        QCOMPARE(w->panel()->GetHarmonieParameters(), list->item(1, 4)->text());
        QCOMPARE(list->item(0, 2)->text(), wallText);
        // A click on the picture selects the row of the region under it.
        const QRect shown = w->canvas()->PictureRect();
        // Two pixels inside the picture's top-left corner is wall (x below 60, y below 55), so row
        // 0 becomes selected.
        w->canvas()->ClickAt(shown.topLeft() + QPoint(2, 2));
        QCOMPARE(list->selectedRanges().value(0).topRow(), 0);
        w->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/designer_page2.png"));
        // Reverting drops every change: the door reads "Original" again and the work picture
        // equals the loaded one.
        w->revertImage_Action();
        QCOMPARE(list->item(1, 2)->text(), QStringLiteral("Original"));
        QCOMPARE(w->canvas()->model.WorkPicture(), w->canvas()->model.thePicture);
    }

    // A cancelled or failed save keeps the window and the picture; a written one lets it close.
    void unsavedPictureIsNeverLost()
    {
        wndColourDesigner* w = openAlpha();
        w->show();
        select(w, 0);
        applyRgb(w, 200, 60, 40);
        // The colour change leaves the picture unsaved, so close goes through AskUnsaved.
        QVERIFY(!w->canvas()->model.isSaved);

        answers = {wndColourDesigner::Answer::Save};
        saveTo.clear(); // the file dialog is cancelled
        // Save was chosen but the destination is empty, so the close is refused and the window
        // stays on page 2.
        QVERIFY(!w->close());
        QVERIFY(wndColourDesigner::Existing());
        QCOMPARE(w->currentPage(), 2);

        answers = {wndColourDesigner::Answer::Save};
        // The folder does not exist, so writing fails; the close is refused and the picture stays
        // unsaved.
        saveTo = folder->root + "/no such folder/Alpha_TVR.png";
        QVERIFY(!w->close());
        QVERIFY(wndColourDesigner::Existing());
        QVERIFY(!w->canvas()->model.isSaved);

        answers = {wndColourDesigner::Answer::Save};
        // saveTo still points into the missing folder, so leaving for the images list fails the
        // same way and page 2 stays.
        w->ShowImagesList();
        QCOMPARE(w->currentPage(), 2);

        answers = {wndColourDesigner::Answer::Cancel};
        QVERIFY(!w->close());
        QVERIFY(wndColourDesigner::Existing());

        // Taken before the save, to compare with what lands on disk.
        const QImage recoloured = w->canvas()->GetSavePicture();
        answers = {wndColourDesigner::Answer::Save};
        saveTo = folder->root + "/Alpha_TVR.png";
        QVERIFY(w->close());
        // The reloaded PNG is converted to RGB32 so the comparison is not spoiled by the format
        // the file comes back in.
        QCOMPARE(QImage(saveTo).convertToFormat(QImage::Format_RGB32), recoloured);
    }

    // The images page never keeps a stale choice: a click beside the thumbnails, and coming
    // back from recolouring with "Nein" to the unsaved question, leave no picture current.
    void imagesPageLeavesNoStaleChoice()
    {
        wndColourDesigner* w = designer();
        w->resize(1000, 700);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* grid = w->findChild<cvThView*>(QStringLiteral("cvView"));
        auto* paint = w->findChild<iButton*>(QStringLiteral("paintImage"));
        QAction* colorize = w->menuBar()->findChild<QAction*>(QStringLiteral("CDStartColorize"));
        // (40, 40) lies inside the first cell, so Alpha becomes the current image.
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(40, 40));
        QCOMPARE(w->crtImage, 0);
        QCOMPARE(w->crtSaveName, QStringLiteral("Alpha_TVR.png"));
        QVERIFY(paint->iEnabled());
        // Below the only row of four images.
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(40, 200));
        // A click on no cell clears the grid selection, the current image and its save name, and
        // disables painting and colorize.
        QCOMPARE(grid->SelIndex, -1);
        QCOMPARE(w->crtImage, -1);
        QVERIFY(w->crtSaveName.isEmpty());
        QVERIFY(!paint->iEnabled());
        QVERIFY(!colorize->isEnabled());

        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(40, 40));
        w->cvView_EditImage(0);
        QCOMPARE(w->currentPage(), 2);
        select(w, 0);
        applyRgb(w, 200, 60, 40);
        // "No" discards the unsaved change, so the window returns to page 1 instead of staying.
        answers = {wndColourDesigner::Answer::No};
        w->ShowImagesList();
        QCOMPARE(w->currentPage(), 1);
        QCOMPARE(grid->SelIndex, -1);
        QCOMPARE(w->crtImage, -1);
        QVERIFY(w->crtSaveName.isEmpty());
        QVERIFY(!paint->iEnabled());
        QVERIFY(!colorize->isEnabled());
        // Lets pending repaints run before the window and grid are grabbed.
        QCoreApplication::processEvents();
        w->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/designer_images_after_no.png"));
        // The frame is gone from the grid: the first cell's frame line shows the background.
        QCOMPARE(grid->grab().toImage().pixelColor(5 + 77, 5), QColor(Qt::white));
    }

    // 20 images in rows of six on a 949 x 520 grid: four rows and a 7-pixel margin below them.
    void gridHeightAndClicksBesideTheThumbnails()
    {
        // DeltaScroll carries the grid height minus the view height: 622 − 520 = 102, 520 − 520 =
        // 0, 166 − 100 = 66.
        PicFiles::Kit testKit;
        const struct {
            int images;
            QSize size;
            int height;
            int delta;
        } cases[] = {{20, {949, 520}, 622, 102}, {13, {949, 520}, 520, 0}, {0, {949, 100}, 166, 66}};
        for (const auto& c : cases) {
            testKit.imgFiles.clear();
            for (int i = 0; i < c.images; ++i)
                testKit.imgFiles.insert(QStringLiteral("Bild%1").arg(i), QStringLiteral("/nirgends/%1.png").arg(i));
            cvThView grid;
            grid.SetKit(testKit);
            // Spied before resize and drawing, so last() is what this drawing sent.
            QSignalSpy deltas(&grid, &cvThView::DeltaScroll);
            grid.resize(c.size);
            grid.DrawThumbs();
            QCOMPARE(grid.GridHeight(), c.height);
            QCOMPARE(deltas.last().at(0).toInt(), c.delta);
        }
        testKit.imgFiles.clear();
        // With the cells 157 pixels apart (the second thumbnail starts at x 164 in the card test),
        // 784 pixels hold four columns, so 12 images make three rows.
        for (int i = 0; i < 12; ++i)
            testKit.imgFiles.insert(QStringLiteral("Bild%1").arg(i), QStringLiteral("/nirgends/%1.png").arg(i));
        cvThView grid;
        grid.SetKit(testKit);
        grid.resize(784, 520);
        grid.DrawThumbs();
        // Attached only after drawing, so exactly the four presses below are counted.
        QSignalSpy selected(&grid, &cvThView::SelectedImage);
        QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(700, 10)); // right of the fourth cell
        QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(3, 460)); // below the last row
        // Each press sends SelectedImage, also beside or below the cells, where it sends -1 and
        // clears the selection.
        QCOMPARE(selected.size(), 4);
        QCOMPARE(selected.at(0).at(0).toInt(), 0);
        QCOMPARE(selected.at(1).at(0).toInt(), -1);
        QCOMPARE(selected.at(2).at(0).toInt(), 0);
        QCOMPARE(selected.at(3).at(0).toInt(), -1);
        QCOMPARE(grid.SelIndex, -1);
    }

    // The grid keeps the thumbnails it has read between drawings: a changed, a new and a
    // removed thumbnail file show as a grid drawn afresh shows them.
    void gridShowsThumbnailFilesAsTheyAreNow()
    {
        PicFiles::Kit testKit;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Each write sets the file's modification time secondsAgo back, so rewriting Eins at 50
        // seconds ago differs from its first write at 100 even within the same second.
        const auto write = [&](const QString& key, const QColor& colour, QSize size, int secondsAgo) {
            QImage thumb(size, QImage::Format_RGB32);
            thumb.fill(colour);
            const QString path = dir.filePath(key + QStringLiteral(".png"));
            QVERIFY(thumb.save(path));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
        };
        testKit.imgFiles.clear();
        testKit.imgThumbs.clear();
        // Drei gets a thumbnail path whose file does not exist yet, so it first shows as a card.
        for (const QString& key : {QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")}) {
            testKit.imgFiles.insert(key, dir.filePath(key + QStringLiteral("_bild.png")));
            testKit.imgThumbs.insert(key, dir.filePath(key + QStringLiteral(".png")));
        }
        write(QStringLiteral("Eins"), Qt::red, {150, 145}, 100);
        write(QStringLiteral("Zwei"), Qt::green, {150, 145}, 100);
        cvThView grid;
        grid.SetKit(testKit);
        grid.resize(600, 400);
        grid.DrawThumbs();
        // 40 pixels into the cell lies inside the thumbnail, which starts 7 pixels in and is 150 x
        // 145.
        const auto shown = [](cvThView& g, int cell) { return g.grab().toImage().pixelColor(g.CellRect(cell).topLeft() + QPoint(40, 40)); };
        QCOMPARE(shown(grid, 0), QColor(Qt::red));
        QCOMPARE(shown(grid, 1), QColor(Qt::green));
        write(QStringLiteral("Eins"), Qt::blue, {150, 145}, 50);   // changed
        write(QStringLiteral("Drei"), Qt::yellow, {150, 145}, 50); // new
        // Zwei loses its thumbnail file, so the redrawn grid must show its card instead of the old
        // picture.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("Zwei.png"))));
        grid.DrawThumbs();
        // A grid drawn for the first time is the reference: the reused grid must match it pixel
        // for pixel.
        cvThView fresh;
        fresh.SetKit(testKit);
        fresh.resize(600, 400);
        fresh.DrawThumbs();
        QCOMPARE(shown(grid, 0), QColor(Qt::blue));
        QCOMPARE(shown(grid, 2), QColor(Qt::yellow));
        QCOMPARE(grid.grab().toImage(), fresh.grab().toImage());
    }

    // The grid paints only the rows in view, straight from its thumbnails; what shows is what a
    // picture of the whole grid, cut at the scroll position, shows: thumbnails, a card for an
    // image without one, the top-left card of a larger thumbnail, the selection frame reaching
    // into the next row, at every scroll position and after a resize.
    void gridPaintsAsAPictureOfTheWholeGrid()
    {
        PicFiles::Kit testKit;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        testKit.imgFiles.clear();
        testKit.imgThumbs.clear();
        for (int i = 0; i < 17; ++i) {
            const QString key = QStringLiteral("Bild%1").arg(i);
            testKit.imgFiles.insert(key, dir.filePath(key + QStringLiteral("_bild.png")));
            // Images 3, 8 and 13 get no thumbnail file.
            if (i % 5 == 3)
                continue; // no thumbnail: the card with the key
            const QString path = dir.filePath(key + QStringLiteral(".png"));
            testKit.imgThumbs.insert(key, path);
            // Cell 7's thumbnail is larger than its cell; the others have a picture in them.
            QImage thumb(i == 7 ? QSize(200, 330) : QSize(150, 145), QImage::Format_RGB32);
            // Hue and the inner rectangle's position both change with i, so no two thumbnails look
            // alike and a shifted cell shows up.
            thumb.fill(QColor::fromHsv(i * 20, 180, 220));
            QPainter p(&thumb);
            p.fillRect(10 + i, 20, 60, 40, QColor::fromHsv(i * 20 + 180, 250, 120));
            p.end();
            QVERIFY(thumb.save(path));
        }
        // The grid as one picture of all its rows, drawn cell after cell.
        const auto wholeGrid = [&](const cvThView& g) {
            // Width at least 1, since a zero-width QImage is null and could not be painted.
            QImage area(std::max(1, g.width()), g.GridHeight(), QImage::Format_RGB32);
            area.fill(Qt::white);
            QPainter p(&area);
            for (int i = 0; i < testKit.imgFiles.count(); ++i) {
                const QRect cell = g.CellRect(i);
                // Keys are taken in the kit's order, which is the order of the cells.
                const QString key = testKit.imgFiles.keys.at(i);
                const QImage thumb(testKit.imgThumbs.value(key));
                if (!thumb.isNull()) {
                    // Only the top-left 150 x 145 of a thumbnail is shown, 7 pixels into the cell;
                    // cell 7's 200 x 330 picture is cut that way.
                    p.drawImage(cell.topLeft() + QPoint(7, 7), thumb.copy(0, 0, 150, 145));
                } else {
                    // The card for a missing thumbnail: grey outline, light fill, the key written
                    // near its bottom.
                    p.setPen(QColor(0xCB, 0xCB, 0xCB));
                    p.setBrush(QColor(0xF4, 0xF4, 0xF4));
                    p.drawRoundedRect(QRectF(cell.left() + 7.5, cell.top() + 7.5, 149, 144), 4, 4);
                    p.setPen(QColor(0x80, 0x80, 0x80));
                    p.drawText(QRect(cell.left() + 12, cell.top() + 128, 140, 20), Qt::AlignLeft | Qt::AlignTop, key);
                }
                // The selection frame lies 2 pixels outside the thumbnail, so it reaches 5 pixels
                // before the cell and into its neighbours.
                if (i == g.SelIndex) {
                    p.setPen(QPen(QColor(0x55, 0x5A, 0x55), 1));
                    p.setBrush(Qt::NoBrush);
                    p.drawRoundedRect(QRectF(cell.left() + 5.5, cell.top() + 5.5, 153, 148), 5, 5);
                }
            }
            return area;
        };
        const struct {
            QSize size;
            int selected;
            int scroll;
        } states[] = {{{640, 400}, -1, 0},   {{640, 400}, 2, 0},    {{640, 400}, 6, 150},
                      {{640, 400}, 7, 77},   {{640, 400}, 13, 1000}, {{500, 300}, 0, 333},
                      {{949, 520}, 16, 40},  {{949, 700}, 9, 0},     {{160, 200}, 4, 500},
                      // Only the frame of the cell above, only the large thumbnail's lower part.
                      {{640, 400}, 1, 153},  {{640, 400}, -1, 310}};
        // One grid is reused for every state, so each resize, selection and scroll starts from the
        // previous state.
        cvThView grid;
        grid.SetKit(testKit);
        for (const auto& s : states) {
            grid.resize(s.size);
            grid.SelIndex = s.selected;
            grid.DrawThumbs();
            grid.ScrollMe(s.scroll);
            // Converted to RGB32 so the format matches the reference picture.
            const QImage shown = grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The reference is cut at the grid's own scroll position and size.
            const QImage expected = wholeGrid(grid).copy(0, grid.scrollY, grid.width(), grid.height());
            QVERIFY2(shown == expected, qPrintable(QStringLiteral("%1 x %2, selected %3, scrolled %4")
                                                       .arg(s.size.width()).arg(s.size.height())
                                                       .arg(s.selected).arg(grid.scrollY)));
        }
    }

    // Each thumbnail shows in its own card, a larger one cut to its top-left 150 x 145 pixels;
    // the selected cell has a 1-pixel frame 2 pixels outside its thumbnail, rounded on 10 x 10
    // pixels at the corners.
    void gridShowsEachThumbnailInItsCard()
    {
        PicFiles::Kit testKit;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        testKit.imgFiles.clear();
        testKit.imgThumbs.clear();
        const struct {
            const char* key;
            QSize size;
            QColor colour;
        } images[] = {{"Gross", {400, 330}, Qt::red}, {"Klein", {150, 145}, Qt::green}};
        for (const auto& image : images) {
            const QString key = QString::fromLatin1(image.key);
            QImage thumb(image.size, QImage::Format_RGB32);
            thumb.fill(image.colour);
            // Gross is 400 x 330 and must be cut to its top-left 150 x 145; Klein fits exactly.
            QVERIFY(thumb.save(dir.filePath(key + QStringLiteral(".png"))));
            testKit.imgFiles.insert(key, dir.filePath(key + QStringLiteral("_bild.png")));
            testKit.imgThumbs.insert(key, dir.filePath(key + QStringLiteral(".png")));
        }
        cvThView grid;
        grid.SetKit(testKit);
        grid.resize(640, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.DrawThumbs();
        // (80, 80) lies in the first cell, so Gross is selected and framed.
        QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(80, 80));
        QCOMPARE(grid.SelIndex, 0);
        const QImage shown = grid.grab().toImage();
        // The thumbnail spans x 7 to 156 and y 7 to 151; the frame lies 2 pixels out, on x 5 and
        // 158 and y 5 and 153, with the gap between them white.
        const QColor frame(0x55, 0x5A, 0x55), white(Qt::white);
        const struct {
            QPoint at;
            QColor colour;
            const char* what;
        } pixels[] = {
            {{7, 7}, Qt::red, "first thumbnail, top left"},
            {{156, 151}, Qt::red, "first thumbnail, bottom right"},
            {{160, 80}, white, "right of the first thumbnail"},
            {{164, 80}, Qt::green, "second thumbnail"},
            {{80, 155}, white, "below the first thumbnail"},
            {{300, 200}, white, "below the second cell"},
            {{80, 5}, frame, "frame, top"},
            {{80, 153}, frame, "frame, bottom"},
            {{5, 80}, frame, "frame, left"},
            {{158, 80}, frame, "frame, right"},
            {{80, 4}, white, "above the frame"},
            {{80, 6}, white, "inside the frame, top"},
            {{6, 80}, white, "inside the frame, left"},
            {{157, 80}, white, "inside the frame, right"},
            {{80, 154}, white, "below the frame"},
            {{5, 5}, white, "rounded corner"},
            {{158, 153}, white, "rounded corner, bottom right"},
        };
        QStringList wrong;
        for (const auto& p : pixels)
            if (shown.pixelColor(p.at) != p.colour)
                wrong << QStringLiteral("%1 at (%2, %3): %4").arg(QString::fromLatin1(p.what))
                             .arg(p.at.x()).arg(p.at.y()).arg(shown.pixelColor(p.at).name());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    void unopenableImageKeepsTheChoice()
    {
        wndColourDesigner* w = designer();
        // Index 2 is Gamma, a file that holds only text.
        w->cvView_EditImage(2); // Gamma: not a picture
        QCOMPARE(w->currentPage(), 1);
        QVERIFY(w->findChild<iButton*>(QStringLiteral("saveChanges"))->isHidden());
        QVERIFY(!w->menuBar()->findChild<QAction*>(QStringLiteral("CDSave"))->isEnabled());
        // The window shows exactly one message naming the image and its file, and stays on the
        // image choice with saving disabled.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("Das Bild „Gamma“ kann nicht geöffnet werden.\nBild „Gamma.png“: ")),
                 qPrintable(messages[0]));
        // A cut mask is refused whole: its decoder would fill the missing part with grey.
        const QString maskPath = folder->root + "/Images/Masks/Alpha_mask.png";
        QImage mask(maskPath);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && mask.save(&buffer, "JPEG"));
        QFile cut(maskPath);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(jpeg.left(jpeg.size() / 2));
        cut.close();
        messages.clear();
        // Alpha must then fail to open with the damaged mask named in the message.
        w->cvView_EditImage(0); // Alpha
        QCOMPARE(w->currentPage(), 1);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QStringLiteral("Maske „Alpha_mask.png“: Das Bild ist beschädigt oder abgeschnitten.")),
                 qPrintable(messages[0]));
        // Rewrites the whole kit, restoring Alpha's mask for the tests that follow.
        writeKit(folder->root);
        // An image without a legend opens with no regions.
        w->cvView_EditImage(1);
        QCOMPARE(w->currentPage(), 2);
        QCOMPARE(w->masksList()->rowCount(), 0);
    }

    void legendProblemsAreTold()
    {
        QFile legend(folder->root + "/Images/Masks/Alpha_masks.txt");
        QVERIFY(legend.open(QIODevice::WriteOnly));
        // One code has seven digits and the other is not found in Alpha's mask.
        legend.write("ge|en\n2000000     Wand|Wall\n000000200   Dach|Roof\n");
        legend.close();
        wndColourDesigner* w = openAlpha();
        // Both lines still become rows; the problems are only reported.
        QCOMPARE(w->masksList()->rowCount(), 2);
        // Both problems arrive in a single message, one part for each line.
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].startsWith(QStringLiteral("Die Bereichsliste „Alpha_masks.txt“ ist fehlerhaft")));
        QVERIFY(messages[0].contains(QStringLiteral("hat nicht neun Ziffern")));
        QVERIFY(messages[0].contains(QStringLiteral("000000200 kommt im Maskenbild nicht vor")));
        // Puts Alpha's legend back as writeKit writes it.
        writeKit(folder->root);
    }

    // A shipped scene with its façade, roof and door recoloured: every other pixel stays.
    void recoloursAShippedScene()
    {
        wndColourDesigner* w = designer();
        w->resize(1200, 800);
        w->show();
        // Hausfront is looked up by name, so its position in the kit does not matter.
        w->cvView_EditImage(static_cast<int>(w->imageKit().imgFiles.keys.indexOf(QStringLiteral("Hausfront"))));
        QCOMPARE(w->currentPage(), 2);
        QTableWidget* list = w->masksList();
        // The shipped legend has eleven regions, and opening it raises no message.
        QCOMPARE(list->rowCount(), 11);
        QVERIFY(messages.isEmpty());
        const struct {
            const char* region;
            int r, g, b;
        } changes[] = {{"Fassade", 176, 206, 222}, {"Dach", 70, 74, 82}, {"Haustür", 232, 190, 40},
                       {"Fensterläden", 150, 40, 50}};
        for (const auto& c : changes) {
            // Each region name must appear in exactly one row.
            const auto found = list->findItems(QString::fromUtf8(c.region), Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            select(w, found.first()->row());
            applyRgb(w, c.r, c.g, c.b);
        }
        const PainterModel& m = w->canvas()->model;
        // Replaying the recorded history must give the same picture as the one edited step by
        // step.
        QCOMPARE(m.WorkPicture(), m.RebuildFromHistory());
        const QImage& mask = m.theMask;
        const QRgb sky = 0x3C78C8;
        // Every seventh pixel in both directions: where the mask's key, alpha masked off, equals
        // that colour, the recoloured picture must still match the original.
        for (int y = 0; y < mask.height(); y += 7)
            for (int x = 0; x < mask.width(); x += 7)
                if ((mask.pixel(x, y) & 0xFFFFFFu) == sky)
                    QCOMPARE(m.WorkPicture().pixel(x, y), m.thePicture.pixel(x, y));
        w->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/designer_recoloured.png"));
        m.WorkPicture().scaled(800, 600, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .save(QStringLiteral(TEST_OUTPUT_DIR "/designer_recoloured_picture.png"));
        // Marked saved so the close in cleanup is not held by the unsaved question.
        w->canvas()->model.isSaved = true;
    }

    void canvasFitsWithoutEnlarging()
    {
        // The picture is centred and scaled down to fit but never enlarged. 300 x 200 stays that
        // size at ((725 − 300) / 2, (520 − 200) / 2) = (212, 160); 1600 x 1200 scales by 520 /
        // 1200 to 693 x 520 at x 16; 400 x 1000 becomes 208 x 520 at x 258.
        struct Case {
            QSize picture, canvas;
            QRect shown;
        } cases[] = {
            {{724, 100}, {725, 520}, {0, 210, 725, 100}}, // one side equal: stretched by a pixel
            {{300, 200}, {725, 520}, {212, 160, 300, 200}},
            {{1600, 1200}, {725, 520}, {16, 0, 693, 520}},
            {{400, 1000}, {725, 520}, {258, 0, 208, 520}},
        };
        for (const Case& c : cases) {
            cvPainter canvas;
            canvas.resize(c.canvas);
            QImage picture(c.picture, QImage::Format_RGB32);
            picture.fill(Qt::gray);
            QImage mask(c.picture, QImage::Format_RGB32);
            mask.fill(qRgb(200, 0, 0));
            canvas.Init(picture, mask);
            QCOMPARE(canvas.PictureRect(), c.shown);
            const QRect r = c.shown;
            // QRect's right() and bottom() are the last pixels inside, so those count and one
            // pixel past them does not.
            QVERIFY(canvas.MouseIsInThePictureArea(r.right(), r.bottom()));
            QVERIFY(!canvas.MouseIsInThePictureArea(r.right() + 1, r.top()));
            QVERIFY(!canvas.MouseIsInThePictureArea(r.left(), r.bottom() + 1));
        }
    }

    // The palette's row: the loading window scans the program folder's kit, then shows the designer.
    void opensThroughTheLoadingWindow()
    {
        ToolsActions::RegisterTools();
        // Opening the designer tool from the registry shows the loading window first.
        QWidget* loader = ToolRegistry::Open(QStringLiteral("designer"));
        QVERIFY(loader);
        QPointer<wndColorDesignerStart> start = wndColorDesignerStart::Existing();
        QVERIFY(start);
        QCOMPARE(start->folders.ImgFolder, folder->root + "/Images/Pictures");
        // A single 500 ms timer starts the load, so the window can show before the scan.
        QCOMPARE(start->tmrLoad.interval(), 500);
        QVERIFY(start->tmrLoad.isSingleShot());
        QCOMPARE(start->windowTitle(), QStringLiteral("ColourDesigner"));
        QCOMPARE(start->size(), QSize(500, 150));
        QWidget* bar = start->findChild<QWidget*>(QStringLiteral("rctLoader"));
        QVERIFY(bar);
        // Before any progress the bar is one pixel wide, at (179, 129) on the loading window.
        QCOMPARE(bar->mapTo(start, QPoint(0, 0)), QPoint(179, 129));
        QCOMPARE(bar->size(), QSize(1, 7));
        start->SetProgress(171);
        start->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/designer_loading.png"));
        // The bar lies on the backdrop's track: white where it has grown, the track beyond it.
        const QImage shot = start->grab().toImage();
        // After SetProgress(171) the bar covers x 259 but not x 429.
        QCOMPARE(shot.pixelColor(179 + 80, 132), QColor(Qt::white));
        QVERIFY(shot.pixelColor(179 + 250, 132) != QColor(Qt::white));
        // The timeout is fired by hand, so the test does not wait the 500 ms.
        QMetaObject::invokeMethod(&start->tmrLoad, "timeout");
        // The QPointer is still set: the window is closed but its deletion is deferred.
        QVERIFY(start); // closed, and deleted only later
        // After loading, the bar spans its full 285 pixels.
        QCOMPARE(bar->geometry(), QRect(179, 129, 285, 7));
        // QTRY_VERIFY keeps the event loop running until the designer is shown or the wait ends.
        QTRY_VERIFY(wndColourDesigner::Existing() && wndColourDesigner::Existing()->isVisible());
        // The scan writes a mask for Beta, which had none.
        QVERIFY(QFile::exists(folder->root + "/Images/Masks/Beta_mask.png"));
        QCOMPARE(wndColourDesigner::Existing()->imageKit().imgFiles.count(), 4);
        QCOMPARE(wndColourDesigner::Existing()->currentPage(), 1);
        wndColourDesigner::Existing()->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/designer_images_page.png"));
    }

    // Opening the designer from the palette while its window is open scans the kit again and
    // brings the window forward: its grid then shows the new kit, keeps its choice by name, and
    // a double click on a card opens the picture the card shows. Started with a kit that gained
    // a picture, and with an empty kit that gained all of its pictures.
    void reopeningShowsTheKitAsScannedAgain()
    {
        ToolsActions::RegisterTools();
        const QString pictures = folder->root + "/Images/Pictures";
        const QString aside = folder->root + "/aside";
        QVERIFY(QDir().mkpath(aside));
        // One solid colour, so a single pixel proves which picture a card or canvas shows.
        const QColor apple(0xB0, 0x20, 0xC0);
        QImage picture(90, 60, QImage::Format_RGB32);
        picture.fill(apple);
        QVERIFY(picture.save(aside + "/Aquarell.png"));
        // Whatever happens, the kit is put back as it was.
        const auto restore = qScopeGuard([&] {
            for (const QString& name : QDir(aside).entryList(QDir::Files))
                if (name != QLatin1String("Aquarell.png"))
                    QFile::rename(aside + QLatin1Char('/') + name, pictures + QLatin1Char('/') + name);
            QFile::remove(aside + "/Aquarell.png");
            QFile::remove(pictures + "/Aquarell.png");
        });
        const auto move = [](const QString& from, const QString& to) {
            for (const QString& name : QDir(from).entryList(QDir::Files))
                QVERIFY(QFile::rename(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name));
        };
        // The palette's button, then the loading window's scan.
        const auto openDesigner = [] {
            // The same palette action the user triggers, which opens the loading window.
            ToolsActions::ToolAction(10);
            QPointer<wndColorDesignerStart> start = wndColorDesignerStart::Existing();
            QVERIFY(start);
            // Fired by hand so the scan starts at once.
            QMetaObject::invokeMethod(&start->tmrLoad, "timeout");
            QTRY_VERIFY(wndColourDesigner::Existing() && wndColourDesigner::Existing()->isVisible());
            // Deletes the closed loading window now, so the next call finds no old one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // The card showing key: the centre of its thumbnail's picture well.
        const auto cardCentre = [](cvThView* grid, int index) { return grid->CellRect(index).topLeft() + QPoint(7 + 75, 7 + 62); };

        // Run once with a kit that gains one picture and once with an empty kit that gains all its
        // pictures.
        for (const bool emptyFirst : {false, true}) {
            const QString name = emptyFirst ? QStringLiteral("empty kit first") : QStringLiteral("one picture added");
            if (emptyFirst)
                move(pictures, aside);
            openDesigner();
            // QVERIFY inside the lambda only leaves the lambda, so a failure there is checked here
            // to stop the test.
            QVERIFY(!QTest::currentTestFailed());
            QPointer<wndColourDesigner> w = wndColourDesigner::Existing();
            w->resize(1000, 700);
            auto* grid = w->findChild<cvThView*>(QStringLiteral("cvView"));
            QCOMPARE(w->imageKit().imgFiles.count(), emptyFirst ? 0 : 4);
            if (!emptyFirst) {
                // Beta chosen, by a click on its card.
                QTest::mouseClick(grid, Qt::LeftButton, {}, cardCentre(grid, 1));
                QCOMPARE(w->crtSaveName, QStringLiteral("Beta_TVR.png"));
            }
            move(aside, pictures);
            // The second opening must reuse the open window and give it the kit as it is now.
            openDesigner();
            QVERIFY(!QTest::currentTestFailed());
            QCOMPARE(wndColourDesigner::Existing(), w.data());
            // Aquarell sorts second, so Beta moves from index 1 to index 2.
            QCOMPARE(w->imageKit().imgFiles.keys, (QStringList{"Alpha", "Aquarell", "Beta", "Gamma", "Hausfront"}));
            // The new picture's card, and the whole grid as drawn afresh from the kit as it is now.
            const QImage shown = grid->grab().toImage();
            QVERIFY2(shown.pixelColor(cardCentre(grid, 1)) == apple,
                     qPrintable(name + QStringLiteral(": ") + shown.pixelColor(cardCentre(grid, 1)).name()));
            cvThView fresh;
            fresh.SetKit(w->imageKit());
            fresh.resize(grid->size());
            // The reference grid is selected where Beta now sits, since the choice is kept by
            // name, not by index.
            fresh.SelIndex = emptyFirst ? -1 : 2;
            fresh.DrawThumbs();
            QVERIFY2(shown.convertToFormat(QImage::Format_RGB32) ==
                         fresh.grab().toImage().convertToFormat(QImage::Format_RGB32),
                     qPrintable(name));
            // The choice stays with Beta.
            QCOMPARE(grid->SelIndex, emptyFirst ? -1 : 2);
            QCOMPARE(w->crtImage, emptyFirst ? -1 : 2);
            QCOMPARE(w->crtSaveName, emptyFirst ? QString() : QStringLiteral("Beta_TVR.png"));
            // A double click on the card showing the new picture opens it.
            QTest::mouseDClick(grid, Qt::LeftButton, {}, cardCentre(grid, 1));
            QCOMPARE(w->currentPage(), 2);
            QCOMPARE(w->crtSaveName, QStringLiteral("Aquarell_TVR.png"));
            // (45, 30) is the middle of the 90 x 60 picture, filled with the test colour.
            QCOMPARE(w->canvas()->model.thePicture.pixelColor(45, 30), apple);
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Aquarell goes back aside, so the next run starts with the kit as before.
            QVERIFY(QFile::rename(pictures + "/Aquarell.png", aside + "/Aquarell.png"));
        }
    }

    // While the loading window scans the kit again, an open designer goes on showing the kit it
    // has, its choice with it, until the scan is done.
    void anOpenDesignerKeepsItsKitWhileTheScanRuns()
    {
        ToolsActions::RegisterTools();
        const auto openDesigner = [](const std::function<void()>& duringScan) {
            ToolsActions::ToolAction(10);
            QPointer<wndColorDesignerStart> start = wndColorDesignerStart::Existing();
            QVERIFY(start);
            // Runs at the scan's first turn of the event loop.
            if (duringScan)
                QTimer::singleShot(0, start, duringScan);
            QMetaObject::invokeMethod(&start->tmrLoad, "timeout");
            QTRY_VERIFY(wndColourDesigner::Existing() && wndColourDesigner::Existing()->isVisible());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        openDesigner({});
        QVERIFY(!QTest::currentTestFailed());
        QPointer<wndColourDesigner> w = wndColourDesigner::Existing();
        w->resize(1000, 700);
        auto* grid = w->findChild<cvThView*>(QStringLiteral("cvView"));
        // Selects Beta, so the kit and the choice are both in place before the second scan.
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(1).center());
        QCOMPARE(w->crtSaveName, QStringLiteral("Beta_TVR.png"));
        const QImage before = grid->grab().toImage();
        bool looked = false;
        openDesigner([&] {
            looked = true;
            // During the scan the grid must look as before and still map cell 3's centre to cell
            // 3.
            QVERIFY2(grid->grab().toImage() == before, "the grid changed while the scan ran");
            QCOMPARE(grid->CellAt(grid->CellRect(3).center()), 3);
        });
        QVERIFY(looked);
        QCOMPARE(grid->grab().toImage(), before);
        // The same kit is found again, so the choice stays on Beta at index 1.
        QCOMPARE(w->crtImage, 1);
    }

    void printsOneSheetToPdf()
    {
        wndColourDesigner* w = openAlpha();
        select(w, 0);
        // Both regions are recoloured, so the printout has two colours to list.
        applyRgb(w, 200, 60, 40);
        select(w, 1);
        applyRgb(w, 40, 60, 200);
        const QString pdf = QStringLiteral(TEST_OUTPUT_DIR "/designer_printout.pdf");
        QFile::remove(pdf);
        // Replaces the print dialog: output goes to a PDF file on an A4 page and the hook answers
        // true.
        wndColourDesigner::PreparePrinter = [pdf](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::A4));
            return true;
        };
        w->PrintImage();
        QVERIFY(QFile::exists(pdf));
        // The PDF's existence is checked first; the text checks need pdftotext.
        if (tool("pdftotext").isEmpty())
            QSKIP("pdftotext is not installed");
        QProcess p;
        p.start(tool("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished());
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // Text extraction joins the label and value, giving "Größe90 x 60 Pixel".
        for (const char* expected : {"ColourDesigner", "Alpha", "Größe90 x 60 Pixel", "Verwendete Farben",
                                     "TAVORIN 5.0 | ColourDesigner"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
        if (!tool("pdftoppm").isEmpty()) {
            // The page rendered: the picture band holds the recoloured wall, the dots their colours.
            const QString png = QStringLiteral(TEST_OUTPUT_DIR "/designer_printout");
            QProcess r;
            r.start(tool("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                       QStringLiteral("-singlefile"), pdf, png});
            QVERIFY(r.waitForFinished());
            const QImage page(png + QStringLiteral(".png"));
            // A4 at 72 dpi renders to 595 x 842 pixels, one pixel per point.
            QCOMPARE(page.size(), QSize(595, 842));
            // 90 x 60 pixels print at their own size, centred in the band from y 69 to 581.
            const QColor wall = page.pixelColor(297 - 45 + 10, 69 + (512 - 60) / 2 + 10);
            // The wall was recoloured to (200, 60, 40), so red must clearly exceed blue.
            QVERIFY2(wall.red() > wall.blue() + 40, qPrintable(wall.name()));
            const QColor firstDot = page.pixelColor(57 + 10, static_cast<int>(842 - 196.37 - 35 + 10));
            QVERIFY2(firstDot.red() > firstDot.blue() + 40, qPrintable(firstDot.name()));

            // The title's baseline where the sheet puts it: zoom · 30 + A − (S − A) device units,
            // S the 12 points in device units and A the font's ascent at that size. Its first
            // letters ("Co") sit on the baseline.
            QPrinter probe(QPrinter::HighResolution);
            probe.setOutputFormat(QPrinter::PdfFormat);
            const double zoom = probe.resolution() / 72.0;
            QFont title(QStringLiteral("Arial"));
            const int S = static_cast<int>(zoom * 12);
            title.setPixelSize(S);
            title.setBold(true);
            const int A = QFontMetrics(title).ascent();
            // Rounded down in device units, then back to points. With zoom 2, S 24 and A 22 it
            // gives (60 + 22 − 2) / 2 = 40 points.
            const double baseline = static_cast<int>(zoom * 30 + A - (S - A)) / zoom;
            QProcess fine;
            // 288 dpi is four pixels per point, so the ink's bottom can be measured to a quarter
            // point.
            fine.start(tool("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("288"),
                                          QStringLiteral("-singlefile"), pdf, png + QStringLiteral("_288")});
            QVERIFY(fine.waitForFinished());
            const QImage big(png + QStringLiteral("_288.png"));
            int lastRow = -1;
            // Searches 25 to 48 points down and 57 to 70 points across, where the title's first
            // letters sit, for the lowest dark row.
            for (int y = 25 * 4; y < 48 * 4; ++y)
                for (int x = 57 * 4; x < 70 * 4; ++x)
                    if (qGray(big.pixel(x, y)) < 128)
                        lastRow = y;
            // One is added because the ink ends at the lower edge of its last row; dividing by 4
            // gives points.
            const double inkBottom = (lastRow + 1) / 4.0;
            QVERIFY2(qAbs(inkBottom - baseline) <= 0.35,
                     qPrintable(QStringLiteral("ink ends at %1 pt, baseline %2 pt").arg(inkBottom).arg(baseline)));
        }
        // Refused without an image.
        w->crtImage = -1;
        messages.clear();
        w->PrintImage();
        QCOMPARE(messages, QStringList{QStringLiteral("You must work on an image for this feature.")});
    }
};

// Creates the application and runs every private slot in order, with cleanup after each.
QTEST_MAIN(DesignerWindowTest)
#include "wndColourDesigner_test.moc"
