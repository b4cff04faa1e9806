/*
 * Moves the header between its list row and the pin holder, and binds the pager's pages to their
 * models. A page's Collect has to run first: it finds the parts by object path and ties the inner
 * list to the home page's outer list. UpdateViews then passes on the saved position and has
 * HomeUICon fill the list; a grid page goes on to check the resulting count and sets up its empty
 * panel when nothing came.
 */
#include "screens/HomeViews.h"

#include "app/Language.h"
#include "platform/CAnalytics.h"
#include "platform/CVornel.h"
#include "screens/HomeUICon.h"
#include "screens/MainGridAdapter.h"
#include "screens/MainListAdapter.h"
#include "screens/MainThemeAdapter.h"
#include "screens/UIMain.h"
#include "screens/UIMenu.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

namespace {

// Null until HomeUICon::InitScrollMain has set inst, so a page collected before that gets no
// parent list.
MainListAdapter* home_outer() { return HomeUICon::inst ? HomeUICon::inst->mainAdapter.get() : nullptr; }

} // namespace

// [FrameBannerView]

void FrameBannerView::Hide()
{
    RectTransform* content = child.get();
    // The false keeps the content's local placement, so the holder's own offset decides where it
    // lands: the strip at the top of the page. Show relies on the same when it puts the content
    // back into its row.
    if (content && HomeUICon::inst && HomeUICon::inst->bannerFreeze)
        content->game_object()->set_parent(HomeUICon::inst->bannerFreeze->game_object(), false);
    if (auto* carousel = rawHide.get())
        carousel->game_object()->set_active(false);
}

void FrameBannerView::Show()
{
    if (RectTransform* content = child.get(); content && root)
        content->game_object()->set_parent(root.get(), false);
    if (auto* carousel = rawHide.get())
        carousel->game_object()->set_active(true);
}

// [PageListView1]

PageListView1::~PageListView1()
{
    // The handler captures a plain pointer to this view, so it must not outlive it on the button.
    if (auto* b = btnNone.get())
        b->on_click().remove_all_listeners();
    btnCid = 0;
}

void PageListView1::Collect()
{
    GameObject* page = root.get();
    if (!page)
        return;
    if (GameObject* grid = page->find("OSAGrid")) {
        gridAdapter = grid->get_component<MainGridAdapter>();
        if (auto* g = gridAdapter.get()) {
            g->InitGridAdpter();
            g->SetParentOSA(home_outer());
        }
    }
    if (GameObject* button = page->find("none/TextNone"))
        btnNone = button->get_component<Button>();
    if (GameObject* text = page->find("none/TextNone/Vlg/IconText/TitleText"))
        textNone = text->get_component<Text>();
    imgNone = page->find("none");
}

RecyclerView* PageListView1::InnerList() const { return gridAdapter.get(); }

void PageListView1::UpdateViews(PageListModelBase& model)
{
    MainGridAdapter* grid = gridAdapter.get();
    if (!grid)
        return;
    // Given before the fill, so the grid already has the position when its new items arrive.
    grid->Lastpos(model.lastpos);
    if (HomeUICon::inst)
        HomeUICon::inst->InitGridData(grid, model.cid);
    GameObject* none = imgNone.get();
    if (grid->item_count() > 0) {
        if (none)
            none->set_active(false);
        return;
    }
    int text = 1040;
    int action = 0;
    // Reset on each empty bind because a view can be bound to another category. One bound to 10000
    // and then to 2 still has its listener, but with btnCid at 0 a tap does nothing.
    btnCid = 0;
    switch (model.cid) {
    case 10000:
        text = 1250;
        action = 1252;
        btnCid = 10000;
        break;
    case 10001:
        text = 1251;
        action = 1253;
        btnCid = 10001;
        break;
    case 2:
        text = 1017;
        break;
    case 1:
        text = 1007;
        break;
    default:
        break;
    }
    if (auto* t = textNone.get())
        t->set_text(Language::GetLang(text));
    // The panel's button is drawn as one where it leads somewhere.
    if (GameObject* pill = none ? none->find("TextNone/Action") : nullptr) {
        // Both ways matter: a pill shown for an earlier category must go again when the new one
        // has no action.
        pill->set_active(action != 0);
        if (GameObject* label = action != 0 ? pill->find("Text") : nullptr)
            label->get_component<Text>()->set_text(Language::GetLang(action));
    }
    if (auto* b = btnNone.get(); b && btnCid != 0) {
        PageListView1* self = this;
        // The view lives as long as the pager; the handler goes with it (destructor).
        b->on_click().set_listener([self] { self->noneTextClick(); });
    }
    if (none)
        none->set_active(true);
}

void PageListView1::noneTextClick()
{
    // Only the two ids that UpdateViews stores lead anywhere. 10000 switches on a bottom menu
    // toggle, which changes the tab; 10001 opens the group and reports it.
    if (btnCid == 10000) {
        if (UIMain::inst && UIMain::inst->uiMenu && UIMain::inst->uiMenu->menu4)
            UIMain::inst->uiMenu->menu4->menuToggle->set_is_on(true);
    } else if (btnCid == 10001) {
        if (CVornel::inst)
            CVornel::inst->joinQQGroup();
        if (CAnalytics::inst)
            CAnalytics::inst->QQGroupEvent(4);
    }
}

// [PageListView2]

void PageListView2::Collect()
{
    GameObject* page = root.get();
    if (!page)
        return;
    if (GameObject* list = page->find("OSATheme")) {
        themeAdapter = list->get_component<MainThemeAdapter>();
        if (auto* t = themeAdapter.get()) {
            t->InitThemeAdpter();
            t->SetParentOSA(home_outer());
        }
    }
}

RecyclerView* PageListView2::InnerList() const { return themeAdapter.get(); }

void PageListView2::UpdateViews(PageListModelBase& model)
{
    MainThemeAdapter* list = themeAdapter.get();
    if (!list)
        return;
    // Same order as for a grid, position before fill, but a theme page has no empty panel to
    // choose.
    list->Lastpos(model.lastpos);
    if (HomeUICon::inst)
        HomeUICon::inst->InitThemeData(list, model.cid);
}

} // namespace Brackwen
