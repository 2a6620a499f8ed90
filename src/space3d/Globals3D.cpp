/*
 * Keeps the run's model texts and bounds-cylinder cells in one Models3D, and sets up, recolours
 * and edits the objects of a 3D scene. Load3DModels reads the texts. The cylinder's cells are made
 * from its text in one of two ways: on a worker started by StartBoundsCylinder and taken later by
 * BuildBoundsCylinder, or right away by BuildBoundsCylinder. Either way they are installed into
 * one group that every scene appends. Init3DSpace sets a scene up: it clears the root group,
 * places the camera and appends the fixed objects, recording their count in spCount.
 * Reset3DSystems and ReshapeObjects count colour objects from there.
 */
#include "space3d/Globals3D.h"
#include "space3d/Current3DAttributes.h"
#include "space3d/Space3DScene.h"
#include "space3d/PD3D.h"

#include <QDir>
#include <atomic>
#include <QFile>
#include <chrono>
#include <cmath>
#include <future>

namespace Globals3D {

// One instance for the whole run, made on the first call; the function-local static is initialised
// only once, even when threads reach it together.
Models3D& Models()
{
    static Models3D models;
    return models;
}

struct Models3D::Cells {
    std::array<std::shared_ptr<Object3D>, CellCount> cells;
    QStringList errors;
};

namespace {

std::shared_ptr<Object3D> ModelObject(const QString& text, const QString& what)
{
    // An empty text gives an empty object and notes nothing; only a non-empty text that fails is
    // noted, under the file's name.
    auto o = std::make_shared<Object3D>();
    if (!o->AddShapeFromString(text, -1) && !text.isEmpty())
        Models().NoteModelError(what, o->LastError());
    return o;
}

}

// The build under way on a worker. The worker writes its progress into width, which is
// declared first so that it outlives the wait for the worker when the run ends.
struct Models3D::Pending {
    // The progress width of the build on the worker, for the GUI thread to show.
    std::atomic<int> width{0};
    std::future<Cells> cells;
};

// Pending exists for the object's whole life, so pending-> needs no null check and the worker's
// pointer to width stays valid.
Models3D::Models3D() : pending(std::make_unique<Pending>()) {}

// A build still under way on a worker is waited for.
Models3D::~Models3D() = default;

void Models3D::NoteModelError(const QString& what, const QString& error)
{
    // Only the first twenty problems are kept; later ones are dropped.
    if (errors.size() < 20)
        errors << what + QStringLiteral(": ") + error;
}

void Models3D::SetCylinderText(const QByteArray& text)
{
    cylinderText = text;
    // Clearing the flag stops takeBackCylinderText from rereading the file over the text given
    // here.
    cylinderLetGo = false;
}

// The cylinder's text is needed only while its cells are built, once per run: after the build
// the text read from the file is let go (megabytes), and read again should a start-over build
// the cells anew. A text put in its place otherwise is kept as it is.
void Models3D::letGoOfCylinderText()
{
    // Pointers, not contents, are compared: the text is let go only while it is, or shares, the
    // buffer read from the file, so a text given through SetCylinderText survives unless it shares
    // that very buffer.
    if (cylinderFile.isEmpty() || cylinderText.isEmpty() || cylinderText.constData() != cylinderRead)
        return;
    cylinderText = QByteArray();
    cylinderLetGo = true;
}

void Models3D::takeBackCylinderText()
{
    // Rereads only a text this object let go; the flag is cleared first, so a failed open is not
    // tried again at the next build.
    if (!cylinderLetGo)
        return;
    cylinderLetGo = false;
    // A text present again is kept rather than overwritten from the file.
    if (!cylinderText.isEmpty())
        return;
    QFile f(cylinderFile);
    if (f.open(QIODevice::ReadOnly)) {
        cylinderText = f.readAll();
        // Recording the new buffer lets letGoOfCylinderText recognise this text as the file's
        // after the next build.
        cylinderRead = cylinderText.constData();
    }
}

void Models3D::progress(int width) const
{
    if (CylinderProgress)
        CylinderProgress(width);
}

// Hands the worker's last stored width to the callback on the calling thread; the worker itself
// only stores the width and never calls the callback.
void Models3D::ShowPendingProgress() { progress(PendingCylinderProgress()); }

void Models3D::Load3DModels(const QString& programFolder)

{
    const QDir models(QDir(programFolder).filePath(QStringLiteral("3DModels")));
    // A missing folder notes no error and leaves every text as it was; a missing or unreadable
    // file inside it is noted by its name.
    if (!models.exists())
        return;
    const auto read = [&](const char* name, QByteArray& into) {
        QFile f(models.filePath(QLatin1String(name)));
        if (!f.open(QIODevice::ReadOnly)) {
            NoteModelError(QLatin1String(name), QStringLiteral("fehlt oder ist nicht lesbar"));
            return false;
        }
        into = f.readAll();
        return true;
    };
    // Only a successful read replaces the cylinder text and ties it to its file, so letting go and
    // rereading act on this text.
    if (read("3DCylinder.txt", cylinderText)) {
        cylinderFile = models.filePath(QStringLiteral("3DCylinder.txt"));
        cylinderRead = cylinderText.constData();
        cylinderLetGo = false;
    }
    QByteArray text;
    // The byte buffer is reused; a failed read leaves it untouched, and Latin-1 decoding maps each
    // byte to one character.
    if (read("3DCoordinates.txt", text))
        coordinatesText = QString::fromLatin1(text);
    if (read("3DLightAx.txt", text))
        lightAxText = QString::fromLatin1(text);
}

std::shared_ptr<Object3D> Models3D::BoundsCell(int h, int l, int c) const
{
    // Indices out of range give null rather than a wrong cell.
    if (h < 0 || h >= HueSectors || l < 0 || l >= LightBands || c < 0 || c >= ChromaBands)
        return nullptr;
    // Storage order is hue, then lightness, then chroma: (2, 3, 5) is slot (2 * 8 + 3) * 16 + 5 =
    // 309, unlike the file's piece order.
    return cells[size_t((h * LightBands + l) * ChromaBands + c)];
}

const std::shared_ptr<Group3D>& Models3D::bCylinder()
{
    // Made once and kept, so every scene appends the same group and install refills it in place.
    if (!cylinder)
        cylinder = std::make_shared<Group3D>();
    return cylinder;
}

QByteArray CylinderPieceText(QByteArrayView piece)
{
    static constexpr QByteArrayView header = "3DMetafile ( 1 6 Stream tableofcontents13> )";
    static constexpr QByteArrayView polygon = "Container ( Polygon ( 4 ";
    static constexpr QByteArrayView colour = "AttributeSet ( ) DiffuseColor ( ";
    QByteArray t;
    t.reserve(header.size() + piece.size() * 2);
    t += header;
    qsizetype from = 0;
    // Copies the text between markers, putting the polygon prefix for '@' and the colour prefix
    // for '$': "@x$y" becomes header + "Container ( Polygon ( 4 x" + "AttributeSet ( )
    // DiffuseColor ( y".
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const char c = piece[i];
        if (c != '@' && c != '$')
            continue;
        t += piece.sliced(from, i - from);
        t += c == '@' ? polygon : colour;
        from = i + 1;
    }
    t += piece.sliced(from);
    // The white space QChar::isSpace knows among Latin-1 characters.
    const auto space = [](uchar c) { return (c >= 9 && c <= 13) || c == ' ' || c == 0x85 || c == 0xA0; };
    qsizetype end = t.size();
    // Only trailing white space is cut; white space inside the piece stays.
    while (end > 0 && space(uchar(t[end - 1])))
        --end;
    t.truncate(end);
    return t;
}

