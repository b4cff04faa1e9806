/*
 * Shows the medal grid of all achievements, the award view of a chosen one with its strip of
 * targets, the claim effect and a large preview of an award picture. ShowAchieve fills the grid;
 * ShowAchieveAward fills the strip and hands the current target to ChooseAward, which draws it and
 * starts the size animation that update() carries on. A claim goes through the manager first, then
 * timed calls repaint the view and rebuild the page. chsAchieveId, nSlcTarg and awardCellIndex
 * hold the selection, while isAwardEff marks a claim effect under way. InitData must run before
 * the buttons respond, and OpenFromMyWorks sees to that.
 */
#include "rewards/AchieveUI.h"

#include "app/CFunc.h"
#include "app/EventTriggerListener.h"
#include "app/Language.h"
#include "content/LoadRoot.h"
#include "content/MoBanJson.h"
#include "content/XMLRoot.h"
#include "rewards/AchieveManager.h"
#include "rewards/AchieveViews.h"
#include "rewards/UISignIn.h"
#include "screens/HomeUICon.h"
#include "screens/MyListScrollView.h"
#include "screens/MyUserInfo.h"
#include "screens/UIMain.h"
#include "screens/UIMenu.h"
#include "screens/UIMenuOne.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace engine;
using namespace engine::ui;

// The page's widget tree is built in AchieveUIBuild.cpp.
// [SECTION] Lists      [SECTION] Opening      [SECTION] The award view      [SECTION] Claims
// [SECTION] Leaving      [SECTION] The preview

namespace {

constexpr float kExpanded = AchieveAwardGridVS::kNormalSize * AchieveAwardGridVS::kExpandFactor;
// Blank cells put before and after the real targets, so a target's strip index is its place in
// AchieveData::data plus 3.
constexpr int kPlaceholders = 3;
constexpr char const* kRefresh = "RefreshUI";
constexpr char const* kResetIcon = "ResetIconAlaph";

// A null object is ignored, and set_active is called only when the state really changes.
void show(GameObject* go, bool on)
{
    if (go && go->active_self() != on)
        go->set_active(on);
}
void show(Component* c, bool on) { show(c ? c->game_object() : nullptr, on); }
template<typename T>
void show(Handle<T> const& h, bool on)
{
    // A Handle<GameObject> goes straight to the object; any other handle is taken as a component,
    // whose owning object is switched.
    if constexpr (std::is_same_v<T, GameObject>)
        show(h.get(), on);
    else
        show(static_cast<Component*>(h.get()), on);
}

void set_text(Handle<Text> const& t, std::string const& s)
{
    if (auto* p = t.get())
        p->set_text(s);
}

// Gives null instead of letting inst() create the manager, so drawing the page never brings it
// into being; callers treat null as having no achievements.
AchieveManager* manager() { return AchieveManager::Exists() ? &AchieveManager::inst() : nullptr; }

std::string folder() { return MoBanJson::getMoBanForderByType("achieve2"); }

std::string medal_icon(int medalid)
{
    AchieveManager* m = manager();
    return m ? m->MedalIcon(medalid) : std::string();
}

// The icon is relative to the "achieve2" folder, which is prefixed here. An empty icon, as
// MedalIcon gives for an unknown medal, starts no load.
void load_icon(Component* target, std::string const& icon)
{
    if (target && !icon.empty() && LoadRoot::inst)
        LoadRoot::inst->cdnLoad(folder() + icon, Handle<Component>(target), true);
}

// "{0}" and its fellows replaced by the arguments, in order.
std::string format(std::string text, std::vector<std::string> const& args)
{
    for (size_t i = 0; i < args.size(); ++i) {
        std::string key = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted argument, so an argument that contains its own
        // key cannot loop forever. With "{0} of {1}" and the arguments 3 and 10 the result is "3
        // of 10".
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + args[i].size()))
            text.replace(at, key.size(), args[i]);
    }
    return text;
}

} // namespace

using namespace achieve_views;

// [SECTION] Lists --------------------------------------------------------------------------------

int AchieveGridVS::Columns(int uiWidth) { return std::max(1, int(std::ceil(float(uiWidth) / 270.0f)) - 1); }

