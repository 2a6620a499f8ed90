// Writes the colour designer's image kit into data/Images:
//   Pictures/<key>.png       a scene of 1600 x 1200 drawn by code: flat shapes with light
//                            gradients, joints, seams and soft shadows, so that a recoloured
//                            region keeps a natural shading;
//   Masks/<key>_mask.png     the same shapes filled with one flat key colour per region, drawn
//                            without anti-aliasing (black: no region);
//   Masks/<key>_masks.txt    the legend: header "ge|en", then per region its key as nine digits
//                            padded to 12 bytes and its German and English names (UTF-8, LF);
//   Thumbs/<key>.png         the kit's thumbnail, drawn as the designer draws missing ones.
// Everything is computed from fixed numbers (no random source), so a rerun gives the same files.
// Usage: tavorin_designerkit <data/Images folder>
#include "designer/PicFiles.h"
#include "designer/RegionLegend.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <functional>

namespace {

// Size of every photograph and mask.
constexpr int W = 1600;
constexpr int H = 1200;

// A small deterministic hash for per-brick and per-plank variation.
double vary(int a, int b)
{
    // Mixes the two integers with wrapping unsigned multiplies and shift-xors, then keeps h % 1000
    // as a fraction in 0 .. 0.999 in steps of 0.001. It uses no state or random source, so the
    // same pair always gives the same variation on every rerun.
    uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<double>(h % 1000u) / 1000.0; // 0 .. 0.999
}

// Multiplies each channel by f and clamps it at 1. For example, red 226 with f = 1.12 gives 253,
// and red 240 with f = 1.12 is clipped to 255. The result is opaque whatever the input's alpha
// was.
QColor scaled(QColor c, double f)
{
    return QColor::fromRgbF(std::min(1.0f, static_cast<float>(c.redF() * f)),
                            std::min(1.0f, static_cast<float>(c.greenF() * f)),
                            std::min(1.0f, static_cast<float>(c.blueF() * f)));
}

using Shader = std::function<void(QPainter&, const QRectF&)>;

// One legend entry: the mask key and the region's German and English names.
struct RegionName {
    QRgb key;
    QString german;
    QString english;
};

// A photograph and a mask painted in lockstep. A later shape overwrites earlier ones in both
// images, so the order of fills decides which region a pixel belongs to. The names are kept in the
// order region() is called, which becomes the legend order.
class Scene {
public:
    // The photograph starts white and the mask black, black being "no region".
    explicit Scene(QString key) : key(std::move(key)), photo(W, H, QImage::Format_RGB32), mask(W, H, QImage::Format_RGB32)
    {
        photo.fill(Qt::white);
        mask.fill(Qt::black);
    }

    // Paints a shape into the photograph with the shader and into the mask with a flat key.
    void fill(const QPainterPath& path, QRgb key, const Shader& shader)
    {
        {
            // The photograph's painter ends with this block, finishing its drawing before the mask
            // is painted.
            QPainter p(&photo);
            p.setRenderHint(QPainter::Antialiasing);
            // Shaders fill the whole bounding rectangle; the clip keeps only the shape itself.
            p.setClipPath(path);
            shader(p, path.boundingRect());
        }
        QPainter m(&mask);
        // Without anti-aliasing, the mask edges hold only exact key colours, never blends of two
        // keys.
        m.setRenderHint(QPainter::Antialiasing, false);
        // fromRgb(QRgb) ignores the key's top byte, so the key is painted opaque.
        m.fillPath(path, QColor::fromRgb(key));
    }
    // Called once per key after all of that key's fills, so a key filled several times still gets
    // one legend line.
    void region(QRgb key, const QString& german, const QString& english) { names.push_back({key, german, english}); }

