#include "platform/scene3d/ui/Space3DSoftRenderer.h"
#include "platform/scene3d/ui/Space3DView.h"
#include "Space3DRow.h"

#include <QFile>
#include <QGuiApplication>
#include <QLineF>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <functional>
#include <memory>

namespace {

const QColor Sky(40, 40, 40);

// An object of one shape written inside a container of model text.
std::shared_ptr<Object3D> Shape(const QString& body)
{
    auto o = std::make_shared<Object3D>();
    const bool read = o->AddShapeFromString(QStringLiteral("3DMetafile ( 1 6 Stream tableofcontents13> ) Container ( ") + body
                                            + QStringLiteral(" )"));
    Q_ASSERT(read);
    return o;
}

QString Paint(const char* colour, double opacity)
{
    return (opacity < 1 ? QStringLiteral("TransparencyColor ( %1 %1 %1 ) ").arg(opacity) : QString())
           + QStringLiteral("AttributeSet ( ) DiffuseColor ( %1 ) ").arg(QLatin1String(colour));
}

// A square facing the camera, centred on the view axis at depth z.
std::shared_ptr<Object3D> Square(double z, double half, const char* colour, double opacity = 1)
{
    return Shape(QStringLiteral("Polygon ( 4 %1 %1 %2  %3 %1 %2  %3 %3 %2  %1 %3 %2 ) ").arg(-half).arg(z).arg(half)
                 + Paint(colour, opacity));
}

std::shared_ptr<Object3D> Ball(double x, double y, double z, double r, const char* colour)
{
    return Shape(QStringLiteral("Ellipsoid ( 0 0 %4 %4 0 0 0 %4 0 %1 %2 %3 ) ").arg(x).arg(y).arg(z).arg(r) + Paint(colour, 1));
}

std::shared_ptr<Object3D> Line(QVector3D a, QVector3D b, const char* colour)
{
    return Shape(QStringLiteral("Line ( %1 %2 %3 %4 %5 %6 ) ").arg(a.x()).arg(a.y()).arg(a.z()).arg(b.x()).arg(b.y()).arg(b.z())
                 + Paint(colour, 1));
}

// A box of translucent walls from corner (x, y, z), one unit along each axis.
std::shared_ptr<Object3D> Cell(double x, double y, double z, const char* colour, double opacity)
{
    return Shape(QStringLiteral("Box ( 0 0 1 1 0 0 0 1 0 %1 %2 %3 ) ").arg(x).arg(y).arg(z) + Paint(colour, opacity));
}

struct Scene {
    Space3D space;
    Scene(int width = 200, int height = 150)
    {
        space.SetViewSize(width, height);
        space.Camera().SetPosition({0, 0, 6});
        space.SkyColor = Sky;
    }
    void add(const std::shared_ptr<Element3D>& e) { space.Objects().Append(e); }
};

QImage Draw(Space3DSoftRenderer& renderer, const Space3D& space, qreal dpr = 1)
{
    QImage image(QSize(int(space.Width() * dpr), int(space.Height() * dpr)), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    renderer.Render(space, image);
    return image;
}

QImage Draw(const Space3D& space, qreal dpr = 1)
{
    Space3DSoftRenderer renderer;
    return Draw(renderer, space, dpr);
}

bool Within(QRgb a, QRgb b, int levels)
{
    return std::abs(qRed(a) - qRed(b)) <= levels && std::abs(qGreen(a) - qGreen(b)) <= levels && std::abs(qBlue(a) - qBlue(b)) <= levels;
}

int Count(const QImage& image, const std::function<bool(int x, int y, QRgb)>& test)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(x, y, image.pixel(x, y)) ? 1 : 0;
    return n;
}

QString Rgb(QRgb c) { return QStringLiteral("(%1 %2 %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)); }

// One layer of colour c (0..1) with opacity a over an 8-bit colour.
QRgb Over(QRgb dst, QVector3D c, float a)
{
    const auto mix = [a](float s, int d) { return int(s * 255.f * a + float(d) * (1 - a) + 0.5f); };
    return qRgb(mix(c.x(), qRed(dst)), mix(c.y(), qGreen(dst)), mix(c.z(), qBlue(dst)));
}

// Balls of all kinds (discs, spheres, a stretched ellipsoid) and lines, lit by the flood light.
void AddBallsAndLines(Space3D& space)
{
    space.FloodLight = 35;
    const struct {
        double x, y, z, r;
        const char* colour;
    } balls[] = {{-1.8, 1.1, 0.5, 0.2, "1 0.5 0"}, {1.6, 1.0, -0.5, 0.35, "0.3 0.9 0.4"}, {0.2, -1.2, 1.5, 0.15, "0.9 0.9 0.9"},
                 {1.2, -0.9, -1, 0.8, "0.6 0.2 0.8"}, {-0.6, 0.2, 0.2, 0.3, "0.2 0.4 1"}};
    for (const auto& b : balls)
        space.Objects().Append(Ball(b.x, b.y, b.z, b.r, b.colour));
    space.Objects().Append(Shape(QStringLiteral("Ellipsoid ( 0 0 0.2 0.9 0 0 0 0.3 0 -1.6 -1.2 0 ) ") + Paint("1 0.8 0.2", 1)));
    space.Objects().Append(Line({-2.5f, -1.6f, 0}, {2.5f, 1.7f, -1}, "1 1 1"));
    space.Objects().Append(Line({-2, 1.5f, 1}, {2, 1.4f, 1}, "1.5 0.2 0.2"));
}

}

class Space3DSoftRendererTest : public QObject {
    Q_OBJECT

private slots:
    // What is nearer hides what lies behind it, whichever is drawn first: every pixel the nearer
    // thing draws alone shows the same with the farther one behind it, and the farther one shows
    // around it.
    void nearerHidesFartherWhateverTheOrder()
    {
        using Make = std::function<std::shared_ptr<Object3D>()>;
        const struct {
            const char* name;
            Make nearer, farther;
        } cases[] = {
            {"face before face", [] { return Square(1, 0.5, "1 0 0"); }, [] { return Square(-1, 2, "0 0 1"); }},
            {"face before ball", [] { return Square(2, 0.4, "1 0 0"); }, [] { return Ball(0, 0, 0, 0.8, "0 0 1"); }},
            {"ball before face", [] { return Ball(0, 0, 1, 0.4, "1 0 0"); }, [] { return Square(-1, 2, "0 0 1"); }},
            {"ball cutting a face", [] { return Ball(0, 0, 0, 0.6, "1 0 0"); }, [] { return Square(0, 2, "0 0 1"); }},
            {"large ball before face", [] { return Ball(0, 0, 3, 1, "1 0 0"); }, [] { return Square(-1, 3, "0 0 1"); }},
            {"ball before ball", [] { return Ball(0.2, 0, 2, 0.3, "1 0 0"); }, [] { return Ball(0, 0, 0, 0.8, "0 0 1"); }},
            {"large ball before large ball", [] { return Ball(0.3, 0, 3, 0.8, "1 0 0"); }, [] { return Ball(0, 0, 0, 1.6, "0 0 1"); }},
            {"line before face", [] { return Line({-1, 0.1f, 1}, {1, 0.3f, 1}, "1 0 0"); }, [] { return Square(-1, 2, "0 0 1"); }},
            {"face before line", [] { return Square(1, 0.5, "1 0 0"); }, [] { return Line({-2, 0.1f, 0}, {2, 0.2f, 0}, "0 0 1"); }},
        };
        for (const auto& c : cases) {
            Scene alone;
            alone.add(c.nearer());
            const QImage nearer = Draw(alone.space);
            QImage both[2];
            for (int order = 0; order < 2; ++order) {
                Scene s;
                s.add(order == 0 ? c.nearer() : c.farther());
                s.add(order == 0 ? c.farther() : c.nearer());
                both[order] = Draw(s.space);
            }
            QVERIFY2(both[0] == both[1], c.name);
            const int hidden = Count(nearer, [&](int x, int y, QRgb p) { return p != Sky.rgb() && both[0].pixel(x, y) != p; });
            QVERIFY2(hidden == 0, qPrintable(QStringLiteral("%1: %2 pixels").arg(QLatin1String(c.name)).arg(hidden)));
            const int around = Count(both[0], [&](int x, int y, QRgb p) { return nearer.pixel(x, y) == Sky.rgb() && p != Sky.rgb(); });
            QVERIFY2(around > 0, c.name);
        }
    }

    // A ball shows its colour times (ambient + 0.55) in the middle, where it faces the light at
    // the camera, and darker towards its rim; small round balls (discs) and large ones alike.
    void ballsAreShadedAsSpheres()
    {
        const struct {
            const char* name;
            double radius;
        } cases[] = {{"disc", 0.3}, {"large", 1.5}, {"near plane inside", 5.95}};
        for (const auto& c : cases) {
            Scene s;
            s.space.FloodLight = 20;
            s.add(Ball(0, 0, 0, c.radius, "0.8 0.4 0.2"));
            const QImage image = Draw(s.space);
            const QRgb middle = image.pixel(100, 75);
            QVERIFY2(Within(middle, qRgb(153, 77, 38), 1), qPrintable(QLatin1String(c.name) + Rgb(middle)));
            if (c.radius > 5)
                continue;
            // Towards the rim: a pixel at nine tenths of the radius on screen.
            const double focal = 150 / (2 * std::tan(qDegreesToRadians(20.0)));
            const double reach = c.radius * focal / std::sqrt(36 - c.radius * c.radius);
            const QRgb rim = image.pixel(100 + int(0.9 * reach), 75);
            QVERIFY2(qRed(rim) < qRed(middle) - 20 && qRed(rim) > int(0.8 * 0.2 * 255), qPrintable(QLatin1String(c.name) + Rgb(rim)));
            QVERIFY2(image.pixel(100 + int(1.1 * reach) + 1, 75) == Sky.rgb(), c.name);
        }
    }

    // Translucent faces blend over what is drawn behind them and never over what is in front.
    // The wall two shown cells share is left out, so a ray through a row of cells meets the
    // row's outer walls only; a cell alone shows all its walls.
    void translucentFacesBlendAndSharedWallsAreLeftOut()
    {
        const QVector3D red(1, 0, 0);
        {
            Scene s;
            auto glass = Square(1, 0.5, "1 0 0", 0.35);
            glass->SetNullShader(true);
            auto wall = Square(0, 2, "0 0 1");
            wall->SetNullShader(true);
            auto front = Square(2, 0.2, "0 1 0");
            front->SetNullShader(true);
            s.add(glass);
            s.add(wall);
            s.add(front);
            const QImage image = Draw(s.space);
            QCOMPARE(image.pixel(100, 75), qRgb(0, 255, 0));
            QVERIFY(Within(image.pixel(100, 62), Over(qRgb(0, 0, 255), red, 0.35f), 1));
            QCOMPARE(image.pixel(40, 75), qRgb(0, 0, 255));
        }
        // Two cells one behind the other on the view axis, and a third beside them.
        Scene s;
        std::shared_ptr<Object3D> cells[3] = {Cell(-0.5, -0.5, 0, "1 0 0", 0.35), Cell(-0.5, -0.5, -1, "1 0 0", 0.35),
                                              Cell(-0.5, 0.5, -1, "1 0 0", 0.35)};
        auto group = std::make_shared<Group3D>();
        group->SetNullShader(true);
        for (const auto& cell : cells)
            group->Append(cell);
        s.add(group);
        const QRgb two = Over(Over(Sky.rgb(), red, 0.35f), red, 0.35f);
        Space3DSoftRenderer renderer;
        for (const int hidden : {-1, 1, 0}) {
            for (int i = 0; i < 3; ++i)
                cells[i]->SetVisible(i != hidden);
            const QRgb middle = Draw(renderer, s.space).pixel(100, 75);
            QVERIFY2(Within(middle, two, 1), qPrintable(QStringLiteral("cell %1 hidden: ").arg(hidden) + Rgb(middle)));
        }
    }

    // What a group's members show is the same whichever of them were shown when the renderer
    // first drew the group: a member shown later is drawn, and the wall it shares with a shown
    // neighbour is left out, as by a renderer that had it shown from the start.
    void showingAndHidingDrawsAsAFreshRenderer()
    {
        Space3DRow first;
        first.space.SetViewSize(240, 180);
        Space3DSoftRenderer renderer;
        const QImage all = Draw(renderer, first.space);
        for (int hidden = 0; hidden < 4; ++hidden) {
            first.boxes[hidden]->SetVisible(false);
            const QImage without = Draw(renderer, first.space);
            QVERIFY2(without != all, qPrintable(QStringLiteral("box %1 shows").arg(hidden)));
            first.boxes[hidden]->SetVisible(true);
            QVERIFY2(Draw(renderer, first.space) == all, qPrintable(QStringLiteral("box %1 shown again").arg(hidden)));

            Space3DRow second;
            second.space.SetViewSize(240, 180);
            second.boxes[hidden]->SetVisible(false);
            Space3DSoftRenderer fresh;
            QVERIFY2(Draw(fresh, second.space) == without, qPrintable(QStringLiteral("box %1 hidden from the start").arg(hidden)));
            second.boxes[hidden]->SetVisible(true);
            QVERIFY2(Draw(fresh, second.space) == all, qPrintable(QStringLiteral("box %1 shown after the first frame").arg(hidden)));
        }
    }

    // A floor and a line on it reaching from behind the camera to far ahead: the floor fills
    // the picture below its far edge and nothing above the horizon, the line climbs to the far
    // edge one pixel per row; nothing of either is thrown over the horizon by the part behind.
    void facesAndLinesThroughTheNearPlane()
    {
        for (const bool line : {false, true}) {
            Scene s;
            s.space.Camera().SetPosition({0, 1, 0});
            auto floor = line ? Line({0.5f, 0, 50}, {0.5f, 0, -50}, "1 1 0")
                              : Shape(QStringLiteral("Polygon ( 4 -50 0 50  50 0 50  50 0 -50  -50 0 -50 ) ") + Paint("1 1 0", 1));
            floor->SetNullShader(true);
            s.add(floor);
            const QImage image = Draw(s.space);
            const double focal = 150 / (2 * std::tan(qDegreesToRadians(20.0)));
            const int horizon = 75 + int(std::ceil(focal / 50));
            const QRgb yellow = qRgb(255, 255, 0);
            for (int y = 0; y < 150; ++y) {
                const int painted = Count(image.copy(0, y, 200, 1), [&](int, int, QRgb p) { return p == yellow; });
                const int others = Count(image.copy(0, y, 200, 1), [&](int, int, QRgb p) { return p != yellow && p != Sky.rgb(); });
                QVERIFY2(others == 0, qPrintable(QStringLiteral("row %1").arg(y)));
                if (y < 75)
                    QVERIFY2(painted == 0, qPrintable(QStringLiteral("row %1 above the horizon").arg(y)));
                else if (y > horizon)
                    QVERIFY2(line ? painted >= 1 && painted <= 3 : painted == 200,
                             qPrintable(QStringLiteral("row %1: %2").arg(y).arg(painted)));
            }
        }
    }

    // Nothing between the camera and the near plane is drawn: not a face lying wholly there,
    // nor the part there of a strip of floor just below the eye that reaches from it to twice
    // the near plane's distance (filled, and as its edges in the wireframe view).
    void nothingNearerThanTheNearPlane()
    {
        const auto drawnRows = [](const QImage& image) {
            std::pair<int, int> rows{image.height(), -1};
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != Sky.rgb())
                        rows = {std::min(rows.first, y), std::max(rows.second, y)};
            return rows;
        };
        Scene s;
        s.add(Square(6 - Space3D::NearPlane / 2, 1, "1 1 0"));
        QCOMPARE(drawnRows(Draw(s.space)).second, -1);
        // Rows of the strip's points at the near plane and at twice its distance.
        const double focal = 150 / (2 * std::tan(qDegreesToRadians(20.0)));
        const double drop = 0.01, nearest = Space3D::NearPlane;
        const int nearRow = 75 + int(drop * focal / nearest), farRow = 75 + int(drop * focal / (2 * nearest));
        for (const bool wireframe : {false, true}) {
            Scene strip;
            strip.space.Camera().SetPosition({0, 0, 0});
            strip.space.Wireframe = wireframe;
            auto floor = Shape(QStringLiteral("Polygon ( 4 -0.01 %1 -0.05  0.01 %1 -0.05  0.01 %1 -0.2  -0.01 %1 -0.2 ) ").arg(-drop)
                               + Paint("1 1 0", 1));
            floor->SetNullShader(true);
            strip.add(floor);
            const auto [top, bottom] = drawnRows(Draw(strip.space));
            QVERIFY2(std::abs(top - farRow) <= 1 && std::abs(bottom - nearRow) <= 1,
                     qPrintable(QStringLiteral("rows %1 to %2, not %3 to %4").arg(top).arg(bottom).arg(farRow).arg(nearRow)));
        }
    }

    // The wireframe view draws the edges of faces (both triangles of a square) and nothing
    // inside them; balls too become the edges of their meshes.
    void wireframeDrawsEdgesOnly()
    {
        Scene s;
        auto square = Square(0, 1, "1 1 1");
        square->SetNullShader(true);
        s.add(square);
        s.add(Ball(1.8, 0, 0, 0.5, "1 0 0"));
        const QImage filled = Draw(s.space);
        s.space.Wireframe = true;
        const QImage wire = Draw(s.space);
        const QRgb white = qRgb(255, 255, 255);
        const double focal = 150 / (2 * std::tan(qDegreesToRadians(20.0)));
        const int half = int(focal / 6);   // the square's half width on screen
        QCOMPARE(filled.pixel(100 - half / 2, 75 - half / 3), white);
        QCOMPARE(wire.pixel(100 - half / 2, 75 - half / 3), Sky.rgb());
        // Its outline and its diagonal.
        const int edges = Count(wire, [](int, int, QRgb p) { return p == qRgb(255, 255, 255); });
        QVERIFY2(edges > 8 * half * 9 / 10 && edges < 8 * half + 4 * half, qPrintable(QString::number(edges)));
        const int inside = Count(wire, [&](int x, int y, QRgb p) {
            return p == white && std::abs(x - 100) < half - 3 && std::abs(y - 75) < half - 3;
        });
        QVERIFY2(inside > 3 * half / 2, qPrintable(QString::number(inside)));
        QVERIFY(wire.pixel(100 - half, 75) == white || wire.pixel(100 - half - 1, 75) == white);
        // Inside the ball's outline the sky shows between the edges.
        const int ballCentre = 100 + int(1.8 * focal / 6), ballRadius = int(0.5 * focal / 6);
        const auto skyInBall = [&](const QImage& image) {
            return Count(image, [&](int x, int y, QRgb p) { return std::hypot(x - ballCentre, y - 75) < 0.8 * ballRadius && p == Sky.rgb(); });
        };
        QCOMPARE(skyInBall(filled), 0);
        QVERIFY(skyInBall(wire) > 0);
    }

    // Hidden members draw nothing; an unlit object, or any member of an unlit group, shows its
    // flat colour; a lit face is shaded by the light at the camera.
    void hiddenAndUnlitMembers()
    {
        const struct {
            const char* name;
            bool hidden, objectUnlit, groupUnlit;
            QRgb middle;
        } cases[] = {
            {"hidden", true, false, false, Sky.rgb()},
            {"unlit object", false, true, false, qRgb(204, 102, 51)},
            {"unlit group", false, false, true, qRgb(204, 102, 51)},
            {"lit", false, false, false, qRgb(153, 77, 38)},
        };
        for (const auto& c : cases) {
            Scene s;
            s.space.FloodLight = 20;
            auto group = std::make_shared<Group3D>();
            auto square = Square(0, 0.2, "0.8 0.4 0.2");
            auto ball = Ball(1.5, 0, 0, 0.2, "0.8 0.4 0.2");
            for (const auto& o : {square, ball}) {
                o->SetVisible(!c.hidden);
                o->SetNullShader(c.objectUnlit);
                group->Append(o);
            }
            group->SetNullShader(c.groupUnlit);
            s.add(group);
            const QImage image = Draw(s.space);
            const double focal = 150 / (2 * std::tan(qDegreesToRadians(20.0)));
            for (const int x : {100, 100 + int(1.5 * focal / 6)}) {
                const QRgb p = image.pixel(x, 75);
                QVERIFY2(Within(p, c.middle, 1), qPrintable(QLatin1String(c.name) + Rgb(p)));
            }
            if (c.hidden)
                QVERIFY2(Count(image, [](int, int, QRgb p) { return p != Sky.rgb(); }) == 0, c.name);
        }
    }

    // A picture of twice the pixels (device pixel ratio 2) shows the same view at twice the
    // detail: everything twice as large, the same colours.
    void devicePixelRatioTwo()
    {
        Space3DRow row;
        row.space.SetViewSize(240, 180);
        row.space.Objects().Append(Ball(0, 1.2, 1, 0.25, "0.2 0.6 0.9"));
        row.space.Objects().Append(Line({-2, -1.3f, 0}, {2, -1.1f, 1}, "1 1 1"));
        const QImage one = Draw(row.space, 1);
        const QImage two = Draw(row.space, 2);
        QCOMPARE(two.size(), QSize(480, 360));
        QCOMPARE(two.devicePixelRatio(), 2.0);
        const auto drawn = [](const QImage& image) { return Count(image, [](int, int, QRgb p) { return p != Sky.rgb(); }); };
        const double ratio = double(drawn(two)) / drawn(one);
        QVERIFY2(ratio > 3.8 && ratio < 4.2, qPrintable(QString::number(ratio)));
        const int agree = Count(one, [&](int x, int y, QRgb p) { return Within(p, two.pixel(2 * x + 1, 2 * y + 1), 12); });
        QVERIFY2(agree > 0.97 * one.width() * one.height(), qPrintable(QString::number(agree)));
    }

    // A picture drawn in bands of rows, on several threads, is the very picture drawn at once:
    // bands whose edges cut through faces, lines, discs and spheres, filled and as wireframe,
    // translucent walls, faces, lines and a ball reaching behind the near plane, a picture of
    // odd size and one at device pixel ratio 2 (large enough that the renderer picks bands
    // itself, count 0).
    void bandsDrawTheSamePicture()
    {
        const struct {
            const char* name;
            int width, height;
            bool wireframe;
            qreal dpr;
        } cases[] = {{"filled", 240, 180, false, 1}, {"wireframe", 240, 180, true, 1}, {"odd size", 201, 149, false, 1},
                     {"device pixel ratio 2", 400, 330, false, 2}};
        for (const auto& c : cases) {
            Space3DRow row;
            row.space.SetViewSize(c.width, c.height);
            row.space.Wireframe = c.wireframe;
            AddBallsAndLines(row.space);
            Scene near(c.width, c.height);
            near.space.Camera().SetPosition({0, 1, 0});
            near.space.Wireframe = c.wireframe;
            near.add(Shape(QStringLiteral("Polygon ( 4 -50 0 50  50 0 50  50 0 -50  -50 0 -50 ) ") + Paint("1 1 0", 1)));
            near.add(Line({0.5f, 0, 50}, {0.5f, 0, -50}, "1 0 1"));
            near.add(Line({-50, 0.2f, -3}, {50, -0.2f, -3}, "0 1 1"));
            near.add(Ball(0, 1, -0.5, 0.6, "0.2 0.4 1"));
            for (const Space3D* space : {&row.space, &near.space}) {
                Space3DSoftRenderer one;
                one.SetBands(1);
                const QImage whole = Draw(one, *space, c.dpr);
                QVERIFY2(Count(whole, [](int, int, QRgb p) { return p != Sky.rgb(); }) > whole.width() * whole.height() / 20, c.name);
                Space3DSoftRenderer renderer;
                for (const int bands : {2, 3, 7, 0}) {
                    renderer.SetBands(bands);
                    const QImage banded = Draw(renderer, *space, c.dpr);
                    const int differ = Count(whole, [&](int x, int y, QRgb p) { return banded.pixel(x, y) != p; });
                    QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1, %2 bands: %3 pixels differ").arg(QLatin1String(c.name)).arg(bands).arg(differ)));
                }
            }
        }
    }

    // The software renderer draws what the OpenGL one draws: the row of translucent and opaque
    // boxes with balls and lines, on a virtual X display with Mesa's OpenGL.
    void drawsAsOpenGLDoes()
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("needs an X display with OpenGL");
        Space3DRow row;
        Space3D& space = row.space;
        AddBallsAndLines(space);
        QWidget window;
        window.resize(400, 300);
        auto* view = new Space3DView(space, true, &window);
        view->setGeometry(window.rect());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitFor([view] { return view->Ready(); }, 10000))
            QSKIP("no OpenGL 3.3 context here");
        for (const bool wireframe : {false, true}) {
            space.Wireframe = wireframe;
            QVERIFY(view->DrawNow());
            const QImage gl = view->Snapshot().convertToFormat(QImage::Format_RGB32);
            QImage soft(gl.size(), QImage::Format_RGB32);
            soft.setDevicePixelRatio(gl.devicePixelRatio());
            Space3DSoftRenderer renderer;
            renderer.Render(space, soft);
            QCOMPARE(soft.size(), gl.size());
            const int drawn = Count(gl, [&](int x, int y, QRgb p) { return p != Sky.rgb() || soft.pixel(x, y) != Sky.rgb(); });
            const int differ = Count(gl, [&](int x, int y, QRgb p) { return !Within(p, soft.pixel(x, y), 12); });
            const double share = 1 - double(differ) / (gl.width() * gl.height());
            qInfo("%s: %.2f%% of the pixels within 12 levels per channel; %d of the %d drawn pixels differ more",
                  wireframe ? "wireframe" : "filled", 100 * share, differ, drawn);
            if (qEnvironmentVariableIsSet("SPACE3D_SOFT_DUMP")) {
                gl.save(qEnvironmentVariable("SPACE3D_SOFT_DUMP") + (wireframe ? "-wire" : "") + "-gl.png");
                soft.save(qEnvironmentVariable("SPACE3D_SOFT_DUMP") + (wireframe ? "-wire" : "") + "-soft.png");
            }
            QVERIFY2(share >= 0.97 && differ <= drawn * 3 / 100, qPrintable(QStringLiteral("%1 of %2").arg(differ).arg(drawn)));
        }
    }

    // The axes of the shipped model, turned as a drag turns them: along the outer +a* line
    // (a red line over the end of the white a* axis) the software renderer draws what the
    // OpenGL one draws, pixel for pixel, also where the two lines meet.
    void axesDrawAsOpenGLDoes()
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("needs an X display with OpenGL");
        QFile file(QStringLiteral(TAVORIN_SOURCE_DIR "/data/3DModels/3DCoordinates.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        auto axes = std::make_shared<Object3D>();
        QVERIFY(axes->AddShapeFromString(QString::fromLatin1(file.readAll()), -1));
        axes->SetNullShader(true);
        Space3D space;
        space.SetViewSize(800, 600);
        space.SkyColor = Qt::black;
        auto group = std::make_shared<Group3D>();
        group->Append(axes);
        space.Objects().Append(group);
        QWidget window;
        window.resize(800, 600);
        auto* view = new Space3DView(space, true, &window);
        view->setGeometry(window.rect());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitFor([view] { return view->Ready(); }, 10000))
            QSKIP("no OpenGL 3.3 context here");
        struct View {
            double angle, roll, radius, shift;
        };
        std::vector<View> views;
        for (double radius : {196.0, 70.0})
            for (double angle : {0.0, 0.35, -1.1, 1.45})
                for (double roll : {0.0, 1.9})
                    for (double shift : {0.0, 17.0})
                        views.push_back({angle, roll, radius, shift});
        for (const auto& v : views) {
            // As the 3D window's drags move the camera: round the origin, looking at it.
            space.Camera().ResetRotation();
            space.Camera().SetPosition({v.shift, v.radius * std::sin(v.angle), v.radius * std::cos(v.angle)});
            space.Camera().Pitch(v.angle);
            group->Roll(v.roll);
            QVERIFY(view->DrawNow());
            const QImage gl = view->Snapshot().convertToFormat(QImage::Format_RGB32);
            QImage soft(gl.size(), QImage::Format_RGB32);
            soft.setDevicePixelRatio(gl.devicePixelRatio());
            Space3DSoftRenderer renderer;
            renderer.Render(space, soft);
            group->Roll(-v.roll);
            // The pixels of the outer +a* line and a pixel around it.
            QPointF a, b;
            const QMatrix4x4 world = space.WorldMatrixOfRootItem(0);
            if (!space.Project(world.map(QVector3D(50, 0, 16)), a) || !space.Project(world.map(QVector3D(64, 0, 16)), b))
                continue;
            const auto red = [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 100 && qBlue(p) < 100; };
            int along = 0, differ = 0, softRed = 0, glRed = 0;
            const int steps = int(QLineF(a, b).length() * 2) + 1;
            QSet<qint64> seen;
            for (int i = 0; i <= steps; ++i) {
                const QPointF p = a + (b - a) * (double(i) / steps);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = int(p.x()) + dx, y = int(p.y()) + dy;
                        if (x < 0 || y < 0 || x >= gl.width() || y >= gl.height() || seen.contains(qint64(y) * 100000 + x))
                            continue;
                        seen.insert(qint64(y) * 100000 + x);
                        ++along;
                        softRed += red(soft.pixel(x, y));
                        glRed += red(gl.pixel(x, y));
                        differ += red(soft.pixel(x, y)) != red(gl.pixel(x, y));
                    }
            }
            if (qEnvironmentVariableIsSet("SPACE3D_SOFT_DUMP")) {
                gl.save(qEnvironmentVariable("SPACE3D_SOFT_DUMP") + QStringLiteral("-axes%1-gl.png").arg(v.angle));
                soft.save(qEnvironmentVariable("SPACE3D_SOFT_DUMP") + QStringLiteral("-axes%1-soft.png").arg(v.angle));
            }
            qDebug("radius %.0f shift %.0f angle %.2f roll %.2f: %d pixels along the line, red: %d OpenGL, %d software; %d differ", v.radius, v.shift, v.angle, v.roll, along,
                  glRed, softRed, differ);
            QVERIFY2(differ <= 2, qPrintable(QStringLiteral("radius %1 angle %2 roll %3: %4 of %5 pixels along the outer +a* line differ (red: %6 OpenGL, %7 software)")
                                                 .arg(v.radius).arg(v.angle).arg(v.roll).arg(differ).arg(along).arg(glRed).arg(softRed)));
        }
    }
};

QTEST_MAIN(Space3DSoftRendererTest)
#include "Space3DSoftRenderer_test.moc"
