/*
 * Drives the engine from an SDL window. Each pass of run() measures the time, polls events, sizes
 * the display image, runs the engine frame, presents it and sleeps off what is left of the frame's
 * budget. poll_events() also works out the view rectangle, which gives the image its size and
 * which present() draws into, so it has to come first. open() goes before run(), since it makes
 * the window and renderer the loop uses. One FrameInput lives across passes, so a held touch
 * persists while wheel, text and back start afresh.
 */
#include "engine/host/WindowHost.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/Display.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace engine {

WindowHost::WindowHost(Engine& engine)
    : m_engine(engine), m_render(std::make_unique<RenderSystem>(engine, Display::frame()))
{}

WindowHost::~WindowHost()
{
    m_render.reset();
    // SDL_DestroyRenderer also frees the renderer's textures, so the texture must go first, and
    // the renderer goes before the window it draws to.
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_window)
        SDL_DestroyWindow(m_window);
    // The video subsystem stays up until the process ends: quitting it unloads the X11 libraries
    // SDL opened, and a later window in the same process would load them again.
}

Result<void> WindowHost::open(std::string const& title, int width, int height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return make_error(std::string("Host: cannot open a window (") + SDL_GetError()
                          + "); run with --headless where there is no display");
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window)
        return make_error(std::string("Host: cannot open a window (") + SDL_GetError()
                          + "); run with --headless where there is no display");
    // Index -1 lets SDL pick the first driver that fits the flags; the software renderer is the
    // fallback where no accelerated one can be made.
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
    if (!m_renderer)
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    // The window already created stays in m_window after this failure and is destroyed by the
    // destructor.
    if (!m_renderer)
        return make_error(std::string("Host: cannot create a renderer: ") + SDL_GetError());
    SDL_StartTextInput();
    return {};
}

