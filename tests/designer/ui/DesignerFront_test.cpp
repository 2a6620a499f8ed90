// The closing questions of the windows that keep unsaved work, in activated windows under Xvfb
// with a window manager: after the designer's "Abbrechen" the designer stays open and the tool
// palette comes to the front; and the colour-system manager, which closes every other window
// when it opens behind the loader, lets each window ask and acts on the answer, also when the
// loader is gone before the user answers; the palette's close button, whose roll is undone
// when a window keeps its work; and quitting or opening the manager over seven other tool
// windows, which close only once every window with unsaved work has agreed. The designer's undo
// and redo by real clicks on the shipped kitchen, and its page set-up and print dialogs when the
// manager closes the designer under them.
#include "../../support/WindowStacking.h"
#include "../../tools/ToolsFixture.h"
#include "DesignerKitForTests.h"

#include "app/App.h"
#include "app/AppHooks.h"
#include "app/ToolsActions.h"
#include "app/wndLoader.h"
#include "app/wndTools.h"
#include "controls/hSlider.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "designer/PicFiles.h"
#include "designer/RegionLegend.h"
#include "designer/ui/cvPainter.h"
#include "designer/ui/wndColourDesigner.h"
#include "colour/CompleteColor.h"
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
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The shipped kitchen's regions that the undo tests recolour, each with a pixel of the photograph
// inside it.
struct KitchenRegion {
    const char* name;
    QPoint at;
};
const KitchenRegion kKitchen[] = {
    {"Hängeschränke", {200, 240}}, {"Bodenfliesen", {806, 1134}}, {"Fliesenspiegel", {806, 559}}};
const KitchenRegion* kitchenRegion(const QString& name)
{
    for (const KitchenRegion& r : kKitchen)
        if (name == QString::fromUtf8(r.name))
            return &r;
    return nullptr;
}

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

// A user who answers the questions as they come, each by a real click on the first button
// whose caption is one of that question's answers, once the box shows on the screen. The
// answers of a question are alternatives ("Nicht speichern" in the mood window's question,
// "Nein" in the designer's); the questions asked are noted by their texts.
class ClickAnswers : public QObject {
public:
    explicit ClickAnswers(QList<QStringList> answers) : pending(std::move(answers))
    {
        tick.setInterval(50);
        connect(&tick, &QTimer::timeout, this, [this] {
            auto* box = visibleDialog<QMessageBox>();
            if (!box || box == last || !box->windowHandle() || !box->windowHandle()->isExposed())
                return;
            for (QAbstractButton* b : box->buttons())
                if (pending.front().contains(b->text()) && b->isVisible()) {
                    last = box;
                    asked << box->text();
                    pending.pop_front();
                    if (pending.isEmpty())
                        tick.stop();
                    WindowActivation::Click(b);
                    return;
                }
        });
        tick.start();
    }
    QStringList asked;
    bool done() const { return !tick.isActive(); }

private:
    QList<QStringList> pending;
    QPointer<QMessageBox> last;
    QTimer tick;
};

}

class DesignerFrontTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ToolsProgramFolder> folder;

    static bool above(QWidget* upper, QWidget* lower) { return WindowStacking::Above(upper, lower); }

    PicFiles::Kit kit;

    // The tool windows the quit tests open beside the one with unsaved work: values, variation,
    // difference, barrier-free, nearest colours, range and harmony.
    static constexpr int kOtherTools[] = {0, 1, 3, 4, 5, 8, 9};
    static QList<QPointer<QWidget>> openTools()
    {
        QList<QPointer<QWidget>> out;
        for (int t : kOtherTools)
            if (const ToolRow* row = ToolRegistry::ByIndex(t); row && row->existing && row->existing())
                out << row->existing();
        return out;
    }
    // What an open tool window holds: the colour of each of its input panels.
    static QString held(QWidget* w)
    {
        QStringList colours;
        for (ColorInputPanel* panel : w->findChildren<ColorInputPanel*>()) {
            const CompleteColor* c = panel->getColor();
            colours << QStringLiteral("%1 %2/%3/%4").arg(panel->objectName()).arg(c->L()).arg(c->a).arg(c->b);
        }
        return w->objectName() + u' ' + colours.join(QStringLiteral(", "));
    }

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

    // The designer, activated, with the shipped kitchen open for recolouring.
    wndColourDesigner* openKitchen()
    {
        wndColourDesigner* w = wndColourDesigner::Get();
        w->KitScanned(kit);
        if (!WindowActivation::Activate(w))
            return nullptr;
        w->cvView_EditImage(static_cast<int>(kit.imgFiles.keys.indexOf(QStringLiteral("Kochzeile"))));
        return w->currentPage() == 2 ? w : nullptr;
    }

    // What a region showed after a step of the undo test: its row's texts, its lightness, its
    // pixels in the recoloured picture and one of them on the screen.
    struct RegionState {
        QString text, transfer;
        int lightness = 0;
        std::vector<QRgb> pixels;
        QRgb shown = 0;
    };
    static int rowOf(QTableWidget* masks, const QString& region)
    {
        for (int r = 0; r < masks->rowCount(); ++r)
            if (masks->item(r, 0)->text() == region)
                return r;
        return -1;
    }
    static QRgb keyOf(QTableWidget* masks, const QString& region)
    {
        const int row = rowOf(masks, region);
        return row < 0 ? 0 : RegionLegend::KeyColour(masks->item(row, 1)->text());
    }
    // A region's pixels, as their places in the picture (y * width + x), and their colours there.
    static std::vector<qsizetype> regionPlaces(const QImage& mask, QRgb key)
    {
        const QImage m = mask.convertToFormat(QImage::Format_RGB32);
        const auto* bits = reinterpret_cast<const QRgb*>(m.constBits());
        std::vector<qsizetype> places;
        for (qsizetype i = 0, n = qsizetype(m.width()) * m.height(); i < n; ++i)
            if ((bits[i] & 0xFFFFFFu) == key)
                places.push_back(i);
        return places;
    }
    static std::vector<QRgb> pixelsAt(const QImage& picture, const std::vector<qsizetype>& places)
    {
        const QImage p = picture.convertToFormat(QImage::Format_RGB32);
        const auto* bits = reinterpret_cast<const QRgb*>(p.constBits());
        std::vector<QRgb> pixels;
        pixels.reserve(places.size());
        for (qsizetype i : places)
            pixels.push_back(bits[i]);
        return pixels;
    }
    // A pixel of the photograph where the canvas shows it, in the canvas's coordinates.
    static QPoint onCanvas(cvPainter* canvas, QPoint photo)
    {
        const QRect r = canvas->PictureRect();
        const QImage& p = canvas->model.thePicture;
        return {r.x() + static_cast<int>((photo.x() + 0.5) * r.width() / p.width()),
                r.y() + static_cast<int>((photo.y() + 0.5) * r.height() / p.height())};
    }
    static QRgb shownAt(cvPainter* canvas, QPoint photo)
    {
        const QImage& big = canvas->BigPicture();
        return big.pixel(onCanvas(canvas, photo) * big.devicePixelRatio());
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
        for (const char* f : {"Pictures/Kochzeile.png", "Masks/Kochzeile_mask.png", "Masks/Kochzeile_masks.txt",
                              "Thumbs/Kochzeile.png"})
            QFile::copy(QStringLiteral(TAVORIN_SOURCE_DIR "/data/Images/") + QLatin1String(f),
                        folder->root + QStringLiteral("/Images/") + QLatin1String(f));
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
        for (QPointer<QWidget> w : openTools())
            if (w)
                w->close();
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

    void undoAndRedoKeepTheHighlightedRegion_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("two regions") << QStringList{
            "Hängeschränke", "Farbe 1", "Farbe 2", "Bodenfliesen", "Farbe 3",
            "undo → Bodenfliesen; Bodenfliesen Original",
            "undo → Hängeschränke; Hängeschränke @2",
            "Farbe 4",
            "undo → Hängeschränke; Hängeschränke @2",
            "redo → Hängeschränke; Hängeschränke @8",
            "Farbe 5"};
        QTest::newRow("three regions, undo and redo across them") << QStringList{
            "Hängeschränke", "Farbe 1", "heller", "Bodenfliesen", "Farbe 2", "Fliesenspiegel", "Farbe 3",
            "Hängeschränke",
            // A region's first change undone while another region is current: that one stays.
            "undo → Hängeschränke; Fliesenspiegel Original",
            "undo → Hängeschränke; Bodenfliesen Original",
            "undo → Hängeschränke; Hängeschränke @2",
            "redo → Hängeschränke; Hängeschränke @3",
            "redo → Bodenfliesen; Bodenfliesen @5",
            "redo → Fliesenspiegel; Fliesenspiegel @7",
            "undo → Fliesenspiegel; Fliesenspiegel Original",
            "undo → Fliesenspiegel; Bodenfliesen Original",
            "Farbe 4",
            "undo → Fliesenspiegel; Fliesenspiegel Original",
            "undo → Hängeschränke; Hängeschränke @2",
            "Farbe 5"};
    }
    // The shipped kitchen recoloured by real clicks: a click into the picture picks a region, a
    // row of the panel's colour list gives it a colour, a click on the slider's track right of
    // the knob makes it lighter, and the undo and redo buttons step through the history. A step
    // "undo → R; S x" leaves R highlighted and region S showing x: "Original", or what it showed
    // after step x ("@2"). After every step the highlighted row's region is the one a colour goes
    // to next, every row tells what its region shows, the region's pixels in the picture and on
    // the screen are those of that state, and the panel and the slider show the highlighted
    // region's colour and lightness.
    void undoAndRedoKeepTheHighlightedRegion()
    {
        QFETCH(QStringList, steps);
        wndColourDesigner* w = openKitchen();
        QVERIFY(w);
        QTableWidget* masks = w->masksList();
        cvPainter* canvas = w->canvas();
        const PainterModel& model = canvas->model;
        ColorInputPanel* panel = w->panel();
        auto* slider = w->findChild<hSlider*>(QStringLiteral("sldLightness"));
        auto* undo = w->findChild<iButton*>(QStringLiteral("undoChange"));
        auto* redo = w->findChild<iButton*>(QStringLiteral("redoChange"));
        QVERIFY(slider && undo && redo);

        QHash<QString, QString> state; // what each region shows: "Original" or a step's label
        QHash<QString, RegionState> after;
        QHash<QString, RegionState> original;
        QHash<QString, std::vector<qsizetype>> places;
        QString current;
        for (const KitchenRegion& r : kKitchen) {
            const QString name = QString::fromUtf8(r.name);
            const QRgb key = keyOf(masks, name);
            QVERIFY2(key && (model.theMask.pixel(r.at) & 0xFFFFFFu) == key, r.name);
            places[name] = regionPlaces(model.theMask, key);
            state[name] = QStringLiteral("Original");
            original[name] = {QStringLiteral("Original"), QString(), 0, pixelsAt(model.thePicture, places[name]),
                              shownAt(canvas, r.at)};
        }
        const auto expected = [&] {
            QString text = QStringLiteral("highlighted: %1, slider %2")
                               .arg(current)
                               .arg(state.value(current) == QLatin1String("Original")
                                        ? 0
                                        : after.value(state.value(current)).lightness);
            for (const KitchenRegion& r : kKitchen) {
                const QString s = state.value(QString::fromUtf8(r.name));
                text += QStringLiteral(" | %1: %2").arg(QString::fromUtf8(r.name),
                                                        s == QLatin1String("Original") ? s : after.value(s).text);
            }
            return text;
        };
        const auto shown = [&] {
            const QList<QTableWidgetSelectionRange> selected = masks->selectedRanges();
            QString text = QStringLiteral("highlighted: %1, slider %2")
                               .arg(selected.isEmpty() ? QStringLiteral("none")
                                                       : masks->item(selected.first().topRow(), 0)->text())
                               .arg(slider->Value());
            for (const KitchenRegion& r : kKitchen)
                text += QStringLiteral(" | %1: %2").arg(QString::fromUtf8(r.name),
                                                        masks->item(rowOf(masks, QString::fromUtf8(r.name)), 2)->text());
            return text;
        };
        const auto click = [](QWidget* widget, QPoint at) { return WindowActivation::ClickAt(widget->mapToGlobal(at)); };

        for (int i = 0; i < steps.size(); ++i) {
            const QString label = QStringLiteral("@%1").arg(i + 1);
            const QStringList parts = steps.at(i).split(QStringLiteral(" → "));
            const QString action = parts.first();
            const QByteArray step = (label + u' ' + steps.at(i)).toUtf8();
            bool recoloured = false;
            if (action == QLatin1String("undo") || action == QLatin1String("redo")) {
                QVERIFY2(WindowActivation::Click(action == QLatin1String("undo") ? undo : redo), step);
                const QStringList expect = parts.value(1).split(QStringLiteral("; "));
                current = expect.first();
                for (const QString& e : expect.mid(1))
                    state[e.section(u' ', 0, 0)] = e.section(u' ', 1);
            } else if (action.startsWith(QLatin1String("Farbe "))) {
                // The colour list of the panel's "Farbsystem" section.
                if (panel->ActivePanel() != 1) {
                    QVERIFY2(WindowActivation::Click(panel->findChild<QWidget*>(QStringLiteral("cvx1"))), step);
                    QTRY_VERIFY2(panel->ActivePanel() == 1, step);
                }
                registeredListBox* colours = panel->ColourList();
                const QModelIndex row = colours->model()->index(action.mid(6).toInt(), 0);
                colours->scrollTo(row);
                const QRect cell = colours->visualRect(row);
                QVERIFY2(colours->isVisible() && colours->viewport()->rect().contains(cell.center()), step);
                QVERIFY2(click(colours->viewport(), cell.center()), step);
                after[label] = {QStringLiteral("%1; \u2206L %2").arg(row.data().toString()).arg(slider->Value()), {},
                                slider->Value(), {}, 0};
                state[current] = label;
                recoloured = true;
            } else if (action == QLatin1String("heller")) {
                const RegionState before = after.value(state.value(current));
                QVERIFY2(click(slider, QPoint(slider->width() - 4, slider->height() / 2)), step);
                // The slider steps while the button is down: the lightness is what it reached.
                const QString name = before.text.section(QStringLiteral("; "), 0, -2);
                QTRY_VERIFY2(slider->Value() > 0 &&
                                 masks->item(rowOf(masks, current), 2)->text() ==
                                     QStringLiteral("%1; \u2206L %2").arg(name).arg(slider->Value()),
                             step);
                after[label] = {QStringLiteral("%1; \u2206L %2").arg(name).arg(slider->Value()), {}, slider->Value(),
                                {}, 0};
                state[current] = label;
                recoloured = true;
            } else {
                const KitchenRegion* region = kitchenRegion(action);
                QVERIFY2(region, step);
                QVERIFY2(click(canvas, onCanvas(canvas, region->at)), step);
                current = action;
            }
            QTRY_COMPARE_WITH_TIMEOUT(shown() + u' ' + step, expected() + u' ' + step, 20000);
            if (recoloured) {
                // What the colour made of the region is the state later steps come back to.
                RegionState& made = after[label];
                made.transfer = panel->GetHarmonieParameters();
                made.pixels = pixelsAt(model.WorkPicture(), places.value(current));
                made.shown = shownAt(canvas, kitchenRegion(current)->at);
            }
            for (const KitchenRegion& r : kKitchen) {
                const QString name = QString::fromUtf8(r.name);
                const QString s = state.value(name);
                const RegionState& want = s == QLatin1String("Original") ? original.value(name) : after.value(s);
                const QByteArray what = step + ": " + r.name + " should show " + s.toUtf8();
                QVERIFY2(pixelsAt(model.WorkPicture(), places.value(name)) == want.pixels, what);
                QVERIFY2(shownAt(canvas, r.at) == want.shown, what);
                QCOMPARE(masks->item(rowOf(masks, name), 4)->text(), want.transfer);
            }
            if (state.value(current) != QLatin1String("Original"))
                QVERIFY2(panel->GetHarmonieParameters() == after.value(state.value(current)).transfer, step);
            QVERIFY2(w->findChild<QLabel*>(QStringLiteral("lblLightValue"))->text() == QString::number(slider->Value()),
                     step);
        }
        w->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/designer_kitchen_undo.png"));
    }

    void printDialogsGoWithTheDesigner_data()
    {
        QTest::addColumn<bool>("printDialog");
        QTest::addColumn<bool>("walk");
        // The page set-up comes at the first printout of a run only, so its rows come first.
        QTest::newRow("page set-up, the designer first") << false << false;
        QTest::newRow("page set-up, the manager's walk") << false << true;
        QTest::newRow("print, the designer first") << true << false;
        QTest::newRow("print, the manager's walk") << true << true;
    }
    // The designer's page set-up or print dialog, opened by the print button, is open when the
    // manager, opened by a loader started just before, closes the other windows in the order Qt
    // lists them. Where the designer comes first and the walk stops at a later window that keeps
    // its work ("Abbrechen"), the designer goes while the dialog is still open: that close is
    // made alone ("the designer first"); otherwise the loader opens the manager, whose walk
    // closes the designer and the dialog in either order. The designer's going cancels the
    // dialog: nothing is left of either, and nothing is printed.
    void printDialogsGoWithTheDesigner()
    {
        QFETCH(bool, printDialog);
        QFETCH(bool, walk);
        QPointer<wndColourDesigner> w = openKitchen();
        QVERIFY(w);
        bool printed = false;
        const auto prepare = wndColourDesigner::PreparePrinter;
        wndColourDesigner::PreparePrinter = [&](QPrinter& printer, QWidget* parent) {
            printed = prepare(printer, parent);
            if (printed) {
                // Into a file that is never looked at, should the printout come after all.
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(folder->root + QStringLiteral("/Ausdruck.pdf"));
            }
            return printed;
        };
        QTest::keyClick(w, Qt::Key_Comma, Qt::ControlModifier | Qt::AltModifier);
        QPointer<wndLoader> loader = wndLoader::currentLoader();
        QVERIFY(loader);
        loader->Caller.stop();
        loader->ExitLoader.stop();

        // The user accepts the page set-up where the print dialog is the one to be open; once
        // that dialog shows, the loader's tool opens.
        QPointer<QDialog> open;
        QString opened;
        bool setUpAccepted = false;
        QTimer user;
        user.setInterval(50);
        connect(&user, &QTimer::timeout, this, [&] {
            auto* setup = visibleDialog<QPageSetupDialog>();
            QDialog* shown = printDialog ? static_cast<QDialog*>(visibleDialog<QPrintDialog>()) : setup;
            if (!shown && setup && !setUpAccepted && setup->windowHandle() && setup->windowHandle()->isExposed()) {
                auto* buttons = setup->findChild<QDialogButtonBox*>();
                if (buttons && buttons->button(QDialogButtonBox::Ok)) {
                    setUpAccepted = true;
                    WindowActivation::Click(buttons->button(QDialogButtonBox::Ok));
                }
                return;
            }
            if (!shown || !shown->windowHandle() || !shown->windowHandle()->isExposed())
                return;
            user.stop();
            open = shown;
            opened = QString::fromLatin1(shown->metaObject()->className());
            if (!walk)
                w->close();
            else if (loader)
                loader->Caller_Action();
        });
        user.start();
        QVERIFY(WindowActivation::Click(w->findChild<iButton*>(QStringLiteral("printImage"))));
        QTRY_VERIFY_WITH_TIMEOUT(!user.isActive(), 60000);
        QCOMPARE(opened, printDialog ? QStringLiteral("QPrintDialog") : QStringLiteral("QPageSetupDialog"));
        QTRY_VERIFY(!w);
        QTRY_VERIFY(!open);
        QVERIFY(!visibleDialog<QPageSetupDialog>() && !visibleDialog<QPrintDialog>());
        QVERIFY(!printed);
        wndColourDesigner::PreparePrinter = prepare;
        if (walk)
            QTRY_VERIFY(ToolRegistry::Existing(QStringLiteral("manager")) &&
                        ToolRegistry::Existing(QStringLiteral("manager"))->isVisible());
        while (loader && loader->isVisible())
            loader->ExitLoader_Action();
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

    void quitOverUnsavedWorkClosesNoWindow_data()
    {
        QTest::addColumn<QStringList>("windows");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QList<QStringList>>("answers");
        const QList<QStringList> cancel = {{QStringLiteral("Abbrechen")}};
        for (const char* way : {"palette close button", "Ctrl+Q", "window manager closes the palette",
                                "opening the manager"})
            for (const char* window : {"mood", "designer"})
                QTest::addRow("%s, %s", window, way) << QStringList{QString::fromLatin1(window)} << QString::fromLatin1(way) << cancel;
        // Two windows ask; the first lets its work go, the second keeps it: neither closes.
        QTest::newRow("mood and designer, Ctrl+Q")
            << QStringList{QStringLiteral("mood"), QStringLiteral("designer")} << QStringLiteral("Ctrl+Q")
            << QList<QStringList>{{QStringLiteral("Nicht speichern"), QStringLiteral("Nein")}, {QStringLiteral("Abbrechen")}};
    }
    // Seven tool windows, each holding its colours, and windows with unsaved work; the program is
    // asked to quit (or the manager to open) as a user does it, and a window keeps its work by
    // "Abbrechen": every question comes before any window closes, so every window is still open
    // with what it held, and the palette too.
    void quitOverUnsavedWorkClosesNoWindow()
    {
        QFETCH(QStringList, windows);
        QFETCH(QString, way);
        QFETCH(QList<QStringList>, answers);
        // The program must not end; an end it was asked for is counted instead.
        int ends = 0;
        const std::function<void()> end = std::exchange(AppHooks::End, [&ends] { ++ends; });
        const auto restoreEnd = qScopeGuard([&end] { AppHooks::End = end; });
        wndTools* palette = wndTools::Get();
        palette->show();
        QVERIFY(QTest::qWaitForWindowExposed(palette));

        for (int t : kOtherTools)
            ToolsActions::ToolAction(t);
        const QList<QPointer<QWidget>> tools = openTools();
        QCOMPARE(tools.size(), int(std::size(kOtherTools)));
        // The tool windows stand in a cascade below and right of the title bars of the windows
        // with unsaved work, which the user clicks.
        int shade = 0, step = 0;
        for (QWidget* w : tools) {
            QVERIFY(QTest::qWaitForWindowExposed(w));
            w->move(560 + 20 * step, 420 + 20 * step);
            ++step;
            for (ColorInputPanel* panel : w->findChildren<ColorInputPanel*>()) {
                shade += 20;
                panel->SetUserColor(QStringLiteral("RGB"), shade, 200 - shade, 90, 0, false, true);
            }
        }
        QStringList before;
        for (QWidget* w : tools)
            before << held(w);

        QList<Work> work(windows.size());
        for (int i = 0; i < windows.size(); ++i) {
            QWidget* w = windows[i] == QLatin1String("mood") ? static_cast<QWidget*>(wndColourMood::Get())
                                                             : wndColourDesigner::Get();
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            // Each one's title bar is free: the next stands below the one before.
            w->move(200, i == 0 ? 30 : work[i - 1].window->frameGeometry().bottom() + 10);
            openWithUnsavedWork(windows[i], work[i]);
            if (QTest::currentTestFailed())
                return;
        }
        QWidget* front = work.back().window;
        QTRY_VERIFY(QApplication::activeWindow() == front);

        ClickAnswers user(answers);
        const auto key = [](const char* keys) {
            return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(keys)}) == 0;
        };
        if (way == QLatin1String("palette close button")) {
            QVERIFY(WindowActivation::Click(palette->gems(0)));
        } else if (way == QLatin1String("Ctrl+Q")) {
            QVERIFY(key("ctrl+q"));
        } else if (way == QLatin1String("window manager closes the palette")) {
            // A click on the palette's title makes it the active window; openbox closes the active
            // window on Alt+F4, asking it as its close button does.
            QVERIFY(WindowActivation::ClickAt(palette->mapToGlobal(QPoint(palette->width() / 2, 5))));
            QTRY_VERIFY(QApplication::activeWindow() == palette);
            QVERIFY(key("alt+F4"));
        } else {
            QVERIFY(key("ctrl+alt+comma"));
            QTRY_VERIFY(wndLoader::currentLoader());
        }
        QTRY_VERIFY_WITH_TIMEOUT(user.done(), 30000);
        QCOMPARE(user.asked.size(), answers.size());
        for (const QString& text : user.asked)
            QVERIFY2(text.contains(QStringLiteral("nicht gespeichert")), qPrintable(text));
        QTRY_VERIFY(!wndLoader::currentLoader() && !ToolRegistry::Existing(QStringLiteral("manager")));
        QTRY_VERIFY(!palette->rollwindow.isActive());

        QCOMPARE(ends, 0);
        for (const Work& w : work)
            QVERIFY2(kept(w), qPrintable(w.window ? w.window->objectName() : QStringLiteral("a window with work is gone")));
        QStringList after;
        for (const QPointer<QWidget>& w : tools)
            after << (w && w->isVisible() ? held(w) : QStringLiteral("closed"));
        QCOMPARE(after, before);
        QVERIFY(palette->isVisible());
    }
};

QTEST_MAIN(DesignerFrontTest)
#include "DesignerFront_test.moc"
