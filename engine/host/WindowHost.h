#pragma once
// Runs the engine in an SDL2 window on the real clock. The left mouse button is one touch, the
// wheel a pinch around the cursor, Esc and Backspace the back key; focus loss and regain reach
// the engine's focus notifications, minimise and restore its pause and resume. A window wider than
// the app lays out for shows the screen between black bars, and clicks are mapped into it.

#include "engine/core/Engine.h"
#include "engine/core/Result.h"
#include "engine/render/RenderSystem.h"

#include <memory>

#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class WindowHost {
public:
    explicit WindowHost(Engine& engine);
    ~WindowHost();

    // Opens the window; fails with a message when no display can be had.
    Result<void> open(std::string const& title, int width, int height);
    // Runs frames until the window closes or the app quits; `max_seconds` > 0 stops earlier.
    int run(double max_seconds = 0);
    // The widest screen (width / height) the app lays out for; a wider window shows the screen
    // centred between black bars. 0 fills the window whatever its shape.
    void set_max_aspect(float width_over_height) { m_max_aspect = width_over_height > 0 ? width_over_height : 0; }

private:
    void poll_events(FrameInput& input, bool& quit);
    void present();

    Engine& m_engine;
    std::unique_ptr<RenderSystem> m_render;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    int m_texture_w = 0;
    int m_texture_h = 0;
    bool m_mouse_down = false;
    bool m_minimised = false;
    bool m_uploaded = false; // the texture holds the display as of the last frame
    uint64_t m_engine_frames = 0;
    float m_max_aspect = 0;
    // The screen's place in the window's output pixels.
    int m_view_x = 0;
    int m_view_w = 0;
    int m_view_h = 0;
    // A release that came in the same frame as its press, held back one frame so the press is seen.
    bool m_release_pending = false;
    Vec2 m_release_at;
};

} // namespace engine
