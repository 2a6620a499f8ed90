/*
 * Qt widget tests for the barrier-free colours window: opening from the tool palette, choosing a
 * comparison system, listing and sorting filter results, copying the chip, the full-screen pair,
 * the PDF report, screenshots and help. One ToolsProgramFolder made in initTestCase holds the
 * copied colour systems and the report hooks for every slot. Most slots call open(), which deletes
 * any existing window so that Get() builds a fresh one, so window state does not carry over.
 * Expected lists are computed with Filter from the window's own source colour and targetColors, so
 * the checks follow the shipped library rather than fixed names.
 */
#include "../../ToolsFixture.h"
#include "systems/LibraryEdit.h"
#include "../../../support/FaceLook.h"
#include "../../../platform/pdf/PdfToolsForTests.h"

#include "app/ToolsActions.h"
#include "controls/barCanvas.h"
#include "controls/doubleEditField.h"
#include "controls/iButton.h"
#include "controls/pick/colorSampleCanvas.h"
#include "controls/pick/registeredListBox.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/shell/SharedMenus.h"
#include "platform/shell/ToolWindow.h"
#include "tools/barrierfree/BarrierfreeChip.h"
#include "tools/barrierfree/ui/mnuDINColors.h"
#include "tools/barrierfree/ui/wndBarrierfreeColours.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace BarrierfreeFilter;

class BarrierfreeWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ToolsProgramFolder> folder;

    // close() only schedules deletion; sending the DeferredDelete events deletes the window now,
    // so Get() cannot hand back the closing one.
    static wndBarrierfreeColours* open()
    {
        if (auto* w = wndBarrierfreeColours::Existing()) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return wndBarrierfreeColours::Get();
    }
    template <typename T> static T* child(QWidget* w, const QString& name)
    {
        // Looks the control up by object name and logs the missing name, so a later null
        // dereference can be traced.
        T* c = w->findChild<T*>(name);
        if (!c)
            qWarning("no control %s", qPrintable(name));
        return c;
    }
    static registeredListBox* systems(QWidget* w) { return child<registeredListBox>(w, QStringLiteral("lstSystems")); }
    // Reached through ResultList, because no lstResults child exists until a system loads or
    // ResultList is called.
    static registeredListBox* results(wndBarrierfreeColours* w) { return w->ResultList(); }
    static ColorInputPanel* source(QWidget* w) { return child<ColorInputPanel>(w, QStringLiteral("source")); }
    static void chooseSystem(QWidget* w, const QString& name)
    {
        // Selects by the text of column 0 through setListIndex, as code would select it; a name
        // not listed only warns, and the test fails at its next check.
        registeredListBox* l = systems(w);
        for (int r = 0; r < l->rowCount(); ++r)
            if (l->Cell(r, 0) == name) {
                l->setListIndex(r);
                return;
            }
        qWarning("no system %s", qPrintable(name));
    }
    static void setSource(QWidget* w, double L, double a, double b)
    {
        source(w)->SetUserColor(QStringLiteral("L*a*b*"), L, a, b, 0, false, true);
    }
    // Returns the chip button's state and warns when the full-screen or PDF button, or one of the
    // menu's three output items, disagrees with it, or when Close is off.
    static bool buttonsEnabled(QWidget* w)
    {
        const bool on = child<iButton>(w, QStringLiteral("tChip"))->iEnabled();
        if (child<iButton>(w, QStringLiteral("tFullscreen"))->iEnabled() != on
            || child<iButton>(w, QStringLiteral("topdf"))->iEnabled() != on)
            qWarning("output buttons disagree");
        mnuDINColors* bar = mnuDINColors::Existing();
        if (bar->DINClipboard()->isEnabled() != on || bar->DINPDF()->isEnabled() != on
            || bar->DINFullscreen()->isEnabled() != on || !bar->CloseWindow()->isEnabled())
            qWarning("menu items disagree with the buttons");
        return on;
    }
    // The rows the filter gives for the window's own source, system and limit.
    static QStringList expectedNames(wndBarrierfreeColours* w, double limit)
    {
        QStringList names;
        // Filters the window's current source against its loaded system's colours at the given
        // limit.
        for (const Row& r : Filter(*w->theColor, w->targetColors, limit))
            names << r.name;
        return names;
    }
    static QStringList listedNames(wndBarrierfreeColours* w)
    {
        QStringList names;
        for (int r = 0; r < results(w)->rowCount(); ++r)
            names << results(w)->Cell(r, 0);
        return names;
    }

