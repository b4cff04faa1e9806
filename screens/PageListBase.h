#pragma once
// PageListBase: what the horizontal pagers of the home and my-works pages share. One page per
// tab; the pager keeps its page's inner list as its owner's current one and the owner's tab
// strip in step with the page shown. The owner (the page's controller) is reached through the
// hooks below, and may be gone.

#include "screens/HomeModels.h"

#include "engine/ui/RecyclerView.h"

#include <memory>

namespace Brackwen {

class PageListBase : public engine::ui::RecyclerView {
public:
    int nowClass = -1;
    MainPageParamsWithPrefab prefabs;

    void InitPageAdpter();
    // Makes page `no`'s inner list the current one when `no` is the current page on screen.
    void GetNowAdpter(int no);
    // The pager's jump and smooth scroll, extended.
    void JumpTo(int index);
    void SmoothScrollTo(int index, float duration);

protected:
    void late_step() override;
    void update_view(engine::ui::ItemView& view, int index) override;

    // Adds a page template: a TView on prefabs.*prefab for items of class TModel.
    template<class TModel, class TView>
    void AddPageTemplate(Prefab MainPageParamsWithPrefab::*prefab)
    {
        engine::Handle<PageListBase> self(this);
        add_template<TModel>([self, prefab](engine::GameObject* parent) -> std::unique_ptr<engine::ui::ItemView> {
            auto view = std::make_unique<TView>();
            PageListBase* pager = self.get();
            view->root = pager ? (pager->prefabs.*prefab).instantiate(parent) : nullptr;
            view->Collect();
            return view;
        });
    }
    // The pager settles a swipe by its own snapping; follow the page it lands on.
    void FollowSwipes();

    // The owner's hooks.
    virtual bool HasOwner() const = 0;
    virtual int OwnerDefaultClass() const = 0;
    virtual void OwnerCurrentAdapter(engine::ui::RecyclerView* inner) = 0;
    virtual void OwnerChangeTable(int index) = 0;
    // Before the current page changes, and after a jump made `nowClass` current.
    virtual void OnLeavePage() {}
    virtual void OnJumped() {}

private:
    // A swipe settled on another page.
    void OnSwipedTo(int page);

    double m_pageSize = 0;
};

} // namespace Brackwen
