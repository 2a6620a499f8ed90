/*
 * Drives the tool palette (wndTools) and its menus, loader windows and tool windows through a
 * single QtTest object, much as a user would. initTestCase points the application hooks at a
 * temporary program folder holding an empty German help index, records every URL handed to the URL
 * opener in opened and every End call in ends, and shows the palette. cleanup runs after each
 * test: it closes every other top-level window, stops the roll timer and rolls the palette back to
 * 160x508, so each test starts from the maximised palette. Rolls are run either at once with
 * gems_Action followed by finishRoll, or step by step through rollwindow_Action. Loader tests swap
 * wndLoader::TargetOpener for a recorder that fills targets.
 */
#include "app/App.h"
#include "app/AppHooks.h"
#include "app/ToolsActions.h"
#include "app/mnuTools.h"
#include "app/wndLoader.h"
#include "app/wndTools.h"
#include "controls/iButton.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/text/AtomicSave.h"
#include "platform/dialogs/cvRoundRectangle.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/pictures/Pictures.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/shell/ToolWindow.h"

#include "systems/BcsFile.h"
#include "systems/LibraryEdit.h"
#include "systems/CSFiles.h"
#include "systems/GroupsManager.h"
#include "systems/SystemsPrompts.h"
#include "platform/dialogs/wndMyMsgBox.h"
#include "space3d/Globals3D.h"
#include "designer/ui/wndColorDesignerStart.h"
#include "reports/ui/wndPDFTestfiles.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The title as the window frame shows it: a document window's title carries the place of
// its unsaved-changes mark ("[*]"), which the frame does not show.
QString shownTitle(const QWidget* w)
{
    // remove() changes its string in place, so it works on a copy and leaves the window's own
    // title untouched.
    return QString(w->windowTitle()).remove(QStringLiteral("[*]"));
}

// Finds the first visible top-level window whose shown title matches exactly, or returns nullptr.
// Hidden windows are skipped, so a tool that is closed but not yet deleted does not count.
QWidget* visibleWindowTitled(const QString& title)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && shownTitle(w) == title)
            return w;
    return nullptr;
}

// Looks a window up by objectName. This is used for windows whose title changes, such as Easy
// Matching with its current colour, and for loaders.
QWidget* visibleWindowNamed(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == name)
            return w;
    return nullptr;
}

// Closes every visible top-level window except the palette and leaves no wait cursor behind. A
// test that opens tools can therefore start the next step, or the next test, from the palette
// alone.
void closeToolWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != wndTools::Existing())
            w->close();
    // Lets the close events and whatever they post be handled before the cursor stack is read.
    QApplication::processEvents();
    // Override cursors stack up, so they are popped until none is left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
}

// QtTest runs initTestCase first, then the test slots in the order they are declared, calling
// cleanup after each one. All of them share the single palette instance and the members below.
class PaletteTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void opensMaximised();
    void displayModes_data();
    void displayModes();
    void rollStepsLandExactly();
    void toolButtonsTakeClicksAtTheirCentres_data();
    void toolButtonsTakeClicksAtTheirCentres();
    void retargetDuringRoll();
    void statusLineOpensMakerPage_data();
    void statusLineOpensMakerPage();
    void titlePopupOnlyWhenMinimised();
    void toolsMenuEntries();
    void applicationItems();
    void enabling();
    void toolActionOpensEveryTool_data();
    void toolActionOpensEveryTool();
    void menuItemOpensLikeButton();
    void waitCursorOnlyForClosedTools();
    void cylinderBuiltOnce();
    void designerFoldersSetEveryTime();
    void pdfFilesThroughLoader();
    void loaderCountdown();
    void loaderClickBeforeLaunch();
    void fullScreenFollowsPanel();
    void managerHidesPaletteUntilClosed();
    void toolWindowsOpenCentredInsideTheScreen();
    void everyToolWindowHasItsHelpPage();
    void qtDialogsSpeakGerman();
    void missingOpenerIsSaid();
    void libraryMessageOutlivesTheLoader();
    void damagedGroupsFileIsTold_data();
    void damagedGroupsFileIsTold();
    void closingRollQuits();
    void buttonsReadAndPressedThroughAccessibility();

private:
    // The private program folder: application folder, program folder and library parent all point
    // here.
    QTemporaryDir dir;
    // URLs the installed opener received. cleanup clears it, so a test can count the pages it
    // opened itself.
    QList<QUrl> opened;
    // Number of End hook calls. It is never reset, so tests compare it with a value taken before
    // they act.
    int ends = 0;
    // Targets passed to a replaced TargetOpener. Each test that reads it clears it first, because
    // cleanup does not.
    QList<int> targets;
};

