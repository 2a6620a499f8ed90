#include "app/App.h"
#include "app/AppHooks.h"
#include "app/ToolWarmUp.h"
#include "app/wndTools.h"
#include "colour/ColorEngineSetup.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/shell/ToolRegistry.h"
#include "space3d/Globals3D.h"
#include "systems/SystemsPrompts.h"

#include <QApplication>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

// The tools' warm-up after a real start-up on a copy of the shipped data: it opens every tool
// unseen, and what those openings publish for the windows opened after them (the start colour,
// the 3D space's range) is put back.
class ToolWarmUpTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void publishedStateIsKept();
    void brokenSystemIsToldWhenTheUserOpensATool();

private:
    QTemporaryDir dir;
};

namespace {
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
    ToolWarmUp::Start();
    QTRY_VERIFY_WITH_TIMEOUT(!ToolWarmUp::Pending(), 60000);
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
    ToolWarmUp::Start();
    QTRY_VERIFY_WITH_TIMEOUT(!ToolWarmUp::Pending(), 60000);
    QCOMPARE(told, QStringList());
    // The nearest colours read every system as they open.
    QWidget* nearest = ToolRegistry::Open(QStringLiteral("nearest"));
    QVERIFY(nearest && nearest->isVisible());
    QTRY_COMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QStringLiteral("CIELAB Atlas.bcs")), qPrintable(told.first()));
    nearest->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SystemsPrompts::Get() = saved;
}

QTEST_MAIN(ToolWarmUpTest)
#include "ToolWarmUp_test.moc"
