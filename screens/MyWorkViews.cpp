/*
 * Finds the parts of the header and the pager's pages in their prefabs, fills the pages and
 * handles the two mode buttons. Each Collect runs once as its view is made and stores handles;
 * each page's UpdateViews then asks MyListScrollView to fill its grid and shows the empty state if
 * nothing came. The row mode lives in MyListScrollView::isOneItem, and ChooseMode changes it,
 * stores it in UserData and refreshes the pages and buttons. A part not found in a prefab is
 * skipped.
 */
#include "screens/MyWorkViews.h"

#include "app/Language.h"
#include "data/UserData.h"
#include "platform/CAnalytics.h"
#include "screens/MyListScrollView.h"
#include "screens/MyUserInfo.h"
#include "screens/MyWorkGrids.h"
#include "screens/MyWorkLists.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

namespace {

MyStudioAdapter* works_outer() { return MyListScrollView::inst ? MyListScrollView::inst->mainAdapter.get() : nullptr; }

// Null until the header's template has recorded the view in bannerFrameView, so callers must test
// it.
FrameMyTopView* works_header()
{
    MyStudioAdapter* outer = works_outer();
    return outer ? outer->bannerFrameView : nullptr;
}

void show_object(GameObject* object, bool on)
{
    if (object && object->active_self() != on)
        object->set_active(on);
}

} // namespace

// [SECTION] FrameMyTopView

void FrameMyTopView::Collect()
{
    GameObject* top = root.get();
    if (!top)
        return;
    if (GameObject* strip = top->find("BannerTop/TableParent/OSATable")) {
        if (auto* table = strip->get_component<MyTableAdapter>()) {
            // InitTableAdapter comes first: it empties the strip and sets the tab that the
            // incoming data is scrolled to. The other way round it would wipe the tabs just filled
            // in.
            table->InitTableAdapter();
            if (MyListScrollView::inst)
                MyListScrollView::inst->InitTableData(table);
        }
    }
    if (GameObject* banner = top->find("BannerTop"))
        child = rect_of(banner);
    if (GameObject* info = top->find("BannerTop/MyTop")) {
        std::vector<MyUserInfo*> found;
        info->get_components_in_children<MyUserInfo>(found, true);
        if (!found.empty())
            userinfo = found.front();
        if (userinfo)
            userinfo->InitMyUserInfo();
    }
    if (GameObject* raw = top->find("BannerTop/RawImage"))
        rawHide = rect_of(raw);
    // The buttons move to the pin holder with the content, so they reach the view through its
    // list rather than hold it.
    if (GameObject* one = top->find("BannerTop/onebtn")) {
        oneBtn = one->get_component<Button>();
        if (auto* b = oneBtn.get())
            b->on_click().set_listener([] {
                if (auto* view = works_header())
                    view->OnOneBtn();
            });
    }
    if (GameObject* two = top->find("BannerTop/twobtn")) {
        twoBtn = two->get_component<Button>();
        if (auto* b = twoBtn.get())
            b->on_click().set_listener([] {
                if (auto* view = works_header())
                    view->OnTwoBtn();
            });
    }
    // Runs last because it tints the buttons found above.
    UpdateModeBtn();
}

void FrameMyTopView::UpdateViews(FrameBaseModel&)
{
    if (auto* info = userinfo.get())
        info->RefreshUserInfo();
}

void FrameMyTopView::Hide()
{
    MyListScrollView* works = MyListScrollView::inst.get();
    RectTransform* content = child.get();
    // Only the parent changes; the handles taken in Collect still reach the content, which is why
    // the header can be updated after it has left root.
    if (content && works && works->bannerFreeze)
        content->game_object()->set_parent(works->bannerFreeze->game_object(), false);
    if (auto* info = userinfo.get())
        info->Hide();
    if (works)
        works->isBannerShow = false;
}

void FrameMyTopView::UpdateModeBtn()
{
    // With no page controller this is false, so the two-per-row button gets the selected colour.
    bool one = MyListScrollView::inst && MyListScrollView::inst->isOneItem;
    auto tint = [](Button* b, Color c) {
        if (Graphic* g = b ? b->target_graphic() : nullptr)
            g->set_color(c);
    };
    tint(oneBtn.get(), one ? slcCol : Color::white());
    tint(twoBtn.get(), one ? Color::white() : slcCol);
}