// For two or more steps of 270 this equals (uiWidth - 310 * Columns + 40) / 2. A width of 1080
// gives ceil(4.0) = 4, thus 3 columns and an inset of (1080 - 1240 + 350) / 2 = 95.
int AchieveGridVS::RowInset(int uiWidth) { return (uiWidth - int(std::ceil(float(uiWidth) / 270.0f)) * 310 + 350) / 2; }

namespace {

// Null when there is no view at i or it is no StripCell, so the result has to be checked;
// scale_marks accepts null.
StripCell* strip_cell(RecyclerView const& list, int i) { return dynamic_cast<StripCell*>(list.visible_view(i)); }

// Scales the panel by size relative to kNormalSize: 1 for a normal cell, kExpandFactor for a fully
// expanded one.
void scale_marks(StripCell* cell, float size)
{
    if (cell && cell->panel)
        cell->panel->transform().set_local_scale(
            Vec3{size / AchieveAwardGridVS::kNormalSize, size / AchieveAwardGridVS::kNormalSize, 1});
}

} // namespace

// Sets cell i to size s and shrinks the formerly expanded cell in the same step. Gives false for
// an index outside the list, which update() takes as the signal to end the animation.
bool AchieveAwardGridVS::RequestChangeItemSizeAndUpdateLayout(int i, float s)
{
    if (i < 0 || i >= item_count())
        return false;
    scale_marks(strip_cell(*this, i), s);
    set_item_size(i, s);
    // expandedIndex still names the old cell during the whole animation, because MarkExpanded
    // moves it only at the end.
    if (expandedIndex >= 0 && expandedIndex != i && expandedIndex < item_count()) {
        // The cell that was expanded shrinks as the new one grows.
        float t = 1.0f - s / kExpanded;
        // At s = kExpanded t is 0 and the old cell is back at exactly kNormalSize; at half of
        // kExpanded t is 0.5 and it stands midway between the two sizes.
        float other = kNormalSize + (kExpanded - kNormalSize) * t;
        set_item_size(expandedIndex, other);
        scale_marks(strip_cell(*this, expandedIndex), other);
    }
    refresh_now();
    return true;
}

// Makes i the expanded cell and puts the former one back to normal size. It does not set the size
// of i itself; the last RequestChangeItemSizeAndUpdateLayout call has done that. Placeholders,
// with target id 0, are refused.
void AchieveAwardGridVS::MarkExpanded(int i)
{
    auto* item = item_as<TargItem>(i);
    if (!item || item->targetId == 0)
        return;
    if (expandedIndex >= 0 && expandedIndex != i && expandedIndex < item_count()) {
        set_item_size(expandedIndex, kNormalSize);
        scale_marks(strip_cell(*this, expandedIndex), kNormalSize);
    }
    expandedIndex = i;
    refresh_now();
}

void AchieveAwardGridVS::late_step()
{
    RecyclerView::late_step();
    // After a drag, once the strip rests: back onto the first or last real target.
    bool drag = dragging();
    if (drag) {
        m_wasDragging = true;
        return;
    }
    // m_wasDragging stays set while the strip still glides or scrolls by itself, so the check is
    // repeated each step until it rests and then runs once per drag.
    if (!m_wasDragging || is_smooth_scrolling() || std::abs(velocity().x) > 1.0f)
        return;
    m_wasDragging = false;
    int n = item_count();
    // With no more than the placeholders there is no real target to return to.
    if (n <= 2 * kPlaceholders)
        return;
    // The strip's normalised position runs from 1 at its start to 0 at its end.
    double along = 1.0 - normalized_position();
    // With 5 targets n is 11. At the start a is 0, below 3, and the strip returns to index 3, the
    // first target; at the end a is 11, above 8, and it returns to index 7, the last. Midway a is
    // 6 and nothing moves.
    int a = int(std::ceil(along * n));
    if (a < kPlaceholders)
        smooth_scroll_to(kPlaceholders, 0.2f, 0.5f, 0.5f);
    else if (a > n - kPlaceholders)
        smooth_scroll_to(n - kPlaceholders - 1, 0.2f, 0.5f, 0.5f);
}

