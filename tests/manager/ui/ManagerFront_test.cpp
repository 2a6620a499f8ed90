// The colour-system manager used by real keys and clicks under Xvfb with a window manager: a
// group name typed and not yet confirmed when the window closes.
#include "../../tools/ToolsFixture.h"

#include "app/ToolsActions.h"
#include "controls/iButton.h"
#include "manager/ui/wndGroupManager.h"
#include "platform/shell/ToolRegistry.h"
#include "systems/SystemsPrompts.h"
#include "systems/ui/SystemsUi.h"

#include "../../support/WindowActivation.h"
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// Keys of the real keyboard (xdotool), as the focused window gets them; text at a typist's pace.
bool keys(const QString& combination)
{
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), combination}) == 0;
}
bool type(const QString& text)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("150"), text}) == 0;
}

}

class ManagerFrontTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ToolsProgramFolder> folder;

    // The library's record as the manager wrote it.
    QString savedGroups() const
    {
        QFile f(folder->root + QStringLiteral("/Colour Systems/groups.xml"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The manager, opened and activated by a click on its title bar.
    wndGroupManager* openManager()
    {
        auto* w = qobject_cast<wndGroupManager*>(ToolRegistry::Open(QStringLiteral("manager")));
        if (w && !WindowActivation::Activate(w))
            return nullptr;
        return w;
    }

private slots:
    void initTestCase()
    {
        if (!WindowActivation::UnderWindowManager())
            QSKIP("needs real keys and clicks under a window manager (run by the xvfb test)");
        if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xprop and xdotool are needed");
        QLocale::setDefault(QLocale::c());
        ToolsActions::RegisterTools();
        SystemsUi::Install();
    }
    void init() { folder = std::make_unique<ToolsProgramFolder>(); }
    void cleanup()
    {
        if (auto* w = wndGroupManager::Existing())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        folder.reset();
    }

    void closingTakesATypedGroupName_data()
    {
        QTest::addColumn<QString>("closing");
        QTest::newRow("Fertig") << "Fertig";
        QTest::newRow("Ctrl+W") << "ctrl+w";
        QTest::newRow("window manager's close") << "alt+F4";
    }
    // Ctrl+N makes a new group whose name is open for typing; a name typed there and not yet
    // confirmed by Return is the group's name when the window closes, as when the user clicks
    // elsewhere: groups.xml holds it.
    void closingTakesATypedGroupName()
    {
        QFETCH(QString, closing);
        wndGroupManager* w = openManager();
        QVERIFY2(w, "the manager was not activated");
        auto* glist = w->findChild<QTableWidget*>(QStringLiteral("glist"));
        QVERIFY(glist);
        QVERIFY(keys(QStringLiteral("ctrl+n")));
        QLineEdit* editor = nullptr;
        QTRY_VERIFY((editor = glist->viewport()->findChild<QLineEdit*>()) && editor->hasFocus());
        QVERIFY(type(QStringLiteral("Kunden")));
        QTRY_COMPARE(editor->text(), QStringLiteral("Kunden"));

        QPointer<wndGroupManager> manager = w;
        if (closing == QLatin1String("Fertig"))
            QVERIFY(WindowActivation::Click(w->findChild<iButton*>(QStringLiteral("exitManager"))));
        else
            QVERIFY(keys(closing));
        QTRY_VERIFY(!manager || !manager->isVisible());
        const QString saved = savedGroups();
        QCOMPARE(saved.count(QStringLiteral("<name>new group</name>")), 0);
        QCOMPARE(saved.count(QStringLiteral("<name>Kunden</name>")), 1);
    }
};

QTEST_MAIN(ManagerFrontTest)
#include "ManagerFront_test.moc"
