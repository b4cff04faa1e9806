// Choosing a colour makes its unpainted blocks stand out: rendered through the painting camera,
// a piece of the selected colour shows the scene's piece colour and a piece of another colour
// a much lighter one, and the look follows the selection when it changes.

#include "tests/painting/mission_fixture.h"

#include "painting/PaintLayers.h"

#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"

#include <algorithm>

using namespace cbn_test;
namespace fixtures = tools::picture::fixtures;

namespace {

class HighlightTest : public MissionFixture {
protected:
    // three_squares: blocks 0 and 1 in group 0, block 2 (with a hole) in group 1.
    void SetUp() override
    {
        MissionFixture::SetUp();
        add_picture(9, fixtures::three_squares());
        open(9);
        build_pieces();
        ASSERT_EQ(main->paintGroup.size(), 2u);
    }

    // A point inside the block's piece, away from its label: part of the way from the label
    // centre to the piece's first outline vertex.
    engine::Vec3 inside(paintData const& block) const
    {
        auto* piece = block.mrender->game_object();
        auto const& mesh = piece->get_component<engine::MeshFilter>()->mesh();
        engine::Vec3 corner = piece->transform().transform_point(mesh->vertices().front());
        return engine::Vec3::lerp(world_of(block), corner, 0.6f);
    }

    // Renders one frame of the painting camera and reads the pixel at a world point.
    engine::Color32 pixel_at(engine::Vec3 world)
    {
        auto target = engine::RenderTarget::create(270, 480, 4);
        camera->set_target_texture(target);
        camera->render();
        engine::Vec3 screen = camera->world_to_screen_point(world);
        camera->set_target_texture(nullptr);
        engine::Image image = target->read_pixels();
        int x = int(screen.x);
        int y = image.height() - 1 - int(screen.y);
        EXPECT_TRUE(x >= 0 && x < image.width() && y >= 0 && y < image.height()) << x << "," << y;
        return image.pixel(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1));
    }

    static engine::Color32 piece_colour()
    {
        return engine::Color32::from(PrefabList::inst->matNeonPaint.front()->color());
    }
};

int brightness(engine::Color32 c) { return int(c.r) + int(c.g) + int(c.b); }

} // namespace

TEST_F(HighlightTest, TheSelectedColoursPiecesStandOutAndFollowTheSelection)
{
    auto first = blocks_of(0).at(0);
    engine::Vec3 at = inside(*first);
    engine::Color32 const piece = piece_colour();

    main->showGroup(0);
    engine::Color32 selected = pixel_at(at);
    EXPECT_NEAR(selected.r, piece.r, 3);
    EXPECT_NEAR(selected.g, piece.g, 3);
    EXPECT_NEAR(selected.b, piece.b, 3);

    main->showGroup(1);
    EXPECT_EQ(first->mrender->game_object()->layer(), PaintLayers::NeonOther);
    engine::Color32 other = pixel_at(at);
    EXPECT_GT(brightness(other), brightness(selected) + 60) << "an unselected piece looks like a selected one";

    // The other colour's piece took the highlight.
    auto hole = blocks_of(1).at(0);
    engine::Color32 now_selected = pixel_at(inside(*hole));
    EXPECT_NEAR(now_selected.r, piece.r, 3);
}

TEST_F(HighlightTest, PiecesTakeTheLookOfTheirLayerWhenBuilt)
{
    int const piece = brightness(piece_colour());
    for (auto const& [no, block] : main->paintDictByNo) {
        ASSERT_TRUE(block->mrender);
        int look = brightness(engine::Color32::from(block->mrender->material()->color()));
        if (block->mrender->game_object()->layer() == PaintLayers::NeonBlock)
            EXPECT_NEAR(look, piece, 3) << no;
        else
            EXPECT_GT(look, piece + 60) << no;
    }
}