// [SECTION] Opening ------------------------------------------------------------------------------

std::vector<int> AchieveUI::AchieveOrder()
{
    // The order is achievements with a held medal first, from the end of the medal list to its
    // start, then the others by ascending id, as the map yields them.
    std::vector<int> order;
    AchieveManager* m = manager();
    if (!m)
        return order;
    std::set<int> taken;
    auto const& medals = m->achieveMedal;
    // The list alternates medal id and value, so pair at has its id at index at * 2. Four entries
    // give at = 1, then 0, reading entries 2 and 0; halving the size also leaves out an unpaired
    // last entry.
    for (size_t at = medals.size() / 2; at-- > 0;) {
        // A medal missing from the table, or whose achievement is missing, is passed over;
        // otherwise the grid would get an id without data.
        auto it = m->medalDict.find(CFunc::ObjToInt32(medals[at * 2]));
        if (it == m->medalDict.end() || !m->achieveDict.count(it->second.achieveid))
            continue;
        // An achievement with several held medals is listed once, at the place of the medal
        // nearest the end of the list.
        if (taken.insert(it->second.achieveid).second)
            order.push_back(it->second.achieveid);
    }
    for (auto const& [id, data] : m->achieveDict)
        if (!taken.count(id))
            order.push_back(id);
    return order;
}

// Fetches the animator and binds the buttons. OpenFromMyWorks runs it once, guarded by
// initDataDone; until then effAni is unset and the code that uses it skips its animation.
void AchieveUI::InitData()
{
    initDataDone = true;
    effAni = game_object()->get_component<anim::Animator>();
    Handle<AchieveUI> self(this);
    auto bind = [self](Button* b, void (AchieveUI::*fn)()) {
        // The listeners hold a handle instead of this, so a click that arrives after the page is
        // gone does nothing.
        if (b)
            b->on_click().set_listener([self, fn] {
                if (auto* p = self.get())
                    (p->*fn)();
            });
    };
    bind(backBtn.get(), &AchieveUI::OnClickBack);
    bind(closeBtn.get(), &AchieveUI::OnCloseAward);
    bind(shareBtn.get(), &AchieveUI::OnShareBtn);
    bind(urlBtn.get(), &AchieveUI::OnUrlBtn);
    bind(awardBtn.get(), &AchieveUI::OnAwardBtn);
    bind(signInBtn.get(), &AchieveUI::OnSignInBtn);
    if (auto* bg = svgBg.get())
        bind(bg->game_object()->get_component<Button>(), &AchieveUI::ShowBigSvg);
    show(bigShow, false);
    if (auto* preview = bigShow.get())
        EventTriggerListener::Get(preview)->onClick = [self](GameObject* obj) {
            if (auto* p = self.get())
                p->CloseBigShow(obj);
        };
}

void AchieveUI::OpenFromMyWorks()
{
    if (!initDataDone)
        InitData();
    UIMain* ui = UIMain::inst.get();
    // The page is activated and filled before the slide begins, so that it does not move in empty.
    ShowAchieve();
    Handle<RectTransform> works = ui && ui->myScrollView ? ui->myScrollView->theRectTransform : Handle<RectTransform>();
    CFunc::UIPageMove(works, theRectTransform, true, [] {
        if (UIMain::inst && UIMain::inst->uiMenu)
            UIMain::inst->uiMenu->Close();
    });
}

// Runs on opening and again from RefreshUI after a claim, since a new medal can change both the
// order and the count. It hides the award view, so a caller that wants to keep that view must show
// it again.
void AchieveUI::ShowAchieve()
{
    if (UIMain::inst)
        show(UIMain::inst->btnSetup, false);
    show(game_object(), true);
    show(infoObj, false);
    if (!inited) {
        inited = true;
        set_text(bannerName, Language::GetLang(2504));
    }
    std::vector<std::shared_ptr<ListModel>> items;
    for (int id : AchieveOrder()) {
        auto item = std::make_shared<AchieveItem>();
        item->achieveId = id;
        items.push_back(std::move(item));
    }
    if (auto* grid = gridList.get())
        grid->items_changed(std::move(items));
    AchieveManager* m = manager();
    int held = m ? m->GetMedalNum() : 0;
    set_text(medalNum, format(Language::GetLang(2505), {std::to_string(held)}));
    show(shareBg, held > 0);
    if (UIMain::inst)
        UIMain::inst->nowWindowType2 = "AchieveUI";
}

