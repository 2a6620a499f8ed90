/*
 * Tests the application's start-up by running Event_Open against a fresh temporary program folder
 * in each test, with the AppHooks replaced by lambdas that only record alerts, quits and ends.
 * Each test fills the folder (or leaves it empty), opens, then drives the splash's timers by hand:
 * tmrInit is stopped and tmrInit_Action called directly, followed by tmrReadyToWork_Action and
 * tmrClose_Action, so the outcome does not depend on event-loop timing. The tests check the
 * StartupTrace order, the folders made or left alone, alert texts, quit counts and the locale's
 * decimal separator. init resets the recorder and folder before each test, and cleanup deletes the
 * splash and palette so the next Event_Open builds them anew.
 */
#include "colour/StartColour.h"
#include "app/App.h"
#include "app/AppHooks.h"
#include "app/mnuTools.h"
#include "app/wndInit.h"
#include "app/wndTools.h"
#include "inputpanel/lclDiverse.h"
#include "platform/text/Globals.h"
#include "platform/text/NumberText.h"

#include "colour/ColorEngineSetup.h"
#include "systems/BcsFile.h"
#include "systems/CSFiles.h"
#include "systems/SystemsPrompts.h"
#include "space3d/Globals3D.h"
#include "tools/values/mnuColval.h"
#include "manager/ui/mnuSysManager.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace {
// Receives what the hooks set in init are given: each alert text in order, and how often Quit and
// End were called. Tests compare these instead of letting dialogs show or the process leave.
struct Recorder {
    QStringList alerts;
    int quits = 0;
    int ends = 0;
};

// A program folder of the test's own: "Colour Systems" with one shipped system when there is one.
void fillProgramFolder(const QString& root, bool withSystems)
{
    // Without systems the folder stays empty, so "Colour Systems" is absent; missingColourSystems
    // relies on exactly this.
    if (!withSystems)
        return;
    QDir(root).mkdir(QStringLiteral("Colour Systems"));
    const QDir shipped(QStringLiteral(TAVORIN_SOURCE_DIR "/data/Colour Systems"));
    const QStringList bcs = shipped.entryList({QStringLiteral("*.bcs")}, QDir::Files, QDir::Name);
    // mid(0, 3) takes at most the first three by name, and fewer if fewer are shipped. With none,
    // the folder exists but is empty, which splashScansFadesAndHandsOver allows for.
    for (const QString& f : bcs.mid(0, 3))
        QFile::copy(shipped.filePath(f), QDir(root).filePath(QStringLiteral("Colour Systems/") + f));
}

// Deletes whichever of the splash and the palette exist, then processes pending events before the
// next start-up.
void dropWindows()
{
    if (wndInit* s = wndInit::Existing())
        delete static_cast<QWidget*>(s);
    if (wndTools* t = wndTools::Existing())
        delete static_cast<QWidget*>(t);
    QApplication::processEvents();
}
}

// QTEST_MAIN runs each private slot in turn, calling init before and cleanup after every one; a
// slot with a _data partner runs once per row.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void missingProgramFolder_data();
    void missingProgramFolder();
    void startupOrder();
    void splashScansFadesAndHandsOver();
    void clickDuringScanDoesNothing();
    void missingColourSystems();
    void secondStartCreatesNoFolder();
    void interruptedSavesAreClearedAtStart();
    void decimalSeparatorFollowsLocale();
    void flashPath_data();
    void flashPath();
    void damagedDataIsToldOnceAtStart_data();
    void damagedDataIsToldOnceAtStart();

private:
    // Filled only by the hook lambdas in init.
    Recorder rec;
    // The hook reads this at call time, so a test that reassigns it changes the folder the
    // application is given.
    QString folder;
    // Replacing it in init destroys the previous temporary directory, which by default removes it
    // and its contents.
    std::unique_ptr<QTemporaryDir> dir;
};

void StartupTest::init()
{
    rec = Recorder();
    dir = std::make_unique<QTemporaryDir>();
    folder = dir->path();
    AppHooks::ApplicationFolder = [this] { return folder; };
    AppHooks::Alert = [this](const QString& t) { rec.alerts << t; };
    AppHooks::Quit = [this] { ++rec.quits; };
    AppHooks::End = [this] { ++rec.ends; };
    // Sets the splash's wait before fading; splashScansFadesAndHandsOver expects this value as
    // tmrReadyToWork's interval.
    App::Get()->SplashWaitMs = 5000;
    App::Get();
}

void StartupTest::cleanup()
{
    dropWindows();
    QLocale::setDefault(QLocale::c());
}

