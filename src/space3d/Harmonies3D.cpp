/*
 * Keeps the harmony overlay in step with the engine. Refill copies the engine's ideal and real
 * series of one type into the scene's point arrays, and Build turns those arrays into the elements
 * of the matching scene group. Set3DHarmonies always refills before it builds, so a build reads
 * the arrays that Refill last wrote. ShowHarmonies and UpdateHarmonies then choose which elements
 * and groups are visible and redraw the scene.
 */
#include "space3d/Harmonies3D.h"
#include "space3d/Current3DAttributes.h"
#include "space3d/Globals3D.h"
#include "space3d/PD3D.h"
#include "space3d/Space3DScene.h"

namespace Harmonies3D {

std::function<bool(int, Series&)> Engine;

namespace {

struct Arrays {
    std::vector<colorVector>* ideals;
    std::vector<colorVector>* reals;
};

// Maps type 0, 1 and 2 to the hue, lightness and chroma arrays of p. Any other type gives two null
// pointers, which both callers treat as nothing to do.
Arrays ArraysOf(Points& p, int type)
{
    switch (type) {
    case 0: return {&p.IdealsH_3D, &p.RealsH_3D};
    case 1: return {&p.IdealsL_3D, &p.RealsL_3D};
    case 2: return {&p.IdealsC_3D, &p.RealsC_3D};
    default: return {nullptr, nullptr};
    }
}

void Convert(const std::vector<HarmonyColour>& from, std::vector<colorVector>& to)
{
    for (const HarmonyColour& e : from)
        to.emplace_back(e.L, e.a, e.b, e.rgb, e.name);
}

// With no engine, or with an engine that answers false, both arrays stay empty.
void Refill(Points& points, int type)
{
    const Arrays a = ArraysOf(points, type);
    if (!a.ideals)
        return;
    a.ideals->clear();
    a.reals->clear();
    Series s;
    if (Engine && Engine(type, s)) {
        Convert(s.ideals, *a.ideals);
        Convert(s.reals, *a.reals);
    }
    // A real for every ideal: a missing real stands on its ideal.
    while (a.reals->size() < a.ideals->size())
        a.reals->push_back((*a.ideals)[a.reals->size()]);
    // The loop above leaves at least as many reals as ideals. This resize cuts any surplus reals,
    // so both arrays end up the same length, which Build relies on when it indexes reals by the
    // ideal's index.
    a.reals->resize(a.ideals->size(), colorVector(0, 0, 0, Qt::black, QString()));
}

Vector3D At(const colorVector& v) { return v.GetPosition(ScenePositionScale, ScenePositionOffset); }

void Build(Space3DScene& scene, int type)
{
    const Arrays arrays = ArraysOf(scene.harmonies, type);
    // Emptying comes first, so the group is cleared and hidden even when the arrays are empty or
    // the group is missing.
    EmptyHarmonies(scene, type);
    if (!arrays.ideals)
        return;
    auto& group = scene.attributes.cHarmonies[size_t(type)];
    if (!group)
        return;
    const double rollAngle = scene.parts.rollAngle;
    // The group is turned back by the scene's roll while elements are placed at their colour
    // positions, then turned forward again at the end, so the new elements share the roll of the
    // rest of the scene.
    group->Roll(-rollAngle);
    group->Update();
    const std::vector<colorVector>& vi = *arrays.ideals;
    const std::vector<colorVector>& vr = *arrays.reals;
    const size_t n = vi.size();
    const bool ring = type == 0;
    for (size_t i = 0; i < n; ++i) {
        // next wraps to 0 on the last colour. With three hues, colour 2 is joined back to colour
        // 0, which closes the ring.
        const bool last = i + 1 == n;
        const size_t next = last ? 0 : i + 1;
        const PDSphere sphere(0.4, vi[i].c, 1.0, 0, 0.0, std::nullopt);
        const PDBox box(vr[i].c, 1.0, 0, 0.0, std::nullopt);
        auto ideal = std::make_shared<Object3D>();
        ideal->AddShapeFromString(sphere.ShapeString, -1);
        ideal->SetPosition(At(vi[i]));
        group->Append(ideal);
        // Series other than hue get a zero-length line at their last colour. That way every colour
        // still adds exactly five elements, and ShowHarmonies can pick elements by index modulo 5.
        if (last && !ring)
            group->Append(Globals3D::SelLineSimple(At(vi[i]), At(vi[i]), vi[i].c));
        else
            group->Append(Globals3D::SelLineInterpolated(At(vi[i]), At(vi[next]), vi[i].c, vi[next].c));
        auto real = std::make_shared<Object3D>();
        real->AddShapeFromString(box.ShapeString, -1);
        real->SetPosition(At(vr[i]));
        group->Append(real);
        if (last && !ring)
            group->Append(Globals3D::SelLineSimple(At(vr[i]), At(vr[i]), vr[i].c));
        else
            group->Append(Globals3D::SelLineInterpolated(At(vr[i]), At(vr[next]), vr[i].c, vr[next].c));
        group->Append(Globals3D::SelLineSimple(At(vr[i]), At(vi[i]), QColor(0xAA, 0xAA, 0xAA)));
    }
    group->Roll(rollAngle);
}

}

void Set3DHarmonies(Space3DScene& scene)
{
    for (int t = 0; t < 3; ++t)
        Refill(scene.harmonies, t);
    Build3DHarmonies(scene);
}

void Set3DHarmonies(Space3DScene& scene, int type)
{
    if (type < 0 || type > 2)
        return;
    Refill(scene.harmonies, type);
    Build3DHarmonies(scene, type);
}

void Build3DHarmonies(Space3DScene& scene)
{
    Build3DHues(scene);
    Build3DLights(scene);
    Build3DChromas(scene);
}

void Build3DHarmonies(Space3DScene& scene, int type)
{
    if (type >= 0 && type <= 2)
        Build(scene, type);
}

void Build3DHues(Space3DScene& scene) { Build(scene, 0); }
void Build3DLights(Space3DScene& scene) { Build(scene, 1); }
void Build3DChromas(Space3DScene& scene) { Build(scene, 2); }

void EmptyHarmonies(Space3DScene& scene, int group)
{
    for (int g = 0; g < 3; ++g) {
        if (group != -1 && group != g)
            continue;
        auto& grp = scene.attributes.cHarmonies[size_t(g)];
        if (!grp)
            continue;
        grp->Clear();
        grp->SetVisible(false);
    }
}

void ShowHarmonies(Space3DScene& scene)
{
    const auto& groups = scene.attributes.cHarmonies;
    if (!groups[0] || !groups[1] || !groups[2])
        return;
    int lo = -1, hi = -1;
    // Each setting gives an inclusive range lo..hi of positions within a colour's five elements.
    // Any other value leaves -1..-1, which no position matches, so everything is hidden. For
    // example, with setting 1, element 7 (position 2, the box of colour 1) is shown and element 5
    // (its sphere) is hidden.
    switch (scene.attributes.cHarmoniesShow) {
    case -1: lo = 0, hi = 4; break;
    case 0: lo = 0, hi = 1; break;
    case 1: lo = 2, hi = 3; break;
    case 2: lo = 0, hi = 3; break;
    default: break;
    }
    for (int g = 0; g < 3; ++g) {
        for (int i = 0; i < groups[size_t(g)]->Count(); ++i)
            groups[size_t(g)]->RawItem(i)->SetVisible(lo <= i % 5 && i % 5 <= hi);
        groups[size_t(g)]->Update();
    }
}

void UpdateHarmonies(Space3DScene& scene, int type, const std::array<bool, 7>& showFlags, bool shown)
{
    if (type < 0 || type > 2)
        return;
    Set3DHarmonies(scene, type);
    if (!shown)
        return;
    // Building hid the group, so while the overlay is shown its visibility is set again from flag
    // type + 2; for hues that is flag 2.
    if (auto& g = scene.attributes.cHarmonies[size_t(type)]) {
        g->SetVisible(showFlags[size_t(type + 2)]);
        g->Update();
    }
    ShowHarmonies(scene);
    scene.space.Update();
}

}
