#pragma once
// Flowchart: runs the blocks of a story flowchart (FlowchartData) on a story object. A block
// runs its commands in order: lines go to the active dialog box and wait until they are done,
// waits follow game time, tap waits follow the dialog box's taps.
//
// The end of a block is a contract: the callback given to execute_block runs exactly once, when
// the block reaches an end command or its last command, when it is stopped, when a new document
// is loaded, and when the flowchart is destroyed (hold Handles in it, not pointers). A block
// that ends within execute_block calls back on the next frame, never inside the call, so a
// callback may start blocks again, even the one that just ended. stop_block and stop_all call
// back before they return.
//
// Blocks advance once a frame after the components' updates (an engine hook), also while the
// flowchart's object is hidden; a block that runs many commands without waiting (a jump loop)
// is ended with an error.

#include "engine/anim/FlowchartData.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace engine::anim {

class DialogBox;

class Flowchart : public Component {
public:
    using EndCallback = std::function<void()>;
    using SoundPlayer = std::function<void(std::string const& name)>;

    // Commands that run in one frame without waiting before the block is ended as a loop.
    static constexpr int kMaxCommandsPerFrame = 10000;

    ~Flowchart() override;

    // Reads a document (FlowchartReader). On success the running blocks stop (calling back) and
    // the variables start over; on failure the error is logged and the old data stays.
    Result<void> load(std::string_view document);
    Result<void> load_file(std::filesystem::path const& path);
    void set_data(FlowchartData data);
    FlowchartData const& data() const { return *m_data; }

    bool has_block(std::string const& name) const;
    // Starts a block; false (and no callback) when there is no such block or it is running.
    bool execute_block(std::string const& name, EndCallback on_end = {});
    // Stops the runs of `name` (started as it, or jumped into it).
    void stop_block(std::string const& name);
    void stop_all();
    bool is_executing(std::string const& name) const;
    bool is_executing() const { return !m_running.empty(); }

    // Variables exist only as the document declares them; null or false for any other name.
    FlowchartValue const* variable(std::string const& name) const;
    bool set_variable(std::string const& name, FlowchartValue value);

    // Sounds go to the player when one is set, else to the clip of that name played on this
    // object; a sound that neither knows logs a warning and the block goes on.
    void set_sound_player(SoundPlayer player) { m_sound_player = std::move(player); }
    void set_sound_clips(std::vector<std::shared_ptr<AudioClip const>> clips);

    // The dialog box every flowchart's lines, pictures and tap waits use.
    static void set_active_dialog_box(DialogBox* box);
    static DialogBox* active_dialog_box();

protected:
    void on_destroy() override;

private:
    struct Execution;
    enum class EndMode { Now, NextFrame };

    void tick();
    void advance(std::shared_ptr<Execution> const& e, EndMode end_mode);
    bool waiting(Execution& e) const;
    void run(Execution& e, FlowchartCommand const& c);
    void end(std::shared_ptr<Execution> const& e, EndMode mode);
    void play_sound(std::string const& name);
    void ensure_hook();

    std::shared_ptr<FlowchartData const> m_data = std::make_shared<FlowchartData const>();
    std::map<std::string, FlowchartValue> m_variables;
    std::vector<std::shared_ptr<Execution>> m_running;
    std::vector<std::shared_ptr<Execution>> m_ticking; // this tick's copy of m_running
    std::vector<EndCallback> m_ends_next_frame;
    uint64_t m_next_id = 1;
    HookId m_hook = 0;
    SoundPlayer m_sound_player;
    std::map<std::string, std::shared_ptr<AudioClip const>> m_clips;
    std::vector<Handle<AudioSource>> m_sources;
};

} // namespace engine::anim
