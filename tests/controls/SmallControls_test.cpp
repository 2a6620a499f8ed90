/*
 * Exercises the program's small custom controls with Qt Test: masked-picture composition, the
 * clipboard notice's slide and backdrops, the empty-list note, the header bar barCanvas, the edit
 * field's clipboard keys, the splitter bar, the information panel, the moving bubble, the caption
 * block and the drag cursor. Most checks drive a control through its setters or through synthetic
 * mouse, key and timer events, then read pixels of its cached picture or of a grab of its window.
 * Two bar tests compare against references built here: formerBar redraws a bar's state from
 * scratch with QPainter, and barPaintsItsLatestState compares a bar changed step by step with one
 * given only its final state. The bar step lists are kept in the barRows member and reached
 * through a row index.
 */
#include "TestHelpers.h"
#include "controls/ClipboardNotice.h"
#include "controls/ControlMath.h"
#include "controls/ControlPaint.h"
#include "controls/EmptyListNote.h"
#include "controls/InfoCanvas.h"
#include "controls/barCanvas.h"
#include "controls/blockCanvas.h"
#include "controls/customcursor.h"
#include "controls/movingBubble.h"
#include "controls/vSplitter.h"
#include "controls/xcvaEditField.h"
#include "platform/pictures/Pictures.h"

#include <QClipboard>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTimer>
#include <QPainter>
#include <QtMath>

#include <functional>

using ControlMath::whole;

namespace {

// A 32 x 64 face: the upper half filled with a colour, the mask below opaque in a
// centred square only.
QImage face(const QColor& c)
{
    // The dragCursorFaces checks hold only if the lower half is read as a mask over the upper:
    // point (16, 16) falls on the black square and shows the colour, while (2, 2) falls on white
    // and comes out transparent.
    QImage img(32, 64, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(0, 0, 32, 32, c);
    // Rows 40 to 55 are rows 8 to 23 of the lower half, so the opaque square lies under points 8
    // to 23 of the 32 x 32 face.
    p.fillRect(8, 40, 16, 16, Qt::black);
    return img;
}

// A header bar's drawing as first written, from its state: the ground stretched from the
// "accbar" picture, every caption measured for the next one's place, the progress and the lines
// on top. Bars must keep drawing exactly this.
QImage formerBar(const barCanvas& b)
{
    const int w = b.width(), h = b.height();
    const qreal ratio = b.devicePixelRatioF();
    // The image is sized in device pixels, rounded up, and tagged with the ratio so painting stays
    // in widget coordinates; for example, 240 x 20 at ratio 1.5 gives 360 x 30.
    QImage pic(qCeil(w * ratio), qCeil(h * ratio), QImage::Format_ARGB32_Premultiplied);
    pic.setDevicePixelRatio(ratio);
    QPainter p(&pic);
    // A freshly constructed QImage holds uninitialised pixels, so the ground is written with
    // Source mode, which replaces them, alpha included, instead of blending over them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QImage bg = Pictures::Get(QStringLiteral("accbar"));
    if (!bg.isNull())
        p.drawImage(QRect(0, 0, w, h), bg, QRect(0, 0, qMin(128, bg.width()), qMin(20, bg.height())));
    else
        p.fillRect(0, 0, w, h, QColor(0xE8, 0xE8, 0xE8));
    // From here on, text, progress and lines blend over the ground.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // A disabled bar ignores TextColor and always uses the fixed grey.
    p.setPen(b.isEnabled() ? b.TextColor() : QColor(0x6C, 0x6C, 0x6C));
    QFont f = ControlPaint::font(QStringLiteral("System"), 10, b.Bold());
    f.setUnderline(b.Underline());
    QFontMetricsF fm(f);
    // The baseline centres the line height in the bar and is raised one pixel; whole turns the
    // real value into an integer pixel position.
    const int y = whole((h - fm.height()) / 2.0 + fm.ascent() - 1);
    p.setFont(f);
    p.drawText(QPoint(5, y), b.Caption());
    // The second caption starts 5 pixels after the first caption's advance, which is measured with
    // the first caption's own, possibly bold, metrics; for example, an advance of 60.4 puts it at
    // whole(70.4).
    const int x2 = whole(5 + fm.horizontalAdvance(b.Caption()) + 5);
    // Only the first caption can be bold; the second and dynamic captions are drawn plain but keep
    // the underline.
    f.setBold(false);
    p.setFont(f);
    QFontMetricsF fm2(f);
    p.drawText(QPoint(x2, y), b.SecondCaption());
    // The dynamic caption follows with the same 5-pixel gap, measured plain. Empty captions still
    // add their gaps: with an empty second caption, x3 = 5 + advance + 10, so 10 pixels separate
    // the first caption from the dynamic one.
    const int x3 = whole(x2 + 5 + fm2.horizontalAdvance(b.SecondCaption()));
    p.drawText(QPoint(x3, y), b.DinamicCaption());
    if (b.progressShown()) {
        // A 20 x 20 masked picture: the mask comes from the accbarblack picture and the colour is
        // one flat grey. Once composed, it is stretched over the filled width.
        ControlPaint::MaskedPicture mp(20, 20);
        QPainter m(&mp.mask);
        m.drawImage(QPoint(0, 0), Pictures::Get(QStringLiteral("accbarblack")));
        m.end();
        mp.pic.fill(QColor(0x55, 0x5A, 0x55));
        // The fill width is the value's share of the bar width: 0.35 at 240 gives whole(84.0). A
        // value of 0 gives 0 and draws nothing, which the "progress none" row relies on.
        const int pw = whole(b.Value() * w);
        if (pw > 0)
            p.drawImage(QRect(0, 0, pw, 20), mp.composed());
    }
    // The lines are grey while enabled and a lighter grey while disabled, whatever TextColor is.
    p.setPen(b.isEnabled() ? QColor(0x94, 0x94, 0x94) : QColor(0xE2, 0xE2, 0xE2));
    if (b.borderTop())
        p.drawLine(0, 0, w, 0);
    if (b.borderLeft())
        p.drawLine(0, 0, 0, h);
    // The bottom and right lines sit on the last row and column, h - 1 and w - 1, while the top
    // and left lines use 0.
    if (b.borderBottom())
        p.drawLine(0, h - 1, w, h - 1);
    if (b.borderRight())
        p.drawLine(w - 1, 0, w - 1, h);
    return pic;
}

}

// Qt Test runs each private slot as a test function; a slot ending in _data supplies the rows for
// the slot of the same name.
class SmallControlsTest : public QObject {
    Q_OBJECT

