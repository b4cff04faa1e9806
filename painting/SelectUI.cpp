// SelectUI: building the bar, rebuilds, swatch binding, selection by number, retiring a
// completed colour and the scroll that keeps the selected swatch in view.
//
// [SECTION] Building     [SECTION] Rebuild and binding     [SECTION] Selection and retiring
// [SECTION] Keeping the selection in view                  [SECTION] Life cycle

#include "painting/SelectUI.h"

#include "painting/CGameMain.h"
#include "painting/SelectOne.h"
#include "painting/UIGameLook.h"
#include "painting/seams/StoryLines.h"

#include "app/EventTriggerListener.h"
#include "content/LoadRoot.h"
#include "content/XMLRoot.h"
#include "content/levelXML.h"
#include "data/UserData.h"

#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"

#include <algorithm>
#include <cmath>

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Vec2;
using engine::Vec3;

namespace {

// The lookup runs on each call and may give null, so callers here test the result before using it.
StoryLines* story_lines() { return engine::seam<StoryLines>(); }

// The colour numbers that release a story line; none without the story lines.
std::vector<int> key_num()
{
    StoryLines* lines = story_lines();
    return lines ? lines->keyNum() : std::vector<int>{};
}

void add_complete_num(int n)
{
    if (StoryLines* lines = story_lines())
        lines->AddCompleteNum(n);
}

// One listed colour; the list only needs the count, the bar keeps the colours.
class SwatchItem : public ui::ListModel {};

// Ties a recycled list view to its swatch. OnGetItemByIndex and GetOne receive plain ItemViews and
// cast back to this type to reach `one`.
class SwatchView : public ui::ItemView {
public:
    Handle<SelectOne> one;
};

// Without user data auto-block counts as on. Otherwise only the setting value 1 means on.
bool auto_block_on() { return !UserData::inst || UserData::inst->setupPaintTool.get() == 1; }

// True when the current level's id is in the manga list. While the game, its level or the list's
// root is absent the answer is false, so binding then shows no story-line icons.
bool is_comic_picture()
{
    CGameMain* game = CGameMain::inst.get();
    XMLRoot* root = XMLRoot::inst.get();
    if (!game || !game->levelXml || !root)
        return false;
    auto const& list = root->mangaList;
    return std::find(list.begin(), list.end(), game->levelXml->id) != list.end();
}

// Accepts null, and calls set_active only when the state really changes, so binding can call it
// freely on parts that may not exist.
void show(GameObject* go, bool on)
{
    if (go && go->active_self() != on)
        go->set_active(on);
}

} // namespace

// [SECTION] Building

SelectUI* SelectUI::Create(GameObject* parent, float height)
{
    GameObject* root = ui::create_ui_object("SelectUI", parent);
    auto* rt = ui::rect_of(root);
    rt->set_anchors({0, 0}, {1, 0});
    rt->set_pivot({0.5f, 0});
    rt->set_size_delta({0, height});
    rt->set_anchored_position({0, 0});
    auto* bg = root->add_component<ui::Image>();
    bg->set_color(Color::white());
    // A hairline along the top edge parts the strip from the picture.
    GameObject* line = ui::create_ui_object("Line", root);
    auto* lrt = ui::rect_of(line);
    lrt->set_anchors({0, 1}, {1, 1});
    lrt->set_pivot({0.5f, 0});
    // With the pivot at its bottom, the line's 3 units rise above the strip's top edge instead of
    // covering the swatches.
    lrt->set_size_delta({0, 3});
    line->add_component<ui::Image>()->set_color({0, 0, 0, 0.06f});

    auto* group = root->add_component<ui::ToggleGroup>();
    auto* bar = root->add_component<SelectUI>();
    bar->toggleGroup = group;

    GameObject* listGo = ui::create_ui_object("LoopListView", root);
    auto* lr = ui::rect_of(listGo);
    lr->stretch_to_parent();
    lr->set_offset_min({0, 6});
    lr->set_offset_max({0, -6});
    auto* list = listGo->add_component<PaletteListView>();
    ui::RecyclerView::Params p;
    p.orientation = ui::RecyclerView::Orientation::Horizontal;
    // The list's cell width must stay equal to szone, because FromTo counts and moves in cells of
    // that width.
    p.default_item_size = SelectOne::szone;
    list->set_params(p);
    // The callbacks below hold a handle, not a raw pointer, so bind and the drag handler can find
    // the bar gone and do nothing.
    Handle<SelectUI> self(bar);
    list->add_template<SwatchItem>([self](GameObject* parent) -> std::unique_ptr<ui::ItemView> {
        auto view = std::make_unique<SwatchView>();
        SelectOne* one = SelectOne::Create(parent, self.get());
        view->root = one->game_object();
        view->one = one;
        return view;
    });
    list->bind = [self](ui::ItemView& view, int index) {
        if (SelectUI* b = self.get())
            b->OnGetItemByIndex(view, index);
    };
    bar->mLoopListView = list;
    bar->parentRectTfm = lr;
    bar->toggleGroupRect = list->content();

    // The template swatch is hidden; the list's end of drag arms the block-choice tip.
    SelectOne* templ = SelectOne::Create(root, bar);
    templ->game_object()->set_name("ToggleDefault");
    show(templ->game_object(), false);
    bar->defaultOne = templ;
    EventTriggerListener::Get(listGo)->onEndDrag = [self](GameObject* go, ui::PointerEventData& e) {
        if (SelectUI* b = self.get())
            b->OnScrollDragEnd(go, e);
    };
    return bar;
}

