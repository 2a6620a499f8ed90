/*
 * Draws each custom control once on a fixed light backdrop and saves a PNG for each under
 * TEST_OUTPUT_DIR/controls. save() places the control 8 pixels inside a plain frame, grabs the
 * frame, writes the picture and checks that at least a tenth of the control's own area differs
 * from the backdrop. It returns that area, so the slots can compare states of one control, such as
 * plain against disabled or one cursor face against another. initTestCase creates the output
 * folder before the other slots run.
 */
#include "TestHelpers.h"
#include "controls/HLCDoubleSlider.h"
#include "controls/InfoCanvas.h"
#include "controls/SearchField.h"
#include "controls/barCanvas.h"
#include "controls/blockCanvas.h"
#include "controls/customcursor.h"
#include "controls/doubleEditField.h"
#include "controls/doubleSlider.h"
#include "controls/hSlider.h"
#include "controls/iButton.h"
#include "controls/movingBubble.h"
#include "controls/swatchscroll.h"
#include "controls/vSlider.h"
#include "controls/vSplitter.h"
#include "controls/xcvaEditField.h"
#include "platform/pictures/Pictures.h"

#include <QDir>
#include <QLineEdit>
#include <QVBoxLayout>

// Renders every control once on a plain window backdrop and saves the pictures to
// TEST_OUTPUT_DIR/controls, so that they can be looked at; each must draw something.
class ControlsRenderTest : public QObject {
    Q_OBJECT

    QString outDir;

    // Grabs the control on the backdrop, saves the picture and returns the control's own part.
    QImage save(QWidget* w, const QString& name)
    {
        // The frame is 16 pixels larger than the control, giving an 8-pixel backdrop margin on
        // each side.
        QWidget frame;
        frame.setAutoFillBackground(true);
        QPalette pal = frame.palette();
        pal.setColor(QPalette::Window, QColor(0xEE, 0xEF, 0xF1));
        frame.setPalette(pal);
        frame.resize(w->width() + 16, w->height() + 16);
        // The control becomes the frame's child so that the grab paints it.
        w->setParent(&frame);
        w->move(8, 8);
        frame.show();
        const QImage img = frame.grab().toImage();
        // Detaching before return stops the frame, which is destroyed at the end of this function,
        // from deleting a control the caller owns.
        w->setParent(nullptr);
        // QVERIFY returns from its function on failure, and this function returns an image, so the
        // checks sit in lambdas that return void.
        [&] {
            QVERIFY(!img.isNull());
            QVERIFY(img.save(outDir + QLatin1Char('/') + name + QStringLiteral(".png")));
        }();
        // Crops the margins away, leaving only the control's rectangle.
        const QImage own = img.copy(8, 8, img.width() - 16, img.height() - 16);
        // The control draws its area, not a stray pixel: at least a tenth of it is not backdrop.
        const QRgb bg = img.pixel(1, 1);
        qint64 drawn = 0;
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x)
                drawn += own.pixel(x, y) != bg;
        const qint64 area = qint64(own.width()) * own.height();
        // A 300 by 20 bar has 6000 pixels, so at least 600 must differ from the backdrop.
        [&] { QVERIFY2(drawn * 10 >= area, qPrintable(QStringLiteral("%1: %2 of %3 pixels drawn").arg(name).arg(drawn).arg(area))); }();
        return own;
    }

    // How many pixels of a picture lie within a few steps of a colour.
    static int pixelsOf(const QImage& img, const QColor& c, int tolerance = 6)
    {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor p = img.pixelColor(x, y);
                // A pixel counts when each of its channels is within the tolerance, 6 steps by
                // default.
                n += qAbs(p.red() - c.red()) <= tolerance && qAbs(p.green() - c.green()) <= tolerance
                     && qAbs(p.blue() - c.blue()) <= tolerance;
            }
        return n;
    }

