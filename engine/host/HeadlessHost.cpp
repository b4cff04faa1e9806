/*
 * Steps the engine by a fixed amount per frame() call and feeds it the input gathered in m_next
 * between calls. The touch, wheel, back and text methods only edit m_next or queue a release;
 * frame() passes a copy to the engine, then clears what lasts one frame. run_for() applies the
 * script events that are due before each frame, and screenshots read the shared Display image as
 * the last frame left it.
 */
#include "engine/host/HeadlessHost.h"

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/Display.h"
#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"

#include <algorithm>
#include <chrono>

namespace engine {

HeadlessHost::HeadlessHost(Engine& engine, int width, int height)
    : m_engine(engine), m_width(std::max(width, 1)), m_height(std::max(height, 1))
{
    DeviceClock::set_simulated(true);
    Display::prepare(m_width, m_height);
    m_render = std::make_unique<RenderSystem>(engine, Display::frame());
    m_next.screen_width = m_width;
    m_next.screen_height = m_height;
}

HeadlessHost::~HeadlessHost() { m_render.reset(); }

void HeadlessHost::frame()
{
    m_elapsed += kFrameSeconds;
    DeviceClock::advance_simulated(kFrameSeconds);
    Time::set_realtime(Time::realtime_since_startup() + double(kFrameSeconds));
    Display::prepare(m_width, m_height);

    FrameInput input = m_next;
    // m_last_frame_wall is -1 until one frame has been timed, so the first frame reports nothing.
    // Afterwards a 4 ms frame counts as 16.7 ms and a 50 ms frame as 50 ms.
    if (m_timing == FrameTiming::Wall && m_last_frame_wall >= 0)
        Time::set_measured_frame_seconds(std::max(m_last_frame_wall, double(kFrameSeconds)));
    auto start = std::chrono::steady_clock::now();
    m_engine.run_frame(kFrameSeconds, input);
    m_last_frame_wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // One-frame events end; released touches leave the list.
    m_next.back_pressed = false;
    m_next.wheel = 0;
    m_next.text.clear();
    // Erasing comes before the queued releases are marked: a tap's touch turns up only after this
    // line, so the next frame still sees it as released before it is dropped.
    std::erase_if(m_next.pointers, [](Pointer const& p) { return !p.down; });
    for (int id : m_release_next_frame)
        touch_up(id);
    m_release_next_frame.clear();
}

void HeadlessHost::run_for(double seconds)
{
    // Half a frame of slack keeps rounding in the summed time from adding or losing a frame: from
    // 0, one second ends at about 0.992, so the loop runs at 0.983 (the 60th frame) and stops at
    // 1.0.
    double end = m_elapsed + seconds - kFrameSeconds / 2;
    while (m_elapsed < end && !m_engine.quit_requested()) {
        apply_script();
        frame();
    }
}

void HeadlessHost::touch_down(Vec2 window_position, int id)
{
    // A second press with an id already in the list moves that touch instead of adding a
    // duplicate.
    for (auto& p : m_next.pointers) {
        if (p.id == id) {
            p.position = to_engine(window_position);
            p.down = true;
            return;
        }
    }
    m_next.pointers.push_back({id, to_engine(window_position), true});
}

void HeadlessHost::touch_move(Vec2 window_position, int id)
{
    for (auto& p : m_next.pointers) {
        if (p.id == id)
            p.position = to_engine(window_position);
    }
}

void HeadlessHost::touch_up(int id)
{
    for (auto& p : m_next.pointers) {
        if (p.id == id)
            p.down = false;
    }
}

void HeadlessHost::tap(Vec2 window_position)
{
    touch_down(window_position, 0);
    m_release_next_frame.push_back(0);
}

void HeadlessHost::wheel(Vec2 window_position, float delta)
{
    m_next.wheel += delta;
    m_next.wheel_position = to_engine(window_position);
}

void HeadlessHost::back() { m_next.back_pressed = true; }
void HeadlessHost::type_text(std::string const& text) { m_next.text += text; }

void HeadlessHost::set_script(std::vector<ScriptEvent> events)
{
    // The events must be in time order, as parse_input_script() returns them: playback stops at
    // the first event that is not yet due.
    m_script = std::move(events);
    m_script_pos = 0;
}

void HeadlessHost::apply_script()
{
    // An event waits for the first frame boundary at or after its time: one at 0.02 s is applied
    // at 0.033 s, before the third frame. The small tolerance absorbs rounding in m_elapsed.
    while (m_script_pos < m_script.size() && m_script[m_script_pos].at <= m_elapsed + 1e-9) {
        auto const& e = m_script[m_script_pos++];
        switch (e.kind) {
        case ScriptEvent::Kind::Tap:
            tap(e.position);
            break;
        case ScriptEvent::Kind::Down:
            touch_down(e.position);
            break;
        case ScriptEvent::Kind::Move:
            touch_move(e.position);
            break;
        case ScriptEvent::Kind::Up:
            touch_up();
            break;
        case ScriptEvent::Kind::Wheel:
            wheel(e.position, e.delta);
            break;
        case ScriptEvent::Kind::Back:
            back();
            break;
        case ScriptEvent::Kind::Screenshot:
            // Of the last frame rendered.
            if (auto r = save_screenshot(e.file); r.is_error())
                Log::error(r.error().message);
            break;
        }
    }
}

int HeadlessHost::run_script(double seconds)
{
    run_for(seconds);
    apply_script(); // events at the very end, such as a final screenshot
    return 0;
}

Result<void> HeadlessHost::save_screenshot(std::filesystem::path const& path) const
{
    Image const& f = Display::frame();
    if (f.is_empty())
        return make_error("Host: no frame rendered yet for " + path.string());
    auto png = TRY(encode_png(f));
    return write_file_atomic(path, png);
}

} // namespace engine