// Empties the bar and fetches the list's rects again. Switching off is allowed so that the toggle
// group can stand with no swatch on, as it does after ClearList.
void SelectUI::InitSelectUI()
{
    if (auto* g = toggleGroup.get())
        g->set_allow_switch_off(true);
    allShowData.clear();
    ListTotalCount = 0;
    if (auto* list = mLoopListView.get()) {
        list->reset_items({});
        parentRectTfm = ui::rect_of(list);
        toggleGroupRect = list->content();
    }
    m_inited = true;
}

// [SECTION] Rebuild and binding

void SelectUI::ShowData(bool gofirst, int gonum, int gtype, bool mustjump)
{
    // This has to come before any binding: OnGetItemByIndex would otherwise take a swatch matching
    // the old lastOneId for the selected one.
    ClearList();
    allShowData.clear();
    CGameMain* game = CGameMain::inst.get();
    if (game)
        game->nLostBlockNum = 0;
    int target = -1;
    int at = 0;
    int count = 0;
    std::vector<int> keys = key_num();
    auto in_keys = [&](int n) { return std::find(keys.begin(), keys.end(), n) != keys.end(); };
    if (game) {
        int n = 0;
        for (auto const& g : game->paintGroup) {
            // n counts null entries too, so it is the 1-based position in paintGroup. Other
            // methods use groupId + 1 for the story lines, and the two agree only while groupId
            // equals the position.
            ++n;
            if (!g)
                continue;
            // A group with num 0 counts as finished. With group 0 finished, groups 1 to 3 open,
            // gtype 0 and gonum 3, target becomes 1 and `at` becomes 2, the list index of group 3.
            if (g->drawnum < g->num) {
                if (gtype != 1 && target == -1)
                    target = g->groupId;
                allShowData.push_back(g);
                if (gonum == g->groupId)
                    at = count;
                ++count;
            } else {
                ++game->nLostBlockNum;
                if (StoryLines* lines = in_keys(n) ? story_lines() : nullptr)
                    lines->RemoveHasCompletedNum(n);
            }
        }
        // Finished colours go in after the loop, so `at` still points to the right unfinished
        // entry.
        if (gtype == 1) {
            for (auto const& g : game->GetCompGroup()) {
                allShowData.push_back(g);
                ++count;
            }
        }
    }

    // Set before the list gets its items, since OnGetItemByIndex rejects each index at or above
    // this count.
    ListTotalCount = count;
    show(game_object(), true);
    if (auto* list = mLoopListView.get()) {
        std::vector<std::shared_ptr<ui::ListModel>> items;
        items.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            items.push_back(std::make_shared<SwatchItem>());
        if (gofirst) {
            // A scroll still running would overwrite the new offset on the next update.
            tabMoveing = false;
            list->reset_items(std::move(items));
            list->set_scroll_offset(0);
        } else {
            list->items_changed(std::move(items));
        }
        // The items carry no data, so the visible views are bound again to read the new
        // allShowData.
        list->rebind_visible();
    }

    if (gofirst) {
        if (auto* list = mLoopListView.get())
            list->scroll_to(gonum == -1 ? 0 : at, 0, 0);
        // gonum is selected only with mustjump. Otherwise it just sets the scroll position, and
        // the first unfinished colour is selected; with gtype 1 that target stays -1, so nothing
        // is.
        int colour = mustjump ? gonum : target;
        SelectOne* v = GetOne(colour);
        if (!v) {
            // No view shows the colour yet. Keeping its number lets OnGetItemByIndex select the
            // swatch when the list binds it.
            SelectOne::lastOneId = colour;
        } else {
            v->OnValueChange(true, 5);
        }
    }
    // Nothing left to list (every colour finished with auto-block on): the bar goes.
    if (allShowData.empty())
        Close();
}

