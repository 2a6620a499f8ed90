// Every save dialog of the program as the user meets it, by real clicks and keys under a window
// manager: the PDF report, the harmony file, the mood set, the 3D window's screenshot and the
// designer's picture. A name typed without its ending is the name of the file of its type: a
// file of that name is replaced only after the question, "No" leaves it as it was byte for byte,
// and a new name is saved with its ending.
#include "../designer/ui/DesignerKitForTests.h"
#include "../support/VisibleWindow.h"
#include "../support/WindowActivation.h"
#include "../tools/ToolsFixture.h"

#include "app/InputPanelInstall.h"
#include "app/ReportHooks.h"
#include "app/ToolsActions.h"
#include "designer/PicFiles.h"
#include "designer/ui/wndColourDesigner.h"
#include "harmony/ui/wndColourHarmony.h"
#include "mood/DeviviViriSet.h"
#include "mood/ui/wndColourMood.h"
#include "platform/scene3d/ui/Space3DView.h"
#include "platform/shell/ToolRegistry.h"
#include "space3d/Globals3D.h"
#include "space3d/ui/wnd3DColourSpace.h"
#include "systems/SystemsPrompts.h"
#include "systems/ui/SystemsUi.h"
#include "tools/values/wndColourValues.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

bool xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }

// A user at the next save dialog: once it lists the folder's files, a real click into its name
// field, Ctrl+A, a name typed at a typist's pace and Return (which the name field takes also
// while its completion list shows). The question before a file is replaced, should it come, is
// answered by a click; after "No" the dialog is left by a click on its cancel button.
class SaveDialogUser : public QObject {
public:
    SaveDialogUser(const QString& typed, QMessageBox::StandardButton reply, int listed)
        : name(typed), answer(reply), rows(listed)
    {
        tick.setObjectName(QStringLiteral("saveDialogUser"));
        tick.setInterval(20);
        connect(&tick, &QTimer::timeout, this, [this] { step(); });
        tick.start();
    }
    bool done() const { return !tick.isActive(); }

    // What the dialog showed when it came.
    QString caption, folder, suggested;
    // The question before replacing a file, when one came.
    QString question;
    // Where the user got stuck.
    QString failure;

private:
    enum State { Dialog, Typed, Answer, QuestionGone, Closed };

    void fail(const QString& why)
    {
        failure = why;
        tick.stop();
        while (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    }
    void finish() { tick.stop(); }

    void step()
    {
        // Far beyond what a busy machine needs; only a dialog that never comes or never closes
        // reaches it.
        if (++ticks > 6000)
            return fail(QStringLiteral("the user waited in vain (state %1)").arg(state));
        auto* dialog = VisibleWindow<QFileDialog>();
        auto* edit = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        switch (state) {
        case Dialog: {
            auto* list = dialog ? dialog->findChild<QListView*>(QStringLiteral("listView")) : nullptr;
            if (!edit || !list || !dialog->windowHandle() || !dialog->windowHandle()->isExposed() ||
                list->model()->rowCount(list->rootIndex()) != rows)
                return;
            caption = dialog->windowTitle();
            folder = dialog->directory().absolutePath();
            suggested = edit->text();
            if (!WindowActivation::ClickInto(edit))
                return fail(QStringLiteral("the name field took no click"));
            if (!xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}) ||
                !xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("120"), QStringLiteral("--"), name}))
                return fail(QStringLiteral("xdotool typed nothing"));
            state = Typed;
            return;
        }
        case Typed:
            if (!edit)
                return fail(QStringLiteral("the dialog went while the name was typed"));
            if (edit->text() != name)
                return;
            xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            state = Answer;
            return;
        case Answer:
            if (auto* box = VisibleWindow<QMessageBox>()) {
                QAbstractButton* b = box->button(answer);
                if (!b || !box->windowHandle() || !box->windowHandle()->isExposed())
                    return;
                question = box->text();
                if (!WindowActivation::Click(b))
                    return fail(QStringLiteral("the answer took no click"));
                state = answer == QMessageBox::No ? QuestionGone : Closed;
                return;
            }
            if (!dialog)
                finish();
            return;
        case QuestionGone:
            if (VisibleWindow<QMessageBox>())
                return;
            if (!dialog)
                return fail(QStringLiteral("the dialog closed after \"No\""));
            if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
                if (!WindowActivation::Click(buttons->button(QDialogButtonBox::Cancel)))
                    return fail(QStringLiteral("the cancel button took no click"));
                state = Closed;
            }
            return;
        case Closed:
            if (!dialog)
                finish();
            return;
        }
    }

    QString name;
    QMessageBox::StandardButton answer;
    int rows;
    State state = Dialog;
    int ticks = 0;
    QTimer tick;
};

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// One save dialog: where it opens, its caption where the program gives one, the ending of its
// file type, the start of a file of that type (none for the text files), its window and the
// command that opens it.
struct SaveCase {
    QString folder;
    QString caption;
    QString ending;
    QByteArray start;
    std::function<QWidget*()> open;
    std::function<void(QWidget*)> save;
};