private slots:
    void initTestCase()
    {
        // One program folder serves every slot; once the tools are registered, ToolAction(4) below
        // opens this window.
        folder = std::make_unique<ToolsProgramFolder>();
        ToolsActions::RegisterTools();
    }
    void cleanupTestCase()
    {
        // The full-screen view and the window go before the folder, whose destructor clears the
        // report hooks.
        if (auto* fs = wndFullScreen::Existing())
            fs->close();
        if (auto* w = wndBarrierfreeColours::Existing())
            delete w;
        folder.reset();
    }

    // Palette button 4 opens the window with every registered system listed, none chosen,
    // the result area out of sight and the output commands off; colour changes and the
    // requirement box change the fields but list nothing.
    void opensWithoutComparisonSystem()
    {
        // Closes any open window and deletes it at once, so that the palette action must create a
        // new one.
        if (auto* w = wndBarrierfreeColours::Existing())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ToolsActions::ToolAction(4);
        wndBarrierfreeColours* w = wndBarrierfreeColours::Existing();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("TAVORIN • Barrierefreie Farben"));
        // Geometry expected before any system: content 520 by 500, the systems list 353 high, and
        // the result list at x 548.
        QCOMPARE(w->Content()->size(), QSize(520, 500));
        QCOMPARE(w->theColor, source(w)->getColor());
        QCOMPARE(systems(w)->rowCount(), int(CSFiles::ColourSystems()->size()));
        QCOMPARE(systems(w)->ListIndex(), -1);
        QCOMPARE(systems(w)->height(), 353);
        QCOMPARE(results(w)->x(), 548);
        // The panel's own full-screen button stays hidden inside this window.
        QVERIFY(!source(w)->findChild<QWidget*>(QStringLiteral("tFullscreen"))->isVisible());
        QVERIFY(!buttonsEnabled(w));
        // The three output buttons also look disabled (faint, colourless, light) beside their
        // enabled faces.
        for (const char* name : {"tChip", "tFullscreen", "topdf"}) {
            auto* b = child<iButton>(w, QString::fromLatin1(name));
            // DisabledButtonFault returns empty text when the disabled face looks right, and
            // otherwise a description that becomes the failure message.
            const QString fault = FaceLook::DisabledButtonFault(b->Faces, b->GetFace());
            QVERIFY2(fault.isEmpty(), qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") + fault));
        }
        QCOMPARE(w->ContrastLimit, SimpleLimit);

        // A new colour updates theColor and gives it a name, but with no system nothing is listed.
        setSource(w, 90, 0, 0);
        QCOMPARE(w->theColor->L(), 90.0);
        QVERIFY(!w->sourceName.isEmpty());
        // Checking the box switches ContrastLimit to ElevatedLimit at once, yet still lists
        // nothing.
        child<QCheckBox>(w, QStringLiteral("chkElevatedRequirement"))->setChecked(true);
        QCOMPARE(w->ContrastLimit, ElevatedLimit);
        QCOMPARE(results(w)->rowCount(), 0);
        QCOMPARE(results(w)->x(), 548);
        QVERIFY(child<QLabel>(w, QStringLiteral("lblDescriptors3"))->text().isEmpty());
    }

    // A panel that opens without a colour of its own (a start colour of no known kind) shows
    // its fields' first texts, white: the window's colour, its results and its report are
    // those of the colour the fields show.
    void resultsAreThoseOfTheColourTheFieldsShow()
    {
        // The start colour is set before the window opens and reset right after, so later slots
        // start with the usual colour.
        StartColour::Chosen(QStringLiteral("9|1|2|3|0"));
        wndBarrierfreeColours* w = open();
        StartColour::Reset();
        CompleteColor shown;
        double lab[3];
        // Reads the three efLab fields' numbers and builds the colour they show; the window's
        // colour must match it in each coordinate.
        for (int i = 0; i < 3; ++i)
            lab[i] = child<doubleEditField>(source(w), QStringLiteral("efLab%1").arg(i))->doubleValue();
        shown.SetTo(ColorSetKind::Lab, lab[0], lab[1], lab[2], QString());
        QCOMPARE(w->theColor->L(), shown.L());
        QCOMPARE(w->theColor->a, shown.a);
        QCOMPARE(w->theColor->b, shown.b);
        registeredListBox* l = systems(w);
        int atlas = -1;
        for (int r = 0; r < l->rowCount(); ++r)
            if (l->Cell(r, 0) == QStringLiteral("CIELAB Atlas"))
                atlas = r;
        QVERIFY(atlas >= 0);
        l->scrollTo(l->model()->index(atlas, 0));
        // The row is scrolled into view and clicked at its centre, so the mouse path, not
        // setListIndex, selects the system.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->model()->index(atlas, 0)).center());
        QCOMPARE(l->ListIndex(), atlas);
        QStringList expected;
        for (const Row& r : Filter(shown, w->targetColors, w->ContrastLimit))
            expected << r.name;
        QVERIFY(!expected.isEmpty());
        QCOMPARE(listedNames(w), expected);
        QVERIFY(!w->sourceName.isEmpty());
        QCOMPARE(w->ReportData().lines.value(1), QStringLiteral("Farbe: ") + w->sourceName);
        w->close();
    }

    // The first system compacts the layout once and lists what the filter keeps, first row
    // selected and described; the box switches the limit exactly and refilters.
    void listsAndDescribesResults()
    {
        wndBarrierfreeColours* w = open();
        setSource(w, 95, 0, 3);
        chooseSystem(w, QStringLiteral("CSS Farbnamen"));
        QCOMPARE(w->LoadedSystem(), QStringLiteral("CSS Farbnamen"));
        // After the first system the layout compacts: the systems list drops from 353 to 86
        // pixels, and the box, info button, results and sample move to the given positions.
        QCOMPARE(systems(w)->height(), 86);
        QCOMPARE(child<QCheckBox>(w, QStringLiteral("chkElevatedRequirement"))->y(), 124);
        QCOMPARE(child<iButton>(w, QStringLiteral("showInfo"))->y(), 120);
        QCOMPARE(results(w)->pos(), QPoint(245, 177));
        QCOMPARE(child<colorSampleCanvas>(w, QStringLiteral("sample"))->pos(), QPoint(240, 370));
        const QStringList simple = expectedNames(w, SimpleLimit);
        QVERIFY(!simple.isEmpty());
        QCOMPARE(listedNames(w), simple);
        QCOMPARE(results(w)->ListIndex(), 0);
        QVERIFY(buttonsEnabled(w));

        // The selected first row drives the sample colour, the caption with Info: and its name,
        // and the descriptor label.
        const Row first = w->Results().front();
        QCOMPARE(child<colorSampleCanvas>(w, QStringLiteral("sample"))->firstColor, first.rgb());
        QCOMPARE(child<barCanvas>(w, QStringLiteral("cvDescriptors2"))->Caption(), QStringLiteral("Info: ") + first.name);
        const QString descriptor = child<QLabel>(w, QStringLiteral("lblDescriptors3"))->text();
        QCOMPARE(descriptor, Descriptor(first));
        QVERIFY(descriptor.contains(QStringLiteral("Kontrast (K) ") + results(w)->Cell(0, ColK)));

        auto* box = child<QCheckBox>(w, QStringLiteral("chkElevatedRequirement"));
        // ContrastLimit becomes 0.7 and the list refilters; the elevated names must be fewer and
        // all among the simple ones.
        box->setChecked(true);
        QCOMPARE(w->ContrastLimit, 0.7);
        const QStringList elevated = listedNames(w);
        QCOMPARE(elevated, expectedNames(w, ElevatedLimit));
        QVERIFY(elevated.size() < simple.size());
        for (const QString& n : elevated)
            QVERIFY(simple.contains(n));
        // Unchecking returns to 0.4 and to the same simple list.
        box->setChecked(false);
        QCOMPARE(w->ContrastLimit, 0.4);
        QCOMPARE(listedNames(w), simple);

        // A later system changes no layout.
        systems(w)->scrollToTop();
        chooseSystem(w, QStringLiteral("X11 Farbnamen"));
        QCOMPARE(w->LoadedSystem(), QStringLiteral("X11 Farbnamen"));
        QCOMPARE(results(w)->pos(), QPoint(245, 177));
        QCOMPARE(listedNames(w), expectedNames(w, SimpleLimit));

        // A mid grey under the elevated requirement has no partner.
        box->setChecked(true);
        // Grey at L* 60 under the elevated limit lists nothing, so the caption falls back to Info,
        // the label to No results, the sample to white, and the output commands go off.
        setSource(w, 60, 0, 0);
        QCOMPARE(results(w)->rowCount(), 0);
        QCOMPARE(child<barCanvas>(w, QStringLiteral("cvDescriptors2"))->Caption(), QStringLiteral("Info"));
        QCOMPARE(child<QLabel>(w, QStringLiteral("lblDescriptors3"))->text(), QStringLiteral("No results"));
        QCOMPARE(child<colorSampleCanvas>(w, QStringLiteral("sample"))->firstColor, QColor(255, 255, 255));
        QVERIFY(!buttonsEnabled(w));
    }

    // The sample's description and the clipboard notice draw as they did when a style sheet
    // gave their labels the text colour: at opening, describing a result in the source
    // colour, and with no results.
    void labelsDrawAsStyled()
    {
        wndBarrierfreeColours* w = open();
        auto* sample = child<colorSampleCanvas>(w, QStringLiteral("sample"));
        auto* descriptor = child<QLabel>(w, QStringLiteral("lblDescriptors3"));
        // Grabs the widget, grabs it again with the sheet set on the label, and clears the sheet;
        // the result is true only when both pictures match pixel for pixel.
        const auto sameAsStyled = [](QWidget* shown, QLabel* label, const QString& sheet) {
            const QImage now = shown->grab().toImage();
            label->setStyleSheet(sheet);
            const QImage styled = shown->grab().toImage();
            label->setStyleSheet(QString());
            return now == styled;
        };
        const QString black = QStringLiteral("color: #000000; background: transparent;");
        QVERIFY(sameAsStyled(sample, descriptor, black));
        QVERIFY(sameAsStyled(child<QWidget>(w, QStringLiteral("copymsg")), child<QLabel>(w, QStringLiteral("xclip")),
                             QStringLiteral("color: #000000;")));
        setSource(w, 25, 40, -30);
        chooseSystem(w, QStringLiteral("CSS Farbnamen"));
        QVERIFY(!descriptor->text().isEmpty());
        // With a result described, the label must look as if styled in the source colour's RGB
        // name.
        QVERIFY(sameAsStyled(sample, descriptor,
                             QStringLiteral("color: %1; background: transparent;").arg(w->theColor->getRGBColor().name())));
        child<QCheckBox>(w, QStringLiteral("chkElevatedRequirement"))->setChecked(true);
        setSource(w, 60, 0, 0);
        QCOMPARE(descriptor->text(), QStringLiteral("No results"));
        QVERIFY(sameAsStyled(sample, descriptor, black));
    }

    // The two lists and the results' heading are in the 10-pixel font, taken before the lists
    // had columns; the window looks as with the fonts set again on the finished lists: at
    // opening, listing results and with none.
    void listsInTheTenPixelFont()
    {
        const QFont f10 = ToolWindow::PixelFont(10);
        // The fonts must first equal the 10-pixel font, unbolded; setting the font again must then
        // leave the grabbed content unchanged, proving nothing was laid out in another font.
        const auto sameAsSetAgain = [&](wndBarrierfreeColours* w, const char* state) {
            QVERIFY(QTest::qWaitForWindowExposed(w));
            const QList<QWidget*> texts{systems(w), results(w), results(w)->horizontalHeader(),
                                        systems(w)->viewport(), results(w)->viewport()};
            for (QWidget* t : texts)
                QVERIFY2(t->font() == f10 && t->font().pixelSize() == 10 && !t->font().bold(), state);
            // Pending layout and paint events run before each grab, so the pictures compare
            // finished states.
            QCoreApplication::processEvents();
            const QImage now = w->Content()->grab().toImage();
            for (QWidget* t : {static_cast<QWidget*>(systems(w)), static_cast<QWidget*>(results(w)),
                               static_cast<QWidget*>(results(w)->horizontalHeader())})
                t->setFont(f10);
            QCoreApplication::processEvents();
            QVERIFY2(w->Content()->grab().toImage() == now, state);
        };
        sameAsSetAgain(open(), "opening");
        wndBarrierfreeColours* w = open();
        setSource(w, 95, 0, 3);
        chooseSystem(w, QStringLiteral("CSS Farbnamen"));
        QVERIFY(results(w)->rowCount() > 0);
        sameAsSetAgain(w, "results");
        w = open();
        child<QCheckBox>(w, QStringLiteral("chkElevatedRequirement"))->setChecked(true);
        setSource(w, 60, 0, 0);
        chooseSystem(w, QStringLiteral("CSS Farbnamen"));
        QCOMPARE(results(w)->rowCount(), 0);
        sameAsSetAgain(w, "none");
    }

    // The result list is built when the first comparison system is loaded; it then stands, is
    // stacked and takes the keyboard focus in turn as one built with the window, and the window
    // looks the same.
    void resultListBuiltWhenFirstNeeded()
    {
        // Builds a signature of the content's children in stacking order plus the tab chain of
        // named widgets taking tab focus; the cap of 400 ends the walk if the chain never returns.
        const auto order = [](wndBarrierfreeColours* w) {
            QStringList names;
            for (QObject* o : w->Content()->children())
                names << o->objectName();
            QStringList chain;
            QWidget* at = w->Content();
            for (int i = 0; i < 400 && (at = at->nextInFocusChain()) != w->Content(); ++i)
                if (!at->objectName().isEmpty() && (at->focusPolicy() & Qt::TabFocus))
                    chain << at->objectName();
            return names.join(u' ') + QStringLiteral(" | ") + chain.join(u' ');
        };
        // With early set, calling ResultList() first gives a list at x 548 before any system;
        // otherwise no lstResults child exists yet. Both paths must reach the same stacking, tab
        // chain and picture.
        const auto shown = [&](bool early) {
            wndBarrierfreeColours* w = open();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            if (early)
                QCOMPARE(w->ResultList()->x(), 548);
            else
                QVERIFY(!w->findChild<registeredListBox*>(QStringLiteral("lstResults")));
            setSource(w, 95, 0, 3);
            chooseSystem(w, QStringLiteral("CSS Farbnamen"));
            registeredListBox* list = w->findChild<registeredListBox*>(QStringLiteral("lstResults"));
            QVERIFY(list && list == w->ResultList());
            QVERIFY(list->isVisible());
            QCOMPARE(list->pos(), QPoint(245, 177));
            QVERIFY(list->rowCount() > 0);
            QVERIFY(buttonsEnabled(w));
            QCoreApplication::processEvents();
        };
        shown(true);
        const QString earlyOrder = order(wndBarrierfreeColours::Existing());
        const QImage early = wndBarrierfreeColours::Existing()->Content()->grab().toImage();
        shown(false);
        // The lazily built list must match the early one in child order, focus order and pixels.
        QCOMPARE(order(wndBarrierfreeColours::Existing()), earlyOrder);
        QCOMPARE(wndBarrierfreeColours::Existing()->Content()->grab().toImage(), early);
    }

    // Heading clicks sort by K, L* and Y as numbers and by name as text; ties keep the list
    // order, the selected colour stays selected, and later filter runs keep the order.
    void sortsByHeading()
    {
        wndBarrierfreeColours* w = open();
        setSource(w, 97, 0, 0);
        chooseSystem(w, QStringLiteral("X11 Farbnamen"));
        QVERIFY(results(w)->rowCount() > 10);
        // Row 5 is selected and its text kept, because sorting must leave that colour selected
        // even when its row moves.
        results(w)->setListIndex(5);
        const QString chosen = results(w)->Text();
        // Emitting sectionClicked directly takes the same path as a click on the heading.
        results(w)->horizontalHeader()->sectionClicked(ColK);
        QCOMPARE(w->SortColumn(), int(ColK));
        QVERIFY(w->SortAscending());
        QCOMPARE(results(w)->Text(), chosen);
        for (std::size_t i = 1; i < w->Results().size(); ++i) {
            const Row& a = w->Results()[i - 1];
            const Row& b = w->Results()[i];
            // Ascending K, with equal K kept in system order by index.
            QVERIFY(a.K < b.K || (a.K == b.K && a.index < b.index));
        }
        // A second click on the same heading reverses the direction, and ties still keep index
        // order.
        results(w)->horizontalHeader()->sectionClicked(ColK);
        QVERIFY(!w->SortAscending());
        for (std::size_t i = 1; i < w->Results().size(); ++i) {
            const Row& a = w->Results()[i - 1];
            const Row& b = w->Results()[i];
            QVERIFY(a.K > b.K || (a.K == b.K && a.index < b.index));
        }
        results(w)->horizontalHeader()->sectionClicked(ColY);
        // Y sorts as a number, in rising order after the click.
        for (std::size_t i = 1; i < w->Results().size(); ++i)
            QVERIFY(w->Results()[i - 1].Y <= w->Results()[i].Y);
        // A hidden column is no sort key.
        results(w)->horizontalHeader()->sectionClicked(ColLabA);
        QCOMPARE(w->SortColumn(), int(ColY));
        // The next filter run lists in the chosen order and selects its first row.
        setSource(w, 96, 0, 0);
        QCOMPARE(results(w)->ListIndex(), 0);
        for (std::size_t i = 1; i < w->Results().size(); ++i)
            QVERIFY(w->Results()[i - 1].Y <= w->Results()[i].Y);
    }

    // The list holds the row count alone: every cell it reads or shows is made from its row
    // (the hidden data cell from the colour of the system), a typed name selects the next
    // row it starts, and a row selected by code is scrolled into view.
    void cellsAreMadeWhenRead()
    {
        wndBarrierfreeColours* w = open();
        setSource(w, 97, 0, 0);
        chooseSystem(w, QStringLiteral("X11 Farbnamen"));
        registeredListBox* list = results(w);
        QVERIFY(list->rowCount() > 100);
        QCOMPARE(list->rowCount(), int(w->Results().size()));
        // The model reads the cells the list makes.
        QCOMPARE(list->model()->index(0, ColName).data().toString(), w->Results().front().name);
        // Checks the first, second, middle and last rows: every column must equal Cell() on the
        // row and its target, the system colour found through Row::index.
        for (int row : {0, 1, list->rowCount() / 2, list->rowCount() - 1}) {
            const Row& r = w->Results()[std::size_t(row)];
            const CompleteColor& target = w->targetColors[std::size_t(r.index)];
            for (int column = 0; column < ColumnCount; ++column)
                QCOMPARE(list->Cell(row, column), Cell(r, column, target));
            QCOMPARE(list->Cell(row, ColName), r.name);
            QCOMPARE(list->Cell(row, ColData).split(u'|').value(4), target.LabStringS());
        }
        // A row one past the end gives empty text rather than failing.
        QCOMPARE(list->Cell(list->rowCount(), 0), QString());

        const int last = list->rowCount() - 1;
        // Selecting the last row must scroll it into the viewport.
        list->setListIndex(last);
        QCOMPARE(list->Text(), w->Results().back().name);
        QVERIFY(list->viewport()->rect().intersects(list->visualRect(list->model()->index(last, 0))));

        list->setListIndex(0);
        const QString name = w->Results()[std::size_t(last)].name;
        // expected is the first row after row 0 whose name starts with the same letter, ignoring
        // case; typing that letter in lower case must land there and update the caption.
        int expected = -1;
        for (int row = 1; row < list->rowCount() && expected < 0; ++row)
            if (list->Cell(row, 0).startsWith(name.left(1), Qt::CaseInsensitive))
                expected = row;
        QVERIFY(expected > 0);
        list->keyboardSearch(name.left(1).toLower());
        QCOMPARE(list->ListIndex(), expected);
        QCOMPARE(child<barCanvas>(w, QStringLiteral("cvDescriptors2"))->Caption(),
                 QStringLiteral("Info: ") + list->Cell(expected, 0));
    }

    // A system that cannot be loaded is not taken: the list goes back to the system whose
    // colours are shown, and the results and the report keep its name.
    void failedLoadKeepsTheShownSystem()
    {
        // One file holds plain text that is no colour system, and a second entry points to a path
        // that does not exist.
        const QString broken = folder->root + QStringLiteral("/Colour Systems/Kaputt.bcs");
        {
            QFile f(broken);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a colour system");
        }
        // Both go straight into the library registry so the window lists them; they are removed at
        // the end so later slots see the shipped list.
        EditLibrary().ColourSystems->insert(QStringLiteral("Kaputt"), broken);
        EditLibrary().ColourSystems->insert(QStringLiteral("Fehlt"), folder->root + QStringLiteral("/nirgends.bcs"));
        wndBarrierfreeColours* w = open();
        setSource(w, 95, 0, 0);
        // Before any system, a failed load leaves no selection and no compacted layout, with the
        // height still 353.
        chooseSystem(w, QStringLiteral("Kaputt"));
        QCOMPARE(systems(w)->ListIndex(), -1);
        QCOMPARE(systems(w)->height(), 353);
        QVERIFY(!buttonsEnabled(w));
        chooseSystem(w, QStringLiteral("CSS Farbnamen"));
        const QStringList shown = listedNames(w);
        for (const char* name : {"Kaputt", "Fehlt"}) {
            // After a good system, each failed load returns the selection to the shown system and
            // leaves the results, the loaded name and the output commands as they were.
            chooseSystem(w, QLatin1String(name));
            QCOMPARE(systems(w)->Text(), QStringLiteral("CSS Farbnamen"));
            QCOMPARE(w->LoadedSystem(), QStringLiteral("CSS Farbnamen"));
            QCOMPARE(listedNames(w), shown);
            QVERIFY(buttonsEnabled(w));
        }
        QCOMPARE(w->ReportData().lines.value(3), QStringLiteral("Vergleichs-Farbsystem: CSS Farbnamen"));
        // Clicking below the last row keeps the system.
        systems(w)->setListIndex(-1);
        QCOMPARE(systems(w)->Text(), QStringLiteral("CSS Farbnamen"));
        // The window is deleted before the entries leave the registry and the broken file is
        // removed.
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EditLibrary().ColourSystems->remove(QStringLiteral("Kaputt"));
        EditLibrary().ColourSystems->remove(QStringLiteral("Fehlt"));
        QFile::remove(broken);
    }

    // A colour picked in the panel from another system makes that system the comparison
    // system; a system this list does not hold is ignored.
    void followsThePanelsSystem()
    {
        wndBarrierfreeColours* w = open();
        chooseSystem(w, QStringLiteral("CSS Farbnamen"));
        ColorInputPanel* panel = source(w);
        auto* pm = child<QComboBox>(panel, QStringLiteral("pmSystems"));
        auto* colours = panel->ColourList();
        QVERIFY(pm && colours);
        // Choosing X11 in the panel's popup and then one of its colours must move the window's
        // comparison system to X11 and refilter.
        pm->setCurrentIndex(pm->findText(QStringLiteral("X11 Farbnamen")));
        QVERIFY(colours->rowCount() > 3);
        colours->setListIndex(3);
        QCOMPARE(systems(w)->Text(), QStringLiteral("X11 Farbnamen"));
        QCOMPARE(w->LoadedSystem(), QStringLiteral("X11 Farbnamen"));
        QCOMPARE(listedNames(w), expectedNames(w, SimpleLimit));
        // With the panel's system set to a name the list lacks, calling the selection slot
        // directly must leave X11 chosen.
        panel->SystemName = QStringLiteral("Nicht mehr da");
        w->source_SystemcolorSelected(QStringLiteral("x"), 0, 999);
        QCOMPARE(systems(w)->Text(), QStringLiteral("X11 Farbnamen"));
    }

    // Colours pushed from another tool's send-to reach the panel "source" and are filtered.
    void takesColoursSentToIt()
    {
        wndBarrierfreeColours* w = open();
        chooseSystem(w, QStringLiteral("CSS Farbnamen"));
        QWidget host;
        // A second panel on its own host sends a colour; it must reach the open window, as
        // Existing() stays the same, rather than open another.
        auto* sender = new ColorInputPanel(&host);
        sender->setGeometry(0, 0, 240, 500);
        sender->open();
        sender->SetUserColor(QStringLiteral("L*a*b*"), 12, 3, -4, 0, false, false);
        sender->sendColorTo_Action(3);
        QCOMPARE(wndBarrierfreeColours::Existing(), w);
        QVERIFY(std::abs(w->theColor->L() - 12) < 0.01);
        QCOMPARE(listedNames(w), expectedNames(w, SimpleLimit));
    }

    // The chip in its six formats: the fill, the white bands and where the texts go; the CMYK
    // format in the colour the looked-up percentages print as. The button slides the
    // confirmation in, the format menu copies at once without it.
    void copiesTheChip()
    {
        wndBarrierfreeColours* w = open();
        setSource(w, 40, 30, -20);
        chooseSystem(w, QStringLiteral("CSS Farbnamen"));
        const QColor fill = w->theColor->getRGBColor();
        const QColor white(255, 255, 255);
        int asked = -1;
        int answer = -1;
        // The chooser stands in for the format menu: it gets the entries and the checked index and
        // returns the choice, and it returns -1 when there are not six entries, so a wrong menu
        // reads as dismissed.
        wndBarrierfreeColours::SetMenuChooser([&](const QStringList& entries, int checked) {
            asked = checked;
            return entries.size() == 6 ? answer : -1;
        });
        // The flags say which white bands the 200 by 100 chip shows, probed at column 197 on rows
        // 3, 96 and 61.
        struct Case {
            int format;
            bool topBand, bottomBand, tallBand;
        } cases[] = {{0, false, false, false}, {1, true, false, false}, {2, true, true, false},
                     {3, true, true, false},  {4, true, true, false},  {5, true, false, true}};
        for (const Case& c : cases) {
            answer = c.format;
            w->tChip_ConstructContextualMenu();
            QCOMPARE(w->CopyMark(), c.format);
            const QImage chip = QGuiApplication::clipboard()->image();
            QCOMPARE(chip.size(), QSize(200, 100));
            // The clipboard must hold exactly the window's Chip() picture.
            QVERIFY(chip == w->Chip().convertToFormat(chip.format()));
            const QColor ground = chip.pixelColor(1, 50);
            // Format 4 fills with the CMYK looked up from the colour and turned back into RGB, so
            // its ground differs from the screen colour.
            if (c.format == 4) {
                CompleteColor looked = *w->theColor;
                ColorEngineSetup::Lab2CMYK(looked, true);
                CompleteColor print;
                print.CMYKSetTo(looked.Cyan, looked.Magenta, looked.Yellow, looked.Black, false);
                QCOMPARE(ground, print.getRGBColor());
                QVERIFY(ground != fill);
            } else {
                QCOMPARE(ground, fill);
            }
            QCOMPARE(chip.pixelColor(197, 3) == white, c.topBand);
            QCOMPARE(chip.pixelColor(197, 96) == white, c.bottomBand || c.tallBand);
            QCOMPARE(chip.pixelColor(197, 61) == white, c.tallBand);
        }
        // asked holds the index checked at the last call, which is format 4 chosen the round
        // before, so the menu marks the current format.
        QCOMPARE(asked, 4);
        // Copying through the format menu never starts the announcement timer.
        QVERIFY(!child<QTimer>(w, QStringLiteral("announce"))->isActive());
        // Dismissing the menu copies in the current format.
        answer = -1;
        QGuiApplication::clipboard()->clear();
        w->tChip_ConstructContextualMenu();
        // A dismissed menu keeps format 5, the last one chosen, and still copies.
        QCOMPARE(w->CopyMark(), 5);
        QVERIFY(!QGuiApplication::clipboard()->image().isNull());
        wndBarrierfreeColours::SetMenuChooser({});

        // The button: copy, then the confirmation rises 7 px per tick to the bottom edge,
        // holds 3500 ms and sinks out of sight.
        auto* timer = child<QTimer>(w, QStringLiteral("announce"));
        QWidget* msg = child<QWidget>(w, QStringLiteral("copymsg"));
        // The plate starts at y 500, the content's bottom edge, out of sight.
        QCOMPARE(msg->y(), 500);
        mnuDINColors::Existing()->DINClipboard()->trigger();
        QVERIFY(timer->isActive());
        QCOMPARE(w->direction(), -7);
        for (int i = 0; i < 5; ++i)
            QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        // Five ticks of 7 from 500 give 465, where the 170 by 35 plate sits on the bottom edge;
        // the timer then holds for 3500 ms.
        QCOMPARE(msg->y(), 465);
        QCOMPARE(timer->interval(), 3500);
        // A flat, opaque grey plate (153) with square corners.
        {
            const QImage plate = msg->grab().toImage();
            QCOMPARE(plate.size(), QSize(170, 35));
            for (const QPoint p : {QPoint(0, 0), QPoint(169, 0), QPoint(0, 34), QPoint(169, 34), QPoint(5, 17)})
                QCOMPARE(plate.pixelColor(p), QColor(153, 153, 153));
        }
        for (int i = 0; i < 7 && timer->isActive(); ++i)
            QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        QVERIFY(!timer->isActive());
        // After the hold it sinks back in steps of 7 and the timer stops with the plate at 507,
        // below the content.
        QCOMPARE(msg->y(), 507);
    }

    // Full screen: the source beside the selected colour, titled with both names, following
    // later changes; opening and closing the window close the view.
    void showsThePairInFullScreen()
    {
        wndBarrierfreeColours* w = open();
        setSource(w, 93, 0, 5);
        chooseSystem(w, QStringLiteral("CSS Farbnamen"));
        mnuDINColors::Existing()->DINFullscreen()->trigger();
        wndFullScreen* fs = wndFullScreen::Existing();
        QVERIFY(fs && fs->isVisible());
        // The view opens as a pair, in its DIN mode, tied to this window as caller.
        QVERIFY(fs->isDouble);
        QVERIFY(fs->isDIN);
        QCOMPARE(fs->caller.data(), static_cast<QWidget*>(w));
        QCOMPARE(fs->windowTitle(), w->sourceName + QStringLiteral(" • ") + results(w)->Text());
        QCOMPARE(fs->c1, w->theColor->getRGBColor());
        QCOMPARE(fs->c2, w->Results().front().rgb());
        // Selecting another row updates the title and the second colour; a new source updates the
        // first colour.
        results(w)->setListIndex(2);
        QCOMPARE(fs->windowTitle(), w->sourceName + QStringLiteral(" • ") + results(w)->Cell(2, 0));
        QCOMPARE(fs->c2, w->Results()[2].rgb());
        setSource(w, 92, 0, 5);
        QCOMPARE(fs->windowTitle(), w->sourceName + QStringLiteral(" • ") + results(w)->Text());
        QCOMPARE(fs->c1, w->theColor->getRGBColor());
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deleting the window must close the view or leave it hidden.
        QVERIFY(!wndFullScreen::Existing() || !wndFullScreen::Existing()->isVisible());
    }

    // The report: four head lines, then one line per row with its CMYK looked up, colours
    // aligned; one real file, checked by the PDF tools.
    void writesTheReport()
    {
        wndBarrierfreeColours* w = open();
        setSource(w, 15, 5, -10);
        chooseSystem(w, QStringLiteral("CSS Farbnamen"));
        const int n = results(w)->rowCount();
        // More than 42 rows make the report span at least two pages; the page count expected is (n
        // + 41) / 42, so 43 rows give 2.
        QVERIFY(n > 42);
        const BarrierfreeFilter::ReportData data = w->ReportData();
        QCOMPARE(data.lines.size(), 4 + n);
        QCOMPARE(data.colours.size(), 1 + n);
        QCOMPARE(data.lines[1], QStringLiteral("Farbe: ") + w->sourceName);
        QCOMPARE(data.lines[2], QStringLiteral("Erhöhte Anforderung: Nein"));
        QCOMPARE(data.lines[3], QStringLiteral("Vergleichs-Farbsystem: CSS Farbnamen"));
        QCOMPARE(data.colours[0], child<colorSampleCanvas>(source(w), QStringLiteral("theSample"))->firstColor);
        int looked = 0;
        for (int i = 0; i < n; ++i) {
            const QStringList fields = data.lines[4 + i].split(u'|');
            QCOMPARE(fields.size(), 7);
            QCOMPARE(fields[0], w->Results()[std::size_t(i)].name);
            QCOMPARE(data.colours[1 + i], w->Results()[std::size_t(i)].rgb());
            CompleteColor c;
            // Each row's colour is rebuilt from its Lab and looked up in CMYK, and field 6 must
            // match; looked counts non-zero lookups so that not every result is zero.
            c.SetTo(QStringLiteral("L*a*b*"), w->Results()[std::size_t(i)].L, w->Results()[std::size_t(i)].a,
                    w->Results()[std::size_t(i)].b, QString());
            ColorEngineSetup::Lab2CMYK(c, true);
            QCOMPARE(fields[6], c.CMYKStringS());
            looked += c.Cyan + c.Magenta + c.Yellow + c.Black > 0;
        }
        QVERIFY(looked > 0);
        // A second call gives the same lines.
        QCOMPARE(w->ReportData().lines, data.lines);

        const QString out = QStringLiteral(TEST_OUTPUT_DIR "/reports");
        QDir().mkpath(out);
        QString written;
        // Output is sent to the test folder, with any earlier file removed so the checks see this
        // run's PDF; the provider is pointed back at the program folder afterwards.
        PDFTVR::SetSaveDestinationProvider([&](const QString&, const QString& suggested, const QString&) {
            written = out + u'/' + PDFTVR::goodFilename(suggested);
            QFile::remove(written);
            return written;
        });
        mnuDINColors::Existing()->DINPDF()->trigger();
        PDFTVR::SetSaveDestinationProvider([this](const QString&, const QString& suggested, const QString&) {
            return folder->root + QStringLiteral("/reports/") + PDFTVR::goodFilename(suggested);
        });
        QVERIFY(LooksLikePdf(written));
        QVERIFY(QFileInfo(written).fileName().startsWith(QStringLiteral("Barrierefreie")));
        // The structural checks need qpdf and poppler-utils, so the rest is skipped without them.
        if (!PdfTools::HaveAll())
            QSKIP("qpdf or poppler-utils missing");
        QString check;
        QVERIFY2(PdfTools::QpdfCheck(written, &check), qPrintable(check));
        QCOMPARE(PdfTools::PageCount(written), (n + 41) / 42);
        // Every font must be a standard, non-embedded Helvetica face or Symbol.
        for (const PdfTools::Font& f : PdfTools::Fonts(written)) {
            QVERIFY2(!f.embedded, qPrintable(f.name));
            QVERIFY2(f.name.startsWith(QStringLiteral("Helvetica")) || f.name == QStringLiteral("Symbol"), qPrintable(f.name));
        }
        const QString text = PdfTools::Text(written).simplified();
        for (const QString& t : {QStringLiteral("Barrierefreie"), QStringLiteral("Vorgaben"),
                                 QStringLiteral("Vergleichs-Farbsystem: CSS Farbnamen"),
                                 QStringLiteral("Erhöhte Anforderung: Nein"), w->Results().front().name,
                                 w->Results().back().name})
            QVERIFY2(text.contains(t), qPrintable(t));
    }

    // On a picture of the window: the info area's ground shows the selected result's colour
    // (white without one) wherever no other control covers it, and its lines are written in
    // the source colour.
    static void checkSample(wndBarrierfreeColours* w, const QImage& shot, const char* state)
    {
        auto* sample = child<QWidget>(w, QStringLiteral("sample"));
        const int row = results(w)->ListIndex();
        // A row counts as chosen only when its index lies inside Results.
        const bool chosen = row >= 0 && std::size_t(row) < w->Results().size();
        const QColor ground = chosen ? w->Results()[std::size_t(row)].rgb() : QColor(255, 255, 255);
        // Widget coordinates are scaled by the picture's device pixel ratio before pixels are
        // read.
        const qreal dpr = shot.devicePixelRatio();
        int checked = 0;
        for (const QPoint& p : {QPoint(6, 6), QPoint(sample->width() / 2, 6), QPoint(6, sample->height() - 6),
                                QPoint(sample->width() - 8, sample->height() - 6)}) {
            // Only probe points that no other control covers are compared.
            const QPoint at = sample->mapTo(w, p);
            if (w->childAt(at) != sample)
                continue;
            ++checked;
            const QColor seen = shot.pixelColor(at * dpr);
            QVERIFY2(seen == ground, qPrintable(QStringLiteral("%1: sample at %2,%3 %4, selected %5")
                                                    .arg(QLatin1String(state)).arg(p.x()).arg(p.y())
                                                    .arg(seen.name(), ground.name())));
        }
        // Before a system the info area is folded away under the list.
        QVERIFY2(checked >= 2 || (!chosen && checked == 0), state);
        if (!chosen)
            return;
        // The descriptor lines: a good part of their pixels in the source colour.
        auto* lines = child<QLabel>(w, QStringLiteral("lblDescriptors3"));
        const QColor ink = w->theColor->getRGBColor();
        const QRect area(lines->mapTo(w, QPoint(0, 0)) * dpr, lines->size() * dpr);
        int inked = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                inked += shot.pixelColor(x, y) == ink;
        // At least 100 pixels of the label must be in the source colour.
        QVERIFY2(inked >= 100, qPrintable(QStringLiteral("%1: %2 pixels of %3").arg(QLatin1String(state)).arg(inked).arg(ink.name())));
    }
    // Pixels of a colour on a picture.
    static int pixelsOf(const QImage& image, const QColor& colour)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == colour;
        return n;
    }

    // Pictures of the main states, checked where the colours show and kept for a look: before
    // a system, with results sorted by K, with the confirmation in view, without results, the
    // six chips and the full-screen view.
    void screenshots()
    {
        const QString dir = QStringLiteral(TEST_OUTPUT_DIR "/screenshots/barrierfree");
        QDir().mkpath(dir);
        auto save = [&](QWidget* w, const QString& name) {
            QCoreApplication::processEvents();
            const QImage shot = w->grab().toImage();
            shot.save(dir + u'/' + name + QStringLiteral(".png"));
            return shot;
        };
        wndBarrierfreeColours* w = open();
        setSource(w, 22, 8, -28);
        checkSample(w, save(w, QStringLiteral("1-opened")), "1-opened");
        chooseSystem(w, QStringLiteral("CSS Farbnamen"));
        // Two clicks sort by K in descending order.
        results(w)->horizontalHeader()->sectionClicked(ColK);
        results(w)->horizontalHeader()->sectionClicked(ColK);
        results(w)->scrollToTop();
        results(w)->setListIndex(1);
        checkSample(w, save(w, QStringLiteral("2-results")), "2-results");
        // Copies through the button, then five ticks bring the plate into view for the third shot.
        w->tChip_Action();
        auto* timer = child<QTimer>(w, QStringLiteral("announce"));
        for (int i = 0; i < 5; ++i)
            QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        checkSample(w, save(w, QStringLiteral("3-copied")), "3-copied");
        // The timer is stopped so the plate does not move during later steps.
        timer->stop();
        child<QCheckBox>(w, QStringLiteral("chkElevatedRequirement"))->setChecked(true);
        setSource(w, 60, 0, 0);
        QVERIFY(w->Results().empty());
        checkSample(w, save(w, QStringLiteral("4-no-results")), "4-no-results");
        setSource(w, 30, 40, 25);
        QImage sheet(420, 320, QImage::Format_ARGB32);
        sheet.fill(Qt::white);
        {
            QPainter p(&sheet);
            // Six 200 by 100 chips laid out two per row on 205 by 105 cells of a white sheet.
            for (int f = 0; f < BarrierfreeChip::FormatCount; ++f)
                p.drawImage(10 + (f % 2) * 205, 5 + (f / 2) * 105, BarrierfreeChip::Build(*w->theColor, f));
        }
        QVERIFY(sheet.save(dir + QStringLiteral("/5-chips.png")));
        setSource(w, 95, 0, 5);
        w->ShowInFullscreen();
        if (wndFullScreen* fs = wndFullScreen::Existing()) {
            fs->resize(600, 300);
            fs->Colorize();
            // The full-screen view is mostly the source colour and the selected result's colour.
            const QImage shot = save(fs, QStringLiteral("6-fullscreen"));
            const int row = results(w)->ListIndex();
            QVERIFY(row >= 0 && std::size_t(row) < w->Results().size());
            // Each of the two colours must cover at least a tenth of the view's pixels.
            const int whole = shot.width() * shot.height();
            for (const QColor& c : {w->theColor->getRGBColor(), w->Results()[std::size_t(row)].rgb()})
                QVERIFY2(pixelsOf(shot, c) >= whole / 10, qPrintable(QStringLiteral("6-fullscreen: %1 pixels of %2 in %3")
                                                                         .arg(pixelsOf(shot, c)).arg(c.name()).arg(whole)));
            fs->close();
        }
    }

    // The information box bears the window's title; the help item names the tool alone.
    void infoBoxAndHelp()
    {
        wndBarrierfreeColours* w = open();
        QString title;
        QTimer closer;
        closer.setInterval(10);
        // Every 10 ms the timer finds a visible dialog, records its title and accepts it, so
        // Push() returns and the title can be checked.
        connect(&closer, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QDialog*>(top); box && box->isVisible()) {
                    title = box->windowTitle();
                    box->accept();
                }
        });
        closer.start();
        child<iButton>(w, QStringLiteral("showInfo"))->Push();
        QCOMPARE(title, QStringLiteral("TAVORIN • Barrierefreie Farben"));
        QVERIFY(wndBarrierfreeColours::InfoText().startsWith(QStringLiteral("Einfache Anforderungen")));
        QCOMPARE(w->helpPage(), QStringLiteral("barrierfreecolours.htm"));
        // The help page is copied into the program folder so that the help item opens a local
        // file.
        const QString help = folder->root + QStringLiteral("/Help/deutsch/");
        QDir().mkpath(help);
        QVERIFY(QFile::copy(QStringLiteral(TAVORIN_SOURCE_DIR "/data/Help/deutsch/") + w->helpPage(), help + w->helpPage()));
        QAction item;
        // The help item is handed to the shared menus; activating the window names it after the
        // tool.
        SharedMenus::Set(nullptr, nullptr, &item);
        QUrl opened;
        // The URL opener only records the URL, so nothing is opened during the test.
        AppRelated::SetUrlOpener([&](const QUrl& url) {
            opened = url;
            return true;
        });
        QApplication::setActiveWindow(w);
        QCOMPARE(item.text(), QStringLiteral("Barrierefreie Farben"));
        item.trigger();
        QVERIFY2(opened.toLocalFile().endsWith(QStringLiteral("/Help/deutsch/barrierfreecolours.htm")),
                 qPrintable(opened.toString()));
        AppRelated::SetUrlOpener({});
        SharedMenus::Set(nullptr, nullptr, nullptr);
    }
};

// QTEST_MAIN creates the QApplication that the window, the clipboard and the grabs need.
QTEST_MAIN(BarrierfreeWindowTest)
#include "wndBarrierfreeColours_test.moc"
