/*
 * Runs the scene one frame at a time and owns the root objects, coroutine steps, timed calls and
 * phase hooks. Game code called from the loop may start, stop or destroy things in the middle of a
 * pass, so removals are mostly marked first and swept once the pass is over. Components are kept
 * as ids or handles and looked up again before use, because an earlier callback may have freed
 * them. Other threads hand work over through post, whose queue has its own lock; the rest of the
 * state has no lock and belongs to the thread that calls run_frame.
 */
#include "engine/core/Engine.h"

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"

#include <algorithm>

namespace engine {

// [SECTION] Instance and frame loop
// [SECTION] Messages and posted tasks
// [SECTION] Steps and timed calls
// [SECTION] Destruction

namespace {
Engine* s_instance = nullptr;
// Absorbs rounding in summed frame times: a wait for 1.0 is over at 0.999995 instead of one frame
// later.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

Engine::Engine()
{
    if (s_instance)
        check_failed("a second Engine replaces the first");
    s_instance = this;
}

Engine::~Engine()
{
    // s_instance is still set here, so the hooks that run during destruction can reach the engine.
    // The save comes after them to include what they stored.
    destroy_all();
    Preferences::instance().save(); // the end of a run
    if (s_instance == this)
        s_instance = nullptr;
}

Engine& Engine::instance()
{
    if (!s_instance) {
        // Misuse: code ran without an engine. Make one so the caller gets a working default.
        check_failed("no Engine exists; creating one");
        // The constructor puts the new engine in s_instance, which the return below reads.
        static Engine fallback;
    }
    return *s_instance;
}

bool Engine::exists() { return s_instance != nullptr; }

void Engine::request_quit()
{
    // Only raises the flag; run_frame does not look at it, so the host has to read quit_requested
    // and end its loop.
    m_quit_requested = true;
    Preferences::instance().save();
}

void Engine::run_frame(float unscaled_delta, FrameInput const& input)
{
    Time::begin_frame(unscaled_delta);

    // The old input is kept before the new one replaces it, and both are set before posted tasks
    // and input hooks run, so those already see this frame's input.
    m_previous_input = std::move(m_input);
    m_input = input;
    drain_posted();
    run_hooks(Phase::Input);

    run_starts();
    // The count is taken once, so components registered during this pass wait for a later one.
    // Registration only appends and dead ids are removed at the end of the frame, which keeps the
    // index valid. A component that has not had its start is skipped.
    for (size_t i = 0, n = m_components.size(); i < n; ++i) {
        auto* c = static_cast<Component*>(Object::resolve(m_components[i]));
        if (c && c->m_started && c->is_active_and_enabled())
            c->update();
    }
    run_hooks(Phase::Update);

    run_steps();
    run_invokes();

    for (size_t i = 0, n = m_components.size(); i < n; ++i) {
        auto* c = static_cast<Component*>(Object::resolve(m_components[i]));
        if (c && c->m_started && c->is_active_and_enabled())
            c->late_update();
    }
    run_hooks(Phase::LateUpdate);

    run_hooks(Phase::Render);

    run_end_of_frame_steps();
    run_hooks(Phase::EndOfFrame);

    process_destroys();
    Preferences::instance().save_when_due(Time::unscaled_time());
}

void Engine::run_hooks(Phase phase)
{
    // The size is read again on each turn, so a hook added for the phase that is running still
    // runs in the same pass.
    for (size_t i = 0; i < m_hooks.size(); ++i) {
        if (m_hooks[i].phase != phase)
            continue;
        auto fn = m_hooks[i].fn; // a hook may add or remove hooks
        fn();
    }
}

HookId Engine::add_phase_hook(Phase phase, std::function<void()> hook)
{
    HookId id = m_next_hook_id++;
    m_hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::remove_phase_hook(HookId id)
{
    std::erase_if(m_hooks, [&](Hook const& h) { return h.id == id; });
}

void Engine::run_starts()
{
    if (m_pending_start.empty())
        return;
    // The list is moved out first, because start may mark more components; those wait for the next
    // frame. A component queued twice is started once, as m_started is set before start is called.
    auto pending = std::move(m_pending_start);
    m_pending_start.clear();
    for (auto& h : pending) {
        Component* c = h.get();
        if (!c || c->m_started)
            continue;
        if (!c->is_active_and_enabled()) {
            continue; // marked again when it is enabled
        }
        c->m_started = true;
        c->start();
    }
}

void Engine::mark_pending_start(Component* component) { m_pending_start.emplace_back(component); }

void Engine::register_component(Component* component) { m_components.push_back(component->object_id()); }

void Engine::add_root(std::unique_ptr<GameObject> object)
{
    m_roots.push_back(std::move(object));
    GameObject::structure_changed();
}

// Hands ownership to the caller, who frees the object by dropping the result. Returns null when
// the object is not a root.
std::unique_ptr<GameObject> Engine::take_root(GameObject* object)
{
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [&](auto const& r) { return r.get() == object; });
    if (it == m_roots.end())
        return nullptr;
    auto owned = std::move(*it);
    m_roots.erase(it);
    return owned;
}

namespace {
// Checks an object, then its whole subtree, before the next sibling. An inactive or dying object
// hides everything below it.
GameObject* find_in(std::vector<std::unique_ptr<GameObject>> const& list, std::string const& name)
{
    for (auto const& o : list) {
        if (!o->active_in_hierarchy() || o->is_destroying())
            continue;
        if (o->name() == name)
            return o.get();
        if (auto* found = find_in(o->children(), name))
            return found;
    }
    return nullptr;
}

template<typename Fn>
void for_each_active_component(std::vector<std::unique_ptr<GameObject>> const& list, Fn const& fn)
{
    // Indexes with sizes read on each turn, instead of iterators, allow a callback to append
    // objects or components while the walk goes on.
    for (size_t i = 0; i < list.size(); ++i) {
        GameObject* o = list[i].get();
        if (!o->active_in_hierarchy())
            continue;
        for (size_t k = 0; k < o->components().size(); ++k) {
            Component* c = o->components()[k].get();
            if (c->is_active_and_enabled())
                fn(c);
        }
        for_each_active_component(o->children(), fn);
    }
}
} // namespace

GameObject* Engine::find(std::string const& name) const { return find_in(m_roots, name); }

void Engine::notify_focus(bool focused)
{
    m_focused = focused;
    for_each_active_component(m_roots, [&](Component* c) { c->on_application_focus(focused); });
}

void Engine::notify_pause(bool paused)
{
    m_paused = paused;
    for_each_active_component(m_roots, [&](Component* c) { c->on_application_pause(paused); });
    // The process may be ended while paused; what the components stored on pause goes now.
    if (paused)
        Preferences::instance().save();
}

// [SECTION] Messages and posted tasks

bool Engine::send_message(std::string const& object_name, std::string const& method, std::string const& text)
{
    GameObject* target = find(object_name);
    if (!target) {
        Log::warning("engine: message " + method + " for a missing object " + object_name);
        return false;
    }
    // Receivers are gathered as handles before any handler runs, since a handler may change the
    // component list or free a later receiver, whose handle then gives null.
    std::vector<Handle<Component>> receivers;
    for (auto const& c : target->components()) {
        if (c->handles_message(method) && !c->is_destroying())
            receivers.emplace_back(c.get());
    }
    if (receivers.empty()) {
        Log::warning("engine: message " + method + " has no receiver on " + object_name);
        return false;
    }
    for (auto& h : receivers) {
        if (Component* c = h.get()) {
            // Runs a copy, so a handler that registers itself anew does not destroy the function
            // being executed.
            auto handler = c->m_messages[method];
            handler(text);
        }
    }
    return true;
}

void Engine::post_message(std::string object_name, std::string method, std::string text)
{
    post([this, object_name = std::move(object_name), method = std::move(method), text = std::move(text)] {
        send_message(object_name, method, text);
    });
}

void Engine::post(std::function<void()> task)
{
    std::lock_guard lock(m_posted_mutex);
    m_posted.push_back(std::move(task));
}

void Engine::drain_posted()
{
    std::vector<std::function<void()>> tasks;
    {
        // The lock is held only for the swap. A task can therefore call post without a deadlock,
        // and what it posts runs in the next frame.
        std::lock_guard lock(m_posted_mutex);
        tasks.swap(m_posted);
    }
    for (auto& t : tasks)
        t();
}

// [SECTION] Steps and timed calls

StepId Engine::start_step(Component* owner, Step step)
{
    // Ids count up from 1, so the 0 returned on failure matches no step.
    ENGINE_CHECK(owner && step.valid(), "start_step without an owner or a step", 0);
    if (!owner->game_object() || !owner->game_object()->active_in_hierarchy() || owner->is_destroying()) {
        Log::error("engine: step not started: "
                   + (owner->game_object() ? owner->game_object()->name() : std::string("?")) + " is inactive");
        return 0;
    }
    auto state = std::make_unique<StepState>();
    state->id = m_next_step_id++;
    state->owner = owner;
    state->root = step.release();
    // The promise points at the state, which stays at one address because m_steps holds it by
    // unique_ptr, even when the vector grows.
    state->root.promise().state = state.get();
    state->top = state->root;
    StepState& s = *state;
    m_steps.push_back(std::move(state));
    StepId id = s.id;
    // The step runs at once up to its first suspension, inside this call. It may already be
    // finished when the caller gets the id.
    resume(s);
    return id;
}

void Engine::resume(StepState& s)
{
    // The wait is cleared before the coroutine runs, so a wait found afterwards was set during
    // this run. top is resumed, not root, because the step may be inside another step it awaits;
    // only the end of root finishes the whole. The running mark keeps sweep_steps from destroying
    // the frame in the meantime.
    s.wait = WaitKind::None;
    s.running = true;
    s.top.resume();
    s.running = false;
    if (s.root.done())
        s.finished = true;
}

// Only marks the step. A step that stops itself still runs on to its next suspension, and
// sweep_steps destroys its frame later.
void Engine::stop_step(StepId id)
{
    for (auto& s : m_steps) {
        if (s->id == id)
            s->stopped = true;
    }
}

void Engine::stop_steps_of(Component* owner)
{
    ObjectId oid = owner->object_id();
    for (auto& s : m_steps) {
        if (s->owner.id() == oid)
            s->stopped = true;
    }
}

bool Engine::is_step_running(StepId id) const
{
    for (auto const& s : m_steps) {
        if (s->id == id)
            return !s->stopped && !s->finished;
    }
    return false;
}

size_t Engine::step_count() const
{
    size_t n = 0;
    for (auto const& s : m_steps)
        n += (!s->stopped && !s->finished) ? 1 : 0;
    return n;
}

void Engine::run_steps()
{
    uint64_t frame = Time::frame_count();
    double now = Time::time_precise();
    for (size_t i = 0; i < m_steps.size(); ++i) {
        StepState& s = *m_steps[i];
        if (s.stopped || s.finished || s.running)
            continue;
        Component* owner = s.owner.get();
        // A step whose owner is gone, dying or on an inactive object is stopped for good, not
        // paused. Disabling the component alone does not stop it.
        if (!owner || owner->is_destroying() || !owner->game_object()->active_in_hierarchy()) {
            s.stopped = true;
            continue;
        }
        bool ready = false;
        switch (s.wait) {
        case WaitKind::NextFrame:
            // The frame test holds for the timed and predicate waits too: with a wait_frame of 10,
            // a step can go on from frame 11 at the earliest, however short its wait.
            ready = frame > s.wait_frame;
            break;
        case WaitKind::Seconds:
            ready = frame > s.wait_frame && now + kTimeEpsilon >= s.target;
            break;
        case WaitKind::SecondsRealtime:
            ready = frame > s.wait_frame && double(Time::realtime_since_startup()) + kTimeEpsilon >= s.target;
            break;
        case WaitKind::Until:
            ready = frame > s.wait_frame && (!s.predicate || s.predicate());
            break;
        // Steps waiting for the end of the frame are left to run_end_of_frame_steps.
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            break;
        }
        if (ready)
            resume(s);
    }
    sweep_steps();
}

void Engine::run_end_of_frame_steps()
{
    // Only steps that were waiting when the phase began: one that asks again waits for the next frame.
    std::vector<StepState*> waiting;
    for (auto& s : m_steps) {
        if (!s->stopped && !s->finished && !s->running && s->wait == WaitKind::EndOfFrame)
            waiting.push_back(s.get());
    }
    for (StepState* s : waiting) {
        if (s->stopped || s->finished)
            continue;
        Component* owner = s->owner.get();
        if (!owner || owner->is_destroying() || !owner->game_object()->active_in_hierarchy()) {
            s->stopped = true;
            continue;
        }
        resume(*s);
    }
    sweep_steps();
}

void Engine::sweep_steps()
{
    // Destroy frames of stopped and finished steps that are not running (a step may stop itself).
    std::vector<std::unique_ptr<StepState>> dead;
    // Dead steps are moved out and the list is compacted before any frame is destroyed, because
    // destructors of a coroutine's locals may call back into the engine and change m_steps.
    for (auto& s : m_steps) {
        if ((s->stopped || s->finished) && !s->running)
            dead.push_back(std::move(s));
    }
    if (dead.empty())
        return;
    std::erase_if(m_steps, [](auto const& s) { return !s; });
    for (auto& s : dead) {
        if (s->root)
            s->root.destroy();
    }
}

void Engine::invoke(Component* owner, std::string const& name, float delay, std::function<void()> fn, float repeat)
{
    ENGINE_CHECK(owner, "invoke without an owner");
    // A negative delay counts as 0. The frame number is stored so that even a delay of 0 waits
    // until the next frame.
    m_invokes.push_back({owner, name, Time::time_precise() + double(std::max(delay, 0.0f)), repeat, Time::frame_count(),
                         std::move(fn), false});
}

void Engine::cancel_invoke(Component* owner, std::string const* name)
{
    ObjectId oid = owner->object_id();
    // Marks instead of erasing, because a timed call may cancel others while run_invokes is
    // walking the list.
    for (auto& inv : m_invokes) {
        if (inv.owner.id() == oid && (!name || inv.name == *name))
            inv.cancelled = true;
    }
}

bool Engine::is_invoking(Component const* owner, std::string const* name) const
{
    ObjectId oid = owner->object_id();
    for (auto const& inv : m_invokes) {
        if (!inv.cancelled && inv.owner.id() == oid && (!name || inv.name == *name))
            return true;
    }
    return false;
}

void Engine::run_invokes()
{
    double now = Time::time_precise();
    uint64_t frame = Time::frame_count();
    for (size_t i = 0; i < m_invokes.size(); ++i) {
        if (m_invokes[i].cancelled)
            continue;
        Component* owner = m_invokes[i].owner.get();
        // Only a freed or dying owner drops the call. Unlike steps, timed calls still run while
        // the owner is disabled or its object inactive.
        if (!owner || owner->is_destroying()) {
            m_invokes[i].cancelled = true;
            continue;
        }
        if (frame <= m_invokes[i].frame || now + kTimeEpsilon < m_invokes[i].due)
            continue;
        auto fn = m_invokes[i].fn; // the call may add invokes and reallocate the list
        // The next time is counted from the due time, not from now, so late frames do not add up
        // to a drift. With due 1.0 and repeat 0.5, a frame at 2.2 calls once and sets 1.5; the
        // next frame calls again to catch up. All this is settled before fn runs, so fn can cancel
        // its own repetition.
        if (m_invokes[i].repeat > 0) {
            m_invokes[i].due += m_invokes[i].repeat;
        } else {
            m_invokes[i].cancelled = true;
        }
        fn();
    }
    std::erase_if(m_invokes, [](Invoke const& inv) { return inv.cancelled; });
}

// [SECTION] Destruction

void Engine::schedule_destroy(Object* object)
{
    if (!object || object->m_destroying)
        return;
    // The flag keeps an object from being queued twice; the object itself lives on until
    // process_destroys.
    object->m_destroying = true;
    m_destroy_queue.push_back(object->object_id());
    GameObject::structure_changed();
}

void Engine::process_destroys()
{
    // Hooks run by a destroy may schedule more objects, so batches are taken until none is left,
    // all within the same frame.
    while (!m_destroy_queue.empty()) {
        auto queue = std::move(m_destroy_queue);
        m_destroy_queue.clear();
        for (ObjectId id : queue) {
            Object* o = Object::resolve(id);
            if (!o)
                continue; // freed with an ancestor
            if (auto* go = dynamic_cast<GameObject*>(o))
                destroy_object_now(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                destroy_component_now(c);
            GameObject::structure_changed();
        }
        m_components_dirty = true;
    }
    if (m_components_dirty) {
        std::erase_if(m_components, [](ObjectId id) { return Object::resolve(id) == nullptr; });
        m_components_dirty = false;
    }
    sweep_steps();
}

namespace {
// Only collects the components and calls nothing. Children come before their parent, so a child's
// on_destroy can still use the parent's components.
void run_destroy_hooks(GameObject* o, std::vector<Component*>& out)
{
    for (auto& child : o->children())
        run_destroy_hooks(child.get(), out);
    for (auto const& c : o->components())
        out.push_back(c.get());
}
} // namespace

void Engine::destroy_object_now(GameObject* object)
{
    std::vector<Component*> components;
    run_destroy_hooks(object, components);
    // Handles, because one component's hook may free another that is still to come.
    std::vector<Handle<Component>> handles(components.begin(), components.end());
    for (auto& h : handles) {
        if (Component* c = h.get()) {
            stop_steps_of(c);
            // on_disable runs only if on_enable had been called, and on_destroy only if awake had.
            // The flag is cleared first so that on_disable cannot be called a second time from
            // within.
            if (c->m_enable_called) {
                c->m_enable_called = false;
                c->on_disable();
            }
            if (c->m_awoken)
                c->on_destroy();
        }
    }
    // The hooks may have freed the object itself, and then there is nothing left to unlink.
    Handle<GameObject> self(object);
    if (!self)
        return;
    if (GameObject* parent = object->parent()) {
        auto& siblings = parent->m_children;
        std::erase_if(siblings, [&](auto const& c) { return c.get() == object; });
    } else {
        // Taking the root out gives its ownership to this local, which frees the object and its
        // subtree at the end of the block.
        auto owned = take_root(object);
    }
}

void Engine::destroy_component_now(Component* component)
{
    Handle<Component> h(component);
    stop_steps_of(component);
    if (component->m_enable_called) {
        component->m_enable_called = false;
        component->on_disable();
    }
    if (component->m_awoken)
        component->on_destroy();
    if (!h)
        return;
    GameObject* owner = component->game_object();
    // The object's list holds the owning pointer, so erasing the entry frees the component.
    std::erase_if(owner->m_components, [&](auto const& c) { return c.get() == component; });
}

void Engine::destroy_all()
{
    // Roots go through the normal destroy path first, so that their components get on_disable and
    // on_destroy while the lists are still intact. The lists are cleared only after that.
    for (auto& r : m_roots)
        schedule_destroy(r.get());
    process_destroys();
    for (auto& s : m_steps)
        s->stopped = true;
    sweep_steps();
    m_roots.clear();
    GameObject::structure_changed();
    m_invokes.clear();
    m_hooks.clear();
    m_components.clear();
    m_pending_start.clear();
}

} // namespace engine
