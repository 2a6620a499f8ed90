/*
 * Draws the shell's pictures with QPainter when asked by name: ShellPicture matches the name
 * against fixed names and the tool table and calls one painter, returning a null image for any
 * other name. Every face strip goes through strip(), which paints frames 0 to 3 with the caller's
 * lambda and then derives frame 4 as a mask from frame 0's coverage; the other pictures are single
 * images. toolGlyph serves both the tool faces and the loaders, and logoMark the splash, loaders,
 * 3D backdrop and logo. Nothing is kept here; every call draws anew.
 */
#include "platform/pictures/PicturePainters.h"
#include "platform/pictures/Pictures.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <functional>

// The shell's pictures: palette backdrops and faces, splash, about and loader pictures,
// dialog button faces, the logo and the group pictures. One flat style: a dark frame,
// light rounded faces, and coloured glyphs.
namespace Pictures::Painters {

namespace {

// Face strips: four frames (normal, hover, pressed, disabled) and a fifth that is the
// transparency mask of the button (black opaque, white transparent), as the picture-strip
// button expects.
constexpr int kFrames = 5;

// The credit line printed on the splash under the row of chips.
QString AppCreditText() { return QStringLiteral("© Tavorin Farbwerkstatt"); }

QImage blank(int w, int h)
{
    // QImage's constructor leaves the pixels uninitialised, so the transparent fill is what gives
    // painters a clean start.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// A face strip: the painter is called once per frame with the frame's rectangle.
QImage strip(int w, int h, const std::function<void(QPainter&, int, const QRectF&)>& paint)
{
    // One image holds all five frames stacked: frame f occupies rows f*h to f*h+h-1, so a 35 x 35
    // face gives a 35 x 175 image.
    QImage img = blank(w, h * kFrames);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Only frames 0 to 3 are painted; save and restore around each call keep the pen, brush and
    // transforms one frame sets from reaching the next.
    for (int f = 0; f < kFrames - 1; ++f) {
        p.save();
        paint(p, f, QRectF(0, f * h, w, h));
        p.restore();
    }
    // The painter is ended before the raw pixel pass, so all painting is in the image when the
    // mask reads it.
    p.end();
    // The mask follows the coverage of the normal frame.
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        // Row y of frame 0 feeds row 4*h+y of the mask frame; what hover or pressed frames paint
        // outside frame 0's shape never reaches the mask.
        auto* dst = reinterpret_cast<QRgb*>(img.scanLine(4 * h + y));
        for (int x = 0; x < w; ++x) {
            // Coverage is inverted into opaque grey: alpha 255 gives 0 (black, opaque), alpha 0
            // gives 255 (white, transparent), and an antialiased edge at alpha 128 gives 127.
            const int v = 255 - qAlpha(src[x]);
            dst[x] = qRgba(v, v, v, 255);
        }
    }
    return img;
}

// A light rounded face with a hairline border; the hover frame gets the accent border.
void lightFace(QPainter& p, int frame, const QRectF& r, qreal radius = 5)
{
    // The half-pixel inset puts the 1-pixel pen on pixel centres, so the border is a crisp
    // hairline lying wholly inside the frame.
    const QRectF box = r.adjusted(0.5, 0.5, -0.5, -0.5);
    // Only frame 1 takes the accent border; the others, disabled included, take the grey one,
    // while faceFill gives each frame its fill.
    p.setPen(QPen(frame == 1 ? Style::Accent() : QColor(0x9A, 0xA1, 0xAA), 1));
    p.setBrush(faceFill(frame));
    p.drawRoundedRect(box, radius, radius);
}

QColor fade(QColor c, bool disabled)
{
    if (!disabled)
        return c;
    // For kRed (224, 79, 79) qGray gives 128, so the faded colour is (164, 164, 166): every colour
    // is pulled halfway toward a light, slightly blue grey.
    const int g = qGray(c.rgb());
    return QColor((g + 0xC8) / 2, (g + 0xC8) / 2, (g + 0xCC) / 2);
}

// Named colours shared by glyphs, logo and group pictures; kInk has the same value as
// Style::Background.
const QColor kRed(0xE0, 0x4F, 0x4F), kOrange(0xF0, 0x9A, 0x3E), kYellow(0xF2, 0xC9, 0x4C),
    kGreen(0x4C, 0xB0, 0x6A), kTeal(0x2F, 0xA6, 0xA0), kBlue(0x3D, 0x7F, 0xD9), kViolet(0x8A, 0x5C, 0xD0),
    kPink(0xD9, 0x5C, 0xA8), kInk(0x2B, 0x2E, 0x33), kGrey(0x8A, 0x91, 0x99);

// Eight hues in wheel order; gradients, petals, the small wheel and the logo index it directly.
const QColor kWheel[] = {kRed, kOrange, kYellow, kGreen, kTeal, kBlue, kViolet, kPink};

// The glyph of a tool, drawn into a square box.
void toolGlyph(QPainter& p, int tool, const QRectF& b, bool off)
{
    // Every coordinate is a fraction of the box width s, so one drawing fits the 16, 25 and 50
    // pixel boxes; the box's height is never read, so it is taken as square.
    const qreal s = b.width();
    const auto X = [&](qreal fx) { return b.left() + fx * s; };
    const auto Y = [&](qreal fy) { return b.top() + fy * s; };
    const auto R = [&](qreal x, qreal y, qreal w, qreal h) { return QRectF(X(x), Y(y), w * s, h * s); };
    // C fades a colour only when off is set; the white strokes and fills below are passed unfaded.
    const auto C = [&](const QColor& c) { return fade(c, off); };
    // The stroke grows with the box: s 16 gives 1.14, s 25 gives 1.79, s 50 gives 3.57, and it
    // never falls below one pixel.
    const qreal line = std::max<qreal>(1.0, s / 14.0);
    // The save and restore keep the antialiasing hint and any pen, brush or rotation of a glyph
    // off the caller's painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Values 0 to 12 come from positions in kToolPics, 13 only from the system-manager loader; any
    // other value draws nothing.
    switch (tool) {
    case 0: {   // colour values: a swatch beside value lines
        p.setPen(Qt::NoPen);
        p.setBrush(C(kBlue));
        p.drawRoundedRect(R(0.06, 0.12, 0.4, 0.76), s * 0.06, s * 0.06);
        p.setBrush(C(kInk));
        // Four bars 0.2 apart, the even ones 0.38 long and the odd ones 0.3.
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(R(0.56, 0.16 + i * 0.2, i % 2 ? 0.3 : 0.38, 0.09), s * 0.03, s * 0.03);
        break;
    }
    case 1: {   // variation: a 3 x 3 grid of shades around a centre colour
        p.setPen(Qt::NoPen);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // Columns step hue from 0.02 to 0.08 and value from 1.0 to 0.5; rows step
                // saturation from 0.45 to 0.70.
                QColor col = QColor::fromHsvF(0.02 + c * 0.03, 0.45 + 0.25 * r / 2.0, 1.0 - 0.25 * c);
                p.setBrush(C(col));
                p.drawRoundedRect(R(0.06 + c * 0.31, 0.06 + r * 0.31, 0.27, 0.27), s * 0.04, s * 0.04);
            }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(C(kInk), line));
        // The centre cell spans 0.37 to 0.64; this outline from 0.36 to 0.64 sits just around it.
        p.drawRoundedRect(R(0.36, 0.36, 0.28, 0.28), s * 0.04, s * 0.04);
        break;
    }
    case 2: {   // easy matching: a hue field with a crosshair
        QLinearGradient g(R(0.06, 0.1, 0.88, 0.8).topLeft(), R(0.06, 0.1, 0.88, 0.8).topRight());
        for (int i = 0; i < 8; ++i)
            g.setColorAt(i / 7.0, C(kWheel[i]));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(R(0.06, 0.1, 0.88, 0.8), s * 0.08, s * 0.08);
        p.setPen(QPen(Qt::white, line * 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(X(0.58), Y(0.46)), s * 0.14, s * 0.14);
        // The ring spans y 0.32 to 0.60, so these ticks from 0.2 and to 0.72 meet it above and
        // below.
        p.drawLine(QPointF(X(0.58), Y(0.2)), QPointF(X(0.58), Y(0.32)));
        p.drawLine(QPointF(X(0.58), Y(0.6)), QPointF(X(0.58), Y(0.72)));
        break;
    }
    case 3: {   // difference: two colours meeting, with a delta between them
        p.setPen(Qt::NoPen);
        p.setBrush(C(kTeal));
        p.drawRoundedRect(R(0.06, 0.14, 0.44, 0.72), s * 0.06, s * 0.06);
        p.setBrush(C(QColor(0x6F, 0xCB, 0xB9)));
        p.drawRoundedRect(R(0.5, 0.14, 0.44, 0.72), s * 0.06, s * 0.06);
        p.setBrush(Qt::white);
        QPolygonF tri;
        tri << QPointF(X(0.5), Y(0.3)) << QPointF(X(0.66), Y(0.66)) << QPointF(X(0.34), Y(0.66));
        p.drawPolygon(tri);
        break;
    }
    case 4: {   // barrier-free: a contrast disc, half dark and half light, in a ring
        p.setPen(QPen(C(kInk), line));
        p.setBrush(C(kYellow));
        p.drawEllipse(R(0.08, 0.08, 0.84, 0.84));
        p.setPen(Qt::NoPen);
        p.setBrush(C(kInk));
        // Qt angles run in sixteenths of a degree counter-clockwise from three o'clock, so a start
        // of 90 and span of 180 darken the left half of the disc.
        p.drawPie(R(0.08, 0.08, 0.84, 0.84), 90 * 16, 180 * 16);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(X(0.5), Y(0.5)), s * 0.12, s * 0.12);
        break;
    }
    case 5: {   // nearest colours: a target colour with three near matches
        p.setPen(Qt::NoPen);
        p.setBrush(C(kOrange));
        p.drawEllipse(R(0.06, 0.22, 0.52, 0.52));
        const QColor near[] = {QColor(0xF2, 0xA8, 0x55), QColor(0xE8, 0x8C, 0x32), QColor(0xF5, 0xB5, 0x6A)};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(C(near[i]));
            p.drawRoundedRect(R(0.68, 0.08 + i * 0.3, 0.26, 0.24), s * 0.04, s * 0.04);
        }
        p.setPen(QPen(C(kInk), line));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(R(0.06, 0.22, 0.52, 0.52));
        break;
    }
    case 6: {   // colour mood: fanned cards
        const QColor cards[] = {kPink, kViolet, kBlue};
        for (int i = 0; i < 3; ++i) {
            p.save();
            p.translate(X(0.5), Y(0.86));
            // Each card turns about the same pivot near the bottom, at -24, 0 and 24 degrees, and
            // is drawn upward from it, so they fan out; the last one drawn lies on top.
            p.rotate(-24 + i * 24);
            p.setPen(QPen(Qt::white, line));
            p.setBrush(C(cards[i]));
            p.drawRoundedRect(QRectF(-s * 0.16, -s * 0.72, s * 0.32, s * 0.72), s * 0.05, s * 0.05);
            p.restore();
        }
        break;
    }
    case 7: {   // 3D colour space: a cube with coloured faces
        // Seven points of a hexagon with its centre m: the top face is a-r-m-l, the left
        // l-m-bm-lb, the right m-r-rb-bm.
        const QPointF a(X(0.5), Y(0.06)), l(X(0.1), Y(0.28)), r(X(0.9), Y(0.28)), m(X(0.5), Y(0.5)),
            lb(X(0.1), Y(0.72)), rb(X(0.9), Y(0.72)), bm(X(0.5), Y(0.94));
        p.setPen(QPen(Qt::white, line * 0.8));
        p.setBrush(C(kYellow));
        p.drawPolygon(QPolygonF{a, r, m, l});
        p.setBrush(C(kRed));
        p.drawPolygon(QPolygonF{l, m, bm, lb});
        p.setBrush(C(kBlue));
        p.drawPolygon(QPolygonF{m, r, rb, bm});
        break;
    }
    case 8: {   // colour range: a gradient with a selected range
        // The gradient runs horizontally only, so the y of its end points does not matter.
        QLinearGradient g(QPointF(X(0.06), 0), QPointF(X(0.94), 0));
        g.setColorAt(0, C(kBlue));
        g.setColorAt(0.5, C(kGreen));
        g.setColorAt(1, C(kYellow));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(R(0.06, 0.36, 0.88, 0.28), s * 0.06, s * 0.06);
        p.setPen(QPen(C(kInk), line * 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(R(0.3, 0.22, 0.4, 0.56), s * 0.05, s * 0.05);
        break;
    }
    case 9: {   // harmony: petals around a centre
        for (int i = 0; i < 6; ++i) {
            p.save();
            p.translate(X(0.5), Y(0.5));
            p.rotate(i * 60);
            p.setPen(Qt::NoPen);
            // The index (i*4/3)%8 gives 0, 1, 2, 4, 5, 6 for the six petals, skipping green and
            // pink.
            p.setBrush(C(kWheel[(i * 4 / 3) % 8]));
            p.drawEllipse(QRectF(-s * 0.13, -s * 0.46, s * 0.26, s * 0.34));
            p.restore();
        }
        p.setBrush(Qt::white);
        p.setPen(QPen(C(kInk), line * 0.8));
        p.drawEllipse(QPointF(X(0.5), Y(0.5)), s * 0.11, s * 0.11);
        break;
    }
    case 10: {   // designer: a brush over a colour stroke
        p.setPen(Qt::NoPen);
        p.setBrush(C(kGreen));
        QPainterPath stroke;
        stroke.moveTo(X(0.06), Y(0.9));
        stroke.cubicTo(X(0.2), Y(0.6), X(0.35), Y(0.95), X(0.5), Y(0.7));
        stroke.lineTo(X(0.56), Y(0.8));
        stroke.cubicTo(X(0.4), Y(1.0), X(0.22), Y(0.8), X(0.06), Y(0.98));
        p.drawPath(stroke);
        p.save();
        // The brush is drawn in a frame turned 45 degrees about (0.6, 0.5): handle above, grey
        // ferrule just above the pivot, and the dark tip below it ending 0.26*s past the pivot.
        p.translate(X(0.6), Y(0.5));
        p.rotate(45);
        p.setBrush(C(QColor(0xB5, 0x83, 0x4F)));
        p.drawRoundedRect(QRectF(-s * 0.07, -s * 0.52, s * 0.14, s * 0.42), s * 0.05, s * 0.05);
        p.setBrush(C(kGrey));
        p.drawRect(QRectF(-s * 0.08, -s * 0.12, s * 0.16, s * 0.12));
        p.setBrush(C(kInk));
        QPainterPath tip;
        tip.moveTo(-s * 0.08, 0);
        tip.lineTo(s * 0.08, 0);
        tip.quadTo(s * 0.06, s * 0.18, 0, s * 0.26);
        tip.quadTo(-s * 0.06, s * 0.18, -s * 0.08, 0);
        p.drawPath(tip);
        p.restore();
        break;
    }
    case 11: {   // PDF test files: a sheet with a folded corner and colour chips
        QPainterPath sheet;
        sheet.moveTo(X(0.18), Y(0.04));
        sheet.lineTo(X(0.62), Y(0.04));
        sheet.lineTo(X(0.84), Y(0.26));
        sheet.lineTo(X(0.84), Y(0.96));
        sheet.lineTo(X(0.18), Y(0.96));
        sheet.closeSubpath();
        p.setPen(QPen(C(kInk), line));
        p.setBrush(Qt::white);
        p.drawPath(sheet);
        p.setBrush(C(QColor(0xDD, 0xE1, 0xE6)));
        // The folded corner fills the triangle cut from the sheet between (0.62, 0.04) and (0.84,
        // 0.26).
        p.drawPolygon(QPolygonF{QPointF(X(0.62), Y(0.04)), QPointF(X(0.62), Y(0.26)), QPointF(X(0.84), Y(0.26))});
        p.setPen(Qt::NoPen);
        const QColor chips[] = {kRed, kYellow, kGreen, kBlue};
        for (int i = 0; i < 4; ++i) {
            p.setBrush(C(chips[i]));
            // A 2 x 2 grid: i%2 picks the column and i/2 the row, at 0.23 pitch.
            p.drawRect(R(0.28 + (i % 2) * 0.23, 0.42 + (i / 2) * 0.23, 0.19, 0.19));
        }
        break;
    }
    case 12: {   // help: a question mark in a disc
        p.setPen(Qt::NoPen);
        p.setBrush(C(kBlue));
        p.drawEllipse(R(0.08, 0.08, 0.84, 0.84));
        QFont f;
        f.setBold(true);
        // The question mark scales with the box: s 16 gives 9 px, s 25 gives 15, s 50 gives 31,
        // never below 6.
        f.setPixelSize(std::max(6, int(s * 0.62)));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(R(0.08, 0.06, 0.84, 0.84), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case 13: {   // colour-system manager: stacked system cards
        const QColor cards[] = {kGreen, kBlue, kOrange};
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(Qt::white, line));
            p.setBrush(C(cards[i]));
            // Each card sits 0.12 right of and 0.14 below the one before and is drawn over it.
            p.drawRoundedRect(R(0.1 + i * 0.12, 0.1 + i * 0.14, 0.56, 0.52), s * 0.06, s * 0.06);
        }
        break;
    }
    default:
        break;
    }
    p.restore();
}

// Face strips of the tool buttons: size 1 large (158 x 35, the glyph in the square on the
// left, the caption beside it), 2 small (35 x 35), 3 mini (20 x 20).
QImage toolFace(int tool, int size)
{
    // Size 1 gives a 158 x 35 frame (a 158 x 175 strip), size 2 gives 35 x 35, any other value 20
    // x 20.
    const int w = size == 1 ? 158 : size == 2 ? 35 : 20;
    const int h = size == 1 ? 35 : size == 2 ? 35 : 20;
    return strip(w, h, [&](QPainter& p, int frame, const QRectF& r) {
        lightFace(p, frame, r, size == 3 ? 3 : 5);
        const bool off = frame == 3;
        QRectF g;
        // For sizes 1 and 2 the glyph takes a 25-pixel square 5 pixels in; only the mini face uses
        // a 16-pixel box at 2, matching its smaller corner radius.
        if (size == 1 || size == 2)
            g = QRectF(r.left() + 5, r.top() + 5, 25, 25);
        else
            g = QRectF(r.left() + 2, r.top() + 2, 16, 16);
        // The pressed glyph sinks by one pixel so the face reads as pushed in.
        if (frame == 2)
            g.translate(0, 1);
        toolGlyph(p, tool, g, off);
    });
}

// Small round mode buttons of the palette's title bar.
QImage modeFace(const QString& name, int side)
{
    return strip(side, side, [&](QPainter& p, int frame, const QRectF& r) {
        const bool close = name == QLatin1String("xclos");
        QColor fill = close ? QColor(0xE0, 0x5A, 0x4F) : QColor(0x9A, 0xA4, 0xB0);
        // Hover lightens and pressed darkens the base colour, while disabled ignores it and takes
        // a fixed dark grey, so a disabled close button is not red.
        if (frame == 1)
            fill = fill.lighter(120);
        else if (frame == 2)
            fill = fill.darker(125);
        else if (frame == 3)
            fill = QColor(0x55, 0x5A, 0x61);
        // The disc is inset by a pixel on each side: a 14-pixel side gives a 12-pixel disc.
        const QRectF d = r.adjusted(1, 1, -1, -1);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(d);
        // Frames 0 and 3 stay plain discs for every name but xpanel, whose small wheel shows in
        // all four frames.
        if (frame != 1 && frame != 2 && name != QLatin1String("xpanel"))
            return;   // symbols show on hover and press, like the title-bar buttons users know
        const qreal s = d.width();
        const QPointF c = d.center();
        // The pen scales with the disc: 12 / 9 gives 1.33, held at one pixel at least; round caps
        // keep the short strokes soft.
        p.setPen(QPen(QColor(0x20, 0x22, 0x26), std::max(1.0, s / 9.0), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        if (close) {
            p.drawLine(c + QPointF(-s * 0.2, -s * 0.2), c + QPointF(s * 0.2, s * 0.2));
            p.drawLine(c + QPointF(-s * 0.2, s * 0.2), c + QPointF(s * 0.2, -s * 0.2));
        } else if (name == QLatin1String("xmaxi")) {
            p.drawRect(QRectF(c.x() - s * 0.16, c.y() - s * 0.24, s * 0.32, s * 0.48));
        } else if (name == QLatin1String("xsmal")) {
            p.drawLine(c + QPointF(0, -s * 0.24), c + QPointF(0, s * 0.24));
        } else if (name == QLatin1String("xmini")) {
            p.drawLine(c + QPointF(-s * 0.24, 0), c + QPointF(s * 0.24, 0));
            p.drawLine(c + QPointF(-s * 0.24, -s * 0.14), c + QPointF(s * 0.24, -s * 0.14));
        } else if (name == QLatin1String("xinfo")) {
            p.drawLine(c + QPointF(-s * 0.22, s * 0.08), c + QPointF(s * 0.22, s * 0.08));
        } else if (name == QLatin1String("xpanel")) {
            // The colour picker: a small wheel.
            for (int i = 0; i < 6; ++i) {
                p.setPen(Qt::NoPen);
                // The same (i*4/3)%8 index as the petals; in the disabled frame the sectors are
                // faded.
                p.setBrush(fade(kWheel[(i * 4 / 3) % 8], frame == 3));
                // Six 60-degree sectors of a disc 0.64*s across, centred on the button.
                p.drawPie(QRectF(c.x() - s * 0.32, c.y() - s * 0.32, s * 0.64, s * 0.64), i * 60 * 16, 60 * 16);
            }
        }
    });
}

// The logo mark: a ring of coloured discs.
void logoMark(QPainter& p, const QPointF& c, qreal radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 8; ++i) {
        // Discs start at -90 degrees, the top, and step 45 degrees; with radius 60 their centres
        // lie 31.2 from c and each is 25.2 across in radius, so neighbours overlap.
        const qreal a = qDegreesToRadians(i * 45.0 - 90);
        QColor col = kWheel[i];
        col.setAlpha(230);
        p.setBrush(col);
        p.drawEllipse(QPointF(c.x() + std::cos(a) * radius * 0.52, c.y() + std::sin(a) * radius * 0.52),
                      radius * 0.42, radius * 0.42);
    }
    // The centre hole is painted in the backdrop colour rather than cleared, so on the transparent
    // logo it shows as a dark disc.
    p.setBrush(Style::Background());
    p.drawEllipse(c, radius * 0.26, radius * 0.26);
    p.restore();
}

QFont font(int px, bool bold = false)
{
    QFont f;
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// The splash and about picture.
QImage splash()
{
    // An opaque picture: the backdrop is filled, not left transparent.
    QImage img(499, 360, QImage::Format_ARGB32_Premultiplied);
    img.fill(Style::Background());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    logoMark(p, QPointF(124, 150), 74);
    p.setPen(Style::Ink());
    p.setFont(font(46, true));
    p.drawText(QRectF(222, 96, 270, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TAVORIN"));
    p.setFont(font(20));
    p.setPen(Style::Accent());
    p.drawText(QRectF(224, 150, 270, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("5.0"));
    p.setPen(QColor(0xAE, 0xB4, 0xBC));
    p.setFont(font(13));
    p.drawText(QRectF(224, 180, 260, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Farbreferenz für Gestaltung und Druck"));
    // A row of chips, one per hue.
    for (int i = 0; i < 16; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromHsvF(i / 16.0, 0.62, 0.92));
        p.drawRoundedRect(QRectF(80 + i * 25, 272, 21, 21), 4, 4);
    }
    p.setPen(QColor(0x8A, 0x91, 0x99));
    p.setFont(font(10));
    p.drawText(QRectF(80, 312, 400, 16), Qt::AlignLeft | Qt::AlignVCenter, AppCreditText());
    // The track under the progress bar.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A, 0x3F, 0x46));
    // This track at (80, 336) has the same 400 x 5 size as the progressBar picture.
    p.drawRoundedRect(QRectF(80, 336, 400, 5), 2, 2);
    return img;
}

QImage progressBar()
{
    QImage img(400, 5, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    QLinearGradient g(0, 0, 400, 0);
    for (int i = 0; i <= 8; ++i)
        g.setColorAt(i / 8.0, QColor::fromHsvF(std::fmod(0.58 + i / 8.0, 1.0), 0.6, 0.95));
    p.fillRect(img.rect(), g);
    return img;
}

// Loader pictures: 500 x 150, the tool's glyph and name; the bar runs along the bottom.
// A loader's backdrop; the track of its progress bar lies at the given rectangle.
QImage loader(int tool, const QString& title, const QRectF& track = QRectF(5, 138, 490, 5))
{
    // Layout: a light 70-pixel tile with a 50-pixel glyph on the left, title and status text to
    // its right, a small logo at the top right, and the track drawn last.
    QImage img(500, 150, QImage::Format_ARGB32_Premultiplied);
    img.fill(Style::Background());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xEC, 0xEE, 0xF1));
    p.drawRoundedRect(QRectF(30, 35, 70, 70), 12, 12);
    toolGlyph(p, tool, QRectF(40, 45, 50, 50), false);
    p.setPen(Style::Ink());
    p.setFont(font(24, true));
    p.drawText(QRectF(124, 40, 360, 32), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setPen(QColor(0xAE, 0xB4, 0xBC));
    p.setFont(font(12));
    p.drawText(QRectF(124, 74, 360, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("wird geladen …"));
    logoMark(p, QPointF(470, 24), 12);
    p.setBrush(QColor(0x3A, 0x3F, 0x46));
    p.setPen(Qt::NoPen);
    // Half the shorter side makes fully rounded ends: the default 490 x 5 track gives 2.5, the 285
    // x 7 one 3.5.
    const qreal corner = std::min(track.height(), track.width()) / 2;
    p.drawRoundedRect(track, corner, corner);
    return img;
}

// The backdrop of "3D Starting...": the tool's glyph and name, a line of what is happening and,
// under it, the track of the progress bar (x 20, y 98, up to 286 wide).
QImage startingSpace3D()
{
    QImage img(500, 150, QImage::Format_ARGB32_Premultiplied);
    img.fill(Style::Background());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xEC, 0xEE, 0xF1));
    p.drawRoundedRect(QRectF(400, 35, 70, 70), 12, 12);
    // Glyph 7 is the cube; the tile and glyph sit on the right here, mirroring the loaders.
    toolGlyph(p, 7, QRectF(410, 45, 50, 50), false);
    p.setPen(Style::Ink());
    p.setFont(font(24, true));
    p.drawText(QRectF(20, 30, 360, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("3D Farbraum"));
    p.setPen(QColor(0xAE, 0xB4, 0xBC));
    p.setFont(font(12));
    p.drawText(QRectF(20, 64, 360, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Farbraumgrenzen werden aufgebaut …"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A, 0x3F, 0x46));
    // The track's corner radius of 2 is fixed here rather than derived from its size as in the
    // loaders.
    p.drawRoundedRect(QRectF(20, 98, 286, 5), 2, 2);
    logoMark(p, QPointF(470, 124), 12);
    return img;
}

// The palette's backdrop: a title strip over the dark frame. ttitlq is the narrow form of the
// vertical icons, whose title block holds the four mode buttons in two rows. The picture ends
// with the accent line below the strip: the palette fills the frame below in its backdrop
// colour itself.
QImage paletteBackdrop(bool narrow)
{
    // Wide gives 350 x 22 (a 21-row strip and the accent row); narrow gives 37 x 37 (a 36-row
    // strip and the accent row).
    const int w = narrow ? 37 : 350;
    const int strip = narrow ? 36 : 21;
    const int h = strip + 1;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Style::Background());
    QPainter p(&img);
    p.fillRect(QRect(0, 0, w, strip), QColor(0x1E, 0x21, 0x25));
    p.fillRect(QRect(0, strip, w, 1), Style::Accent());
    // A faint hue line along the very top.
    QLinearGradient g(0, 0, w, 0);
    // Seven stops from hue 0 to 0.999 run once around the wheel along the top row, which
    // overwrites the strip's first row.
    for (int i = 0; i <= 6; ++i)
        g.setColorAt(i / 6.0, QColor::fromHsvF(i / 6.0 * 0.999, 0.55, 0.9));
    p.fillRect(QRect(0, 0, w, 1), g);
    return img;
}

QImage emptyFace(int w, int h)
{
    // No glyph: the light face with its border in each frame and the mask from frame 0.
    return strip(w, h, [&](QPainter& p, int frame, const QRectF& r) { lightFace(p, frame, r, 5); });
}

QImage fullscreenFace(bool expand)
{
    QImage img = strip(24, 24, [&](QPainter& p, int frame, const QRectF& r) {
        p.setPen(Qt::NoPen);
        // Its own dark fills rather than faceFill; frame 3 falls to the normal fill here and is
        // replaced after the strip is built.
        QColor fill = frame == 1 ? QColor(0x3A, 0x3F, 0x46) : frame == 2 ? QColor(0x15, 0x17, 0x1A) : QColor(0x2B, 0x2E, 0x33);
        p.setBrush(fill);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 5, 5);
        p.setPen(QPen(QColor(0xF0, 0xF0, 0xF0), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF c = r.center();
        const qreal o = 6, i = 2;
        for (int q = 0; q < 4; ++q) {
            // q runs through the four corners: q%2 picks the x sign and q/2 the y sign.
            const qreal sx = q % 2 ? 1 : -1, sy = q / 2 ? 1 : -1;
            const QPointF outer = c + QPointF(sx * o, sy * o);
            const QPointF inner = c + QPointF(sx * i, sy * i);
            const QPointF tip = expand ? outer : inner;
            // Expand puts the arrowhead at the outer end with strokes turned back toward the
            // centre, so arrows point outward; collapse puts it at the inner end with strokes
            // turned away, so they point inward.
            const qreal d = expand ? -3.2 : 3.2;
            p.drawLine(inner, outer);
            p.drawLine(tip, tip + QPointF(sx * d, 0));
            p.drawLine(tip, tip + QPointF(0, sy * d));
        }
    });
    // The mask was already made from frame 0 inside strip(), so remaking frame 3 here leaves it
    // untouched.
    FadeDisabledFrame(img, 24, 24);
    return img;
}

QImage logo()
{
    QImage img = blank(128, 128);
    QPainter p(&img);
    // The painter has no antialiasing hint of its own; logoMark sets it while it draws.
    logoMark(p, QPointF(64, 64), 60);
    return img;
}

// The generic picture of a colour system: a fan of chips.
QImage genericSystem()
{
    QImage img(128, 128, QImage::Format_ARGB32_Premultiplied);
    // Opaque light background, unlike the transparent group pictures.
    img.fill(QColor(0xF4, 0xF5, 0xF7));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 7; ++i) {
        p.save();
        p.translate(64, 108);
        // Seven cards from -36 to +36 degrees in 12-degree steps around the pivot (64, 108), each
        // 88 high above it; the pivot dot is drawn last over their bases.
        p.rotate(-36 + i * 12);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor::fromHsvF(i / 7.0, 0.6, 0.9));
        p.drawRoundedRect(QRectF(-12, -88, 24, 88), 4, 4);
        p.restore();
    }
    p.setBrush(Style::Background());
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(64, 108), 5, 5);
    return img;
}

// Group pictures of the library: 32 x 32.
QImage groupPicture(const QString& kind)
{
    QImage img = blank(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const auto chips = [&](const QList<QColor>& cols) {
        for (int i = 0; i < cols.size(); ++i) {
            p.setPen(QPen(Qt::white, 1));
            p.setBrush(cols[i]);
            // With n chips, chip i sits 6 pixels further right and its top rises 2 pixels per
            // chip; every bottom lands at y 27, e.g. for three chips the tops are at 9, 7 and 5.
            p.drawRoundedRect(QRectF(3 + i * 6, 5 + (cols.size() - 1 - i) * 2, 14, 22 - (cols.size() - 1 - i) * 2), 2, 2);
        }
    };
    if (kind == QLatin1String("alibrary")) {
        const QColor books[] = {kRed, kYellow, kGreen, kBlue};
        for (int i = 0; i < 4; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(books[i]);
            // Books are 7 pixels apart; odd ones start 3 pixels lower and are 3 shorter, so all
            // end at y 29 on the shelf.
            p.drawRoundedRect(QRectF(3 + i * 7, 4 + (i % 2) * 3, 6, 25 - (i % 2) * 3), 1.5, 1.5);
        }
        p.fillRect(QRectF(1, 29, 30, 2), kInk);
    } else if (kind == QLatin1String("aclfgroup")) {
        chips({kOrange, kGreen, kViolet});
    } else if (kind == QLatin1String("argbgroup")) {
        chips({QColor(0xE5, 0x39, 0x35), QColor(0x43, 0xA0, 0x47), QColor(0x1E, 0x88, 0xE5)});
    } else if (kind == QLatin1String("acmykgroup")) {
        chips({QColor(0x00, 0xA3, 0xE0), QColor(0xE0, 0x1E, 0x84), QColor(0xF5, 0xE1, 0x00), kInk});
    } else {   // adefgroup: a user group, a folder
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(0xF2, 0xC9, 0x4C));
        QPainterPath f;
        f.moveTo(2, 8);
        f.lineTo(12, 8);
        f.lineTo(15, 11);
        f.lineTo(30, 11);
        f.lineTo(30, 27);
        f.lineTo(2, 27);
        f.closeSubpath();
        p.drawPath(f);
    }
    return img;
}

struct ToolPics {
    const char* large;
    const char* small;
    const char* mini;
};
// Each row's position is the glyph index toolGlyph draws; the large, small and mini names pick
// sizes 1, 2 and 3.
const ToolPics kToolPics[13] = {
    {"tool11", "tool12", "tool13"}, {"tool21", "tool22", "tool23"}, {"tool31", "tool32", "tool33"},
    {"tool41", "tool42", "tool43"}, {"toolf1", "toolf2", "toolf3"}, {"tool51", "tool52", "tool53"},
    {"tool61", "tool62", "tool63"}, {"tool71", "tool72", "tool73"}, {"tool81", "tool82", "tool83"},
    {"tool91", "tool92", "tool93"}, {"toolb1", "toolb2", "toolb3"}, {"toolc1", "toolc2", "toolc3"},
    {"toold1", "toold2", "toold3"}};

}   // namespace

QImage ShellPicture(const QString& name)
{
    // Tool names are checked first; the first match draws and returns at once.
    for (int t = 0; t < 13; ++t) {
        if (name == QLatin1String(kToolPics[t].large))
            return toolFace(t, 1);
        if (name == QLatin1String(kToolPics[t].small))
            return toolFace(t, 2);
        if (name == QLatin1String(kToolPics[t].mini))
            return toolFace(t, 3);
    }
    // Title-bar buttons are 14 pixels square; the colour-picker button is 16.
    if (name == QLatin1String("xclos") || name == QLatin1String("xmaxi") || name == QLatin1String("xsmal")
        || name == QLatin1String("xmini") || name == QLatin1String("xinfo"))
        return modeFace(name, 14);
    if (name == QLatin1String("xpanel"))
        return modeFace(name, 16);
    if (name == QLatin1String("ttitle"))
        return paletteBackdrop(false);
    if (name == QLatin1String("ttitlq"))
        return paletteBackdrop(true);
    if (name == QLatin1String("iwtvr5_d"))
        return splash();
    if (name == QLatin1String("ibar"))
        return progressBar();
    if (name == QLatin1String("iw3ds_d"))
        return startingSpace3D();
    if (name == QLatin1String("lw_pdf_d"))
        return loader(11, QStringLiteral("PDF Testdateien"));
    if (name == QLatin1String("lw_designer_E"))   // the colour designer's bar: 285 x 7 at (179, 129)
        return loader(10, QStringLiteral("ColourDesigner"), QRectF(179, 129, 285, 7));
    if (name == QLatin1String("Iw_Sysmanager_D"))
        return loader(13, QStringLiteral("Farbsystem-Manager"));
    if (name == QLatin1String("emptyface24"))
        return emptyFace(55, 24);
    if (name == QLatin1String("emptyfacewide24"))
        return emptyFace(130, 24);
    if (name == QLatin1String("fsexpand24"))
        return fullscreenFace(true);
    if (name == QLatin1String("fscollapse24"))
        return fullscreenFace(false);
    if (name == QLatin1String("tvr5_logo"))
        return logo();
    if (name == QLatin1String("GenericCLF"))
        return genericSystem();
    if (name == QLatin1String("alibrary") || name == QLatin1String("aclfgroup") || name == QLatin1String("argbgroup")
        || name == QLatin1String("acmykgroup") || name == QLatin1String("adefgroup"))
        return groupPicture(name);
    // A null image tells Pictures to ask the next painter.
    return {};
}

}