Models3D::Cells Models3D::MakeCylinder(const QByteArray& text, const std::function<void(int)>& progress)
{
    Cells made;
    const QByteArrayView all(text);
    qsizetype at = 0;
    int p = 0;
    // The loops follow the file's order: lightness bands from 0 up, hues around, and chroma from
    // radius 64 (c 15) inward to c 0. So p counts pieces exactly as CylinderPieceIndex numbers
    // them.
    for (int level = 0; level <= 56; level += 8) {
        for (int hue = 0; hue <= 350; hue += 10) {
            for (int radius = 64; radius >= 4; radius -= 4) {
                const int h = hue / 10, l = level / 8, c = radius / 4 - 1;
                auto cell = std::make_shared<Object3D>();
                // A short cylinder text leaves the missing cells empty: nothing is drawn there.
                if (at <= all.size()) {
                    // Each piece ends at the next '#' or at the text's end, after which at passes
                    // the size and the remaining cells stay empty; "A#B" gives pieces "A" and "B"
                    // and leaves at at 4.
                    qsizetype end = all.indexOf('#', at);
                    if (end < 0)
                        end = all.size();
                    // A failing piece is noted with its number p, and its cell still takes its
                    // slot.
                    if (!cell->AddShapeFromLatin1(QLatin1StringView(CylinderPieceText(all.sliced(at, end - at))), -1))
                        made.errors << QStringLiteral("3DCylinder.txt, Teil %1: ").arg(p) + cell->LastError();
                    at = end + 1;
                }
                // Every cell starts hidden; BuildBoundsCylinder(scene) shows those near a system's
                // colours.
                cell->SetRenderBackFaces(true);
                cell->SetVisible(false);
                made.cells[size_t((h * LightBands + l) * ChromaBands + c)] = cell;
                ++p;
            }
        }
        if (progress)
            progress(int(double(level) / 56 * 286));
    }
    // 4608 cells need 4607 '#' separators; fewer are reported, while an empty text reports nothing
    // here.
    const qsizetype pieces = all.count('#') + 1;
    if (pieces < CellCount && !text.isEmpty())
        made.errors << QStringLiteral("3DCylinder.txt: nur %1 von %2 Zellen vorhanden").arg(pieces).arg(CellCount);
    return made;
}

