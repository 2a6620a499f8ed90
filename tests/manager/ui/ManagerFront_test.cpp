// The colour-system manager used by real keys and clicks under Xvfb with a window manager: a
// group name typed and not yet confirmed when the window closes, and the duplicate question of
// the folder conversion, which must stand in front of the conversion's progress window.
#include "../../tools/ToolsFixture.h"

#include "app/ToolsActions.h"
#include "controls/iButton.h"
#include "manager/ui/mnuSysManager.h"
#include "manager/ui/wndGroupManager.h"
#include "platform/shell/ToolRegistry.h"
#include "systems/SystemsPrompts.h"
#include "systems/ui/SystemsUi.h"
#include "systems/ui/wndProgress.h"

#include "../../support/WindowActivation.h"
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>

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
    QString chosenFolder;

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
        // The program's own questions, messages and progress window; the folder dialog is
        // answered by the test.
        SystemsUi::Install();
        SystemsPrompts::Get().chooseFolder = [this](const SystemsPrompts::FileDialogRequest&) { return chosenFolder; };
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

    // "Verzeichnis konvertieren" over two files of one name: the second asks whether to add it
    // anew or replace the first. The question stands in front of the conversion's progress
    // window, so a real click on "Ersetzen" answers it also where the two overlap (the user has
    // moved the question there, or the windows stand so).
    void duplicateQuestionOfTheFolderConversionIsInFront()
    {
        wndGroupManager* w = openManager();
        QVERIFY2(w, "the manager was not activated");
        chosenFolder = folder->root + QStringLiteral("/in");
        QVERIFY(QDir().mkpath(chosenFolder));
        for (const char* name : {"Probe.clf", "Probe.CLF"}) {
            QFile text(chosenFolder + u'/' + QLatin1String(name));
            QVERIFY(text.open(QIODevice::WriteOnly) && text.write("Rot\t50\t60\t40\nBlau\t30\t10\t-50\n") > 0);
        }

        // The user clicks "Ersetzen" once the question shows. Should the click not reach it, the
        // question is taken away after a generous wait, so that the conversion ends and the
        // test fails with what stood under the pointer.
        QString asked, under;
        bool progressShown = false, clicked = false;
        QPointer<QMessageBox> question;
        QTimer user;
        user.setInterval(50);
        int waited = 0;
        connect(&user, &QTimer::timeout, this, [&] {
            if (!question) {
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<QMessageBox*>(t); box && box->isVisible())
                        question = box;
                return;
            }
            if (!clicked) {
                QAbstractButton* replace = nullptr;
                for (QAbstractButton* b : question->buttons())
                    if (b->text() == QLatin1String("Ersetzen"))
                        replace = b;
                wndProgress* progress = wndProgress::Existing();
                if (!replace || !progress || !question->windowHandle()->isExposed() || !WindowActivation::Taken(question))
                    return;
                // The button over the middle of the progress window, once the move has come.
                const QPoint target = progress->geometry().center();
                const QPoint offset = replace->mapTo(question, replace->rect().center());
                if (question->geometry().topLeft() + offset != target) {
                    question->move(question->pos() + target - (question->geometry().topLeft() + offset));
                    return;
                }
                asked = question->windowTitle();
                progressShown = progress->isVisible();
                const QPoint at = replace->mapToGlobal(replace->rect().center());
                QWidget* top = QApplication::widgetAt(at);
                under = top ? top->window()->objectName() : QStringLiteral("nothing of the program");
                clicked = WindowActivation::ClickAt(at);
                return;
            }
            if (++waited > 600) // 30 s after the click
                question->reject();
        });
        user.start();
        bool converted = false;
        // The answer the program took from its question.
        auto& prompts = SystemsPrompts::Get();
        const auto ask = prompts.askDuplicate;
        std::optional<SystemsPrompts::DuplicateAnswer> answer;
        prompts.askDuplicate = [&](const QString& title, const QString& message, const QString& explanation) {
            answer = ask(title, message, explanation);
            return *answer;
        };
        QTimer::singleShot(0, w, [&converted] {
            mnuSysManager::Get()->Item(QStringLiteral("MnuConvertFolder"))->trigger();
            converted = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(converted, 90000);
        user.stop();
        prompts.askDuplicate = ask;
        QCOMPARE(asked, QStringLiteral("BCS Importieren"));
        QVERIFY2(progressShown, "the progress window was not shown while the question was asked");
        QVERIFY2(clicked, "the click on \"Ersetzen\" was not made");
        QVERIFY2(waited <= 600, qPrintable(QStringLiteral("the click on \"Ersetzen\" fell on %1").arg(under)));
        QVERIFY(answer == SystemsPrompts::DuplicateAnswer::Replace);
        // One system of that name, recorded once.
        QCOMPARE(savedGroups().count(QStringLiteral("<name>Probe</name>")), 1);
        QVERIFY(!wndProgress::Existing());
    }
};

QTEST_MAIN(ManagerFrontTest)
#include "ManagerFront_test.moc"
