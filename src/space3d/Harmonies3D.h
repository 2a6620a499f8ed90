#pragma once
#include "space3d/colorVector.h"

#include <QColor>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class Space3DScene;

// The harmony overlay: the ideal and real colours of the hue, lightness and chroma series of
// the harmony tool as spheres (ideal), boxes (real), lines joining each series in order (the
// hue series closes into a ring) and grey links from each real colour to its ideal, in the
// overlay groups 0 (hue), 1 (lightness) and 2 (chroma) of the 3D scene. Group t holds five
// elements per colour i at 5i .. 5i + 4: ideal sphere, ideal line, real box, real line, link.
namespace Harmonies3D {

// One colour of a series as the harmony tool hands it over.
struct HarmonyColour {
    double L = 0, a = 0, b = 0;
    QColor rgb;
    QString name;
};
struct Series {
    std::vector<HarmonyColour> ideals;
    std::vector<HarmonyColour> reals;   // one per ideal, at the same index
};

// The harmony tool installs this: fills the series of type 0, 1 or 2 and answers whether it
// has one. Without it every series is empty.
extern std::function<bool(int type, Series& series)> Engine;

// The overlay's points of one scene (a member of Space3DScene), refilled from the engine
// whenever its groups are built anew.
struct Points {
    std::vector<colorVector> IdealsH_3D, RealsH_3D, IdealsL_3D, RealsL_3D, IdealsC_3D, RealsC_3D;
};

// Refills the scene's points from the engine and builds its groups (all three, or type t).
void Set3DHarmonies(Space3DScene& scene);
void Set3DHarmonies(Space3DScene& scene, int type);
void Build3DHarmonies(Space3DScene& scene);
void Build3DHarmonies(Space3DScene& scene, int type);
void Build3DHues(Space3DScene& scene);
void Build3DLights(Space3DScene& scene);
void Build3DChromas(Space3DScene& scene);
// Removes every element of group g (0..2, or -1 for all) and hides it.
void EmptyHarmonies(Space3DScene& scene, int group);
// Element visibility from the scene's cHarmoniesShow: -1 all, 0 ideals, 1 reals, 2 ideals
// and reals without the links, 3 none.
void ShowHarmonies(Space3DScene& scene);
// Rebuilds type t; while the overlay is shown (`shown`) shows its group by showFlags[t + 2]
// and redraws the space.
void UpdateHarmonies(Space3DScene& scene, int type, const std::array<bool, 7>& showFlags, bool shown);

}