void PaletteTest::initTestCase()
{
    // An empty index.htm lets the help page exist; the help tests only check which file is asked
    // for.
    QDir(dir.path()).mkpath(QStringLiteral("Help/deutsch"));
    QFile page(dir.filePath(QStringLiteral("Help/deutsch/index.htm")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    AppHooks::ApplicationFolder = [this] { return dir.path(); };
    // Alerts are swallowed and Quit does nothing, so a test that triggers quitting keeps the test
    // run alive while End is still counted.
    AppHooks::Alert = [](const QString&) {};
    AppHooks::Quit = [] {};
    AppHooks::End = [this] { ++ends; };
    AppRelated::SetUrlOpener([this](const QUrl& u) { opened << u; return true; });
    AppRelated::SetProgramFolder(dir.path());
    // enabling later points this at a missing folder to see menu items disabled.
    CSFiles::xparent = dir.path();
    // The application object is created before the palette is shown, and its menus are what the
    // menu tests read.
    App::Get();
    wndTools::Get()->show();
}

void PaletteTest::cleanup()
{
    closeToolWindows();
    wndTools* t = wndTools::Get();
    // A roll left running by a test would keep resizing the palette while the next test runs.
    t->rollwindow.stop();
    // A reset is needed only once a mode was chosen and the palette is not at its maximised size.
    // Button 1 rolls back to maximised, and finishRoll applies the end state at once.
    if (t->setAction != 0 && (t->width() != 160 || t->height() != 508)) {
        t->gems_Action(1);
        t->finishRoll();
    }
    opened.clear();
    // Tests replace the opener with lambdas that capture this, so the default is put back.
    wndLoader::TargetOpener = &wndLoader::DefaultOpenTarget;
}

void PaletteTest::opensMaximised()
{
    wndTools* t = wndTools::Get();
    QCOMPARE(t->size(), QSize(160, 508));
    QCOMPARE(t->pos(), QPoint(0, 50));
    QCOMPARE(t->windowTitle(), QStringLiteral("TAVORIN"));
    QCOMPARE(t->txtTitle()->text(), QStringLiteral("TVR 5.0"));
    QCOMPARE(t->txtStatus()->text(), AppRelated::MakerCredit());
    QCOMPARE(t->setAction, 0);
    QCOMPARE(t->toolsNr, 12);
    QCOMPARE(t->toolFaces.size(), 13);
    // Tool rows start at y 24 and are 36 px apart, each 158x35. Tool 12, the help button, sits at
    // 24 + 36 * 12 = 456.
    QCOMPARE(t->tools(12)->geometry(), QRect(1, 24 + 36 * 12, 158, 35));
    QCOMPARE(t->tools(4)->Caption(), QStringLiteral("Barrierefreie Farben"));
    QCOMPARE(t->tools(0)->toolTip(), QStringLiteral("Korrekte Farbwerte für Bildschirm und Druck (RGB, CMYK, Hex, Lab,...)"));
    // The colour input stays disabled outside the colour-picker mode.
    QVERIFY(!t->inputColor()->isEnabled());
    // Maximising what is already maximised starts no roll.
    t->gems_Action(1);
    QVERIFY(!t->rollwindow.isActive());
    // gems_Action(1) on the already maximised palette records mode 2 but starts no timer. The
    // timer's step is 10 ms.
    QCOMPARE(t->setAction, 2);
    QCOMPARE(t->rollwindow.interval(), 10);
    // Not blank: the palette shows its faces.
    const QImage img = t->grab().toImage();
    // Two points of the grab in one column must differ, which shows the palette painted more than
    // a single colour.
    QVERIFY(img.pixel(80, 40) != img.pixel(80, 10));
}

void PaletteTest::displayModes_data()
{
    // Each row holds the mode button, the size after the roll and the setAction it records. It
    // also holds both texts after the roll, the geometry of tool 12 once the roll has started,
    // whether picker button gems(5) shows, and the backdrop picture's name.
    QTest::addColumn<int>("button");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QRect>("tool12");
    QTest::addColumn<bool>("pickerButton");
    QTest::addColumn<QString>("backdrop");
    const QString credit = AppRelated::MakerCredit();
    // In the icon column tool 12 lands at y 38 + 36 * 12 = 470 as a 35x35 square.
    QTest::newRow("vertical icons") << 2 << QSize(37, 519) << 1 << "TVR 5.0" << "TVR" << QRect(1, 38 + 432, 35, 35)
                                    << false << "ttitlq";
    QTest::newRow("horizontal") << 3 << QSize(274, 45) << 3 << "TAVORIN 5.0" << "" << QRect(253, 24, 20, 20) << true
                                << "ttitle";
    // Modes without a tool column park the buttons above the window at y -100.
    QTest::newRow("minimised") << 4 << QSize(160, 37) << 4 << "Tools..." << "TAVORIN 5.0" << QRect(1, -100, 158, 35)
                               << true << "ttitle";
    QTest::newRow("colour picker") << 5 << QSize(238, 565) << 5 << "TVR 5.0" << credit << QRect(1, -100, 158, 35)
                                   << true << "ttitle";
}

namespace {
// Takes the presses a widget gets and keeps them from it.
class PressCatcher : public QObject {
public:
    // Number of mouse presses that reached the filtered button.
    int presses = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            ++presses;
        // Both press and release are consumed, so the button never acts and no tool window opens
        // during the click test.
        return e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease;
    }
};
}

void PaletteTest::toolButtonsTakeClicksAtTheirCentres_data()
{
    // Only the three layouts that show the tool buttons. Minimised and picker modes park them at y
    // -100, out of reach.
    QTest::addColumn<int>("button");
    QTest::newRow("Große Toolbar") << 1;
    QTest::newRow("Kleine Toolbar") << 2;
    QTest::newRow("Horizontale Toolbar") << 3;
}

// A click at a tool button's centre, as the window system delivers it to the palette's window,
// reaches the button in every layout that shows the buttons.
void PaletteTest::toolButtonsTakeClicksAtTheirCentres()
{
    QFETCH(int, button);
    wndTools* t = wndTools::Get();
    // The palette may have been hidden by an earlier test.
    t->show();
    t->gems_Action(button);
    t->finishRoll();
    // The clicks go through the palette's QWindow, which needs a mapped and exposed window.
    QVERIFY(QTest::qWaitForWindowExposed(t));
    // The loop runs up to and including toolsNr, so the help button is checked as well.
    for (int i = 0; i <= t->toolsNr; ++i) {
        iButton* b = t->tools(i);
        PressCatcher catcher;
        b->installEventFilter(&catcher);
        // The press is sent to the window at the button's centre, so Qt's own hit testing has to
        // route it to the button.
        QTest::mouseClick(t->windowHandle(), Qt::LeftButton, {}, b->geometry().center());
        // The catcher is a loop-local object, so it is taken off before it goes out of scope.
        b->removeEventFilter(&catcher);
        QVERIFY2(catcher.presses == 1, qPrintable(QStringLiteral("tool %1 at %2,%3")
                                                       .arg(i)
                                                       .arg(b->geometry().center().x())
                                                       .arg(b->geometry().center().y())));
    }
}

void PaletteTest::displayModes()
{
    QFETCH(int, button);
    QFETCH(QSize, size);
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QString, status);
    QFETCH(QRect, tool12);
    QFETCH(bool, pickerButton);
    QFETCH(QString, backdrop);
    wndTools* t = wndTools::Get();
    t->gems_Action(button);
    // Unlike choosing maximised again, any real mode change starts the roll timer.
    QVERIFY(t->rollwindow.isActive());
    QCOMPARE(t->setAction, mode);
    QCOMPARE(t->backdropName(), backdrop);
    QCOMPARE(t->tools(12)->geometry(), tool12);   // placed when the roll starts
    QCOMPARE(t->txtTitle()->text(), QStringLiteral("TVR 5.0"));   // texts change at the end
    t->finishRoll();
    QCOMPARE(t->size(), size);
    QCOMPARE(t->txtTitle()->text(), title);
    QCOMPARE(t->txtStatus()->text(), status);
    QCOMPARE(t->gems(5)->isVisibleTo(t), pickerButton);
    // The status line fills the bottom 16 px, inset by 1 px on each side. At 274x45 that gives
    // QRect(1, 29, 272, 16).
    QCOMPARE(t->txtStatus()->geometry(), QRect(1, size.height() - 16, size.width() - 2, 16));
    // gems(4) keeps its place in every mode.
    QCOMPARE(t->gems(4)->pos(), QPoint(61, 3));
    if (mode == 1) {
        QCOMPARE(t->gems(3)->pos(), QPoint(19, 19));
        // The icon column uses face set 1 and the horizontal bar uses set 2, so the faces shown
        // match the layout's button size.
        QCOMPARE(t->tools(0)->Faces.size(), t->ToolFace(0, 1).size());
    }
    if (mode == 3)
        QCOMPARE(t->tools(0)->Faces.size(), t->ToolFace(0, 2).size());
    // The palette's own paint, without its controls: the title strip of its backdrop picture
    // at the top, then nothing but the backdrop colour down to the bottom edge.
    {
        QImage own(t->size(), QImage::Format_RGB32);
        // Magenta marks any pixel the palette leaves unpainted, and such a pixel makes the
        // comparison fail.
        own.fill(Qt::magenta);
        // Only DrawWindowBackground is given, without DrawChildren, so no control covers the
        // palette's own paint.
        t->render(&own, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const QImage strip = Pictures::Get(backdrop).convertToFormat(QImage::Format_RGB32);
        QImage expected(t->size(), QImage::Format_RGB32);
        expected.fill(Pictures::Style::Background());
        QPainter p(&expected);
        p.drawImage(0, 0, strip);
        p.end();
        // Whole-image equality: the title strip in the top-left, then background colour everywhere
        // else.
        QCOMPARE(own, expected);
        QCOMPARE(own.pixelColor(0, own.height() - 1), Pictures::Style::Background());
    }
    // Kept for a look at each mode.
    QDir().mkpath(QStringLiteral(TEST_OUTPUT_DIR));
    t->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/palette_mode_%1.png").arg(mode));
    // Only the picker mode shows and enables the colour input. Every other mode parks it left of
    // the window at x -245.
    QCOMPARE(t->inputColor()->isVisibleTo(t), mode == 5);
    QCOMPARE(t->inputColor()->isEnabled(), mode == 5);
    if (mode == 5)
        QCOMPARE(t->inputColor()->geometry(), QRect(0, 23, 238, 522));
    else
        QCOMPARE(t->inputColor()->pos(), QPoint(-245, 23));
}

void PaletteTest::rollStepsLandExactly()
{
    // The steps are driven by hand with no event loop running, so the timer's own ticks cannot
    // come between them.
    wndTools* t = wndTools::Get();
    t->gems_Action(4);
    QList<int> heights;
    while (t->rollwindow.isActive()) {
        QCOMPARE(t->txtTitle()->text(), QStringLiteral("TVR 5.0"));
        t->rollwindow_Action();
        heights << t->height();
        QCOMPARE(t->width(), 160);
    }
    // Each step takes 50 px off the height: 508, 458 … 58. The last step stops at 37 rather than
    // going on to 8.
    QCOMPARE(heights, (QList<int>{458, 408, 358, 308, 258, 208, 158, 108, 58, 37}));
    // The title changes only once the roll ends.
    QCOMPARE(t->txtTitle()->text(), QStringLiteral("Tools..."));
    // Maximised to horizontal: both sides move until each arrives; the first to arrive stays.
    t->gems_Action(1);
    t->finishRoll();
    t->gems_Action(3);
    QList<QSize> sizes;
    while (t->rollwindow.isActive()) {
        t->rollwindow_Action();
        sizes << t->size();
    }
    // Both sides move by 50 per step: 160x508 becomes 210x458.
    QCOMPARE(sizes.first(), QSize(210, 458));
    // The width reaches 274 on the third step (210, 260, then capped at 274) and stays there while
    // the height goes on down: 508 - 150 = 358.
    QCOMPARE(sizes.at(2), QSize(274, 358));
    QCOMPARE(sizes.last(), QSize(274, 45));
}

void PaletteTest::retargetDuringRoll()
{
    wndTools* t = wndTools::Get();
    t->gems_Action(4);
    for (int i = 0; i < 3; ++i)
        t->rollwindow_Action();
    // Three of the 50 px steps down from 508.
    QCOMPARE(t->height(), 358);
    t->gems_Action(1);
    QVERIFY(t->rollwindow.isActive());
    // Retargeting mid-roll flips the step to +50 and keeps the timer running.
    QCOMPARE(t->dh, 50);
    t->rollwindow_Action();
    // The roll goes on from the current height, 358 + 50, instead of restarting from either end
    // size.
    QCOMPARE(t->height(), 408);   // no jump
    t->finishRoll();
    QCOMPARE(t->size(), QSize(160, 508));
    QCOMPARE(t->txtTitle()->text(), QStringLiteral("TVR 5.0"));
}

void PaletteTest::statusLineOpensMakerPage_data()
{
    // The row names carry each mode's height. Only the three taller modes open the maker page from
    // the status line.
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opens");
    QTest::newRow("maximised 508") << 1 << true;
    QTest::newRow("vertical icons 519") << 2 << true;
    QTest::newRow("colour picker 565") << 5 << true;
    QTest::newRow("horizontal 45") << 3 << false;
    QTest::newRow("minimised 37") << 4 << false;
}

void PaletteTest::statusLineOpensMakerPage()
{
    QFETCH(int, button);
    QFETCH(bool, opens);
    wndTools* t = wndTools::Get();
    t->gems_Action(button);
    t->finishRoll();
    // The click lands near the status label's top-left corner, inside the label in every mode.
    QTest::mouseClick(t->txtStatus(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(opened.size(), opens ? 1 : 0);
    if (opens)
        QCOMPARE(opened.first(), AppRelated::MakerWebPage());
}

void PaletteTest::titlePopupOnlyWhenMinimised()
{
    wndTools* t = wndTools::Get();
    // Maximised: a click on the title shows nothing.
    bool popupSeen = false;
    // A zero-delay timer fires inside whatever event loop runs next. If the title click opened a
    // popup, that loop is the popup's, and the timer sees it. Otherwise it fires in processEvents
    // below.
    QTimer::singleShot(0, [&] { popupSeen = QApplication::activePopupWidget() != nullptr; });
    t->txtTitle_MouseDown();
    QApplication::processEvents();
    QVERIFY(!popupSeen);

    // Minimised mode is the one where the title shows the tool popup.
    t->gems_Action(4);
    t->finishRoll();
    QStringList texts;
    // The 50 ms delay lets the popup show. The timer lists its entries, picks "Farbharmonie" and
    // presses Return, which ends the popup's loop so txtTitle_MouseDown returns.
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* a : menu->actions())
            texts << a->text();
        for (QAction* a : menu->actions())
            if (a->text() == QLatin1String("Farbharmonie"))
                menu->setActiveAction(a);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    t->txtTitle_MouseDown();
    // Thirteen entries, with harmony at index 9, the same index it has as a tool.
    QCOMPARE(texts.size(), 13);
    QCOMPARE(texts.at(9), QStringLiteral("Farbharmonie"));
    QVERIFY(visibleWindowTitled(QStringLiteral("TAVORIN • Farbharmonie")));
    // Dismissing the popup does nothing.
    closeToolWindows();
    // Closing the popup without a choice must open nothing.
    QTimer::singleShot(50, [] {
        if (QWidget* m = QApplication::activePopupWidget())
            m->close();
    });
    t->txtTitle_MouseDown();
    QVERIFY(!visibleWindowTitled(QStringLiteral("TAVORIN • Farbharmonie")));
}

void PaletteTest::toolsMenuEntries()
{
    mnuTools* m = mnuTools::Get();
    // The twelve tools' menu texts and shortcuts; the array index is the tool number.
    const struct {
        const char* text;
        const char* key;
    } items12[12] = {{"Farbwerte", "Ctrl+1"},       {"Farbvariation", "Ctrl+2"},
                     {"Easy Matching", "Ctrl+3"},   {"Farbvergleich", "Ctrl+4"},
                     {"Barrierefreie Farben", "Ctrl+5"}, {"Nächste Farben", "Ctrl+6"},
                     {"Farbstimmung", "Ctrl+7"},    {"3D Farbraum", "Ctrl+8"},
                     {"Farbbereich", "Ctrl+9"},     {"Farbharmonie", "Ctrl+H"},
                     {"ColourDesigner", "Ctrl+D"},  {"PDF Testdateien", "Ctrl+L"}};
    for (int i = 0; i < 12; ++i) {
        QAction* a = m->CurrentTools(i);
        QVERIFY2(a, qPrintable(QString::number(i)));
        QCOMPARE(a->text(), QString::fromUtf8(items12[i].text));
        // The palette button's caption and the menu entry share the same text.
        QCOMPARE(wndTools::Get()->tools(i)->Caption(), QString::fromUtf8(items12[i].text));
        QCOMPARE(a->shortcut(), QKeySequence(QLatin1String(items12[i].key)));
        QCOMPARE(a->objectName(), QStringLiteral("CurrentTools"));
    }
    // Index 12 is the help button, which has no tool entry.
    QVERIFY(!m->CurrentTools(12));   // help has no entry
    // The tool items come first, in index order, then the fixed items.
    const QList<QAction*> items = m->ToolsMenu()->actions();
    for (int i = 0; i < 12; ++i)
        QCOMPARE(items.at(i), m->CurrentTools(i));
    QStringList rest;
    for (int i = 12; i < items.size(); ++i)
        rest << items.at(i)->objectName();
    // The fixed entries follow by objectName, separators included.
    QCOMPARE(rest, (QStringList{"s1", "ToolsCalibration", "ToolsSysManager", "UntitledSeparator0", "s2", "ToolsAbout",
                                "s3", "FileQuit"}));
}

void PaletteTest::applicationItems()
{
    mnuTools* m = mnuTools::Get();
    struct Row {
        const char* name;
        const char* text;
        const char* keys;
    };
    // A null text means only the shortcut is checked for that item.
    const Row rows[] = {{"ToolsCalibration", "RGB Einstellungen", "Ctrl+,"},
                        {"ToolsSysManager", "Farbsystem-Manager", "Ctrl+Alt+,"},
                        {"ToolsAbout", nullptr, "Ctrl+Alt+0"},
                        {"FileQuit", "&Beenden", "Ctrl+Q"},
                        {"thisHelp", nullptr, "Ctrl+Alt+/"},
                        {"ToolsHelpMenu", "Hilfe", "Ctrl+/"}};
    for (const Row& r : rows) {
        QAction* a = m->Item(QLatin1String(r.name));
        QVERIFY2(a, r.name);
        if (r.text)
            QCOMPARE(a->text(), QString::fromUtf8(r.text));
        QCOMPARE(a->shortcut(), QKeySequence(QLatin1String(r.keys)));
    }
    QCOMPARE(m->ToolsMenu()->title(), QStringLiteral("Tools"));
    QCOMPARE(m->GeneralHelpMenu()->title(), QStringLiteral("Hilfe"));
    QVERIFY(!m->Item(QStringLiteral("NoSuchItem")));
    // The general help opens index.htm; the palette sets the active help's text.
    m->ToolsHelpMenu()->trigger();
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened.first().toLocalFile().endsWith(QLatin1String("Help/deutsch/index.htm")));
    // Quit ends at once.
    const int before = ends;
    // Quit reaches the End hook at once, which ends counts.
    m->FileQuit()->trigger();
    QCOMPARE(ends, before + 1);
    // The edit menu bar of the manager.
    QStringList edit;
    for (QAction* a : mnuEdit::Get()->myEditMenu()->actions())
        edit << a->objectName();
    QCOMPARE(edit, (QStringList{"EditUndo", "UntitledMenu1", "EditCut", "EditCopy", "EditPaste", "EditClear",
                                "UntitledMenu0", "EditSelectAll"}));
}

void PaletteTest::enabling()
{
    mnuTools* m = mnuTools::Get();
    // With the library parent pointing at a folder that does not exist, the application's enabling
    // pass disables the tools, About and this help, but leaves Quit enabled.
    CSFiles::xparent = dir.filePath(QStringLiteral("gone"));
    App::Get()->Event_EnableMenuItems();
    QVERIFY(!m->CurrentTools(3)->isEnabled());
    QVERIFY(!m->ToolsAbout()->isEnabled());
    QVERIFY(!m->thisHelp()->isEnabled());
    QVERIFY(m->FileQuit()->isEnabled());
    // The palette's own enabling does not ask for the folder.
    ToolsActions::EnableToolsMenu();
    QVERIFY(m->CurrentTools(3)->isEnabled());
    QVERIFY(m->ToolsAbout()->isEnabled());
    // The real folder is restored before the next enabling pass, so this help comes back on.
    CSFiles::xparent = dir.path();
    m->thisHelp()->setEnabled(false);
    App::Get()->Event_EnableMenuItems();
    QVERIFY(m->thisHelp()->isEnabled());
    QVERIFY(m->CurrentTools(11)->isEnabled());
}

void PaletteTest::toolActionOpensEveryTool_data()
{
    QTest::addColumn<int>("tool");
    // An empty window means no new window is expected.
    QTest::addColumn<QString>("window");   // title, or "#objectName"
    QTest::newRow("0 values") << 0 << "TAVORIN • Farbwerte";
    QTest::newRow("1 variation") << 1 << "TAVORIN • Farbvariation";
    QTest::newRow("2 easy matching") << 2 << "#wndEasyMatching";   // titled with its current colour
    QTest::newRow("3 difference") << 3 << "TAVORIN • Farbvergleich";
    QTest::newRow("4 barrier-free") << 4 << "TAVORIN • Barrierefreie Farben";
    QTest::newRow("5 nearest") << 5 << "TAVORIN • Nächste Farben";
    QTest::newRow("6 mood") << 6 << "TAVORIN • Farbstimmung";
    QTest::newRow("7 3D") << 7 << "TAVORIN • 3D Farbraum";
    QTest::newRow("8 range") << 8 << "TAVORIN • Farbbereich";
    QTest::newRow("9 harmony") << 9 << "TAVORIN • Farbharmonie";
    QTest::newRow("10 designer") << 10 << "#wndColorDesignerStart";
    QTest::newRow("11 PDF test files") << 11 << "#wndLoader";
    // Help opens a page through the URL opener, not a window. Indices outside 0..12 open nothing.
    QTest::newRow("12 help") << 12 << "";
    QTest::newRow("-1 nothing") << -1 << "";
    QTest::newRow("14 nothing") << 14 << "";
}

void PaletteTest::toolActionOpensEveryTool()
{
    QFETCH(int, tool);
    QFETCH(QString, window);
    // Tool 11 goes through a loader; recording its target keeps the PDF window from being launched
    // here.
    wndLoader::TargetOpener = [this](int t) { targets << t; };
    // Counts the visible windows, so the rows that should open nothing can show no window
    // appeared.
    int visibleBefore = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        visibleBefore += w->isVisible();
    ToolsActions::ToolAction(tool);
    if (window.startsWith(u'#')) {
        QVERIFY2(visibleWindowNamed(window.mid(1)), qPrintable(window));
    } else if (!window.isEmpty()) {
        QWidget* w = visibleWindowTitled(window);
        QVERIFY2(w, qPrintable(window));
        QCOMPARE(QApplication::activeWindow() == w || w->isVisible(), true);
    } else {
        int visibleAfter = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            visibleAfter += w->isVisible();
        QCOMPARE(visibleAfter, visibleBefore);
        // Of the nothing-rows, only help hands exactly one URL to the opener.
        QCOMPARE(opened.size(), tool == 12 ? 1 : 0);
    }
    // Opening a tool leaves no wait cursor behind.
    QTRY_VERIFY(!QApplication::overrideCursor());
}

void PaletteTest::menuItemOpensLikeButton()
{
    // The menu entry and the palette button must lead to the same tool window.
    mnuTools::Get()->CurrentTools(3)->trigger();
    QVERIFY(visibleWindowTitled(QStringLiteral("TAVORIN • Farbvergleich")));
    closeToolWindows();
    wndTools::Get()->tools(3)->Push();
    QVERIFY(visibleWindowTitled(QStringLiteral("TAVORIN • Farbvergleich")));
}

void PaletteTest::waitCursorOnlyForClosedTools()
{
    // While the tool's window is not open, SetCursor sets the wait cursor and returns true.
    QVERIFY(ToolsActions::SetCursor(QStringLiteral("Farbwerte")));
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // This test set the cursor itself, so it pops it itself.
    QApplication::restoreOverrideCursor();
    ToolsActions::ToolAction(0);
    // The opened tool removes its own wait cursor, possibly after returning, hence the wait.
    QTRY_VERIFY(!QApplication::overrideCursor());
    // Once the window exists, SetCursor reports false and sets no cursor.
    QVERIFY(!ToolsActions::SetCursor(QStringLiteral("Farbwerte")));
    QVERIFY(!QApplication::overrideCursor());
    // Tools without the wait cursor never set it.
    ToolsActions::ToolAction(3);
    QVERIFY(!QApplication::overrideCursor());
}

void PaletteTest::cylinderBuiltOnce()
{
    // Builds the cylinder once, then StartOver resets it, so the count starts from a known state.
    Globals3D::Models().BuildBoundsCylinder();
    Globals3D::Models().StartOver();
    const int before = Globals3D::Models().CylinderBuildCount();
    ToolsActions::ToolAction(7);
    ToolsActions::ToolAction(7);
    // Opening the 3D tool twice builds the cylinder only once.
    QCOMPARE(Globals3D::Models().CylinderBuildCount(), before + 1);
    // The cells are parsed from megabytes of text on a worker: slow under a sanitizer on a busy machine.
    QTRY_VERIFY_WITH_TIMEOUT(Globals3D::Models().CylinderIsBuilded(), 120000);
}

void PaletteTest::designerFoldersSetEveryTime()
{
    // The designer's start window takes its image folders from <program folder>/Images.
    ToolsActions::ToolAction(10);
    wndColorDesignerStart* start = wndColorDesignerStart::Existing();
    QVERIFY(start);
    const QDir images(QDir(dir.path()).filePath(QStringLiteral("Images")));
    QCOMPARE(start->folders.ImgFolder, images.filePath(QStringLiteral("Pictures")));
    QCOMPARE(start->folders.MskFolder, images.filePath(QStringLiteral("Masks")));
    QCOMPARE(start->folders.ThbFolder, images.filePath(QStringLiteral("Thumbs")));
    // Clearing one folder and opening again shows the folders are set on every opening, not only
    // when the window is created.
    start->folders.MskFolder.clear();
    ToolsActions::ToolAction(10);
    QCOMPARE(wndColorDesignerStart::Existing()->folders.MskFolder, images.filePath(QStringLiteral("Masks")));
    QVERIFY(visibleWindowNamed(QStringLiteral("wndColorDesignerStart")));
}

void PaletteTest::pdfFilesThroughLoader()
{
    targets.clear();
    wndLoader::TargetOpener = [this](int t) { targets << t; };
    ToolsActions::ToolAction(11);
    auto* loader = qobject_cast<wndLoader*>(visibleWindowNamed(QStringLiteral("wndLoader")));
    QVERIFY(loader);
    // A fresh loader for target 2 with a 4900 countdown and an empty bar.
    QCOMPARE(loader->tWindow, 2);
    QCOMPARE(loader->TimeCount, 4900.0);
    QCOMPARE(loader->progress()->width(), 0);
    QCOMPARE(wndLoader::currentLoader(), loader);
    // The launch timer is stopped and its action called directly, so the launch happens now and
    // exactly once.
    loader->Caller.stop();
    loader->Caller_Action();
    QCOMPARE(targets, QList<int>{2});
    loader->close();
    // The loader is deleted after closing, so currentLoader clears only later.
    QTRY_VERIFY(!wndLoader::currentLoader());
    // With the window open it comes to the front directly, without a loader.
    wndLoader::DefaultOpenTarget(2);
    QWidget* pdf = wndPDFTestfiles::Existing();
    QVERIFY(pdf && pdf->isVisible());
    ToolsActions::ToolAction(11);
    QVERIFY(!visibleWindowNamed(QStringLiteral("wndLoader")));
}

void PaletteTest::loaderCountdown()
{
    targets.clear();
    wndLoader::TargetOpener = [this](int t) { targets << t; };
    // The QPointer turns null once the loader deletes itself.
    QPointer<wndLoader> loader = new wndLoader(7, Pictures::Get(QStringLiteral("lw_pdf_d")), 4900);
    QCOMPARE(loader->size(), QSize(500, 150));
    QCOMPARE(loader->ExitLoader.interval(), 50);
    QCOMPARE(loader->Caller.interval(), 300);
    // Both timers are stopped and the countdown is stepped by hand.
    loader->ExitLoader.stop();
    loader->Caller.stop();
    // Each countdown step widens the bar by 10 px. After 48 steps it is 480 px wide and the loader
    // still shows.
    for (int i = 1; i <= 48; ++i) {
        loader->ExitLoader_Action();
        QVERIFY(loader->isVisible());
        QCOMPARE(loader->progress()->width(), 10 * i);
    }
    loader->ExitLoader_Action();
    // The 49th step brings the bar to its full 490 px and closes the loader.
    QCOMPARE(loader->progress()->width(), 490);
    QVERIFY(!loader->isVisible());
    QTRY_VERIFY(loader.isNull());
    QVERIFY(targets.isEmpty());   // target 7 opens nothing, and the launch never fired here

    // A short duration ends before the launch: closing stops the launch timer with the bar's.
    QPointer<wndLoader> quick = new wndLoader(2, QImage(), 500);
    quick->ExitLoader.stop();
    for (int i = 1; i <= 5; ++i)
        quick->ExitLoader_Action();
    QVERIFY(!quick->isVisible());
    QVERIFY(!quick->Caller.isActive());
    QVERIFY(!quick->ExitLoader.isActive());
    QTRY_VERIFY(quick.isNull());
    QVERIFY(targets.isEmpty());
    // Without a picture the bar keeps its laid-out width.
    QPointer<wndLoader> plain = new wndLoader(9, QImage(), 100);
    QCOMPARE(plain->progress()->width(), 490);
    QTRY_VERIFY(plain.isNull());
}

void PaletteTest::loaderClickBeforeLaunch()
{
    targets.clear();
    wndLoader::TargetOpener = [this](int t) { targets << t; };
    QPointer<wndLoader> loader = new wndLoader(3, Pictures::Get(QStringLiteral("Iw_Sysmanager_D")), 4900);
    // The launch timer starts with the loader.
    QVERIFY(loader->Caller.isActive());
    // A click in the middle of the 500x150 window.
    QTest::mouseClick(loader, Qt::LeftButton, {}, QPoint(250, 50));
    // The click closed it and stopped the launch, which therefore can never come.
    QVERIFY(!loader->isVisible());
    QVERIFY(!loader->Caller.isActive());
    QVERIFY(!loader->ExitLoader.isActive());
    QTRY_VERIFY(loader.isNull());
    QVERIFY(targets.isEmpty());
}

void PaletteTest::fullScreenFollowsPanel()
{
    wndTools* t = wndTools::Get();
    // The full-screen view follows the colour input only in the picker mode.
    t->gems_Action(5);
    t->finishRoll();
    QPointer<wndFullScreen> fs = wndFullScreen::Get();
    // The view is told the palette is its caller.
    fs->caller = t;
    QVERIFY(AppRelated::FullscreenOnAir());
    // A colour change from the panel pushes the colour and its description to the open view.
    t->inputColor_ColorChanged(QColor(200, 10, 20), QStringLiteral("L*a*b* 50 60 40"));
    QCOMPARE(fs->c1, QColor(200, 10, 20));
    QCOMPARE(fs->windowTitle(), QStringLiteral("L*a*b* 50 60 40"));
    // Choosing the picker mode again keeps the view; any other mode closes it.
    t->gems_Action(5);
    QVERIFY(!fs.isNull());
    t->gems_Action(1);
    // The view is deleted later, hence the wait.
    QTRY_VERIFY(fs.isNull());
    QVERIFY(!AppRelated::FullscreenOnAir());
    // Without the view nothing is pushed and nothing fails.
    t->inputColor_ColorChanged(QColor(1, 2, 3), QStringLiteral("x"));
    QVERIFY(!wndFullScreen::Existing());
}

void PaletteTest::managerHidesPaletteUntilClosed()
{
    wndTools* t = wndTools::Get();
    QVERIFY(t->isVisible());
    ToolsActions::ToolAction(3);   // a tool window that the manager closes when it opens
    QVERIFY(visibleWindowTitled(QStringLiteral("TAVORIN • Farbvergleich")));
    // Target 3 makes the loader open the colour-system manager.
    QPointer<wndLoader> loader = new wndLoader(3, Pictures::Get(QStringLiteral("Iw_Sysmanager_D")), 4900);
    loader->Caller.stop();
    // Launches the manager at once instead of after the 300 ms launch timer.
    loader->Caller_Action();
    QWidget* manager = visibleWindowNamed(QStringLiteral("wndGroupManager"));
    QVERIFY(manager);
    // While the manager is open the palette is hidden.
    QVERIFY(!t->isVisible());
    QVERIFY(!visibleWindowTitled(QStringLiteral("TAVORIN • Farbvergleich")));
    QTRY_VERIFY(loader.isNull());   // the loader was closed by the manager as well
    manager->close();
    // Closing the manager shows the palette again straight away.
    QVERIFY(t->isVisible());
    // The menu command opens the manager through a new loader each time.
    mnuTools::Get()->ToolsSysManager()->trigger();
    QVERIFY(visibleWindowNamed(QStringLiteral("wndLoader")));
}

void PaletteTest::toolWindowsOpenCentredInsideTheScreen()
{
    // Available geometry leaves out panels and docks, so windows must fit inside it.
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    // A sample of the tools that open titled windows.
    for (int tool : {0, 1, 3, 5, 6, 9}) {
        ToolsActions::ToolAction(tool);
        QApplication::processEvents();
        QWidget* w = QApplication::activeWindow();
        // The visible window with the tool's title wins over whatever happens to be active.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && shownTitle(top).endsWith(ToolsActions::ToolTitle(tool)))
                w = top;
        QVERIFY2(w && shownTitle(w).endsWith(ToolsActions::ToolTitle(tool)), qPrintable(ToolsActions::ToolTitle(tool)));
        const QRect g = w->frameGeometry();
        // A window may never reach above or left of the available area.
        QVERIFY2(g.top() >= avail.top() && g.left() >= avail.left(), qPrintable(w->objectName()));
        // Only a window that fits can be fully inside and centred. Integer centres of odd widths
        // may differ by one pixel.
        if (g.width() <= avail.width() && g.height() <= avail.height()) {
            QVERIFY2(avail.contains(g), qPrintable(w->objectName()));
            QVERIFY(std::abs(g.center().x() - avail.center().x()) <= 1);
        }
        closeToolWindows();
    }
}

void PaletteTest::everyToolWindowHasItsHelpPage()
{
    // The help pages are checked against the source tree's data folder, not the temporary program
    // folder.
    const QDir help(QStringLiteral(TAVORIN_SOURCE_DIR "/data/Help/deutsch"));
    int windows = 0;
    for (const ToolRow& row : ToolRegistry::Rows()) {
        // Rows without a getter do not open a window and are skipped.
        if (!row.get)
            continue;
        // row.get creates or returns the tool's window, which must be a ToolWindow.
        auto* w = qobject_cast<ToolWindow*>(row.get());
        QVERIFY2(w, qPrintable(row.key));
        ++windows;
        QVERIFY2(help.exists(w->helpPage()), qPrintable(row.key + QStringLiteral(": ") + w->helpPage()));
        QCOMPARE(w->toolTitle(), row.title);
        w->close();
    }
    // At least the twelve tool windows have to be found.
    QVERIFY(windows >= 12);
    closeToolWindows();
}

void PaletteTest::qtDialogsSpeakGerman()
{
    // Fails with a hint when Qt's German catalogue cannot be loaded.
    QVERIFY2(App::InstallQtTranslations(), "Qt's German translations (qt6-translations-l10n) are not installed");
    // A standard Qt dialog string, which now comes out in German.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    QCOMPARE(mnuTools::Get()->FileQuit()->text(), QStringLiteral("&Beenden"));
}

void PaletteTest::missingOpenerIsSaid()
{
    // Without a desktop opener on the path, opening a help page says why nothing opens.
    QStringList told;
    // The notifier collects what the user would be told.
    AppRelated::SetOpenFailureNotifier([&told](const QString& text) { told << text; });
    // Without an installed opener, showing help has to launch a desktop opener found on PATH.
    AppRelated::SetUrlOpener({});
    const QByteArray path = qgetenv("PATH");
    // PATH is reduced to the temporary folder, so no opener program can be found there.
    qputenv("PATH", QFile::encodeName(dir.path()));
    AppRelated::ShowHelp(QStringLiteral("index.htm"));
    // PATH and both hooks are restored before any check, because a failing QCOMPARE returns from
    // the test.
    qputenv("PATH", path);
    AppRelated::SetUrlOpener([this](const QUrl& u) { opened << u; return true; });
    AppRelated::SetOpenFailureNotifier({});
    // Exactly one notice, naming the page that could not be opened.
    QCOMPARE(told.size(), 1);
    QVERIFY(told.first().contains(QStringLiteral("index.htm")));
    // The credit line opens the program's own help index.
    QCOMPARE(AppRelated::MakerWebPage(), QUrl::fromLocalFile(dir.filePath(QStringLiteral("Help/deutsch/index.htm"))));
}

void PaletteTest::closingRollQuits()
{
    wndTools* t = wndTools::Get();
    const int before = ends;
    // Button 0 starts the closing roll.
    t->gems_Action(0);
    QCOMPARE(t->setAction, 0);
    t->finishRoll();
    // The roll ends with the palette shrunk to 1x1 and hidden, and the End hook is called once.
    QCOMPARE(t->size(), QSize(1, 1));
    QVERIFY(!t->isVisible());
    QCOMPARE(ends, before + 1);
}

namespace {
// A "Colour Systems" folder in the test's program folder for one test, with the library's
// prompts as the test sets them; both go again at the end.
class LibraryFolder {
public:
    // Keeps a copy of the current prompt handlers, so the test can replace them freely.
    explicit LibraryFolder(const QString& programFolder)
        : path(programFolder + QStringLiteral("/Colour Systems")), prompts(SystemsPrompts::Get())
    {
        QDir().mkpath(path);
    }
    // Runs when the test returns, early returns from failed checks included.
    ~LibraryFolder()
    {
        // Windows are closed first so none still reads the folder, and the palette is shown again
        // because the manager hides it.
        closeToolWindows();
        wndTools::Get()->show();
        SystemsPrompts::Get() = prompts;
        QDir(path).removeRecursively();
        // Reloads the groups after the folder is removed, so the library in memory matches what is
        // left on disk.
        GroupsManager::LoadGroups();
    }
    void write(const QString& name, const QByteArray& bytes) const
    {
        // A file that cannot be opened is left unwritten, without a report.
        QFile f(path + u'/' + name);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile f(path + u'/' + name);
        // A missing or unreadable file reads as empty, just like an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    const QString path;

private:
    // The handlers in force when the folder was made; the destructor puts them back.
    const SystemsPrompts::Handlers prompts;
};

}

// A message of the library that comes up while a tool opens behind the loader window stays
// until the user closes it, also when the loader's countdown ends meanwhile.
void PaletteTest::libraryMessageOutlivesTheLoader()
{
    // Starts from the palette alone and with the real opener, so the manager really opens behind
    // the loader.
    closeToolWindows();
    wndLoader::TargetOpener = &wndLoader::DefaultOpenTarget;
    LibraryFolder library(dir.path());
    // A groups.xml cut off mid-element, so reading the library raises a message.
    library.write(QStringLiteral("groups.xml"), "<root><library><name>Alle");
    // Library messages become modal message boxes, as the user would see them.
    SystemsPrompts::Get().message = [](const QString& title, const QString& text) {
        wndMyMsgBox::Show(text, title, 0);
    };
    QPointer<wndLoader> loader;
    QPointer<wndMyMsgBox> box;
    QString told;
    bool outlived = false;
    // Polls every 10 ms. A QTimer also fires inside the message box's modal loop, so the watch
    // sees the box while it is open.
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, this, [&] {
        auto* shown = qobject_cast<wndMyMsgBox*>(QApplication::activeModalWidget());
        if (!shown)
            return;
        // On the first sight of the box, the watch keeps it and its text, then runs the loader's
        // countdown to its end while the box stays open.
        if (!box) {
            box = shown;
            told = shown->strMessage;
            // The loader's countdown ends while the message is open.
            if (loader) {
                loader->ExitLoader.stop();
                // The check on loader guards against the step that closes it also deleting it.
                while (loader && loader->isVisible())
                    loader->ExitLoader_Action();
            }
            return;
        }
        // Once the loader is deleted, the watch records whether the box still shows, closes it
        // with Return and stops.
        if (!loader) {
            outlived = box->isVisible();
            QTest::keyClick(box, Qt::Key_Return);
            watch.stop();
        }
    });
    watch.start();
    // The colour-system manager opens behind the loader and reads the library.
    mnuTools::Get()->ToolsSysManager()->trigger();
    loader = qobject_cast<wndLoader*>(visibleWindowNamed(QStringLiteral("wndLoader")));
    QVERIFY(loader);
    // The window manager makes the new window the active one.
    loader->activateWindow();
    // Waits until the loader really holds activation before the message comes up over it.
    QTRY_COMPARE(QApplication::activeWindow(), loader.data());
    // Opening the manager and reading the library can take a while, so the wait is long.
    QTRY_VERIFY_WITH_TIMEOUT(!watch.isActive(), 30000);
    QVERIFY2(outlived, "the message went with the loader");
    QVERIFY(told.contains(QStringLiteral("groups.xml")));
    // The manager window exists once the message is dismissed.
    QTRY_VERIFY(ToolRegistry::Existing(QStringLiteral("manager")));
}

void PaletteTest::damagedGroupsFileIsTold_data()
{
    QTest::addColumn<QString>("damage");
    // groupLost says whether the salvage drops "Meine Gruppe". diskFull makes every file write
    // fail.
    QTest::addColumn<bool>("groupLost");
    QTest::addColumn<bool>("diskFull");
    for (const char* row : {"empty", "garbage", "root only", "cut in the library", "cut in the user group",
                            "type groups missing", "group without end"})
        QTest::newRow(row) << QString::fromLatin1(row) << true << false;
    // Only the unclosed name tag keeps the user group in the salvage.
    QTest::newRow("tag left open") << QStringLiteral("tag left open") << false << false;
    // The same cut, but nothing can be written.
    QTest::newRow("cut in the library, disk full") << QStringLiteral("cut in the library") << true << true;
}

// A damaged groups.xml is kept as a copy and mended when a tool first reads the library, and
// the user is told then, whatever the damage, with the user group the salvage lost and where
// the copy lies. Where nothing can be written (a full disk, a read-only program folder) the
// file stays damaged, and the next window that reads the library tells nothing again.
void PaletteTest::damagedGroupsFileIsTold()
{
    QFETCH(QString, damage);
    QFETCH(bool, groupLost);
    QFETCH(bool, diskFull);
    closeToolWindows();
    wndLoader::TargetOpener = &wndLoader::DefaultOpenTarget;
    LibraryFolder library(dir.path());
    QStringList messages;
    // Each message is kept as "title|text".
    SystemsPrompts::Get().message = [&](const QString& title, const QString& text) { messages << title + u'|' + text; };

    // A library of three systems and a user group holding all three.
    GroupsManager::LoadGroups();
    QTemporaryDir sources;
    for (const char* name : {"Erste", "Zweite", "Dritte"}) {
        const QString file = sources.filePath(QString::fromLatin1(name) + QStringLiteral(".bcs"));
        // Each system is written to a .bcs file with a single entry and added to the library.
        QVERIFY(BcsFile::WriteFile(file, QStringLiteral("clf"), QString::fromLatin1(name), 1, {{"A", 50, 10, 10}}));
        QCOMPARE(GroupsManager::AddBCSToLibrary(file), GroupsManager::AddResult::Added);
    }
    colorsystemsGroup mine(QStringLiteral("0.1.2"), QStringLiteral("any"));
    mine.name = QStringLiteral("Meine Gruppe");
    EditLibrary().xgroups.push_back(mine);
    // Saving writes a good groups.xml holding the user group, and says nothing.
    QVERIFY(GroupsManager::SaveGroups());
    const QByteArray good = library.read(QStringLiteral("groups.xml"));
    QVERIFY(good.contains("Meine Gruppe"));
    QVERIFY(messages.isEmpty());

    QByteArray bad;
    // The damages are cut at places found in the good file. The user-group cut falls 20 bytes
    // after the group's name starts.
    const int userGroup = good.indexOf("Meine Gruppe");
    // The first "<group>" marks where the type groups begin.
    const int typeGroups = good.indexOf("<group>");
    if (damage == "empty")
        bad = QByteArray();
    else if (damage == "garbage")
        bad = QByteArray("\xff\xfe\x00garbage\x01", 11);
    else if (damage == "root only")
        bad = QByteArray("<?xml version=\"1.0\"?><root></root>");
    else if (damage == "cut in the library")
        bad = good.left(good.indexOf("Zweite"));
    else if (damage == "cut in the user group")
        bad = good.left(userGroup + 20);
    else if (damage == "type groups missing")
        bad = good.left(typeGroups) + "</root>";
    else if (damage == "tag left open")
        bad = QByteArray(good).replace(good.indexOf("</name>"), 7, "");
    else if (damage == "group without end")
        bad = good.left(good.lastIndexOf("</group>")) + "</root>";
    // Every damage must change the file.
    QVERIFY(bad != good);
    library.write(QStringLiteral("groups.xml"), bad);

    // The palette stands idle a while: nothing reads the library unasked.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    QVERIFY(messages.isEmpty());
    // Idling neither reads nor rewrites the file.
    QCOMPARE(library.read(QStringLiteral("groups.xml")), bad);

    // The user opens a tool that reads the library: told of the damage and of the copy.
    struct WritesAgain {
        // Sets writes back to the (-1, 0) setting even when a failed check returns early.
        ~WritesAgain() { AtomicSave::Testing::FailWritesAfter(-1, 0); }
    } writesAgain;
    if (diskFull)
        AtomicSave::Testing::FailWritesAfter(0, ENOSPC);
    // The nearest-colours tool reads the library when it opens.
    ToolsActions::ToolAction(5);
    QVERIFY(ToolRegistry::Existing(QStringLiteral("nearest")));
    // The damage is told once, in a single message.
    QCOMPARE(messages.size(), 1);
    const QString told = QStringLiteral("Farbsystem-Bibliothek|Die Datei „groups.xml“ ist beschädigt und wurde so "
                                        "weit wie möglich gelesen.") +
                         (groupLost ? QStringLiteral(" Die Benutzergruppe „Meine Gruppe“ ging dabei verloren.") : QString());
    // With a writable disk the message names the copy's folder, and the copy holds the damaged
    // bytes.
    if (!diskFull) {
        QCOMPARE(messages.first(), told + QStringLiteral(" Eine Kopie der beschädigten Datei liegt als "
                                                         "„groups.damaged.xml“ im Ordner „%1“.")
                                              .arg(library.path));
        QCOMPARE(library.read(QStringLiteral("groups.damaged.xml")), bad);
        return;
    }
    // With a full disk the message says neither the copy nor the mended file could be written.
    QCOMPARE(messages.first(), told + QStringLiteral(" Eine Kopie der beschädigten Datei ließ sich nicht anlegen: "
                                                     "No space left on device.\n\nDie Datei „groups.xml“ konnte nicht "
                                                     "gespeichert werden: No space left on device. Sie bleibt "
                                                     "unverändert im Ordner „%1“ und wird bei jedem Laden wieder so "
                                                     "gelesen, bis sie gespeichert werden kann.")
                                          .arg(library.path));
    // The tool is opened again: the library is read again, still damaged, and nothing more is said.
    closeToolWindows();
    // The tool window is deleted after closing, so the registry forgets it only later.
    QTRY_VERIFY(!ToolRegistry::Existing(QStringLiteral("nearest")));
    ToolsActions::ToolAction(5);
    QVERIFY(ToolRegistry::Existing(QStringLiteral("nearest")));
    // Writes are set back before the checks, so they read the disk as the second opening left it.
    AtomicSave::Testing::FailWritesAfter(-1, 0);
    // The second reading of the still damaged file adds no message.
    QCOMPARE(messages.size(), 1);
    QCOMPARE(library.read(QStringLiteral("groups.xml")), bad);
    QVERIFY(!QFileInfo::exists(library.path + QStringLiteral("/groups.damaged.xml")));
}

// Every picture button of the palette and of every tool window is read by assistive
// technology as a button named by its caption or tooltip, sticky ones checkable with their
// state, enabled ones with a press action; pressing one that way is a click.
void PaletteTest::buttonsReadAndPressedThroughAccessibility()
{
    // Checks every iButton in a window through its accessible interface and returns one fault line
    // for each wrong button.
    auto readAll = [](QWidget* window) {
        QStringList faults;
        for (iButton* b : window->findChildren<iButton*>()) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(b);
            const QString name = face ? face->text(QAccessible::Name) : QString();
            // The expected name is the first of these that is not empty: the accessible name, the
            // trimmed caption, then the tooltip.
            const QString expected = !b->accessibleName().isEmpty()       ? b->accessibleName()
                                     : !b->Caption().trimmed().isEmpty() ? b->Caption().trimmed()
                                                                         : b->toolTip();
            QStringList wrong;
            // An empty name is a fault even if the expected one is empty too.
            if (name.trimmed().isEmpty() || name != expected)
                wrong << QStringLiteral("named \"%1\"").arg(name);
            if (face && face->role() != QAccessible::Button)
                wrong << QStringLiteral("role %1").arg(face->role());
            // Checkable must match Sticky, and checked must match a sticky button whose Value is
            // 1.
            if (face && (bool(face->state().checkable) != b->Sticky || bool(face->state().checked) != (b->Sticky && b->Value == 1)))
                wrong << QStringLiteral("checkable %1 checked %2").arg(face->state().checkable).arg(face->state().checked);
            // A press action must be offered exactly when the button is enabled.
            if (face && (!face->actionInterface() ||
                         face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()) != b->isEnabled()))
                wrong << QStringLiteral("press action");
            if (!wrong.isEmpty())
                faults << b->objectName() + QStringLiteral(": ") + wrong.join(QStringLiteral(", "));
        }
        return faults;
    };
    wndTools* palette = wndTools::Get();
    QStringList faults = readAll(palette);
    for (QString& f : faults)
        f.prepend(QStringLiteral("palette "));
    QVERIFY(palette->findChildren<iButton*>().size() > 13 + 6);   // tools, modes and the panel's

    // The palette's "Farbvergleich" pressed through its press action opens the tool.
    QAccessibleInterface* difference = QAccessible::queryAccessibleInterface(palette->tools(3));
    // The press action acts as a click on the palette button.
    difference->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(visibleWindowTitled(QStringLiteral("TAVORIN • Farbvergleich")));
    closeToolWindows();

    for (const ToolRow& row : ToolRegistry::Rows()) {
        // Opens each registered tool window; rows without an opener are skipped.
        QWidget* window = row.open ? row.open() : nullptr;
        if (!window)
            continue;
        const QStringList found = readAll(window);
        for (const QString& f : found)
            faults << row.key + u' ' + f;
        // Only the variation window gets the press checks below; every other window is closed
        // straight away.
        if (row.key != QStringLiteral("variation")) {
            closeToolWindows();
            continue;
        }
        // The lock of a* and b*, a sticky button pressed at the start, released and pressed again.
        auto* lock = window->findChild<iButton*>(QStringLiteral("lockAB"));
        QVERIFY(lock);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(lock);
        // The lock starts pressed.
        QVERIFY(face->state().checkable && face->state().checked);
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(lock->Value, 0);
        QVERIFY(!face->state().checked);
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(lock->Value, 1);
        QVERIFY(face->state().checked);
        // A step width button pressed that way widens the a* axis: its unit labels change.
        auto* label = window->findChild<QLabel*>(QStringLiteral("aunits0"));
        QVERIFY(label);
        const QString before = label->text();
        auto* wider = window->findChild<iButton*>(QStringLiteral("zoomLAB4"));
        QVERIFY(wider);
        QAccessible::queryAccessibleInterface(wider)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY2(label->text() != before, qPrintable(label->text()));
        closeToolWindows();
    }
    // All faults from all windows are reported together in one failure.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// Builds the QApplication and runs the PaletteTest slots. The moc file is included because the
// class is declared in this .cpp.
QTEST_MAIN(PaletteTest)
#include "Palette_test.moc"
