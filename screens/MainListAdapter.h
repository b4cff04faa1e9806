#pragma once
// Brackwen::MainListAdapter: the home page's outer vertical list: the header (carousel and tab
// strip) and the pager frame. It scrolls by freezeMoveHeight at most; at its end the header is
// pinned (its tab strip stays on screen while the carousel hides) and direct drags are dropped,
// so that the inner lists scroll on their own. Inner lists hand drags and flings to it by
// setting mustDrag and calling its drag handlers and SetVelocity.

#include "screens/HomeModels.h"
#include "screens/HomeViews.h"

#include "engine/ui/RecyclerView.h"

#include <memory>
#include <vector>

namespace Brackwen {

class MainListAdapter : public engine::ui::RecyclerView {
public:
    engine::Handle<engine::ui::RectTransform> BannerFreezeTrm;
    float freezeMoveHeight = 0;
    bool nowFreeze = false;
    bool mustDrag = false;
    // The header view that pins; owned by this list (it never leaves the viewport).
    FrameBannerView* bannerFrameView = nullptr;
    double NowNormalPosition = 0;
    engine::Vec3 lockVelocity;
    MainParamsWithPrefab prefabs;

    void InitMainListAdapter(engine::ui::RectTransform* freeze, float _freezeMoveHeight);
    // Replaces the items; an item of a class no view presents is refused with an error.
    void OnDataRetrieved(std::vector<std::shared_ptr<FrameBaseModel>> newItems);
    void SetVelocity(engine::Vec3 v) { set_velocity({v.x, v.y}); }

    void on_begin_drag(engine::ui::PointerEventData& e) override;
    void on_drag(engine::ui::PointerEventData& e) override;
    void on_end_drag(engine::ui::PointerEventData& e) override;

protected:
    void awake() override;
    void late_step() override;
    void update_view(engine::ui::ItemView& view, int index) override;

private:
    // The pager frame fills the viewport below the pinned tab strip; a resized window resizes it.
    void FitPageFrame();

    double m_viewport = 0;
};

} // namespace Brackwen