namespace achieve_views {

// Fills a grid cell; an id without data gives a locked, half-transparent cell with no name and
// target id 0.
void BindMedalCell(MedalCell& cell, int achieveId)
{
    AchieveManager* m = manager();
    AchieveData* data = nullptr;
    if (m)
        if (auto it = m->achieveDict.find(achieveId); it != m->achieveDict.end())
            data = &it->second;
    cell.achieveId = achieveId;
    AchieveTarg const* now = data ? data->GetNowTarget() : nullptr;
    cell.targetId = now ? now->id : 0;
    set_text(cell.medalname, data ? Language::GetLang(data->name) : std::string());
    // IsAchieveLock is true once a target is claimable or claimed, hence the negation: the lock
    // shows only while every target is open.
    bool locked = !data || !data->IsAchieveLock();
    show(cell.lockicon, locked);
    if (auto* name = cell.medalname.get())
        name->rect_transform()->set_anchored_x(locked ? 14.0f : 0.0f);
    show(cell.statebtn, now && now->awardState == 1);
    // The picture and the claim mark can belong to different targets. With the first target
    // claimed and the second claimable, the icon is the first one's medal at full alpha while
    // statebtn is shown for the second.
    std::array<int, 2> medal = data ? data->GetNowMedal() : std::array<int, 2>{};
    if (auto* g = cell.group.get())
        g->set_alpha(medal[1] == 1 ? 1.0f : 0.5f);
    load_icon(cell.medalicon.get(), medal_icon(medal[0]));
}

// A null target stands for a placeholder: its panel is hidden and nothing else is touched.
void BindStripCell(StripCell& cell, AchieveTarg const* t, bool expanded, float size)
{
    cell.targetId = t ? t->id : 0;
    show(cell.panel, t != nullptr);
    if (!t)
        return;
    load_icon(cell.medalicon.get(), medal_icon(t->medalid));
    show(cell.tipimg, t->awardState == 1);
    show(cell.lockimg, t->awardState == 0);
    show(cell.awardicon, t->awardState != 2 && t->awardtype == AchieveManager::Achieve_Award_Svg);
    if (auto* g = cell.group.get())
        g->set_alpha(t->awardState == 2 ? 1.0f : 0.5f);
    // The scale is set on every bind, because a recycled cell may still carry the scale of an
    // expanded target.
    scale_marks(&cell, expanded ? size : AchieveAwardGridVS::kNormalSize);
}

} // namespace achieve_views

// [SECTION] The award view -----------------------------------------------------------------------

AchieveData* AchieveUI::chsAchieveData() const
{
    AchieveManager* m = manager();
    // Id 0 means that no achievement is chosen. The entry is looked up by id on each call, so no
    // pointer into achieveDict is kept between calls.
    if (!m || chsAchieveId == 0)
        return nullptr;
    auto it = m->achieveDict.find(chsAchieveId);
    return it == m->achieveDict.end() ? nullptr : &it->second;
}

AchieveTarg const* AchieveUI::SelectedTarget() const
{
    AchieveData* data = chsAchieveData();
    if (!data)
        return nullptr;
    for (auto const& t : data->data)
        if (t.id == nSlcTarg && nSlcTarg != 0)
            return &t;
    return nullptr;
}

// Replaces the first occurrence of the medal's id in the icon name with its hundred: for medal
// 203, "m203.png" becomes "m200.png". A name without the id comes back unchanged.
std::string AchieveUI::EffectIcon(std::string const& icon, int medalid)
{
    std::string id = std::to_string(medalid);
    size_t at = icon.find(id);
    if (at == std::string::npos)
        return icon;
    return icon.substr(0, at) + std::to_string(medalid / 100) + "00" + icon.substr(at + id.size());
}

