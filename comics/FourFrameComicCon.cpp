/*
 * Builds the comic tab, fills its nested lists and hands a chosen episode over to the episode
 * screen. Create registers the templates on a hidden page, InitScrollMain publishes the instance
 * and picks the start page, and MenuShowMain loads the lists when they are first needed. Loading
 * gives the outer list its two rows, whose templates call InitBannerData and InitPageData; each
 * pager page is then filled through InitThemeData. InitScrollMain has to come before the first
 * load, because InitPageData reads the start page it sets. currentAdapter follows the list of the
 * page on show and is what refreshing and scrolling to the top act on.
 */
#include "comics/FourFrameComicCon.h"

#include "comics/ComicDetailUI.h"
#include "comics/ComicPageMove.h"
#include "comics/FourFrameOneItemCon.h"

#include "app/AnimAssets.h"
#include "app/Fun.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "content/XMLRoot.h"
#include "content/listXML.h"
#include "data/ABData.h"
#include "data/NetLiving.h"
#include "data/UserData.h"
#include "platform/CAnalytics.h"
#include "screens/HomeModels.h"
#include "screens/MainBannerAdapter.h"
#include "screens/UIMain.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGradient.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kDotSize = 18;
constexpr float kDotSpacing = 18;
constexpr float kTitleHeight = 150;

// The eye back in its set-up pose with nothing playing.
void rest_eye(anim::SkeletonAnimation* eye)
{
    // Without a skeleton there is neither a pose nor an animation state to reset.
    if (!eye->has_skeleton())
        return;
    eye->skeleton()->set_to_setup_pose();
    eye->state()->clear_tracks();
    eye->invalidate();
}

// The model type selects the template. The two outer rows carry no data, since their templates
// fill the views while creating them.
class FourFrameBannerModel : public ListModel {};
class FourFramePageMainModel : public ListModel {};
class FourFramePageListModel2 : public ListModel {
public:
    // The page index from 0; type is the same page counted from 1, so page 0 has type 1.
    int cid = 0;
    int type = 0;
};
class FourFrameComicModel : public ListModel {
public:
    int index = 0;
};

class CellView : public ItemView {
public:
    Handle<FourFrameOneItemCon> cell;
};
class PageView : public ItemView {
public:
    Handle<RecyclerView> list;
};

} // namespace

