// Poses of the test skeleton at chosen times, against values worked out by hand (and, for the
// Bezier, by an independent bisection).

#include "engine/anim/Skeleton.h"
#include "tests/engine/anim/AnimTestData.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace engine::anim;

namespace {

// y at x of the cubic Bezier from (0, 0) to (1, 1), by bisection in double.
double bezier_reference(double cx1, double cy1, double cx2, double cy2, double x)
{
    auto b = [](double p1, double p2, double s) {
        return 3 * (1 - s) * (1 - s) * s * p1 + 3 * (1 - s) * s * s * p2 + s * s * s;
    };
    double lo = 0, hi = 1;
    for (int i = 0; i < 80; ++i) {
        double mid = (lo + hi) / 2;
        (b(cx1, cx2, mid) < x ? lo : hi) = mid;
    }
    return b(cy1, cy2, (lo + hi) / 2);
}

enum class Property { Rotation, X, Y, ScaleX, ScaleY };

struct PoseCase {
    char const* animation;
    float time;
    bool loop;
    char const* bone;
    Property property;
    double expected;
};

float read(Bone const& b, Property p)
{
    switch (p) {
    case Property::Rotation:
        return b.rotation;
    case Property::X:
        return b.x;
    case Property::Y:
        return b.y;
    case Property::ScaleX:
        return b.scale_x;
    case Property::ScaleY:
        return b.scale_y;
    }
    return 0;
}

class SkeletonPose : public ::testing::TestWithParam<PoseCase> {};

} // namespace

TEST_P(SkeletonPose, MatchesTheComputedValue)
{
    PoseCase const& c = GetParam();
    auto data = cbn_test::test_skeleton_data();
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    Animation const* animation = data->find_animation(c.animation);
    ASSERT_NE(animation, nullptr);
    animation->apply(skeleton, c.time, c.loop, 1, MixBlend::Setup);
    EXPECT_NEAR(read(*skeleton.find_bone(c.bone), c.property), c.expected, 1e-4)
        << c.animation << " at " << c.time << (c.loop ? " looping" : "");
}

// The arm's set-up rotation is 90 and its x 10; the hand's scale is (2, 1).
INSTANTIATE_TEST_SUITE_P(
    Timelines, SkeletonPose,
    ::testing::Values(
        // Linear rotation, its ends, past the end and wrapped by the loop.
        PoseCase{"spin", 0, false, "arm", Property::Rotation, 90},
        PoseCase{"spin", 0.25f, false, "arm", Property::Rotation, 112.5},
        PoseCase{"spin", 1, false, "arm", Property::Rotation, 180},
        PoseCase{"spin", 3, false, "arm", Property::Rotation, 180},
        PoseCase{"spin", 1.25f, true, "arm", Property::Rotation, 112.5},
        // Stepped translation holds until the next key.
        PoseCase{"step", 0.5f, false, "arm", Property::X, 10}, PoseCase{"step", 0.999f, false, "arm", Property::Y, 0},
        PoseCase{"step", 1, false, "arm", Property::X, 20}, PoseCase{"step", 1, false, "arm", Property::Y, 20},
        // Bezier scale: half way in time is half way in value for this symmetric curve.
        PoseCase{"ease", 1, false, "hand", Property::ScaleX, 4},
        PoseCase{"ease", 1, false, "hand", Property::ScaleY, 1.5},
        PoseCase{"ease", 0.5f, false, "hand", Property::ScaleX, 2 * (1 + 2 * bezier_reference(0.25, 0, 0.75, 1, 0.25))},
        PoseCase{"ease", 1.7f, false, "hand", Property::ScaleY, 1 + bezier_reference(0.25, 0, 0.75, 1, 0.85)}));

