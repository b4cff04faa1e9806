#pragma once
// UISoftboot: the four tutorial clips, one per page of a paged view. The clips are streamed
// from the content root when the panel is first opened; each page shows its video once the clip
// is ready, and the loading spinner goes when the fourth is. Reopening starts at page 0 again.
// The painting screen opens it from its tutorial button and closes it when a painting ends,
// through `inst`.

#include "engine/core/Component.h"

#include <array>
#include <string>

namespace engine::media {
class VideoPlayer;
}
namespace engine::ui {
class Button;
class Image;
class RawImage;
} // namespace engine::ui
class LoadImage;
class PageScroll;

class UISoftboot : public engine::Component {
public:
    // The panel made last, while it exists.
    static inline engine::Handle<UISoftboot> inst;

    static constexpr std::array<char const*, 4> kClips = {"softboot/clip1.mp4", "softboot/clip2.mp4",
                                                          "softboot/clip3.mp4", "softboot/clip4.mp4"};

    engine::Handle<PageScroll> renderList;
    engine::Handle<engine::ui::Button> closeBtn1;
    engine::Handle<engine::ui::Image> backimage;
    engine::Handle<engine::media::VideoPlayer> clip1, clip2, clip3, clip4;
    engine::Handle<engine::ui::RawImage> rimg1, rimg2, rimg3, rimg4;
    engine::Handle<LoadImage> loadImg;

    bool inited = false;
    int ncount = 0;

    // Builds the panel (hidden) under `parent`, covering it.
    static UISoftboot* Create(engine::GameObject* parent);

    void ShowMain();
    void Close();
    void OnClipPrepare(engine::media::VideoPlayer* player);

protected:
    void awake() override;
    void update() override;
    void on_destroy() override;
};