private slots:
    void initTestCase()
    {
        outDir = QStringLiteral(TEST_OUTPUT_DIR) + QStringLiteral("/controls");
        // mkpath also creates any missing parent folders.
        QDir().mkpath(outDir);
    }

    void buttons()
    {
        for (const char* face : {"colexport24", "harmoniesI20", "tabadd", "info20"}) {
            iButton b;
            const QImage strip = Pictures::Get(QString::fromLatin1(face));
            QVERIFY2(!strip.isNull(), face);
            // The button is one fifth of its strip's height, so it shows one slice of the strip at
            // a time.
            b.resize(strip.width(), strip.height() / 5);
            b.Faces = strip;
            b.open();
            save(&b, QStringLiteral("iButton_%1").arg(QString::fromLatin1(face)));
        }
        iButton split;
        split.resize(160, 20);
        split.Faces = Pictures::Get(QStringLiteral("face:160x20"));
        split.setCaption(QStringLiteral("Coated"));
        split.HasMenu = true;
        split.MenuEntries = QStringLiteral("Coated|Uncoated|Newspaper");
        split.open();
        save(&split, QStringLiteral("iButton_split"));
        iButton plain;
        plain.resize(120, 24);
        plain.setCaption(QStringLiteral("Abbrechen"));
        plain.open();
        // After open the face is reset to a null image, so the button draws without a strip.
        plain.ResetFace(QImage());
        save(&plain, QStringLiteral("iButton_nostrip"));
    }

    void bars()
    {
        barCanvas b;
        b.resize(300, 20);
        b.setCaption(QStringLiteral("Farbsystem"));
        b.setBold(true);
        b.setSecondCaption(QStringLiteral("DVL Classic"));
        b.setDinamicCaption(QStringLiteral("213 Farben"));
        b.setBorderBottom(true);
        b.open();
        const QImage plain = save(&b, QStringLiteral("barCanvas"));
        b.ShowProgressBar(true);
        b.setValue(0.4);
        // Turning on the progress bar must change the picture.
        QVERIFY2(save(&b, QStringLiteral("barCanvas_progress")) != plain, "the progress bar shows");
        // The progress bar is hidden again, so the disabled picture differs from the plain one
        // only by the enabled state.
        b.ShowProgressBar(false);
        b.Enable(false);
        QVERIFY2(save(&b, QStringLiteral("barCanvas_disabled")) != plain, "a disabled bar looks disabled");
    }

    void fields()
    {
        doubleEditField f;
        f.resize(50, 20);
        f.open();
        f.ResetTo(1, -128, 128);
        f.setDoubleValue(-12.5);
        save(&f, QStringLiteral("doubleEditField"));
        SearchField s;
        s.resize(276, 20);
        s.open();
        s.efSearch()->setText(QStringLiteral("Grün"));
        save(&s, QStringLiteral("SearchField"));
        xcvaEditField x;
        x.resize(200, 20);
        x.setText(QStringLiteral("Namenlos"));
        save(&x, QStringLiteral("xcvaEditField"));
    }

    void sliders()
    {
        hSlider h;
        h.resize(249, 18);
        h.Min = 200;
        h.Max = 400;
        h.KnobColor = QColor(0x55, 0x5A, 0x55);
        h.open();
        h.setValue(300);
        save(&h, QStringLiteral("hSlider"));
        vSlider v;
        v.resize(12, 78);
        v.Min = 1;
        v.Max = 11;
        v.PageStep = 2;
        v.open();
        v.setValue(5);
        save(&v, QStringLiteral("vSlider"));
        doubleSlider d;
        d.resize(122, 22);
        d.open();
        d.SetValues(25, 50, 75);
        save(&d, QStringLiteral("doubleSlider"));
        // Each entry gives a slider type, a width and a maximum, and type -1 is drawn as well.
        const struct { int type; int w; int max; } kinds[] = {{0, 383, 360}, {1, 184, 100}, {2, 186, 135}, {3, 223, 100}, {6, 223, 100}, {-1, 223, 100}};
        for (const auto& k : kinds) {
            HLCDoubleSlider s;
            s.resize(k.w, 22);
            s.HLCType = k.type;
            s.Maximum = k.max;
            s.hasMiddle = false;
            s.knobColor = QColor(0x3D, 0x4A, 0x63);
            s.open();
            // The knobs sit at a fifth, a half and four fifths of the maximum: for 360 that is 72,
            // 180 and 288.
            s.SetValues(k.max / 5, k.max / 2, k.max * 4 / 5);
            save(&s, QStringLiteral("HLCDoubleSlider_%1").arg(k.type));
        }
        HLCDoubleSlider r;
        r.resize(383, 22);
        r.HLCType = 0;
        r.Maximum = 360;
        r.hasMiddle = false;
        r.open();
        r.SetValues(60, 180, 300);
        r.Reverse();
        // The reversed picture is kept as the reference for the disabled state below.
        const QImage reversed = save(&r, QStringLiteral("HLCDoubleSlider_reversed"));
        r.Enable(false);
        QVERIFY2(save(&r, QStringLiteral("HLCDoubleSlider_disabled")) != reversed, "a disabled slider looks disabled");
    }

    void others()
    {
        swatchscroll s;
        s.resize(400, 20);
        s.open();
        for (int i = 0; i < 12; ++i)
            s.AddColor(QColor::fromHsv(i * 30, 180, 230), QString::number(i), true);
        s.setColorIndex(4);
        const QImage swatches = save(&s, QStringLiteral("swatchscroll"));
        // Only the first four swatches must each show at least 20 pixels of their own colour.
        for (int i = 0; i < 4; ++i)
            QVERIFY2(pixelsOf(swatches, QColor::fromHsv(i * 30, 180, 230)) >= 20, qPrintable(QStringLiteral("swatch %1").arg(i)));
        vSplitter sp;
        sp.resize(8, 120);
        sp.open();
        save(&sp, QStringLiteral("vSplitter"));
        InfoCanvas info;
        info.resize(320, 140);
        info.setTextOffset(80);
        info.setInset(7);
        info.setGutter(9);
        info.setTextSize(10);
        info.open();
        info.UpdateTo(QStringLiteral("Ein Farbsystem mit 213 Farben. Die Werte sind für D50 gemessen und als L*a*b* gespeichert."),
                      Pictures::Get(QStringLiteral("harmoniesI20")).copy(0, 0, 20, 20));
        save(&info, QStringLiteral("InfoCanvas"));
        blockCanvas block;
        block.resize(240, 160);
        block.setOpacity(90);
        block.setCaption(QStringLiteral("1. Bild laden\r\n2. Farben wählen\r\n3. Ergebnis sichern"));
        save(&block, QStringLiteral("blockCanvas"));
        customcursor cur;
        cur.resize(32, 32);
        cur.face1 = Pictures::Get(QStringLiteral("cursadd"));
        cur.face2 = Pictures::Get(QStringLiteral("cursnotallowed"));
        cur.face3 = Pictures::Get(QStringLiteral("cursnew"));
        cur.open();
        const QImage add = save(&cur, QStringLiteral("customcursor_add"));
        // Each cursor index is saved separately, and all three pictures must differ from each
        // other.
        cur.setCursor(1);
        const QImage notAllowed = save(&cur, QStringLiteral("customcursor_notallowed"));
        cur.setCursor(2);
        const QImage made = save(&cur, QStringLiteral("customcursor_new"));
        QVERIFY2(add != notAllowed && notAllowed != made && add != made, "each cursor shows its own face");
        QWidget host;
        host.resize(100, 100);
        // The bubble is created inside a host widget and started there, then detached before it is
        // grabbed.
        movingBubble b(&host);
        b.Start(QColor(0x2F, 0x6F, 0xB3), 30, 30, 40, 40, 30, 30, 40, 40, 0.1, 1, 0);
        b.setParent(nullptr);
        save(&b, QStringLiteral("movingBubble"));
    }
};

// QTEST_MAIN supplies the application object and runs the private slots. Because the class with
// Q_OBJECT is defined in this source file, the file's own moc output is included after it.
QTEST_MAIN(ControlsRenderTest)
#include "ControlsRender_test.moc"