TEST(SkeletonWorld, ParentChildChainCarriesRotationAndScale)
{
    auto data = cbn_test::test_skeleton_data();
    ASSERT_TRUE(data);
    struct Case {
        char const* animation;
        float time;
        Vec2 hand_point; // in the hand's space
        Vec2 expected;   // in skeleton space
    };
    // Set-up: the arm stands at (10, 0) turned up, so the hand sits at (10, 20) and its x axis
    // points up, stretched twice.
    Case const cases[] = {
        {nullptr, 0, {0, 0}, {10, 20}}, {nullptr, 0, {1, 0}, {10, 22}}, {nullptr, 0, {0, 1}, {9, 20}},
        {"spin", 1, {0, 0}, {-10, 0}}, // the arm turned to 180: the hand hangs left of it
        {"spin", 1, {1, 0}, {-12, 0}},  {"ease", 2, {1, 0}, {10, 26}}, // hand scaled 3 on top of its 2
        {"step", 1, {0, 0}, {20, 40}},                                 // arm moved by (10, 20)
    };
    for (Case const& c : cases) {
        Skeleton skeleton(data);
        if (c.animation)
            data->find_animation(c.animation)->apply(skeleton, c.time, false);
        skeleton.update_world_transform();
        Vec2 p = skeleton.find_bone("hand")->local_to_world(c.hand_point);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << (c.animation ? c.animation : "set-up");
        EXPECT_NEAR(p.y, c.expected.y, 1e-4) << (c.animation ? c.animation : "set-up");
    }
    // The skeleton's own placement moves and scales everything.
    Skeleton placed(data);
    placed.x = 100;
    placed.scale_x = -1;
    placed.update_world_transform();
    EXPECT_NEAR(placed.find_bone("hand")->world_x, 90, 1e-4);
    EXPECT_NEAR(placed.find_bone("hand")->world_y, 20, 1e-4);
}

TEST(SkeletonWorld, AlphaWeighsAgainstTheChosenBase)
{
    auto data = cbn_test::test_skeleton_data();
    ASSERT_TRUE(data);
    Animation const& spin = *data->find_animation("spin");
    struct Case {
        MixBlend blend;
        float before; // the arm's rotation before applying
        double expected;
    };
    // spin keys +90 at 1 s over the set-up 90, applied at alpha 0.5.
    Case const cases[] = {
        {MixBlend::Setup, 0, 135},     // 90 + (180 - 90) / 2, whatever was there
        {MixBlend::Replace, 100, 140}, // 100 + (180 - 100) / 2
        {MixBlend::Add, 100, 145},     // 100 + 90 / 2
    };
    for (Case const& c : cases) {
        Skeleton skeleton(data);
        skeleton.find_bone("arm")->rotation = c.before;
        spin.apply(skeleton, 1, false, 0.5f, c.blend);
        EXPECT_NEAR(skeleton.find_bone("arm")->rotation, c.expected, 1e-4) << int(c.blend);
    }
}

TEST(SkeletonWorld, AttachmentColourAndDrawOrderTimelines)
{
    auto data = cbn_test::test_skeleton_data();
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    Animation const& swap = *data->find_animation("swap");
    int box = data->find_attachment_name("box"), box2 = data->find_attachment_name("box2");

    swap.apply(skeleton, 0.25f, false);
    EXPECT_EQ(skeleton.find_slot("body")->attachment_name, box);
    EXPECT_EQ(skeleton.draw_order(), (std::vector<int>{0, 1})) << "set-up order before the first key";

    swap.apply(skeleton, 0.5f, false);
    Slot const& body = *skeleton.find_slot("body");
    EXPECT_EQ(body.attachment_name, box2);
    EXPECT_EQ(data->attachments[size_t(body.attachment)].width, 20);
    EXPECT_EQ(skeleton.draw_order(), (std::vector<int>{1, 0}));
    Color tip = skeleton.find_slot("tip")->color;
    EXPECT_NEAR(tip.r, 0.5f, 1e-5);
    EXPECT_NEAR(tip.b, 0.5f, 1e-5);

    skeleton.set_to_setup_pose();
    EXPECT_EQ(skeleton.find_slot("body")->attachment_name, box);
    EXPECT_EQ(skeleton.draw_order(), (std::vector<int>{0, 1}));
    EXPECT_NEAR(skeleton.find_slot("tip")->color.a, 128 / 255.0f, 1e-5);

    EXPECT_TRUE(skeleton.set_attachment("body", ""));
    EXPECT_EQ(skeleton.find_slot("body")->attachment, -1);
    EXPECT_FALSE(skeleton.set_attachment("body", "dot")) << "dot belongs to the tip slot";
}