// Binds a view to allShowData[index]. Views are reused, so both the finished and the unfinished
// branch must set every part the other one changes, or a swatch keeps traces of its previous
// colour. The last block then settles the selected or unselected look.
void SelectUI::OnGetItemByIndex(ui::ItemView& view, int index)
{
    auto* sv = dynamic_cast<SwatchView*>(&view);
    SelectOne* one = sv ? sv->one.get() : nullptr;
    if (!one || index < 0)
        return;
    // The view is deselected and hidden, so it can't go on showing the colour it was bound to
    // before.
    if (index >= ListTotalCount || index >= int(allShowData.size())) {
        one->OnValueChange(false, 2);
        one->Hide();
        engine::Log::error("SelectUI: no colour at list index " + std::to_string(index));
        return;
    }
    GroupInfo const& g = *allShowData[size_t(index)];
    Color c = ui::hex_color("#" + g.colorKey);
    // A reused view that showed the selected colour no longer does.
    if (SelectOne::lastOne.get() == one && g.groupId != SelectOne::lastOneId)
        SelectOne::lastOne.reset();
    one->game_object()->set_name(std::to_string(g.groupId + 1) + "_");
    one->no = g.groupId;
    one->strColor = g.colorKey;
    bool unfinished = g.drawnum < g.num;
    // The test avoids a division by zero. A group with 30 of 120 drawn gives 0.25, used for both
    // the ring and the thin arc.
    float progress = g.num > 0 ? float(g.drawnum) / float(g.num) : 0.0f;
    GameObject* mark = one->overImg ? one->overImg->game_object()->parent() : nullptr;
    auto* ring = one->imgProg.get();
    if (ring)
        ui::rect_of(ring)->set_size_delta({UIGameLook::kRing, UIGameLook::kRing});
    show(one->plotBgImg ? one->plotBgImg->game_object() : nullptr, false);
    if (auto* shadow = one->imgShadow.get())
        shadow->set_color(UIGameLook::kShadow);

    if (unfinished) {
        if (auto* num = one->txtNo.get()) {
            num->set_text(std::to_string(g.groupId + 1));
            // The number turns black only when all three channels exceed 0.5: (0.9, 0.8, 0.6) gets
            // black, while (1, 1, 0) keeps white because blue is 0.
            bool light = c.r > 0.5f && c.g > 0.5f && c.b > 0.5f;
            num->set_color(light ? Color::black() : Color::white());
        }
        show(mark, false);
        if (auto* disc = one->imgColor.get())
            disc->set_color(c);
        if (ring) {
            ring->set_color({1, 1, 1, 0.5f});
            ring->set_fill_amount(progress);
        }
        if (auto* bg = one->imgBg.get())
            bg->set_alpha(1);
        if (auto* back = one->imgProgBack.get())
            back->set_enabled(false);
        if (auto* t = one->toggle.get())
            t->set_interactable(true);
        for (auto [g2, colour] :
             {std::pair{one->progArc.get(), UIGameLook::kArc}, std::pair{one->progTrack.get(), UIGameLook::kTrack}}) {
            if (g2) {
                show(g2->game_object(), true);
                g2->set_color(colour);
            }
        }
        one->SetProgress(progress);
        int n = g.groupId + 1;
        // Outside comic pictures the key list is left empty, which skips the icon and leaves the
        // backing hidden as set above.
        std::vector<int> keys = is_comic_picture() ? key_num() : std::vector<int>{};
        StoryLines* lines = std::find(keys.begin(), keys.end(), n) != keys.end() ? story_lines() : nullptr;
        if (lines) {
            for (PlotDetails const& line : lines->conversations()) {
                if (std::find(line.completes.begin(), line.completes.end(), n) == line.completes.end())
                    continue;
                show(one->plotBgImg ? one->plotBgImg->game_object() : nullptr, true);
                if (LoadRoot* loader = LoadRoot::inst.get(); loader && one->plotIcon)
                    loader->cdnLoad("Manga/S1/all/" + line.iconPath, Handle<engine::Component>(one->plotIcon.get()),
                                    true);
                if (auto* backing = one->plotBgImg.get())
                    backing->set_color(Color::white());
                if (auto* icon = one->plotIcon.get())
                    icon->set_color(Color::white());
            }
        }
    } else {
        if (auto* num = one->txtNo.get()) {
            num->set_text("");
            num->set_color(c);
        }
        one->ShowFinishedMark(c);
        if (auto* disc = one->imgColor.get())
            disc->set_color(c);
        if (ring)
            ring->set_alpha(0);
        if (auto* bg = one->imgBg.get())
            bg->set_alpha(1);
        if (auto* back = one->imgProgBack.get()) {
            back->set_enabled(true);
            back->set_color({231 / 255.0f, 231 / 255.0f, 231 / 255.0f, 1});
        }
        if (auto* b = one->imgFlowerBorder.get())
            b->set_color(Color::white());
        if (auto* b = one->imgFlowerBg.get())
            b->set_color(Color::white());
        // A finished swatch stays listed with gtype 1, or until the next rebuild, but can't be
        // switched on.
        if (auto* t = one->toggle.get())
            t->set_interactable(false);
        show(one->progArc ? one->progArc->game_object() : nullptr, false);
        show(one->progTrack ? one->progTrack->game_object() : nullptr, false);
    }

    // A finished colour never takes the selected look, even while lastOneId still names it. Type 3
    // restores the selection without scrolling, so binding during a scroll doesn't start another
    // one.
    if (one->no == SelectOne::lastOneId && unfinished) {
        one->display();
        one->OnValueChange(true, 3);
    } else {
        one->OnValueChange(false, 4);
        if (auto* s = one->sizeTrans.get()) {
            // The tween is killed first, since one left from the view's earlier colour would go on
            // changing the scale set next.
            engine::TweenManager::kill(s);
            s->set_local_scale({0.8f, 0.8f, 0.8f});
        }
        if (ring)
            ring->set_alpha(0);
        if (auto* b = one->imgFlowerBorder.get())
            b->set_color(Color::white());
        if (auto* b = one->imgFlowerBg.get())
            b->set_color(Color::white());
    }
    show(one->game_object(), true);
}

