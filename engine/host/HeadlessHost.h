#pragma once
// Runs the engine without a window on a simulated clock of fixed 1/60 s frames. Tests and the
// --headless flag drive it: scripted touches (window pixels, origin top left), the back key, the
// wheel, and screenshots of the rendered frame as PNG.
//
// The game clock is simulated, but frame-rate meters (Time::real_frame_seconds) read what each
// frame really took by the wall clock, at least one frame period: as slow as the machine is, as
// the window host. Tests that must not depend on the machine's speed set FrameTiming::Simulated.

#include "engine/core/Engine.h"
#include "engine/core/Result.h"
#include "engine/render/RenderSystem.h"

#include "engine/host/InputScript.h"
#include <memory>

#include <filesystem>
#include <vector>

namespace engine {

enum class FrameTiming { Wall, Simulated };

class HeadlessHost {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    HeadlessHost(Engine& engine, int width = 1080, int height = 1920);
    ~HeadlessHost();

    int width() const { return m_width; }
    int height() const { return m_height; }
    double elapsed() const { return m_elapsed; }
    void set_frame_timing(FrameTiming timing) { m_timing = timing; }

    // One frame, with whatever touches are held and queued.
    void frame();
    void run_for(double seconds);
    // Runs frames until `predicate` holds or `timeout` seconds pass; true when it held.
    template<typename Pred>
    bool run_until(Pred predicate, double timeout)
    {
        double end = m_elapsed + timeout;
        while (!predicate()) {
            if (m_elapsed >= end || m_engine.quit_requested())
                return false;
            frame();
        }
        return true;
    }

    // Touches, applied from the next frame on. A tap is a press this frame and a release the next.
    void tap(Vec2 window_position);
    void touch_down(Vec2 window_position, int id = 0);
    void touch_move(Vec2 window_position, int id = 0);
    void touch_up(int id = 0);
    void wheel(Vec2 window_position, float delta);
    void back();
    void type_text(std::string const& text);

    // Plays a script on the simulated clock for `seconds` (or until the app quits).
    void set_script(std::vector<ScriptEvent> events);
    int run_script(double seconds);

    Result<void> save_screenshot(std::filesystem::path const& path) const;

private:
    void apply_script();
    Vec2 to_engine(Vec2 window_position) const { return {window_position.x, float(m_height) - window_position.y}; }

    Engine& m_engine;
    std::unique_ptr<RenderSystem> m_render;
    int m_width;
    int m_height;
    double m_elapsed = 0;
    FrameTiming m_timing = FrameTiming::Wall;
    double m_last_frame_wall = -1; // seconds the previous frame took
    FrameInput m_next;
    std::vector<int> m_release_next_frame;
    std::vector<ScriptEvent> m_script;
    size_t m_script_pos = 0;
};

} // namespace engine