FourFrameComicCon* FourFrameComicCon::Create(GameObject* parent)
{
    GameObject* page = ui_stretch("FourFrameComicCon", parent);
    // Raises the lower edge by the menu height, which keeps the page clear of the bottom tab bar.
    rect_of(page)->set_offset_min({0, float(Fun::MenuHeight)});
    page->add_component<ui::Image>()->set_color(UILook::Soft());
    auto* tab = page->add_component<FourFrameComicCon>();
    tab->theRectTransform = rect_of(page);

    GameObject* outer = ui_stretch("FourFrameComicList", page);
    auto* list = outer->add_component<RecyclerView>();
    RecyclerView::Params op;
    // The two rows differ in height: LoadMainScrollData gives the pager row a size that depends on
    // the viewport.
    op.variable_sizes = true;
    op.default_item_size = kBannerHeight;
    list->set_params(op);
    tab->mainAdapter = list;

    // The title fades in as the banner scrolls away.
    GameObject* bar = ui_rect("Title", page, {{0, kTitleHeight}, {}, {0.5f, 1}, {0.5f, 1}});
    rect_of(bar)->set_anchors({0, 1}, {1, 1});
    rect_of(bar)->set_size_delta({0, kTitleHeight});
    auto* group = bar->add_component<CanvasGroup>();
    group->set_alpha(0);
    // The bar lies over the top of the list even at alpha 0 and would otherwise take the touches
    // meant for the banner.
    group->set_blocks_raycasts(false);
    bar->add_component<ui::Image>()->set_color(UILook::Page());
    Text* title = ui_text("titleTxt", bar, {{720, 80}}, Language::GetLang(1219), 52, UILook::TextDark());
    title->set_font_style(FontStyle::Bold);
    title->set_raycast_target(false);
    tab->titleCvs = group;
    // The eye looks out beside the title's word.
    float eyeX = std::min(title->preferred_width(), 720.0f) / 2 + 70;
    // eyeX is measured from the bar's centre: a title 300 wide puts the eye at 150 + 70 = 220, and
    // titles wider than the 720 text box stop at 360 + 70 = 430.
    tab->titleEyeEffect = AnimAssets::CreateSkeleton("titleEyeEffect", bar, {{100, 64}, {eyeX, 0}}, "comic_eye");

    // The templates are stored in the list and run later, so they hold a handle and check it
    // instead of keeping a bare pointer to the tab.
    Handle<FourFrameComicCon> self(tab);
    list->add_template<FourFrameBannerModel>([self](GameObject* p) {
        auto view = std::make_unique<ItemView>();
        GameObject* root = create_ui_object("FourFrameBannerView", p);
        GameObject* carousel = ui_stretch("OSABanner", root);
        carousel->add_component<ui::Image>()->set_color(UILook::Soft());
        ui_icon("Mark", carousel, {{200, 200}}, 0xf02d, 150, UILook::Accent())->set_raycast_target(false);
        auto* slides = carousel->add_component<Brackwen::MainBannerAdapter>();
        RecyclerView::Params bp;
        bp.orientation = RecyclerView::Orientation::Horizontal;
        bp.default_item_size = 1080;
        // Lets a vertical drag that starts on the banner still move the outer list; the pager and
        // its inner lists set the same flag.
        bp.forward_drags_to_parent = true;
        slides->set_params(bp);
        slides->_params.itemPrefab = {
            [](GameObject* p) { return Brackwen::build_banner_slide(p, "FourFrameBannerItem"); },
            {1080, kBannerHeight}};
        GameObject* dots = ui_rect("PointGroup", carousel, {{0, kDotSize}, {0, 40}, {0.5f, 0}, {0.5f, 0}});
        rect_of(dots)->set_anchors({0, 0}, {1, 0});
        rect_of(dots)->set_size_delta({0, kDotSize});
        slides->PointGroupRect = rect_of(dots);
        // Each dot's slot is the dot plus its spacing, 18 + 18 = 36 wide and 18 high.
        slides->OnePointPrefab = {
            [](GameObject* p) { return Brackwen::build_banner_dot(p, "FourFramePointOne", kDotSize); },
            {kDotSize + kDotSpacing, kDotSize}};
        view->root = root;
        // The slide prefab, the dot prefab and the dot row are in place before this call, and the
        // slides are handed over only after it.
        slides->InitBannerAdapter();
        if (auto* t = self.get())
            t->InitBannerData(slides);
        return view;
    });
    list->add_template<FourFramePageMainModel>([self](GameObject* p) {
        auto view = std::make_unique<ItemView>();
        GameObject* root = create_ui_object("FourFramePageMainView", p);
        GameObject* pagerObject = ui_stretch("OSAPage", root);
        auto* pager = pagerObject->add_component<RecyclerView>();
        RecyclerView::Params pp;
        pp.orientation = RecyclerView::Orientation::Horizontal;
        pp.pager = true;
        pp.default_item_size = 1080;
        pp.forward_drags_to_parent = true;
        pager->set_params(pp);
        view->root = root;
        if (auto* t = self.get())
            t->InitPageData(pager);
        return view;
    });
    // Deliberately empty: both rows are filled when their views are created, so binding an outer
    // row again leaves the carousel and the pager as they are.
    list->bind = [self](ItemView&, int) {};
    page->set_active(false);
    return tab;
}