    // Rows of barPaintsItsLatestState: the changes made in turn, and the same state given at once.
    using BarStep = std::function<void(barCanvas&)>;
    // steps are applied in turn to one bar and final to a fresh bar; both must end up showing the
    // same pixels.
    struct BarRow { QList<BarStep> steps, final; };
    // Filled by barPaintsItsLatestState_data and indexed by its int column, so the lambdas never
    // enter the QTest data table.
    QList<BarRow> barRows;

private slots:
    // A masked picture is composed in one pass; it shows what the colours converted with their
    // alpha and then premultiplied show, on pictures of random colours and grey masks (all of
    // the grey levels at the ends), with and without a mask, at a device pixel ratio too; and
    // the same with the mask's grey levels as bytes.
    void maskedPictureComposedInOnePass()
    {
        // The fixed seed makes the random colours and grey levels the same on every run, so a
        // failure can be repeated.
        QRandomGenerator random(31);
        const struct { int w, h; qreal dpr; bool masked; } cases[] = {
            {24, 24, 1, true}, {135, 20, 1, true}, {7, 3, 2, true}, {33, 9, 1, false}, {1, 1, 1, true}};
        for (const auto& c : cases) {
            // The loops below use mp.pic's own size, so the ratio-2 case covers whatever pixel
            // size the picture gets.
            ControlPaint::MaskedPicture mp(c.w, c.h, c.dpr);
            for (int y = 0; y < mp.pic.height(); ++y)
                for (int x = 0; x < mp.pic.width(); ++x) {
                    // Alpha is forced to 255, so only the colour channels vary.
                    mp.pic.setPixel(x, y, random.generate() | 0xFF000000u);
                    // Where x + y is a multiple of 5, the grey is pinned to an end: 0 when the sum
                    // is even, 255 when odd. For example, (2, 3) gets 255, while (0, 0) and (4, 6)
                    // get 0; every other pixel is random. The 1 x 1 case therefore has grey 0.
                    const int grey = (x + y) % 5 == 0 ? 255 * ((x + y) % 2) : int(random.bounded(256));
                    mp.mask.setPixel(x, y, qRgb(grey, grey, grey));
                }
            if (!c.masked)
                mp.mask = QImage();
            QImage expected = mp.pic.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < expected.height(); ++y)
                for (int x = 0; x < expected.width(); ++x) {
                    const QRgb v = expected.pixel(x, y);
                    // Black in the mask is opaque and white transparent: grey 0 gives alpha 255,
                    // grey 255 gives 0 and grey 100 gives 155.
                    const int a = c.masked ? 255 - qGray(mp.mask.pixel(x, y)) : 255;
                    expected.setPixel(x, y, qRgba(qRed(v), qGreen(v), qBlue(v), a));
                }
            // Premultiplying last reproduces the rounding of a colour first given straight alpha;
            // the comparison below is exact, with no tolerance.
            expected = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage shown = mp.composed();
            QCOMPARE(shown.format(), QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(shown.devicePixelRatio(), c.dpr);
            QVERIFY2(shown == expected, qPrintable(QStringLiteral("%1 x %2").arg(c.w).arg(c.h)));
            // The same with the mask's grey levels held one byte a pixel.
            mp.mask = ControlPaint::GreyLevels(mp.mask);
            // Converting a null mask must give a null mask, and a real mask a non-null one.
            QVERIFY2(mp.mask.isNull() != c.masked, "mask");
            QVERIFY2(mp.composed() == expected, qPrintable(QStringLiteral("grey bytes, %1 x %2").arg(c.w).arg(c.h)));
        }
    }

    // The clipboard notice rises from below the edge in 7-pixel steps, stands on the edge for
    // 3.5 s, goes down again and stops its timer once it is below.
    void clipboardNoticeSlides()
    {
        QWidget host;
        host.resize(200, 100);
        QWidget notice(&host);
        notice.setGeometry(10, 101, 150, 34);
        QTimer timer;
        timer.setInterval(20);
        timer.start();
        // A negative direction means rising; the notice starts one pixel below the host's
        // 100-pixel height.
        int direction = -7;
        int ticks = 0;
        // The loop runs until the top reaches 100 - 34 = 66, where the notice stands fully inside;
        // the tick cap ends the loop if Step never gets there.
        while (notice.y() > 100 - 34 && ticks < 100) {
            QVERIFY(!ClipboardNotice::Step(&notice, 100, direction, &timer));
            ++ticks;
        }
        QCOMPARE(notice.y(), 66);
        // The path 101, 94, 87, 80, 73, 66 takes exactly five steps of 7, and the last step lands
        // on the edge.
        QCOMPARE(ticks, 5);
        // On arrival, Step turns the direction to +7 and sets the timer to the standing time; the
        // timer and direction are passed in, so the test can read both.
        QCOMPARE(timer.interval(), 3500);
        QCOMPARE(direction, 7);
        bool gone = false;
        // Step returns true only once the notice is below the host; the loop is capped at 100
        // steps.
        for (ticks = 0; !gone && ticks < 100; ++ticks)
            gone = ClipboardNotice::Step(&notice, 100, direction, &timer);
        QVERIFY(gone);
        QVERIFY(notice.y() > 100);
        QVERIFY(!timer.isActive());
        // After going away, the interval is back at the 20 ms the test started with.
        QCOMPARE(timer.interval(), 20);
    }

