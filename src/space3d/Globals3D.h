#pragma once
#include "platform/scene3d/Scene3D.h"
#include "space3d/colorVector.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <memory>

class Space3DScene;
struct Current3DAttributes;

// The 3D scene's own objects and camera model, the three model texts read at start-up, and
// the links by which the harmony and colour range tools share their choice with the 3D view.
//
// The scene's root group holds ten fixed objects, then one colour object per colour of the
// loaded system in file order:
//   0 axes (drawn unlit)   1 light axis   2 numbers (empty)   3 selection marker
//   4 selection lines      5 bounds       6..8 hue, lightness, chroma harmony overlays
//   9 the bounds-cylinder cells
// so colour row r is object r + spCount.
namespace Globals3D {

inline constexpr double TwoPi = 6.283185307179586;
inline constexpr double Pi = 3.141592653589793;
inline constexpr double HomeRadius = 196;

// The camera model and the fixed objects of one 3D scene (a member of Space3DScene, made anew
// by Init3DSpace each time the 3D window opens, gone with the window).
//
// Camera model: the camera stands on a circle about the scene's X axis,
//   Z = R cos t - s sin t,  Y = R sin t + s cos t   (t cameraAngle, R cameraRadius, s shift),
// pitched by t so that it faces the axis; its own X is the horizontal pan. The scene turns
// about its lightness axis by rolling the root group (rollAngle), the light axis by the
// opposite roll.
struct SceneParts {
    double cameraAngle = 0;
    double rollAngle = 0;
    double cameraRadius = 0;
    double shiftSpaceDelta = 0;
    int32_t spCount = 0;
    Vector3D FloodWay;

    std::shared_ptr<Group3D> coord3D;
    std::shared_ptr<Group3D> lightAx3D;
    std::shared_ptr<Group3D> Numbers3D;
    std::shared_ptr<Object3D> objSel;
};

// Bounds-cylinder cells by hue sector (0..35, 10 degrees each), lightness band (0..7,
// 12.5 L* each) and chroma band (0..15, 8 chroma each), hidden until shown for a system.
inline constexpr int HueSectors = 36, LightBands = 8, ChromaBands = 16;
inline constexpr int CellCount = HueSectors * LightBands * ChromaBands;

// What the 3D view reads and builds once a run and keeps beyond its window: the three model
// texts, the problems found in them, and the bounds-cylinder cells built from the cylinder's
// text. One instance for the run (Models()); it changes only through its functions.
class Models3D {
public:
    Models3D();
    ~Models3D();
    Models3D(const Models3D&) = delete;
    Models3D& operator=(const Models3D&) = delete;

    // Model texts of "3DModels": read whole at start-up; a missing folder or file leaves its
    // text as it was (empty at start). The cylinder's text (megabytes, read once by the
    // cylinder's build) is held as its Latin-1 bytes, as the file stores it, until the cells
    // are built: then the text read from the file is let go (k_3DCylinder empty), and read
    // again for a later build. A text set here instead is kept as it is.
    void Load3DModels(const QString& programFolder);
    const QByteArray& k_3DCylinder() const { return cylinderText; }
    const QString& k_3DCoordinates() const { return coordinatesText; }
    const QString& k_3DLightAx() const { return lightAxText; }
    void SetCylinderText(const QByteArray& text);
    void SetCoordinatesText(const QString& text) { coordinatesText = text; }

    // Why a model text could not be read into a shape (first few problems of this run).
    const QStringList& ModelErrors() const { return errors; }
    void NoteModelError(const QString& what, const QString& error);
    void ClearModelErrors() { errors.clear(); }

    // The cells (hidden until shown for a system) and the group that holds them all, which
    // every opening of the 3D window puts into its scene.
    const std::array<std::shared_ptr<Object3D>, CellCount>& boundsParts() const { return cells; }
    std::shared_ptr<Object3D> BoundsCell(int h, int l, int c) const;
    const std::shared_ptr<Group3D>& bCylinder();
    // The cells have been built this run, and how often they were built.
    bool CylinderIsBuilded() const { return built; }
    int CylinderBuildCount() const { return builds; }
    // A new run: the cells are built again when next asked for.
    void StartOver() { built = false; }