    QString key;
    QImage photo;
    QImage mask;
    std::vector<RegionName> names;
};

QPainterPath rect(double x, double y, double w, double h)
{
    QPainterPath p;
    p.addRect(QRectF(x, y, w, h));
    return p;
}

// A closed four-corner shape through the corners in the order given.
QPainterPath quad(QPointF a, QPointF b, QPointF c, QPointF d)
{
    QPainterPath p;
    p.moveTo(a);
    p.lineTo(b);
    p.lineTo(c);
    p.lineTo(d);
    p.closeSubpath();
    return p;
}

// The radius is in pixels and applies to both corners' axes.
QPainterPath rounded(double x, double y, double w, double h, double r)
{
    QPainterPath p;
    p.addRoundedRect(QRectF(x, y, w, h), r, r);
    return p;
}

// A surface lit from the top left: a vertical and a horizontal fall-off.
Shader plaster(QColor base, double top = 1.12, double bottom = 0.82)
{
    // A vertical gradient from base * top to base * bottom, then a translucent overlay that
    // lightens the left edge and darkens the right. With the defaults, a red channel of 226 runs
    // from 253 at the top to 185 at the bottom.
    return [=](QPainter& p, const QRectF& r) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, scaled(base, top));
        g.setColorAt(1, scaled(base, bottom));
        p.fillRect(r, g);
        QLinearGradient side(r.topLeft(), r.topRight());
        side.setColorAt(0, QColor(255, 255, 255, 30));
        side.setColorAt(1, QColor(0, 0, 0, 40));
        p.fillRect(r, side);
    };
}

// Lays mortar first, then bricks in rows of height bh. Odd rows start half a brick further left,
// and the clip trims the overhang. Each brick is inset by 3 px on every side, leaving 6 px joints.
Shader bricks(QColor base, QColor mortar, double bw, double bh)
{
    return [=](QPainter& p, const QRectF& r) {
        p.fillRect(r, mortar);
        int row = 0;
        for (double y = r.top(); y < r.bottom(); y += bh, ++row) {
            const double shift = (row % 2) ? bw / 2 : 0;
            int col = 0;
            for (double x = r.left() - shift; x < r.right(); x += bw, ++col) {
                // The brightness is 0.84 to 1.14 in the top row and drops by up to 0.18 toward the
                // bottom, so the lowest bricks fall between 0.66 and 0.96.
                const double f = 0.84 + 0.3 * vary(row, col) - 0.18 * (y - r.top()) / r.height();
                QLinearGradient g(QPointF(x, y), QPointF(x, y + bh));
                g.setColorAt(0, scaled(base, f * 1.06));
                g.setColorAt(1, scaled(base, f * 0.9));
                p.fillRect(QRectF(x + 3, y + 3, bw - 6, bh - 6), g);
            }
        }
    };
}

// Bands of the given width run along x when vertical and along y otherwise. Each band is shaded
// 0.86 to 1.08 by vary(n, 7), has a dark 3 px seam at its start, and carries three grain lines
// that drift 4 px (vertical) or 3 px (horizontal) across the band.
Shader planks(QColor base, double width, bool vertical)
{
    return [=](QPainter& p, const QRectF& r) {
        int n = 0;
        const double start = vertical ? r.left() : r.top();
        const double end = vertical ? r.right() : r.bottom();
        for (double s = start; s < end; s += width, ++n) {
            const double f = 0.86 + 0.22 * vary(n, 7);
            QRectF band = vertical ? QRectF(s, r.top(), width, r.height()) : QRectF(r.left(), s, r.width(), width);
            QLinearGradient g(band.topLeft(), vertical ? band.bottomLeft() : band.topRight());
            g.setColorAt(0, scaled(base, f * 1.08));
            g.setColorAt(1, scaled(base, f * 0.8));
            p.fillRect(band, g);
            p.setPen(QPen(scaled(base, 0.55), 3));
            if (vertical)
                p.drawLine(QPointF(s, r.top()), QPointF(s, r.bottom()));
            else
                p.drawLine(QPointF(r.left(), s), QPointF(r.right(), s));
            p.setPen(QPen(scaled(base, f * 0.78), 1.2));
            for (int k = 1; k < 4; ++k) {
                // Grain lines sit at quarter widths plus up to 6 px of jitter. For a width of 31
                // and k = 1, the line lies 7.75 to 13.75 px into the band.
                const double o = width * k / 4 + 6 * vary(n, k);
                if (vertical)
                    p.drawLine(QPointF(s + o, r.top()), QPointF(s + o + 4, r.bottom()));
                else
                    p.drawLine(QPointF(r.left(), s + o), QPointF(r.right(), s + o + 3));
            }
        }
    };
}