void AchieveUI::ShowAchieveAward(int achieveId, int, std::string const& srea)
{
    AchieveManager* m = manager();
    if (!m || !m->achieveDict.count(achieveId))
        return;
    AchieveData& data = m->achieveDict.at(achieveId);
    show(infoObj, true);
    AchieveTarg const* now = data.GetNowTarget();
    int t = now ? now->id : 0;
    auto* strip = awardList.get();
    auto index_of = [&](int targetId) {
        // A strip index, not a data index: the second target has i = 1 and sits at index 4.
        for (size_t i = 0; i < data.data.size(); ++i)
            if (data.data[i].id == targetId)
                return int(i) + kPlaceholders;
        return -1;
    };
    // After a claim the current target is still the selected one when the last target was claimed,
    // as GetNowTarget then stays on it. The view is redrawn in place, without rebuilding the strip
    // or moving the selection.
    if (isAwardEff && t == nSlcTarg) {
        ChooseAward(t, awardCellIndex, "fresh");
        isAwardEff = false;
        if (strip)
            strip->rebind_visible();
        return;
    }
    if (chsAchieveId == achieveId) {
        if (strip)
            strip->rebind_visible();
    } else {
        // Another achievement: the old index and target are dropped first, so that ChooseAward
        // sees a changed target and starts the animation.
        chsAchieveId = achieveId;
        awardCellIndex = -1;
        nSlcTarg = 0;
        std::vector<std::shared_ptr<ListModel>> items;
        auto add = [&items](int id) {
            auto item = std::make_shared<TargItem>();
            item->targetId = id;
            items.push_back(std::move(item));
        };
        for (int i = 0; i < kPlaceholders; ++i)
            add(0);
        for (auto const& target : data.data)
            add(target.id);
        for (int i = 0; i < kPlaceholders; ++i)
            add(0);
        if (strip) {
            // The index belonged to the previous list; if kept, the next animation would shrink an
            // unrelated cell.
            strip->expandedIndex = -1;
            strip->reset_items(std::move(items));
            for (int i = 0; i < strip->item_count(); ++i)
                strip->set_item_size(i, AchieveAwardGridVS::kNormalSize);
        }
    }
    if (t != 0)
        ChooseAward(t, index_of(t), "init");
    isAwardEff = false;
    if (UIMain::inst)
        UIMain::inst->nowWindowType3 = "AchieveAward";
    if (srea == "init" && effAni)
        effAni->set_integer("scale", 1);
}