void FourFrameComicCon::InitScrollMain()
{
    inst = this;
    int table = listXML::defaultTable;
    // The pager has two pages.
    defaultClass = std::clamp(table, 0, kPages - 1);
    // A configured page of 5 becomes 1 and a page of -1 becomes 0. defaultClass later indexes
    // m_lastpos, so it must stay within the pages.
    if (table != defaultClass)
        engine::Log::warning("FourFrameComicCon: default page " + std::to_string(table) + " is not a page; showing "
                             + std::to_string(defaultClass));
    if (auto* eye = titleEyeEffect.get()) {
        rest_eye(eye);
        eye->game_object()->set_active(false);
    }
    InitOk = true;
}

int FourFrameComicCon::FirstVisitComic(int bucket, int comicCount)
{
    // With a single comic, bucket b asks for comic 1, which is not below the count, so the answer
    // is -1 just as for an unlisted bucket.
    int comic = bucket == int(ABNums::a) ? 0 : bucket == int(ABNums::b) ? 1 : -1;
    return comic >= 0 && comic < comicCount ? comic : -1;
}

void FourFrameComicCon::MenuShowMain()
{
    game_object()->set_active(true);
    if (!loadDataOk) {
        UserData* user = UserData::inst.get();
        // Missing user data counts as an earlier visit and leads straight to the list.
        if (!user || user->nEnterFourFrame_ab.get() != 0) {
            LoadMainScrollData();
        } else {
            // The mark is set before the choice is made, so the first-visit branch is taken once
            // even if it falls back to the list.
            user->nEnterFourFrame_ab = 1;
            user->needsave = true;
            ApplyFirstVisit();
        }
    }
    // Binding again makes the visible cells recount their progress after painting. After a first
    // visit that opened an episode there is no current list yet, and this is skipped.
    if (auto* list = currentAdapter.get())
        list->rebind_visible();
}

void FourFrameComicCon::ApplyFirstVisit()
{
    int comic = FirstVisitComic(ABData::getAB(ABKeys::FourFrameFristEnter), int(ComicCatalogue().MainItem.size()));
    FourFrameItem const* item = ComicAt(comic);
    // An index of -1 gives no comic. That case, a comic without episodes and a missing episode
    // screen all load the list, so the tab does not stay empty.
    if (!item || item->Comic.content.empty() || !ComicDetailUI::Instance) {
        LoadMainScrollData();
        return;
    }
    InitOk = false;
    ComicDetailUI::Instance->OnShow(comic, 0);
    // loadDataOk is still false here, so the next MenuShowMain finds the visit mark set and builds
    // the list then.
    game_object()->set_active(false);
    // Reports chapter 1 and a finished count of -1, a value GetNowChapterFinishNum cannot return
    // because it counts up from 0.
    if (CAnalytics::inst)
        CAnalytics::inst->analyticEnterFourFrame(item->TopicName, 1, -1);
}

void FourFrameComicCon::CloseUI()
{
    game_object()->set_active(false);
    if (UIMain::inst)
        UIMain::inst->SetBtnSetup();
}

void FourFrameComicCon::LoadMainScrollData()
{
    // Returning here leaves loadDataOk false, so a later MenuShowMain tries again.
    RecyclerView* list = mainAdapter.get();
    if (!list)
        return;
    float viewport = float(list->viewport_size());
    list->reset_items({std::make_shared<FourFrameBannerModel>(), std::make_shared<FourFramePageMainModel>()});
    list->set_item_size(0, kBannerHeight);
    // The pager row is 15 (600 - 585) shorter than the viewport. With a viewport of 1800 it is
    // 1785 high, the content is 2385, and the outer list can scroll by exactly 585, leaving a 15
    // high strip of the banner. The lower bound of 0 covers a viewport smaller than that strip.
    list->set_item_size(1, std::max(0.0f, viewport - (kBannerHeight - freezeMoveHeight)));
    loadDataOk = true;
}

