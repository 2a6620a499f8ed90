#include "../../support/LabelLook.h"
#include "../../support/WindowActivation.h"
#include "../ToolsFixture.h"

#include "app/ToolsActions.h"
#include "controls/EmptyListNote.h"
#include "platform/shell/ToolRegistry.h"
#include "platform/shell/ToolWindow.h"
#include "controls/HLCDoubleSlider.h"
#include "controls/barCanvas.h"
#include "controls/hSlider.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "inputpanel/ColorInputPanel.h"
#include "nearest/NextColors.h"
#include "nearest/ui/NextControl.h"
#include "platform/text/NumberText.h"
#include "systems/ListToLibrary.h"
#include "systems/SystemsPrompts.h"
#include "tools/nearest/mnuNext.h"
#include "tools/nearest/wndNextColours.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

class NextColoursWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ToolsProgramFolder> folder;

    wndNextColours* open()
    {
        if (auto* w = wndNextColours::Existing()) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        ToolsActions::ToolAction(5);
        return wndNextColours::Existing();
    }
    template <typename T> static T* child(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        if (!c)
            qWarning("no control %s", name);
        return c;
    }
    static int rowOf(registeredListBox* list, const QString& name)
    {
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->Cell(r, 0) == name)
                return r;
        return -1;
    }
    static void chooseGroup(wndNextColours* w, const QString& name)
    {
        auto* pm = child<QComboBox>(w, "pmGroups");
        pm->setCurrentIndex(pm->findText(name));
    }

