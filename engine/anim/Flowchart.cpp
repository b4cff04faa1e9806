// Flowchart: [data] loading and variables; [runs] starting, advancing and ending blocks;
// [commands] what each command does; [sounds].

#include "engine/anim/Flowchart.h"

#include "engine/anim/DialogBox.h"
#include "engine/anim/FlowchartReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Storage.h"

#include <algorithm>

namespace engine::anim {

namespace {

// Shared by all flowcharts. run() asks this handle for the box anew at each command, so a change
// of box takes effect from the next command on.
Handle<DialogBox> s_active_dialog;

// Decides a conditional jump that gives no value to compare with. A text is true when it is not
// empty, so "0" and "false" both count as true.
bool truthy(FlowchartValue const& v)
{
    if (auto const* b = std::get_if<bool>(&v))
        return *b;
    if (auto const* d = std::get_if<double>(&v))
        return *d != 0;
    return !std::get<std::string>(v).empty();
}

} // namespace

// One run, from execute_block to end(). It is held by shared_ptr because a callback may end it
// while tick() or advance() still works on it; those loops look at `over` to find out.
struct Flowchart::Execution {
    enum class Wait { None, Seconds, Tap, Line };

    uint64_t id = 0;
    // Stays as it is when a jump changes `block`, so a run answers to both names in is_executing
    // and stop_block.
    std::string started_as;
    std::shared_ptr<FlowchartData const> data; // the document it started on, kept through a reload
    int block = 0;
    // Index of the next command: advance() moves it on before the command runs.
    size_t pc = 0;
    Wait wait = Wait::None;
    double until = 0;         // Seconds: game time
    uint64_t since_frame = 0; // Seconds: never over in the frame it began
    uint64_t token = 0;       // Line: the line's token; Tap: the box's free taps when it began
    Handle<DialogBox> box;
    // Kept apart from `token`, which a later tap wait overwrites.
    uint64_t said = 0; // the last line it showed, closed when it ends
    Handle<DialogBox> said_box;
    EndCallback on_end;
    bool over = false;