    // Builds the cells once per run (only while CylinderIsBuilded is false). The piece of cell
    // (h, l, c) in "3DCylinder.txt" is number (l * 36 + h) * 16 + (15 - c) of the text split at
    // "#". A build started on a worker (StartBoundsCylinder) is waited for and its cells taken.
    void BuildBoundsCylinder();
    // Starts building the cells on a worker, from the text as it is now, unless they are built
    // or being built; BuildBoundsCylinder takes them into the scene. The 3D window opens
    // meanwhile.
    void StartBoundsCylinder();
    // A build on a worker is under way or done but not yet taken; BoundsCylinderMade: it is done.
    bool BoundsCylinderPending() const;
    bool BoundsCylinderMade() const;
    // The progress width 0..286 of the build under way on the worker.
    int PendingCylinderProgress() const;

    // The shell's progress window: called on the GUI thread with the progress width 0..286:
    // after each lightness level of a build made here; for a build on a worker when it starts
    // (0), as the waiting window polls it (ShowPendingProgress), and when its cells are taken
    // (286).
    void SetCylinderProgress(std::function<void(int width)> progress) { CylinderProgress = std::move(progress); }
    void ShowPendingProgress();

private:
    // The cells of the cylinder in the order of boundsParts, and what was wrong with the text.
    struct Cells;
    // Makes the cells from a copy of the text, touching nothing else, so that it can run on a
    // worker.
    static Cells MakeCylinder(const QByteArray& text, const std::function<void(int)>& progress);
    void install(Cells& made);
    struct Pending;
    void letGoOfCylinderText();
    void takeBackCylinderText();
    void progress(int width) const;

    QByteArray cylinderText;
    QString coordinatesText;
    QString lightAxText;
    QStringList errors;
    std::array<std::shared_ptr<Object3D>, CellCount> cells;
    std::shared_ptr<Group3D> cylinder;
    bool built = false;
    int builds = 0;
    std::function<void(int width)> CylinderProgress;
    // The file the cylinder's text was read from, that text's data as read, and whether it
    // was let go after a build.
    QString cylinderFile;
    const char* cylinderRead = nullptr;
    bool cylinderLetGo = false;
    // The build under way on a worker, if any.
    std::unique_ptr<Pending> pending;
};
// The run's model texts and bounds cylinder.
Models3D& Models();

// The model text of one piece ("@" and "$" expanded, header in front, white space at its end
// dropped), in Latin-1 bytes as the cylinder's text.
QByteArray CylinderPieceText(QByteArrayView piece);
inline int CylinderPieceIndex(int h, int l, int c) { return (l * 36 + h) * 16 + (15 - c); }
// Makes visible the cells around every colour of the scene's loaded system.
void BuildBoundsCylinder(Space3DScene& scene);
struct CellIndex {
    int h = 0, l = 0, c = 0;
};
// The cell a colour falls into (hue from iH, lightness from L, chroma from abChroma).
CellIndex CellOf(const colorVector& v);
double RangeDouble(double value, double low, double high);

// Scene set-up: empties the scene, puts the camera home, sets the lights and appends the ten
// fixed objects.
void Init3DSpace(Space3DScene& scene);
// A new empty loaded system with Index -1.
void InitSystems(Current3DAttributes& attributes);
// Removes the colour objects and the selection lines.
void Reset3DSystems(Space3DScene& scene);
void ReshapeObjects(Space3DScene& scene);
int32_t ObjIndex(const Space3D& space, const Element3D* object);
void CopyPosition(Vector3D& target, const Vector3D& source);
void CameraPosition(Space3DScene& scene, int32_t selector = -1);

void AddCoordinatesSystem(Space3DScene& scene);
// Rebuilds the axes and light axis in a grey that shows on the background: ".3" on a light
// one, ".8" on a dark one, ".9" at exactly half value.
void RecolorCoordinates(Space3DScene& scene, const QColor& background);
// The recoloured copy of a model text.
QString RecolouredText(const QString& text, const QColor& background);
void BuildSelectionObject(Space3DScene& scene);
// The chequered red marker cube, lines joined by CR.
QString MarkerCubeText();
std::shared_ptr<Object3D> SelLineInterpolated(const Vector3D& a, const Vector3D& b, const QColor& c1, const QColor& c2);
std::shared_ptr<Object3D> SelLineSimple(const Vector3D& a, const Vector3D& b, const QColor& c);

}
