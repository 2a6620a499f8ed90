#include "../ToolsFixture.h"

#include "app/ToolsActions.h"
#include "controls/barCanvas.h"
#include "controls/iButton.h"
#include "controls/pick/OpenGLCanvas.h"
#include "controls/swatchscroll.h"
#include "inputpanel/ColorInputPanel.h"
#include "platform/shell/ToolRegistry.h"
#include "tools/difference/wndEasyMatching.h"

#include "../../support/WindowActivation.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QShortcut>
#include <QTimer>
#include <QOpenGLWidget>
#include <QtTest>

#include <memory>

class EasyMatchingWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ToolsProgramFolder> folder;

    static wndEasyMatching* open()
    {
        if (auto* w = wndEasyMatching::Existing()) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        wndEasyMatching* w = wndEasyMatching::Get();
        w->resize(800, 601);
        return w;
    }
    template <typename T> static T* child(QWidget* w, const QString& name)
    {
        T* c = w->findChild<T*>(name);
        if (!c)
            qWarning("no control %s", qPrintable(name));
        return c;
    }
    static void check(wndEasyMatching* w, std::initializer_list<int> on)
    {
        for (int i = 0; i < 4; ++i)
            child<QCheckBox>(w, QStringLiteral("copyCHECKS%1").arg(i))->setChecked(std::find(on.begin(), on.end(), i) != on.end());
    }
    // A press at (x0, y0), one drag event to (x1, y1) and the release there.
    static void drag(wndEasyMatching* w, int x0, int y0, int x1, int y1, bool hue = false, bool replace = false)
    {
        w->cvColor_MouseDown(x0, y0, hue);
        w->cvColor_MouseDrag(x1, y1);
        w->cvColor_MouseUp(x1, y1, replace);
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        folder = std::make_unique<ToolsProgramFolder>();
        ToolsActions::RegisterTools();
    }
    void cleanupTestCase()
    {
        for (const ToolRow& row : ToolRegistry::Rows())
            if (row.existing)
                if (QWidget* w = row.existing())
                    delete w;
        folder.reset();
    }

    // The window opens on a neutral grey, HLC 0 70 0, whatever the start colour, and is
    // titled with it; nothing is copied before the first drag.
    void opensOnNeutralGrey()
    {
        wndEasyMatching* w = open();
        QCOMPARE(w->Content()->size(), QSize(800, 601));
        QCOMPARE(w->HLC(), (std::array<double, 3>{0, 70, 0}));
        const CompleteColor& c = w->Selection();
        QCOMPARE(w->windowTitle(), QStringLiteral("TAVORIN • Easy Matching • HLC ") + c.HLCStringS()
                                       + QStringLiteral(" • RGB ") + c.RGBStringS());
        QCOMPARE(c.HLCStringS(), QStringLiteral("0 70 0"));
        auto* field = child<OpenGLCanvas>(w, QStringLiteral("cvColor"));
        QCOMPARE(field->geometry(), QRect(0, 0, 800, 561));
        QCOMPARE(field->BackColor(), w->currentColor());
        QCOMPARE(child<swatchscroll>(w, QStringLiteral("swatchbook"))->geometry(), QRect(0, 561, 800, 20));
        QCOMPARE(child<iButton>(w, QStringLiteral("sendTo3"))->geometry(), QRect(390, 581, 130, 20));
        QCOMPARE(child<barCanvas>(w, QStringLiteral("statusbar"))->geometry(), QRect(540, 581, 260, 20));
        QCOMPARE(w->CopyText(), QStringLiteral("\n"));
        w->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/easymatching_open.png"));
        // The copy key is the window's own, not a program-wide poll.
        QCOMPARE(child<QShortcut>(w, QStringLiteral("copyKey"))->context(), Qt::WindowShortcut);
    }

    // Each drag step is a share of the window's width: hue turns once per width (right
    // lowers it), chroma goes up to 135 per width, lightness 100 per width upwards.
    void dragSteps()
    {
        wndEasyMatching* w = open();
        w->cvColor_MouseDown(400, 300, true);
        w->cvColor_MouseDrag(401, 300);
        QCOMPARE(w->HLC()[0], 359.55);
        w->cvColor_MouseDrag(400, 300);
        QCOMPARE(w->HLC()[0], 360.0);   // exactly 360 stays
        w->cvColor_MouseDrag(399, 300);
        QCOMPARE(w->HLC()[0], 360 + 0.45 - 360);   // past 360 it wraps
        w->cvColor_MouseDrag(400, 300);
        w->cvColor_MouseUp(400, 300, false);   // back at the press point: no swatch
        QCOMPARE(child<swatchscroll>(w, QStringLiteral("swatchbook"))->Colors.size(), 0);
        QCOMPARE(w->Copies()[0], QString());

        w = open();
        w->cvColor_MouseDown(100, 300, false);
        w->cvColor_MouseDrag(180, 220);
        QCOMPARE(w->HLC()[2], 80 / 800.0 * 135);
        QCOMPARE(w->HLC()[1], 70 + 80 / 800.0 * 100);
        QCOMPARE(w->HLC()[0], 0.0);
        // Beyond a limit the value holds, and the way back moves it at once.
        w->cvColor_MouseDrag(180, -2000);
        QCOMPARE(w->HLC()[1], 100.0);
        w->cvColor_MouseDrag(180, -1992);
        QCOMPARE(w->HLC()[1], 99.0);
        w->cvColor_MouseDrag(-2000, -1992);
        QCOMPARE(w->HLC()[2], 0.0);
    }

    // A finished drag adds a swatch after the selected one and fills the copy texts; with
    // Ctrl held at the release it replaces the selected swatch.
    void releaseAddsOrReplaces()
    {
        wndEasyMatching* w = open();
        auto* strip = child<swatchscroll>(w, QStringLiteral("swatchbook"));
        drag(w, 100, 300, 180, 300);
        QCOMPARE(strip->Colors.size(), 1);
        QCOMPARE(strip->Values[0], w->Selection().HLCStringS());
        QCOMPARE(strip->Colors[0], w->currentColor());
        const CompleteColor& c = w->Selection();
        QCOMPARE(w->Copies(), (std::array<QString, 4>{c.HexaRGBString(), c.RGBString(), c.HLCString(), c.LabString()}));
        drag(w, 100, 300, 100, 200);
        QCOMPARE(strip->Colors.size(), 2);
        QCOMPARE(strip->ColorIndex(), 1);
        drag(w, 100, 300, 140, 300, false, true);
        QCOMPARE(strip->Colors.size(), 2);
        QCOMPARE(strip->Values[1], w->Selection().HLCStringS());
    }

    // The copy key copies the checked formats in the order Hex, RGB, HLC, L*a*b*, each on
    // a line of its own.
    void copyTexts()
    {
        wndEasyMatching* w = open();
        check(w, {});
        w->copyKey_Action();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        drag(w, 100, 300, 260, 200);
        const CompleteColor& c = w->Selection();
        check(w, {0});
        w->copyKey_Action();
        QCOMPARE(QGuiApplication::clipboard()->text(), c.HexaRGBString() + u'\n');
        QVERIFY(c.HexaRGBString().startsWith(u'#') && c.HexaRGBString().size() == 7);
        check(w, {1, 3});
        w->copyKey_Action();
        QCOMPARE(QGuiApplication::clipboard()->text(), c.RGBString() + u'\n' + c.LabString() + u'\n');
        check(w, {0, 1, 2, 3});
        QCOMPARE(w->CopyText().split(u'\n').size(), 5);
    }

    // The colour field is one flat colour painted without OpenGL: the window holds no
    // OpenGL surface, and what it shows is the field's colour.
    void fieldIsPaintedWithoutOpenGL()
    {
        wndEasyMatching* w = open();
        auto* field = child<OpenGLCanvas>(w, QStringLiteral("cvColor"));
        QVERIFY(field->PainterOnly());
        QVERIFY(!field->usesOpenGL());
        QVERIFY(w->findChildren<QOpenGLWidget*>().isEmpty());
        drag(w, 100, 300, 260, 200);
        const QImage shown = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), field->BackColor());
        QCOMPARE(field->BackColor(), w->currentColor());
        // Every pixel of the field is its colour: on opening, after chroma and hue drags, with
        // the help panel in (a shorter field) and in a larger window.
        const auto wholeField = [&field](const QColor& colour) {
            QImage flat(field->size(), QImage::Format_RGB32);
            flat.fill(colour);
            return field->grab().toImage().convertToFormat(QImage::Format_RGB32) == flat;
        };
        w = open();
        field = child<OpenGLCanvas>(w, QStringLiteral("cvColor"));
        QVERIFY(wholeField(w->currentColor()));
        drag(w, 100, 300, 500, 100);
        QVERIFY(wholeField(w->currentColor()));
        drag(w, 100, 300, 300, 300, true);
        QVERIFY(wholeField(w->currentColor()));
        w->info_Action();
        for (int i = 0; i < 100 && child<QTimer>(w, QStringLiteral("rollhelp"))->isActive(); ++i)
            w->rollhelp_Action();
        QCOMPARE(field->y(), 45);
        QVERIFY(wholeField(w->currentColor()));
        w->resize(1000, 700);
        QCOMPARE(field->width(), 1000);
        QVERIFY(wholeField(w->currentColor()));
    }

    // The field's own mouse events: a drag with the primary button changes chroma and
    // lightness, one with the secondary button the hue; each release adds a swatch.
    void mouseOnTheField()
    {
        wndEasyMatching* w = open();
        auto* field = child<OpenGLCanvas>(w, QStringLiteral("cvColor"));
        auto* strip = child<swatchscroll>(w, QStringLiteral("swatchbook"));
        auto send = [field](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent e(type, at, field->mapToGlobal(at), button, held, Qt::NoModifier);
            QApplication::sendEvent(field, &e);
        };
        send(QEvent::MouseButtonPress, {100, 300}, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, {180, 300}, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, {180, 300}, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(w->HLC()[2], 80 / 800.0 * 135);
        QCOMPARE(strip->Colors.size(), 1);
        send(QEvent::MouseButtonPress, {400, 300}, Qt::RightButton, Qt::RightButton);
        send(QEvent::MouseMove, {440, 300}, Qt::NoButton, Qt::RightButton);
        send(QEvent::MouseButtonRelease, {440, 300}, Qt::RightButton, Qt::NoButton);
        QCOMPARE(w->HLC()[0], 360 - 40 / 800.0 * 360);
        QCOMPARE(strip->Colors.size(), 2);
    }

    // Ctrl+C copies while the easy matching window is active, and only then: a Ctrl+C in
    // another window of the program keeps that window's clipboard text.
    void copyKeyIsTheWindowsOwn()
    {
        wndEasyMatching* w = open();
        drag(w, 100, 300, 260, 200);
        check(w, {0});
        TAVORIN_ACTIVATE(w);
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), w->Selection().HexaRGBString() + u'\n');

        QWidget other;
        other.resize(200, 100);
        TAVORIN_ACTIVATE(&other);
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QTest::keyClick(&other, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    // Choosing a swatch restores its rounded colour, and the next drag starts from it;
    // pointing at a swatch shows its values in the status bar.
    void swatchChoiceAndHover()
    {
        wndEasyMatching* w = open();
        w->swatchbook_ColorChanged(QStringLiteral("124 50 30"));
        QCOMPARE(w->Selection().HLCStringS(), QStringLiteral("124 50 30"));
        QCOMPARE(w->HLC()[0], 124.0);
        QCOMPARE(w->HLC()[2], 30.0);
        QCOMPARE(w->Copies()[2], w->Selection().HLCString());
        QCOMPARE(child<OpenGLCanvas>(w, QStringLiteral("cvColor"))->BackColor(), w->currentColor());
        QVERIFY(w->windowTitle().contains(QStringLiteral("HLC 124 50 30")));
        w->swatchbook_ColorChanged(QStringLiteral("7"));   // missing fields count as 0
        QCOMPARE(w->Selection().HLCStringS(), QStringLiteral("7 0 0"));

        auto* bar = child<barCanvas>(w, QStringLiteral("statusbar"));
        w->swatchbook_OverColor(QStringLiteral("124 50 30"));
        QCOMPARE(bar->Caption(), QStringLiteral("   "));
        QCOMPARE(bar->SecondCaption(), QStringLiteral("HLC 124 50 30"));
        w->swatchbook_OverColor(QString());
        QCOMPARE(bar->SecondCaption(), QString());
        w->swatchbook_OverColor(QStringLiteral("1 2 3"));
        w->swatchbook_MouseExit();
        QCOMPARE(bar->Caption(), QString());
    }

    // The help panel rolls in 5 pixels a tick (15 ticks the first time), pushing the field
    // down, and rolls out in 16; the info button is off while the panel is in.
    void helpPanelRolls()
    {
        wndEasyMatching* w = open();
        auto* help = child<QWidget>(w, QStringLiteral("cvhelp"));
        auto* field = child<OpenGLCanvas>(w, QStringLiteral("cvColor"));
        auto* info = child<iButton>(w, QStringLiteral("info"));
        auto* timer = child<QTimer>(w, QStringLiteral("rollhelp"));
        QCOMPARE(help->y(), -71);
        w->info_Action();
        QVERIFY(timer->isActive());
        int ticks = 0;
        while (timer->isActive() && ticks < 100) {
            w->rollhelp_Action();
            ++ticks;
        }
        QCOMPARE(ticks, 15);
        for (int i = 0; i < 6; ++i)
            drag(w, 100, 300, 100 + 60 * i, 300 - 25 * i, i % 2 == 1);
        w->swatchbook_OverColor(child<swatchscroll>(w, QStringLiteral("swatchbook"))->Values.value(2));
        w->grab().save(QStringLiteral(TEST_OUTPUT_DIR "/easymatching_help_swatches.png"));
        QCOMPARE(help->y(), 0);
        QCOMPARE(field->geometry(), QRect(0, 45, 800, 601 - 85));
        QVERIFY(!info->iEnabled());
        w->closehelp_Action();
        ticks = 0;
        while (timer->isActive() && ticks < 100) {
            w->rollhelp_Action();
            ++ticks;
        }
        QCOMPARE(ticks, 16);
        QCOMPARE(help->y(), -80);
        QVERIFY(info->iEnabled());
        // The field still reaches from above the top edge down to the strip.
        QCOMPARE(field->y() + field->height(), 561);
        auto* strip = child<swatchscroll>(w, QStringLiteral("swatchbook"));
        QCOMPARE(strip->backdrop().deviceIndependentSize().toSize(), QSize(800, 20));
        w->resize(1000, 700);
        QCOMPARE(field->y() + field->height(), 660);
        QCOMPARE(strip->geometry(), QRect(0, 660, 1000, 20));
        // The strip is drawn anew for its new width.
        QCOMPARE(strip->backdrop().deviceIndependentSize().toSize(), QSize(1000, 20));
    }

    // Sending: the target tool opens with the colour in its input panel, as if typed there.
    // The buttons send the current colour rounded to whole H, L and C; the strip's menu
    // sends the values of the swatch it was opened on.
    void sendToReachesTheTargetPanel()
    {
        wndEasyMatching* w = open();
        w->swatchbook_ColorChanged(QStringLiteral("124 50 30"));
        w->cvColor_MouseDown(400, 300, true);
        w->cvColor_MouseDrag(399, 300);   // H 124.45, sent as 124
        const ToolRow* row = ToolRegistry::BySendSlot(0);
        QVERIFY(row);
        if (QWidget* old = row->existing())
            delete old;
        w->sendTo_Action(0);
        QWidget* nearest = row->existing();
        QVERIFY(nearest && nearest->isVisible());
        auto* panel = nearest->findChild<ColorInputPanel*>(QStringLiteral("inputColor"));
        QVERIFY(panel);
        QCOMPARE(panel->getColor()->H, 124.0);
        QCOMPARE(panel->getColor()->C, std::round(w->HLC()[2]));

        w->swatchbook_SendTo(0, QStringLiteral("200 40 25"));
        QCOMPARE(panel->getColor()->H, 200.0);
        QCOMPARE(panel->getColor()->C, 25.0);
        // The easy matching colour does not change.
        QCOMPARE(w->HLC()[0], 124.45);

        // A tool without an input panel still opens; numbers outside 0..3 do nothing.
        w->sendTo_Action(1);
        QVERIFY(ToolRegistry::BySendSlot(1)->existing()->isVisible());
        w->swatchbook_SendTo(7, QStringLiteral("1 2 3"));
    }
};

QTEST_MAIN(EasyMatchingWindowTest)
#include "wndEasyMatching_test.moc"