void StartupTest::missingProgramFolder_data()
{
    QTest::addColumn<bool>("canBeHad");
    QTest::newRow("folder gone") << true;
    QTest::newRow("folder cannot be had") << false;
}

void StartupTest::missingProgramFolder()
{
    QFETCH(bool, canBeHad);
    // Either a path inside the temporary folder that does not exist, or an empty path. Both must
    // lead to the same single alert.
    folder = canBeHad ? dir->filePath(QStringLiteral("weg")) : QString();
    App::Get()->Event_Open();
    QCOMPARE(rec.alerts, QStringList{QStringLiteral("This application is missing data! Installation is broken. Please reinstall")});
    QCOMPARE(rec.quits, 1);
    QVERIFY(!wndInit::Existing());
    QVERIFY(!wndTools::Existing());
    // Hidden is included, so even a hidden file would show; the temporary folder must stay empty,
    // meaning nothing was created at the missing path.
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void StartupTest::startupOrder()
{
    fillProgramFolder(folder, true);
    const QString home = dir->filePath(QStringLiteral("home"));
    QDir().mkdir(home);
    // HOME points to an empty folder inside the temporary directory, so the trust-file scan below
    // covers anything start-up writes there.
    qputenv("HOME", home.toUtf8());
    // These three are set away from what start-up gives: pipette average 7 must become 1, the
    // chosen start colour must be replaced, and the built cylinder must be unbuilt.
    lclDiverse::SetPipetteAverage(7);
    StartColour::Chosen(QStringLiteral("0|1|2|3|4"));
    Globals3D::Models().BuildBoundsCylinder();

    App::Get()->Event_Open();

    // The splash comes first; the rest is built behind it once it has painted.
    QCOMPARE(App::Get()->StartupTrace(), (QStringList{"xparent", "decimal separator", "splash"}));
    QVERIFY(wndInit::Existing() && wndInit::Existing()->isVisible());
    // The splash's scan runs on its own timer; the test fires it below, so that the order does
    // not depend on how fast this machine reaches the event loop.
    QVERIFY(wndInit::Existing()->tmrInit.isActive());
    // Stopping the timer keeps the scan from running, so the trace below shows only the start-up
    // without it.
    wndInit::Existing()->tmrInit.stop();
    const QStringList expected = {
        "xparent",          "decimal separator", "splash",      "start colour",    "CMYK steps",
        "CMYK tables",      "about text",  "start-up space3d", "start-up profile",
        "calibration",      "pipette average",   "name encoding", "palette",       "tools menus",
        "help menus",       "data folders"};
    // QTRY_COMPARE retries until its default timeout, because the steps after "splash" run only
    // once the splash has painted.
    QTRY_COMPARE(App::Get()->StartupTrace(), expected);
    // The rest of start-up came without the scan: the splash shows no bar yet.
    QVERIFY(!wndInit::Existing()->readyToWork);
    QVERIFY(!wndInit::Existing()->rctProgress()->isVisible());
    QVERIFY(rec.alerts.isEmpty());

    QCOMPARE(Globals::macEOL, QChar(u'\r'));
    QCOMPARE(lclDiverse::pipetteAverage(), 1);
    QCOMPARE(mnuTools::Get()->ToolsAbout()->text(), QStringLiteral("Über TAVORIN"));
    // The L*a*b* colour 70, 0, 0 (the palette's colour panel may write it back in its own notation).
    const QStringList start = StartColour::StartWindowColor().split(u'|');
    QCOMPARE(start.size(), 5);
    // The start colour has five fields. Fields one to three are compared by value through
    // NumberText::Val rather than as text.
    QCOMPARE(start.at(0), QStringLiteral("2"));
    QCOMPARE(NumberText::Val(start.at(1)), 70.0);
    QCOMPARE(NumberText::Val(start.at(2)), 0.0);
    QCOMPARE(NumberText::Val(start.at(3)), 0.0);
    QCOMPARE(CSFiles::xparent, folder);
    QCOMPARE(CSFiles::sysEncoding, QStringLiteral("UTF-8"));
    // Was built before Event_Open, so start-up must have reset it.
    QVERIFY(!Globals3D::Models().CylinderIsBuilded());
    // The palette exists but is hidden until the splash hands over; the splash is up.
    QVERIFY(wndTools::Existing());
    QVERIFY(!wndTools::Existing()->isVisible());
    QVERIFY(wndInit::Existing() && wndInit::Existing()->isVisible());
    // The tools menu must hold twelve tools after start-up.
    QCOMPARE(mnuTools::Get()->CurrentToolsCount(), 12);

    // Data folders.
    for (const char* f : {"Harmonies", "System Compares", "System Compares/To CMYKTavorin",
                          "System Compares/To RGBTavorin", "Colour Systems/Info", "Colour Systems/Disabled"})
        QVERIFY2(QFileInfo(QDir(folder).filePath(QLatin1String(f))).isDir(), f);

    // The shared menus in the tool windows' menu bars; the manager has only the Help menu.
    const QList<QAction*> values = mnuColval::Get()->actions();
    QVERIFY(values.contains(mnuTools::Get()->ToolsMenu()->menuAction()));
    QVERIFY(values.contains(mnuTools::Get()->GeneralHelpMenu()->menuAction()));
    const QList<QAction*> manager = mnuSysManager::Get()->actions();
    QVERIFY(!manager.contains(mnuTools::Get()->ToolsMenu()->menuAction()));
    QVERIFY(manager.contains(mnuTools::Get()->GeneralHelpMenu()->menuAction()));
    // No Flash Player trust file anywhere.
    QDirIterator it(dir->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        QVERIFY2(!it.next().endsWith(QLatin1String("plenvik.cfg")), "trust file written");

    // The splash's scan, when its timer fires, does not run the start-up a second time.
    wndInit::Existing()->tmrInit_Action();
    QCOMPARE(App::Get()->StartupTrace(), expected);
    QVERIFY(wndInit::Existing()->readyToWork);
    QVERIFY(rec.alerts.isEmpty());
}

void StartupTest::splashScansFadesAndHandsOver()
{
    fillProgramFolder(folder, true);
    App::Get()->Event_Open();
    wndInit* splash = wndInit::Existing();
    QVERIFY(splash);
    // The QPointer becomes null once the splash is deleted, which the final QTRY_VERIFY waits for.
    QPointer<wndInit> guard(splash);
    QCOMPARE(splash->size(), QSize(499, 360));
    QVERIFY(splash->tmrInit.isActive());
    QVERIFY(!splash->rctProgress()->isVisible());
    // Before the scan the progress bar is hidden and has zero width.
    QCOMPARE(splash->rctProgress()->width(), 0);
    splash->tmrInit.stop();
    splash->tmrInit_Action();

    QVERIFY(rec.alerts.isEmpty());
    QVERIFY(QFileInfo(QDir(folder).filePath(QStringLiteral("Colour Mood Sets"))).isDir());
    QVERIFY(splash->tmrReadyToWork.isActive());
    QCOMPARE(splash->tmrReadyToWork.interval(), 5000);
    QVERIFY(splash->ready());
    QVERIFY(splash->rctProgress()->isVisible());
    // The bar's width stays within 400 pixels.
    QVERIFY(splash->rctProgress()->width() <= 400);
    QVERIFY(CSFiles::ColourSystems().has_value());
    QCOMPARE(CSFiles::CSystemsFolder, QDir(folder).filePath(QStringLiteral("Colour Systems")));
    // Width above zero is only required when some system was loaded, since the shipped data may
    // give none.
    if (!CSFiles::ColourSystems()->isEmpty())
        QVERIFY(splash->rctProgress()->width() > 0);
    QVERIFY(!QApplication::overrideCursor());

    // The wait ends; twenty fade steps, the palette on the twenty-first.
    splash->tmrReadyToWork_Action();
    QVERIFY(!splash->tmrReadyToWork.isActive());
    QVERIFY(splash->tmrClose.isActive());
    QCOMPARE(splash->tmrClose.interval(), 50);
    for (int i = 1; i <= 20; ++i) {
        splash->tmrClose_Action();
        QVERIFY(!wndTools::Existing()->isVisible());
        // After step i alpha is 1 − 0.05·i; for example step 10 leaves 0.5. The 1e-9 tolerance
        // absorbs the rounding from repeated subtraction.
        QVERIFY(qAbs(splash->alphaW - (1.0 - 0.05 * i)) < 1e-9);
    }
    QVERIFY(splash->alphaW <= 0);
    // The twenty-first call, with alpha at or below zero, is the one that shows the palette.
    splash->tmrClose_Action();
    QVERIFY(wndTools::Existing()->isVisible());
    QTRY_VERIFY(guard.isNull());
}

void StartupTest::clickDuringScanDoesNothing()
{
    fillProgramFolder(folder, true);
    App::Get()->Event_Open();
    wndInit* splash = wndInit::Existing();
    splash->tmrInit.stop();
    // A click before the scan has run must not start the fade.
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!splash->tmrClose.isActive());
    splash->tmrInit_Action();
    // After the scan a click starts the fade at once and leaves the 5000 ms wait unstarted.
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(splash->tmrClose.isActive());
    QVERIFY(!splash->tmrReadyToWork.isActive());
    // Further clicks during the fade change nothing.
    splash->tmrClose_Action();
    // Alpha after one fade step; a further click must leave it unchanged.
    const double a = splash->alphaW;
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(splash->alphaW, a);
}

void StartupTest::missingColourSystems()
{
    fillProgramFolder(folder, false);
    App::Get()->Event_Open();
    QVERIFY(rec.alerts.isEmpty());
    // QTRY waits for the start-up behind the splash, which makes Harmonies but must not make the
    // missing "Colour Systems".
    QTRY_VERIFY(QFileInfo(QDir(folder).filePath(QStringLiteral("Harmonies"))).isDir());
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Colour Systems"))));
    wndInit* splash = wndInit::Existing();
    splash->tmrInit.stop();
    // The missing systems are only found by the scan. It must alert once, quit once, make no
    // "Colour Mood Sets", start no wait, keep the palette hidden and leave no override cursor.
    splash->tmrInit_Action();
    QCOMPARE(rec.alerts, QStringList{QStringLiteral("This application needs a valid folder with colour systems!\n"
                                                    "The Colour Systems folder it's not in it's place!\n"
                                                    "Please reinstall the application!")});
    QCOMPARE(rec.quits, 1);
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Colour Mood Sets"))));
    QVERIFY(!splash->tmrReadyToWork.isActive());
    QVERIFY(!wndTools::Existing()->isVisible());
    QVERIFY(!QApplication::overrideCursor());
}

void StartupTest::secondStartCreatesNoFolder()
{
    fillProgramFolder(folder, true);
    App::Get()->Event_Open();
    // Finishes the start-up at once instead of waiting for it behind the splash.
    App::Get()->CompleteStartup();
    dropWindows();
    // A file where a folder would go is left alone.
    const QString moodSets = QDir(folder).filePath(QStringLiteral("Colour Mood Sets"));
    // An empty file takes the name the scan would give its folder.
    QFile f(moodSets);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const auto listing = [this] {
        QStringList all;
        // Recursive listing of absolute paths, sorted, so two listings compare equal only if no
        // entry was added or removed.
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            all << it.next();
        all.sort();
        return all;
    };
    const QStringList before = listing();
    App::Get()->Event_Open();
    wndInit::Existing()->tmrInit.stop();
    // A second full start, scan included, must leave the listing unchanged and the file still a
    // file.
    wndInit::Existing()->tmrInit_Action();
    QCOMPARE(listing(), before);
    QVERIFY(QFileInfo(moodSets).isFile());
}

// Temporary files that saves cut short by a kill left behind go at the next start; files of
// the user's own that only look similar stay.
void StartupTest::interruptedSavesAreClearedAtStart()
{
    fillProgramFolder(folder, true);
    const QDir root(folder);
    // Stray names sit in the root, in Colour Systems and in its Info subfolder. The kept names
    // include one whose last suffix also has six characters, so the test shows that suffix length
    // alone does not decide.
    const QStringList stray{"RGBSetup.a1B2c3", "RGBSetup.~a1B2c3", "Colour Systems/groups.xml.Zz9yX8",
                            "Colour Systems/Muster.bcs.~Q1w2E3", "Colour Systems/Info/Muster.txt.~000000"};
    const QStringList kept{"RGBSetup.bak", "Colour Systems/Muster.bcs.backup"};
    QDir().mkpath(root.filePath(QStringLiteral("Colour Systems/Info")));
    for (const QString& name : stray + kept) {
        QFile f(root.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("half");
    }
    App::Get()->Event_Open();
    // The clearing is part of the start-up built behind the splash.
    QTRY_COMPARE(App::Get()->StartupTrace().value(App::Get()->StartupTrace().size() - 1), QStringLiteral("data folders"));
    for (const QString& name : stray)
        QVERIFY2(!QFileInfo::exists(root.filePath(name)), qPrintable(name));
    for (const QString& name : kept)
        QVERIFY2(QFileInfo::exists(root.filePath(name)), qPrintable(name));
}

void StartupTest::decimalSeparatorFollowsLocale()
{
    fillProgramFolder(folder, true);
    // A German locale must give ",", and a US English locale ".". cleanup restores the C locale
    // for the tests after.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    App::Get()->Event_Open();
    QCOMPARE(Globals::InternationalSeparator, QStringLiteral(","));
    // Dropping the windows lets the second Event_Open start afresh under the new locale.
    dropWindows();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    App::Get()->Event_Open();
    QCOMPARE(Globals::InternationalSeparator, QStringLiteral("."));
}

void StartupTest::flashPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("slashed");
    // The first colon-separated part is dropped and every further colon becomes a slash. So
    // "Platte:a:b" gives "/a/b", a trailing colon gives a trailing slash, and text without a colon
    // gives just "/".
    QTest::newRow("volume, folder, sub-folder") << "Platte:Programme:Tavorin:" << "/Programme/Tavorin/";
    QTest::newRow("no colon") << "Tavorin" << "/";
    QTest::newRow("file") << "Platte:a:b" << "/a/b";
}

void StartupTest::flashPath()
{
    QFETCH(QString, path);
    QFETCH(QString, slashed);
    QCOMPARE(App::GetFlashPath(path), slashed);
}

void StartupTest::damagedDataIsToldOnceAtStart_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("shipped") << false;
    QTest::newRow("a table cut to a third and a system with not a number") << true;
}