void FourFrameComicCon::InitBannerData(Brackwen::MainBannerAdapter* adapter)
{
    bannerAdapter = adapter;
    std::vector<std::shared_ptr<Brackwen::MainBannerItemModel>> items;
    // Without a loaded configuration the adapter still receives a list, an empty one.
    if (XMLRoot::inst)
        for (auto const& b : XMLRoot::inst->Config().bannermanga) {
            auto model = std::make_shared<Brackwen::MainBannerItemModel>();
            model->xml = b;
            items.push_back(std::move(model));
        }
    if (adapter)
        adapter->OnDataRetrieved(std::move(items));
}

void FourFrameComicCon::InitPageData(RecyclerView* pager)
{
    pageAdapter = pager;
    if (!pager)
        return;
    Handle<FourFrameComicCon> self(this);
    pager->add_template<FourFramePageListModel2>([self](GameObject* p) {
        auto view = std::make_unique<PageView>();
        GameObject* root = create_ui_object("FourFramePageListView2", p);
        GameObject* listObject = ui_stretch("OSATheme", root);
        auto* list = listObject->add_component<RecyclerView>();
        RecyclerView::Params lp;
        lp.default_item_size = kCellHeight;
        lp.padding_start = 24;
        lp.padding_end = 64;
        lp.forward_drags_to_parent = true;
        list->set_params(lp);
        view->root = root;
        view->list = list;
        return view;
    });
    pager->bind = [self](ItemView& v, int index) {
        auto* t = self.get();
        auto* view = dynamic_cast<PageView*>(&v);
        if (!t || !view || !view->list)
            return;
        RecyclerView* list = view->list.get();
        t->InitThemeData(list);
        // Applied after InitThemeData, which replaces the list's items, so that a page bound again
        // returns to where the player left it.
        list->set_normalized_position(t->m_lastpos[std::clamp(index, 0, kPages - 1)]);
        // The pager may also bind a page that is not on show; such a page must not become the
        // current list.
        if (t->pageAdapter && t->pageAdapter->current_page() == index)
            t->currentAdapter = list;
    };
    pager->on_page_changed().add_listener([self](int page) {
        auto* t = self.get();
        if (!t || !t->pageAdapter)
            return;
        // The page being left is found by comparing its list with those of the visible views, and
        // its position is stored under that page's index. If its view is already gone, the earlier
        // stored position stays.
        if (auto* old = t->currentAdapter.get())
            for (int i = 0; i < kPages; ++i)
                if (auto* v = dynamic_cast<PageView*>(t->pageAdapter->visible_view(i)); v && v->list.get() == old)
                    t->m_lastpos[i] = old->normalized_position();
        // If the new page has no view yet, currentAdapter keeps its old value until the bind above
        // sets it.
        if (auto* v = dynamic_cast<PageView*>(t->pageAdapter->visible_view(page)))
            t->currentAdapter = v->list;
    });
    std::vector<std::shared_ptr<ListModel>> pages;
    for (int i = 0; i < kPages; ++i) {
        auto m = std::make_shared<FourFramePageListModel2>();
        m->cid = i;
        m->type = i + 1;
        pages.push_back(m);
    }
    pager->reset_items(std::move(pages));
    m_lastpos[defaultClass] = 1;
    pager->scroll_to(defaultClass);
    // Sets the current list directly, so the start page does not depend on scroll_to raising a
    // page change.
    if (auto* v = dynamic_cast<PageView*>(pager->visible_view(defaultClass)))
        currentAdapter = v->list;
}

