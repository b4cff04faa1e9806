// Fuzzes the story flowchart reader and runtime: any bytes as a document. A document that reads
// must hold together (every jump target and variable exists), and running each of its blocks
// headless, with a tap every frame and a clock that jumps ahead, must end every block with
// exactly one callback.

#include "engine/anim/DialogBox.h"
#include "engine/anim/Flowchart.h"
#include "engine/anim/FlowchartReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using namespace engine::anim;

void check(FlowchartData const& data)
{
    if (data.block_index.size() != data.blocks.size())
        __builtin_trap();
    for (auto const& block : data.blocks) {
        if (data.find(block.name) < 0)
            __builtin_trap();
        for (auto const& c : block.commands) {
            if (c.kind == FlowchartCommandKind::Jump && (c.target < 0 || size_t(c.target) >= data.blocks.size()))
                __builtin_trap();
            bool named = c.kind == FlowchartCommandKind::Set || (c.kind == FlowchartCommandKind::Jump && c.conditional);
            if (named && std::none_of(data.variables.begin(), data.variables.end(), [&](auto const& v) {
                    return v.first == c.name;
                }))
                __builtin_trap();
        }
    }
}

void run(FlowchartData data, engine::Engine& engine)
{
    engine::FrameInput input;
    auto* canvas = engine::GameObject::create<engine::ui::RectTransform>("Canvas");
    engine::ui::rect_of(canvas)->set_size_delta({1080, 1920});
    DialogBox* box = DialogBox::create(canvas);
    box->set_sprite_source([](std::string const&) { return nullptr; });
    Flowchart::set_active_dialog_box(box);
    auto* story = engine::GameObject::create("Story");
    auto* flow = story->add_component<Flowchart>();
    flow->set_sound_player([](std::string const&) {});
    std::vector<std::string> names;
    for (auto const& block : data.blocks)
        names.push_back(block.name);
    flow->set_data(std::move(data));

    size_t count = std::min<size_t>(names.size(), 16);
    auto ends = std::make_shared<std::vector<int>>(count, 0);
    std::vector<bool> started(count, false);
    for (size_t i = 0; i < count; ++i)
        started[i] = flow->execute_block(names[i], [ends, i] { ++(*ends)[i]; });
    // Long frames: the longest wait is an hour, so a few hundred frames see every block through.
    for (int frame = 0; frame < 200 && flow->is_executing(); ++frame) {
        box->tap();
        engine.run_frame(30.0f, input);
    }
    flow->stop_all();
    engine.run_frame(1.0f / 60.0f, input);
    for (size_t i = 0; i < count; ++i) {
        if ((*ends)[i] != (started[i] ? 1 : 0))
            __builtin_trap();
    }
    engine::destroy(story);
    engine::destroy(canvas);
    engine.run_frame(1.0f / 60.0f, input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    static engine::Engine* engine = [] {
        engine::Log::set_quiet_errors(true);
        return new engine::Engine();
    }();
    engine::Log::clear();
    auto flowchart = read_flowchart(std::string_view(reinterpret_cast<char const*>(data), size));
    if (flowchart.is_error())
        return 0;
    check(flowchart.value());
    run(flowchart.release_value(), *engine);
    return 0;
}