    // The notice's backdrops: mid grey, two thirds opaque, top corners rounded and bottom
    // corners square; or flat, opaque and square.
    void clipboardNoticePlates()
    {
        const QImage plate = ClipboardNotice::Plate(QSize(150, 34));
        QCOMPARE(plate.size(), QSize(150, 34));
        // The top corners are clear, while the bottom corners and the centre carry the colour; an
        // alpha of 170 out of 255 is the two-thirds opacity.
        QCOMPARE(plate.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(plate.pixelColor(149, 0).alpha(), 0);
        for (const QPoint p : {QPoint(75, 17), QPoint(0, 33), QPoint(149, 33)})
            QCOMPARE(plate.pixelColor(p), QColor(153, 153, 153, 170));
        const QImage flat = ClipboardNotice::FlatPlate(QSize(170, 35));
        QCOMPARE(flat.size(), QSize(170, 35));
        // Every corner of the flat plate is filled and fully opaque.
        for (const QPoint p : {QPoint(0, 0), QPoint(169, 0), QPoint(85, 17), QPoint(0, 34), QPoint(169, 34)})
            QCOMPARE(flat.pixelColor(p), QColor(153, 153, 153));
    }

    // An empty list shows its note over the whole viewport; rows hide it, and so does an
    // empty text.
    void emptyListNoteFollowsRows()
    {
        QTableWidget list(0, 1);
        list.resize(200, 120);
        // The list is shown before the note is set, and after each resize the note's geometry is
        // compared with the viewport's rect.
        list.show();
        EmptyListNote::Set(&list, QStringLiteral("Keine Farben"));
        EmptyListNote* note = EmptyListNote::Of(&list);
        QVERIFY(note->Showing());
        QCOMPARE(note->geometry(), list.viewport()->rect());
        // Mouse events pass through the note to the list underneath.
        QVERIFY(note->testAttribute(Qt::WA_TransparentForMouseEvents));
        list.setRowCount(3);
        QVERIFY(!note->Showing());
        list.setRowCount(0);
        QVERIFY(note->Showing());
        list.resize(300, 160);
        QCOMPARE(note->geometry(), list.viewport()->rect());
        EmptyListNote::Set(&list, QString());
        QVERIFY(!note->Showing());
        // Setting the text again, even to empty, reuses the same note rather than adding a second
        // one.
        QCOMPARE(EmptyListNote::Of(&list), note);
    }

    // The note looks as the grey, transparent style-sheet label it was: over an empty list and
    // a disabled one, with a text that wraps and one that does not.
    void emptyListNoteLooksAsUnderItsStyleSheet()
    {
        struct Row { const char* name; QString text; QSize size; bool enabled; };
        const Row rows[] = {
            {"short", EmptyListNote::NoColoursText(), {226, 100}, true},
            {"wrapped", EmptyListNote::NoSystemsText(), {226, 100}, true},
            {"narrow", EmptyListNote::NoSystemsText(), {120, 160}, true},
            {"disabled", EmptyListNote::NoSystemsText(), {226, 100}, false},
        };
        for (const Row& row : rows) {
            // Each row builds two lists: one carries the note, the other a hand-built label with
            // the former look. Their grabs must match pixel for pixel.
            QTableWidget noted(0, 1), styled(0, 1);
            for (QTableWidget* list : {&noted, &styled}) {
                list->resize(row.size);
                list->show();
            }
            EmptyListNote::Set(&noted, row.text);
            auto* old = new QLabel(row.text, styled.viewport());
            old->setAlignment(Qt::AlignCenter);
            old->setWordWrap(true);
            // Centre alignment, word wrap, an 8-pixel margin, grey text, a transparent ground and
            // an 11-pixel font are what the note must reproduce.
            old->setMargin(8);
            old->setStyleSheet(QStringLiteral("color: #7A7A7A; background: transparent"));
            QFont f = styled.font();
            f.setPixelSize(11);
            old->setFont(f);
            old->setGeometry(styled.viewport()->rect());
            old->show();
            // The enabled state changes after the text is set, on both lists, so the note has to
            // follow its list's state.
            noted.setEnabled(row.enabled);
            styled.setEnabled(row.enabled);
            QVERIFY2(noted.grab().toImage() == styled.grab().toImage(), row.name);
        }
    }

    // Header and status bar.
    void barCaptionsRedrawOnlyOnChange()
    {
        barCanvas b;
        b.resize(240, 20);
        b.open();
        b.setCaption(QStringLiteral("Farbsystem"));
        // The first picture() draws; the draw count is read after it, as the baseline.
        const QImage first = b.picture();
        const int draws = b.drawCount();
        b.setCaption(QStringLiteral("Farbsystem"));
        // An equal caption leaves both the picture and the draw count unchanged, so equal text is
        // caught before any redraw.
        QCOMPARE(b.picture(), first);
        QCOMPARE(b.drawCount(), draws);
        b.setBorderTop(false);   // unchanged border: still redraws
        b.picture();
        // A border setter redraws even when the value is the same.
        QCOMPARE(b.drawCount(), draws + 1);
    }

    void barFollowsANewWidthAtThePaint()
    {
        barCanvas b;
        b.resize(240, 20);
        b.open();
        b.setBorderRight(true);
        b.picture();   // drawn at 240
        b.resize(300, 20);
        // A resize alone keeps the 240-wide picture until the next paint; grab() paints, and the
        // picture is then redrawn at 300 with the right border on column 299.
        QCOMPARE(logicalSize(b.picture()).width(), 240);
        b.grab();
        QCOMPARE(logicalSize(b.picture()).width(), 300);
        QCOMPARE(QColor(px(b.picture(), 299, 10)), QColor(0x94, 0x94, 0x94));
        b.resize(300, 30);   // a new height alone keeps the old picture
        b.grab();
        // Only a new width causes a redraw at paint; the picture keeps its height of 20.
        QCOMPARE(logicalSize(b.picture()).height(), 20);
    }

    // A bar draws its state at the next paint, not at every setter: whatever changes come
    // between two paints, the window shows the same pixels as a bar given the final state at
    // once. Each row: changes made in turn, the window painted after each; the final state.
    void barPaintsItsLatestState_data()
    {
        using Step = BarStep;
        // Only a row index reaches QFETCH; the step lists go into barRows below.
        QTest::addColumn<int>("row");
        // Each helper captures its literal and builds the QString only when the step runs.
        const auto caption = [](const char* t) { return Step([t](barCanvas& b) { b.setCaption(QString::fromUtf8(t)); }); };
        const auto second = [](const char* t) { return Step([t](barCanvas& b) { b.setSecondCaption(QString::fromUtf8(t)); }); };
        const auto dynamic = [](const char* t) { return Step([t](barCanvas& b) { b.setDinamicCaption(QString::fromUtf8(t)); }); };
        const Step bold = [](barCanvas& b) { b.setBold(true); };
        const Step plain = [](barCanvas& b) { b.setBold(false); };
        const Step underline = [](barCanvas& b) { b.setUnderline(true); };
        const Step grey = [](barCanvas& b) { b.setTextColor(QColor(0x7F, 0x7F, 0x7F)); };
        const Step black = [](barCanvas& b) { b.setTextColor(QColor(0, 0, 0)); };
        const Step borders = [](barCanvas& b) { b.setBorderTop(true); b.setBorderBottom(true); b.setBorderRight(true); };
        const Step noRight = [](barCanvas& b) { b.setBorderRight(false); };
        const Step off = [](barCanvas& b) { b.Enable(false); };
        const Step on = [](barCanvas& b) { b.Enable(true); };
        const Step style = [](barCanvas& b) { b.SetStyle(true, true, QColor(0xA0, 0, 0)); };
        const Step progress = [](barCanvas& b) { b.ShowProgressBar(true); b.setValue(0.35); };
        const Step more = [](barCanvas& b) { b.setValue(0.8); };
        const Step noProgress = [](barCanvas& b) { b.ShowProgressBar(false); };
        const Step wider = [](barCanvas& b) { b.resize(320, 20); };
        const Step narrower = [](barCanvas& b) { b.resize(180, 20); };
        // final holds only what is still in effect at the end. For example, bold, black, plain,
        // grey leaves the caption and grey, and ending the progress leaves the caption alone.
        struct Row { const char* name; QList<Step> steps; QList<Step> final; };
        const QList<Row> rows = {
            {"captions one by one", {caption("Farbsystem"), second("DVL Classic"), dynamic("213 Farben")},
                {caption("Farbsystem"), second("DVL Classic"), dynamic("213 Farben")}},
            {"caption replaced", {caption("Pipette"), caption("Easy Matching")}, {caption("Easy Matching")}},
            {"header made active and passive", {caption("RGB"), bold, black, plain, grey}, {caption("RGB"), grey}},
            {"underlined in a style", {caption("Harmonie"), underline, style}, {caption("Harmonie"), style}},
            {"borders on and one off", {caption("Farbwerte"), borders, noRight},
                {caption("Farbwerte"), [](barCanvas& b) { b.setBorderTop(true); b.setBorderBottom(true); }}},
            {"disabled and enabled", {caption("Farbsystem"), off, on}, {caption("Farbsystem")}},
            {"disabled", {caption("Farbsystem"), borders, off}, {caption("Farbsystem"), borders, off}},
            {"progress moving", {caption("Suche"), progress, more}, {caption("Suche"), progress, more}},
            {"progress ended", {caption("Suche"), progress, more, noProgress}, {caption("Suche")}},
            {"wider after a caption", {caption("Farbsystem"), borders, wider}, {wider, caption("Farbsystem"), borders}},
            {"narrower with the captions", {narrower, caption("Farbsystem"), second("DVL Classic"), bold},
                {narrower, caption("Farbsystem"), second("DVL Classic"), bold}},
        };
        // The list is cleared first, so a second run of this function does not append after old
        // rows and shift the indices.
        barRows.clear();
        for (const Row& r : rows) {
            // The index is the position the row takes in barRows on the next line.
            QTest::newRow(r.name) << int(barRows.size());
            barRows.append({r.steps, r.final});
        }
    }
    void barPaintsItsLatestState()
    {
        QFETCH(int, row);
        const QList<BarStep>& steps = barRows[row].steps;
        const QList<BarStep>& final = barRows[row].final;
        // The window is shown before the grab; converting to RGB32 removes format differences
        // between grabs and the cached picture.
        const auto shown = [](barCanvas& b) {
            b.window()->show();
            return b.grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        QWidget stepWindow, freshWindow;
        // Each bar sits in its own window, and both start at 240 x 20.
        barCanvas stepped(&stepWindow), fresh(&freshWindow);
        for (barCanvas* b : {&stepped, &fresh}) {
            b->resize(240, 20);
            b->open();
        }
        // stepped is painted once before any change and once after each step, so every
        // intermediate state gets drawn.
        shown(stepped);
        for (const auto& step : steps) {
            step(stepped);
            shown(stepped);
        }
        // The same changes again with no paint between them.
        barCanvas unpainted(&stepWindow);
        // unpainted shares stepWindow but receives every step with no paint between them, so only
        // the state at its next paint counts.
        unpainted.resize(240, 20);
        unpainted.open();
        for (const auto& step : steps)
            step(unpainted);
        for (const auto& step : final)
            step(fresh);
        const QImage expected = shown(fresh);
        // The painted-each-step bar, the unpainted bar and the cached picture must all equal the
        // fresh bar's pixels.
        QCOMPARE(shown(stepped), expected);
        QCOMPARE(shown(unpainted), expected);
        QCOMPARE(stepped.picture().convertToFormat(QImage::Format_RGB32), expected);
    }

    // A bar draws what its first drawing drew, in every state: captions alone, in pairs and
    // all three (the later ones placed after the earlier), bold or plain, underlined, coloured,
    // disabled, with borders and progress, at bar sizes of the windows and odd ones; bars of one
    // size one after another.
    void barDrawsAsFirstWritten()
    {
        struct Row { const char* name; int w, h; const char* caption; const char* second; const char* dynamic;
            bool bold, underline, enabled, borders; double progress; };
        const Row rows[] = {
            {"panel header", 240, 20, "RGB, HLC, L*a*b*, CMYK", "", "", true, false, true, false, -1},
            {"panel header passive", 240, 20, "Farbsystem", "", "", false, false, true, false, -1},
            {"values header", 220, 20, "CMYK Zeitungsdruck", "", "", true, false, true, true, -1},
            {"wide", 440, 20, "Delta E", "", "", true, false, true, false, -1},
            {"two captions", 240, 20, "Farbsystem", "DVL Classic", "", true, false, true, false, -1},
            {"three captions", 320, 20, "Farbsystem", "DVL Classic", "213 Farben", false, false, true, true, -1},
            {"dynamic alone", 240, 20, "Suche", "", "12 Treffer", true, false, true, false, -1},
            {"second alone", 240, 20, "", "nur zweite", "", true, false, true, false, -1},
            {"nothing", 240, 20, "", "", "", false, false, true, true, -1},
            {"underlined", 180, 20, "Harmonie", "Ton", "", true, true, true, false, -1},
            {"disabled", 240, 20, "Farbsystem", "DVL Classic", "", true, false, false, true, -1},
            {"progress", 240, 20, "Suche", "", "", true, false, true, true, 0.35},
            {"progress none", 240, 20, "Suche", "", "", true, false, true, false, 0},
            {"taller", 240, 25, "Farbwerte", "Zweite", "", true, false, true, true, -1},
            {"narrow", 13, 20, "Farbsystem", "", "", true, false, true, true, -1},
            {"one pixel", 1, 1, "F", "", "", false, false, true, true, -1},
        };
        // All bars are children of this one window and are deleted with it; the bars of a row have
        // the same size and are created one after another.
        QWidget window;
        for (const Row& r : rows) {
            // Every row runs twice, once with black text and once with grey.
            for (const QColor& colour : {QColor(0, 0, 0), QColor(0x7F, 0x7F, 0x7F)}) {
                auto* b = new barCanvas(&window);
                b->resize(r.w, r.h);
                b->open();
                b->setCaption(QString::fromUtf8(r.caption));
                b->setSecondCaption(QString::fromUtf8(r.second));
                b->setDinamicCaption(QString::fromUtf8(r.dynamic));
                b->setBold(r.bold);
                b->setUnderline(r.underline);
                b->setTextColor(colour);
                b->setBorderTop(r.borders);
                b->setBorderBottom(r.borders);
                b->setBorderRight(r.borders);
                if (!r.enabled)
                    b->Enable(false);
                if (r.progress >= 0) {
                    b->ShowProgressBar(true);
                    b->setValue(r.progress);
                }
                // formerBar reads the state back through the bar's getters, so the reference draws
                // exactly what the setters stored.
                QVERIFY2(b->picture() == formerBar(*b), r.name);
            }
        }
    }

    void barProgressAndDisabledLook()
    {
        barCanvas b;
        b.resize(240, 20);
        b.open();
        b.setBorderBottom(true);
        // The ground colour is sampled at x 200 before any progress; no caption is set, and the
        // only border is the bottom one.
        const QColor background = QColor(px(b.picture(), 200, 10));
        b.ShowProgressBar(true);
        QCOMPARE(b.Value(), 0.0);
        b.setValue(0.5);
        QVERIFY(QColor(px(b.picture(), 100, 10)) != background);   // inside the 120-pixel fill
        // x 130 lies past 0.5 x 240 = 120, so the ground shows there.
        QCOMPARE(QColor(px(b.picture(), 130, 10)), background);
        // The bottom border on row 19 is drawn over the progress fill.
        QCOMPARE(QColor(px(b.picture(), 100, 19)), QColor(0x94, 0x94, 0x94));
        b.ShowProgressBar(false);
        // Hiding the progress resets the value to 0.
        QCOMPARE(b.Value(), 0.0);
        QCOMPARE(QColor(px(b.picture(), 100, 10)), background);
        b.Enable(false);
        // A disabled bar draws its lines in the lighter grey.
        QCOMPARE(QColor(px(b.picture(), 100, 19)), QColor(0xE2, 0xE2, 0xE2));
    }

    void barSplitter_data()
    {
        QTest::addColumn<int>("limitTop");
        QTest::addColumn<int>("limitBottom");
        QTest::addColumn<int>("targetTop");
        QTest::addColumn<int>("expectedTop");
        // The bar sits at y 200 in a 600-tall window; a target above LimitTop 160 is refused, and
        // the bar stays at 200.
        QTest::newRow("above LimitTop stays") << 160 << 456 << 100 << 200;
        QTest::newRow("inside the limits") << 160 << 456 << 300 << 300;
        // Without limits, the lowest top is 600 - 20 = 580, which puts the bar's bottom on the
        // window's bottom; 581 is refused.
        QTest::newRow("no limits: the window's bottom") << -1 << -1 << 580 << 580;
        QTest::newRow("no limits: beyond the bottom") << -1 << -1 << 581 << 200;
        QTest::newRow("no limits: the top") << -1 << -1 << 0 << 0;
    }
    void barSplitter()
    {
        QFETCH(int, limitTop);
        QFETCH(int, limitBottom);
        QFETCH(int, targetTop);
        QFETCH(int, expectedTop);
        QWidget window;
        window.resize(300, 600);
        barCanvas b(&window);
        // The press is 5 pixels into the bar, so dragging to targetTop - 200 + 5 in bar
        // coordinates moves the top to targetTop; for example, 300 - 200 + 5 = 105.
        b.setGeometry(0, 200, 300, 20);
        b.IsSplitter = true;
        b.LiveResize = true;
        b.LimitTop = limitTop;
        b.LimitBottom = limitBottom;
        b.open();
        QSignalSpy hostPress(&b, &barCanvas::MouseDown);
        QSignalSpy resize(&b, &barCanvas::ResizeAll);
        press(&b, {50, 5});
        // A splitter keeps its press to itself: MouseDown is not emitted.
        QCOMPARE(hostPress.count(), 0);
        drag(&b, {50, targetTop - 200 + 5});
        QCOMPARE(b.y(), expectedTop);
        // With LiveResize, ResizeAll fires during the drag only when the bar moved, and the
        // release adds none; a refused move emits nothing at all.
        QCOMPARE(resize.count(), expectedTop == 200 ? 0 : 1);
        release(&b, {50, 5});
        QCOMPARE(resize.count(), expectedTop == 200 ? 0 : 1);
    }

    void barResizeOnceAtReleaseWithoutLiveResize()
    {
        QWidget window;
        window.resize(300, 600);
        barCanvas b(&window);
        b.setGeometry(0, 200, 300, 20);
        b.IsSplitter = true;
        b.open();
        QSignalSpy resize(&b, &barCanvas::ResizeAll);
        // Without LiveResize, the release emits ResizeAll once, even when there was no drag.
        press(&b, {50, 5});
        release(&b, {50, 5});
        QCOMPARE(resize.count(), 1);
        // A host that claims the press of a plain bar also gets ResizeAll at the release.
        b.IsSplitter = false;
        // A handler that returns true claims the press of a non-splitter bar.
        b.MouseDownHandler = [](int, int) { return true; };
        press(&b, {50, 5});
        release(&b, {50, 5});
        QCOMPARE(resize.count(), 2);
    }

    // Edit field with clipboard keys.
    void clipboardKeys()
    {
        xcvaEditField f;
        f.setText(QStringLiteral("Namenlos"));
        QSignalSpy keys(&f, &xcvaEditField::KeyDown);
        QSignalSpy changed(&f, &QLineEdit::textChanged);
        // Ctrl+Shift+A selects all of the text; the test reads and writes the system clipboard.
        QTest::keyClick(&f, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.selectedText(), QStringLiteral("Namenlos"));
        QTest::keyClick(&f, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Namenlos"));
        // Selecting "Namen" and cutting it leaves "los" and puts the cut text on the clipboard.
        f.setSelection(0, 5);
        QTest::keyClick(&f, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(f.text(), QStringLiteral("los"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Namen"));
        QVERIFY(changed.count() >= 1);
        f.setCursorPosition(0);
        // Pasting at the start restores "Namenlos".
        QTest::keyClick(&f, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.text(), QStringLiteral("Namenlos"));
        QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);   // consumed, nothing happens
        QTest::keyClick(&f, Qt::Key_5, Qt::ControlModifier);
        QCOMPARE(f.text(), QStringLiteral("Namenlos"));
        // None of the Ctrl combinations reached KeyDown.
        QCOMPARE(keys.count(), 0);
        f.setCursorPosition(0);
        QTest::keyClick(&f, Qt::Key_X);   // without Ctrl: typed, and the host hears it
        QCOMPARE(f.text(), QStringLiteral("xNamenlos"));
        QCOMPARE(keys.count(), 1);
        // A handler that returns true for a key stops it from being typed, so "y" leaves the text
        // unchanged.
        f.KeyDownHandler = [](const QString& k) { return k == QLatin1String("y"); };
        QTest::keyClick(&f, Qt::Key_Y);
        QCOMPARE(f.text(), QStringLiteral("xNamenlos"));
    }

    // Splitter bar.
    void splitterStatesAndEvents()
    {
        vSplitter s;
        s.resize(8, 730);
        s.open();
        const QPoint arrowTip(2, 365);   // w/2 - 2, h/2: the tip of the left-pointing arrow
        QCOMPARE(QColor(px(s.picture(), arrowTip)), QColor(0xFF, 0x13, 0x20));
        hover(&s, {4, 100});
        // Hover sets State 1 and press sets State 2; each state draws the arrow tip in its own
        // colour.
        QCOMPARE(s.State(), 1);
        QCOMPARE(QColor(px(s.picture(), arrowTip)), QColor(0xFF, 0x00, 0x00));
        QStringList events;
        connect(&s, &vSplitter::ActionShrink, this, [&] { events << "shrink"; });
        connect(&s, &vSplitter::ActionGrow, this, [&] { events << "grow"; });
        press(&s, {4, 100});
        QCOMPARE(s.State(), 2);
        QCOMPARE(QColor(px(s.picture(), arrowTip)), QColor(0x55, 0x55, 0x55));
        release(&s, {4, 100});
        // Same spot again without moving: the press finds State 0 and is refused.
        press(&s, {4, 100});
        release(&s, {4, 100});
        QCOMPARE(events, QStringList({"shrink"}));
        // Each click after a fresh hover one pixel lower is accepted, and the emitted action
        // alternates: after the first shrink come grow, shrink, grow.
        for (int i = 0; i < 3; ++i) {
            hover(&s, {4, 101 + i});
            press(&s, {4, 101 + i});
            release(&s, {4, 101 + i});
        }
        QCOMPARE(events, QStringList({"shrink", "grow", "shrink", "grow"}));
        hover(&s, {4, 200});
        press(&s, {4, 200});
        release(&s, {0, 200});   // column 0 counts as outside
        QCOMPARE(events.size(), 4);
        // The refused release leaves Action at 1.
        QCOMPARE(s.Action, 1);
    }

    // Information panel.
    void infoPanel()
    {
        InfoCanvas c;
        c.resize(300, 200);
        // Offset, inset, gutter and text size are set before open, like the text.
        c.setTextOffset(80);
        c.setInset(7);
        c.setGutter(9);
        c.setTextSize(10);
        c.setText(QStringLiteral("Vorher gesetzt"));   // before open: only stored
        QVERIFY(c.picture().isNull());
        c.open();
        QCOMPARE(logicalSize(c.picture()), QSize(300, 200));   // what it shows
        QImage icon(10, 30, QImage::Format_RGB32);
        icon.fill(Qt::red);
        c.UpdateTo(QStringLiteral("Text"), icon);
        QCOMPARE(QColor(px(c.picture(), 7, 7)), QColor(Qt::red));
        // The 10 x 30 icon is scaled to 64 x 64 at the 7-pixel inset, covering 7 to 70 on both
        // axes; point 72 lies outside and shows white.
        QCOMPARE(QColor(px(c.picture(), 70, 70)), QColor(Qt::red));    // squeezed into 64 x 64
        QCOMPARE(QColor(px(c.picture(), 72, 72)), QColor(Qt::white));
        const int builds = c.buildCount();
        c.setWSize(300);
        // Setting the width it already has does not rebuild.
        QCOMPARE(c.buildCount(), builds);
        c.Background = QColor(0xF1, 0xF6, 0xFF);
        // A new Background shows only at the next build; until then the old white stays.
        QCOMPARE(QColor(px(c.picture(), 200, 150)), QColor(Qt::white));
        c.setWSize(400);
        QCOMPARE(c.width(), 400);
        QCOMPARE(logicalSize(c.picture()).width(), 400);
        QCOMPARE(QColor(px(c.picture(), 200, 150)), QColor(0xF1, 0xF6, 0xFF));
        // An empty text with a null icon clears the icon area to the current background.
        c.UpdateTo(QString(), QImage());
        QCOMPARE(QColor(px(c.picture(), 30, 30)), QColor(0xF1, 0xF6, 0xFF));
    }

    // A panel grown taller shows more of the drawing it had, with the background it was drawn
    // with, up to the 800 pixels the drawing is laid out on; as tall at its opening, it shows the
    // same pixels.
    void infoPanelGrownShowsMoreOfItsDrawing()
    {
        // The text is long enough to wrap into many lines, so a taller panel shows more of it.
        const QString text = QStringLiteral("Ein langer Text, der umbrochen wird. ").repeated(40);
        QImage icon(10, 30, QImage::Format_RGB32);
        icon.fill(Qt::red);
        const auto make = [&](InfoCanvas& c, int height) {
            c.resize(260, height);
            c.setTextOffset(80);
            c.setInset(7);
            c.setGutter(9);
            c.setTextSize(10);
            c.open();
            c.UpdateTo(text, icon);
        };
        // The heights lie below, at and above the 800-pixel drawing; at 900 only 800 pixels are
        // shown.
        const int heights[] = {344, 700, 800, 900};
        for (const int h : heights) {
            InfoCanvas grown, tall;
            make(grown, 77);
            make(tall, h);
            const int builds = grown.buildCount();
            grown.Background = QColor(0xF1, 0xF6, 0xFF);   // not drawn yet: the growth keeps the old one
            tall.Background = grown.Background;
            // Growing causes exactly one rebuild, and the result must equal a panel opened at that
            // height.
            grown.resize(260, h);
            const QImage shown = grown.picture();
            QCOMPARE(grown.buildCount(), builds + 1);
            QCOMPARE(logicalSize(shown), QSize(260, std::min(h, 800)));
            QCOMPARE(shown, tall.picture());
            grown.resize(260, 77);   // smaller again: the picture stays
            QCOMPARE(logicalSize(grown.picture()).height(), std::min(h, 800));
        }
    }

    // Moving bubble.
    void bubbleAnimation()
    {
        QWidget window;
        window.resize(700, 400);
        movingBubble b(&window);
        b.resize(20, 20);
        // The bubble is hidden before Start; the test expects Start to size it to the 60 x 60 it
        // was given.
        b.hide();
        QSignalSpy done(&b, &movingBubble::AnimationCompleted);
        b.Start(Qt::red, 100, 100, 10, 10, 586, 263, 60, 60, 0.75, 64, 0);
        QTimer* t = b.findChild<QTimer*>(QStringLiteral("moveTimer"));
        QVERIFY(t);
        // 11.71875 is 750 / 64, built from the 0.75 and 64 passed to Start.
        QCOMPARE(t->interval(), whole(11.71875));
        QCOMPARE(b.size(), QSize(60, 60));
        // The timer is fired by hand, not by the event loop, so the run takes no real time; the
        // 100-tick cap ends a run that never completes.
        int ticks = 0;
        while (done.isEmpty() && ticks < 100) {
            QVERIFY(fireTimer(t));
            ++ticks;
        }
        // The run takes one tick more than the 64 passed to Start.
        QCOMPARE(ticks, 65);
        QCOMPARE(b.cStep(), 65);
        QVERIFY(b.isHidden());
        QCOMPARE(b.cw(), 60.0);
        // Ends centred at (x2 - w1/2, y2 - h1/2).
        QCOMPARE(b.x(), whole(586 - 5 - 30.0));
        QCOMPARE(b.y(), whole(263 - 5 - 30.0));
    }

    void bubbleWithoutHiding()
    {
        QWidget window;
        movingBubble b(&window);
        b.HideAfterAnimation = false;
        QSignalSpy done(&b, &movingBubble::AnimationCompleted);
        b.Start(Qt::blue, 0, 0, 60, 60, 50, 50, 10, 10, 0.1, 2, 7);   // shrinking
        QCOMPARE(b.tag, 7);
        for (int i = 0; i < 3; ++i)
            QVERIFY(fireTimer(b.moveTimer()));
        // Three fires with a step count of 2 give exactly one AnimationCompleted.
        QCOMPARE(done.count(), 1);
        QVERIFY(!b.isHidden());
        // Fewer than one step counts as one: no division by zero.
        b.Start(Qt::blue, 0, 0, 10, 10, 50, 50, 20, 20, 0.5, 0, 0);
        QCOMPARE(b.totalSteps(), 1);
    }

    // Caption block.
    void blockOpacity_data()
    {
        QTest::addColumn<int>("opacity");
        QTest::addColumn<int>("level");
        // The level is 255 minus the opacity times 2.55; for example, 50 gives whole(127.5).
        QTest::newRow("90") << 90 << whole(255 - 90 * 2.55);
        QTest::newRow("50") << 50 << whole(255 - 50 * 2.55);
        QTest::newRow("100 opaque") << 100 << 0;
        QTest::newRow("0 invisible") << 0 << 255;
        // Opacity above 100 is held at the same level as 100, namely 0.
        QTest::newRow("beyond 100 held") << 120 << 0;
    }
    void blockOpacity()
    {
        QFETCH(int, opacity);
        QFETCH(int, level);
        blockCanvas b;
        b.resize(240, 383);
        b.setOpacity(opacity);
        QCOMPARE(b.maskLevel(), level);
        // The picture's alpha is 255 minus the level.
        QCOMPARE(qAlpha(px(b.picture(), 5, 5)), 255 - level);
    }

    void blockCaptionLines()
    {
        blockCanvas b;
        b.resize(240, 383);
        b.setOpacity(100);
        // The caption's lines are separated by CRLF.
        b.setCaption(QStringLiteral("1. Eins\r\n2. Zwei\r\n3. Drei"));
        const QImage img = b.picture();
        // Three separate lines of white text below the first baseline at whole(127.67).
        bool previous = false;
        int runs = 0;
        // Rows 100 to 199 are scanned, counting runs of rows where some pixel between x 10 and 229
        // has red above 0xD0; the blank rows between text lines end each run.
        for (int y = 100; y < 200; ++y) {
            bool ink = false;
            for (int x = 10; x < 230 && !ink; ++x)
                ink = qRed(px(img, x, y)) > 0xD0;
            if (ink && !previous)
                ++runs;
            previous = ink;
        }
        QCOMPARE(runs, 3);
        const qint64 key = img.cacheKey();
        b.setCaption(b.Caption());   // setters always rebuild
        // A new cacheKey means a new image was built.
        QVERIFY(b.picture().cacheKey() != key);
    }

    // Drag-cursor canvas.
    void dragCursorFaces()
    {
        customcursor c;
        c.resize(32, 32);
        c.face1 = face(Qt::green);
        c.face2 = face(Qt::red);
        c.state = 0;
        c.open();
        // open composes the picture once.
        QCOMPARE(c.composeCount(), 1);
        QCOMPARE(QColor(px(c.picture(), 16, 16)), QColor(Qt::green));
        QCOMPARE(qAlpha(px(c.picture(), 2, 2)), 0);
        c.setCursor(1);
        c.setCursor(1);
        // Two setCursor(1) calls compose only once: a face that is already shown is not composed
        // again.
        QCOMPARE(c.composeCount(), 2);
        QCOMPARE(QColor(px(c.picture(), 16, 16)), QColor(Qt::red));
        c.setCursor(3);   // no such face: fully opaque, the last picture stays
        QCOMPARE(qAlpha(px(c.picture(), 2, 2)), 255);
        QCOMPARE(QColor(px(c.picture(), 16, 16)), QColor(Qt::red));
        c.setCursor(2);   // face3 not set
        QCOMPARE(qAlpha(px(c.picture(), 2, 2)), 255);
    }

    void dragCursorWithoutSize()
    {
        customcursor c;
        // At zero size, open and setCursor leave the picture null.
        c.resize(0, 0);
        c.face1 = face(Qt::green);
        c.open();
        c.setCursor(0);
        QVERIFY(c.picture().isNull());
    }
};

// QTEST_MAIN supplies main; the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(SmallControlsTest)
#include "SmallControls_test.moc"