// Draws the whole award view for the target held by the strip item at itemIndex. The id that
// counts for drawing is the item's own; targetId is only compared with nSlcTarg to decide whether
// to animate. Placeholders are refused.
void AchieveUI::ChooseAward(int targetId, int itemIndex, std::string const& srea)
{
    AchieveData* data = chsAchieveData();
    auto* strip = awardList.get();
    auto* item = strip ? strip->item_as<TargItem>(itemIndex) : nullptr;
    if (!data || !item || item->targetId == 0)
        return;
    AchieveTarg const* t = nullptr;
    for (auto const& target : data->data)
        if (target.id == item->targetId)
            t = &target;
    if (!t)
        return;
    awardCellIndex = itemIndex;
    bool claimed = t->awardState == 2;
    show(guangImg, claimed);

    std::string icon = medal_icon(t->medalid);
    load_icon(effBgImg.get(), EffectIcon(icon, t->medalid));
    load_icon(awardIcon.get(), icon);
    set_text(achieveName, Language::GetLang(data->name));
    set_text(targetDesc, format(Language::GetLang(data->desc), {std::to_string(t->neednum)}));
    // Stopped for every state and started again below for a claimable target only.
    SetParticles(false);
    if (auto* g = awardCvsGroup.get())
        g->set_alpha(claimed ? 1.0f : 0.5f);

    // A claimed target shows neither picture nor buttons, only the claim date; without a stored
    // time the line is cleared, so that the previous target's text does not remain.
    if (claimed) {
        show(svgIcon, false);
        show(svgBg, false);
        show(awardBtn, false);
        show(urlBtn, false);
        std::string line;
        if (!t->getTime.empty()) {
            DateTime when = CFunc::ObjToDateTime(t->getTime);
            line = format(Language::GetLang(data->getdesc),
                          {std::to_string(when.Year()), std::to_string(when.Month()), std::to_string(when.Day())});
        }
        set_text(getDesc, line);
    } else {
        show(urlBtn, false);
        levelXML const* level = nullptr;
        if (t->awardtype == AchieveManager::Achieve_Award_Svg && XMLRoot::inst)
            level = XMLRoot::inst->levelXMLDict.find(t->awardid);
        // When the picture's level is not in the catalogue only the picture is left out; the
        // buttons below still follow the state.
        if (level && LoadRoot::inst) {
            show(svgBg, true);
            show(svgIcon, true);
            Handle<AchieveUI> self(this);
            LoadRoot::inst->cdnLoad(level->fullpath + "_ok.png", Handle<Component>(svgIcon.get()), true, [self] {
                // The load may finish after the page or the image is gone, so both are looked up
                // again through the handle.
                auto* p = self.get();
                auto* pic = p ? p->svgIcon.get() : nullptr;
                if (!pic || !pic->texture())
                    return;
                float w = float(pic->texture()->width()), h = float(pic->texture()->height());
                // Fits the picture into 130 by 130 and keeps its proportions: 260 by 520 gives
                // min(0.5, 0.25) = 0.25, thus 65 by 130. Smaller pictures are enlarged, and the
                // lower bound of 1 prevents a division by zero.
                float s = std::min(130.0f / std::max(w, 1.0f), 130.0f / std::max(h, 1.0f));
                pic->rect_transform()->set_size_delta({w * s, h * s});
                if (auto* bg = p->svgBg.get(); bg && p->svgKuang)
                    bg->rect_transform()->set_size_delta(p->svgKuang->rect_transform()->size_delta());
            });
        } else {
            show(svgIcon, false);
            show(svgBg, false);
        }
        if (t->awardState == 1) {
            show(awardBtn, true);
            set_text(awardBtnTxt, Language::GetLang(2507));
            set_text(getDesc, "");
            SetParticles(true);
        } else {
            // An open target offers the way to its task only when it names a destination.
            show(urlBtn, !t->gotoinfo.empty());
            set_text(urlBtnTxt, Language::GetLang(2508));
            show(awardBtn, false);
            set_text(getDesc, "");
        }
    }
    // Redrawing the target already selected, as a refresh does, starts no new animation.
    if (targetId != nSlcTarg) {
        nSlcTarg = targetId;
        if (!animating) {
            sReason = srea;
            animating = true;
            animStart = now();
        }
    }
}

// The clock of the size animation; animStart and update() must read the same one. With the
// unscaled clock it goes on even at time scale 0.
float AchieveUI::now() const { return useUnscaledTime ? Time::unscaled_time() : Time::time(); }

void AchieveUI::SetParticles(bool on)
{
    auto* sparkle = partSys.get();
    if (!sparkle)
        return;
    show(sparkle, on);
    // The object is activated before play, and a system already playing is left alone instead of
    // being started anew.
    if (on && !sparkle->is_playing())
        sparkle->play();
    else if (!on)
        sparkle->stop(anim::StopBehavior::StopEmittingAndClear);
}

// Grows the chosen cell for 0.05 seconds, then marks it expanded and scrolls to it.
void AchieveUI::update()
{
    if (!animating)
        return;
    auto* strip = awardList.get();
    float p = (now() - animStart) / 0.05f;
    bool ended = p >= 1;
    // The square root makes the growth fast at first: a quarter of the time gives q = 0.5, half of
    // the growth. The end uses exactly 1, so the cell finishes at kExpanded.
    float q = ended ? 1.0f : std::sqrt(std::max(p, 0.0f));
    float size = AchieveAwardGridVS::kNormalSize + (kExpanded - AchieveAwardGridVS::kNormalSize) * q;
    bool accepted = strip && strip->RequestChangeItemSizeAndUpdateLayout(awardCellIndex, size);
    // A refused index ends the animation at once instead of trying again every frame.
    if (accepted && !ended)
        return;
    animating = false;
    if (!strip)
        return;
    strip->MarkExpanded(awardCellIndex);
    if (awardCellIndex < 0)
        return;
    // A tap scrolls smoothly; any other reason, such as opening or a refresh after a claim, jumps
    // straight to the cell.
    if (sReason == "click")
        strip->smooth_scroll_to(awardCellIndex, 0.3f, 0.5f, 0.5f);
    else
        strip->scroll_to(awardCellIndex, 0.5f, 0.5f);
}