// Puts the cells into the cylinder group (the one a scene opened before holds) and notes the
// problems.
void Models3D::install(Cells& made)
{
    const auto& group = bCylinder();
    // The group is emptied and refilled rather than replaced, so a scene already holding it shows
    // the new cells.
    group->Clear();
    for (size_t i = 0; i < made.cells.size(); ++i) {
        cells[i] = std::move(made.cells[i]);
        group->Append(cells[i]);
    }
    for (const QString& e : made.errors)
        if (errors.size() < 20)
            errors << e;
    // built blocks every further build until StartOver.
    built = true;
}

void Models3D::StartBoundsCylinder()
{
    // A finished build, or a future that BuildBoundsCylinder has not yet taken, prevents a second
    // worker.
    if (built || pending->cells.valid())
        return;
    ++builds;
    // The text is reread before the worker's copy is captured, so the worker does not get the
    // empty let-go text when the file can be read.
    takeBackCylinderText();
    // Reset so the waiting window does not show the width of an earlier build.
    pending->width.store(0);
    // The starting window comes up now, on this (the GUI) thread; the window that waits for the
    // cells moves its bar (PendingCylinderProgress) and the cells' arrival closes it.
    progress(0);
    // The lambda captures the text by value and only a pointer to the atomic width, so the worker
    // touches no other member and reports through the atomic, never the callback.
    pending->cells = std::async(std::launch::async, [text = cylinderText, width = &pending->width] {
        return MakeCylinder(text, [width](int w) { width->store(w); });
    });
}

int Models3D::PendingCylinderProgress() const { return pending->width.load(); }

bool Models3D::BoundsCylinderPending() const { return !built && pending->cells.valid(); }

