#include "ToolsFixture.h"
#include "../../support/LabelLook.h"
#include "PdfToolsForTests.h"

#include "app/ToolsActions.h"
#include "app/wndTools.h"
#include "controls/ControlPaint.h"
#include "controls/doubleSlider.h"
#include "controls/hSlider.h"
#include "controls/iButton.h"
#include "controls/pick/registeredListBox.h"
#include "harmony/ColourHarmonies.h"
#include "harmony/ui/HCanvas.h"
#include "harmony/ui/mnuHarmonies.h"
#include "harmony/ui/modifierCanvas.h"
#include "harmony/ui/wndColourHarmony.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/dialogs/AppRelated.h"
#include "platform/shell/ToolRegistry.h"
#include "space3d/Globals3D.h"
#include "space3d/ui/wnd3DColourSpace.h"
#include "space3d/Harmonies3D.h"
#include "platform/shell/SharedMenus.h"
#include "platform/text/NumberText.h"

#include <QAction>
#include <QComboBox>
#include <QTimer>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QTableWidget>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

class HarmonyWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ToolsProgramFolder> folder;
    QStringList told;
    QString chosenFile;
    std::unique_ptr<QMenu> helpMenu;

    wndColourHarmony* open()
    {
        if (auto* w = wndColourHarmony::Existing()) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return wndColourHarmony::Get();
    }
    template <typename T> static T* child(QWidget* w, const QString& name)
    {
        T* c = w->findChild<T*>(name);
        if (!c)
            qWarning("no control %s", qPrintable(name));
        return c;
    }
    static ColorInputPanel* panel(QWidget* w) { return child<ColorInputPanel>(w, QStringLiteral("inputColor")); }
    static HCanvas* flower(QWidget* w) { return child<HCanvas>(w, QStringLiteral("GLHarmonies")); }
    static void typeColour(QWidget* w, double h, double l, double c)
    {
        panel(w)->SetUserColor(QStringLiteral("HLC"), h, l, c, 0, true, true);
    }
    static void pressType(QWidget* w, int t)
    {
        auto* b = child<iButton>(w, QStringLiteral("harmoniesDisplay%1").arg(t));
        b->PressSticky(false);
        emit b->QuickPressed();
    }
    static void clickType(QWidget* w, int t)
    {
        auto* b = child<iButton>(w, QStringLiteral("harmoniesDisplay%1").arg(t));
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    // The pixel of the flower's own picture at drawing coordinates (-1..1, y up).
    static QColor pixelAt(HCanvas* f, double x, double y)
    {
        // The canvas as it shows itself on screen.
        const QImage img = f->grab().toImage().scaled(f->size());
        const int px = std::clamp(static_cast<int>((x + 1) / 2 * f->width()), 0, f->width() - 1);
        const int py = std::clamp(static_cast<int>((1 - y) / 2 * f->height()), 0, f->height() - 1);
        return img.pixelColor(px, py);
    }
    // Where petal i of the flower lies, at radius 0.5 on its own direction.
    static QPointF petalCentre(HCanvas* f, int i)
    {
        const double angle = (f->rotation() + i * 360.0 / (f->steps() + 1) + 3) * M_PI / 180;
        return QPointF(0.5 * std::cos(angle), 0.5 * std::sin(angle));
    }

private slots:
    void initTestCase()
    {
        folder = std::make_unique<ToolsProgramFolder>();
        ToolsActions::RegisterTools();
        wndColourHarmony::SetMessenger([this](const QString& t) { told << t; });
        wndColourHarmony::SetFileChooser([this](bool, const QString&, const QString&) { return chosenFile; });
        AppRelated::SetUrlOpener([](const QUrl&) { return true; });
    }
    void cleanupTestCase()
    {
        if (auto* w = wndColourHarmony::Existing())
            delete w;
        wndColourHarmony::SetMessenger({});
        wndColourHarmony::SetFileChooser({});
        AppRelated::SetUrlOpener({});
        if (helpMenu)
            SharedMenus::Set(SharedMenus::Tools(), nullptr, nullptr);
        helpMenu.reset();
        folder.reset();
    }

    void paletteButtonNineOpensTheWindow()
    {
        if (auto* w = wndColourHarmony::Existing()) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        wndTools::Get()->tools(9)->Push();
        wndColourHarmony* w = wndColourHarmony::Existing();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("TAVORIN • Farbharmonie"));
        QVERIFY(w->isOpened());
        QCOMPARE(w->activeHarmonie(), 0);
        QCOMPARE(child<hSlider>(w, QStringLiteral("sldSteps"))->Value(), 6);
        QCOMPARE(child<QTableWidget>(w, QStringLiteral("lstHarmonies"))->rowCount(), 6);
        QCOMPARE(flower(w)->colors().size(), 6);
        QCOMPARE(w->menuBar(), static_cast<QMenuBar*>(mnuHarmonies::Get()));
    }

    // A typed colour gives six petals in the colours of the ideal series, read back from
    // the drawn flower at each petal's middle; the other types give columns.
    void typedColourGivesThePetals()
    {
        wndColourHarmony* w = open();
        typeColour(w, 40, 60, 45);
        QCOMPARE(w->session.harmonies.IdealsH.size(), size_t(6));
        HCanvas* f = flower(w);
        QCOMPARE(f->htype(), 0);
        QCOMPARE(static_cast<int>(f->rotation()), static_cast<int>(w->session.harmonies.IdealsH[0].H()));
        for (int i = 0; i < 6; ++i) {
            const QColor expected = w->session.harmonies.IdealsH[size_t(i)].RGBColor();
            QCOMPARE(f->colors().at(i), expected);
            const QPointF at = petalCentre(f, i);
            QCOMPARE(pixelAt(f, at.x(), at.y()), expected);
            const int px = static_cast<int>((at.x() + 1) / 2 * f->width());
            const int py = static_cast<int>((1 - at.y()) / 2 * f->height());
            QCOMPARE(f->getpetalindex(px, py), i);
        }
        for (int t = 1; t <= 3; ++t) {
            pressType(w, t);
            QCOMPARE(f->htype(), t);
            const auto& ideals = w->session.harmonies.Ideals(t);
            QCOMPARE(f->colors().size(), qsizetype(ideals.size()));
            const double pw = 2.0 / f->colors().size();
            for (int i = 0; i < f->colors().size(); ++i)
                QCOMPARE(pixelAt(f, -1 + (i + 0.5) * pw, 0.5), f->colors().at(i));
        }
    }

    // The steps caption, the limits caption and the petal's difference look as they did when a
    // style sheet coloured each of them.
    void labelsDrawAsStyled()
    {
        wndColourHarmony* w = open();
        auto* steps = child<QLabel>(w, QStringLiteral("lblSteps"));
        auto* limits = child<QLabel>(w, QStringLiteral("lblLimits"));
        auto* delta = child<QLabel>(w, QStringLiteral("petalDelta"));
        if (limits->text().isEmpty())
            limits->setText(QStringLiteral("L 20-80"));
        delta->setText(QStringLiteral("∆E 12.34"));
        QVERIFY(LabelLook::AsStyled(steps, QStringLiteral("color: #3F3F3F")));
        QVERIFY(LabelLook::AsStyled(limits, QStringLiteral("color: #3F3F3F")));
        QVERIFY(LabelLook::AsStyled(delta, QStringLiteral("color: #385384")));
        QVERIFY(!LabelLook::AsStyled(delta, QStringLiteral("color: #385385")));
    }

    // Closing and opening again: the same menu bar, its marks on the start colour again, and
    // the hand-over to 3D ended.
    void reopening()
    {
        wndColourHarmony* w = open();
        mnuHarmonies::Get()->EndGradientMenu->trigger();
        QVERIFY(mnuHarmonies::Get()->EndGradientMenu->isChecked());
        w->session.harmonies._3DStarted = true;
        w->close();
        QVERIFY(!w->session.harmonies._3DStarted);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!wndColourHarmony::Existing());
        w = wndColourHarmony::Get();
        QCOMPARE(w->menuBar(), static_cast<QMenuBar*>(mnuHarmonies::Get()));
        QVERIFY(mnuHarmonies::Get()->StartGradientMenu->isChecked());
        QVERIFY(!mnuHarmonies::Get()->EndGradientMenu->isChecked());
        QCOMPARE(w->activeHarmonie(), 0);
        QCOMPARE(child<QTableWidget>(w, QStringLiteral("lstHarmonies"))->rowCount(), 6);
    }

    // Hovering a petal selects its row; the value label shows the row's values text.
    void petalAndRowFollowEachOther()
    {
        wndColourHarmony* w = open();
        typeColour(w, 200, 50, 30);
        w->GLHarmonies_OverColorIndex(2);
        auto* list = child<QTableWidget>(w, QStringLiteral("lstHarmonies"));
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(flower(w)->OverIndex(), 2);
        QCOMPARE(child<QLabel>(w, QStringLiteral("petalValues"))->text(), list->item(2, 10)->text());
        QVERIFY(list->item(2, 10)->text().startsWith(QStringLiteral("L*a*b*: ")));
        w->CopyPetalInfo();
        QCOMPARE(QGuiApplication::clipboard()->text(), list->item(2, 10)->text());
        w->GLHarmonies_OverColorIndex(-1);
        QCOMPARE(flower(w)->OverIndex(), -1);
    }

    // Every refill of the list leaves the value labels, the highlighted petal and the copy
    // matching the selected row, or empty when none is: after a new colour, a type switch, a
    // display switch and loading a settings file.
    void refillLeavesNoStaleRow()
    {
        wndColourHarmony* w = open();
        typeColour(w, 200, 50, 30);
        chosenFile = folder->root + QStringLiteral("/Harmonies/Auffrischen.har");
        w->SaveHarmonie();
        auto* list = child<QTableWidget>(w, QStringLiteral("lstHarmonies"));
        auto* values = child<QLabel>(w, QStringLiteral("petalValues"));
        auto* delta = child<QLabel>(w, QStringLiteral("petalDelta"));
        const std::pair<const char*, std::function<void()>> refills[] = {
            {"new colour", [w] { typeColour(w, 40, 60, 35); }},
            {"type switch", [w] { pressType(w, 1); }},
            {"type switch back", [w] { pressType(w, 0); }},
            {"display switch", [w] {
                 auto* b = child<iButton>(w, QStringLiteral("valuesDisplay2"));
                 b->PressSticky(false);
                 emit b->QuickPressed();
             }},
            {"real colours", [w] {
                 auto* b = child<iButton>(w, QStringLiteral("valuesDisplay4"));
                 b->PressSticky(false);
                 emit b->QuickPressed();
             }},
            {"ideal colours", [w] { emit child<iButton>(w, QStringLiteral("showIdeals"))->QuickPressed(); }},
            {"settings file", [w] { w->LoadHarmonie(); }},
        };
        for (const auto& [what, refill] : refills) {
            w->GLHarmonies_OverColorIndex(2);
            QVERIFY2(!values->text().isEmpty(), what);
            refill();
            const int row = list->selectedItems().isEmpty() ? -1 : list->currentRow();
            QCOMPARE(flower(w)->OverIndex(), row);
            QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
            w->CopyPetalInfo();
            if (row < 0) {
                QVERIFY2(values->text().isEmpty(), what);
                QVERIFY2(delta->text().isEmpty(), what);
                QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
            } else {
                QCOMPARE(values->text(), list->item(row, 10)->text());
                QCOMPARE(QGuiApplication::clipboard()->text(), list->item(row, 10)->text());
            }
        }
    }

    // Dragging a knob of the hue curve up bends that step of the series, and the list follows.
    void curveEditorChangesTheSeries()
    {
        wndColourHarmony* w = open();
        typeColour(w, 30, 55, 40);
        const double before = w->session.harmonies.IdealsH[2].H();
        auto* m = child<modifierCanvas>(w, QStringLiteral("modifier"));
        QCOMPARE(m->steps(), 5);
        const QPoint k = m->knob(2);
        QVERIFY(m->MouseDown(k.x(), k.y()));
        m->MouseDrag(k.x(), k.y() - 10);
        m->MouseUp();
        QVERIFY(w->session.harmonies.modHH[2] > 0);
        QVERIFY(std::abs(w->session.harmonies.IdealsH[2].H() - before - w->session.harmonies.modHH[2]) < 1e-6);
        QCOMPARE(m->knob(2).y(), k.y() - 10);
        // The variation survives a trip to another type and back.
        pressType(w, 1);
        pressType(w, 0);
        QVERIFY(w->session.harmonies.modHH[2] > 0);
        QCOMPARE(m->knob(2).y(), k.y() - 10);
        // The reset button takes it back.
        child<iButton>(w, QStringLiteral("resetmodifs"))->Push();
        QCOMPARE(w->session.harmonies.modHH[2], 0.0);
        QVERIFY(std::abs(w->session.harmonies.IdealsH[2].H() - before) < 1e-6);
    }

    // The knobs the variation editor fixes are those of the step the flower marks as the base
    // colour: at the first press on a type's tab, also in a window opened after another colour's
    // series.
    void editorFixesTheBaseStep()
    {
        wndColourHarmony* w = open();
        typeColour(w, 40, 90, 100);
        for (int t : {1, 2})
            clickType(w, t);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = wndColourHarmony::Get();
        typeColour(w, 40, 60, 30);
        auto* m = child<modifierCanvas>(w, QStringLiteral("modifier"));
        // L 60 in 30..80: the fourth of six steps; C 30 in 15..82: the second.
        for (int t : {1, 2}) {
            clickType(w, t);
            QCOMPARE(static_cast<int>(flower(w)->rotation()), t == 1 ? 3 : 1);
            QCOMPARE(m->lockedIndex(), static_cast<int>(flower(w)->rotation()));
        }
    }

    // Save writes the 13 lines; loading them into a changed window brings the harmony back,
    // its limits included.
    void saveAndLoad()
    {
        wndColourHarmony* w = open();
        typeColour(w, 120, 50, 60);
        pressType(w, 2);
        auto* limits = child<doubleSlider>(w, QStringLiteral("limitsLC"));
        limits->SetValues(20, 60, 90);
        emit limits->ValuesChanged(60, 90);
        child<hSlider>(w, QStringLiteral("sldSteps"))->setValue(8);
        const std::vector<double> chromas = [w] {
            std::vector<double> c;
            for (const EasyColor& e : w->session.harmonies.IdealsC)
                c.push_back(e.C());
            return c;
        }();
        QCOMPARE(chromas.size(), size_t(8));

        chosenFile = folder->root + QStringLiteral("/Harmonies/Sättigung.har");
        w->SaveHarmonie();
        QFile file(chosenFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.count('\n'), 12);
        QVERIFY2(bytes.startsWith("2\n8\n20|90\n"), bytes.left(80).constData());
        const QString line4 = QString::fromUtf8(bytes).split(QLatin1Char('\n')).at(3);
        QCOMPARE(line4, w->colour1Parameters());

        typeColour(w, 10, 30, 20);
        pressType(w, 0);
        child<hSlider>(w, QStringLiteral("sldSteps"))->setValue(4);
        w->LoadHarmonie();
        QCOMPARE(w->activeHarmonie(), 2);
        QCOMPARE(child<hSlider>(w, QStringLiteral("sldSteps"))->Value(), 8);
        QCOMPARE(child<QLabel>(w, QStringLiteral("minmaxLC0"))->text(), QStringLiteral("20"));
        QCOMPARE(child<QLabel>(w, QStringLiteral("minmaxLC1"))->text(), QStringLiteral("90"));
        QVERIFY(child<iButton>(w, QStringLiteral("harmoniesDisplay2"))->Value == 1);
        QVERIFY(child<iButton>(w, QStringLiteral("harmoniesDisplay0"))->Value == 0);
        QCOMPARE(w->session.harmonies.IdealsC.size(), size_t(8));
        for (size_t i = 0; i < chromas.size(); ++i)
            QVERIFY2(std::abs(w->session.harmonies.IdealsC[i].C() - chromas[i]) < 0.01, qPrintable(QString::number(i)));
        QCOMPARE(w->colour1Parameters(), line4);

        // A damaged file is refused with a message and changes nothing.
        told.clear();
        QFile bad(folder->root + QStringLiteral("/Harmonies/kaputt.har"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("9\n8\n20|90\n2#HLC#1#2#3");
        bad.close();
        chosenFile = bad.fileName();
        w->LoadHarmonie();
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().contains(QStringLiteral("kaputt.har")));
        QCOMPARE(w->activeHarmonie(), 2);
        QCOMPARE(w->session.harmonies.IdealsC.size(), size_t(8));

        // Start colours written as system colours with five fields (no system named) are read.
        told.clear();
        QFile fiveFields(folder->root + QStringLiteral("/Harmonies/Fünf Felder.har"));
        QVERIFY(fiveFields.open(QIODevice::WriteOnly));
        fiveFields.write("1\n6\n0|100\n0#12#50#10#-20\n0#3#60#-5#30");
        fiveFields.close();
        chosenFile = fiveFields.fileName();
        w->LoadHarmonie();
        QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
        QCOMPARE(w->activeHarmonie(), 1);
        QCOMPARE(w->colour1Parameters(), QStringLiteral("0#12#50#10#-20"));
    }

    // A save that cannot be written is told; the next one that can is not.
    void saveFailureIsTold()
    {
        wndColourHarmony* w = open();
        told.clear();
        chosenFile = folder->root + QStringLiteral("/kein Ordner/Harmonie.har");
        w->SaveHarmonie();
        QCOMPARE(told.size(), 1);
        QVERIFY(!QFile::exists(chosenFile));
        chosenFile = folder->root + QStringLiteral("/Harmonies/Abend.har");
        w->SaveHarmonie();
        QCOMPARE(told.size(), 1);
        QVERIFY(QFile::exists(chosenFile));
    }

    // The PDF report of the shown harmony: one real file, standard fonts, the type's title.
    void pdfReport()
    {
        wndColourHarmony* w = open();
        typeColour(w, 300, 45, 50);
        const QString out = QStringLiteral(TEST_OUTPUT_DIR "/reports");
        QDir().mkpath(out);
        const QString path = out + QStringLiteral("/Farbharmonie window.pdf");
        QFile::remove(path);
        QString suggested;
        PDFTVR::SetSaveDestinationProvider([&](const QString&, const QString& name, const QString&) {
            suggested = name;
            return path;
        });
        mnuHarmonies::Get()->SaveToPDFMenu->trigger();
        folder = std::make_unique<ToolsProgramFolder>();
        QVERIFY(suggested.startsWith(QStringLiteral("Komplementärkontrast")));
        QVERIFY(LooksLikePdf(path));
        if (!PdfTools::HaveAll())
            QSKIP("qpdf or poppler-utils missing: file checks skipped");
        QString check;
        QVERIFY2(PdfTools::QpdfCheck(path, &check), qPrintable(check));
        for (const auto& font : PdfTools::Fonts(path)) {
            QVERIFY2(!font.embedded, qPrintable(font.name));
            QVERIFY2(font.name.startsWith(QLatin1String("Helvetica")) || font.name == QLatin1String("Symbol"),
                     qPrintable(font.name));
        }
        const QString text = PdfTools::Text(path).simplified();
        for (const QString& t : {QStringLiteral("Komplementärkontrast"), QStringLiteral("Vorgabefarbe:"),
                                 QStringLiteral("Ideal")})
            QVERIFY2(text.contains(t), qPrintable(t));
    }

    // Help opens the page of the active type; every type's page is shipped.
    void helpFollowsTheType()
    {
        wndColourHarmony* w = open();
        // The shell's Help menu with its first item, as start-up makes it.
        if (!SharedMenus::thisHelp()) {
            helpMenu = std::make_unique<QMenu>(QStringLiteral("Hilfe"));
            SharedMenus::Set(SharedMenus::Tools(), helpMenu.get(), helpMenu->addAction(QStringLiteral("Hilfe")));
        }
        QStringList opened;
        AppRelated::SetUrlOpener([&](const QUrl& u) {
            opened << QFileInfo(u.toLocalFile()).fileName();
            return true;
        });
        const QString help = QStringLiteral(TAVORIN_SOURCE_DIR "/data/Help/deutsch/");
        for (int t = 0; t < 4; ++t) {
            pressType(w, t);
            QVERIFY(QFile::exists(help + wndColourHarmony::HelpPage(t)));
            QDir().mkpath(folder->root + QStringLiteral("/Help/deutsch"));
            QFile::copy(help + wndColourHarmony::HelpPage(t), folder->root + QStringLiteral("/Help/deutsch/") + wndColourHarmony::HelpPage(t));
            child<iButton>(w, QStringLiteral("helpMe"))->Push();
        }
        // The Help menu's first item names the active type and opens its page.
        QApplication::setActiveWindow(w);
        QEvent activation(QEvent::ActivationChange);
        QApplication::sendEvent(w, &activation);
        QVERIFY(SharedMenus::thisHelp());
        QCOMPARE(SharedMenus::thisHelp()->text(), QStringLiteral("Farbentwicklung Hilfe"));
        SharedMenus::thisHelp()->trigger();
        QCOMPARE(opened.last(), QStringLiteral("colourharmony_colourgradient.htm"));
        opened.removeLast();
        AppRelated::SetUrlOpener([](const QUrl&) { return true; });
        QCOMPARE(opened, (QStringList{QStringLiteral("colourharmony_complementary.htm"), QStringLiteral("colourharmony_lightness.htm"),
                                      QStringLiteral("colourharmony_saturation.htm"), QStringLiteral("colourharmony_colourgradient.htm")}));
    }

    // Real colours of a system: names and differences in the list, the 3D button enabled.
    void realColoursOfASystem()
    {
        wndColourHarmony* w = open();
        auto* pm = child<QComboBox>(w, QStringLiteral("pmSystems"));
        pm->setCurrentIndex(pm->findText(QStringLiteral("Referenztafel A24")));
        child<ColorInputPanel>(w, QStringLiteral("inputColor"))->ColourList()->setListIndex(5);
        auto* go3D = child<iButton>(w, QStringLiteral("go3D"));
        QVERIFY(go3D->iEnabled());
        QVERIFY(go3D->isVisible());
        auto* real = child<iButton>(w, QStringLiteral("valuesDisplay4"));
        real->PressSticky(false);
        emit real->QuickPressed();
        QCOMPARE(w->session.ActiveDisplay, 4);
        QVERIFY(w->session.harmonies.DoReals[0]);
        auto* list = child<QTableWidget>(w, QStringLiteral("lstHarmonies"));
        QCOMPARE(list->rowCount(), 6);
        int matched = 0;
        for (int r = 0; r < 6; ++r) {
            const QString name = list->item(r, 0)->text();
            const double d = std::sqrt(w->session.harmonies.deltaEH[size_t(r)]);
            QCOMPARE(list->item(r, 4)->text(), NumberText::Format(d, u"###.00"));
            if (name != QLatin1String("[ideal harmony]"))
                ++matched;
        }
        QVERIFY(matched > 0);
        QVERIFY(!child<QLabel>(w, QStringLiteral("sysnamecanvas"))->isHidden());
        w->SelectRow(0);
        QVERIFY(child<QLabel>(w, QStringLiteral("petalDelta"))->text().startsWith(QStringLiteral("\u2206E: ")));
        QVERIFY(!child<QLabel>(w, QStringLiteral("petalDelta"))->isHidden());
        // Back to the ideal colours: always L*a*b*.
        emit child<iButton>(w, QStringLiteral("showIdeals"))->QuickPressed();
        QCOMPARE(w->session.ActiveDisplay, 0);
        QCOMPARE(list->item(0, 0)->text(), QStringLiteral("Ideal-Harmonie"));
    }

    // The 3D button hands the first three series to the 3D colour space; another system colour
    // chosen afterwards follows there, and so does a change of the steps.
    void handOverTo3D()
    {
        wndColourHarmony* w = open();
        auto* pm = child<QComboBox>(w, QStringLiteral("pmSystems"));
        const int system = pm->findText(QStringLiteral("Referenztafel A24"));
        pm->setCurrentIndex(system);
        child<ColorInputPanel>(w, QStringLiteral("inputColor"))->ColourList()->setListIndex(5);
        child<iButton>(w, QStringLiteral("go3D"))->Push();
        QVERIFY(w->session.harmonies._3DStarted);
        QWidget* space = ToolRegistry::Existing(QStringLiteral("space3d"));
        QVERIFY(space);
        QCOMPARE(child<QComboBox>(space, QStringLiteral("pmSystems"))->currentIndex(), system);
        QCOMPARE(child<registeredListBox>(space, QStringLiteral("lstColors"))->ListIndex(), 5);
        QVERIFY((wnd3DColourSpace::Existing() && wnd3DColourSpace::Existing()->Scene().harmoniesStarted));
        QCOMPARE(wnd3DColourSpace::Existing()->Scene().harmonies.IdealsH_3D.size(), size_t(6));
        QCOMPARE(wnd3DColourSpace::Existing()->Scene().harmonies.IdealsL_3D.size(), size_t(6));
        QVERIFY(child<iButton>(space, QStringLiteral("showhides2"))->Value == 1);

        child<ColorInputPanel>(w, QStringLiteral("inputColor"))->ColourList()->setListIndex(7);
        QCOMPARE(child<registeredListBox>(space, QStringLiteral("lstColors"))->ListIndex(), 7);
        QVERIFY(w->CanDoHarmonies(0));
        QVERIFY(!w->CanDoHarmonies(1));
        child<hSlider>(w, QStringLiteral("sldSteps"))->setValue(9);
        QCOMPARE(wnd3DColourSpace::Existing()->Scene().harmonies.IdealsH_3D.size(), size_t(9));
        w->close();
        QVERIFY(!w->session.harmonies._3DStarted);
        space->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Closing the 3D window ends the hand-over: a colour chosen here afterwards does not
    // reach a 3D window opened again.
    void closing3DEndsTheHandOver()
    {
        wndColourHarmony* w = open();
        auto* pm = child<QComboBox>(w, QStringLiteral("pmSystems"));
        pm->setCurrentIndex(pm->findText(QStringLiteral("Referenztafel A24")));
        auto* list = child<ColorInputPanel>(w, QStringLiteral("inputColor"))->ColourList();
        list->setListIndex(5);
        child<iButton>(w, QStringLiteral("go3D"))->Push();
        QWidget* space = ToolRegistry::Existing(QStringLiteral("space3d"));
        QVERIFY(space && w->session.harmonies._3DStarted);
        space->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w->session.harmonies._3DStarted);
        space = ToolRegistry::Open(QStringLiteral("space3d"));
        QVERIFY(space);
        auto* spaceList = child<registeredListBox>(space, QStringLiteral("lstColors"));
        const int row = spaceList->ListIndex();
        list->setListIndex(8);
        QCOMPARE(spaceList->ListIndex(), row);
        QVERIFY(!(wnd3DColourSpace::Existing() && wnd3DColourSpace::Existing()->Scene().harmoniesStarted));
        space->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // CMYK of a paper grade: the black in column 4, the swatch and petals in the printed colour.
    void cmykDisplay()
    {
        wndColourHarmony* w = open();
        typeColour(w, 200, 50, 40);
        auto* cmyk = child<iButton>(w, QStringLiteral("valuesDisplay3"));
        cmyk->PressSticky(false);
        emit cmyk->QuickPressed();
        emit cmyk->MenuChanged(QStringLiteral("Uncoated"), 1);
        QCOMPARE(w->activeCMYKDisplay(), 2);
        auto* list = child<QTableWidget>(w, QStringLiteral("lstHarmonies"));
        QVERIFY(!list->item(0, 4)->text().isEmpty());
        QVERIFY(list->item(0, 10)->text().startsWith(QStringLiteral(" CMYK: ")));
        const QColor swatch(list->item(0, 5)->text().toInt(), list->item(0, 6)->text().toInt(), list->item(0, 7)->text().toInt());
        QCOMPARE(flower(w)->colors().at(0), swatch);
    }

    // The gradient: the swatch click switches to the end colour, the next colour becomes it.
    void gradientEndColour()
    {
        wndColourHarmony* w = open();
        typeColour(w, 30, 60, 40);
        pressType(w, 3);
        QVERIFY(w->colorSample_MouseDown() == false);
        QVERIFY(w->session.gradientSetted);
        QVERIFY(mnuHarmonies::Get()->EndGradientMenu->isChecked());
        QVERIFY(!mnuHarmonies::Get()->StartGradientMenu->isChecked());
        typeColour(w, 250, 40, 30);
        QVERIFY(std::abs(w->session.initColor->H - 30) < 1e-5);
        QVERIFY(std::abs(w->session.gradientColor->L() - 40) < 1e-6);
        QCOMPARE(w->session.harmonies.IdealsG.size(), size_t(6));
        QVERIFY(std::abs(w->session.harmonies.IdealsG.front().L - 60) < 1e-6);
        QVERIFY(std::abs(w->session.harmonies.IdealsG.back().L - 40) < 1e-6);
        w->colorSample_MouseDown();
        QVERIFY(!w->session.gradientSetted);
        // The end-colour menu item from another type runs the switch to the gradient first.
        pressType(w, 0);
        mnuHarmonies::Get()->EndGradientMenu->trigger();
        QCOMPARE(w->activeHarmonie(), 3);
        QVERIFY(child<iButton>(w, QStringLiteral("harmoniesDisplay3"))->Value == 1);
        QVERIFY(child<iButton>(w, QStringLiteral("harmoniesDisplay0"))->Value == 0);
        QVERIFY(w->session.gradientSetted);
        QVERIFY(!child<QWidget>(w, QStringLiteral("colorSample"))->isHidden());
        w->colorSample_MouseDown();
    }

    // A gradient loaded from a settings file names both its colours: the report's file name
    // and its "Entwicklungsfarbe:" line carry them, with no empty name part.
    void loadedGradientIsNamed()
    {
        wndColourHarmony* w = open();
        typeColour(w, 30, 60, 40);
        pressType(w, 3);
        w->colorSample_MouseDown();
        typeColour(w, 250, 40, 30);
        w->colorSample_MouseDown();
        chosenFile = folder->root + QStringLiteral("/Harmonies/Verlauf.har");
        w->SaveHarmonie();

        w = open();
        w->LoadHarmonie();
        QCOMPARE(w->activeHarmonie(), 3);
        for (const QString& name : {w->session.initColor->ColorLabel, w->session.gradientColor->ColorLabel, w->session.inputNames[0],
                                    w->session.inputNames[1]})
            QVERIFY(!name.trimmed().isEmpty());
        const CompleteColor& end = *w->session.gradientColor;
        QVERIFY2(QStringList({end.LabString(), end.HLCString(), end.RGBString()}).contains(end.ColorLabel),
                 qPrintable(end.ColorLabel));
        const QString path = QStringLiteral(TEST_OUTPUT_DIR "/reports/Farbentwicklung geladen.pdf");
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        QString suggested;
        PDFTVR::SetSaveDestinationProvider([&](const QString&, const QString& name, const QString&) {
            suggested = name;
            return path;
        });
        w->ExportToPDF();
        folder = std::make_unique<ToolsProgramFolder>();
        QVERIFY2(QRegularExpression(QStringLiteral("^Farbentwicklung - \\S.* to \\S.*\\.pdf$")).match(suggested).hasMatch(),
                 qPrintable(suggested));
        QVERIFY(LooksLikePdf(path));
        if (!PdfTools::HaveAll())
            QSKIP("poppler-utils missing: the report's text is not read");
        const QString text = PdfTools::Text(path).simplified();
        QVERIFY2(text.contains(QStringLiteral("Entwicklungsfarbe: ") + w->session.inputNames[1]), qPrintable(text));
    }

    // The hue animation turns the start hue a degree a tick; stopping brings the hue back exactly.
    void hueAnimation()
    {
        wndColourHarmony* w = open();
        typeColour(w, 123.6, 50, 40);
        const double hue = w->session.initColor->H;
        auto* play = child<iButton>(w, QStringLiteral("huesplay"));
        auto* timer = w->findChild<QTimer*>(QStringLiteral("huesPlayer"));
        QCOMPARE(timer->interval(), 25);
        play->Push();
        QVERIFY(timer->isActive());
        QCOMPARE(play->Caption(), QStringLiteral("  "));
        w->huesPlayer_Action();
        w->huesPlayer_Action();
        QCOMPARE(w->session.initColor->H, 125.0);
        QVERIFY(std::abs(w->session.harmonies.IdealsH[0].H() - 125) < 1e-6);
        play->Push();
        QVERIFY(!timer->isActive());
        QCOMPARE(w->session.initColor->H, hue);
        // A type press, the complementary tab included, stops it too.
        play->Push();
        pressType(w, 0);
        QVERIFY(!timer->isActive());
        QCOMPARE(play->Caption(), QStringLiteral(" "));
    }

    // Steps, arrow keys that wrap round the hue circle, and a double-click that adopts a colour.
    void stepsKeysAndAdoption()
    {
        wndColourHarmony* w = open();
        typeColour(w, 90, 70, 30);
        child<hSlider>(w, QStringLiteral("sldSteps"))->setValue(9);
        auto* list = child<QTableWidget>(w, QStringLiteral("lstHarmonies"));
        QCOMPARE(list->rowCount(), 9);
        QCOMPARE(w->session.hueNumber, 9);
        QCOMPARE(child<modifierCanvas>(w, QStringLiteral("modifier"))->steps(), 8);
        w->GLHarmonies_MoreHarmonies(20);
        QCOMPARE(list->rowCount(), 9);
        w->GLHarmonies_FewerHarmonies(2);
        QCOMPARE(list->rowCount(), 7);
        // The step slider takes the arrow keys: a step up or down each, within its range.
        auto* steps = child<hSlider>(w, QStringLiteral("sldSteps"));
        QVERIFY(steps->focusPolicy() & Qt::TabFocus);
        QTest::keyClick(steps, Qt::Key_Right);
        QCOMPARE(list->rowCount(), 8);
        QTest::keyClick(steps, Qt::Key_Left);
        QTest::keyClick(steps, Qt::Key_Down);
        QCOMPARE(list->rowCount(), 6);
        QTest::keyClick(steps, Qt::Key_Up);
        QCOMPARE(list->rowCount(), 7);
        QCOMPARE(w->session.hueNumber, 7);
        w->SelectRow(0);
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(list->currentRow(), 6);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 0);
        w->SelectRow(3);
        const EasyColor chosen = w->session.harmonies.IdealsH[3];
        w->PetalClickAction();
        QVERIFY(std::abs(w->session.initColor->a - chosen.a) < 0.01);
        QVERIFY(std::abs(w->session.initColor->b - chosen.b) < 0.01);
        QVERIFY(std::abs(w->session.harmonies.IdealsH[0].a - chosen.a) < 0.01);
    }

    // Growing the window: the flower takes the room, the right column follows the edge and
    // the type tabs share the new width once the resize has ended.
    void growing()
    {
        wndColourHarmony* w = open();
        QWidget* content = w->centralWidget();
        content->resize(1217, 706);
        QCOMPARE(flower(w)->geometry(), QRect(240, 20, 740, 648));
        QCOMPARE(child<QWidget>(w, QStringLiteral("modifier"))->geometry(), QRect(980, 469, 237, 237));
        QCOMPARE(child<QWidget>(w, QStringLiteral("lstHarmonies"))->geometry(), QRect(980, 21, 238, 330));
        QCOMPARE(child<QWidget>(w, QStringLiteral("inputColor"))->geometry(), QRect(0, 0, 240, 706));
        QMetaObject::invokeMethod(w->findChild<QTimer*>(QStringLiteral("resizedTimer")), "timeout");
        for (int i = 0; i < 4; ++i)
            QCOMPARE(child<QWidget>(w, QStringLiteral("harmoniesDisplay%1").arg(i))->geometry(),
                     QRect(240 + i * 185, 0, 185, 20));
    }

    // The first show leaves the type tabs where they were made, so their faces are not built
    // again; a resize builds them once it has ended, and back at the first size they are the
    // faces the opening built.
    void firstShowKeepsTheTabFaces()
    {
        wndColourHarmony* w = open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* timer = w->findChild<QTimer*>(QStringLiteral("resizedTimer"));
        QVERIFY(!timer->isActive());
        QList<QImage> faces;
        for (int i = 0; i < 4; ++i)
            faces << child<iButton>(w, QStringLiteral("harmoniesDisplay%1").arg(i))->GetFace();
        QWidget* content = w->centralWidget();
        const QSize first = content->size();
        content->resize(first + QSize(200, 0));
        QVERIFY(timer->isActive());
        QMetaObject::invokeMethod(timer, "timeout");
        timer->stop();
        content->resize(first);
        QVERIFY(timer->isActive());
        QMetaObject::invokeMethod(timer, "timeout");
        for (int i = 0; i < 4; ++i)
            QVERIFY2(child<iButton>(w, QStringLiteral("harmoniesDisplay%1").arg(i))->GetFace() == faces[i], qPrintable(QString::number(i)));
    }

    // The list shows its rows 14 pixels high, 16 of them in its first height; the limits label
    // and the bold caption of the first tab are not cut; the first tab is bold on opening and
    // after a resize.
    void layoutOfListLabelsAndTabs()
    {
        wndColourHarmony* w = open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        typeColour(w, 25, 55, 50);
        child<hSlider>(w, QStringLiteral("sldSteps"))->setValue(20);
        auto* list = child<QTableWidget>(w, QStringLiteral("lstHarmonies"));
        QCOMPARE(list->rowCount(), 20);
        QCOMPARE(list->rowHeight(0), 14);
        QCOMPARE(list->rowHeight(19), 14);
        QVERIFY2(list->viewport()->height() / 14 >= 16, qPrintable(QString::number(list->viewport()->height())));
        QVERIFY(list->rowAt(15 * 14 + 7) == 15);

        auto* tab = child<iButton>(w, QStringLiteral("harmoniesDisplay0"));
        auto boldTab = [tab] {
            const QImage face = tab->grab().toImage();
            QFont f = tab->font();
            f.setPixelSize(tab->TextSize);
            f.setBold(true);
            // A bold caption fills more dark pixels than a plain one would; compare with the
            // caption drawn both ways.
            auto ink = [](const QImage& img) {
                int n = 0;
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x)
                        n += qGray(img.pixel(x, y)) < 96 ? 1 : 0;
                return n;
            };
            QImage plain(face.size(), QImage::Format_RGB32), bold(face.size(), QImage::Format_RGB32);
            for (auto [img, b] : {std::pair<QImage*, bool>{&plain, false}, {&bold, true}}) {
                img->fill(Qt::white);
                QPainter p(img);
                f.setBold(b);
                p.setFont(f);
                p.setPen(Qt::black);
                p.drawText(img->rect(), Qt::AlignCenter, tab->Caption());
            }
            return std::abs(ink(face) - ink(bold)) < std::abs(ink(face) - ink(plain));
        };
        QVERIFY(tab->Value == 1);
        QVERIFY(boldTab());
        // The caption starts right of the tab's picture (its height and the text offset) and
        // ends inside the tab, in the font it is drawn with on the pressed face.
        const int room = tab->width() - (tab->height() + tab->TextXOffset);
        const QFont drawn = tab->CaptionFont(2);
        QVERIFY(drawn.bold());
        QVERIFY2(QFontMetrics(drawn).horizontalAdvance(tab->Caption()) <= room,
                 qPrintable(QStringLiteral("%1 > %2").arg(QFontMetrics(drawn).horizontalAdvance(tab->Caption())).arg(room)));
        pressType(w, 1);
        auto* limits = child<QLabel>(w, QStringLiteral("lblLimits"));
        QVERIFY(limits->isVisible());
        QVERIFY2(QFontMetrics(limits->font()).horizontalAdvance(limits->text()) <= limits->contentsRect().width(),
                 qPrintable(QString::number(QFontMetrics(limits->font()).horizontalAdvance(limits->text()))));
        pressType(w, 0);
        w->resize(w->width() + 200, w->height() + 100);
        QMetaObject::invokeMethod(w->findChild<QTimer*>(QStringLiteral("resizedTimer")), "timeout");
        QVERIFY(boldTab());
        const QString out = QStringLiteral(TEST_OUTPUT_DIR "/harmony");
        QDir().mkpath(out);
        QVERIFY(w->grab().save(out + QStringLiteral("/layout") + qEnvironmentVariable("TAVORIN_SHOT_SUFFIX") + QStringLiteral(".png")));
    }

    // The type tabs fit their captions with the few-step search: for each tab's caption, plain
    // and bold, at every room up to its unnarrowed width, it chooses the stretch stepping down
    // chooses (the width does not always grow with the stretch: a condensed face may be taken).
    void tabCaptionsNarrowedAsByStepping()
    {
        wndColourHarmony* w = open();
        for (int t = 0; t < 4; ++t) {
            auto* tab = child<iButton>(w, QStringLiteral("harmoniesDisplay%1").arg(t));
            QVERIFY(tab->FitCaption);
            for (const bool bold : {false, true}) {
                const QFont f = ControlPaint::font(tab->TextFont, tab->TextSize, bold);
                const QString text = tab->Caption();
                const double wide = QFontMetricsF(f).horizontalAdvance(text);
                for (int room = 1; room <= std::ceil(wide); ++room)
                    QVERIFY2(ControlPaint::NarrowedInFewSteps(f, text, room) == ControlPaint::Narrowed(f, text, room),
                             qPrintable(QStringLiteral("%1 %2 in %3: %4 for %5").arg(text).arg(bold).arg(room)
                                            .arg(ControlPaint::NarrowedInFewSteps(f, text, room).stretch())
                                            .arg(ControlPaint::Narrowed(f, text, room).stretch())));
            }
            // The tab draws its caption in that font.
            const int start = tab->height() + tab->TextXOffset;
            QCOMPARE(tab->CaptionFont(2),
                     ControlPaint::Narrowed(ControlPaint::font(tab->TextFont, tab->TextSize, true), tab->Caption(),
                                            tab->width() - start - 1));
        }
    }

    // On a picture of the whole window: every petal or column of the flower shows its colour,
    // each list row's swatch the colour of its RGB columns, and only the row of the
    // highlighted petal is tinted dark grey, the others white.
    static void checkShot(wndColourHarmony* w, const QImage& shot, int selected)
    {
        HCanvas* f = flower(w);
        auto* list = child<QTableWidget>(w, QStringLiteral("lstHarmonies"));
        const qreal dpr = shot.devicePixelRatio();
        auto seen = [&](QWidget* from, QPoint p) { return shot.pixelColor(from->mapTo(w, p) * dpr); };
        auto near = [](const QColor& a, const QColor& b) {
            return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
        };
        const int n = static_cast<int>(f->colors().size());
        QVERIFY(n >= 2);
        QCOMPARE(f->OverIndex(), selected);
        for (int i = 0; i < n; ++i) {
            const QPointF d = f->htype() == 0 ? petalCentre(f, i) : QPointF((i + 0.5) * 2 / n - 1, 0.5);
            const QPoint p(static_cast<int>((d.x() + 1) / 2 * f->width()), static_cast<int>((1 - d.y()) / 2 * f->height()));
            const QColor c = seen(f, p);
            QVERIFY2(near(c, f->colors().at(i)), qPrintable(QStringLiteral("type %1 petal %2 at %3,%4: %5, holds %6")
                                                               .arg(f->htype()).arg(i).arg(p.x()).arg(p.y())
                                                               .arg(c.name(), f->colors().at(i).name())));
        }
        QCOMPARE(list->rowCount(), n);
        int shown = 0;
        for (int r = 0; r < n; ++r) {
            const QRect cell = list->visualRect(list->model()->index(r, 0));
            if (!list->viewport()->rect().contains(cell))
                continue;
            ++shown;
            auto channel = [&](int col) { return static_cast<int>(NumberText::Val(list->item(r, col)->text())); };
            const QColor rgb(channel(5), channel(6), channel(7));
            const QColor swatch = seen(list->viewport(), cell.topLeft() + QPoint(cell.height() / 2, cell.height() / 2));
            QVERIFY2(near(swatch, rgb), qPrintable(QStringLiteral("row %1 swatch %2, RGB %3").arg(r).arg(swatch.name(), rgb.name())));
            // Between the swatch and the text: the row's own ground.
            const QColor tint = seen(list->viewport(), cell.topLeft() + QPoint(cell.height() + 1, 1));
            const QColor want = r == selected ? QColor(85, 90, 85) : QColor(Qt::white);
            QVERIFY2(tint == want, qPrintable(QStringLiteral("row %1 (selected %2): %3").arg(r).arg(selected).arg(tint.name())));
        }
        QVERIFY(shown >= std::min(n, 8));
    }
    static QImage shot(wndColourHarmony* w, const QString& file)
    {
        QImage image = w->grab().toImage();
        image.save(file);
        return image;
    }

    // Pictures of the window in every type, checked where the colours show and kept for a
    // look by eye.
    void screenshots()
    {
        wndColourHarmony* w = open();
        typeColour(w, 25, 55, 50);
        const QString out = QStringLiteral(TEST_OUTPUT_DIR "/harmony");
        QDir().mkpath(out);
        for (int t = 0; t < 4; ++t) {
            pressType(w, t);
            w->GLHarmonies_OverColorIndex(1);
            checkShot(w, shot(w, out + QStringLiteral("/type%1.png").arg(t)), 1);
        }
        pressType(w, 0);
        auto* pm = child<QComboBox>(w, QStringLiteral("pmSystems"));
        pm->setCurrentIndex(pm->findText(QStringLiteral("CSS Farbnamen")));
        child<ColorInputPanel>(w, QStringLiteral("inputColor"))->ColourList()->setListIndex(20);
        auto* real = child<iButton>(w, QStringLiteral("valuesDisplay4"));
        real->PressSticky(false);
        emit real->QuickPressed();
        w->GLHarmonies_OverColorIndex(0);
        checkShot(w, shot(w, out + QStringLiteral("/type0-real.png")), 0);
        emit child<iButton>(w, QStringLiteral("showIdeals"))->QuickPressed();
        child<hSlider>(w, QStringLiteral("sldSteps"))->setValue(20);
        w->GLHarmonies_OverColorIndex(4);
        checkShot(w, shot(w, out + QStringLiteral("/type0-20.png")), 4);
    }
};

QTEST_MAIN(HarmonyWindowTest)
#include "wndColourHarmony_test.moc"
