#include "app/App.h"
#include "app/AppHooks.h"
#include "app/ToolWarmUp.h"
#include "app/wndTools.h"
#include "colour/ColorEngineSetup.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/shell/ToolWindow.h"
#include "space3d/Globals3D.h"
#include "systems/SystemsPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

// The tools' warm-up after a real start-up on a copy of the shipped data: it opens every tool
// unseen, and what those openings publish for the windows opened after them (the start colour,
// the 3D space's range) is put back. The spare windows it builds ahead open as new windows
// would, and are dropped when the user does anything but open a tool from the palette.
class ToolWarmUpTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void publishedStateIsKept();
    void brokenSystemIsToldWhenTheUserOpensATool();
    void spareOpensAsANewWindowDoes();
    void sparesGoWhenTheUserDoesAnythingElse();

private:
    QTemporaryDir dir;
};

namespace {
// A warm-up of its own, run to its end.
void warmUpAgain()
{
    delete ToolWarmUp::Existing();
    ToolWindow::DropSpares(true);
    ToolWarmUp::Start();
    QTRY_VERIFY_WITH_TIMEOUT(!ToolWarmUp::Pending(), 60000);
}

// The palette's tools that the warm-up gets ready.
std::vector<const ToolRow*> readyRows()
{
    std::vector<const ToolRow*> rows;
    for (const ToolRow& row : ToolRegistry::Rows())
        if (row.index >= 0 && row.warmUp)
            rows.push_back(&row);
    return rows;
}

// Closes the tool's window for good.
void closeTool(const ToolRow& row)
{
    if (QWidget* w = row.existing())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete row.existing();
}

void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(f));
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(f, target);
    }
}
}

void ToolWarmUpTest::initTestCase()
{
    copyTree(QStringLiteral(TAVORIN_SOURCE_DIR "/data"), dir.path());
    AppHooks::ApplicationFolder = [this] { return dir.path(); };
    AppHooks::Alert = [](const QString& text) { QFAIL(qPrintable(text)); };
    AppHooks::Quit = [] {};
    AppHooks::End = [] {};
    AppHooks::SplashWaitMs = 0;
    App::Get()->Event_Open();
    QTRY_VERIFY_WITH_TIMEOUT(wndTools::Existing() && wndTools::Existing()->isVisible(), 60000);
    // The palette started a warm-up of its own; each test runs its own.
    delete ToolWarmUp::Existing();
    QVERIFY(!ToolWarmUp::Pending());
}

void ToolWarmUpTest::publishedStateIsKept()
{
    const QString start = QStringLiteral("0|10|200|30|0"); // RGB 10, 200, 30
    ColorEngineSetup::StartWindowColor = start;
    ColorInputPanel::SetSharedStartRecord({QStringLiteral("4|0|2|0|0"), QStringLiteral("A system"), QStringLiteral("A colour")});
    Globals3D::ActiveRange.clear();
    warmUpAgain();
    QCOMPARE(ColorEngineSetup::StartWindowColor, start);
    const ColorInputPanel::StartRecord record = ColorInputPanel::SharedStartRecord();
    QCOMPARE(record.start, QStringLiteral("4|0|2|0|0"));
    QCOMPARE(record.system, QStringLiteral("A system"));
    QCOMPARE(record.colour, QStringLiteral("A colour"));
    // The range tool's opening marks its first range for the 3D space: not so when unseen.
    QVERIFY(Globals3D::ActiveRange.isEmpty());
    for (const ToolRow& row : ToolRegistry::Rows())
        if (row.warmUp)
            QVERIFY2(!row.existing(), qPrintable(row.key));
}

// A broken system file is told of when the user opens a tool that reads it, not during the
// warm-up: the warm-up shows no message and the user's opening still tells, once.
void ToolWarmUpTest::brokenSystemIsToldWhenTheUserOpensATool()
{
    QFile atlas(dir.filePath(QStringLiteral("Colour Systems/CIELAB Atlas.bcs")));
    QVERIFY(atlas.open(QIODevice::ReadWrite));
    QVERIFY(atlas.resize(100)); // cut short in its first records
    atlas.close();
    QStringList told;
    const SystemsPrompts::Handlers saved = SystemsPrompts::Get();
    SystemsPrompts::Get().message = [&told](const QString&, const QString& text) { told << text; };
    warmUpAgain();
    QCOMPARE(told, QStringList());
    // The nearest colours read every system as they open.
    QWidget* nearest = ToolRegistry::Open(QStringLiteral("nearest"));
    QVERIFY(nearest && nearest->isVisible());
    QTRY_COMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QStringLiteral("CIELAB Atlas.bcs")), qPrintable(told.first()));
    closeTool(*ToolRegistry::ByKey(QStringLiteral("nearest")));
    SystemsPrompts::Get() = saved;
}