void WindowHost::poll_events(FrameInput& input, bool& quit)
{
    input.back_pressed = false;
    input.wheel = 0;
    input.text.clear();
    // A released touch is reported for one frame, then dropped.
    std::erase_if(input.pointers, [](Pointer const& p) { return !p.down; });

    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    int win_w = 0, win_h = 0;
    SDL_GetWindowSize(m_window, &win_w, &win_h);
    // Mouse events come in window units but the frame is in output pixels, and the two differ on
    // high-density screens: a window 800 wide with 1600 pixels of output gives sx = 2, so a click
    // at 100 lands on pixel 200.
    float sx = win_w > 0 ? float(w) / float(win_w) : 1.0f;
    float sy = win_h > 0 ? float(h) / float(win_h) : 1.0f;
    w = std::max(w, 1);
    h = std::max(h, 1);
    m_view_w = w;
    m_view_h = h;
    // With a limit of 1.5, a 2000 x 1000 output gets a view 1500 wide starting at x = 250. Only
    // the width is ever limited; the view keeps the full height.
    if (m_max_aspect > 0 && float(w) > float(h) * m_max_aspect)
        m_view_w = std::max(1, int(std::lround(float(h) * m_max_aspect)));
    m_view_x = (w - m_view_w) / 2;
    input.screen_width = m_view_w;
    input.screen_height = m_view_h;
    // Shifts x by the left bar and flips y to a bottom-left origin. Nothing is clamped, so a click
    // in the left bar has a negative x: 100 becomes -150 when the view starts at 250.
    auto to_engine = [&](int x, int y) {
        return Vec2{float(x) * sx - float(m_view_x), float(m_view_h) - float(y) * sy};
    };

    if (m_release_pending) {
        // The rest of the queue waits a frame, so a quick second click keeps its order.
        m_release_pending = false;
        // The pointer is still in the list as down from the previous frame, so the erase above
        // kept it and the engine gets one frame for each state.
        for (auto& p : input.pointers) {
            p.position = m_release_at;
            p.down = false;
        }
        return;
    }

    bool pressed_this_frame = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                m_mouse_down = true;
                pressed_this_frame = true;
                // The mouse is a single touch with id 0, so a new press replaces whatever the list
                // holds.
                input.pointers.clear();
                input.pointers.push_back({0, to_engine(e.button.x, e.button.y), true});
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_mouse_down) {
                for (auto& p : input.pointers)
                    p.position = to_engine(e.motion.x, e.motion.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was not seen here is ignored.
            if (e.button.button == SDL_BUTTON_LEFT && m_mouse_down) {
                m_mouse_down = false;
                Vec2 at = to_engine(e.button.x, e.button.y);
                if (pressed_this_frame) {
                    // Pressed and released between two frames (a fast click, a touch screen):
                    // the press is seen this frame, the release the next.
                    m_release_pending = true;
                    m_release_at = at;
                    return;
                }
                for (auto& p : input.pointers) {
                    p.position = at;
                    p.down = false;
                }
            }
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            // Several wheel events in one frame add up, while the position is that of the latest
            // one.
            input.wheel += float(e.wheel.y);
            input.wheel_position = to_engine(mx, my);
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE
                || e.key.keysym.sym == SDLK_AC_BACK)
                input.back_pressed = true;
            break;
        case SDL_TEXTINPUT:
            input.text += e.text.text;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                m_engine.notify_focus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                m_engine.notify_focus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                if (!m_minimised) {
                    m_minimised = true;
                    m_engine.notify_pause(true);
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
                // SDL also sends RESTORED when a maximised window returns to normal size; the flag
                // keeps that from resuming an engine that was not paused.
                if (m_minimised) {
                    m_minimised = false;
                    m_engine.notify_pause(false);
                }
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
}

void WindowHost::present()
{
    Image const& f = Display::frame();
    if (f.is_empty())
        return;
    if (!m_texture || m_texture_w != f.width() || m_texture_h != f.height()) {
        if (m_texture)
            SDL_DestroyTexture(m_texture);
        m_texture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, f.width(), f.height());
        m_texture_w = f.width();
        m_texture_h = f.height();
        // A new texture has no defined content, so the next upload must be the whole frame.
        m_uploaded = false;
    }
    // After a failed creation m_texture is null, so the next call tries again.
    if (!m_texture)
        return;
    // An unchanged frame is shown again as it is; a changed one uploads only what it drew.
    DamageRegion const& damage = m_render->last_damage();
    if (m_uploaded && damage.width() == f.width() && damage.height() == f.height()) {
        if (!damage.empty()) {
            ScissorRect r = damage.bounds();
            SDL_Rect rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
            // The source pointer is moved to the rectangle's first pixel at 4 bytes each: for a
            // frame 100 wide and a corner at (10, 2) that is (200 + 10) * 4 = 840 bytes. The pitch
            // stays that of a full frame row, because the rows are read from the frame in place.
            SDL_UpdateTexture(m_texture, &rect, f.bytes() + (size_t(r.y0) * size_t(f.width()) + size_t(r.x0)) * 4,
                              f.width() * 4);
        }
    } else {
        SDL_UpdateTexture(m_texture, nullptr, f.bytes(), f.width() * 4);
    }
    m_uploaded = true;
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    // Clearing every time paints the black bars beside the view.
    SDL_RenderClear(m_renderer);
    SDL_Rect view{m_view_x, 0, m_view_w, m_view_h};
    SDL_RenderCopy(m_renderer, m_texture, nullptr, &view);
    SDL_RenderPresent(m_renderer);
}

int WindowHost::run(double max_seconds)
{
    using clock = std::chrono::steady_clock;
    auto start = clock::now();
    auto last = start;
    FrameInput input;
    bool quit = false;
    while (!quit && !m_engine.quit_requested()) {
        auto frame_start = clock::now();
        float dt = std::chrono::duration<float>(frame_start - last).count();
        last = frame_start;
        // The first pass has no earlier frame to measure from, so its near-zero time is not
        // reported.
        if (m_engine_frames++ > 0)
            Time::set_measured_frame_seconds(dt);
        dt = std::clamp(dt, 0.0f, 0.1f); // a stall (debugger, drag) must not jump the game clock
        // Realtime is not clamped: after a 3 s stall the engine frame gets 0.1 s while realtime
        // moves on by 3 s.
        Time::set_realtime(std::chrono::duration<double>(frame_start - start).count());

        poll_events(input, quit);
        Display::prepare(input.screen_width, input.screen_height);
        m_engine.run_frame(dt, input);
        present();

        // Checked after the frame, so even a tiny limit shows one frame unless a quit was already
        // requested.
        if (max_seconds > 0 && std::chrono::duration<double>(clock::now() - start).count() >= max_seconds)
            break;
        int fps = Time::target_frame_rate() > 0 ? Time::target_frame_rate() : 60;
        auto budget = std::chrono::duration<double>(1.0 / fps);
        auto spent = clock::now() - frame_start;
        // At a target of 30 the budget is 33.3 ms, so a frame that took 20 ms sleeps about 13.3
        // ms. A frame over budget does not sleep, and later frames do not make up the lost time.
        if (spent < budget)
            std::this_thread::sleep_for(budget - spent);
    }
    return 0;
}

} // namespace engine
