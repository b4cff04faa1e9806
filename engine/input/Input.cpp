/*
 * Compares the Engine's two input snapshots to build the frame's touch list, and passes on the
 * wheel, back key and screen density. touches() walks this frame's pointers and then last frame's,
 * and both counts are taken from its result. No touch state is kept here, so each call builds the
 * list anew. Without an Engine the calls fall back to empty or default values.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

float Input::s_dpi = 0;

namespace {
Pointer const* find_down(std::vector<Pointer> const& list, int id)
{
    for (auto const& p : list) {
        if (p.id == id && p.down)
            return &p;
    }
    return nullptr;
}
} // namespace

std::vector<Touch> Input::touches()
{
    std::vector<Touch> out;
    if (!Engine::exists())
        return out;
    FrameInput const& now = Engine::instance().input();
    FrameInput const& before = Engine::instance().previous_input();
    for (auto const& p : now.pointers) {
        // An id listed twice counts once, by its first entry that is down.
        if (!p.down || std::any_of(out.begin(), out.end(), [&](Touch const& t) { return t.finger_id == p.id; }))
            continue;
        Touch t{p.id, p.position, {}, TouchPhase::Began};
        if (Pointer const* old = find_down(before.pointers, p.id)) {
            t.delta_position = p.position - old->position;
            t.phase = t.delta_position == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        out.push_back(t);
    }
    for (auto const& old : before.pointers) {
        if (!old.down || find_down(now.pointers, old.id))
            continue;
        // Ids from the first loop were already skipped by find_down(), so this catches an id that
        // last frame's list holds twice.
        if (std::any_of(out.begin(), out.end(), [&](Touch const& t) { return t.finger_id == old.id; }))
            continue;
        // Lifted: at the position of the release when the host still reports the pointer.
        Vec2 pos = old.position;
        for (auto const& p : now.pointers) {
            if (p.id == old.id)
                pos = p.position;
        }
        out.push_back({old.id, pos, pos - old.position, TouchPhase::Ended});
    }
    return out;
}

int Input::touch_count() { return int(touches().size()); }

int Input::active_touch_count()
{
    auto list = touches();
    return int(std::count_if(list.begin(), list.end(), [](Touch const& t) { return t.phase != TouchPhase::Ended; }));
}

float Input::mouse_wheel() { return Engine::exists() ? Engine::instance().input().wheel : 0.0f; }

Vec2 Input::wheel_position() { return Engine::exists() ? Engine::instance().input().wheel_position : Vec2{}; }

bool Input::back_pressed() { return Engine::exists() && Engine::instance().input().back_pressed; }

float Input::dpi()
{
    if (s_dpi > 0)
        return s_dpi;
    int longer = Engine::exists() ? std::max(Engine::instance().screen_width(), Engine::instance().screen_height()) : 0;
    // A longer side of 1920 pixels gives 1920 / 5.5, about 349; with no known size the result is
    // 160.
    return longer > 0 ? float(longer) / 5.5f : 160.0f;
}

// Zero or a negative value clears the override, so dpi() goes back to guessing.
void Input::set_dpi(float dpi) { s_dpi = dpi > 0 ? dpi : 0; }

} // namespace engine
