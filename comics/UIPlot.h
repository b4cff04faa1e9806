#pragma once
// UIPlot: a story scene player. The main interface holds one for the guides (UIMain.uiPlot) and
// one per comic episode under UIMain.plotUIRoot, each named by its plot object name ("2-3") and
// running its own flowchart (a document of the app package's "plot/" folder).
//
// PlayGal starts a block after a delay; the block's end, however it comes (its last command,
// an end command, a stop), is CloseGal, which hides the player and runs what waits for the
// scene. A block the flowchart lacks ends at once, so nothing waits on a scene that never plays.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::anim {
class DialogBox;
class Flowchart;
} // namespace engine::anim

class UIPlot : public engine::Component {
public:
    static constexpr char const* kTestBlock = "1001";

    engine::Handle<engine::anim::Flowchart> galgame;
    engine::Handle<engine::GameObject> saydialog;
    engine::Handle<engine::GameObject> stage;
    std::string testBlock = kTestBlock;
    bool inited = false;
    float fdelay = 0;
    std::string sPlot;

    // A hidden player named `name` covering `parent`, its flowchart read from `document` (a
    // document that cannot be read is logged and leaves the flowchart without blocks).
    static UIPlot* Create(engine::GameObject* parent, std::string const& name, std::filesystem::path const& document);

    // False when nothing starts: a play-once block already played, or a guide switched off.
    bool PlayGal(std::string const& blockName, float delay, bool isPlayOnce);
    void OnPlayPlot();
    void CloseGal();

    engine::anim::DialogBox* dialogBox() const;
    // A block is running (not only scheduled).
    bool playing() const { return m_run != 0; }

private:
    uint64_t m_run = 0; // the running block's run, 0 when none
    uint64_t m_next_run = 1;
};
