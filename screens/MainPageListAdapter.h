#pragma once
// Brackwen::MainPageListAdapter: the home page's horizontal pager, one page per category. A jump
// (tab tap, PageIdTo) starts the page at its top; a swipe keeps the position the page had. It
// keeps HomeUICon's current inner list and the tab strip in step with the page shown.

#include "screens/HomeModels.h"

#include "engine/ui/RecyclerView.h"

namespace Brackwen {

class MainPageListAdapter : public engine::ui::RecyclerView {
public:
    int nowClass = -1;
    MainPageParamsWithPrefab prefabs;

    void InitPageAdpter();
    // Makes the page `no`'s inner list the current one when `no` is the current page on screen.
    void GetNowAdpter(int no);
    // Stores (or, with toTop, resets) the current page's remembered position.
    void GetLastPos(bool toTop);
    // The pager's jump and smooth scroll, extended.
    void JumpTo(int index);
    void SmoothScrollTo(int index, float duration);

protected:
    void awake() override;
    void late_step() override;
    void update_view(engine::ui::ItemView& view, int index) override;

private:
    // A swipe settled on another page.
    void OnSwipedTo(int page);

    double m_pageSize = 0;
};

} // namespace Brackwen
