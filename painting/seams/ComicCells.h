#pragma once
// What the painting library asks of the comic screens (comics/): which comic the episode screen
// shows, closing and refreshing it around a mission, and the zoom overlay that opens a new-style
// comic picture from its cell and that the painting screen waits on. Without the comics library
// there is no episode screen (comic -1), nothing to zoom and no transition to wait for.

#include "engine/core/Seam.h"

#include <functional>
#include <string>

class levelXML;
struct BeginParameter;

namespace engine {
class Transform;
namespace ui {
class RawImage;
}
} // namespace engine

class ComicCells {
public:
    static constexpr char const* seam_name = "ComicCells";
    virtual ~ComicCells() = default;

    using ReadyBegin = std::function<void(int lv, std::string const& srea, bool issave, std::string const& mbkind)>;

    // ComicDetailUI.chapterIndex; -1 before any episode was shown.
    virtual int CurrentComicIndex() = 0;
    // ComicDetailUI.OnClose() and ComicDetailUI.OnRefresh(true, true).
    virtual void CloseComicDetail() = 0;
    virtual void RefreshComicDetail() = 0;
    // UIFourFrameTransition.LoadRawImage(xml).
    virtual void LoadTransitionImage(levelXML const& xml) = 0;
    // ComicDetailUI.OnClose(), then the overlay's readyBegin = `readyBegin` and
    // InItTransition(raw, trans, parameter). Without the overlay `readyBegin` runs at once.
    virtual void OpenThroughTransition(engine::ui::RawImage* raw, engine::Transform* trans,
                                       BeginParameter const& parameter, ReadyBegin readyBegin) = 0;
    // UIFourFrameTransition: aniCompleted (true when it is not shown), and CloseTransition().
    virtual bool TransitionCompleted() = 0;
    virtual void CloseTransition() = 0;
};

// The comic screens; null in a build without them (the painting library's own tests).
inline ComicCells* comic_cells()
{
    return engine::Seam<ComicCells>::installed() ? engine::seam<ComicCells>() : nullptr;
}