enum Reply { No, Yes, NewName };

}

class SaveDialogsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ToolsProgramFolder> program;
    QTemporaryDir home;
    PicFiles::Kit kit;
    QStringList told;

    SaveCase saveCase(const QString& dialog)
    {
        const QString desktop = home.path() + QStringLiteral("/Desktop");
        if (dialog == QLatin1String("report"))
            return {desktop, {}, QStringLiteral(".pdf"), "%PDF-", [] { return wndColourValues::Get(); },
                    [](QWidget* w) { static_cast<wndColourValues*>(w)->exportToPDF(); }};
        if (dialog == QLatin1String("harmony"))
            return {program->root + QStringLiteral("/Harmonies"), {}, QStringLiteral(".har"), {},
                    [] { return ToolRegistry::Build(QStringLiteral("harmony")); },
                    [](QWidget* w) { static_cast<wndColourHarmony*>(w)->SaveHarmonie(); }};
        if (dialog == QLatin1String("mood set"))
            return {program->root + QStringLiteral("/Colour Mood Sets"),
                    QStringLiteral("Speichern des aktuellen Farbstimmungs-Farbsets"), QStringLiteral(".nvms"), {},
                    [] { return ToolRegistry::Build(QStringLiteral("mood")); },
                    [](QWidget* w) {
                        auto* mood = static_cast<wndColourMood*>(w);
                        // A set never saved: its save asks for a file.
                        mood->Set()->fileReference.clear();
                        mood->SaveSet();
                    }};
        if (dialog == QLatin1String("3D screenshot"))
            return {desktop, QStringLiteral("Screenshot abspeichern"), QStringLiteral(".jpg"), "\xFF\xD8",
                    [] {
                        auto* w = static_cast<wnd3DColourSpace*>(ToolRegistry::Build(QStringLiteral("space3d")));
                        if (!QTest::qWaitFor([w] { return w->View()->FramesDrawn() > 0; }, 60000))
                            qWarning("the 3D view drew no frame");
                        return w;
                    },
                    [](QWidget* w) { static_cast<wnd3DColourSpace*>(w)->TakeScreenShot(); }};
        return {desktop, QStringLiteral("Bild speichern unter..."), QStringLiteral(".png"), "\x89PNG",
                [this] {
                    wndColourDesigner* w = wndColourDesigner::Get();
                    if (w->currentPage() != 2) {
                        w->KitScanned(kit);
                        w->cvView_EditImage(0);
                    }
                    return w;
                },
                [](QWidget* w) { static_cast<wndColourDesigner*>(w)->SavePicture(); }};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // The desktop the reports, the screenshot and the picture are offered in.
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
        QDir().mkpath(home.path() + QStringLiteral("/Desktop"));
        program = std::make_unique<ToolsProgramFolder>();
        Globals3D::Models().Load3DModels(QStringLiteral(TAVORIN_SOURCE_DIR "/data"));
        writeKit(program->root);
        const QString images = program->root + QStringLiteral("/Images");
        PicFiles::ScanImages(kit, images + "/Pictures", images + "/Masks", images + "/Thumbs");
        InstallColourInputPanel();
        ToolsActions::RegisterTools();
        // The program's own dialogs, as main() installs them; only the viewer is left out.
        SystemsUi::Install();
        ReportHooks::InstallDefaultHooks();
        PDFTVR::SetViewer([](const QString&) {});
        SystemsPrompts::Get().message = [this](const QString&, const QString& text) { told << text; };
        wndColourHarmony::SetMessenger([this](const QString& text) { told << text; });
        wndColourDesigner::ShowMessage = [this](QWidget*, const QString& text) { told << text; };
        wndColourDesigner::AskUnsaved = [] { return wndColourDesigner::Answer::No; };
        wndColourMood::AskToSave() = [] { return wndColourMood::SaveAnswer::DontSave; };
    }
    void cleanupTestCase()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        wndColourHarmony::SetMessenger({});
        SystemsPrompts::Get() = {};
        program.reset();
    }

    void nameWithoutItsEnding_data();
    void nameWithoutItsEnding();
};