// Square tiles inset by 2 px, leaving 4 px of grout, each shaded diagonally with a small variation
// of 0.95 to 1.03.
Shader tiles(QColor base, QColor grout, double size)
{
    return [=](QPainter& p, const QRectF& r) {
        p.fillRect(r, grout);
        int row = 0;
        for (double y = r.top(); y < r.bottom(); y += size, ++row) {
            int col = 0;
            for (double x = r.left(); x < r.right(); x += size, ++col) {
                QLinearGradient g(QPointF(x, y), QPointF(x + size, y + size));
                const double f = 0.95 + 0.08 * vary(row, col);
                g.setColorAt(0, scaled(base, f * 1.1));
                g.setColorAt(1, scaled(base, f * 0.88));
                p.fillRect(QRectF(x + 2, y + 2, size - 4, size - 4), g);
            }
        }
    };
}

// A soft shadow or light spot over what is drawn already (photograph only).
void shadow(Scene& s, QPointF centre, double radius, int alpha)
{
    // Only the photograph is touched, so the mask regions stay whole while the darkening falls
    // across them. The gradient fades from alpha at the centre to nothing at the radius, inside
    // the square that bounds that circle.
    QPainter p(&s.photo);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(centre, radius);
    g.setColorAt(0, QColor(0, 0, 0, alpha));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), g);
}

// Darkens from nothing at the rectangle's top to alpha at its bottom, photograph only.
void bottomShade(Scene& s, const QRectF& r, int alpha)
{
    QPainter p(&s.photo);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0, 0, 0, 0));
    g.setColorAt(1, QColor(0, 0, 0, alpha));
    p.fillRect(r, g);
}

// Glass takes key 0x000000, the mask's "no region" black, so it cuts its area out of whatever
// region lay beneath it and has no legend line.
void glass(Scene& s, const QRectF& r)
{
    s.fill(rect(r.x(), r.y(), r.width(), r.height()), 0x000000, [](QPainter& p, const QRectF& b) {
        QLinearGradient g(b.topLeft(), b.bottomRight());
        g.setColorAt(0, QColor(200, 222, 238));
        g.setColorAt(0.45, QColor(120, 150, 176));
        g.setColorAt(1, QColor(60, 76, 96));
        p.fillRect(b, g);
    });
}

// A window: frame ring (key), glass, crossbars in the frame's key.
void window(Scene& s, double x, double y, double w, double h, QRgb frameKey, QColor frame)
{
    s.fill(rect(x, y, w, h), frameKey, plaster(frame, 1.08, 0.9));
    glass(s, QRectF(x + 18, y + 18, w - 36, h - 36));
    s.fill(rect(x + w / 2 - 7, y + 18, 14, h - 36), frameKey, plaster(frame, 1.05, 0.9));
    s.fill(rect(x + 18, y + h * 0.42, w - 36, 14), frameKey, plaster(frame, 1.05, 0.9));
}