bool Models3D::BoundsCylinderMade() const
{
    // Polls without blocking: a zero wait tells whether the worker has finished.
    return pending->cells.valid() && pending->cells.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void Models3D::BuildBoundsCylinder()
{
    if (pending->cells.valid()) {
        // A build started for a run that has since started over is of no use; it is let finish.
        Cells made = pending->cells.get();
        const bool taken = !built;
        if (taken) {
            install(made);
            letGoOfCylinderText();
        }
        // The full width 286 is reported even when the cells were not taken.
        progress(286);
        if (taken)
            return;
    }
    if (built)
        return;
    // No worker build was pending: the cells are made here on the calling thread, with the
    // callback called after each lightness band.
    ++builds;
    progress(0);
    takeBackCylinderText();
    Cells made = MakeCylinder(cylinderText, [this](int width) { progress(width); });
    install(made);
    letGoOfCylinderText();
    progress(286);
}

double RangeDouble(double value, double low, double high)
{
    // Low is checked before high, so when low exceeds high the result is high; 37.5 with range
    // 0..35 gives 35.
    double r = value;
    if (r < low)
        r = low;
    if (r > high)
        r = high;
    return r;
}

CellIndex CellOf(const colorVector& v)
{
    CellIndex i;
    // Each axis is clamped before truncation so the cell is always in range: iH 355 gives 35.5,
    // clamped to 35; L* 100 gives 8, clamped to band 7.
    i.h = int(std::trunc(RangeDouble(v.iH / 10.0, 0, 35)));
    i.l = int(std::trunc(RangeDouble(v.L * 0.08, 0, 7)));
    // Chroma is halved and rounded before the division, which moves the band edges: abChroma 31
    // gives round(15.5) = 16, then 16 / 4 = band 4, where 31 / 8 alone would give band 3.
    i.c = int(std::trunc(RangeDouble(std::round(v.abChroma * 0.5) / 4, 0, 15)));
    return i;
}

void BuildBoundsCylinder(Space3DScene& scene)
{
    Models3D& models = Models();
    // Makes or takes the cells first, so the lookups below find built cells.
    models.BuildBoundsCylinder();
    const auto& system = scene.attributes._3D_System;
    if (system) {
        // Cells are only shown here, never hidden, so cells shown for an earlier system stay
        // visible until the cells are made anew.
        for (const colorVector& v : system->Colours) {
            const CellIndex i = CellOf(v);
            // Six cells per colour: its own hue and both neighbours, wrapping between 0 and 35,
            // each at its chroma band and the one below; the lightness band is not widened. At
            // chroma band 0 the lower band is 0 again, so the same three cells are named twice.
            const int cPrev = int(RangeDouble(i.c - 1, 0, 15));
            const int hPrev = i.h == 0 ? 35 : i.h - 1;
            const int hNext = i.h == 35 ? 0 : i.h + 1;
            const int cells[6][2] = {{i.h, i.c}, {i.h, cPrev}, {hPrev, i.c}, {hPrev, cPrev}, {hNext, i.c}, {hNext, cPrev}};
            for (const auto& hc : cells)
                if (auto cell = models.BoundsCell(hc[0], i.l, hc[1]))
                    cell->SetVisible(true);
        }
    }
    scene.space.Update();
}

void CameraPosition(Space3DScene& scene, int32_t)
{
    const SceneParts& g = scene.parts;
    const double t = g.cameraAngle, R = g.cameraRadius, s = g.shiftSpaceDelta;
    // Only Z and Y follow the circle; X, the pan, is kept. With t = 0, R = 196 and s = 0 this
    // gives Z = 196 and Y = 0; t = π/2 gives Z = -s and Y = R.
    Vector3D p = scene.space.Camera().Position();
    p.Z = R * std::cos(t) - s * std::sin(t);
    p.Y = R * std::sin(t) + s * std::cos(t);
    scene.space.Camera().SetPosition(p);
}

void InitSystems(Current3DAttributes& attributes)
{
    attributes._3D_System = std::make_unique<color3DSystem>();
    attributes._3D_System->Index = -1;
}

void Reset3DSystems(Space3DScene& scene)
{
    Group3D& objects = scene.space.Objects();
    const int spCount = scene.parts.spCount;
    // Removing at spCount each time drops the first colour object while the rest move down, until
    // only the fixed objects remain.
    while (objects.Count() > spCount && objects.Count() > 0)
        objects.Remove(spCount);
    // Selection lines sit in their own group, which is emptied and kept.
    if (scene.attributes.cSelections)
        scene.attributes.cSelections->Clear();
    scene.space.Update();
}

void ReshapeObjects(Space3DScene& scene)
{
    const Current3DAttributes& a = scene.attributes;
    const int shape = a._3D_System ? a._3D_System->Shape : 0;
    // cStart - 1 is the first colour object, and row cCount is included: cStart 11 and cCount 4
    // reshape objects 10 to 14; members that are not Object3D are skipped.
    for (int i = a.cStart - 1; i <= a.cStart - 1 + a.cCount; ++i)
        if (auto* o = dynamic_cast<Object3D*>(scene.space.Objects().Item(i).get()))
            o->SetShape(shape);
    scene.space.Update();
}

int32_t ObjIndex(const Space3D& space, const Element3D* object)
{
    if (!object)
        return -1;
    const Group3D& objects = space.Objects();
    // Only the root's direct members are searched, by pointer identity; an object inside a group
    // gives -1, like an unknown one.
    for (int i = 0; i < objects.Count(); ++i)
        if (objects.RawItem(i) == object)
            return i;
    return -1;
}

void CopyPosition(Vector3D& target, const Vector3D& source)
{
    target.X = source.X;
    target.Y = source.Y;
    target.Z = source.Z;
}

void AddCoordinatesSystem(Space3DScene& scene)
{
    SceneParts& g = scene.parts;
    // The three groups become objects 0, 1 and 2 because Init3DSpace calls this right after
    // clearing the root; the numbers group stays empty.
    g.coord3D = std::make_shared<Group3D>();
    g.lightAx3D = std::make_shared<Group3D>();
    g.Numbers3D = std::make_shared<Group3D>();
    g.coord3D->Append(ModelObject(Models().k_3DCoordinates(), QStringLiteral("3DCoordinates.txt")));
    g.lightAx3D->Append(ModelObject(Models().k_3DLightAx(), QStringLiteral("3DLightAx.txt")));
    g.coord3D->SetNullShader(true);
    scene.space.Objects().Append(g.coord3D);
    scene.space.Objects().Append(g.lightAx3D);
    scene.space.Objects().Append(g.Numbers3D);
}

QString RecolouredText(const QString& text, const QColor& background)
{
    // The brightest channel decides: background (40, 40, 60) gives 60 / 255 = 0.24, below half, so
    // ".8".
    const double value = std::max({background.red(), background.green(), background.blue()}) / 255.0;
    const QString g = value > 0.5 ? QStringLiteral(".3") : value < 0.5 ? QStringLiteral(".8") : QStringLiteral(".9");
    const QString attribute = QStringLiteral("DiffuseColor (") + g + u' ' + g + u' ' + g + u')';
    QString t = text;
    // Only these two exact spellings are replaced; any other DiffuseColor in the text stays as it
    // is.
    t.replace(QLatin1String("DiffuseColor (.8 .8 .8)"), attribute);
    t.replace(QLatin1String("DiffuseColor (1 1 1)"), attribute);
    return t;
}

void RecolorCoordinates(Space3DScene& scene, const QColor& background)
{
    SceneParts& g = scene.parts;
    if (g.coord3D) {
        auto o = std::make_shared<Object3D>();
        // Starts each time from the model text, not from the object already recoloured, so every
        // later background change recolours again.
        o->AddShapeFromString(RecolouredText(Models().k_3DCoordinates(), background), -1);
        // The group is kept and only its content swapped, so its place in the root and its
        // visibility stay.
        g.coord3D->Clear();
        g.coord3D->Append(o);
    }
    if (g.lightAx3D) {
        auto o = std::make_shared<Object3D>();
        o->AddShapeFromString(RecolouredText(Models().k_3DLightAx(), background), -1);
        g.lightAx3D->Clear();
        g.lightAx3D->Append(o);
    }
}

QString MarkerCubeText()
{
    // Coordinates in tenths, written with one decimal: ".0" .. ".9", and 1 as "1".
    const auto tenth = [](int k) { return k >= 10 ? QStringLiteral("1") : QStringLiteral(".") + QString::number(k); };
    QStringList lines{QStringLiteral("3DMetafile ( 1 6 Normal toc0> )"), QStringLiteral("Scale (1.4 1.4 1.4)"),
                      QStringLiteral("Translate (-.5 -.5 -.5)")};
    const QStringList transforms[6] = {
        {QStringLiteral("Translate (.0 .0 .0)")},
        {QStringLiteral("Translate (.0 .0 1)")},
        {QStringLiteral("RotateAboutAxis ( 0 0 0 1 0 0 1.570796326794897)"), QStringLiteral("Translate (.0 -1 -1)")},
        {QStringLiteral("Translate (.0 0 1)")},
        {QStringLiteral("RotateAboutAxis ( 0 0 0 0 1 0 1.570796326794897)")},
        {QStringLiteral("Translate (.0 0 1)")}};
    for (int face = 0; face < 6; ++face) {
        lines << QStringLiteral("#face %1").arg(face + 1);
        lines << transforms[face];
        int square = 0;
        bool dark = true;
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 10; ++column) {
                // Only squares whose column plus row is even are written: 50 of the 100 on each
                // face.
                if ((column + row) % 2 != 0)
                    continue;
                QString colour = QStringLiteral("1.2 .2 .1");
                // In the first face's first row, the five squares alternate between two colours,
                // starting with the first.
                if (face == 0 && row == 0) {
                    colour = dark ? QStringLiteral("0.7 .1 .1") : QStringLiteral("0.7 .1 .0");
                    dark = !dark;
                }
                const QString x0 = tenth(column), x1 = tenth(column + 1), y0 = tenth(row), y1 = tenth(row + 1);
                // The arguments fill %1 to %5 in order: column 0, row 0 gives "1 4 .1 .1 .0 .0 .1
                // .0 .0 .0 .0 .1 .0 .0".
                lines << QStringLiteral("Container (GeneralPolygon (1 4 %1 %2 .0 %3 %2 .0 %3 %4 .0 %1 %4 .0) AttributeSet () "
                                        "DiffuseColor (%5))")
                             .arg(x1, y1, x0, y0, colour);
                ++square;
                // A blank line follows every tenth square of a face, except after the last square
                // of the sixth face.
                if (square % 10 == 0 && !(face == 5 && square == 50))
                    lines << QString();
            }
        }
    }
    return lines.join(u'\r');
}

