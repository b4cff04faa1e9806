/*
 * Runs an outer list that freezes when its scroll position comes down to 0 and unfreezes above 0.
 * The frame builders registered in awake pass the tab strip, carousel and pager they create to
 * HomeUICon. OnFrameView notes the header view, and from then on late_step compares the position
 * with nowFreeze and hides or shows the header on a change. The drag handlers read the same flag,
 * with mustDrag as the override.
 */
#include "screens/MainListAdapter.h"

#include "app/Fun.h"
#include "screens/HomeUICon.h"
#include "screens/MainBannerAdapter.h"
#include "screens/MainPageListAdapter.h"
#include "screens/MainTableAdapter.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

void MainListAdapter::awake()
{
    RecyclerView::awake();
    // The builder holds a handle, not this, and tests it when called; with the list gone it
    // returns a view with a null root and no parts.
    Handle<MainListAdapter> self(this);
    add_template<FrameBannerModel>([self](GameObject* parent) -> std::unique_ptr<ItemView> {
        auto view = std::make_unique<FrameBannerView>();
        MainListAdapter* list = self.get();
        GameObject* root = list ? list->prefabs.bannerFramePrefab.instantiate(parent) : nullptr;
        view->root = root;
        if (!root)
            return view;
        // The header's parts, in the order they are collected: tab strip, carousel, then the
        // parts that pin.
        if (GameObject* strip = root->find("Banner/TableParent/OSATable")) {
            if (auto* table = strip->get_component<MainTableAdapter>()) {
                // InitTableAdapter empties the strip and sets its nowClass, so it runs before
                // InitTableData; run afterwards, it would wipe the tabs.
                table->InitTableAdapter();
                if (HomeUICon::inst)
                    HomeUICon::inst->InitTableData(table);
            }
        }
        if (GameObject* carousel = root->find("Banner/OSABanner")) {
            if (auto* banner = carousel->get_component<MainBannerAdapter>()) {
                banner->InitBannerAdapter();
                if (HomeUICon::inst)
                    HomeUICon::inst->InitBannerData(banner, 0);
            }
        }
        if (GameObject* banner = root->find("Banner"))
            view->child = rect_of(banner);
        if (GameObject* carousel = root->find("Banner/OSABanner"))
            view->rawHide = rect_of(carousel);
        if (GameObject* line = root->find("Banner/ImageLine"))
            view->imgLine = line->get_component<ui::Image>();
        return view;
    });
    AddPageFrameTemplate<FramePageMainView, MainPageListAdapter>(&MainParamsWithPrefab::pageFramePrefab,
                                                                 [](MainPageListAdapter* pager) {
                                                                     if (HomeUICon::inst)
                                                                         HomeUICon::inst->InitPageData(pager);
                                                                 });
}

void MainListAdapter::InitMainListAdapter(RectTransform* freeze, float _freezeMoveHeight)
{
    nowFreeze = false;
    mustDrag = false;
    InitFrameList(freeze, _freezeMoveHeight);
}

void MainListAdapter::OnFrameView(FrameBaseView& frame, FrameBaseModel& model)
{
    // With no pin holder the header view is not noted, and late_step does no freezing.
    if (auto* banner = dynamic_cast<FrameBannerView*>(&frame); banner && model.dataType == 1 && BannerFreezeTrm)
        bannerFrameView = banner;
}

void MainListAdapter::on_begin_drag(PointerEventData& e)
{
    if (mustDrag || !nowFreeze)
        RecyclerView::on_begin_drag(e);
}

void MainListAdapter::on_drag(PointerEventData& e)
{
    if (mustDrag || !nowFreeze)
        RecyclerView::on_drag(e);
}

void MainListAdapter::on_end_drag(PointerEventData& e)
{
    // The end is passed on even when frozen, so a drag that began before the freeze is still
    // closed in the base class. Clearing mustDrag makes the next direct drag subject to nowFreeze
    // again.
    mustDrag = false;
    RecyclerView::on_end_drag(e);
}

void MainListAdapter::late_step()
{
    FitPageFrame();
    if (bannerFrameView) {
        double p = normalized_position();
        NowNormalPosition = p;
        // Only a change of state acts: going from 0.2 to 0 calls Hide once and stores the velocity
        // of that moment, further steps at 0 do nothing, and the first step above 0 calls Show
        // once.
        if (nowFreeze && p > 0) {
            nowFreeze = false;
            bannerFrameView->Show();
        } else if (!nowFreeze && p <= 0) {
            nowFreeze = true;
            bannerFrameView->Hide();
            Vec2 v = velocity();
            lockVelocity = {v.x, v.y, 0};
        }
    }
    RecyclerView::late_step();
}

} // namespace Brackwen
