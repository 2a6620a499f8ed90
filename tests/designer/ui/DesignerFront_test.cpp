// The closing questions of the windows that keep unsaved work, in activated windows under Xvfb
// with a window manager: after the designer's "Abbrechen" the designer stays open and the tool
// palette comes to the front; and the colour-system manager, which closes every other window
// when it opens behind the loader, lets each window ask and acts on the answer, also when the
// loader is gone before the user answers; and the palette's close button, whose roll is undone
// when a window keeps its work.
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
                    WindowActivation::Click(b);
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

    // A window with unsaved work, and that work as it was when it was made.
    struct Work {
        QPointer<QWidget> window;
        QByteArray set;
        QImage picture;
    };
    // The mood window, activated, with its set made unsaved by a click on "+"; or the designer,
    // activated, with a picture coloured and not saved.
    void openWithUnsavedWork(const QString& window, Work& work)
    {
        if (window == QLatin1String("mood")) {
            ToolsActions::ToolAction(6);
            auto* mood = wndColourMood::Existing();
            QVERIFY(mood);
            work.window = mood;
            QVERIFY(WindowActivation::Activate(mood));
            // "+" adds the panel's colour to the set.
            auto* add = mood->findChild<iButton*>(QStringLiteral("addColor"));
            QVERIFY(add && add->isVisible() && add->iEnabled());
            QVERIFY(WindowActivation::Click(add));
            QTRY_VERIFY(!mood->isSaved);
            work.set = mood->Set()->SaveData();
        } else {
            wndColourDesigner* designer = wndColourDesigner::Get();
            work.window = designer;
            designer->KitScanned(kit);
            QVERIFY(WindowActivation::Activate(designer));
            designer->cvView_EditImage(0);
            designer->masksList()->selectRow(0);
            designer->panel()->SetUserColor(QStringLiteral("RGB"), 200, 60, 40, 0, false, true);
            QVERIFY(!designer->canvas()->model.isSaved);
            work.picture = designer->canvas()->GetSavePicture();
        }
    }
    // The window is still open with exactly its unsaved work.
    static bool kept(const Work& work)
    {
        if (!work.window || !work.window->isVisible())
            return false;
        if (auto* mood = qobject_cast<wndColourMood*>(work.window.data()))
            return !mood->isSaved && mood->Set()->SaveData() == work.set;
        auto* designer = qobject_cast<wndColourDesigner*>(work.window.data());
        return designer && !designer->canvas()->model.isSaved && designer->canvas()->GetSavePicture() == work.picture;
    }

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

        Work work;
        openWithUnsavedWork(window, work);
        if (QTest::currentTestFailed())
            return;
        QPointer<QWidget> w = work.window;

        SlowAnswer user(answer, path);
        QTest::keyClick(w, Qt::Key_Comma, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(wndLoader::currentLoader());
        QTRY_VERIFY_WITH_TIMEOUT(user.done(), 30000);
        QVERIFY2(user.asked.contains(QStringLiteral("nicht gespeichert")), qPrintable(user.asked));
        QVERIFY(user.loaderWentFirst);
        QCOMPARE(user.typedPath, !path.isEmpty());
        if (!managerOpens) {
            QTRY_VERIFY(!ToolRegistry::Existing(QStringLiteral("manager")));
            QVERIFY(kept(work));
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
            QCOMPARE(file.readAll(), work.set);
        } else {
            const QImage saved(path);
            QVERIFY2(!saved.isNull(), qPrintable(path));
            QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), work.picture.convertToFormat(QImage::Format_RGB32));
        }
    }

    void paletteCloseButtonOverUnsavedWork_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("button");   // the mode button clicked first; -1: the palette as it opened
        QTest::addColumn<int>("mode");     // the mode it selects
        QTest::newRow("mood, the palette as it opened") << "mood" << -1 << 0;
        QTest::newRow("designer, Nur Farbwähler") << "designer" << 5 << 5;
        QTest::newRow("mood, Vertikale Icons") << "mood" << 2 << 1;
    }
    // The palette's close button rolls it shut and quits; a window with unsaved work asks, and
    // "Abbrechen" keeps the program as it was: the work, and the palette at its size, mode and
    // place, also when the manager has hidden it and shown it again.
    void paletteCloseButtonOverUnsavedWork()
    {
        QFETCH(QString, window);
        QFETCH(int, button);
        QFETCH(int, mode);
        wndTools* palette = wndTools::Get();
        palette->show();
        QVERIFY(QTest::qWaitForWindowExposed(palette));
        const auto rolled = [palette] {
            return !palette->rollwindow.isActive() && palette->size() == QSize(palette->endw, palette->endh);
        };
        if (button >= 0)
            QVERIFY(WindowActivation::Click(palette->gems(button)));
        QTRY_VERIFY(palette->setAction == mode && rolled());
        // What the palette shows; a control counts as shown where it is inside the window.
        const auto shown = [palette] {
            const auto seen = [palette](QWidget* c) {
                return c->isVisible() && palette->rect().intersects(c->geometry()) ? QStringLiteral("shown")
                                                                                     : QStringLiteral("hidden");
            };
            return QStringLiteral("%1 mode %2, backdrop %3, title \"%4\", mode button 5 %5, panel %6")
                .arg(QDebug::toString(palette->geometry()))
                .arg(palette->setAction)
                .arg(palette->backdropName(), palette->txtTitle()->text(), seen(palette->gems(5)),
                     seen(palette->inputColor()));
        };
        const QString before = shown();

        Work work;
        openWithUnsavedWork(window, work);
        if (QTest::currentTestFailed())
            return;
        ClickAnswer user(QStringLiteral("Abbrechen"));
        QVERIFY(WindowActivation::Click(palette->gems(0)));
        QTRY_VERIFY_WITH_TIMEOUT(user.done(), 30000);
        QVERIFY2(user.text.contains(QStringLiteral("nicht gespeichert")), qPrintable(user.text));
        QVERIFY(kept(work));
        QVERIFY(palette->isVisible());
        QTRY_VERIFY(rolled());
        QCOMPARE(shown(), before);

        // The manager hides the palette while it is open and shows it again when it closes.
        if (auto* mood = qobject_cast<wndColourMood*>(work.window.data()))
            mood->isSaved = true;
        else
            wndColourDesigner::Existing()->canvas()->model.isSaved = true;
        QTest::keyClick(work.window, Qt::Key_Comma, Qt::ControlModifier | Qt::AltModifier);
        QPointer<wndLoader> loader = wndLoader::currentLoader();
        QVERIFY(loader);
        loader->Caller.stop();
        loader->Caller_Action();
        loader->ExitLoader.stop();
        while (loader && loader->isVisible())
            loader->ExitLoader_Action();
        QTRY_VERIFY(ToolRegistry::Existing(QStringLiteral("manager")) &&
                    ToolRegistry::Existing(QStringLiteral("manager"))->isVisible());
        QTRY_VERIFY(!palette->isVisible());
        QVERIFY(ToolRegistry::Existing(QStringLiteral("manager"))->close());
        QTRY_VERIFY(palette->isVisible() && rolled());
        QVERIFY(QTest::qWaitForWindowExposed(palette));
        QTRY_COMPARE(shown(), before);
    }
};

QTEST_MAIN(DesignerFrontTest)
#include "DesignerFront_test.moc"