void BuildSelectionObject(Space3DScene& scene)
{
    Current3DAttributes& a = scene.attributes;
    auto& objSel = scene.parts.objSel;
    objSel = std::make_shared<Object3D>();
    const PDSphere sphere(a.cScale, QColor(0xFF, 0, 0), 1.0, 0, 0.0, std::nullopt);
    // The cube is added before the sphere, so cSelShape 0 selects the box and 1 the sphere.
    objSel->AddShapeFromString(MarkerCubeText(), -1);
    objSel->AddShapeFromString(sphere.ShapeString, -1);
    a.cSelectionScale = a.cScale + 0.05;
    a.cSelectionPulse = 0.095;
    objSel->SetScale(a.cSelectionScale);
    objSel->SetShape(a.cSelShape);
    objSel->SetRenderBackFaces(true);
}

std::shared_ptr<Object3D> SelLineInterpolated(const Vector3D& a, const Vector3D& b, const QColor& c1, const QColor& c2)
{
    return PDLineInterpolated(a, b, c1, c2, 1.0, 0, 0.0, std::nullopt, false).GetObject();
}

std::shared_ptr<Object3D> SelLineSimple(const Vector3D& a, const Vector3D& b, const QColor& c)
{
    return PDLineSimple(a, b, c, 1.0, 0, 0.0, std::nullopt, false).GetObject();
}

