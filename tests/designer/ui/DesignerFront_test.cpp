// The closing questions of the windows that keep unsaved work, in activated windows under Xvfb
// with a window manager: after the designer's "Abbrechen" the designer stays open and the tool
// palette comes to the front; and the colour-system manager, which closes every other window
// when it opens behind the loader, lets each window ask and acts on the answer, also when the
// loader is gone before the user answers.
#include "../../support/WindowStacking.h"
#include "../../tools/ToolsFixture.h"
#include "DesignerKitForTests.h"

#include "app/App.h"
#include "app/ToolsActions.h"
#include "app/wndLoader.h"
#include "app/wndTools.h"
#include "controls/iButton.h"
#include "designer/PicFiles.h"
#include "designer/ui/cvPainter.h"
#include "designer/ui/wndColourDesigner.h"
#include "inputpanel/ColorInputPanel.h"
#include "mood/DeviviViriSet.h"
#include "mood/ui/wndColourMood.h"
#include "platform/shell/SharedMenus.h"
#include "platform/shell/ToolRegistry.h"
#include "systems/ui/SystemsUi.h"

#include "../../support/WindowActivation.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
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

namespace {

// The visible dialog of that type, whether it belongs to a window or to none.
template <typename T> T* visibleDialog()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible() && t->isWindow())
            return t;
    return nullptr;
}

// A user who answers the question that comes while the manager opens, and takes longer than
// the loader's countdown: the loader is gone before the answer is clicked. After an answer
// that saves, the file dialog gets a path typed into it and Return.
class SlowAnswer : public QObject {
public:
    SlowAnswer(const QString& answer, const QString& saveAs) : caption(answer), path(saveAs)
    {
        tick.setInterval(20);
        connect(&tick, &QTimer::timeout, this, [this] { step(); });
        tick.start();
    }
    QString asked;
    bool loaderWentFirst = false;
    bool typedPath = false;
    bool done() const { return !tick.isActive(); }

private:
    void step()
    {
        if (++ticks > 1500) {
            // Nothing to answer came within half a minute: end the waiting so the test fails.
            tick.stop();
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
            return;
        }
        if (asked.isEmpty()) {
            auto* box = visibleDialog<QMessageBox>();
            if (!box) {
                if (!loader)
                    loader = wndLoader::currentLoader();
                return;
            }
            if (loader) {
                // The countdown ends while the question is open; the loader goes at a later turn.
                loader->ExitLoader.stop();
                while (loader && loader->isVisible())
                    loader->ExitLoader_Action();
                return;
            }
            loaderWentFirst = !wndLoader::currentLoader();
            asked = box->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == caption)
                    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            if (path.isEmpty())
                tick.stop();
            return;
        }
        auto* dialog = visibleDialog<QFileDialog>();
        auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name) {
            if (typedPath)
                tick.stop(); // the dialog took the path
            return;
        }
        if (!typedPath) {
            name->selectAll();
            QTest::keyClicks(name, path);
            typedPath = true;
            return;
        }
        // The name field's completion list takes Return for itself while it shows.
        QWidget* completions = name->completer() ? name->completer()->popup() : nullptr;
        if (completions && completions->isVisible())
            QTest::keyClick(completions, Qt::Key_Escape);
        else
            QTest::keyClick(name, Qt::Key_Return);
    }

    QString caption, path;
    int ticks = 0;
    QPointer<wndLoader> loader;
    QTimer tick;
};

// A user who answers the next question box by a real click on one of its buttons, once the box
// shows on the screen.
class ClickAnswer : public QObject {
public:
    explicit ClickAnswer(const QString& answer) : caption(answer)
    {
        tick.setInterval(50);
        connect(&tick, &QTimer::timeout, this, [this] {
            auto* box = visibleDialog<QMessageBox>();
            if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
                return;
            for (QAbstractButton* b : box->buttons())
                if (b->text() == caption && b->isVisible()) {
                    tick.stop();
                    title = box->windowTitle();
                    text = box->text();
                    WindowActivation::ClickAt(b->mapToGlobal(b->rect().center()));
                }
        });
        tick.start();
    }
    QString title, text;
    bool done() const { return !tick.isActive(); }

private:
    QString caption;
    QTimer tick;
};

}

class DesignerFrontTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ToolsProgramFolder> folder;

    static bool above(QWidget* upper, QWidget* lower) { return WindowStacking::Above(upper, lower); }

    PicFiles::Kit kit;

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display with a window manager (run by the xvfb test)");
        if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xprop and xdotool are needed");
        folder = std::make_unique<ToolsProgramFolder>();
        writeKit(folder->root);
        PicFiles::ScanImages(kit, folder->root + "/Images/Pictures", folder->root + "/Images/Masks", folder->root + "/Images/Thumbs");
        App::Get();
        SystemsUi::Install();
        // The tool windows' menu bars take the Tools menu, as at start-up, for its shortcuts.
        for (const ToolRow& row : ToolRegistry::Rows())
            if (row.menuBar && row.menuBarTakesTools)
                SharedMenus::AppendTo(row.menuBar(), true, false);
    }
    void cleanup()
    {
        if (auto* mood = wndColourMood::Existing()) {
            mood->isSaved = true;
            mood->close();
        }
        if (wndColourDesigner* w = wndColourDesigner::Existing()) {
            w->canvas()->model.isSaved = true;
            w->close();
        }
        if (QWidget* manager = ToolRegistry::Existing(QStringLiteral("manager")))
            manager->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void cleanupTestCase()
    {
        if (wndColourDesigner* w = wndColourDesigner::Existing()) {
            w->canvas()->model.isSaved = true;
            w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        folder.reset();
    }

    // The question is the real alert, answered by a click on "Abbrechen".
    void cancelledCloseBringsThePaletteToTheFront()
    {
        wndTools* palette = wndTools::Get();
        palette->show();
        QVERIFY(QTest::qWaitForWindowExposed(palette));
        wndColourDesigner* w = wndColourDesigner::Get();
        w->KitScanned(kit);
        TAVORIN_ACTIVATE(w);
        QTRY_VERIFY(above(w, palette));
        w->cvView_EditImage(0);
        QCOMPARE(w->currentPage(), 2);
        w->masksList()->selectRow(0);
        w->panel()->SetUserColor(QStringLiteral("RGB"), 200, 60, 40, 0, false, true);
        QVERIFY(!w->canvas()->model.isSaved);

        ClickAnswer user(QStringLiteral("Abbrechen"));
        QVERIFY(!w->close());
        QCOMPARE(user.title, QStringLiteral("Bild nicht gespeichert"));
        QVERIFY(wndColourDesigner::Existing());
        QVERIFY(w->isVisible());
        QTRY_VERIFY2(QApplication::activeWindow() == palette && above(palette, w),
                     qPrintable(QStringLiteral("active: %1, palette above: %2")
                                    .arg(QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                                      : QStringLiteral("none"))
                                    .arg(above(palette, w))));
    }

    void managerOverUnsavedWork_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("saveAs");
        QTest::addColumn<bool>("managerOpens");
        QTest::newRow("mood, Abbrechen") << "mood" << "Abbrechen" << "" << false;
        QTest::newRow("mood, Nicht speichern") << "mood" << "Nicht speichern" << "" << true;
        QTest::newRow("mood, Speichern") << "mood" << "Speichern" << "Stimmung.nvms" << true;
        QTest::newRow("designer, Abbrechen") << "designer" << "Abbrechen" << "" << false;
        QTest::newRow("designer, Nein") << "designer" << "Nein" << "" << true;
        QTest::newRow("designer, Bild speichern unter...") << "designer" << "Bild speichern unter..." << "Bild.png"
                                                           << true;
    }
    // A window with unsaved work, the manager opened over it by its shortcut: the window asks,
    // the question stays while the loader goes, and the answer decides. "Abbrechen" keeps the
    // window and its work and the manager stays shut; the other answers open the manager, and
    // the saving one writes exactly the unsaved work.
    void managerOverUnsavedWork()
    {
        QFETCH(QString, window);
        QFETCH(QString, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, managerOpens);
        const QString path = saveAs.isEmpty() ? QString() : folder->root + u'/' + saveAs;
        if (!path.isEmpty())
            QFile::remove(path);
        wndTools::Get()->show();

        QPointer<QWidget> w;
        QByteArray unsavedSet;
        QImage unsavedPicture;
        if (window == QLatin1String("mood")) {
            ToolsActions::ToolAction(6);
            auto* mood = wndColourMood::Existing();
            QVERIFY(mood);
            w = mood;
            TAVORIN_ACTIVATE(mood);
            // "+" adds the panel's colour to the set.
            auto* add = mood->findChild<iButton*>(QStringLiteral("addColor"));
            QVERIFY(add && add->isVisible() && add->iEnabled());
            QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
            QTRY_VERIFY(!mood->isSaved);
            unsavedSet = mood->Set()->SaveData();
        } else {
            wndColourDesigner* designer = wndColourDesigner::Get();
            w = designer;
            designer->KitScanned(kit);
            TAVORIN_ACTIVATE(designer);
            designer->cvView_EditImage(0);
            designer->masksList()->selectRow(0);
            designer->panel()->SetUserColor(QStringLiteral("RGB"), 200, 60, 40, 0, false, true);
            QVERIFY(!designer->canvas()->model.isSaved);
            unsavedPicture = designer->canvas()->GetSavePicture();
        }

        SlowAnswer user(answer, path);
        QTest::keyClick(w, Qt::Key_Comma, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(wndLoader::currentLoader());
        QTRY_VERIFY_WITH_TIMEOUT(user.done(), 30000);
        QVERIFY2(user.asked.contains(QStringLiteral("nicht gespeichert")), qPrintable(user.asked));
        QVERIFY(user.loaderWentFirst);
        QCOMPARE(user.typedPath, !path.isEmpty());
        if (!managerOpens) {
            QTRY_VERIFY(!ToolRegistry::Existing(QStringLiteral("manager")));
            QVERIFY(w && w->isVisible());
            QVERIFY(window == QLatin1String("mood") ? !wndColourMood::Existing()->isSaved
                                                   : !wndColourDesigner::Existing()->canvas()->model.isSaved);
            return;
        }
        QTRY_VERIFY(ToolRegistry::Existing(QStringLiteral("manager")) &&
                    ToolRegistry::Existing(QStringLiteral("manager"))->isVisible());
        QTRY_VERIFY(!w);
        if (path.isEmpty())
            return;
        if (window == QLatin1String("mood")) {
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            QCOMPARE(file.readAll(), unsavedSet);
        } else {
            const QImage saved(path);
            QVERIFY2(!saved.isNull(), qPrintable(path));
            QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), unsavedPicture.convertToFormat(QImage::Format_RGB32));
        }
    }
};

QTEST_MAIN(DesignerFrontTest)
#include "DesignerFront_test.moc"
