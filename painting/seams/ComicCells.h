#pragma once
// What a picture cell asks of the comic screens (comics/): which comic the episode screen shows,
// and the zoom overlay that opens a new-style comic picture from its cell. Without the comics
// library there is no episode screen (comic -1) and nothing to zoom.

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
    // UIFourFrameTransition.LoadRawImage(xml).
    virtual void LoadTransitionImage(levelXML const& xml) = 0;
    // ComicDetailUI.OnClose(), then the overlay's readyBegin = `readyBegin` and
    // InItTransition(raw, trans, parameter).
    virtual void OpenThroughTransition(engine::ui::RawImage* raw, engine::Transform* trans,
                                       BeginParameter const& parameter, ReadyBegin readyBegin) = 0;
};