// [SECTION] Claims -------------------------------------------------------------------------------

void AchieveUI::OnAwardBtn()
{
    AchieveData* data = chsAchieveData();
    AchieveTarg const* t = SelectedTarget();
    // isAwardEff blocks another claim until the refresh of the current one has run.
    if (!data || isAwardEff || !t)
        return;
    // The ids are copied before the claim, so nothing is read through data or t after the manager
    // has changed its records.
    int achieveId = data->id;
    int targId = t->id;
    // The manager claims only what is claimable now; nothing else of the effect follows.
    if (!AchieveManager::inst().ClaimTarget(achieveId, targId))
        return;
    isAwardEff = true;
    show(svgIcon, false);
    show(svgBg, false);
    SetParticles(false);
    if (effAni)
        effAni->set_integer("rotate", 1);
    Handle<AchieveUI> self(this);
    // Two steps follow: after 1 second the medal appears as claimed, after 2 seconds the page is
    // rebuilt. Both calls are named so that OnCloseAward and RefreshUI can cancel them.
    invoke(kResetIcon, 1.0f, [self] {
        if (auto* p = self.get())
            p->ResetIconAlaph();
    });
    invoke(kRefresh, 2.0f, [self] {
        if (auto* p = self.get())
            p->RefreshUI();
    });
}

// Gives the medal and its strip cell the claimed look ahead of the refresh. The cell may have no
// view at that moment, in which case only the large medal changes.
void AchieveUI::ResetIconAlaph()
{
    if (auto* g = awardCvsGroup.get())
        g->set_alpha(1);
    if (auto* strip = awardList.get()) {
        if (auto* cell = strip_cell(*strip, awardCellIndex)) {
            show(cell->tipimg, false);
            show(cell->lockimg, false);
            show(cell->awardicon, false);
            if (auto* g = cell->group.get())
                g->set_alpha(1);
        }
    }
}

// Runs from the timer or early from OnCloseAward, so it first cancels the pending call, which
// would otherwise reopen the award view after it was closed.
void AchieveUI::RefreshUI()
{
    cancel_invoke(kRefresh);
    int shown = chsAchieveId;
    ShowAchieve();
    // ShowAchieve has just hidden the award view. isAwardEff must still be set here, because
    // ShowAchieveAward uses it to recognise a refresh after a claim and clears it.
    show(infoObj, true);
    ShowAchieveAward(shown, 0, "fresh");
    if (MyListScrollView::inst)
        if (auto* card = MyListScrollView::inst->userInfo.get())
            card->RefreshUserInfo();
}

// [SECTION] Leaving ------------------------------------------------------------------------------

void AchieveUI::OnUrlBtn()
{
    AchieveTarg const* t = SelectedTarget();
    if (t && t->gotoinfo == "uimain") {
        // Read before OnCloseAll, which clears the selection. Only "uimain" leads to a home
        // category; any other destination just closes the page.
        int category = t->gotoidx;
        UIMain* ui = UIMain::inst.get();
        if (ui && ui->uiMenu) {
            ui->uiMenu->ShowMain();
            if (auto* home = ui->uiMenu->menu2.get())
                if (auto* toggle = home->menuToggle.get())
                    toggle->set_is_on(true);
        }
        // The page that slid out comes back where it belongs.
        if (ui && ui->myScrollView)
            if (auto* works = ui->myScrollView->theRectTransform.get()) {
                // A slide still running would overwrite the position set next.
                TweenManager::kill(works);
                works->set_anchored_x(0);
            }
        if (HomeUICon::inst)
            HomeUICon::inst->PageIdTo(category);
    }
    OnCloseAll();
}