// [SECTION] Selection and retiring

void SelectUI::ClearList()
{
    SelectOne::lastOne.reset();
    SelectOne::lastOneId = -1;
}

void SelectUI::Close()
{
    ClearList();
    tabMoveing = false;
    show(game_object(), false);
}

// Searches the views on screen only, so null means scrolled away as well as not listed. The index
// test skips views left over from a longer list.
SelectOne* SelectUI::GetOne(int no) const
{
    auto* list = mLoopListView.get();
    if (!list || no < 0)
        return nullptr;
    for (ui::ItemView* v : list->visible_views()) {
        auto* sv = dynamic_cast<SwatchView*>(v);
        SelectOne* one = sv ? sv->one.get() : nullptr;
        if (one && one->no == no && sv->item_index < ListTotalCount)
            return one;
    }
    return nullptr;
}

// Looks only at listed colours, so one that has already left the bar gives false. The entries are
// shared with the painting engine, so a colour completed since the last rebuild gives true.
bool SelectUI::IsOver(int no) const
{
    for (auto const& g : allShowData) {
        if (g && g->groupId == no && g->drawnum >= g->num)
            return true;
    }
    return false;
}

// A swatch in view handles its own selection through type 6. Otherwise the group is shown here and
// the bar rebuilt around it; ShowData clears lastOneId, and passing mustjump as true is what
// selects the group again. nUseBlockChs grows here only on this second path.
void SelectUI::SelectToggle(int group)
{
    if (SelectOne* v = GetOne(group)) {
        v->OnValueChange(true, 6);
        return;
    }
    SelectOne::lastOneId = group;
    if (CGameMain* game = CGameMain::inst.get())
        game->showGroup(group);
    ShowData(true, group, auto_block_on() ? 0 : 1, true);
    if (UserData* ud = UserData::inst.get())
        ud->nUseBlockChs += 1;
}