void FrameMyTopView::CheckModeBtn(int tabid)
{
    // The mode applies to tab type 2 alone: tabid 2 shows both buttons, while 1 or 3 hides both.
    if (auto* b = oneBtn.get())
        show_object(b->game_object(), tabid == 2);
    if (auto* b = twoBtn.get())
        show_object(b->game_object(), tabid == 2);
}

void FrameMyTopView::OnOneBtn() { ChooseMode(true); }
void FrameMyTopView::OnTwoBtn() { ChooseMode(false); }

void FrameMyTopView::ChooseMode(bool one)
{
    MyListScrollView* works = MyListScrollView::inst.get();
    // Pressing the button of the mode already in use ends here, so nothing is reloaded, stored or
    // reported.
    if (!works || works->isOneItem == one)
        return;
    // The flag must change before UpdateModeBtn, which reads it to pick the highlighted button.
    works->isOneItem = one;
    int mode = one ? 1 : 2;
    if (UserData::inst)
        UserData::inst->myGridMode = mode;
    works->SetPageData();
    UpdateModeBtn();
    if (CAnalytics::inst) {
        CAnalytics::inst->ClickModeChoose();
        CAnalytics::inst->WriteSingleAttrib("mygridmode", mode);
    }
}

// [SECTION] Picture pages

void MyPicturePageView::Collect()
{
    GameObject* page = root.get();
    if (!page)
        return;
    if (GameObject* grid = page->find("OSAGrid")) {
        gridAdapter = grid->get_component<MyGridAdapter>();
        if (auto* g = gridAdapter.get()) {
            g->InitGridAdpter();
            // The outer list is what the grid hands its drags and flings to.
            g->SetParentOSA(works_outer());
        }
    }
    if (GameObject* text = page->find("none/TextNone/Vlg/IconText/TitleText"))
        textNone = text->get_component<Text>();
    // The text found above lies inside "none", so switching this one object shows or hides the
    // whole empty state.
    imgNone = page->find("none");
}

RecyclerView* MyPicturePageView::InnerList() const { return gridAdapter.get(); }

void MyPicturePageView::UpdateViews(PageListModelBase& model)
{
    MyGridAdapter* grid = gridAdapter.get();
    if (!grid)
        return;
    grid->Lastpos(model.lastpos);
    if (MyListScrollView::inst)
        MyListScrollView::inst->InitGridData(grid, model.cid);
    // The count is read straight after the fill, so only items delivered during InitGridData keep
    // the empty state hidden.
    bool empty = grid->item_count() == 0;
    if (empty) {
        // The message depends on the page's cid: an empty page with cid 2 shows text 1017, one
        // with cid 1 shows 1007, and other values show 1040.
        int text = model.cid == 1 ? 1007 : model.cid == 2 ? 1017 : 1040;
        if (auto* t = textNone.get())
            t->set_text(Language::GetLang(text));
    }
    show_object(imgNone.get(), empty);
}

// [SECTION] Themes page

void PageListView12::Collect()
{
    GameObject* page = root.get();
    if (!page)
        return;
    if (GameObject* grid = page->find("OSAGridTheme")) {
        themeAdapter = grid->get_component<MyGridThemeAdapter>();
        if (auto* g = themeAdapter.get()) {
            g->InitThemeGridAdpter();
            g->SetParentOSA(works_outer());
        }
    }
    if (GameObject* text = page->find("none/TextNone/Vlg/IconText/TitleText"))
        textNone = text->get_component<Text>();
    imgNone = page->find("none");
}

// Null when the grid was not found; GetNowAdpter then leaves the owner's current list unchanged.
RecyclerView* PageListView12::InnerList() const { return themeAdapter.get(); }

void PageListView12::UpdateViews(PageListModelBase& model)
{
    MyGridThemeAdapter* grid = themeAdapter.get();
    if (!grid)
        return;
    // Must come before InitThemeData, because MyGridThemeAdapter::OnDataRetrieved scrolls to this
    // position once the items are in.
    grid->Lastpos(model.lastpos);
    if (MyListScrollView::inst)
        MyListScrollView::inst->InitThemeData(grid, model.cid);
    bool empty = grid->item_count() == 0;
    if (empty) {
        if (auto* t = textNone.get())
            t->set_text(Language::GetLang(1025));
    }
    show_object(imgNone.get(), empty);
}

} // namespace Brackwen
