#include "colour/StartColour.h"
#include "../ToolsFixture.h"

#include "controls/ClipboardNotice.h"
#include "controls/EmptyListNote.h"

#include "colour/EasyColor.h"
#include "controls/SearchField.h"
#include "controls/barCanvas.h"
#include "controls/iButton.h"
#include "controls/pick/colorSampleCanvas.h"
#include "controls/pick/registeredListBox.h"
#include "platform/dialogs/wndFullScreen.h"
#include "platform/shell/ToolWindow.h"
#include "platform/text/NumberText.h"
#include "tools/values/mnuColval.h"
#include "tools/values/wndColourValues.h"
#include "app/ToolsActions.h"
#include "space3d/Current3DAttributes.h"
#include "space3d/Globals3D.h"
#include "space3d/ui/wnd3DColourSpace.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

class ColourValuesWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ToolsProgramFolder> folder;

    wndColourValues* open()
    {
        if (auto* w = wndColourValues::Existing()) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return wndColourValues::Get();
    }
    template <typename T> static T* child(QWidget* w, const QString& name)
    {
        T* c = w->findChild<T*>(name);
        if (!c)
            qWarning("no control %s", qPrintable(name));
        return c;
    }
    static QString text(QWidget* w, const QString& name) { return child<QLabel>(w, name)->text(); }
    static void selectSystem(wndColourValues* w, const QString& name)
    {
        auto* pm = child<QComboBox>(w, QStringLiteral("pmSystems"));
        pm->setCurrentIndex(pm->findText(name));
    }