// Returns true when a flying copy was started and false when the swatch isn't in view. The copy
// hangs on the bar itself, so the list can recycle the original during the flight. On both paths a
// key number is reported to the story lines once.
bool SelectUI::finishOne(int group)
{
    int n = group + 1;
    std::vector<int> keys = key_num();
    bool story = !keys.empty() && std::find(keys.begin(), keys.end(), n) != keys.end();
    SelectOne* v = GetOne(group);
    if (!v) {
        // The colour is complete even when its swatch is scrolled away: the story lines still
        // hear of it.
        if (story)
            add_complete_num(n);
        return false;
    }
    SelectOne* copy = SelectOne::Create(game_object(), this);
    copy->CopyLook(*v);
    copy->game_object()->set_name(v->game_object()->name());
    copy->isFly = true;
    // The copy takes no touches while it flies.
    copy->game_object()->add_component<ui::CanvasGroup>()->set_blocks_raycasts(false);
    auto* crt = copy->myRectTransform.get();
    auto* vrt = v->myRectTransform.get();
    if (crt && vrt) {
        // Anchors come first, because size_delta equals the real size only while they coincide.
        // The pivot precedes the position, which is the pivot's place in the world.
        crt->set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
        crt->set_pivot(vrt->pivot());
        crt->set_size_delta(vrt->size());
        crt->set_position(vrt->position());
        crt->set_local_scale({1, 1, 1});
    }
    Handle<SelectOne> hv(v);
    if (auto_block_on())
        copy->start_step(copy->flying(hv));
    else
        copy->start_step(copy->flying2(hv));
    if (story)
        add_complete_num(n);
    return true;
}

// Only the first drag end after nBlockChsTime was zero records the time; later drags leave it
// alone.
void SelectUI::OnScrollDragEnd(GameObject*, ui::PointerEventData&)
{
    if (CGameMain* game = CGameMain::inst.get(); game && game->nBlockChsTime == 0)
        game->nBlockChsTime = engine::Time::time();
}

// [SECTION] Keeping the selection in view

float SelectUI::PositionInView(SelectOne const& o) const
{
    auto* view = parentRectTfm.get();
    auto* rt = o.myRectTransform.get();
    if (!view || !rt)
        return 0;
    Vec3 corner = rt->world_corners()[0];
    Vec3 local = view->inverse_transform_point(corner);
    // Subtracting the rect's own left edge removes the effect of the pivot: with rect().x at -540,
    // a corner at local x -180 gives 360.
    return local.x - view->rect().x;
}

float SelectUI::StripX() const
{
    auto* list = mLoopListView.get();
    // The signs are opposite: a scroll offset of 300 is a strip x of -300. SetStripX reverses
    // this.
    return list ? -float(list->scroll_offset()) : 0.0f;
}

void SelectUI::SetStripX(float x)
{
    if (auto* list = mLoopListView.get())
        list->set_scroll_offset(-double(x));
}

// Sets up the scroll that tabUpdate carries out. An end swatch moves the strip by the full pos.
// Way 1 stops one cell short, so from -300 with pos 720 the target is -300 - 540 = -840; any other
// way goes one cell further, and pos 100 moves the strip by 280.
void SelectUI::FromTo(SelectOne* o, float pos, int way)
{
    auto* view = parentRectTfm.get();
    if (!o || !view)
        return;
    float w = view->rect().width;
    // Too few swatches to overflow need no scroll. A width of 1000 gives 5 + 1 = 6, so five
    // swatches stay put and six, 1080 wide, may move.
    if (float(allShowData.size()) < std::trunc(w / SelectOne::szone) + 1)
        return;
    tabMoveing = true;
    tabTime = engine::Time::time();
    tabFrom = {StripX(), 0};
    tabTo = tabFrom;
    bool edge = !allShowData.empty() && (o->no == allShowData.front()->groupId || o->no == allShowData.back()->groupId);
    if (edge)
        tabTo.x = tabFrom.x - pos;
    else if (way == 1)
        tabTo.x = tabFrom.x - (pos - SelectOne::szone);
    else
        tabTo.x = tabFrom.x - (pos + SelectOne::szone);
}

void SelectUI::tabUpdate()
{
    if (!tabMoveing)
        return;
    float t = engine::Time::time() - tabTime;
    // The scroll starts slowly and speeds up: 0.1 of the way after 0.1 s, 0.4 after 0.2 s, done
    // after about 0.32 s. The clamp makes the last step land exactly on tabTo.
    float raw = tabspd * t * t;
    float k = engine::clamp01(raw);
    tabNow = tabFrom + (tabTo - tabFrom) * k;
    SetStripX(tabNow.x);
    if (raw > 1)
        tabMoveing = false;
}

// [SECTION] Life cycle

// The bar made last is the one the painting engine talks to.
void SelectUI::awake() { inst = this; }

// tabTime is an absolute time, so a scroll left running would jump to its end when the bar is
// shown again.
void SelectUI::on_disable() { tabMoveing = false; }

void SelectUI::on_destroy()
{
    // An older bar destroyed after a newer one was made must not clear the newer bar's inst or the
    // shared selection.
    if (inst.get() == this) {
        inst.reset();
        SelectOne::lastOne.reset();
        SelectOne::lastOneId = -1;
    }
}