void FourFrameComicCon::InitThemeData(RecyclerView* list)
{
    if (!list)
        return;
    // Holds the list filled last, which need not be the one on show; currentAdapter serves for
    // that.
    ThemeAdapter = list;
    list->add_template<FourFrameComicModel>([](GameObject* p) {
        auto view = std::make_unique<CellView>();
        FourFrameOneItemCon* cell = FourFrameOneItemCon::Build(p);
        view->root = cell->game_object();
        view->cell = cell;
        return view;
    });
    // Both pages list the whole catalogue in document order, so the row index is the comic index.
    // If the catalogue has shrunk since the rows were made, ComicAt gives null and the cell is
    // left as it was.
    list->bind = [](ItemView& v, int index) {
        auto* view = dynamic_cast<CellView*>(&v);
        FourFrameItem const* comic = ComicAt(index);
        if (view && view->cell && comic)
            view->cell->InitListOne(*comic, index);
    };
    std::vector<std::shared_ptr<ListModel>> items;
    for (int i = 0; i < int(ComicCatalogue().MainItem.size()); ++i) {
        auto m = std::make_shared<FourFrameComicModel>();
        m->index = i;
        items.push_back(m);
    }
    list->reset_items(std::move(items));
}

int FourFrameComicCon::GetNowChapterFinishNum(FourFramecontent const& onedata)
{
    // A picture counts from a progress of 100: values of 100, 40 and 100 give 2. Without NetLiving
    // the result is 0.
    int n = 0;
    for (int id : onedata.cidList)
        if (NetLiving::inst && NetLiving::inst->GetProgPaint(id) >= 100)
            ++n;
    return n;
}

void FourFrameComicCon::onEnterFourFramePageEvent(int nItmeId, int idx, std::string const& gTopicName, int nComplete,
                                                  int chapter)
{
    ComicDetailUI* screen = ComicDetailUI::Instance.get();
    // Checked before anything moves, so an unknown episode leaves the tab in place. idx is looked
    // up as a position in the comic's content, counted from 0, and the catalogue's idx fields need
    // to match those positions.
    if (!screen || !EpisodeAt(nItmeId, idx)) {
        engine::Log::error("FourFrameComicCon: no episode " + std::to_string(idx) + " of comic "
                           + std::to_string(nItmeId));
        return;
    }
    screen->OnShow(nItmeId, idx);
    Handle<FourFrameComicCon> self(this);
    // The episode screen is filled before the slide starts, and the tab closes only in the
    // completion callback, so it stays visible while it moves out.
    comic_page_move(theRectTransform, screen->theRectTransform, true, [self] {
        if (auto* t = self.get())
            t->CloseUI();
    });
    if (CAnalytics::inst)
        CAnalytics::inst->analyticEnterFourFrame(gTopicName, chapter, nComplete);
}

void FourFrameComicCon::SmoothToTop()
{
    RecyclerView* list = currentAdapter.get();
    RecyclerView* outer = mainAdapter.get();
    if (!list || !outer || !game_object()->active_in_hierarchy())
        return;
    // Both lists have to move: the inner one returns to its first comic and the outer one brings
    // the banner back.
    list->smooth_scroll_to(0, 0.5f, 10);
    outer->smooth_scroll_to(0, 0.5f, 0);
}

void FourFrameComicCon::SetTitleCvs(float alpha)
{
    if (auto* g = titleCvs.get())
        g->set_alpha(alpha);
    auto* eye = titleEyeEffect.get();
    if (!eye)
        return;
    GameObject* o = eye->game_object();
    // The eye's active flag records that full alpha was already reached. late_update calls this in
    // each frame once the lists are loaded, and without the check the roll would restart each
    // time.
    if (alpha >= 1 && !o->active_self()) {
        o->set_active(true);
        AnimAssets::PlayFromSetup(eye, "rotate", false);
    } else if (alpha < 1 && o->active_self()) {
        rest_eye(eye);
        o->set_active(false);
    }
}

void FourFrameComicCon::late_update()
{
    // The inset turns negative as the content moves up: -290 gives 0.5 and -580 gives 1. The outer
    // list can scroll 585, slightly further, so the title reaches full alpha just before the end.
    if (auto* outer = mainAdapter.get(); outer && loadDataOk)
        SetTitleCvs(std::clamp(float(outer->content_inset_from_viewport_start()) / -580.0f, 0.0f, 1.0f));
}