void Init3DSpace(Space3DScene& scene)
{
    Space3D& space = scene.space;
    SceneParts& g = scene.parts;
    Current3DAttributes& a = scene.attributes;
    g.shiftSpaceDelta = 0;
    space.Objects().Clear();
    // The camera and the root group start unturned: every earlier pitch and roll is undone.
    space.Camera().ResetRotation();
    space.Objects().ResetRotation();
    g.cameraAngle = 0;
    g.rollAngle = 0;
    g.cameraRadius = HomeRadius;
    space.FieldOfView = a.cPerspective;
    // The camera starts at angle 0 with no shift, at Z = 196 and Y = 0, and is then centred in X.
    CameraPosition(scene, -1);
    space.Camera().SetPositionX(0);
    const Vector3D cam = space.Camera().Position();
    // The flood direction is the camera position with Z mirrored: a camera at (0, 0, 196) gives
    // (0, 0, -196).
    g.FloodWay = {cam.X, cam.Y, -cam.Z};
    space.FloodDirection = g.FloodWay;
    // Flood strength follows the radius: 196 / 256 * 60 = 45.9, truncated to 45.
    space.FloodLight = int(g.cameraRadius / 256 * 60);
    space.FloodColor = Qt::white;
    space.RemoveLights();
    space.AddLight(Light3D{Vector3D{}, 30, Qt::white});
    // The append order from here gives the fixed objects the numbers other functions count on;
    // moving a line shifts every index after it.
    AddCoordinatesSystem(scene);
    BuildSelectionObject(scene);
    g.objSel->SetVisible(false);
    space.Objects().Append(g.objSel);
    a.cSelections = std::make_shared<Group3D>();
    space.Objects().Append(a.cSelections);
    a.cBounds = std::make_shared<Group3D>();
    space.Objects().Append(a.cBounds);
    // Only three of the four harmony slots are made and appended, keeping the fixed objects at
    // ten.
    for (int i = 0; i < 3; ++i)
        a.cHarmonies[size_t(i)] = std::make_shared<Group3D>();
    for (int i = 0; i < 3; ++i)
        space.Objects().Append(a.cHarmonies[size_t(i)]);
    g.coord3D->SetVisible(a.cShowCoordinates);
    g.lightAx3D->SetVisible(a.cShowCoordinates);
    g.Numbers3D->SetVisible(a.cShowCoordinates);
    // The cylinder group belongs to Models and outlives the window, so cells built at an earlier
    // opening come back without a rebuild.
    space.Objects().Append(Models().bCylinder());
    // spCount is read after all the appends, so it is 10 and colour row r lands at object r + 10.
    g.spCount = space.Objects().Count();
    space.Update();
}

}