private slots:
    void initTestCase()
    {
        folder = std::make_unique<ToolsProgramFolder>();
        ToolsActions::RegisterTools();
    }
    void cleanupTestCase()
    {
        if (auto* w = wndNextColours::Existing())
            delete w;
        folder.reset();
    }

    // Palette button 5 opens the window on the first group and its first system; a colour
    // typed into the input panel gives the three nearest colours of that system with their
    // differences and ratings, and "PDF" writes the report.
    void roadOfOneRequest()
    {
        wndNextColours* w = open();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("TAVORIN • Nächste Farben"));
        auto* targets = child<registeredListBox>(w, "targetList");
        auto* panel = child<NextControl>(w, "NextCenter");
        auto* input = child<ColorInputPanel>(w, "inputColor");
        QCOMPARE(child<QComboBox>(w, "pmGroups")->currentText(), QStringLiteral("Farbsysteme"));
        QCOMPARE(targets->ListIndex(), 0);
        QCOMPARE(panel->TargetSystemName, targets->Cell(0, 0));
        QVERIFY(!panel->isHidden());
        QCOMPARE(w->cmykSum, 320);
        QCOMPARE(child<QLabel>(w, "kgen0")->text(), QStringLiteral("C (0-100), M (0-100), Y (0-100), K (0-100), Max = 320%"));

        // Target: the CSS colour names, a colour system.
        targets->setListIndex(rowOf(targets, QStringLiteral("CSS Farbnamen")));
        QCOMPARE(panel->TargetSystemName, QStringLiteral("CSS Farbnamen"));
        QCOMPARE(w->WindowState(), 0);
        QCOMPARE(w->ContentHeight(), 579);

        input->SetUserColor(QStringLiteral("L*a*b*"), 53.0, 80.0, 67.0, 0, true, true);
        const auto& r = panel->Results().NextResults;
        QVERIFY(r[0].lastDelta <= r[1].lastDelta && r[1].lastDelta <= r[2].lastDelta);
        const CompleteColor best = NextColors::FindBestNextColor(*input->getColor(), panel->theTarget, false,
                                                                 std::array<int32_t, 4>{0, 0, 0, 0},
                                                                 std::array<int32_t, 4>{100, 100, 100, 100}, 400);
        QCOMPARE(r[0].ColorLabel, best.ColorLabel);
        QCOMPARE(r[0].lastDelta, best.lastDelta);
        QVERIFY(!r[2].ColorLabel.isEmpty());

        const QStringList lines = panel->GetPdfData(input->SystemName, QStringLiteral("CSS Farbnamen"));
        QCOMPARE(lines.size(), 25);
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(lines[3 + 7 * k], r[std::size_t(k)].ColorLabel);
            QCOMPARE(lines[5 + 7 * k], NumberText::Format(std::sqrt(r[std::size_t(k)].lastDelta), u"###.00"));
        }
        QVERIFY(child<iButton>(w, "savepdf")->iEnabled());

        folder->savedReports.clear();
        child<iButton>(w, "savepdf")->Push();
        QCOMPARE(folder->savedReports.size(), 1);
        QVERIFY(LooksLikePdf(folder->savedReports.first()));
        QCOMPARE(folder->viewed, folder->savedReports);
        // "Als PDF speichern..." in the menu presses the same button.
        mnuNext::Get()->NextPDFSaveMenu()->trigger();
        QCOMPARE(folder->savedReports.size(), 2);

        w->Content()->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/tools_nearest_colour_system.png"));
        w->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/tools_nearest_window.png"));
    }

    // The three layouts follow the kind of target; the CMYK limits edit and sum up.
    void windowStatesAndLimits()
    {
        wndNextColours* w = open();
        auto* targets = child<registeredListBox>(w, "targetList");
        chooseGroup(w, QStringLiteral("RGB Drucktabellen"));
        QCOMPARE(targets->Cell(targets->ListIndex(), 0), QStringLiteral("RGB Web-Tafel"));
        QCOMPARE(w->WindowState(), 1);
        QCOMPARE(w->ContentHeight(), 636);
        QVERIFY(!child<QCheckBox>(w, "chkOptimum")->isHidden());
        QVERIFY(child<HLCDoubleSlider>(w, "kSLider")->isHidden());
        QVERIFY(!child<iButton>(w, "btnToGroup")->iEnabled());

        chooseGroup(w, QStringLiteral("CMYK Drucktabellen"));
        targets->setListIndex(rowOf(targets, QStringLiteral("FOGRA39L Kunstdruck")));
        QCOMPARE(w->WindowState(), 2);
        QCOMPARE(w->ContentHeight(), 696);
        QCOMPARE(child<iButton>(w, "savepdf")->y(), 664);
        QVERIFY(child<QCheckBox>(w, "chkOptimum")->isHidden());
        QVERIFY(!child<HLCDoubleSlider>(w, "kSLider")->isHidden());
        QVERIFY(child<hSlider>(w, "maxcmykslider")->isHidden());
        QCOMPARE(child<QLabel>(w, "minmaxk0")->text(), QStringLiteral("0"));
        QCOMPARE(child<QLabel>(w, "minmaxk1")->text(), QStringLiteral("100"));

        w->cmykgen_QuickPressed(3);
        w->kSLider_ValuesChanged(0, 50);
        w->cmykgen_QuickPressed(4);
        QVERIFY(!child<hSlider>(w, "maxcmykslider")->isHidden());
        QCOMPARE(child<QLabel>(w, "minmaxk1")->text(), QStringLiteral("320"));
        child<hSlider>(w, "maxcmykslider")->setValue(250);
        QCOMPARE(child<QLabel>(w, "kgen0")->text(), QStringLiteral("C (0-100), M (0-100), Y (0-100), K (0-50), Max = 250%"));
        auto* panel = child<NextControl>(w, "NextCenter");
        QCOMPARE(panel->maxSUM, 250);
        QCOMPARE(panel->maxCMYK[3], 50);
        // Back to black: the stored limits, the sum slider hidden again.
        w->cmykgen_QuickPressed(3);
        QCOMPARE(child<QLabel>(w, "minmaxk1")->text(), QStringLiteral("50"));
        QVERIFY(child<hSlider>(w, "maxcmykslider")->isHidden());
        w->Content()->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/tools_nearest_cmyk_chart.png"));

        // A chart system whose file has gone: the selection goes back, nothing is renamed.
        const int rgb = rowOf(targets, QStringLiteral("FOGRA29L Naturpapier"));
        const QString path = targets->Cell(rgb, 1);
        QVERIFY(QFile::rename(path, path + QStringLiteral(".away")));
        targets->setListIndex(rgb);
        QCOMPARE(targets->ListIndex(), rowOf(targets, QStringLiteral("FOGRA39L Kunstdruck")));
        QCOMPARE(panel->TargetSystemName, QStringLiteral("FOGRA39L Kunstdruck"));
        QCOMPARE(child<barCanvas>(w, "cvbars1")->SecondCaption(), QStringLiteral("FOGRA39L Kunstdruck"));
        QCOMPARE(w->WindowState(), 2);
        QVERIFY(QFile::rename(path + QStringLiteral(".away"), path));
    }

    // The ink buttons of the CMYK limits are made when a CMYK chart first needs them: until then
    // there are none; then they stand where, and look and stack as, buttons made with the window
    // and opened with it do (enabled, the cyan one pressed), and they stay through the other
    // layouts, hidden there.
    void inkButtonsMadeWhenFirstNeeded()
    {
        wndNextColours* w = open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->WindowState(), 0);
        QVERIFY(!w->findChild<iButton*>(QStringLiteral("cmykgen0")));
        chooseGroup(w, QStringLiteral("RGB Drucktabellen"));
        QCOMPARE(w->WindowState(), 1);
        QVERIFY(!w->findChild<iButton*>(QStringLiteral("cmykgen0")));

        auto* targets = child<registeredListBox>(w, "targetList");
        chooseGroup(w, QStringLiteral("CMYK Drucktabellen"));
        targets->setListIndex(rowOf(targets, QStringLiteral("FOGRA39L Kunstdruck")));
        QCOMPARE(w->WindowState(), 2);
        const QString faces[5] = {QStringLiteral("gencyan"), QStringLiteral("genmagenta"), QStringLiteral("genyellow"),
                                  QStringLiteral("genblack"), QStringLiteral("genmax")};
        const QObjectList& order = w->Content()->children();
        const qsizetype minmax = order.indexOf(child<QLabel>(w, "minmaxk1"));
        QCOMPARE(order.indexOf(child<hSlider>(w, "maxcmykslider")), minmax + 6);
        for (int i = 0; i < 5; ++i) {
            iButton* b = w->GenerationButton(i);
            QCOMPARE(b, child<iButton>(w, qPrintable(QStringLiteral("cmykgen%1").arg(i))));
            QCOMPARE(order.indexOf(b), minmax + 1 + i);
            QCOMPARE(b->geometry(), QRect(354 + 20 * i, 600, 20, 20));
            QVERIFY(b->isVisible());
            QVERIFY(b->iEnabled());
            QCOMPARE(b->Value, i == 0 ? 1 : 0);
            // A button made and opened with the window, in the same place.
            iButton* made = iButton::Make(w->Content(), QStringLiteral("made"), faces[i], b->geometry());
            const QScopedPointer<iButton> removeMade(made);
            made->Sticky = true;
            made->CanUnpress = false;
            made->open();
            made->setiEnabled(true);
            if (i == 0)
                made->PressSticky(false);
            made->stackUnder(b);
            QVERIFY2(made->grab().toImage() == b->grab().toImage(), qPrintable(faces[i]));
        }
        QCOMPARE(w->GenerationButton(0)->toolTip(), QStringLiteral("Cyan"));
        QCOMPARE(w->GenerationButton(4)->toolTip(), QStringLiteral("Maximum C+M+Y+K"));
        QVERIFY(!w->GenerationButton(5));

        // The sum button works as before; another layout hides the buttons, and a chart shows
        // them again in the state they were left.
        QTest::mouseClick(w->GenerationButton(4), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!child<hSlider>(w, "maxcmykslider")->isHidden());
        QCOMPARE(w->GenerationButton(0)->Value, 0);
        chooseGroup(w, QStringLiteral("Farbsysteme"));
        QCOMPARE(w->WindowState(), 0);
        for (int i = 0; i < 5; ++i)
            QVERIFY(w->GenerationButton(i)->isHidden());
        chooseGroup(w, QStringLiteral("CMYK Drucktabellen"));
        targets->setListIndex(rowOf(targets, QStringLiteral("FOGRA39L Kunstdruck")));
        QCOMPARE(w->WindowState(), 2);
        QVERIFY(w->GenerationButton(4)->isVisible());
        QCOMPARE(w->GenerationButton(4)->Value, 1);
        QVERIFY(!child<hSlider>(w, "maxcmykslider")->isHidden());
        QVERIFY(child<HLCDoubleSlider>(w, "kSLider")->isHidden());
    }

    // The best match of every system of a group, computed on a worker while the window
    // keeps answering; the list is sorted by difference and the best three go to the panel
    // with their differences as computed.
    void wholeGroupComparison()
    {
        wndNextColours* w = open();
        auto* input = child<ColorInputPanel>(w, "inputColor");
        input->SetUserColor(QStringLiteral("L*a*b*"), 62.0, -20.0, 35.0, 0, true, true);
        auto* targets = child<registeredListBox>(w, "targetList");
        auto* panel = child<NextControl>(w, "NextCenter");
        QCOMPARE(targets->Cell(0, 2), QStringLiteral("Farbsystem"));
        const QString targetBefore = panel->TargetSystemName;
        const int systems = targets->rowCount();

        QSignalSpy done(w, &wndNextColours::GroupCompareFinished);
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(1);
        child<iButton>(w, "btnToGroup")->Push();
        QVERIFY(w->isGroupComparing());
        QVERIFY(done.wait(60000));
        tick.stop();
        QVERIFY(ticks > 0);

        const auto& rows = w->GroupRows();
        QCOMPARE(int(rows.size()), systems);
        auto* list = child<registeredListBox>(w, "groupCompareList");
        QCOMPARE(list->rowCount(), systems);
        // Ascending; equal differences keep the order of the target list.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            QVERIFY2(rows[i - 1].delta <= rows[i].delta, qPrintable(QString::number(i)));
            if (rows[i - 1].delta == rows[i].delta)
                QVERIFY2(rows[i - 1].order < rows[i].order, qPrintable(QString::number(i)));
        }
        for (std::size_t k = 0; k < 3; ++k) {
            QCOMPARE(panel->Results().NextResults[k].lastDelta, rows[k].delta);
            QCOMPARE(panel->Results().NextResults[k].ColorLabel, rows[k].label);
        }
        // Colour systems are labelled with the colour's name and the system's name.
        bool sawSystem = false;
        for (const auto& r : rows)
            sawSystem |= r.label.endsWith(QLatin1String("(CSS Farbnamen)")) && r.description.startsWith(QLatin1String("CSS Farbnamen\n"));
        QVERIFY(sawSystem);
        // The panel still describes the target it had; the results are drawn as labels.
        QCOMPARE(panel->TargetSystemName, targetBefore);
        QCOMPARE(panel->TargetGroup, QStringLiteral("Farbsystem"));
        QCOMPARE(targets->ListIndex(), -1);
        auto* more = child<iButton>(w, "btnShowMore");
        QVERIFY(!more->isHidden());
        QCOMPARE(more->x(), 544);
        QCOMPARE(child<barCanvas>(w, "cvbars1")->width(), 304);
        QCOMPARE(child<barCanvas>(w, "cvbars1")->SecondCaption(), QStringLiteral("Farbsysteme"));

        w->btnShowMore_QuickPressed();
        QVERIFY(panel->isHidden());
        QCOMPARE(list->x(), 240);
        QVERIFY(!list->isHidden());
        w->Content()->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/tools_nearest_group_list.png"));

        // The report names the group.
        folder->savedReports.clear();
        w->savepdf_Action();
        QCOMPARE(folder->savedReports.size(), 1);
        QVERIFY(LooksLikePdf(folder->savedReports.first()));

        // A group of charts (the command acts whatever the button's state): values texts
        // as labels, drawn as such; the panel's own target keeps its kind for compare-all.
        chooseGroup(w, QStringLiteral("CMYK Drucktabellen"));
        QCOMPARE(panel->TargetGroup, QStringLiteral("CMYK Tavorinen"));
        child<iButton>(w, "btnToGroup")->Push();
        QVERIFY(done.wait(60000));
        for (const auto& r : w->GroupRows()) {
            QVERIFY2(r.description.contains(QLatin1String("\nCMYK (")), qPrintable(r.description));
            QVERIFY2(r.label.startsWith(QLatin1String("CMYK (")), qPrintable(r.label));
        }
        QCOMPARE(panel->TargetGroup, QStringLiteral("Farbsystem"));
        QCOMPARE(panel->xRESULT_a[0].isEmpty() && panel->xRESULT_b[0].isEmpty() && panel->xRESULT_c[0].isEmpty(), false);
        targets->setListIndex(0);
        QCOMPARE(panel->TargetGroup, QStringLiteral("CMYK Tavorinen"));
        chooseGroup(w, QStringLiteral("Farbsysteme"));

        // A new input colour returns to the single target.
        input->SetUserColor(QStringLiteral("L*a*b*"), 40.0, 10.0, -30.0, 0, true, true);
        QVERIFY(list->isHidden());
        QVERIFY(more->isHidden());
        QVERIFY(!panel->isHidden());
        QCOMPARE(targets->ListIndex(), 0);
    }

    // Compare-all runs on its worker and writes its list into "System Compares"; the
    // window answers meanwhile. Cancelled questions start nothing.
    void compareAll()
    {
        wndNextColours* w = open();
        auto* input = child<ColorInputPanel>(w, "inputColor");
        auto* pm = input->findChild<QComboBox*>(QStringLiteral("pmSystems"));
        QVERIFY(pm);
        pm->setCurrentIndex(pm->findText(QStringLiteral("Referenztafel A24")));
        QCOMPARE(input->SysColors().size(), std::size_t(24));
        auto* targets = child<registeredListBox>(w, "targetList");
        chooseGroup(w, QStringLiteral("RGB Drucktabellen"));
        QCOMPARE(targets->Cell(targets->ListIndex(), 0), QStringLiteral("RGB Web-Tafel"));

        QSignalSpy started(w, &wndNextColours::CompareAllStarted);
        wndNextColours::SetQuestion([](QWidget*, const QString&, const QString&) { return false; });
        w->allcompare_Action();
        QCOMPARE(started.size(), 0);

        wndNextColours::SetQuestion([](QWidget*, const QString& message, const QString& title) {
            // The question names the file and the folder the run writes into.
            return title == QStringLiteral("Alle Farben vergleichen")
                   && message.contains(QStringLiteral("„Referenztafel A24 to RGB Web-Tafel.pdf“"))
                   && message.contains(QStringLiteral("„System Compares/To RGBTavorin“"));
        });
        w->allcompare_Action();
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first().first().toString(), QStringLiteral("RGB"));
        const QString file = folder->root + QStringLiteral("/System Compares/To RGBTavorin/Referenztafel A24 to RGB Web-Tafel.pdf");
        // The window keeps working while the run goes on.
        targets->setListIndex(targets->ListIndex());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(file) && LooksLikePdf(file), 60000);

        // Again over the same pair: the question says that the earlier list will be replaced;
        // "Abbrechen" keeps it and starts nothing.
        {
            QFile earlier(file);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("frühere Liste");
        }
        QString asked;
        bool answer = false;
        wndNextColours::SetQuestion([&](QWidget*, const QString& message, const QString&) {
            asked = message;
            return answer;
        });
        w->allcompare_Action();
        QVERIFY2(asked.contains(QStringLiteral("„Referenztafel A24 to RGB Web-Tafel.pdf“"))
                     && asked.contains(QStringLiteral("ersetzt")),
                 qPrintable(asked));
        QCOMPARE(started.size(), 1);
        QVERIFY(!LooksLikePdf(file));
        // With the user's yes the new list takes its place.
        answer = true;
        w->allcompare_Action();
        QCOMPARE(started.size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(LooksLikePdf(file), 60000);
        wndNextColours::SetQuestion({});
    }

    // The optimum option follows what the panel can compute, only while it is shown; a
    // copied result shows its note until the timer hides it.
    void optimumAndClipboardNotes()
    {
        wndNextColours* w = open();
        chooseGroup(w, QStringLiteral("RGB Drucktabellen"));
        auto* optimum = child<QCheckBox>(w, "chkOptimum");
        QVERIFY(!optimum->isHidden());
        optimum->setEnabled(true);
        optimum->setChecked(true);
        QVERIFY(child<NextControl>(w, "NextCenter")->tryOptimum());
        w->NextCenter_OptimumStatus(false);
        QVERIFY(!optimum->isChecked());
        QVERIFY(!optimum->isEnabled());
        QVERIFY(!child<NextControl>(w, "NextCenter")->tryOptimum());
        w->NextCenter_OptimumStatus(true);
        QVERIFY(optimum->isEnabled());
        QVERIFY(!optimum->isChecked());

        w->NextCenter_SampleCopied(2);
        QVERIFY(!child<QLabel>(w, "lblClip2")->isHidden());
        w->NextCenter_SampleCopied(0);
        QVERIFY(child<QLabel>(w, "lblClip2")->isHidden());
        QVERIFY(!child<QLabel>(w, "lblClip0")->isHidden());
        auto* timer = child<QTimer>(w, "tmrHideClipboardMessage");
        QVERIFY(timer->isActive() && timer->isSingleShot());
        QCOMPARE(timer->interval(), 2400);
        w->tmrHideClipboardMessage_Action();
        QVERIFY(child<QLabel>(w, "lblClip0")->isHidden());

        // Colour systems: the option is hidden and the panel's reports leave it alone.
        chooseGroup(w, QStringLiteral("Farbsysteme"));
        optimum->setEnabled(true);
        w->NextCenter_NoMatchResult(0);
        QVERIFY(optimum->isEnabled());
    }

    // The grey texts (the generation line, the note of an empty target list) look as they did
    // when a style sheet coloured them.
    void greyLabels()
    {
        wndNextColours* w = open();
        QVERIFY(LabelLook::AsStyled(child<QLabel>(w, "kgen0"), QStringLiteral("color: #3F3F3F")));
        QVERIFY(LabelLook::AsStyled(child<QLabel>(w, "lblNoTargets"), QStringLiteral("color: #7A7A7A")));
    }

    // The window's texts are in their fonts: 10 pixels for the check boxes, the group popup
    // and its list, the system list, the limits and their captions; 9 for the clipboard notes
    // and the generation line; 11 for the note of an empty list. The window looks as it does
    // with each of them given its font on its own, on a colour system, on a CMYK chart (its
    // limits shown) and with a clipboard note.
    void textsInTheirFonts()
    {
        const auto fontsOf = [](wndNextColours* w) {
            auto* targets = child<registeredListBox>(w, "targetList");
            QList<QPair<QWidget*, int>> texts{{child<QCheckBox>(w, "chkNoTwins"), 10},
                                              {child<QCheckBox>(w, "chkOptimum"), 10},
                                              {child<QComboBox>(w, "pmGroups"), 10},
                                              {child<QComboBox>(w, "pmGroups")->view(), 10},
                                              {targets, 10},
                                              {targets->viewport(), 10},
                                              {child<QLabel>(w, "lblNoTargets"), 11}};
            for (const char* name : {"kgen1", "kgen2", "minmaxk0", "minmaxk1"})
                texts.append({child<QLabel>(w, name), 10});
            for (const char* name : {"kgen0", "lblClip0", "lblClip1", "lblClip2"})
                texts.append({child<QLabel>(w, name), 9});
            return texts;
        };
        const auto sameAsSetOneByOne = [&](wndNextColours* w, const char* state) {
            const auto texts = fontsOf(w);
            for (const auto& [t, size] : texts) {
                const QFont f = t->font();
                QVERIFY2(f == ToolWindow::PixelFont(size) && f.pixelSize() == size && !f.bold(),
                         qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(state), t->objectName())));
            }
            QCoreApplication::processEvents();
            const QImage now = w->Content()->grab().toImage();
            for (const auto& [t, size] : texts)
                t->setFont(ToolWindow::PixelFont(size));
            QCoreApplication::processEvents();
            QVERIFY2(w->Content()->grab().toImage() == now, state);
        };
        wndNextColours* w = open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        sameAsSetOneByOne(w, "colour system");
        w = open();
        chooseGroup(w, QStringLiteral("CMYK Drucktabellen"));
        auto* targets = child<registeredListBox>(w, "targetList");
        targets->setListIndex(rowOf(targets, QStringLiteral("FOGRA39L Kunstdruck")));
        QCOMPARE(w->WindowState(), 2);
        sameAsSetOneByOne(w, "CMYK chart");
        w = open();
        w->NextCenter_SampleCopied(1);
        QVERIFY(child<QLabel>(w, "lblClip1")->isVisible());
        sameAsSetOneByOne(w, "clipboard note");
    }

    // Closing releases the window; the next opening starts from the defaults again.
    void reopenRestoresDefaults()
    {
        wndNextColours* w = open();
        w->cmykgen_QuickPressed(0);
        w->kSLider_ValuesChanged(10, 80);
        QCOMPARE(w->cmykMin[0], 10);
        w = open();
        QCOMPARE(w->cmykMin[0], 0);
        QCOMPARE(w->cmykMax[0], 100);
        QCOMPARE(w->cmykSum, 320);
        QCOMPARE(child<QComboBox>(w, "pmGroups")->currentIndex(), 0);
    }
    // A system colour chosen in the input panel is the start colour of the next opening, which
    // shows it selected and in view in the panel's colour list, wherever it lies in the list.
    void startColourRowShownOnOpening()
    {
        wndNextColours* w = open();
        auto* input = child<ColorInputPanel>(w, "inputColor");
        input->SetActivePanel(1);
        auto* pm = child<QComboBox>(input, "pmSystems");
        pm->setCurrentIndex(pm->findText(QStringLiteral("CIELAB Atlas")));
        const int count = input->ColourList()->rowCount();
        QVERIFY(count > 100);
        for (int row : {3, 40, count / 2, count - 1}) {
            w = open();
            input = child<ColorInputPanel>(w, "inputColor");
            input->SetActivePanel(1);
            input->ColourList()->setListIndex(row);
            w = open();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QCoreApplication::processEvents();
            registeredListBox* list = child<ColorInputPanel>(w, "inputColor")->ColourList();
            QCOMPARE(child<QComboBox>(child<ColorInputPanel>(w, "inputColor"), "pmSystems")->currentText(),
                     QStringLiteral("CIELAB Atlas"));
            QCOMPARE(list->ListIndex(), row);
            QVERIFY(list->isVisible());
            const QRect shown = list->visualRect(list->model()->index(row, 0));
            QVERIFY2(list->viewport()->rect().contains(shown),
                     qPrintable(QStringLiteral("row %1 at %2..%3, list shows 0..%4")
                                    .arg(row)
                                    .arg(shown.top())
                                    .arg(shown.bottom())
                                    .arg(list->viewport()->height())));
        }
    }

    // Two systems of one name ("Neu hinzufügen..." in the duplicate question) are told apart
    // as the popups tell them apart: the target list, the whole-group comparison's rows and
    // labels and its report give each system the name the registry lists its file under.
    void sameNamedSystemsKeepTheirNames()
    {
        delete wndNextColours::Existing();
        folder.reset();
        folder = std::make_unique<ToolsProgramFolder>();
        auto& prompts = SystemsPrompts::Get();
        const auto oldAsk = prompts.askDuplicate;
        prompts.askDuplicate = [](const QString&, const QString&, const QString&) {
            return SystemsPrompts::DuplicateAnswer::AddNew;
        };
        const auto first = CSFiles::AddListToLibrary(QStringLiteral("Aaa Doppel"), {QStringLiteral("Rot\t50\t60\t40")});
        const auto second = CSFiles::AddListToLibrary(QStringLiteral("Aaa Doppel"), {QStringLiteral("Rot\t50\t60\t40.01")});
        prompts.askDuplicate = oldAsk;
        QVERIFY2(first.ok && second.ok, qPrintable(first.error + second.error));
        QVERIFY(CSFiles::ColourSystems()->contains(QStringLiteral("Aaa Doppel (2)")));

        wndNextColours* w = open();
        chooseGroup(w, QStringLiteral("Farbsysteme"));
        auto* targets = child<registeredListBox>(w, "targetList");
        QStringList doubles;
        for (int r = 0; r < targets->rowCount(); ++r)
            if (targets->Cell(r, 0).startsWith(QLatin1String("Aaa Doppel"))) {
                doubles << targets->Cell(r, 0);
                // The name is the one the popups give this very file.
                QCOMPARE(QFileInfo(CSFiles::ColourSystems()->value(targets->Cell(r, 0))).absoluteFilePath(),
                         QFileInfo(targets->Cell(r, 1)).absoluteFilePath());
            }
        doubles.sort();
        QCOMPARE(doubles, (QStringList{QStringLiteral("Aaa Doppel"), QStringLiteral("Aaa Doppel (2)")}));

        auto* input = child<ColorInputPanel>(w, "inputColor");
        input->SetUserColor(QStringLiteral("L*a*b*"), 50.0, 60.0, 40.0, 0, true, true);
        QSignalSpy done(w, &wndNextColours::GroupCompareFinished);
        child<iButton>(w, "btnToGroup")->Push();
        QVERIFY(done.wait(60000));
        QStringList labels, systems;
        for (const auto& r : w->GroupRows()) {
            labels << r.label;
            systems << r.description.section(u'\n', 0, 0);
        }
        QCOMPARE(labels.mid(0, 2), (QStringList{QStringLiteral("Rot (Aaa Doppel)"), QStringLiteral("Rot (Aaa Doppel (2))")}));
        QCOMPARE(systems.mid(0, 2), (QStringList{QStringLiteral("Aaa Doppel"), QStringLiteral("Aaa Doppel (2)")}));
        QCOMPARE(systems.count(QStringLiteral("Aaa Doppel")), 1);

        // The report lists the best matches by these labels.
        folder->savedReports.clear();
        w->savepdf_Action();
        QCOMPARE(folder->savedReports.size(), 1);
        QFile pdf(folder->savedReports.first());
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        // (The report writes parentheses as octal escapes.)
        QVERIFY(bytes.contains(R"((1. Rot \050Aaa Doppel\051) Tj)"));
        QVERIFY(bytes.contains(R"((2. Rot \050Aaa Doppel \0502\051\051) Tj)"));

        delete wndNextColours::Existing();
        folder.reset();
        folder = std::make_unique<ToolsProgramFolder>();
    }

    // Ctrl+Shift+S saves the report only while there is one ("PDF" is on): with results one is
    // saved; with no colour system there are none, and the key saves nothing and asks for no file.
    void reportKeyOnlyWithResults()
    {
        wndNextColours* w = open();
        TAVORIN_ACTIVATE(w);
        QVERIFY(child<iButton>(w, "savepdf")->iEnabled());
        folder->savedReports.clear();
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(folder->savedReports.size(), 1);
        WithEmptyLibrary<wndNextColours>(folder, [&] {
            wndNextColours* none = open();
            TAVORIN_ACTIVATE(none);
            QVERIFY(!child<iButton>(none, "savepdf")->iEnabled());
            QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
            // The report hook makes this folder when it is asked for a file.
            QVERIFY(!QFileInfo::exists(CSFiles::xparent + QStringLiteral("/reports")));
        });
    }

    // With no colour system in the library the window opens small and usable: the target
    // list and the result place say why they are empty, the option block stays hidden, and
    // there is nothing to compare or report.
    void emptyLibrary()
    {
        WithEmptyLibrary<wndNextColours>(folder, [&] {
            wndNextColours* w = open();
            QVERIFY(w);
            auto* targets = child<registeredListBox>(w, "targetList");
            QCOMPARE(targets->rowCount(), 0);
            QCOMPARE(w->WindowState(), 0);
            QCOMPARE(w->ContentHeight(), 579);
            QVERIFY(EmptyListNote::Of(targets)->Showing());
            QCOMPARE(EmptyListNote::Of(targets)->text(), EmptyListNote::NoSystemsText());
            QVERIFY(child<QLabel>(w, "lblNoTargets")->isVisible());
            QVERIFY(child<NextControl>(w, "NextCenter")->isHidden());
            for (const char* hidden : {"cvbars2", "chkOptimum", "kSLider", "maxcmykslider", "kgen0"})
                QVERIFY2(child<QWidget>(w, hidden)->isHidden(), hidden);
            // The ink buttons are not even made.
            QVERIFY(!w->findChild<iButton*>(QStringLiteral("cmykgen0")));
            for (const char* off : {"btnToGroup", "allcompare", "savepdf"})
                QVERIFY2(!child<iButton>(w, off)->iEnabled(), off);
            const QRect content(QPoint(0, 0), QSize(w->ContentWidth(), w->ContentHeight()));
            for (const char* bottom : {"allcompare", "savepdf"})
                QVERIFY2(content.contains(child<QWidget>(w, bottom)->geometry()), bottom);
            auto* inputList = child<ColorInputPanel>(w, "inputColor")->ColourList();
            QCOMPARE(EmptyListNote::Of(inputList)->text(), EmptyListNote::NoSystemsText());
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            // The other windows with a list of systems or colours say the same in their list.
            const QString manager = QStringLiteral("Die Bibliothek enthält keine Farbsysteme.");
            const struct {
                const char* tool;
                const char* list;
                QString text;
            } lists[] = {{"values", "lstColors", EmptyListNote::NoSystemsText()},
                         {"barrierfree", "lstSystems", EmptyListNote::NoSystemsText()},
                         {"space3d", "lstColors", EmptyListNote::NoSystemsText()},
                         {"range", "lstRange", EmptyListNote::NoSystemsText()},
                         {"manager", "slist", manager}};
            for (const auto& row : lists) {
                QWidget* tw = ToolRegistry::Open(QLatin1String(row.tool));
                QVERIFY2(tw, row.tool);
                auto* view = tw->findChild<QAbstractItemView*>(QLatin1String(row.list));
                QVERIFY2(view, row.list);
                QCoreApplication::processEvents();
                QVERIFY2(EmptyListNote::Of(view)->Showing(), row.tool);
                QVERIFY2(EmptyListNote::Of(view)->text().startsWith(row.text), row.tool);
                QCOMPARE(EmptyListNote::Of(view)->geometry(), view->viewport()->rect());
                delete tw;
            }
        });
    }
};

QTEST_MAIN(NextColoursWindowTest)
#include "wndNextColours_test.moc"
