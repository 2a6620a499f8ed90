/*
 * Checks how Harmonies3D turns harmony series into 3D objects in a Space3DScene's harmony groups.
 * The fixture swaps Harmonies3D::Engine for a lambda that fills ideal and real colours for two
 * types and fails for every other type. Type 0 gives `hues` colours round a circle at constant
 * lightness. Type 1 gives three colours whose lightness rises by 10 per step. TearDown clears the
 * engine so no later test sees it. The tests check element counts per colour, which element kinds
 * each show setting reveals, and that updating or emptying one type leaves the other groups alone.
 */
#include "space3d/Current3DAttributes.h"
#include "space3d/Globals3D.h"
#include "space3d/Harmonies3D.h"
#include "space3d/Space3DScene.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

// A host with no list row (its index stays -1) and no timers (none ever reports active). Every
// setter does nothing, so the harmony code runs without a window.
class NoHost : public Space3DHost {
public:
    int ListIndex() const override { return -1; }
    void SetListIndex(int) override {}
    void SetTimer(Space3DTimer, bool) override {}
    bool TimerActive(Space3DTimer) const override { return false; }
    void FlyButton(bool) override {}
};

// Every colour gets the same name "h"; only the Lab values and the display colour vary.
Harmonies3D::HarmonyColour Colour(double L, double a, double b, QColor c)
{
    return {L, a, b, c, QStringLiteral("h")};
}

class Harmonies3DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene.spaceOpen();
        scene.Open();
        // Capturing this lets a test change hues before a later rebuild. Types other than 0 and 1
        // return false, so their groups stay empty, as group 2 does below.
        Harmonies3D::Engine = [this](int type, Harmonies3D::Series& s) {
            if (type != 0 && type != 1)
                return false;
            const int n = type == 0 ? hues : 3;
            for (int i = 0; i < n; ++i) {
                // Angles are evenly spaced: with 6 hues, i = 1 gives π/3, an ideal at a = 20, b ≈
                // 34.6. Reals sit slightly off the ideals in L, a and b, so each real-to-ideal
                // link has length.
                const double h = 2 * 3.141592653589793 * i / n;
                s.ideals.push_back(Colour(50 + type * 10 * i, 40 * std::cos(h), 40 * std::sin(h), QColor::fromHsv(i * 50, 200, 200)));
                s.reals.push_back(Colour(52 + type * 10 * i, 38 * std::cos(h), 41 * std::sin(h), QColor::fromHsv(i * 50, 180, 180)));
            }
            return true;
        };
    }
    void TearDown() override { Harmonies3D::Engine = nullptr; }

    NoHost host;
    Space3DScene scene{host};
    int hues = 6;
};

// Gives null when the item is not an Object3D.
const Object3D* Item(const Space3DScene& scene, int group, int index)
{
    return dynamic_cast<const Object3D*>(scene.attributes.cHarmonies[size_t(group)]->RawItem(index));
}

}

