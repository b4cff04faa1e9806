#pragma once
// Brackwen::MainPageListAdapter: the home page's horizontal pager, one page per category. A jump
// (tab tap, PageIdTo) starts the page at its top; a swipe keeps the position the page had. It
// keeps HomeUICon's current inner list and the tab strip in step with the page shown.

#include "screens/PageListBase.h"

namespace Brackwen {

class MainPageListAdapter : public PageListBase {
public:
    // Stores (or, with toTop, resets) the current page's remembered position.
    void GetLastPos(bool toTop);

protected:
    void awake() override;

    bool HasOwner() const override;
    int OwnerDefaultClass() const override;
    void OwnerCurrentAdapter(engine::ui::RecyclerView* inner) override;
    void OwnerChangeTable(int index) override;
    void OnLeavePage() override { GetLastPos(false); }
    void OnJumped() override { GetLastPos(true); }
};

} // namespace Brackwen