// The print tables and system files read at start: the shipped ones say nothing. The CMYK
// conversion table cut to a third and a system whose first colour is not a number are named
// in one message at start, and that system is not offered; the files stay as they are.
void StartupTest::damagedDataIsToldOnceAtStart()
{
    QFETCH(bool, damaged);
    const QDir shipped(QStringLiteral(TAVORIN_SOURCE_DIR "/data/Colour Systems"));
    const QString systems = QDir(folder).filePath(QStringLiteral("Colour Systems"));
    QDir(folder).mkdir(QStringLiteral("Colour Systems"));
    for (const QString& f : shipped.entryList({QStringLiteral("*.bcs")}, QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(f), systems + u'/' + f));
    const QString table = systems + QStringLiteral("/tvrcmyk2labKZQ.bcs");
    const QString css = systems + QStringLiteral("/CSS Farbnamen.bcs");
    // The test depends on this shipped file, so it skips rather than fails without it.
    if (!QFileInfo::exists(css))
        QSKIP("the shipped data has no „CSS Farbnamen.bcs“");
    if (damaged) {
        QFile t(table);
        // Cuts the table to a third of its size; for example 900 bytes become 300.
        QVERIFY(t.resize(t.size() / 3));
        BcsFile::Header h;
        QVERIFY(BcsFile::ReadHeader(css, h));
        QFile c(css);
        QVERIFY(c.open(QIODevice::ReadWrite));
        QVERIFY(c.seek(h.recordsStart));
        // The first record begins with one byte giving its name's length; quint8 reads it as 0–255
        // rather than a negative char.
        const qint64 nameBytes = quint8(c.read(1).at(0));
        QVERIFY(c.seek(h.recordsStart + 1 + nameBytes));
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // Overwrites the four bytes right after the name, the first colour's first number, with a
        // NaN float.
        QCOMPARE(c.write(reinterpret_cast<const char*>(&nan), 4), qint64(4));
    }
    // Snapshot taken after any damage. The size check at the end shows start-up left the table as
    // it was.
    const QByteArray tableBytes = [&] {
        QFile f(table);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    CSFiles::TakeDataProblems(); // what earlier starts in folders without tables noted
    QStringList messages;
    // The real handlers are restored right after the scan, so later tests get them back.
    const SystemsPrompts::Handlers saved = SystemsPrompts::Get();
    SystemsPrompts::Get().message = [&](const QString&, const QString& text) { messages << text; };

    App::Get()->Event_Open();
    wndInit* splash = wndInit::Existing();
    QVERIFY(splash);
    splash->tmrInit.stop();
    splash->tmrInit_Action();
    SystemsPrompts::Get() = saved;

    QVERIFY(CSFiles::ColourSystems().has_value());
    // The damaged system must be left out of the loaded systems; the undamaged one must be
    // present.
    QCOMPARE(CSFiles::ColourSystems()->contains(QStringLiteral("CSS Farbnamen")), !damaged);
    if (!damaged) {
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        return;
    }
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains(QStringLiteral("„tvrcmyk2labKZQ.bcs“")), qPrintable(messages[0]));
    QVERIFY2(messages[0].contains(QStringLiteral("„CSS Farbnamen.bcs“")), qPrintable(messages[0]));
    // Even with the table cut, the CMYK-to-Lab values held in CSFiles are not empty.
    QVERIFY(!CSFiles::CMYK2LabValuesAux.empty());
    QCOMPARE(QFile(table).size(), qint64(tableBytes.size()));
}

// Creates the QApplication and runs StartupTest. The .moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(StartupTest)
#include "Startup_test.moc"