private slots:
    void initTestCase()
    {
        folder = std::make_unique<ToolsProgramFolder>();
        // The 3D button reaches the 3D colour space through the tool registry.
        ToolsActions::RegisterTools();
    }
    void cleanupTestCase()
    {
        if (auto* fs = wndFullScreen::Existing())
            fs->close();
        if (auto* w = wndColourValues::Existing())
            delete w;
        folder.reset();
    }

    // The default start colour opens the first system with its first row; the list rows
    // and the start colour follow every selection.
    void opensOnFirstSystem()
    {
        StartColour::Chosen(QStringLiteral("2|70|0|0|0"));
        wndColourValues* w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("TAVORIN • Farbwerte"));
        QCOMPARE(w->Content()->size(), QSize(481, 509));
        QVERIFY(w->menuBar()->isVisible());
        QCOMPARE(w->menuBar()->actions().first()->text(), QStringLiteral("Farbwerte"));
        auto* pm = child<QComboBox>(w, QStringLiteral("pmSystems"));
        auto* list = child<registeredListBox>(w, QStringLiteral("lstColors"));
        QCOMPARE(pm->currentIndex(), 0);
        QVERIFY(list->rowCount() > 0);
        QCOMPARE(list->ListIndex(), 0);
        QCOMPARE(StartColour::StartWindowColor(), QStringLiteral("4|0|0|0|0"));
        QCOMPARE(child<QWidget>(w, QStringLiteral("copymsg"))->y(), 514);
        QCOMPARE(child<QWidget>(w, QStringLiteral("cvHolder"))->y(), 514);
        // Pending row: the first change of system after a start colour of another kind selects row 0.
        QCOMPARE(w->listColorIndex(), 0);
        selectSystem(w, QStringLiteral("X11 Farbnamen"));
        QCOMPARE(list->ListIndex(), 0);
        QCOMPARE(w->listColorIndex(), -1);
        selectSystem(w, QStringLiteral("CSS Farbnamen"));
        QCOMPARE(list->ListIndex(), -1);
        list->setListIndex(12);
        QCOMPARE(StartColour::StartWindowColor(), QStringLiteral("4|%1|12|0|0").arg(pm->currentIndex()));
        const QString shown = child<QLabel>(w, QStringLiteral("lblFieldValues0"))->text();
        list->setListIndex(-1);
        QCOMPARE(StartColour::StartWindowColor(), QStringLiteral("4|%1|-1|0|0").arg(pm->currentIndex()));
        QCOMPARE(child<QLabel>(w, QStringLiteral("lblFieldValues0"))->text(), shown);
        // The wheel over the popup changes nothing.
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        const int before = pm->currentIndex();
        QApplication::sendEvent(pm, &wheel);
        QCOMPARE(pm->currentIndex(), before);

        // Search: a name containing the text in any case; next finds the next one below.
        w->srcColors_SearchFirst(QStringLiteral("BLUE"));
        const int first = list->ListIndex();
        QVERIFY(first >= 0);
        QVERIFY(list->Cell(first, 0).contains(QLatin1String("blue"), Qt::CaseInsensitive));
        w->srcColors_SearchNext(QStringLiteral("BLUE"));
        QVERIFY(list->ListIndex() > first);
        QVERIFY(list->Cell(list->ListIndex(), 0).contains(QLatin1String("blue"), Qt::CaseInsensitive));
    }

    // A known system colour: every value label, the three previews, the value text, the
    // chip on the clipboard and the report.
    void valuesOfAKnownColour()
    {
        wndColourValues* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        auto* list = child<registeredListBox>(w, QStringLiteral("lstColors"));
        list->setListIndex(11);
        const QString name = list->Cell(11, 0);
        EasyColor c(NumberText::Val(list->Cell(11, 1)), NumberText::Val(list->Cell(11, 2)),
                    NumberText::Val(list->Cell(11, 3)), name);
        const QColor rgb = c.RGBColor();
        ColorEngineSetup::Lab2CMYK(c);
        ColorEngineSetup::Lab2CMYK_N(c);
        ColorEngineSetup::Lab2CMYK_Z(c);
        auto f = [](double v, const char16_t* p) { return NumberText::Format(v, p); };

        const QString lab = QStringLiteral("L*a*b*: ") + f(c.L, u"###.00") + QStringLiteral("  ") + f(c.a, u"-###.00")
            + QStringLiteral("  ") + f(c.b, u"-###.00");
        QCOMPARE(text(w, QStringLiteral("lblFieldValues0")), lab);
        QCOMPARE(text(w, QStringLiteral("lblFieldValues1")),
                 QStringLiteral("HLC: ") + f(c.H(), u"###") + QStringLiteral("  ") + f(c.L, u"###") + QStringLiteral("  ")
                     + f(c.C(), u"###"));
        const int channels[3] = {rgb.red(), rgb.green(), rgb.blue()};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(text(w, QStringLiteral("rgb_V%1").arg(i)), QString::number(channels[i]));
        QCOMPARE(child<colorSampleCanvas>(w, QStringLiteral("theSample0"))->firstColor, rgb);

        const struct { const char* labels; int slot; int sample; } grades[3] = {{"cmyk_K", 0, 1}, {"cmyk_N", 2, 2}, {"cmyk_Z", 3, 3}};
        QSet<QRgb> previews;
        for (const auto& g : grades) {
            const std::size_t s = std::size_t(g.slot);
            const int ink[4] = {c.Cyan[s], c.Magenta[s], c.Yellow[s], c.Black[s]};
            for (int i = 0; i < 4; ++i)
                QCOMPARE(text(w, QLatin1String(g.labels) + QString::number(i)), QString::number(ink[i]));
            CompleteColor match;
            match.SetTo(QStringLiteral("L*a*b*"), c.deltaL[s], c.deltaA[s], c.deltaB[s], QString());
            const QColor preview = child<colorSampleCanvas>(w, QStringLiteral("theSample%1").arg(g.sample))->firstColor;
            QCOMPARE(preview, match.getRGBColor());
            QVERIFY(c.hasCMYK[s]);
            previews.insert(preview.rgb());
        }
        // The single-ink colours come from one conversion table for every grade.
        CompleteColor ink;
        ink.CMYKSetTo(float(c.Cyan[0]), 0, 0, 0, false);
        QCOMPARE(w->cmyk_Krgb()[0], ink.getRGBColor());

        const QStringList lines = w->ClipboardText().split(u'\n');
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[7], QString());
        QCOMPARE(lines[0], name);
        QCOMPARE(lines[1], QStringLiteral("    ") + lab);
        QVERIFY(lines[2].startsWith(QLatin1String("        RGB: ")));
        QVERIFY(lines[4].startsWith(QLatin1String("CMYK (k): ")));

        // Value text through the list's copy.
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), w->ClipboardText());

        // Chip, format 0 by the copy button: the screen colour, and the message slides in.
        child<iButton>(w, QStringLiteral("extensions0"))->Push();
        QImage chip = QGuiApplication::clipboard()->image();
        QCOMPARE(chip.size(), QSize(200, 100));
        QCOMPARE(QColor(chip.pixel(100, 50)), rgb);
        QCOMPARE(QColor(chip.pixel(100, 8)), rgb);
        auto* msg = child<QWidget>(w, QStringLiteral("copymsg"));
        const int expected[6] = {507, 500, 493, 486, 479, 475};
        for (int top : expected) {
            w->announce_Action();
            QCOMPARE(msg->y(), top);
        }
        QCOMPARE(child<QTimer>(w, QStringLiteral("announce"))->interval(), 3500);

        // Format 4 from the format menu: three previews side by side, thin white lines.
        wndColourValues::SetMenuChooser([](const QStringList& entries, int checked) {
            return entries.size() == 5 && checked == 0 ? 4 : -1;
        });
        w->extensions_ConstructContextualMenu(0);
        wndColourValues::SetMenuChooser({});
        QCOMPARE(w->CopyMark(), 4);
        chip = QGuiApplication::clipboard()->image();
        const QColor k = child<colorSampleCanvas>(w, QStringLiteral("theSample1"))->firstColor;
        const QColor n = child<colorSampleCanvas>(w, QStringLiteral("theSample2"))->firstColor;
        const QColor z = child<colorSampleCanvas>(w, QStringLiteral("theSample3"))->firstColor;
        QCOMPARE(QColor(chip.pixel(30, 40)), k);
        QCOMPARE(QColor(chip.pixel(100, 40)), n);
        QCOMPARE(QColor(chip.pixel(170, 40)), z);
        QCOMPARE(QColor(chip.pixel(65, 40)), QColor(Qt::white));
        QCOMPARE(QColor(chip.pixel(100, 80)), QColor(Qt::white));
        QCOMPARE(QColor(chip.pixel(199, 0)), k);

        // The report: eight lines as shown, four colours, written and opened.
        const QStringList report = w->ReportLines();
        QCOMPARE(report.size(), 8);
        QCOMPARE(report[0], QStringLiteral("Referenztafel A24"));
        QCOMPARE(report[1], name);
        QCOMPARE(report[4], QStringLiteral("RGB: %1  %2  %3").arg(channels[0]).arg(channels[1]).arg(channels[2]));
        QVERIFY(report[5].startsWith(QLatin1String("CMYK: ")));
        QCOMPARE(w->ReportColours().at(2), n);
        folder->savedReports.clear();
        child<iButton>(w, QStringLiteral("extensions2"))->Push();
        QCOMPARE(folder->savedReports.size(), 1);
        QVERIFY(folder->savedReports.first().endsWith(QStringLiteral(" - ") + PDFTVR::goodFilename(name) + QStringLiteral(".pdf")));
        QVERIFY(LooksLikePdf(folder->savedReports.first()));

        w->Content()->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/tools_values.png"));
        w->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/tools_values_window.png"));

        // Ctrl+S in the menu writes the same report.
        mnuColval::Get()->ColValPDF()->trigger();
        QCOMPARE(folder->savedReports.size(), 2);

        // The 3D button: the bounds cylinder is built, the 3D window shows the same system
        // and colour, and the flight to it starts.
        child<iButton>(w, QStringLiteral("extensions1"))->Push();
        // The cells are parsed from megabytes of text on a worker: slow under a sanitizer on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(Globals3D::Models().CylinderIsBuilded(), 120000);
        {
            auto* space = wnd3DColourSpace::Existing();
            QVERIFY(space && space->isVisible());
            QCOMPARE(child<QComboBox>(space, QStringLiteral("pmSystems"))->currentText(),
                     child<QComboBox>(w, QStringLiteral("pmSystems"))->currentText());
            QCOMPARE(child<registeredListBox>(space, QStringLiteral("lstColors"))->ListIndex(), list->ListIndex());
            QCOMPARE(space->Scene().attributes.cSelection, list->ListIndex() + space->Scene().parts.spCount);
            QCOMPARE(child<iButton>(space, QStringLiteral("btnFlyTo"))->Caption(), QStringLiteral("Ausgangsdarstellung"));
            space->close();
            w->activateWindow();
        }

        // Full screen from the menu, uncoated paper: titled with the colour and the bar's caption.
        mnuColval::Get()->FullScreenN()->trigger();
        QCOMPARE(w->ActiveFullScreen, 2);
        auto* fs = wndFullScreen::Existing();
        QVERIFY(fs);
        QCOMPARE(fs->windowTitle(), name + QStringLiteral(" • CMYK Naturpapier"));
        QCOMPARE(fs->c1, n);
        // While the view is open it follows the chosen colour in the last variant.
        QVERIFY(AppRelated::FullscreenOnAir());
        list->setListIndex(3);
        QCOMPARE(fs->windowTitle(), list->Cell(3, 0) + QStringLiteral(" • CMYK Naturpapier"));
        QCOMPARE(fs->c1, child<colorSampleCanvas>(w, QStringLiteral("theSample2"))->firstColor);
        fs->close();
    }

    // A start colour of kind 4 selects its system and row.
    void startColourOfASystemColour()
    {
        StartColour::Chosen(QStringLiteral("4|3|17|0|0"));
        wndColourValues* w = open();
        QCOMPARE(child<QComboBox>(w, QStringLiteral("pmSystems"))->currentIndex(), 3);
        QCOMPARE(child<registeredListBox>(w, QStringLiteral("lstColors"))->ListIndex(), 17);
        QCOMPARE(w->listColorIndex(), -1);
        QVERIFY(text(w, QStringLiteral("rgb_V0")) != QStringLiteral("RRR"));
        // A stored position the library no longer has: no crash, no row.
        StartColour::Chosen(QStringLiteral("4|99|5000|0|0"));
        w = open();
        QCOMPARE(child<registeredListBox>(w, QStringLiteral("lstColors"))->ListIndex(), -1);
        QCOMPARE(text(w, QStringLiteral("rgb_V0")), QStringLiteral("RRR"));
        // A stored system that cannot be read: the first system's colours, no row.
        auto* popup = child<QComboBox>(w, QStringLiteral("pmSystems"));
        const QString path = CSFiles::ColourSystems()->value(popup->itemText(3));
        QVERIFY(QFile::rename(path, path + QStringLiteral(".away")));
        StartColour::Chosen(QStringLiteral("4|3|17|0|0"));
        w = open();
        popup = child<QComboBox>(w, QStringLiteral("pmSystems"));
        QVERIFY(QFile::rename(path + QStringLiteral(".away"), path));
        QCOMPARE(popup->currentIndex(), 0);
        auto* list = child<registeredListBox>(w, QStringLiteral("lstColors"));
        QVERIFY(list->rowCount() > 0);
        QCOMPARE(list->ListIndex(), -1);
        QCOMPARE(text(w, QStringLiteral("rgb_V0")), QStringLiteral("RRR"));
        StartColour::Chosen(QStringLiteral("2|70|0|0|0"));
    }

    // The German section of an info text; a text without markers is shown whole; an empty
    // one still opens the panel, a missing one closes it.
    void infoTextSections_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("opens");
        QTest::newRow("german and english") << QByteArray("Vorweg\n[German]\nDeutsch\nzwei\n[English]\nEnglish\n") << QStringLiteral("Deutsch\nzwei") << true;
        QTest::newRow("german twice") << QByteArray("[German]\r\nEins\r\n[German]\r\nZwei") << QStringLiteral("Eins") << true;
        QTest::newRow("no markers") << QByteArray("  Nur Text, Grün \n") << QStringLiteral("Nur Text, Grün") << true;
        QTest::newRow("latin-1") << QByteArray("Gr\xfcn") << QStringLiteral("Grün") << true;
        QTest::newRow("empty") << QByteArray() << QString() << true;
    }
    void infoTextSections()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        QFETCH(bool, opens);
        const QString info = CSFiles::CSystemsFolder + QStringLiteral("/Info/Referenztafel D24.txt");
        const QString keep = info + QStringLiteral(".keep");
        if (!QFile::exists(keep))
            QVERIFY(QFile::copy(info, keep));
        {
            QFile f(info);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(file);
        }
        wndColourValues* w = open();
        selectSystem(w, QStringLiteral("Referenztafel D24"));
        w->iSysInfo_Action();
        QCOMPARE(child<QTextEdit>(w, QStringLiteral("efInfo"))->toPlainText(), shown);
        QCOMPARE(w->iDir() < 0, opens);
        QCOMPARE(w->theSysPic.size(), QSize(64, 64));
        QFile::remove(info);
        QVERIFY(QFile::rename(keep, info));
    }

    // The info panel slides up and down; a system that cannot be read is not taken.
    void infoPanelAndFailedLoad()
    {
        wndColourValues* w = open();
        selectSystem(w, QStringLiteral("Referenztafel A24"));
        QVERIFY(child<iButton>(w, QStringLiteral("iSysInfo"))->iEnabled());
        QVERIFY(w->iPath.endsWith(QStringLiteral("/Info/Referenztafel A24.txt")));
        w->iSysInfo_Action();
        auto* holder = child<QWidget>(w, QStringLiteral("cvHolder"));
        auto* list = child<registeredListBox>(w, QStringLiteral("lstColors"));
        auto* search = child<SearchField>(w, QStringLiteral("srcColors"));
        for (int i = 0; i < 20 && child<QTimer>(w, QStringLiteral("tmrInfo"))->isActive(); ++i)
            w->tmrInfo_Action();
        QCOMPARE(holder->y(), 360);
        QCOMPARE(list->height(), 260);
        QCOMPARE(search->y(), 330);
        QVERIFY(!child<QWidget>(w, QStringLiteral("efInfo"))->property("plainText").toString().isEmpty());
        w->Content()->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/tools_values_info.png"));
        // The info text draws as it did with black on white from a style sheet, with the
        // system's text and with one long enough for the scroll bar.
        auto* info = child<QTextEdit>(w, QStringLiteral("efInfo"));
        const auto sameAsStyled = [holder, info] {
            const QImage now = holder->grab().toImage();
            info->setStyleSheet(QStringLiteral("QTextEdit { background: white; color: black; }"));
            const QImage styled = holder->grab().toImage();
            info->setStyleSheet(QString());
            return now == styled;
        };
        QVERIFY(sameAsStyled());
        const QString text = info->toPlainText();
        info->setPlainText(QStringList(40, QStringLiteral("Eine Zeile des Infotexts.")).join(u'\n'));
        QVERIFY(sameAsStyled());
        info->setPlainText(text);
        w->closeInfo_Action();
        for (int i = 0; i < 20 && child<QTimer>(w, QStringLiteral("tmrInfo"))->isActive(); ++i)
            w->tmrInfo_Action();
        QCOMPARE(holder->y(), 515);
        QCOMPARE(list->height(), 409);
        QCOMPARE(search->y(), 479);

        list->setListIndex(2);
        const QString shown = list->Cell(2, 0);
        const QString path = CSFiles::ColourSystems()->value(QStringLiteral("X11 Farbnamen"));
        QVERIFY(QFile::rename(path, path + QStringLiteral(".away")));
        selectSystem(w, QStringLiteral("X11 Farbnamen"));
        QCOMPARE(child<QComboBox>(w, QStringLiteral("pmSystems"))->currentText(), QStringLiteral("Referenztafel A24"));
        QCOMPARE(list->Cell(2, 0), shown);
        QCOMPARE(w->ReportLines().at(0), QStringLiteral("Referenztafel A24"));
        QVERIFY(QFile::rename(path + QStringLiteral(".away"), path));
    }
    // The info panel's controls are made when it first slides up, in the order, places and look
    // they had when made with the window, and last in the keyboard order as before.
    void infoPanelBuiltWhenFirstShown()
    {
        wndColourValues* w = open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* holder = child<QWidget>(w, QStringLiteral("cvHolder"));
        const QStringList names{QStringLiteral("StaticText1"), QStringLiteral("cvinfoart"), QStringLiteral("closeInfo"),
                                QStringLiteral("efInfo")};
        for (const QString& name : names)
            QVERIFY2(!w->findChild<QWidget*>(name), qPrintable(name));
        QVERIFY(holder->findChildren<QWidget*>().isEmpty());

        selectSystem(w, QStringLiteral("Referenztafel A24"));
        w->iSysInfo_Action();
        for (int i = 0; i < 20 && child<QTimer>(w, QStringLiteral("tmrInfo"))->isActive(); ++i)
            w->tmrInfo_Action();
        QCOMPARE(holder->y(), 360);
        QStringList order;
        for (QObject* o : holder->children())
            if (o->isWidgetType())
                order << o->objectName();
        QCOMPARE(order, names);
        const QRect places[4] = {{6, 1, 155, 16}, {5, 22, 64, 64}, {222, 4, 14, 14}, {74, 22, 166, 127}};
        for (int i = 0; i < 4; ++i) {
            auto* c = child<QWidget>(holder, names[i]);
            QVERIFY2(c->isVisible(), qPrintable(names[i]));
            QCOMPARE(c->geometry(), places[i]);
        }
        QCOMPARE(child<QLabel>(holder, names[0])->font(), ToolWindow::PixelFont(10, true));
        auto* info = child<QTextEdit>(holder, names[3]);
        QCOMPARE(info->font(), ToolWindow::PixelFont(10));
        QVERIFY(info->isReadOnly());
        QCOMPARE(info->palette().color(QPalette::Base), QColor(Qt::white));
        QVERIFY(child<iButton>(holder, names[2])->iEnabled());
        QVERIFY(!info->toPlainText().isEmpty());
        QWidget* lastTabStop = nullptr;
        for (QWidget* x = w->nextInFocusChain(); x != w; x = x->nextInFocusChain())
            if (x->focusPolicy() & Qt::TabFocus)
                lastTabStop = x;
        QCOMPARE(lastTabStop, info);
        // Shown again, nothing is made twice.
        w->closeInfo_Action();
        for (int i = 0; i < 20 && child<QTimer>(w, QStringLiteral("tmrInfo"))->isActive(); ++i)
            w->tmrInfo_Action();
        w->iSysInfo_Action();
        QCOMPARE(holder->findChildren<QTextEdit*>().size(), 1);
        QCOMPARE(holder->findChildren<iButton*>().size(), 1);
    }

    // The system popup's list is made when it first pops up, and then has the 11-pixel font
    // of a box given that font the usual way; the copy notice, slid in, shows its grey plate
    // under its text as a fresh one of its size.
    void popupListAndCopyNoticeAsUsual()
    {
        StartColour::Chosen(QStringLiteral("2|70|0|0|0"));
        wndColourValues* w = open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* pm = child<QComboBox>(w, QStringLiteral("pmSystems"));
        QVERIFY(!pm->findChild<QAbstractItemView*>());
        const QFont f11 = ToolWindow::PixelFont(11);
        QCOMPARE(pm->font(), f11);
        QComboBox usual;
        usual.setFont(f11);
        for (int i = 0; i < pm->count(); ++i)
            usual.addItem(pm->itemText(i));
        QAbstractItemView* list = pm->view();
        QCOMPARE(list->font(), f11);
        QCOMPARE(list->font(), usual.view()->font());
        QCOMPARE(list->viewport()->font(), usual.view()->viewport()->font());
        QCOMPARE(list->window()->font(), usual.view()->window()->font());
        const QSize room(228, 200);
        list->resize(room);
        usual.view()->resize(room);
        QCOMPARE(list->grab().toImage(), usual.view()->grab().toImage());

        auto* msg = child<QWidget>(w, QStringLiteral("copymsg"));
        child<iButton>(w, QStringLiteral("extensions0"))->Push();
        for (int i = 0; i < 6; ++i)
            w->announce_Action();
        QCOMPARE(msg->y(), 475);
        // The plate under the text, as a fresh one of the notice's size on the window's ground.
        auto* text = child<QLabel>(w, QStringLiteral("xclip"));
        text->hide();
        const QImage shown = msg->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        text->show();
        QImage fresh(msg->size(), QImage::Format_ARGB32_Premultiplied);
        fresh.fill(msg->palette().color(QPalette::Window));
        QPainter(&fresh).drawImage(0, 0, ClipboardNotice::Plate(msg->size()));
        QCOMPARE(shown, fresh);
    }

    // An empty library: the list says why it is empty, no placeholder values are shown,
    // and nothing can be copied, reported or shown full screen.
    void emptyLibrary()
    {
        WithEmptyLibrary<wndColourValues>(folder, [&] {
            wndColourValues* w = open();
            w->show();
            auto* list = child<registeredListBox>(w, QStringLiteral("lstColors"));
            QCOMPARE(child<QComboBox>(w, QStringLiteral("pmSystems"))->count(), 0);
            QVERIFY(EmptyListNote::Of(list)->Showing());
            QCOMPARE(EmptyListNote::Of(list)->text(), EmptyListNote::NoSystemsText());
            for (const char* name : {"lblFieldValues0", "lblFieldValues1"})
                QVERIFY2(text(w, QLatin1String(name)).isEmpty(), name);
            for (const char* name : {"rgb_V0", "cmyk_K0", "cmyk_N3", "cmyk_Z2"})
                QVERIFY2(!child<QLabel>(w, QLatin1String(name))->isVisible(), name);
            for (iButton* b : w->findChildren<iButton*>())
                if (b->objectName().startsWith(QLatin1String("extensions")) || b->objectName().startsWith(QLatin1String("bFullScreen")))
                    QVERIFY2(!b->iEnabled(), qPrintable(b->objectName()));
        });
    }
};

QTEST_MAIN(ColourValuesWindowTest)
#include "wndColourValues_test.moc"