// The chimney is drawn after the roof and overlaps its top, so the overlap belongs to the chimney
// key. Fills run back to front, and the shadows come last.
Scene houseFront()
{
    Scene s(QStringLiteral("Hausfront"));
    s.fill(rect(0, 0, W, 330), 0x3C78C8, [](QPainter& p, const QRectF& r) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(96, 150, 214));
        g.setColorAt(1, QColor(196, 220, 240));
        p.fillRect(r, g);
    });
    s.region(0x3C78C8, QStringLiteral("Himmel"), QStringLiteral("Sky"));
    // Roof: a trapezoid of tile rows.
    const QPainterPath roof = quad({140, 330}, {420, 90}, {1180, 90}, {1460, 330});
    s.fill(roof, 0xB43C28, bricks(QColor(150, 62, 44), QColor(90, 40, 30), 64, 34));
    s.region(0xB43C28, QStringLiteral("Dach"), QStringLiteral("Roof"));
    s.fill(rect(1020, 40, 90, 140), 0x8C6450, bricks(QColor(140, 96, 76), QColor(170, 160, 150), 44, 22));
    s.region(0x8C6450, QStringLiteral("Schornstein"), QStringLiteral("Chimney"));
    s.fill(rect(180, 330, 1240, 720), 0xF0DCA0, plaster(QColor(226, 214, 186)));
    s.region(0xF0DCA0, QStringLiteral("Fassade"), QStringLiteral("Façade"));
    s.fill(rect(0, 330, 180, 720), 0x508C3C, plaster(QColor(96, 140, 80), 1.0, 0.7));
    s.fill(rect(1420, 330, 180, 720), 0x508C3C, plaster(QColor(96, 140, 80), 1.0, 0.7));
    s.region(0x508C3C, QStringLiteral("Hecke"), QStringLiteral("Hedge"));
    s.fill(rect(180, 960, 1240, 90), 0x78787A, bricks(QColor(128, 126, 122), QColor(90, 90, 90), 120, 45));
    s.region(0x78787A, QStringLiteral("Sockel"), QStringLiteral("Plinth"));
    s.fill(rect(0, 1050, W, 150), 0xA0A0A0, tiles(QColor(150, 146, 140), QColor(110, 108, 104), 75));
    s.region(0xA0A0A0, QStringLiteral("Gehweg"), QStringLiteral("Pavement"));
    // Shutters beside the four windows, then the window frames.
    const double wx[] = {300, 1060};
    const double wy[] = {410, 690};
    // Two columns times two rows gives four windows, each with a shutter on either side and a
    // shadow below its sill.
    for (double x : wx)
        for (double y : wy) {
            s.fill(rect(x - 70, y, 62, 200), 0x2E6E50, planks(QColor(60, 110, 84), 31, true));
            s.fill(rect(x + 188, y, 62, 200), 0x2E6E50, planks(QColor(60, 110, 84), 31, true));
            window(s, x, y, 180, 200, 0xFAF0F0, QColor(236, 234, 228));
            shadow(s, QPointF(x + 90, y + 210), 120, 40);
        }
    s.region(0x2E6E50, QStringLiteral("Fensterläden"), QStringLiteral("Shutters"));
    s.region(0xFAF0F0, QStringLiteral("Fensterrahmen"), QStringLiteral("Window frames"));
    // Door with a canopy.
    s.fill(rect(690, 700, 220, 350), 0x6E2814, planks(QColor(120, 52, 34), 55, true));
    s.region(0x6E2814, QStringLiteral("Haustür"), QStringLiteral("Front door"));
    // Door glass is cut out of the door region like the window glass.
    glass(s, QRectF(735, 740, 130, 90));
    s.fill(rect(650, 660, 300, 34), 0x505064, plaster(QColor(84, 84, 100), 1.2, 0.7));
    s.region(0x505064, QStringLiteral("Vordach"), QStringLiteral("Canopy"));
    // A shadow falls under the canopy onto the door and facade.
    shadow(s, QPointF(800, 720), 200, 70);
    bottomShade(s, QRectF(180, 900, 1240, 150), 50);
    return s;
}