void AchieveUI::OnCloseAward()
{
    // Closing during the effect completes it at once. RefreshUI shows the award view again and may
    // start an animation and set nowWindowType3, so the resets below must come after it.
    if (isAwardEff) {
        cancel_invoke(kResetIcon);
        ResetIconAlaph();
        RefreshUI();
    }
    isAwardEff = false;
    animating = false;
    // chsAchieveId is kept, so opening the same achievement again reuses the strip, while the
    // cleared target makes the size animation run again.
    nSlcTarg = 0;
    show(infoObj, false);
    CloseBigShow(nullptr);
    if (UIMain::inst)
        UIMain::inst->nowWindowType3 = "";
}

// The award view is closed first, so that an unfinished claim effect is completed before the page
// goes inactive.
void AchieveUI::OnCloseAll()
{
    OnCloseAward();
    if (UIMain::inst)
        UIMain::inst->nowWindowType2 = "";
    show(game_object(), false);
}

void AchieveUI::OnClickBack()
{
    UIMain* ui = UIMain::inst.get();
    if (ui && ui->uiMenu)
        ui->uiMenu->ShowMain();
    Handle<RectTransform> works = ui && ui->myScrollView ? ui->myScrollView->theRectTransform : Handle<RectTransform>();
    Handle<AchieveUI> self(this);
    // The page is closed in the callback of the move and not before it, as an inactive page could
    // not be seen sliding out.
    CFunc::UIPageMove(theRectTransform, works, false, [self] {
        if (auto* p = self.get())
            p->OnCloseAll();
    });
    // The page is leaving: the back key no longer acts on it.
    if (ui) {
        ui->nowWindowType3 = "";
        ui->nowWindowType2 = "";
    }
}

void AchieveUI::OnSignInBtn()
{
    if (auto* window = UIMain::inst ? handle_cast<UISignIn>(UIMain::inst->uiSignIn).get() : nullptr)
        window->Open();
}

// [SECTION] The preview --------------------------------------------------------------------------

void AchieveUI::ShowBigSvg()
{
    // Uses the texture the award view has already loaded; before that load is done there is
    // nothing to enlarge and the tap has no effect.
    auto* pic = svgIcon.get();
    auto* big = bigSvgIcon.get();
    if (!pic || !big || !pic->texture())
        return;
    show(bigShow, true);
    auto texture = pic->texture();
    big->set_texture(texture);
    float w = float(std::max(texture->width(), 1));
    // The width is fixed at 680 and the height follows the proportions: a 400 by 300 picture
    // becomes 680 by 510.
    big->rect_transform()->set_size_delta({680, 680 * float(texture->height()) / w});
    if (auto* back = bigShowBack.get()) {
        TweenManager::kill(back);
        back->set_alpha(0);
        do_fade(*back, 0.5f, 0.2f).set_ease(Ease::OutQuad);
    }
    Transform& tr = big->transform();
    // A closing tween still under way would shrink the picture again and hide the preview at its
    // end.
    TweenManager::kill(&tr);
    tr.set_local_scale({0, 0, 1});
    do_scale(tr, 1.0f, 0.3f).set_ease(Ease::OutQuad);
}

// Shrinks the picture and hides the preview when the tween completes. Also called with null from
// OnCloseAward, and does nothing when the preview is not showing.
void AchieveUI::CloseBigShow(GameObject*)
{
    auto* preview = bigShow.get();
    if (!preview || !preview->active_self())
        return;
    auto* big = bigSvgIcon.get();
    Handle<AchieveUI> self(this);
    auto hide = [self] {
        auto* p = self.get();
        if (!p)
            return;
        if (auto* back = p->bigShowBack.get())
            back->set_alpha(0);
        show(p->bigShow, false);
    };
    // Without the picture there is no tween to wait for, so the preview is hidden directly.
    if (!big) {
        hide();
        return;
    }
    Transform& tr = big->transform();
    // Stops an opening tween, which would otherwise work against the shrinking on the same
    // transform.
    TweenManager::kill(&tr);
    do_scale(tr, 0.0f, 0.3f).set_ease(Ease::OutQuad).on_complete(hide);
}
