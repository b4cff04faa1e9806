#pragma once
// Brackwen::MainListAdapter: the home page's outer vertical list: the header (carousel and tab
// strip) and the pager frame. It scrolls by freezeMoveHeight at most; at its end the header is
// pinned (its tab strip stays on screen while the carousel hides) and direct drags are dropped,
// so that the inner lists scroll on their own. Inner lists hand drags and flings to it by
// setting mustDrag and calling its drag handlers and SetVelocity.

#include "screens/FrameListBase.h"
#include "screens/HomeModels.h"
#include "screens/HomeViews.h"

#include "engine/ui/RecyclerView.h"

#include <memory>
#include <vector>

namespace Brackwen {

class MainListAdapter : public FrameListBase<FrameBannerModel, FramePageMainModel> {
public:
    bool nowFreeze = false;
    bool mustDrag = false;
    // The header view that pins; owned by this list (it never leaves the viewport).
    FrameBannerView* bannerFrameView = nullptr;
    double NowNormalPosition = 0;
    engine::Vec3 lockVelocity;

    void InitMainListAdapter(engine::ui::RectTransform* freeze, float _freezeMoveHeight);

    void on_begin_drag(engine::ui::PointerEventData& e) override;
    void on_drag(engine::ui::PointerEventData& e) override;
    void on_end_drag(engine::ui::PointerEventData& e) override;

protected:
    void awake() override;
    void late_step() override;
    void OnFrameView(FrameBaseView& frame, FrameBaseModel& model) override;
};

} // namespace Brackwen