// One-point perspective: a back-wall rectangle and four trapezoids joining the image corners to
// its corners.
Scene livingRoom()
{
    Scene s(QStringLiteral("Wohnzimmer"));
    QPainterPath back = rect(260, 120, 1080, 700);
    const QPainterPath left = quad({0, 0}, {260, 120}, {260, 820}, {0, 1200});
    const QPainterPath right = quad({1600, 0}, {1340, 120}, {1340, 820}, {1600, 1200});
    const QPainterPath ceiling = quad({0, 0}, {1600, 0}, {1340, 120}, {260, 120});
    const QPainterPath floor = quad({0, 1200}, {260, 820}, {1340, 820}, {1600, 1200});
    s.fill(ceiling, 0xE6E6E6, plaster(QColor(236, 234, 230), 0.9, 1.05));
    s.region(0xE6E6E6, QStringLiteral("Decke"), QStringLiteral("Ceiling"));
    s.fill(back, 0xDCC8A0, plaster(QColor(220, 206, 176), 1.08, 0.86));
    s.region(0xDCC8A0, QStringLiteral("Rückwand"), QStringLiteral("Back wall"));
    s.fill(left, 0xC8B48C, plaster(QColor(200, 186, 158), 1.0, 0.7));
    s.fill(right, 0xC8B48C, plaster(QColor(200, 186, 158), 0.9, 0.66));
    s.region(0xC8B48C, QStringLiteral("Seitenwände"), QStringLiteral("Side walls"));
    s.fill(floor, 0x966432, planks(QColor(160, 112, 66), 70, false));
    s.region(0x966432, QStringLiteral("Fußboden"), QStringLiteral("Floor"));
    // Window on the back wall with curtains.
    glass(s, QRectF(560, 200, 480, 360));
    // The curtains span 520..610 and 990..1080, overlapping the glass (560..1040), and are drawn
    // after it so they cover its sides.
    s.fill(rect(520, 180, 90, 460), 0xA03C5A, planks(QColor(170, 70, 96), 22, true));
    s.fill(rect(990, 180, 90, 460), 0xA03C5A, planks(QColor(170, 70, 96), 22, true));
    s.region(0xA03C5A, QStringLiteral("Vorhänge"), QStringLiteral("Curtains"));
    // Rug, sofa, cushions, picture frame.
    QPainterPath rug;
    rug.addEllipse(QRectF(360, 900, 880, 230));
    s.fill(rug, 0x5A8CB4, [](QPainter& p, const QRectF& r) {
        QRadialGradient g(r.center(), r.width() / 2);
        g.setColorAt(0, QColor(120, 150, 180));
        g.setColorAt(0.8, QColor(96, 124, 156));
        g.setColorAt(1, QColor(70, 96, 126));
        p.fillRect(r, g);
        p.setPen(QPen(QColor(150, 176, 200), 6));
        p.drawEllipse(r.adjusted(40, 14, -40, -14));
    });
    s.region(0x5A8CB4, QStringLiteral("Teppich"), QStringLiteral("Rug"));
    // Drawn before the sofa, so the sofa covers the upper part of the shadow.
    shadow(s, QPointF(800, 870), 420, 70);
    // Back, seat and two arms share one key, and the arms are drawn last over the seat's ends.
    s.fill(rounded(430, 600, 740, 150, 30), 0x64A064, plaster(QColor(96, 140, 100), 1.15, 0.8));
    s.fill(rounded(400, 700, 800, 170, 40), 0x64A064, plaster(QColor(96, 140, 100), 1.1, 0.72));
    s.fill(rounded(380, 640, 90, 230, 30), 0x64A064, plaster(QColor(96, 140, 100), 1.05, 0.7));
    s.fill(rounded(1130, 640, 90, 230, 30), 0x64A064, plaster(QColor(96, 140, 100), 1.0, 0.66));
    s.region(0x64A064, QStringLiteral("Sofa"), QStringLiteral("Sofa"));
    s.fill(rounded(500, 640, 160, 110, 34), 0xF0B428, plaster(QColor(230, 180, 60), 1.1, 0.78));
    s.fill(rounded(940, 640, 160, 110, 34), 0xF0B428, plaster(QColor(230, 180, 60), 1.0, 0.75));
    s.region(0xF0B428, QStringLiteral("Kissen"), QStringLiteral("Cushions"));
    s.fill(rect(1170, 250, 130, 170), 0x282850, plaster(QColor(50, 50, 80), 1.2, 0.8));
    // The picture inside takes the no-region key, leaving the frame region as a ring.
    s.fill(rect(1185, 265, 100, 140), 0x000000, [](QPainter& p, const QRectF& r) {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, QColor(230, 200, 120));
        g.setColorAt(1, QColor(120, 150, 90));
        p.fillRect(r, g);
    });
    s.region(0x282850, QStringLiteral("Bilderrahmen"), QStringLiteral("Picture frame"));
    return s;
}

