#pragma once
// A canvas at the phone reference with a dialog box made active, and a story object with a
// flowchart whose sounds are written down with the frame they played in.

#include "engine/anim/DialogBox.h"
#include "engine/anim/Flowchart.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <string>
#include <vector>

namespace cbn_test {

class FlowchartFixture : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        make_canvas(1080, 1920);
        box = engine::anim::DialogBox::create(canvas->game_object());
        engine::anim::Flowchart::set_active_dialog_box(box);
        story = engine::GameObject::create("Story");
        flow = story->add_component<engine::anim::Flowchart>();
        flow->set_sound_player([this](std::string const& name) {
            sounds.push_back(name);
            sound_frames.push_back(engine::Time::frame_count());
        });
    }

    void load(std::string const& document) { ASSERT_TRUE(flow->load(document).is_ok()) << document; }

    // Starts a block whose callback counts its calls in `ends`.
    bool start(std::string const& name)
    {
        return flow->execute_block(name, [this] { ++ends; });
    }

    // The middle of the dialog panel and a point far from it, in window pixels.
    engine::Vec2 on_panel() const { return engine::ui::rect_of(box->panel())->world_rect().center(); }
    engine::Vec2 off_panel() const
    {
        return {float(engine->screen_width()) / 2, float(engine->screen_height()) * 0.9f};
    }

    engine::anim::DialogBox* box = nullptr;
    engine::GameObject* story = nullptr;
    engine::anim::Flowchart* flow = nullptr;
    std::vector<std::string> sounds;
    std::vector<uint64_t> sound_frames;
    int ends = 0;
};

} // namespace cbn_test
