// Fuzzes the skeleton reader: any bytes as a skeleton document. A skeleton that reads must be
// safe to play: it is posed by every animation through an animation state (mixing, looping,
// queueing) and its quads are walked, so an index the reader let through shows up as an
// out-of-bounds read. (Finite but extreme scales along a long chain may overflow; the drawers
// drop such quads.)

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

volatile float g_sink;

void play(engine::anim::SkeletonData const& data, std::shared_ptr<engine::anim::SkeletonData const> const& shared)
{
    using namespace engine::anim;
    Skeleton skeleton(shared);
    AnimationState state(shared);
    state.set_default_mix(0.2f);
    for (size_t i = 0; i < data.animations.size() && i < 8; ++i) {
        state.set_animation(0, data.animations[i].name, i % 2 == 0);
        state.add_animation(1, data.animations[i].name, false, 0.1f);
    }
    state.add_empty_animation(0, 0.3f, 0);
    float sum = 0;
    for (int frame = 0; frame < 12; ++frame) {
        state.update(0.1f);
        state.apply(skeleton);
        skeleton.update_world_transform();
        for (int index : skeleton.draw_order()) {
            Slot const& slot = skeleton.slots()[size_t(index)];
            if (slot.attachment < 0)
                continue;
            RegionAttachment const& region = data.attachments[size_t(slot.attachment)];
            for (engine::Vec2 corner : region.corners) {
                engine::Vec2 p = skeleton.bones()[size_t(slot.bone)].local_to_world(corner);
                sum += p.x + p.y;
            }
        }
    }
    state.clear_tracks();
    g_sink = sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::string_view text(reinterpret_cast<char const*>(data), size);
    if (auto skeleton = engine::anim::SkeletonReader::read(text); skeleton.is_ok())
        play(*skeleton.value(), skeleton.value());
    return 0;
}