Scene kitchen()
{
    Scene s(QStringLiteral("Kochzeile"));
    s.fill(rect(0, 0, W, 460), 0xE6DCC8, plaster(QColor(228, 220, 204), 1.05, 0.9));
    s.region(0xE6DCC8, QStringLiteral("Wand"), QStringLiteral("Wall"));
    s.fill(rect(0, 460, W, 200), 0x8CC8C8, tiles(QColor(150, 200, 200), QColor(230, 230, 226), 50));
    s.region(0x8CC8C8, QStringLiteral("Fliesenspiegel"), QStringLiteral("Splashback"));
    s.fill(rect(0, 1000, W, 200), 0x7A5A3C, tiles(QColor(120, 90, 64), QColor(80, 64, 50), 100));
    s.region(0x7A5A3C, QStringLiteral("Bodenfliesen"), QStringLiteral("Floor tiles"));
    // Upper cabinets, worktop, lower cabinets with handles.
    for (int i = 0; i < 5; ++i) {
        // i = 2 would start at x = 660 and end at 940, exactly the hood's span, so that slot is
        // left for the hood.
        const double x = 60 + i * 300;
        if (i == 2)
            continue;
        s.fill(rounded(x, 60, 280, 360, 6), 0xC8503C, plaster(QColor(200, 90, 70), 1.1, 0.85));
        shadow(s, QPointF(x + 140, 430), 170, 30);
    }
    s.region(0xC8503C, QStringLiteral("Hängeschränke"), QStringLiteral("Wall cabinets"));
    s.fill(rect(660, 80, 280, 300), 0x3C3C46, plaster(QColor(70, 70, 80), 1.3, 0.8));
    s.region(0x3C3C46, QStringLiteral("Dunstabzug"), QStringLiteral("Cooker hood"));
    s.fill(rect(0, 660, W, 50), 0xB4B4AA, plaster(QColor(182, 178, 168), 1.25, 0.75));
    s.region(0xB4B4AA, QStringLiteral("Arbeitsplatte"), QStringLiteral("Worktop"));
    for (int i = 0; i < 5; ++i) {
        // Five cabinets 300 wide at a 310 pitch leave 10 px gaps and end at x = 1580.
        const double x = 40 + i * 310;
        s.fill(rounded(x, 720, 300, 270, 6), 0xF0F0D2, plaster(QColor(236, 236, 214), 1.02, 0.78));
    }
    s.region(0xF0F0D2, QStringLiteral("Unterschränke"), QStringLiteral("Base cabinets"));
    for (int i = 0; i < 5; ++i) {
        const double x = 40 + i * 310;
        // Each handle spans x + 110 .. x + 190, centred on its 300-wide cabinet.
        s.fill(rounded(x + 110, 740, 80, 14, 7), 0x64646E, plaster(QColor(120, 120, 132), 1.4, 0.8));
    }
    s.region(0x64646E, QStringLiteral("Griffe"), QStringLiteral("Handles"));
    bottomShade(s, QRectF(0, 720, W, 280), 50);
    shadow(s, QPointF(800, 1010), 700, 40);
    return s;
}