void SaveDialogsTest::nameWithoutItsEnding_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("reply");
    for (const char* dialog : {"report", "harmony", "mood set", "3D screenshot", "designer picture"}) {
        QTest::addRow("%s: over a file, No", dialog) << QString::fromLatin1(dialog) << int(No);
        QTest::addRow("%s: over a file, Yes", dialog) << QString::fromLatin1(dialog) << int(Yes);
        QTest::addRow("%s: a new name", dialog) << QString::fromLatin1(dialog) << int(NewName);
    }
}

// "Kunde A" typed where "Kunde A.<ending>" exists: the question comes before anything is written,
// and "No" keeps the file byte for byte; "Neu" typed is saved as "Neu.<ending>".
void SaveDialogsTest::nameWithoutItsEnding()
{
    if (!WindowActivation::UnderWindowManager() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs real clicks and keys under a window manager: run by the wm test, with xdotool");
    QFETCH(QString, dialog);
    QFETCH(int, reply);
    const SaveCase c = saveCase(dialog);
    QDir folder(c.folder);
    folder.removeRecursively();
    QVERIFY(QDir().mkpath(c.folder));
    const QString typed = reply == NewName ? QStringLiteral("Neu") : QStringLiteral("Kunde A");
    const QString file = typed + c.ending;
    const QByteArray old("eine Datei des Nutzers\n");
    if (reply != NewName) {
        QFile f(folder.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    QWidget* window = c.open();
    QVERIFY(window);
    // The windows of the other dialogs go, so that this one's title bar is there to be clicked.
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible())
            other->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TAVORIN_ACTIVATE(window);
    told.clear();

    SaveDialogUser user(typed, reply == Yes ? QMessageBox::Yes : QMessageBox::No, reply == NewName ? 0 : 1);
    c.save(window);
    QTRY_VERIFY_WITH_TIMEOUT(user.done(), 60000);
    QVERIFY2(user.failure.isEmpty(), qPrintable(user.failure));
    QVERIFY2(told.isEmpty(), qPrintable(told.join(u'\n')));
    QCOMPARE(user.folder, QFileInfo(c.folder).absoluteFilePath());
    if (!c.caption.isEmpty())
        QCOMPARE(user.caption, c.caption);
    QVERIFY2(user.suggested.endsWith(c.ending), qPrintable(user.suggested));

    if (reply == NewName)
        QVERIFY2(user.question.isEmpty(), qPrintable(user.question));
    else
        QVERIFY2(user.question.contains(file),
                 qPrintable(QStringLiteral("no question before \"%1\" was replaced; asked: \"%2\"").arg(file, user.question)));
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList{file});
    const QByteArray now = contents(folder.filePath(file));
    if (reply == No) {
        QCOMPARE(now, old);
    } else {
        QVERIFY2(now != old && now.startsWith(c.start), now.left(16).toHex().constData());
    }
}

QTEST_MAIN(SaveDialogsTest)
#include "SaveDialogs_test.moc"
