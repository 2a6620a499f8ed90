#include "../../ToolsFixture.h"
#include "../../../platform/pdf/PdfToolsForTests.h"

#include "app/ToolsActions.h"
#include "controls/barCanvas.h"
#include "controls/iButton.h"
#include "controls/movingBubble.h"
#include "controls/pick/registeredListBox.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/pictures/VariationCells.h"
#include "platform/pictures/VariationPictures.h"
#include "platform/shell/ToolRegistry.h"
#include "tools/variation/ui/mnuColVariation.h"
#include "tools/variation/ui/variationCanvas.h"
#include "tools/variation/ui/wndColourVariation.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>
#include <vector>

namespace VC = VariationCells;
using Lab = VariationGrid::Lab;

class VariationWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ToolsProgramFolder> folder;

    static wndColourVariation* open()
    {
        CloseToolWindow<wndColourVariation>();
        return wndColourVariation::Get();
    }
    template <typename T> static T* child(QWidget* w, const QString& name) { return NamedChild<T>(w, name); }
    static variationCanvas* vars(QWidget* w) { return child<variationCanvas>(w, QStringLiteral("vars")); }
    static ColorInputPanel* panel(QWidget* w) { return child<ColorInputPanel>(w, QStringLiteral("inputColor")); }
    static iButton* zoom(QWidget* w, int i) { return child<iButton>(w, QStringLiteral("zoomLAB%1").arg(i)); }
    static iButton* doredo(QWidget* w, int i) { return child<iButton>(w, QStringLiteral("doredo%1").arg(i)); }
    static QString units(QWidget* w, const char* array, int i)
    {
        return child<QLabel>(w, QStringLiteral("%1%2").arg(QLatin1String(array)).arg(i))->text();
    }
    static void setColour(QWidget* w, double L, double a, double b)
    {
        panel(w)->SetUserColor(QStringLiteral("L*a*b*"), L, a, b, 0, false, true);
    }
    // Presses on the field at canvas points, as the mouse does: press, then release.
    static void click(QWidget* w, const QPoint& p)
    {
        QTest::mouseMove(vars(w), p);
        QTest::mousePress(vars(w), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(vars(w), Qt::LeftButton, Qt::NoModifier, p);
    }
    // Runs the bubble's timer until its flight has landed.
    static void land(QWidget* w)
    {
        auto* bubble = child<movingBubble>(w, QStringLiteral("theBubble"));
        QSignalSpy landed(bubble, &movingBubble::AnimationCompleted);
        for (int i = 0; i < 200 && landed.isEmpty() && bubble->moveTimer(); ++i)
            QMetaObject::invokeMethod(bubble->moveTimer(), "timeout", Qt::DirectConnection);
        QCOMPARE(landed.size(), 1);
    }
    static bool near(const CompleteColor& c, double L, double a, double b)
    {
        return std::abs(c.L() - L) < 1e-6 && std::abs(c.a - a) < 1e-6 && std::abs(c.b - b) < 1e-6;
    }
    static QPoint ring(int k, int j) { return VC::RingPoint(k, j); }
    // A freshly opened window at a centre (L* below 0: the start colour), after presses of
    // step buttons.
    struct State {
        Lab centre;
        std::vector<int> zooms;
    };
    static wndColourVariation* openAt(const State& state)
    {
        wndColourVariation* w = open();
        if (state.centre.L >= 0)
            setColour(w, state.centre.L, state.centre.a, state.centre.b);
        for (int i : state.zooms)
            w->zoomLAB_Action(i);
        return w;
    }
    static QPoint column(int s) { return {VC::LColumnX, VC::LCellY(s)}; }

private slots:
    void initTestCase()
    {
        folder = std::make_unique<ToolsProgramFolder>();
        ToolsActions::RegisterTools();
    }
    void cleanupTestCase()
    {
        if (auto* fs = wndFullScreen::Existing())
            fs->close();
        if (auto* w = wndColourVariation::Existing())
            delete w;
        folder.reset();
    }

    // Palette button 1: widths 5 on every axis, labels of the multiples of 5 with the centre
    // labels hidden, every step button on, the lock pressed, undo and redo off, the field
    // around the start colour.
    void opensInItsStartState()
    {
        CloseToolWindow<wndColourVariation>();
        ToolsActions::ToolAction(1);
        wndColourVariation* w = wndColourVariation::Existing();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("TAVORIN • Farbvariation"));
        QCOMPARE(w->Content()->size(), QSize(1022, 558));
        QCOMPARE(vars(w)->geometry(), QRect(353, 31, 557, 456));
        QCOMPARE(w->zoomIndexes, (std::array<int, 3>{6, 6, 6}));
        for (int i = 0; i < 6; ++i)
            QVERIFY(zoom(w, i)->iEnabled());
        QCOMPARE(child<iButton>(w, QStringLiteral("lockAB"))->Value, 1);
        QVERIFY(w->lockedab);
        QVERIFY(!doredo(w, 0)->iEnabled());
        QVERIFY(!doredo(w, 1)->iEnabled());
        w->Event_EnableMenuItems();
        QVERIFY(!mnuColVariation::Existing()->VariationUndo()->isEnabled());
        QVERIFY(!mnuColVariation::Existing()->VariationRedo()->isEnabled());
        QVERIFY(mnuColVariation::Existing()->VariationPDF()->isEnabled());
        QCOMPARE(units(w, "bunits", 0), QStringLiteral("-25.0"));
        QCOMPARE(units(w, "bunits", 10), QStringLiteral("25.0"));
        QCOMPARE(units(w, "aunits", 0), QStringLiteral("25.0"));
        QCOMPARE(units(w, "aunits", 10), QStringLiteral("-25.0"));
        QCOMPARE(units(w, "lunits", 0), QStringLiteral("25.0"));
        QCOMPARE(units(w, "lunits", 9), QStringLiteral("-20.0"));
        for (const char* a : {"aunits", "bunits", "lunits"})
            QVERIFY(!child<QLabel>(w, QStringLiteral("%1%2").arg(QLatin1String(a)).arg(5))->isVisibleTo(w));
        QCOMPARE(child<QLabel>(w, QStringLiteral("stepslabels0"))->text(), QStringLiteral("Schrittweite a*"));
        QCOMPARE(child<QLabel>(w, QStringLiteral("stepslabels1"))->text(), QStringLiteral("Schrittweite b*"));
        QCOMPARE(child<QLabel>(w, QStringLiteral("stepslabels2"))->text(), QStringLiteral("Schrittweite L"));
        const CompleteColor* c = panel(w)->getColor();
        QCOMPARE(vars(w)->Labs(0), c->L());
        QCOMPARE(vars(w)->Labs(1), c->a);
        QCOMPARE(vars(w)->Field().CurrentSteps().a, 5.0);
    }

    // The step buttons walk the list 0.1 .. 20 and switch off at its ends; with the lock on
    // a* and b* move together, buttons included; the L* buttons never touch a* or b*.
    void stepWidths()
    {
        wndColourVariation* w = open();
        for (int i = 0; i < 6; ++i)
            zoom(w, 0)->Push();
        QCOMPARE(w->zoomIndexes[0], 0);
        QCOMPARE(w->StepWidth(0), 0.1);
        QVERIFY(!zoom(w, 0)->iEnabled());
        QCOMPARE(units(w, "lunits", 0), QStringLiteral(".5"));
        w->zoomLAB_Action(0);
        QCOMPARE(w->zoomIndexes[0], 0);
        zoom(w, 3)->Push();
        QVERIFY(zoom(w, 0)->iEnabled());
        QCOMPARE(w->zoomIndexes, (std::array<int, 3>{1, 6, 6}));

        zoom(w, 4)->Push();
        zoom(w, 4)->Push();
        QCOMPARE(w->zoomIndexes, (std::array<int, 3>{1, 8, 8}));
        QVERIFY(!zoom(w, 4)->iEnabled());
        QVERIFY(!zoom(w, 5)->iEnabled());
        QCOMPARE(units(w, "aunits", 0), QStringLiteral("100.0"));
        zoom(w, 2)->Push();
        QCOMPARE(w->zoomIndexes, (std::array<int, 3>{1, 7, 7}));
        QVERIFY(zoom(w, 4)->iEnabled() && zoom(w, 5)->iEnabled());

        // Unlocked: apart. Locking again gives b* the a* width and redraws; unlocking does not.
        // Both by clicks on the lock, as the user releases and engages it.
        auto* lock = child<iButton>(w, QStringLiteral("lockAB"));
        QSignalSpy redrawn(vars(w), &variationCanvas::Updated);
        const QPoint middle(lock->width() / 2, lock->height() / 2);
        QTest::mouseClick(lock, Qt::LeftButton, {}, middle);
        QCOMPARE(lock->Value, 0);
        QVERIFY(!w->lockedab);
        QCOMPARE(redrawn.size(), 0);
        zoom(w, 1)->Push();
        zoom(w, 1)->Push();
        zoom(w, 5)->Push();
        QCOMPARE(w->zoomIndexes, (std::array<int, 3>{1, 5, 8}));
        QVERIFY(!zoom(w, 5)->iEnabled());
        QTest::mouseClick(lock, Qt::LeftButton, {}, middle);
        QCOMPARE(lock->Value, 1);
        QVERIFY(w->lockedab);
        QCOMPARE(w->zoomIndexes, (std::array<int, 3>{1, 5, 5}));
        QVERIFY(zoom(w, 5)->iEnabled());
        QCOMPARE(redrawn.size(), 1);
        zoom(w, 3)->Push();
        QCOMPARE(w->zoomIndexes, (std::array<int, 3>{2, 5, 5}));
        QCOMPARE(vars(w)->Field().CurrentSteps().L, 0.5);
        QCOMPARE(vars(w)->Field().CurrentSteps().b, 3.0);
        zoom(w, 1)->Push();
        QCOMPARE(w->zoomIndexes, (std::array<int, 3>{2, 4, 4}));
    }

    // Hover read-out in the header bar, emptied when the mouse leaves.
    void hoverReadOut()
    {
        wndColourVariation* w = open();
        setColour(w, 50, -12.5, 3);
        auto* bar = child<barCanvas>(w, QStringLiteral("thebar"));
        vars(w)->Event_MouseMove(VC::CentreX, VC::CentreY);
        CompleteColor expected;
        expected.SetTo(QStringLiteral("L*a*b*"), 50, -12.5, 3, QString());
        QCOMPARE(bar->DinamicCaption(), QStringLiteral("L*a*b* (50.00 -12.50 3.00) • ") + expected.RGBString());
        vars(w)->Event_MouseMove(ring(1, 0).x(), ring(1, 0).y());
        QVERIFY(bar->DinamicCaption().startsWith(QStringLiteral("L*a*b* (50.00 -7.50 3.00) • ")));
        QVERIFY(near(w->overcolor, 50, -7.5, 3));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(vars(w), &leave);
        QCOMPARE(bar->DinamicCaption(), QString());
    }

    // A click on a variation flies it to the centre and makes it the input colour; undo and
    // redo swap between the two colours, with the buttons switching at once.
    void adoptUndoRedo()
    {
        wndColourVariation* w = open();
        setColour(w, 50, 0, 0);
        click(w, ring(5, 0));   // window point (796, 259)
        QCOMPARE(QPoint(w->undoX, w->undoY), QPoint(376, 267));
        QCOMPARE(QPoint(w->redoX, w->redoY), QPoint(796, 259));
        QVERIFY(near(w->redoColor, 50, 25, 0));
        QVERIFY(near(w->undoColor, 50, 0, 0));
        auto* bubble = child<movingBubble>(w, QStringLiteral("theBubble"));
        QCOMPARE(bubble->tag, 0);
        QCOMPARE(bubble->totalSteps(), 64);
        QVERIFY(!doredo(w, 0)->iEnabled());
        land(w);
        QVERIFY(near(*panel(w)->getColor(), 50, 25, 0));
        QCOMPARE(vars(w)->Labs(1), 25.0);
        QVERIFY(doredo(w, 0)->iEnabled());
        QVERIFY(!doredo(w, 1)->iEnabled());
        w->Event_EnableMenuItems();
        QVERIFY(mnuColVariation::Existing()->VariationUndo()->isEnabled());
        QVERIFY(!mnuColVariation::Existing()->VariationRedo()->isEnabled());

        for (int round = 0; round < 2; ++round) {
            mnuColVariation::Existing()->VariationUndo()->trigger();
            QCOMPARE(bubble->tag, -1);
            QCOMPARE(bubble->totalSteps(), 100);
            QVERIFY(!doredo(w, 0)->iEnabled());
            QVERIFY(doredo(w, 1)->iEnabled());
            land(w);
            QVERIFY(near(*panel(w)->getColor(), 50, 0, 0));
            doredo(w, 1)->Push();
            QCOMPARE(bubble->tag, 1);
            QVERIFY(doredo(w, 0)->iEnabled());
            QVERIFY(!doredo(w, 1)->iEnabled());
            land(w);
            QVERIFY(near(*panel(w)->getColor(), 50, 25, 0));
        }
        // Nothing to redo: the command does nothing.
        w->UndoRedo(1);
        QVERIFY(near(*panel(w)->getColor(), 50, 25, 0));

        // The L* cell two steps up: the undo start keeps its x.
        click(w, column(2));
        QCOMPARE(QPoint(w->undoX, w->undoY), QPoint(878, 362));
        land(w);
        QVERIFY(near(*panel(w)->getColor(), 60, 25, 0));
        // Clicks on the centre, between cells and on cells out of range are ignored.
        setColour(w, 98, 0, 0);
        const std::size_t steps = w->History().Size();
        for (QPoint p : {QPoint(VC::CentreX, VC::CentreY), QPoint(2, 2), column(1)})
            click(w, p);
        QCOMPARE(w->History().Size(), steps);
        QVERIFY(near(*panel(w)->getColor(), 98, 0, 0));
    }

    // With the panel's colour-system section shown and a list row chosen, the adopted
    // variation, its undo and its redo each end as the panel's colour: no list row takes
    // over on the way (the row after the chosen one did).
    void adoptionWithTheSystemSectionShown()
    {
        wndColourVariation* w = open();
        ColorInputPanel* p = panel(w);
        p->SetActivePanel(1);
        auto* pm = child<QComboBox>(p, QStringLiteral("pmSystems"));
        pm->setCurrentIndex(pm->findText(QStringLiteral("CIELAB Atlas")));
        auto* list = child<registeredListBox>(p, QStringLiteral("lstColors"));
        int row = -1;
        for (int r = 0; r < list->rowCount() && row < 0; ++r)
            if (list->Cell(r, 0) == QLatin1String("Grau L050"))
                row = r;
        QVERIFY(row >= 0);
        const QModelIndex cell = list->model()->index(row, 0);
        list->scrollTo(cell);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(cell).center());
        QCOMPARE(list->ListIndex(), row);
        const CompleteColor grey = *p->getColor();
        QCOMPARE(grey.ColorLabel, QStringLiteral("Grau L050"));

        click(w, ring(3, 3));   // 15 units at 33.75 degrees
        land(w);
        const double a = grey.a + 15 * std::cos(33.75 * M_PI / 180);
        const double b = grey.b + 15 * std::sin(33.75 * M_PI / 180);
        QVERIFY2(near(*p->getColor(), grey.L(), a, b), qPrintable(p->getColor()->ColorLabel));
        // The adopted colour is described by its values, not by the list row it left.
        QVERIFY2(p->getColor()->ColorLabel.startsWith(QStringLiteral("L*a*b* (")), qPrintable(p->getColor()->ColorLabel));
        QVERIFY(near(w->redoColor, grey.L(), a, b));
        QCOMPARE(vars(w)->Labs(1), p->getColor()->a);
        w->UndoRedo(0);
        land(w);
        QVERIFY2(near(*p->getColor(), grey.L(), grey.a, grey.b), qPrintable(p->getColor()->ColorLabel));
        w->UndoRedo(1);
        land(w);
        QVERIFY2(near(*p->getColor(), grey.L(), a, b), qPrintable(p->getColor()->ColorLabel));
    }

    // A second variation clicked while the first one still flies replaces it: one adoption,
    // one undo step. An undo pressed during a flight gives up that adoption and undoes the last
    // one that landed. Undo and redo only ever bring colours the panel held.
    void clicksDuringAFlight()
    {
        wndColourVariation* w = open();
        setColour(w, 50, 0, 0);
        click(w, ring(1, 0));   // a* + 5, still flying
        click(w, ring(2, 4));   // b* + 10, read on the field as drawn
        land(w);
        QVERIFY(near(*panel(w)->getColor(), 50, 0, 10));
        QCOMPARE(w->History().Size(), std::size_t(1));
        QVERIFY(doredo(w, 0)->iEnabled());
        w->UndoRedo(0);
        land(w);
        QVERIFY(near(*panel(w)->getColor(), 50, 0, 0));
        QVERIFY(!doredo(w, 0)->iEnabled());
        w->UndoRedo(1);
        land(w);
        QVERIFY(near(*panel(w)->getColor(), 50, 0, 10));

        // Undo while the next adoption flies: back to the colour before the landed one.
        click(w, ring(1, 0));
        QVERIFY(doredo(w, 0)->iEnabled());
        w->UndoRedo(0);
        land(w);
        QVERIFY(near(*panel(w)->getColor(), 50, 0, 0));
        QCOMPARE(w->History().Size(), std::size_t(1));
        w->UndoRedo(1);
        land(w);
        QVERIFY(near(*panel(w)->getColor(), 50, 0, 10));
        QCOMPARE(vars(w)->Labs(2), panel(w)->getColor()->b);
    }

    // While a flight runs the field still shows the old centre, and the mouse reads that field.
    // After the landing the header reads the new field under the resting mouse at once.
    void readOutFollowsTheFieldShown()
    {
        wndColourVariation* w = open();
        setColour(w, 50, 0, 0);
        auto* bar = child<barCanvas>(w, QStringLiteral("thebar"));
        const QPoint p = ring(5, 0);
        click(w, p);   // a* + 25; the mouse rests on the cell
        vars(w)->Event_MouseMove(ring(1, 0).x(), ring(1, 0).y());
        QVERIFY2(bar->DinamicCaption().startsWith(QStringLiteral("L*a*b* (50.00 5.00 .00)")),
                 qPrintable(bar->DinamicCaption()));
        vars(w)->Event_MouseMove(p.x(), p.y());
        QVERIFY2(bar->DinamicCaption().startsWith(QStringLiteral("L*a*b* (50.00 25.00 .00)")),
                 qPrintable(bar->DinamicCaption()));
        land(w);
        QVERIFY2(bar->DinamicCaption().startsWith(QStringLiteral("L*a*b* (50.00 50.00 .00)")),
                 qPrintable(bar->DinamicCaption()));
        // A step change redraws the field under the mouse too.
        w->zoomLAB_Action(1);   // a*, b* 3
        QVERIFY2(bar->DinamicCaption().startsWith(QStringLiteral("L*a*b* (50.00 40.00 .00)")),
                 qPrintable(bar->DinamicCaption()));
        // Once the mouse has left, nothing is read out.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(vars(w), &leave);
        w->zoomLAB_Action(4);
        QCOMPARE(bar->DinamicCaption(), QString());
    }

    // More adoptions than the history keeps: a hundred undos lead back through them, each to
    // the colour before its adoption, and the hundred-and-first is not offered.
    void undoOverMoreThanAHundredSteps()
    {
        wndColourVariation* w = open();
        setColour(w, 50, -120, 0);
        w->zoomLAB_Action(1);
        w->zoomLAB_Action(1);   // a*, b* 2
        const int n = 105;
        for (int i = 0; i < n; ++i) {
            click(w, ring(1, 0));
            land(w);
        }
        QVERIFY(near(*panel(w)->getColor(), 50, -120 + 2 * n, 0));
        int undone = 0;
        while (doredo(w, 0)->iEnabled()) {
            doredo(w, 0)->Push();
            land(w);
            ++undone;
            QVERIFY(near(*panel(w)->getColor(), 50, -120 + 2 * (n - undone), 0));
        }
        QCOMPARE(undone, 100);
        QVERIFY(near(*panel(w)->getColor(), 50, -120 + 2 * 5, 0));
        for (int i = 0; i < 100; ++i) {
            QVERIFY(doredo(w, 1)->iEnabled());
            w->UndoRedo(1);
            land(w);
        }
        QVERIFY(!doredo(w, 1)->iEnabled());
        QVERIFY(near(*panel(w)->getColor(), 50, -120 + 2 * n, 0));
    }

    // Colours sent from another panel reach "inputColor" and re-centre the field; while the
    // full-screen view is open, adoptions and undos push the colour with the panel's title.
    void takesSentColoursAndFeedsFullScreen()
    {
        wndColourVariation* w = open();
        QWidget host;
        auto* sender = new ColorInputPanel(&host);
        sender->setGeometry(0, 0, 240, 500);
        sender->open();
        sender->SetUserColor(QStringLiteral("L*a*b*"), 33, 12, -8, 0, false, false);
        sender->sendColorTo_Action(2);
        QCOMPARE(wndColourVariation::Existing(), w);
        QVERIFY(std::abs(vars(w)->Labs(0) - 33) < 0.01);
        QVERIFY(std::abs(vars(w)->Labs(1) - 12) < 0.01);
        QVERIFY(std::abs(vars(w)->Labs(2) + 8) < 0.01);

        // The easy matching tool's third send-to button, found through the registry.
        QWidget* easy = ToolRegistry::Build(QStringLiteral("easymatching"));
        QVERIFY(easy);
        auto* send = easy->findChild<iButton*>(QStringLiteral("sendTo2"));
        QVERIFY(send);
        send->Push();
        QCOMPARE(wndColourVariation::Existing(), w);
        QVERIFY(w->isVisible());
        QVERIFY(std::abs(panel(w)->getColor()->L() - 33) > 1);
        QCOMPARE(vars(w)->Labs(0), panel(w)->getColor()->L());
        QCOMPARE(vars(w)->Labs(1), panel(w)->getColor()->a);
        easy->close();

        wndFullScreen* fs = wndFullScreen::Get();
        fs->show();
        QVERIFY(AppRelated::FullscreenOnAir());
        click(w, ring(1, 2));
        land(w);
        QCOMPARE(fs->c1, panel(w)->getColor()->getRGBColor());
        QVERIFY(std::abs(panel(w)->getColor()->b - vars(w)->Labs(2)) < 1e-9);
        w->UndoRedo(0);
        land(w);
        QCOMPARE(fs->c1, panel(w)->getColor()->getRGBColor());
        QVERIFY(!fs->windowTitle().isEmpty());
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!wndFullScreen::Existing() || !wndFullScreen::Existing()->isVisible());
    }

    // The report: the part of the window right of the panel and below the bar, its corner
    // white; one real file checked by the PDF tools.
    void writesTheReport()
    {
        wndColourVariation* w = open();
        setColour(w, 62, 18, -24);
        const QImage pic = w->ReportPicture();
        QCOMPARE(pic.size(), QSize(782, 538));
        for (int y = 488; y < 538; ++y)
            for (int x = 732; x < 782; ++x)
                QCOMPARE(pic.pixel(x, y) | 0xFF000000u, qRgb(255, 255, 255));
        // The field's centre cell sits at (353 - 240 + 228, 31 - 20 + 228) of the picture.
        QCOMPARE(QColor(pic.pixel(341, 239)), panel(w)->getColor()->getRGBColor());

        const QString out = QStringLiteral(TEST_OUTPUT_DIR "/reports");
        QDir().mkpath(out);
        QString written;
        PDFTVR::SetSaveDestinationProvider([&](const QString&, const QString& suggested, const QString&) {
            written = out + u'/' + PDFTVR::goodFilename(suggested);
            QFile::remove(written);
            return written;
        });
        mnuColVariation::Existing()->VariationPDF()->trigger();
        PDFTVR::SetSaveDestinationProvider([this](const QString&, const QString& suggested, const QString&) {
            return folder->root + QStringLiteral("/reports/") + PDFTVR::goodFilename(suggested);
        });
        QVERIFY(LooksLikePdf(written));
        QCOMPARE(QFileInfo(written).fileName(), QStringLiteral("Farbvariation.pdf"));
        if (!PdfTools::HaveAll())
            QSKIP("qpdf or poppler-utils missing");
        QString check;
        QVERIFY2(PdfTools::QpdfCheck(written, &check), qPrintable(check));
        QCOMPARE(PdfTools::PageCount(written), 1);
        for (const PdfTools::Font& f : PdfTools::Fonts(written)) {
            QVERIFY2(!f.embedded, qPrintable(f.name));
            QVERIFY2(f.name.startsWith(QStringLiteral("Helvetica")), qPrintable(f.name));
        }
        const QStringList values = panel(w)->getAllValuesString().split(u'|');
        const QString text = PdfTools::Text(written).simplified();
        for (const QString& t : {QStringLiteral("Farbvariation"), QStringLiteral("L*a*b*:"), QStringLiteral("CMYK:"),
                                 values[0] + QStringLiteral(" ") + values[1] + QStringLiteral(" ") + values[2]})
            QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" in ") + text));
    }

    // The canvas shows the field's composite as drawing it through a painter shows it, over
    // white and over a colour, with cells in range, out of range and under the overlay.
    void canvasShowsTheComposite()
    {
        const State states[] = {{{55, 20, 35}, {}}, {{50, 50, 0}, {4, 4}}, {{100, 0, 0}, {1, 1, 1}}, {{3, -120, 110}, {5, 5, 3}}};
        for (const State& c : states) {
            wndColourVariation* w = openAt(c);
            for (const QColor& ground : {QColor(Qt::white), QColor(40, 90, 160)}) {
                QImage shown(vars(w)->size(), QImage::Format_ARGB32_Premultiplied);
                shown.fill(ground);
                vars(w)->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
                QImage expected(vars(w)->size(), QImage::Format_ARGB32_Premultiplied);
                expected.fill(ground);
                {
                    QPainter p(&expected);
                    p.drawImage(0, 0, vars(w)->Field().Composite());
                }
                QVERIFY2(shown == expected, qPrintable(QStringLiteral("centre L* %1 on %2").arg(c.centre.L).arg(ground.name())));
            }
        }
    }

    // The unit labels, the width captions, the axes and their ticks draw exactly as they
    // did as widgets with the style sheets "color: #000000;" (labels) and
    // "background-color: #8C8C8C;" (one frame per axis and tick), in the start state and
    // after widths and colours that change the labels' texts.
    void labelsAndAxesDrawAsStyled()
    {
        const State states[] = {{{-1, 0, 0}, {}}, {{62, 18, -24}, {4, 4, 0}}, {{100, 0, 0}, {1, 1, 1, 3, 5}}};
        const int tickTops[11] = {44, 84, 124, 164, 204, 259, 314, 354, 394, 434, 474};
        const int tickLefts[11] = {365, 405, 445, 485, 525, 580, 635, 675, 715, 755, 795};
        QList<QRect> lines{QRect(337, 44, 1, 430), QRect(923, 44, 1, 430), QRect(365, 500, 430, 1)};
        for (int i = 0; i < 11; ++i)
            lines << QRect(334, tickTops[i], 7, 1) << QRect(920, tickTops[i], 7, 1) << QRect(tickLefts[i], 497, 1, 7);
        for (const State& c : states) {
            wndColourVariation* w = openAt(c);
            QCoreApplication::processEvents();
            const QImage drawn = w->Content()->grab().toImage();
            for (QLabel* l : w->Content()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                l->setStyleSheet(QStringLiteral("color: #000000;"));
            // The lines as the widgets they were, over a plain white ground.
            auto* ground = new QWidget(w->Content());
            ground->setGeometry(240, 0, w->Content()->width() - 240, w->Content()->height());
            ground->setStyleSheet(QStringLiteral("background-color: #FFFFFF;"));
            ground->setAttribute(Qt::WA_StyledBackground);
            ground->lower();
            ground->show();
            QList<QFrame*> frames;
            for (const QRect& r : lines) {
                auto* f = new QFrame(w->Content());
                f->setGeometry(r);
                f->setStyleSheet(QStringLiteral("background-color: #8C8C8C;"));
                f->show();
                frames << f;
            }
            QCoreApplication::processEvents();
            const QImage styled = w->Content()->grab().toImage();
            qDeleteAll(frames);
            delete ground;
            QCOMPARE(drawn.size(), styled.size());
            QVERIFY2(drawn == styled, qPrintable(QStringLiteral("centre L* %1").arg(c.centre.L)));
        }
    }

    // On a picture of the whole window: every cell of the field that no other control covers
    // shows, at its point, the variation it stands for around `centre` with the field's widths
    // (the centre cell the centre itself), a variation out of range the grey hatching.
    static void checkCells(wndColourVariation* w, const QImage& shot, const Lab& centre, const char* state)
    {
        variationCanvas* canvas = vars(w);
        auto* bubble = child<movingBubble>(w, QStringLiteral("theBubble"));
        const VariationField& field = canvas->Field();
        std::vector<QPoint> points{QPoint(VC::CentreX, VC::CentreY)};
        for (int k = 1; k <= VC::Rings; ++k)
            for (int j = 0; j < VC::CellsInRing(k); ++j)
                points.push_back(ring(k, j));
        for (int s = -VC::LSteps; s <= VC::LSteps; ++s)
            points.push_back(column(s));
        QCOMPARE(points.size(), std::size_t(VariationGrid::CellCount));
        QList<QRgb> hatching;
        for (int phase = 0; phase < 8; ++phase)
            hatching << (VariationPictures::NoColorAt(phase, 0) | 0xFF000000u);
        const qreal dpr = shot.devicePixelRatio();
        int checked = 0, outOfRange = 0;
        for (const QPoint& p : points) {
            const QPoint at(p.x() * canvas->width() / VC::Width, p.y() * canvas->height() / VC::Height);
            // Not under another control, nor under the bubble in flight.
            const QPoint inWindow = canvas->mapTo(w, at);
            if (w->childAt(inWindow) != canvas
                || (bubble->isVisible() && QRect(bubble->mapTo(w, QPoint(0, 0)), bubble->size()).adjusted(-1, -1, 1, 1).contains(inWindow)))
                continue;
            const VariationGrid::Cell cell = field.CellAt(p.x(), p.y());
            QVERIFY(cell.kind != VariationGrid::CellKind::Outside);
            const Lab v = VariationGrid::Variation(cell, centre, field.CurrentSteps());
            const bool inRange = VariationGrid::InRange(v);
            outOfRange += !inRange;
            const QColor want = CompleteColor::LabToColor(v.L, v.a, v.b);
            // Most of the 3 x 3 pixels around the point: overlay lines may cross it.
            int hits = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QRgb seen = shot.pixel(canvas->mapTo(w, at + QPoint(dx, dy)) * dpr) | 0xFF000000u;
                    hits += inRange ? seen == (want.rgb() | 0xFF000000u) : hatching.contains(seen);
                }
            QVERIFY2(hits >= 5, qPrintable(QStringLiteral("%9: cell at %1,%2 (L* %3 a* %4 b* %5%6): %7 of 9 pixels, centre %8")
                                               .arg(p.x()).arg(p.y()).arg(v.L).arg(v.a).arg(v.b)
                                               .arg(inRange ? QStringLiteral(", ") + want.name() : QStringLiteral(", out of range"))
                                               .arg(hits).arg(shot.pixelColor(canvas->mapTo(w, at) * dpr).name()).arg(QLatin1String(state))));
            ++checked;
        }
        QVERIFY2(checked >= 100, qPrintable(QString::number(checked)));
        if (centre.L == 50 && centre.a == 50)
            QVERIFY(outOfRange > 0);
    }

    // Pictures of the main states, checked where the colours show and kept for a look.
    void screenshots()
    {
        const QString dir = QStringLiteral(TEST_OUTPUT_DIR "/screenshots/variation");
        QDir().mkpath(dir);
        auto save = [&](QWidget* w, const QString& name) {
            QCoreApplication::processEvents();
            const QImage shot = w->grab().toImage();
            shot.save(dir + u'/' + name + QStringLiteral(".png"));
            return shot;
        };
        wndColourVariation* w = open();
        setColour(w, 55, 20, 35);
        vars(w)->Event_MouseMove(ring(3, 5).x(), ring(3, 5).y());
        checkCells(w, save(w, QStringLiteral("1-hover")), {55, 20, 35}, "1-hover");
        const Lab clicked = VariationGrid::Variation(vars(w)->Field().CellAt(ring(4, 12).x(), ring(4, 12).y()),
                                                     {55, 20, 35}, vars(w)->Field().CurrentSteps());
        click(w, ring(4, 12));
        auto* bubble = child<movingBubble>(w, QStringLiteral("theBubble"));
        for (int i = 0; i < 30; ++i)
            QMetaObject::invokeMethod(bubble->moveTimer(), "timeout", Qt::DirectConnection);
        // In flight the field still shows the old centre.
        checkCells(w, save(w, QStringLiteral("2-flight")), {55, 20, 35}, "2-flight");
        land(w);
        checkCells(w, save(w, QStringLiteral("3-adopted")), clicked, "3-adopted");
        setColour(w, 50, 50, 0);
        w->zoomLAB_Action(4);
        w->zoomLAB_Action(4);
        checkCells(w, save(w, QStringLiteral("4-out-of-range")), {50, 50, 0}, "4-out-of-range");
        setColour(w, 100, 0, 0);
        for (int i = 0; i < 3; ++i)
            w->zoomLAB_Action(1);
        checkCells(w, save(w, QStringLiteral("5-white-small-steps")), {100, 0, 0}, "5-white-small-steps");
        QVERIFY(w->ReportPicture().save(dir + QStringLiteral("/6-report-picture.png")));
    }
};

QTEST_MAIN(VariationWindowTest)
#include "wndColourVariation_test.moc"