TEST_F(Harmonies3DTest, FiveElementsPerColourAndTheHueRingCloses)
{
    // Building twice must replace rather than append: 6 colours × 5 elements = 30, and type 1's 3
    // colours × 5 = 15.
    Harmonies3D::Set3DHarmonies(scene);
    Harmonies3D::Set3DHarmonies(scene);
    ASSERT_EQ(scene.attributes.cHarmonies[0]->Count(), 30);
    ASSERT_EQ(scene.attributes.cHarmonies[1]->Count(), 15);
    EXPECT_EQ(scene.attributes.cHarmonies[2]->Count(), 0);
    EXPECT_EQ(scene.harmonies.IdealsH_3D.size(), 6u);
    // Sphere at the ideal, box at the real, the last hue line back to colour 0.
    const colorVector& v0 = scene.harmonies.IdealsH_3D[0];
    // Lab maps to scene coordinates as x = 0.5·a, y = 0.5·b, z = 0.64·L − 16, so lightness 50 sits
    // at z = 16.
    EXPECT_EQ(Item(scene, 0, 0)->Position(), (Vector3D{0.5 * v0.a, 0.5 * v0.b, 0.64 * v0.L - 16}));
    ASSERT_EQ(Item(scene, 0, 0)->CurrentShape()->ellipsoids.size(), 1u);
    // Element 2 of a colour is the box at the real, made of 12 triangles.
    EXPECT_EQ(Item(scene, 0, 2)->CurrentShape()->TriangleCount(), 12u);
    // Item 26 is element 1 of the sixth colour (5·5 + 1); its far end lands on colour 0, closing
    // the ring.
    const auto& ring = Item(scene, 0, 26)->CurrentShape()->lines;
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_NEAR(ring[1].position.x(), 0.5 * v0.a, 1e-4);
    // The lightness series ends in a line of no length; links are grey, real to ideal.
    const auto& end = Item(scene, 1, 11)->CurrentShape()->lines;
    EXPECT_EQ(end[0].position, end[1].position);
    // Item 4 is the fifth element of colour 0, the link from real to ideal, and its red is
    // 170/255.
    EXPECT_NEAR(Item(scene, 1, 4)->CurrentShape()->lines[0].colour.x(), 170.0 / 255, 1e-5);
    // Built groups stay hidden until the window shows them.
    EXPECT_FALSE(scene.attributes.cHarmonies[0]->Visible());
}

TEST_F(Harmonies3DTest, ElementKindsFollowTheShowSetting)
{
    Harmonies3D::Set3DHarmonies(scene);
    // Kinds are indexed i % 5. -1 shows all five kinds, 0 the first two, 1 the next two, 2 the
    // first four, and 3 none. The link (kind 4) appears only with -1.
    const struct {
        int show;
        bool visible[5];
    } cases[] = {{-1, {true, true, true, true, true}},   {0, {true, true, false, false, false}},
                 {1, {false, false, true, true, false}}, {2, {true, true, true, true, false}},
                 {3, {false, false, false, false, false}}};
    for (const auto& c : cases) {
        scene.attributes.cHarmoniesShow = c.show;
        Harmonies3D::ShowHarmonies(scene);
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(scene.attributes.cHarmonies[0]->RawItem(i)->Visible(), c.visible[i % 5]) << c.show << " " << i;
    }
}

TEST_F(Harmonies3DTest, UpdateRebuildsOneTypeAndShowsItOnlyWhileActive)
{
    Harmonies3D::Set3DHarmonies(scene);
    std::array<bool, 7> flags{};
    flags.fill(true);
    // With fewer hues before the update, type 0's count drops to 4 × 5 = 20, which shows it was
    // rebuilt, while type 1 keeps its 15.
    hues = 4;
    bool shown = false;
    // UpdateCount tells whether a redraw was asked for. While not shown, the rebuilt group stays
    // hidden and no redraw happens; once shown, it becomes visible and exactly one redraw follows.
    const int before = scene.space.UpdateCount();
    Harmonies3D::UpdateHarmonies(scene, 0, flags, shown);
    EXPECT_EQ(scene.attributes.cHarmonies[0]->Count(), 20);
    EXPECT_EQ(scene.attributes.cHarmonies[1]->Count(), 15);
    EXPECT_FALSE(scene.attributes.cHarmonies[0]->Visible());
    EXPECT_EQ(scene.space.UpdateCount(), before);
    shown = true;
    Harmonies3D::UpdateHarmonies(scene, 0, flags, shown);
    EXPECT_TRUE(scene.attributes.cHarmonies[0]->Visible());
    EXPECT_EQ(scene.space.UpdateCount(), before + 1);
    // The gradient type has no overlay.
    Harmonies3D::UpdateHarmonies(scene, 3, flags, shown);
    Harmonies3D::Set3DHarmonies(scene, 5);
    EXPECT_EQ(scene.space.UpdateCount(), before + 1);
    // Emptying type 1 clears only its own group.
    Harmonies3D::EmptyHarmonies(scene, 1);
    EXPECT_EQ(scene.attributes.cHarmonies[1]->Count(), 0);
    EXPECT_EQ(scene.attributes.cHarmonies[0]->Count(), 20);
}