    std::string const& block_name() const { return data->blocks[size_t(block)].name; }
};

Flowchart::~Flowchart()
{
    // A flowchart whose object was never shown gets no on_destroy; its blocks still end.
    stop_all();
    // Callbacks put off to the next frame would find no tick left to run them, so they run now.
    auto ends = std::move(m_ends_next_frame);
    for (auto& cb : ends)
        cb();
    if (m_hook && Engine::exists())
        Engine::instance().remove_phase_hook(m_hook);
}

void Flowchart::on_destroy()
{
    stop_all();
    auto ends = std::move(m_ends_next_frame);
    m_ends_next_frame.clear();
    for (auto& cb : ends)
        cb();
}

// [data]

Result<void> Flowchart::load(std::string_view document)
{
    // The document is read in full before set_data stops anything, so a bad one leaves the running
    // blocks alone.
    auto data = read_flowchart(document);
    if (data.is_error()) {
        Log::error(data.error().message);
        return data.release_error();
    }
    set_data(data.release_value());
    return {};
}

Result<void> Flowchart::load_file(std::filesystem::path const& path)
{
    auto text = read_text_file(path);
    if (text.is_error()) {
        Log::error("Flowchart: cannot read " + path.string());
        return make_error("Flowchart: cannot read " + path.string());
    }
    // load() logs its own errors, so only the failure to read the file is logged above.
    return load(text.value());
}

void Flowchart::set_data(FlowchartData data)
{
    // Must come first: the callbacks it runs still see the old document and variables.
    stop_all();
    m_data = std::make_shared<FlowchartData const>(std::move(data));
    m_variables.clear();
    for (auto const& [name, value] : m_data->variables)
        m_variables[name] = value;
}

bool Flowchart::has_block(std::string const& name) const { return m_data->find(name) >= 0; }

FlowchartValue const* Flowchart::variable(std::string const& name) const
{
    auto it = m_variables.find(name);
    return it == m_variables.end() ? nullptr : &it->second;
}

// The new value may be of another type than the declared one. That matters to jumps with a value,
// which compare type as well as content.
bool Flowchart::set_variable(std::string const& name, FlowchartValue value)
{
    auto it = m_variables.find(name);
    ENGINE_CHECK(it != m_variables.end(), "Flowchart: no variable \"" + name + "\"", false);
    it->second = std::move(value);
    return true;
}

void Flowchart::set_active_dialog_box(DialogBox* box) { s_active_dialog = box; }

DialogBox* Flowchart::active_dialog_box() { return s_active_dialog.get(); }

// [runs]

bool Flowchart::execute_block(std::string const& name, EndCallback on_end)
{
    int index = m_data->find(name);
    if (index < 0) {
        Log::warning("Flowchart: no block \"" + name + "\"");
        return false;
    }
    // A run counts under its first name and its current block. If "intro" has jumped into "shop",
    // neither "intro" nor "shop" can be started until that run ends.
    if (is_executing(name)) {
        Log::warning("Flowchart: block \"" + name + "\" is already running");
        return false;
    }
    ensure_hook();
    auto e = std::make_shared<Execution>();
    e->id = m_next_id++;
    e->started_as = name;
    e->data = m_data;
    e->block = index;
    e->on_end = std::move(on_end);
    // Listed before its first pass, so that end() can take it out again if the block finishes
    // within this call.
    m_running.push_back(e);
    // The first pass runs here, inside the call, up to the first wait. NextFrame puts the callback
    // off if the block already ends in it.
    advance(e, EndMode::NextFrame);
    return true;
}

void Flowchart::stop_block(std::string const& name)
{
    // Collected first, because end() erases from m_running and its callback may start or stop
    // other blocks.
    std::vector<std::shared_ptr<Execution>> matching;
    for (auto const& e : m_running) {
        if (e->started_as == name || e->block_name() == name)
            matching.push_back(e);
    }
    for (auto const& e : matching)
        end(e, EndMode::Now);
}

void Flowchart::stop_all()
{
    // Works on a copy for the same reason as stop_block. A run that a callback starts is not in
    // the copy and goes on.
    auto running = m_running;
    for (auto const& e : running)
        end(e, EndMode::Now);
}

bool Flowchart::is_executing(std::string const& name) const
{
    return std::any_of(m_running.begin(), m_running.end(),
                       [&](auto const& e) { return e->started_as == name || e->block_name() == name; });
}

void Flowchart::ensure_hook()
{
    if (m_hook)
        return;
    // The hook holds a handle instead of `this`, and does nothing once the handle gives null.
    Handle<Flowchart> self(this);
    m_hook = Engine::instance().add_phase_hook(Phase::Update, [self] {
        if (Flowchart* f = self.get())
            f->tick();
    });
}

void Flowchart::tick()
{
    if (!m_ends_next_frame.empty()) {
        // Moved out before calling, since a callback may start a block that ends at once and so
        // adds to the list; that one waits for the next tick.
        auto ends = std::move(m_ends_next_frame);
        m_ends_next_frame.clear();
        for (auto& cb : ends)
            cb();
    }
    if (m_running.empty())
        return;
    // Callbacks may start and stop blocks; blocks started now ran their first pass already.
    m_ticking.assign(m_running.begin(), m_running.end());
    for (size_t i = 0; i < m_ticking.size(); ++i) {
        std::shared_ptr<Execution> e = m_ticking[i];
        // A callback earlier in this loop may have ended this run, which is still in the copy.
        if (!e->over)
            advance(e, EndMode::Now);
    }
    m_ticking.clear();
}

void Flowchart::advance(std::shared_ptr<Execution> const& e, EndMode end_mode)
{
    int budget = kMaxCommandsPerFrame;
    while (!e->over) {
        // Checked before the end of the list, so a wait or a line as the last command holds the
        // block open until it is done.
        if (waiting(*e))
            return;
        e->wait = Execution::Wait::None;
        // Looked up on each pass, because a jump changes e->block.
        auto const& commands = e->data->blocks[size_t(e->block)].commands;
        if (e->pc >= commands.size()) {
            end(e, end_mode);
            return;
        }
        // The budget is per call, so a loop with a wait in it can go on for ever. A block of
        // exactly 10000 commands still ends normally, as the end of the list is checked first.
        if (budget-- <= 0) {
            Log::error("Flowchart: block \"" + e->started_as + "\" ran " + std::to_string(kMaxCommandsPerFrame)
                       + " commands without waiting; it is ended");
            end(e, end_mode);
            return;
        }
        // Moved on before the command runs, so that a jump can set pc to 0 and have it stay 0.
        FlowchartCommand const& c = commands[e->pc++];
        if (c.kind == FlowchartCommandKind::End) {
            end(e, end_mode);
            return;
        }
        run(*e, c);
    }
}

bool Flowchart::waiting(Execution& e) const
{
    using Wait = Execution::Wait;
    switch (e.wait) {
    case Wait::None:
        return false;
    case Wait::Seconds:
        // The small margin absorbs rounding: with `until` at 10.5, a time of 10.4999995 is already
        // enough. A wait of 0 seconds goes on in the next frame, not in this one.
        return Time::frame_count() <= e.since_frame || Time::time_precise() + 1e-6 < e.until;
    case Wait::Tap: {
        DialogBox* box = e.box.get();
        // Nobody can tap a hidden box: the wait is over.
        if (!box || !box->game_object()->active_in_hierarchy())
            return false;
        // The wait ends as soon as the count differs from the one stored when it began.
        return box->free_taps() == e.token;
    }
    case Wait::Line: {
        DialogBox* box = e.box.get();
        return box && box->game_object()->active_in_hierarchy() && !box->is_line_done(e.token);
    }
    }
    return false;
}

// Ends a run once; further calls return at `over`. `e` must not refer to an element of m_running,
// since the erase below shifts those; the callers pass their own copies.
void Flowchart::end(std::shared_ptr<Execution> const& e, EndMode mode)
{
    if (e->over)
        return;
    // Marked and removed before the callback runs, so the callback finds the block not executing
    // and may start it again.
    e->over = true;
    std::erase(m_running, e);
    if (DialogBox* box = e->said_box.get())
        box->close_line(e->said);
    EndCallback cb = std::move(e->on_end);
    e->on_end = nullptr;
    if (!cb)
        return;
    if (mode == EndMode::NextFrame) {
        m_ends_next_frame.push_back(std::move(cb));
        ensure_hook();
    } else {
        cb();
    }
}

// [commands]

void Flowchart::run(Execution& e, FlowchartCommand const& c)
{
    using Kind = FlowchartCommandKind;
    DialogBox* box = active_dialog_box();
    bool needs_box = c.kind == Kind::Say || c.kind == Kind::Show || c.kind == Kind::Hide || c.kind == Kind::Tap;
    if (needs_box && !box) {
        Log::error("Flowchart: block \"" + e.block_name() + "\" has a " + command_name(c.kind)
                   + " command but there is no dialog box");
        // No wait is set, so the block goes straight on with its next command.
        return;
    }
    switch (c.kind) {
    case Kind::Say:
        // A line without a portrait leaves the pictures as they are.
        if (!c.sprite.empty())
            box->show(StoryLayer::Portrait, c.slot, c.sprite);
        e.token = box->say(c.speaker, c.text, c.seconds);
        e.box = box;
        e.said = e.token;
        e.said_box = box;
        e.wait = Execution::Wait::Line;
        // Only reported: waiting() treats a line on a hidden box as done, so the block goes on at
        // once.
        if (!box->game_object()->active_in_hierarchy())
            Log::error("Flowchart: block \"" + e.block_name() + "\" says a line on a hidden dialog box");
        break;
    case Kind::Show:
        box->show(c.layer, c.slot, c.sprite);
        break;
    case Kind::Hide:
        box->hide(c.layer, c.slot);
        break;
    case Kind::Wait:
        e.wait = Execution::Wait::Seconds;
        e.until = Time::time_precise() + double(c.seconds);
        e.since_frame = Time::frame_count();
        break;
    case Kind::Tap:
        box->begin_tap_wait();
        e.box = box;
        // Read after begin_tap_wait, so whatever that call does to the count is not taken for a
        // tap.
        e.token = box->free_taps();
        e.wait = Execution::Wait::Tap;
        break;
    case Kind::Sound:
        play_sound(c.name);
        break;
    case Kind::Set:
        m_variables[c.name] = c.value;
        break;
    case Kind::Jump: {
        bool go = true;
        if (c.conditional) {
            auto it = m_variables.find(c.name);
            // Values of different types are never equal: the number 1 matches neither true nor the
            // text "1". An unknown variable means no jump.
            go = it != m_variables.end() && (c.compare ? it->second == c.value : truthy(it->second));
        }
        if (go) {
            e.block = c.target;
            e.pc = 0;
        }
        break;
    }
    case Kind::End:
        break; // advance() ends the run
    }
}

// [sounds]

void Flowchart::set_sound_clips(std::vector<std::shared_ptr<AudioClip const>> clips)
{
    m_clips.clear();
    for (auto& clip : clips) {
        // Null clips are skipped, and of two clips with one name the later wins.
        if (clip)
            m_clips[clip->name()] = std::move(clip);
    }
}

void Flowchart::play_sound(std::string const& name)
{
    if (m_sound_player) {
        m_sound_player(name);
        return;
    }
    auto it = m_clips.find(name);
    if (it == m_clips.end()) {
        Log::warning("Flowchart: no sound \"" + name + "\"");
        return;
    }
    // A few sources, so that a sound does not cut off the one before.
    std::erase_if(m_sources, [](Handle<AudioSource> const& h) { return !h.is_valid(); });
    AudioSource* source = nullptr;
    for (auto const& h : m_sources) {
        if (!h->is_playing()) {
            source = h.get();
            break;
        }
    }
    // A source is added only when all the existing ones are playing, up to four.
    if (!source && m_sources.size() < 4) {
        source = game_object()->add_component<AudioSource>();
        source->set_play_on_awake(false);
        m_sources.emplace_back(source);
    }
    // With four sources playing, the first one is cut off and reused.
    if (!source)
        source = m_sources.front().get();
    source->set_clip(it->second);
    source->play();
}

} // namespace engine::anim