// A spare is built before the user opens its tool, with whatever was current then; its opening
// must show, and publish for the windows after it, what a window built at that moment does. Between building and opening the start
// colour and the input panels' record of it change (behind the warm-up's back, which would drop
// the spares), and a new system file comes into the library folder.
void ToolWarmUpTest::spareOpensAsANewWindowDoes()
{
    delete ToolWarmUp::Existing();
    const ColorInputPanel::StartRecord record{QStringLiteral("4|0|2|0|0"), QStringLiteral("A system"), QStringLiteral("A colour")};
    QVERIFY(QFile::copy(dir.filePath(QStringLiteral("Colour Systems/CIELAB Atlas.bcs")),
                        dir.filePath(QStringLiteral("Colour Systems/Invented Chart.bcs"))));
    for (const ToolRow* row : readyRows()) {
        ToolWindow::DropSpares(true);
        ColorEngineSetup::StartWindowColor = QLatin1String(ColorEngineSetup::DefaultStartWindowColor);
        ColorInputPanel::SetSharedStartRecord({});
        Globals3D::ActiveRange.clear();
        row->makeSpare();
        const std::vector<ToolWindow*> spares = ToolWindow::Spares();
        QCOMPARE(spares.size(), std::size_t(1));
        QVERIFY(!spares.front()->isVisible());

        QImage pictures[2];
        // What each opening published for the windows after it.
        QStringList published[2];
        for (QImage& picture : pictures) {
            ColorEngineSetup::StartWindowColor = QStringLiteral("0|10|200|30|0"); // RGB 10, 200, 30
            ColorInputPanel::SetSharedStartRecord(record);
            Globals3D::ActiveRange.clear();
            // The first opening takes the spare, the second builds a new window.
            const bool fromSpare = &picture == &pictures[0];
            QCOMPARE(ToolWindow::Spares().empty(), !fromSpare);
            QWidget* w = row->open();
            QVERIFY2(w && w->isVisible(), qPrintable(row->key));
            if (fromSpare)
                QCOMPARE(w, spares.front());
            picture = w->grab().toImage();
            const ColorInputPanel::StartRecord after = ColorInputPanel::SharedStartRecord();
            QStringList& told = published[fromSpare ? 0 : 1];
            told << ColorEngineSetup::StartWindowColor << after.start << after.system << after.colour;
            for (int i : Globals3D::ActiveRange)
                told << QString::number(i);
            closeTool(*row);
        }
        QVERIFY2(pictures[0] == pictures[1], qPrintable(row->key));
        QCOMPARE(published[0], published[1]);
        QVERIFY(ToolWindow::Spares().empty());
    }
    QFile::remove(dir.filePath(QStringLiteral("Colour Systems/Invented Chart.bcs")));
}

// Every tool that gets ready has its spare once the warm-up is done; a tool opened from the
// palette takes its own and drops the others; a key, a click elsewhere or another window drops
// them all; with the palette alone again they are built again, and not before.
void ToolWarmUpTest::sparesGoWhenTheUserDoesAnythingElse()
{
    wndTools* palette = wndTools::Get();
    palette->show();
    const std::size_t tools = readyRows().size();
    warmUpAgain();
    ToolWarmUp* warm = ToolWarmUp::Existing();
    QVERIFY(warm->Ready());
    QCOMPARE(ToolWindow::Spares().size(), tools);

    // A key on the palette (through its native window): a tool opened right after gets a new window (the dropped spares are
    // deleted later, so their addresses are not taken yet).
    const std::vector<ToolWindow*> before = ToolWindow::Spares();
    QTest::keyClick(palette->windowHandle(), Qt::Key_A);
    QVERIFY(ToolWindow::Spares().empty());
    const ToolRow* values = ToolRegistry::ByKey(QStringLiteral("values"));
    QWidget* fresh = values->open();
    QVERIFY(fresh && std::find(before.begin(), before.end(), fresh) == before.end());
    closeTool(*values);
    QTRY_VERIFY_WITH_TIMEOUT(warm->Ready(), 60000);
    QCOMPARE(ToolWindow::Spares().size(), tools);

    // A window shows: none is built while it is up, however often the timer fires.
    QDialog other;
    other.show();
    QVERIFY(ToolWindow::Spares().empty());
    for (int i = 0; i < 3; ++i)
        warm->tmrWarmUp_Action();
    QVERIFY(ToolWindow::Spares().empty());
    QVERIFY(!warm->Ready());
    other.hide();
    QTRY_VERIFY_WITH_TIMEOUT(warm->Ready(), 60000);
    QCOMPARE(ToolWindow::Spares().size(), tools);

    // A click on a tool's palette button opens the tool in its spare.
    const ToolRow* harmony = ToolRegistry::ByKey(QStringLiteral("harmony"));
    const std::vector<ToolWindow*> spares = ToolWindow::Spares();
    auto* button = palette->findChild<QWidget*>(QStringLiteral("tools%1").arg(harmony->index));
    QVERIFY(button);
    // Through the native window, as a real click comes: the window gets the press first.
    QVERIFY(palette->windowHandle());
    QTest::mouseClick(palette->windowHandle(), Qt::LeftButton, {}, button->mapTo(palette, button->rect().center()));
    QWidget* opened = harmony->existing();
    QVERIFY(opened && opened->isVisible());
    QVERIFY(std::find(spares.begin(), spares.end(), opened) != spares.end());
    QVERIFY(ToolWindow::Spares().empty());
    closeTool(*harmony);
    QTRY_VERIFY_WITH_TIMEOUT(warm->Ready(), 60000);
    QCOMPARE(ToolWindow::Spares().size(), tools);
}

QTEST_MAIN(ToolWarmUpTest)
#include "ToolWarmUp_test.moc"
