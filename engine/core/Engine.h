#pragma once
// Engine: the frame loop over the scene. A host (window or headless) owns one Engine and calls
// run_frame once per frame with the frame's input; tests do the same on a simulated clock.
//
// Frame order: input (snapshots, posted tasks and messages), update (start, then update of every
// active component), steps (coroutine steps and timed calls), late update, render, end-of-frame
// steps, deferred destroys.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Step.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct Pointer {
    int id = 0;
    Vec2 position; // window pixels, origin bottom-left
    bool down = false;
};

// What the host knows of one frame. Positions are in window pixels with the origin at the
// bottom left, as the app's touch code expects.
struct FrameInput {
    int screen_width = 1080;
    int screen_height = 1920;
    std::vector<Pointer> pointers;
    bool back_pressed = false;
    float wheel = 0;     // wheel steps this frame, positive away from the user
    Vec2 wheel_position; // where the wheel turned
    std::string text;    // text typed this frame (UTF-8)
};

enum class Phase { Input, Update, LateUpdate, Render, EndOfFrame };

using HookId = uint64_t;

struct StepState;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(Engine const&) = delete;
    Engine& operator=(Engine const&) = delete;

    static Engine& instance();
    static bool exists();

    void run_frame(float unscaled_delta, FrameInput const& input);

    // The current and the previous frame's input.
    FrameInput const& input() const { return m_input; }
    FrameInput const& previous_input() const { return m_previous_input; }
    int screen_width() const { return m_input.screen_width; }
    int screen_height() const { return m_input.screen_height; }

    std::vector<std::unique_ptr<GameObject>> const& roots() const { return m_roots; }
    // The first active object with this name, searching the whole tree depth first.
    GameObject* find(std::string const& name) const;

    // Delivers a named text message to the components of the named object that registered it.
    bool send_message(std::string const& object_name, std::string const& method, std::string const& text);
    // Thread-safe: queued and delivered in the input phase of the next frame.
    void post_message(std::string object_name, std::string method, std::string text);
    // Thread-safe: runs `task` on the main thread in the input phase of the next frame.
    void post(std::function<void()> task);

    HookId add_phase_hook(Phase phase, std::function<void()> hook);
    void remove_phase_hook(HookId id);

    void notify_focus(bool focused);
    void notify_pause(bool paused);
    bool focused() const { return m_focused; }
    bool paused() const { return m_paused; }

    // Quitting, pausing and the end of the engine write the preferences now.
    void request_quit();
    bool quit_requested() const { return m_quit_requested; }

    // Steps and timed calls; components call these through their own methods.
    StepId start_step(Component* owner, Step step);
    void stop_step(StepId id);
    void stop_steps_of(Component* owner);
    bool is_step_running(StepId id) const;
    size_t step_count() const;

    void invoke(Component* owner, std::string const& name, float delay, std::function<void()> fn, float repeat);
    void cancel_invoke(Component* owner, std::string const* name);
    bool is_invoking(Component const* owner, std::string const* name) const;

    // Registration by GameObject.
    void add_root(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> take_root(GameObject* object);
    void register_component(Component* component);
    void schedule_destroy(Object* object);
    void mark_pending_start(Component* component);

    // Frees everything now (the end of a run).
    void destroy_all();

private:
    struct Invoke {
        Handle<Component> owner;
        std::string name;
        double due = 0;
        float repeat = 0;
        uint64_t frame = 0;
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct Hook {
        HookId id;
        Phase phase;
        std::function<void()> fn;
    };

    void run_hooks(Phase phase);
    void drain_posted();
    void run_starts();
    void run_steps();
    void run_end_of_frame_steps();
    void run_invokes();
    void resume(StepState& state);
    void sweep_steps();
    void process_destroys();
    void destroy_object_now(GameObject* object);
    void destroy_component_now(Component* component);

    FrameInput m_input;
    FrameInput m_previous_input;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<ObjectId> m_components;
    std::vector<Handle<Component>> m_pending_start;
    std::vector<ObjectId> m_destroy_queue;
    bool m_components_dirty = false;

    std::vector<std::unique_ptr<StepState>> m_steps;
    StepId m_next_step_id = 1;
    std::vector<Invoke> m_invokes;

    std::vector<Hook> m_hooks;
    HookId m_next_hook_id = 1;

    std::mutex m_posted_mutex;
    std::vector<std::function<void()>> m_posted;

    bool m_focused = true;
    bool m_paused = false;
    bool m_quit_requested = false;
};

// The state of one running step, shared by the step and every step it awaits.
struct StepState {
    StepId id = 0;
    Handle<Component> owner;
    Step::Handle root;
    std::coroutine_handle<> top;
    WaitKind wait = WaitKind::None;
    double target = 0;
    uint64_t wait_frame = 0;
    std::function<bool()> predicate;
    bool stopped = false;
    bool running = false;
    bool finished = false;
};

} // namespace engine