Scene gardenWall()
{
    Scene s(QStringLiteral("Gartenmauer"));
    s.fill(rect(0, 0, W, 400), 0x5096DC, [](QPainter& p, const QRectF& r) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(80, 140, 210));
        g.setColorAt(1, QColor(200, 224, 244));
        p.fillRect(r, g);
    });
    s.region(0x5096DC, QStringLiteral("Himmel"), QStringLiteral("Sky"));
    s.fill(rect(0, 320, W, 120), 0x3C6E32, plaster(QColor(60, 100, 50), 1.1, 0.7));
    s.region(0x3C6E32, QStringLiteral("Bäume"), QStringLiteral("Trees"));
    s.fill(rect(0, 440, W, 520), 0xAA5A3C, bricks(QColor(170, 90, 62), QColor(196, 188, 176), 120, 52));
    s.region(0xAA5A3C, QStringLiteral("Mauerwerk"), QStringLiteral("Brickwork"));
    // The coping covers y 400..440 and is drawn after the trees (320..440), so they keep only
    // 320..400.
    s.fill(rect(0, 400, W, 40), 0xA0968C, bricks(QColor(168, 158, 146), QColor(120, 114, 106), 200, 40));
    s.region(0xA0968C, QStringLiteral("Mauerabdeckung"), QStringLiteral("Coping"));
    // Gate in an arch.
    QPainterPath arch;
    arch.moveTo(620, 960);
    arch.lineTo(620, 560);
    // Starting at the left point of the ellipse, a sweep of -180 degrees runs over its top (y =
    // 440) to the right point at (980, 560).
    arch.arcTo(QRectF(620, 440, 360, 240), 180, -180);
    arch.lineTo(980, 960);
    arch.closeSubpath();
    s.fill(arch, 0x285A8C, planks(QColor(50, 96, 140), 60, true));
    s.region(0x285A8C, QStringLiteral("Gartentor"), QStringLiteral("Garden gate"));
    s.fill(rect(0, 960, W, 240), 0x64B43C, [](QPainter& p, const QRectF& r) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(90, 150, 60));
        g.setColorAt(1, QColor(120, 190, 80));
        p.fillRect(r, g);
        p.setPen(QPen(QColor(70, 120, 46), 2));
        for (int i = 0; i < 160; ++i) {
            // 160 blades at 10 px steps span the full width, each placed 20 to 220 px below the
            // lawn's top with up to 6 px of sideways jitter.
            const double x = r.left() + i * 10 + 6 * vary(i, 1);
            const double y = r.top() + 20 + 200 * vary(i, 2);
            p.drawLine(QPointF(x, y), QPointF(x + 4, y - 16));
        }
    });
    s.region(0x64B43C, QStringLiteral("Rasen"), QStringLiteral("Lawn"));
    const QPainterPath pot = quad({200, 860}, {380, 860}, {350, 1060}, {230, 1060});
    s.fill(pot, 0xC8783C, plaster(QColor(190, 116, 66), 1.1, 0.75));
    s.region(0xC8783C, QStringLiteral("Blumentopf"), QStringLiteral("Flower pot"));
    QPainterPath flowers;
    for (int i = 0; i < 7; ++i)
        flowers.addEllipse(QRectF(205 + 26 * i, 760 + 30 * vary(i, 4), 60, 60));
    s.fill(flowers, 0xDC3C8C, [](QPainter& p, const QRectF& r) {
        QRadialGradient g(r.center(), r.width() / 1.5);
        g.setColorAt(0, QColor(240, 110, 170));
        g.setColorAt(1, QColor(150, 40, 90));
        p.fillRect(r, g);
    });
    s.region(0xDC3C8C, QStringLiteral("Blüten"), QStringLiteral("Flowers"));
    // A seat of horizontal planks and two legs share one key.
    s.fill(rect(1100, 820, 360, 40), 0x8C643C, planks(QColor(150, 110, 70), 40, false));
    s.fill(rect(1120, 860, 30, 130), 0x8C643C, plaster(QColor(130, 96, 60), 1.0, 0.7));
    s.fill(rect(1410, 860, 30, 130), 0x8C643C, plaster(QColor(130, 96, 60), 1.0, 0.7));
    s.region(0x8C643C, QStringLiteral("Gartenbank"), QStringLiteral("Garden bench"));
    shadow(s, QPointF(1280, 1000), 220, 60);
    shadow(s, QPointF(800, 990), 300, 40);
    return s;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Succeeds only if the file opens, truncated, and every byte is written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Exit codes: 2 for wrong usage, 1 when a file cannot be written, 0 on success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavorin_designerkit <data/Images folder>\n");
        return 2;
    }
    QDir root(QString::fromLocal8Bit(argv[1]));
    // Failures are not checked here; a folder that cannot be made shows up as a failed save below.
    for (const char* sub : {"Pictures", "Masks", "Thumbs"})
        root.mkpath(QString::fromLatin1(sub));
    const Scene scenes[] = {houseFront(), livingRoom(), kitchen(), gardenWall()};
    for (const Scene& s : scenes) {
        // Each line is KeyOf's key, three spaces, then German|English. The header's nine-digit key
        // plus those spaces fills 12 bytes.
        QByteArray legend = "ge|en\n";
        for (const RegionName& r : s.names)
            legend += (RegionLegend::KeyOf(r.key) + QStringLiteral("   ") + r.german + QLatin1Char('|') + r.english)
                          .toUtf8() +
                      '\n';
        const QString pictures = root.filePath(QStringLiteral("Pictures"));
        const QString masks = root.filePath(QStringLiteral("Masks"));
        const QString thumbs = root.filePath(QStringLiteral("Thumbs"));
        // For PNG, a quality of 9 selects strong compression, and the pixels stay lossless.
        bool ok = s.photo.save(pictures + QLatin1Char('/') + s.key + QStringLiteral(".png"), "PNG", 9);
        // The chain stops at the first failure. Files of earlier scenes stay written.
        ok = ok && s.mask.save(masks + QLatin1Char('/') + s.key + QStringLiteral("_mask.png"), "PNG", 9);
        ok = ok && writeFile(masks + QLatin1Char('/') + s.key + QStringLiteral("_masks.txt"), legend);
        // The thumbnail is built from the finished photograph, after its shadows.
        ok = ok && PicFiles::SaveThumbnail(PicFiles::BuildThumnailFromPicture(s.photo, s.key), thumbs, s.key);
        if (!ok) {
            std::fprintf(stderr, "could not write the files of %s\n", qPrintable(s.key));
            return 1;
        }
    }
    return 0;
}
