#include "../../tools/ToolsFixture.h"
#include "../../platform/pdf/PdfToolsForTests.h"

#include "app/ToolsActions.h"
#include "app/wndTools.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "inputpanel/ColorInputPanel.h"
#include "mood/DeviviViriSet.h"
#include "mood/MoodDrawing.h"
#include "mood/ui/mnuDeviviViri.h"
#include "mood/ui/moodCanvas.h"
#include "mood/ui/wndColourMood.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/shell/ToolWindow.h"
#include "platform/text/AtomicSave.h"
#include "systems/BcsFile.h"
#include "systems/SystemsPrompts.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QtTest>

#include <cerrno>
#include <functional>
#include <memory>

class ColourMoodWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ToolsProgramFolder> folder;
    QStringList messages;
    QString saveAnswer;   // the save dialog's answer
    QString openAnswer;   // the open dialog's answer
    QList<wndColourMood::SaveAnswer> questions;   // answers to the save question, in order
    int asked = 0;

    template <typename T> static T* child(QWidget* w, const QString& name)
    {
        T* c = w->findChild<T*>(name);
        if (!c)
            qWarning("no control %s", qPrintable(name));
        return c;
    }
    static iButton* button(QWidget* w, const QString& name) { return child<iButton>(w, name); }
    static QListWidget* list(QWidget* w, const char* name) { return child<QListWidget>(w, QLatin1String(name)); }
    static ColorInputPanel* panel(QWidget* w) { return child<ColorInputPanel>(w, QStringLiteral("inputColor")); }
    static void menu(const char* item)
    {
        QAction* a = mnuDeviviViri::Get()->Item(QLatin1String(item));
        QVERIFY2(a, item);
        a->trigger();
    }
    // A fresh, saved-state window (closing the last one without a question).
    wndColourMood* reopen()
    {
        if (auto* w = wndColourMood::Existing()) {
            w->isSaved = true;
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ToolsActions::ToolAction(6);
        return wndColourMood::Existing();
    }
    // Adds the panel's colour as a transfer string gives it, as the add button does.
    static void addColour(wndColourMood* w, const QString& transfer)
    {
        panel(w)->SetColorFromHarmonie(transfer, true, true);
        w->inputColor_DoubleClicked();
    }
    static QStringList rows(QListWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }

private slots:
    void initTestCase()
    {
        folder = std::make_unique<ToolsProgramFolder>();
        QDir().mkpath(folder->root + QStringLiteral("/Colour Mood Sets"));
        SystemsPrompts::Get().message = [this](const QString&, const QString& text) { messages << text; };
        SystemsPrompts::Get().saveFile = [this](const SystemsPrompts::FileDialogRequest&) { return saveAnswer; };
        SystemsPrompts::Get().openFile = [this](const SystemsPrompts::FileDialogRequest&) { return openAnswer; };
        wndColourMood::AskToSave() = [this] {
            ++asked;
            return questions.isEmpty() ? wndColourMood::SaveAnswer::Cancel : questions.takeFirst();
        };
        ToolsActions::RegisterTools();
    }
    void cleanupTestCase()
    {
        if (auto* w = wndColourMood::Existing()) {
            w->isSaved = true;
            delete w;
        }
        SystemsPrompts::Get() = {};
        folder.reset();
    }

    // Palette button 6 opens the window in its opening state.
    void opensFromThePalette()
    {
        wndTools::Get()->tools(6)->Push();
        wndColourMood* w = wndColourMood::Existing();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("TAVORIN • Farbstimmung[*]"));
        QVERIFY(!w->isWindowModified());
        QCOMPARE(w->Content()->size(), QSize(1024, 584));
        QStringList menus;
        for (QAction* a : w->menuBar()->actions())
            menus << a->text();
        QCOMPARE(menus.mid(0, 3), (QStringList{"Set", "Kombination ", "Ansicht"}));
        QCOMPARE(w->Set()->Name, QStringLiteral("Namenlos"));
        QCOMPARE(rows(list(w, "combinationsList")), QStringList{"Kombination 0"});
        QCOMPARE(list(w, "combinationsList")->currentRow(), 0);
        QCOMPARE(button(w, QStringLiteral("moodviews0"))->Value, 1);
        for (int k = 1; k < 6; ++k)
            QCOMPARE(button(w, QStringLiteral("moodviews%1").arg(k))->Value, 0);
        QVERIFY(!button(w, QStringLiteral("removecolor"))->iEnabled());
        QVERIFY(!button(w, QStringLiteral("commands1"))->iEnabled());
        QVERIFY(!button(w, QStringLiteral("moodviews6"))->iEnabled());
        QVERIFY(button(w, QStringLiteral("commands0"))->iEnabled());
        QVERIFY(!child<QLineEdit>(w, QStringLiteral("setName"))->font().italic());
        QVERIFY(panel(w)->isMoodPanel);
        QVERIFY(w->isSaved);
        // The window grows with its content; the right-hand column keeps to the right edge.
        w->resize(w->width() + 100, w->height() + 60);
        QCOMPARE(list(w, "colorsList")->geometry(), QRect(918, 183, 206, 461));
        QCOMPARE(child<moodCanvas>(w, QStringLiteral("colorMood"))->geometry(), QRect(240, 20, 678, 604));
        QCOMPARE(button(w, QStringLiteral("moodviews0"))->geometry(), QRect(300, 624, 20, 20));
    }

    // The menus' items and shortcuts; the help item opens the window's page; with the
    // full-screen view open, the panel's colour goes there.
    void menusHelpAndFullScreen()
    {
        wndColourMood* w = reopen();
        QStringList captions;
        for (QAction* m : w->menuBar()->actions().mid(0, 3)) {
            captions << m->text() + u':';
            for (QAction* a : m->menu()->actions())
                captions << (a->isSeparator() ? QStringLiteral("-") : a->text() + u' ' + a->shortcut().toString());
        }
        QCOMPARE(captions.join(u'|'),
                 QStringLiteral("Set:|Neu Ctrl+N|Öffnen Ctrl+O|Speichern Ctrl+S|-|Kombination hinzufügen  |"
                                "Kombination entfernen |-|Fenster schließen Ctrl+W|Kombination :|"
                                "Als PDF speichern... Ctrl+Shift+S|Exportiere als Farbsystem Ctrl+Shift+E|Ansicht:|"
                                "Horizontale Streifen Alt+1|Vertikale Streifen Alt+2|Rechtecke Alt+3|Kreise Alt+4|"
                                "Torte Alt+5|Moiré Alt+6"));
        QUrl opened;
        AppRelated::SetUrlOpener([&opened](const QUrl& url) {
            opened = url;
            return true;
        });
        // Without the shell there is no shared Help menu: the window's page opens as its item would.
        QDir().mkpath(folder->root + QStringLiteral("/Help/deutsch"));
        QFile::copy(QStringLiteral(TAVORIN_SOURCE_DIR "/data/Help/deutsch/colourmood.htm"),
                    folder->root + QStringLiteral("/Help/deutsch/colourmood.htm"));
        QCOMPARE(w->toolTitle() + QStringLiteral(" Hilfe"), QStringLiteral("Farbstimmung Hilfe"));
        QVERIFY(AppRelated::ShowHelp(w->helpPage()));
        AppRelated::SetUrlOpener({});
        QVERIFY2(opened.toLocalFile().endsWith(QStringLiteral("Help/deutsch/colourmood.htm")), qPrintable(opened.toString()));

        wndFullScreen* view = wndFullScreen::Get();
        QVERIFY(view && AppRelated::FullscreenOnAir());
        panel(w)->SetColorFromHarmonie(QStringLiteral("3#RGB#12#130#240"), true, true);
        QCOMPARE(view->c1, QColor(12, 130, 240));
        QVERIFY(w->Set()->Current()->setColors.empty());
        view->close();
        QVERIFY(!AppRelated::FullscreenOnAir());
    }

    // Colours go from the panel into the current combination, the list and the canvas;
    // the views, reordering, removal and the animation work on them.
    void coloursAndViews()
    {
        wndColourMood* w = reopen();
        addColour(w, QStringLiteral("1#L*a*b*#50#-20.5#3"));
        addColour(w, QStringLiteral("2#HLC#120#60#40"));
        addColour(w, QStringLiteral("4#CMYK#10#20#30#5"));
        const MoodCombination* c = w->Set()->Current();
        QVERIFY(c);
        QCOMPARE(int(c->setColors.size()), 3);
        QCOMPARE(c->setColors[0].type, 1);
        QCOMPARE(c->setColors[0].name, QStringLiteral("L*a*b* 50.00  -20.50  3.00"));
        QCOMPARE(c->setColors[0].v4, -1.0);
        QCOMPARE(c->setColors[1].sysName, QStringLiteral("HLC"));
        QCOMPARE(c->setColors[2].v4, 5.0);
        QListWidget* colours = list(w, "colorsList");
        QCOMPARE(colours->count(), 3);
        QCOMPARE(colours->item(0)->text(), c->setColors[0].name);
        moodCanvas* canvas = w->Canvas();
        QCOMPARE(canvas->RGBColors.size(), qsizetype(3));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(canvas->RGBColors[i], c->setColors[std::size_t(i)].RGBColor().rgb());
        QVERIFY(button(w, QStringLiteral("moodviews6"))->iEnabled());
        QVERIFY(!w->isSaved);
        QVERIFY(w->isWindowModified());
        QVERIFY(child<QLineEdit>(w, QStringLiteral("setName"))->font().italic());

        // A view item presses its button, releases the others and stores the view.
        menu("VMPieMenu");
        QCOMPARE(canvas->moodType(), 4);
        QCOMPARE(c->displayIndex, 4);
        QCOMPARE(button(w, QStringLiteral("moodviews4"))->Value, 1);
        QCOMPARE(button(w, QStringLiteral("moodviews0"))->Value, 0);

        // Reordering moves the colour in the set and on the canvas alike.
        const QRgb first = canvas->RGBColors[0];
        w->colorsList_DragReorderRows(0, 2);
        QCOMPARE(canvas->RGBColors[2], first);
        QCOMPARE(w->Set()->Current()->setColors[2].RGBColor().rgb(), first);

        // Selecting a colour enables its removal; removing it refreshes list and canvas.
        colours->setCurrentRow(1);
        QVERIFY(button(w, QStringLiteral("removecolor"))->iEnabled());
        button(w, QStringLiteral("removecolor"))->Push();
        QCOMPARE(colours->count(), 2);
        QCOMPARE(canvas->RGBColors.size(), qsizetype(2));
        QVERIFY(!button(w, QStringLiteral("removecolor"))->iEnabled());

        // The animation rotates the canvas's colours only, and stopping shows the stored order.
        const QVector<QRgb> stored = canvas->RGBColors;
        button(w, QStringLiteral("moodviews6"))->Push();
        QVERIFY(canvas->isAnimating());
        QCOMPARE(canvas->mTimer.interval(), 333);
        QCOMPARE(button(w, QStringLiteral("moodviews6"))->Caption(), QStringLiteral("  "));
        canvas->PerformAction();
        QCOMPARE(canvas->RGBColors, (QVector<QRgb>{stored[1], stored[0]}));
        button(w, QStringLiteral("moodviews6"))->Push();
        QVERIFY(!canvas->isAnimating());
        QCOMPARE(button(w, QStringLiteral("moodviews6"))->Caption(), QStringLiteral(" "));
        QCOMPARE(canvas->RGBColors, stored);

        // One colour: the animation stops itself at the first tick.
        button(w, QStringLiteral("removeall"))->Push();
        QCOMPARE(colours->count(), 0);
        QVERIFY(!button(w, QStringLiteral("moodviews6"))->iEnabled());
        addColour(w, QStringLiteral("3#RGB#200#40#40"));
        button(w, QStringLiteral("moodviews6"))->Push();
        canvas->PerformAction();
        QVERIFY(!canvas->isAnimating());
        QCOMPARE(button(w, QStringLiteral("moodviews6"))->Caption(), QStringLiteral(" "));

        // A double-click on a colour removes it.
        colours->setCurrentRow(0);
        w->colorsList_DoubleClick();
        QCOMPARE(colours->count(), 0);
        QVERIFY(canvas->RGBColors.isEmpty());
    }

    // Combinations: added with the default name and selected, renamed in place, removed
    // (never the last one); each shows its own colours and view.
    void combinations()
    {
        wndColourMood* w = reopen();
        addColour(w, QStringLiteral("3#RGB#10#20#30"));
        menu("VMAddCombination");
        QListWidget* combos = list(w, "combinationsList");
        QCOMPARE(rows(combos), (QStringList{"Kombination 0", "Kombination 1"}));
        QCOMPARE(combos->currentRow(), 1);
        QCOMPARE(list(w, "colorsList")->count(), 0);
        QCOMPARE(button(w, QStringLiteral("moodviews0"))->Value, 1);
        menu("VMCirclesMenu");
        w->combinationsList_DoubleClick();
        auto* edit = combos->findChild<QLineEdit*>(QStringLiteral("combinationEdit"));
        QVERIFY(edit);
        QCOMPARE(edit->selectedText(), QStringLiteral("Kombination 1"));
        QTest::keyClicks(edit, QStringLiteral("Herbst"));
        QCOMPARE(w->Set()->Current()->Name(), QStringLiteral("Herbst"));
        QTest::keyClick(edit, Qt::Key_Return);
        // The list closes its editor on its next turn of the event loop.
        QTRY_VERIFY(!combos->findChild<QLineEdit*>(QStringLiteral("combinationEdit")));
        QCOMPARE(rows(combos), (QStringList{"Kombination 0", "Herbst"}));
        w->SelectCombination(0);
        QCOMPARE(list(w, "colorsList")->count(), 1);
        QCOMPARE(w->Canvas()->moodType(), 0);
        w->SelectCombination(1);
        QCOMPARE(w->Canvas()->moodType(), 3);
        QCOMPARE(button(w, QStringLiteral("moodviews3"))->Value, 1);
        // Clearing the selection selects the first row again.
        combos->clearSelection();
        QCOMPARE(combos->currentRow(), 0);
        menu("VMRemovecombination");
        QCOMPARE(rows(combos), QStringList{"Herbst"});
        menu("VMRemovecombination");
        QCOMPARE(rows(combos), QStringList{"Herbst"});
        QCOMPARE(combos->currentRow(), 0);
    }

    // A set is built, saved, started afresh, reopened and reported; the PDF is checked as
    // the other reports are.
    void saveReopenAndReport()
    {
        wndColourMood* w = reopen();
        child<QLineEdit>(w, QStringLiteral("setName"))->setText(QStringLiteral("Herbstfarben"));
        addColour(w, QStringLiteral("1#L*a*b*#50#-20.5#3"));
        addColour(w, QStringLiteral("2#HLC#40#70#60"));
        menu("VMAddCombination");
        addColour(w, QStringLiteral("3#RGB#30#90#200"));
        addColour(w, QStringLiteral("4#CMYK#0#60#90#0"));
        menu("VMMoireMenu");
        const QString path = folder->root + QStringLiteral("/Colour Mood Sets/Herbst.nvms");
        saveAnswer = path;
        menu("VMSaveMenu");
        QVERIFY2(QFileInfo::exists(path), qPrintable(messages.join('\n')));
        QVERIFY(w->isSaved);
        QVERIFY(!w->isWindowModified());
        QVERIFY(!child<QLineEdit>(w, QStringLiteral("setName"))->font().italic());
        const QString savedName = w->Set()->Name;
        const std::vector<MoodCombination> saved = w->Set()->Combinations;

        // New without a question: the set is saved.
        asked = 0;
        menu("VMNewMenu");
        QCOMPARE(asked, 0);
        QCOMPARE(w->Set()->Name, QStringLiteral("Namenlos"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("setName"))->text(), QStringLiteral("Namenlos"));

        // A cancelled open changes nothing.
        openAnswer.clear();
        menu("VMOpenMenu");
        QVERIFY(w->isSaved);
        QCOMPARE(w->Set()->Name, QStringLiteral("Namenlos"));

        openAnswer = path;
        button(w, QStringLiteral("commands3"))->Push();
        QCOMPARE(w->Set()->Name, savedName);
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("setName"))->text(), savedName);
        QVERIFY(w->Set()->Combinations == saved);
        QCOMPARE(rows(list(w, "combinationsList")), (QStringList{"Kombination 0", "Kombination 1"}));
        QCOMPARE(list(w, "combinationsList")->currentRow(), 0);
        QVERIFY(!button(w, QStringLiteral("commands1"))->iEnabled());
        QCOMPARE(list(w, "colorsList")->count(), 2);
        QVERIFY(w->isSaved);

        // The second combination (moiré) as a report.
        w->SelectCombination(1);
        QCOMPARE(w->Canvas()->moodType(), 5);
        // Showing a combination presses its view button without marking the set modified.
        QVERIFY(w->isSaved);
        const qsizetype before = folder->savedReports.size();
        menu("VMPDFSaveMenu");
        QCOMPARE(folder->savedReports.size(), before + 1);
        const QString report = folder->savedReports.last();
        QVERIFY2(report.endsWith(QStringLiteral("Farbstimmung - Herbstfarben - Kombination 1.pdf")), qPrintable(report));
        QVERIFY(LooksLikePdf(report));
        const QString out = QStringLiteral(TEST_OUTPUT_DIR "/reports");
        QDir().mkpath(out);
        const QString kept = out + QStringLiteral("/Farbstimmung Herbstfarben.pdf");
        QFile::remove(kept);
        QVERIFY(QFile::copy(report, kept));
        // The empty combination gives a report too.
        menu("VMAddCombination");
        button(w, QStringLiteral("commands5"))->Push();
        QCOMPARE(folder->savedReports.size(), before + 2);
        QVERIFY(LooksLikePdf(folder->savedReports.last()));
        if (!PdfTools::HaveAll())
            QSKIP("qpdf or poppler-utils missing: file checks skipped");
        QString check;
        QVERIFY2(PdfTools::QpdfCheck(kept, &check), qPrintable(check));
        QCOMPARE(PdfTools::NonStandardFont(kept), QString());
        // The drawing fills its square of 181 points at (207, 137): no white left in it.
        const QImage page = PdfTools::Render(kept, 1, 72);
        for (QPointF at : {QPointF(220, 150), QPointF(297, 227), QPointF(375, 305)})
            QVERIFY(PdfTools::PixelAt(page, at.x(), at.y(), 72) != QColor(Qt::white));
        const QString text = PdfTools::Text(kept).simplified();
        for (const QString& want : {QStringLiteral("• Farbstimmung"), QStringLiteral("Set: Herbstfarben"),
                                    QStringLiteral("Kombination: Kombination 1"), QStringLiteral("Ansicht: Moiré"),
                                    QStringLiteral("RGB 30 90 200"), QStringLiteral("CMYK 0 60 90 0")})
            QVERIFY2(text.contains(want), qPrintable(want + QStringLiteral(" in: ") + text));
    }

    // The save question before unsaved changes are lost; a failed save keeps the old file,
    // says so and leaves the set unsaved.
    void saveQuestionAndFailedSave()
    {
        wndColourMood* w = reopen();
        addColour(w, QStringLiteral("3#RGB#1#2#3"));
        questions = {wndColourMood::SaveAnswer::Cancel};
        menu("VMNewMenu");
        QCOMPARE(list(w, "colorsList")->count(), 1);
        QVERIFY(!w->isSaved);
        questions = {wndColourMood::SaveAnswer::DontSave};
        menu("VMNewMenu");
        QCOMPARE(list(w, "colorsList")->count(), 0);
        QVERIFY(w->isSaved);

        // Closing with changes: "Speichern", then a cancelled save dialog keeps the window.
        addColour(w, QStringLiteral("3#RGB#1#2#3"));
        questions = {wndColourMood::SaveAnswer::Save};
        saveAnswer.clear();
        QVERIFY(!w->close());
        QVERIFY(wndColourMood::Existing() && w->isVisible());
        QVERIFY(!w->isSaved);

        const QString path = folder->root + QStringLiteral("/Colour Mood Sets/Voll.nvms");
        saveAnswer = path;
        menu("VMSaveMenu");
        QVERIFY(w->isSaved);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray good = f.readAll();
        f.close();
        addColour(w, QStringLiteral("3#RGB#4#5#6"));
        messages.clear();
        AtomicSave::Testing::FailWritesAfter(10, ENOSPC);
        menu("VMSaveMenu");
        AtomicSave::Testing::FailWritesAfter(-1, 0);
        QVERIFY(!w->isSaved);
        QVERIFY(w->isWindowModified());
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().contains(QStringLiteral("Voll.nvms")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), good);
        f.close();
        // A damaged file is refused with a message; the open set stays as it was.
        QFile bad(folder->root + QStringLiteral("/Colour Mood Sets/Kaputt.nvms"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("Nur ein Name");
        bad.close();
        questions = {wndColourMood::SaveAnswer::DontSave};
        openAnswer = bad.fileName();
        messages.clear();
        menu("VMOpenMenu");
        QCOMPARE(messages.size(), 1);
        QCOMPARE(list(w, "colorsList")->count(), 2);
        QVERIFY(!w->isSaved);
        w->isSaved = true;
    }

    // Quitting with unsaved changes asks once; "Abbrechen" keeps the program and the window,
    // the next attempt asks again, "Nicht speichern" lets the window go.
    void quitAsksFirst()
    {
        wndColourMood* w = reopen();
        addColour(w, QStringLiteral("3#RGB#7#8#9"));
        asked = 0;
        questions = {wndColourMood::SaveAnswer::Cancel};
        QVERIFY(!ToolWindow::CloseAllForQuit());
        QCOMPARE(asked, 1);
        QVERIFY(w->quitCanceled);
        QVERIFY(w->isVisible());
        QVERIFY(!ToolWindow::AppQuitting());
        questions = {wndColourMood::SaveAnswer::DontSave};
        QVERIFY(ToolWindow::CloseAllForQuit());
        QCOMPARE(asked, 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!wndColourMood::Existing());
        // A saved set lets the program end without a question, also after a new set name.
        w = reopen();
        child<QLineEdit>(w, QStringLiteral("setName"))->setText(QStringLiteral("Nur umbenannt"));
        QCOMPARE(w->Set()->Name, QStringLiteral("Nur umbenannt"));
        QVERIFY(w->isSaved);
        QVERIFY(ToolWindow::CloseAllForQuit());
        QCOMPARE(asked, 2);
    }

    // The colour exported as a system of the library: colours named after the combination.
    void exportAsSystem()
    {
        wndColourMood* w = reopen();
        addColour(w, QStringLiteral("1#L*a*b*#60#10#-20"));
        addColour(w, QStringLiteral("1#L*a*b*#30#5#5"));
        w->Set()->SetCombinationName(QStringLiteral("Blau"));
        SystemsPrompts::Get().askText = [](const QString&, const QString&) {
            return std::optional<QString>(QStringLiteral("Meer.bcs"));
        };
        menu("VMExportCombination");
        SystemsPrompts::Get().askText = {};
        QVERIFY(CSFiles::ColourSystems()->contains(QStringLiteral("Meer")));
        std::vector<BcsFile::Record> records;
        QCOMPARE(BcsFile::ReadFile(CSFiles::ColourSystems()->value(QStringLiteral("Meer")), records),
                 BcsFile::ReadStatus::Ok);
        QCOMPARE(int(records.size()), 2);
        QCOMPARE(records[0].name, QStringLiteral("Blau 0"));
        QCOMPARE(records[1].name, QStringLiteral("Blau 1"));
        QCOMPARE(records[0].L, 60.0f);
        w->isSaved = true;
    }

    // The canvas shows the drawing of the colours and kind it was last asked to draw, at its
    // size: colours added or removed without a redraw wait for the next one.
    void canvasShowsItsLastAskedDrawing()
    {
        moodCanvas c;
        c.resize(230, 170);
        c.open();
        // Shown: a hidden widget's grab would resize it first, which redraws.
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QVector<QRgb> colours;
        int kind = 0;
        const auto asked = [&] {
            colours = c.RGBColors;
            kind = c.moodType();
        };
        const std::function<void()> steps[] = {
            [&] { c.setMoodType(2); asked(); },
            [&] { c.AddColor(qRgb(200, 30, 40), true); asked(); },
            [&] { c.AddColor(qRgb(20, 160, 60), false); },
            [&] { c.AddColor(qRgb(240, 220, 10), true); asked(); },
            [&] { c.resize(300, 120); asked(); },
            [&] { c.ReorderColor(0, 2); asked(); },
            [&] { c.DeleteAllColors(false); },
            [&] { c.setMoodType(5); asked(); },
            [&] { c.AddColor(qRgb(10, 10, 200), false); c.AddColor(qRgb(90, 90, 90), false); c.setMoodType(4); asked(); },
            [&] { c.PerformAction(); asked(); },
            [&] { c.Refresh(true); asked(); },
        };
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            steps[i]();
            const QImage shown = c.grab().toImage().convertToFormat(QImage::Format_RGB32);
            QImage want(shown.size(), QImage::Format_RGB32);
            want.fill(c.palette().color(QPalette::Window));
            QPainter g(&want);
            MoodDrawing::Draw(g, want.size(), colours, kind);
            g.end();
            want.setDevicePixelRatio(shown.devicePixelRatio());
            QVERIFY2(shown == want, qPrintable(QString::number(i)));
            QVERIFY2(c.Picture().convertToFormat(QImage::Format_RGB32) == want, qPrintable(QString::number(i)));
        }
    }

    // The set's name field looks as it did under its style sheet "QLineEdit { background:
    // white; color: black; border: 1px solid #9AA1AA; }": a twin with that sheet, the same
    // font, text, geometry, cursor and selection is drawn beside it, in the opening state, in
    // italics (modified), scrolled by a long name, with a selection, with the cursor inside,
    // empty, and when the window is not the active one.
    void nameFieldLooksAsStyled()
    {
        wndColourMood* w = reopen();
        auto* field = child<QLineEdit>(w, QStringLiteral("setName"));
        QVERIFY(field);
        struct Case {
            const char* name;
            QString text;
            bool italic;
            int selectFrom, selectLength;   // selectLength 0: the cursor at selectFrom
            bool focus;
        };
        const Case cases[] = {
            {"opening", QStringLiteral("Namenlos"), false, -1, 0, false},
            {"modified", QStringLiteral("Namenlos"), true, -1, 0, false},
            {"long name scrolled", QStringLiteral("Herbstfarben aus dem Garten, Oktober und November"), false, 48, 0, true},
            {"selection", QStringLiteral("Herbstfarben"), false, 2, 5, true},
            {"cursor inside", QStringLiteral("Gräser und Moos"), true, 4, 0, true},
            {"empty", QString(), false, 0, 0, true},
        };
        QApplication::setActiveWindow(w);
        for (const Case& c : cases) {
            field->setMaxLength(60);
            field->setText(c.text);
            QFont f = field->font();
            f.setItalic(c.italic);
            field->setFont(f);
            if (c.focus)
                field->setFocus();
            else
                field->clearFocus();
            if (c.selectLength > 0)
                field->setSelection(c.selectFrom, c.selectLength);
            else if (c.selectFrom >= 0)
                field->setCursorPosition(c.selectFrom);
            QLineEdit twin(field->parentWidget());
            twin.setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; border: 1px solid #9AA1AA; }"));
            twin.setFont(field->font());
            twin.setMaxLength(field->maxLength());
            twin.setGeometry(field->geometry());
            twin.setText(field->text());
            twin.setCursorPosition(field->cursorPosition());
            if (field->hasSelectedText())
                twin.setSelection(field->selectionStart(), int(field->selectedText().size()));
            twin.show();
            if (c.focus)
                twin.setFocus();
            QCoreApplication::processEvents();
            QCOMPARE(twin.hasFocus(), c.focus);
            const QImage twinLook = twin.grab().toImage();
            twin.hide();
            if (c.focus)
                field->setFocus();
            if (c.selectLength > 0)
                field->setSelection(c.selectFrom, c.selectLength);
            else if (c.selectFrom >= 0)
                field->setCursorPosition(c.selectFrom);
            QCoreApplication::processEvents();
            QCOMPARE(field->hasFocus(), c.focus);
            const QImage fieldLook = field->grab().toImage();
            QVERIFY2(fieldLook == twinLook, c.name);
        }
        w->isSaved = true;
    }

    // Every mood drawing as the user sees it, saved for a look; the canvas shows the
    // drawing of its colours.
    void screenshots()
    {
        wndColourMood* w = reopen();
        const QString out = QStringLiteral(TEST_OUTPUT_DIR "/mood");
        QDir().mkpath(out);
        QCoreApplication::processEvents();
        QVERIFY(w->grab().save(out + QStringLiteral("/mood_empty.png")));
        menu("VMAddCombination");
        w->Set()->SetCombinationName(QStringLiteral("Sommerabend"));
        w->combinationsList_EndRename();
        for (const char* t : {"1#L*a*b*#45#60#40", "1#L*a*b*#80#0#75", "1#L*a*b*#55#-45#30", "1#L*a*b*#40#10#-50",
                              "1#L*a*b*#30#35#-30"})
            addColour(w, QLatin1String(t));
        list(w, "colorsList")->setCurrentRow(2);
        const char* names[6] = {"hbars", "vbars", "squares", "circles", "pie", "moire"};
        moodCanvas* canvas = w->Canvas();
        for (int k = 0; k < 6; ++k) {
            button(w, QStringLiteral("moodviews%1").arg(k))->PressSticky(true);
            QCOMPARE(canvas->moodType(), k);
            // The lists lay out their rows on the event loop's next turn.
            QCoreApplication::processEvents();
            const QImage shot = w->grab().toImage();
            QVERIFY(shot.save(out + QStringLiteral("/mood_%1.png").arg(QLatin1String(names[k]))));
            QVERIFY(canvas->GetPDFPicture().save(out + QStringLiteral("/mood_%1_pdf.png").arg(QLatin1String(names[k]))));
            // The window shows the drawing of the canvas's colours where the canvas lies, at its
            // size in device pixels.
            QImage want(canvas->Picture().size(), QImage::Format_RGB32);
            want.fill(canvas->palette().color(QPalette::Window));
            QPainter g(&want);
            MoodDrawing::Draw(g, want.size(), canvas->RGBColors, k);
            g.end();
            want.setDevicePixelRatio(canvas->Picture().devicePixelRatio());
            const qreal dpr = shot.devicePixelRatio();
            const QRect area(canvas->mapTo(w, QPoint(0, 0)) * dpr, want.size());
            QVERIFY(shot.rect().contains(area));
            QImage seen = shot.copy(area).convertToFormat(QImage::Format_RGB32);
            seen.setDevicePixelRatio(want.devicePixelRatio());
            if (seen != want) {
                int differ = 0;
                QPoint first(-1, -1);
                for (int y = 0; y < want.height(); ++y)
                    for (int x = 0; x < want.width(); ++x)
                        if (seen.pixel(x, y) != want.pixel(x, y) && differ++ == 0)
                            first = QPoint(x, y);
                QFAIL(qPrintable(QStringLiteral("%1: %2 pixels differ, first at %3,%4: %5 for %6")
                                     .arg(QLatin1String(names[k])).arg(differ).arg(first.x()).arg(first.y())
                                     .arg(QColor(seen.pixel(first)).name(), QColor(want.pixel(first)).name())));
            }
            // Each colour row's swatch shows the colour the canvas draws for it; the chosen
            // combination's row is tinted grey.
            QListWidget* colours = list(w, "colorsList");
            QCOMPARE(colours->count(), canvas->RGBColors.size());
            for (int r = 0; r < colours->count(); ++r) {
                const QRect row = colours->visualItemRect(colours->item(r));
                const QPoint at = colours->viewport()->mapTo(w, row.topLeft() + QPoint(row.height() / 2, row.height() / 2));
                QCOMPARE(shot.pixelColor(at * dpr), QColor(canvas->RGBColors[r]));
            }
            QListWidget* combinations = list(w, "combinationsList");
            for (int r = 0; r < combinations->count(); ++r) {
                const QRect row = combinations->visualItemRect(combinations->item(r));
                const QPoint at = combinations->viewport()->mapTo(w, row.topLeft() + QPoint(1, 1));
                QCOMPARE(shot.pixelColor(at * dpr), r == combinations->currentRow() ? QColor(148, 148, 148) : QColor(Qt::white));
            }
        }
        w->isSaved = true;
    }
};

QTEST_MAIN(ColourMoodWindowTest)
#include "wndColourMood_test.moc"
