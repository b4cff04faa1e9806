/*
 * Shows one episode of a comic as a scrolling strip of levels, built from a JSON layout. OnShow
 * refreshes the strip if it already belongs to the episode; otherwise it drops the strip and takes
 * the layout from the kept copy or from FetchLayout. Both ways lead to InitLevel, which builds the
 * levels and calls OnRefresh to set locks, buttons and scroll position. The members chapterIndex,
 * storyIndex and inited tell which episode the strip stands for, and m_request sorts out late
 * replies. The loading overlay stays until the list of awaited images is empty or the layout
 * fails.
 */
#include "comics/ComicDetailUI.h"

#include "comics/ComicPageMove.h"
#include "comics/FourFrameComicCon.h"
#include "comics/FourFrameJson.h"
#include "comics/UICommentPanel.h"
#include "comics/UIMainStory.h"

#include "app/CFunc.h"
#include "app/globalData.h"
#include "content/WWWRoot.h"
#include "painting/SvgLoadUI.h"
#include "painting/SvgOne.h"
#include "platform/CAnalytics.h"
#include "screens/ToggleBtn.h"
#include "screens/UIMain.h"
#include "screens/UIMenu.h"
#include "screens/seams/ComicStory.h"

#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool starts_with(std::string const& s, char const* prefix) { return s.rfind(prefix, 0) == 0; }

FourFrameItem const* comic_of(int c) { return ComicAt(c); }

// Story 3 has its own rules on this screen: another load mode, shifted scroll targets, no
// indicator and a separate refresh for locked levels. An unknown comic counts as not story 3.
bool story_three(int c)
{
    FourFrameItem const* comic = comic_of(c);
    return comic && comic->TopicStoryId == 3;
}

// The 1-based number of a "pic<n>" level; 0 when the rest is not a decimal number.
int pic_number(std::string const& name)
{
    // The name must have at least three characters; the caller has already checked for "pic".
    std::string digits = name.substr(3);
    // Six digits at most keep the number within int, so stoi cannot overflow. "pic12" gives 12,
    // while "pic" and "pic1a" give 0.
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(digits);
}

} // namespace

// [SECTION] Showing and building ---------------------------------------------------------------

bool ComicDetailUI::Shown() const { return game_object()->active_in_hierarchy(); }

// Used for both reading and writing the kept layout, so the two sides always agree on the place.
std::string ComicDetailUI::LocalLayoutPath(std::string const& filename)
{
    return CFunc::GetLocalPath() + "/" + filename;
}

std::string ComicDetailUI::LayoutText(std::string body)
{
    // Removes a UTF-8 byte order mark. The casts matter: where char is signed, the byte 0xEF would
    // be negative and never equal 0xEF.
    if (body.size() >= 3 && uint8_t(body[0]) == 0xEF && uint8_t(body[1]) == 0xBB && uint8_t(body[2]) == 0xBF)
        body.erase(0, 3);
    return body;
}

// Gives "comic_unlock_2" for story 2, and an empty name for an unknown comic, for story 3 and for
// ids below 1.
std::string ComicDetailUI::CurUnlockPrefab() const
{
    FourFrameItem const* comic = comic_of(chapterIndex);
    if (!comic || comic->TopicStoryId == 3 || comic->TopicStoryId < 1)
        return {};
    return "comic_unlock_" + std::to_string(comic->TopicStoryId);
}

void ComicDetailUI::ShowLoading(bool on)
{
    SvgLoadUI* overlay = UIMain::inst ? UIMain::inst->uiSvgLoad.get() : nullptr;
    if (!overlay)
        return;
    if (on)
        overlay->showLoadingSVG();
    else
        overlay->hideLoadingSVG();
}

// Both indices count from 0. A pair without an episode is refused before anything changes, so the
// screen keeps what it showed.
void ComicDetailUI::OnShow(int c, int e)
{
    FourFramecontent const* episode = EpisodeAt(c, e);
    if (!episode) {
        engine::Log::error("ComicDetailUI: no episode " + std::to_string(e) + " of comic " + std::to_string(c));
        return;
    }
    // Has to come before the new indices are stored, as it compares them with the old ones. The
    // same episode keeps its strip.
    if (c != chapterIndex || e != storyIndex)
        inited = false;
    if (UIMain::inst) {
        UIMain::inst->nowWindowType2 = "ComicDetailUI";
        if (auto* menu = UIMain::inst->uiMenu.get())
            menu->Close();
    }
    chapterIndex = c;
    storyIndex = e;
    game_object()->set_active(true);
    if (auto* n = netErrNotice.get())
        n->set_active(false);
    FourFrameItem const* comic = comic_of(c);
    if (auto* t = titleTxt.get())
        t->set_text(comic->gTopicName.zh + "  " + episode->desc);

    // The two names count differently: for comic 0, episode 2 and story id 5, sid is "0-2" but
    // subName is "5-3".
    std::string sid = std::to_string(c) + "-" + std::to_string(e);
    std::string subName = std::to_string(comic->TopicStoryId) + "-" + std::to_string(e + 1);
    for (auto const& toggle : {exceptionalBtn, bellBtn}) {
        if (auto* t = toggle.get()) {
            t->sid = sid;
            t->InitBtn();
        }
    }
    // The callbacks are replaced on every show and hold subName by value, so a click reports the
    // episode now on screen. This one reports every click; the bell below reports only switching
    // on.
    if (auto* t = exceptionalBtn.get())
        t->onClickCallback = [subName](bool) {
            if (CAnalytics::inst)
                CAnalytics::inst->OnClickSetRewards(1, subName);
        };
    if (auto* t = bellBtn.get())
        t->onClickCallback = [subName](bool on) {
            if (on && CAnalytics::inst)
                CAnalytics::inst->OnClickSetUpdate(1, subName);
        };
    // Must be set before the strip is built, because BuildLevel turns the number in "pic<n>" into
    // an entry of this list.
    levelIds = episode->cidList;

    if (inited) {
        OnRefresh(true, true);
        return;
    }
    DropStrip();
    ShowLoading(true);
    // The directory part of the layout's name, which InitLevel passes to the level loader. It is
    // set before either path can get there.
    jsonPath = CFunc::GetFileDirectory(episode->filename);
    std::string local = LocalLayoutPath(episode->filename);
    if (CFunc::FileExists(local)) {
        std::string text = CFunc::StreamReader(local);
        // With exceptions turned off, bad JSON comes back as a discarded value. The parsed
        // document serves only as a test; InitLevel gets the text.
        auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
        if (!doc.is_discarded() && doc.is_object()) {
            InitLevel(text);
            return;
        }
        // A damaged copy is not kept: it is fetched again.
        engine::Log::warning("ComicDetailUI: the kept layout " + episode->filename
                             + " does not read; fetching it again");
        CFunc::FileDelete(local);
    }
    FetchLayout(episode->filename);
}

void ComicDetailUI::FetchLayout(std::string const& filename)
{
    std::string url = globalData::resUrl() + "/" + filename;
    if (!WWWRoot::inst) {
        LayoutFailed();
        return;
    }
    // Numbers each fetch, so only the newest reply counts. If fetch 4 is still running when fetch
    // 5 starts, reply 4 finds m_request at 5 and is dropped, even for the same episode.
    int request = ++m_request;
    int c = chapterIndex, e = storyIndex;
    // A handle, not a bare this, because the screen may be destroyed before the reply arrives.
    Handle<ComicDetailUI> self(this);
    WWWRoot::inst->Load(
        url,
        [self, request, c, e, url, filename](std::shared_ptr<WWWRequest> const& www, std::any const&) {
            ComicDetailUI* screen = self.get();
            // A reply for an episode no longer shown, or after its strip was built, is dropped.
            if (!screen || request != screen->m_request || screen->inited || c != screen->chapterIndex
                || e != screen->storyIndex)
                return;
            if (!www || www->failed()) {
                engine::Log::error("URL下载失败了" + url);
                screen->LayoutFailed();
                return;
            }
            std::string text = LayoutText(www->text());
            auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
            if (text.empty() || doc.is_discarded() || !doc.is_object()) {
                engine::Log::error("ComicDetailUI: the layout " + url + " is empty or does not read");
                screen->LayoutFailed();
                return;
            }
            // Stored only after it has parsed as an object, so a broken reply does not become the
            // kept copy. The next OnShow of the episode can then do without the network.
            CFunc::StreamWriter(LocalLayoutPath(filename), text);
            screen->InitLevel(text);
        },
        std::any(LocalLayoutPath(filename)), false);
}

// Leaves inited false, so showing the episode again starts another attempt.
void ComicDetailUI::LayoutFailed()
{
    ShowLoading(false);
    if (auto* n = netErrNotice.get()) {
        n->set_active(true);
        // As the last sibling, the notice is drawn over the rest of the screen.
        n->set_sibling_index(game_object()->child_count() - 1);
    }
}

void ComicDetailUI::DropStrip()
{
    // The indicator may sit inside the strip, where SmoothScrollStep puts it. It is moved back
    // under the screen first, or it would be destroyed along with the strip.
    if (auto* ind = indicator.get()) {
        ind->game_object()->set_parent(game_object(), false);
        ind->game_object()->set_active(false);
    }
    if (auto* strip = curScrollRect.get())
        strip->game_object()->destroy();
    // The buttons and the continue object come from a level inside the strip, so their handles are
    // cleared with it.
    curScrollRect.reset();
    pivot.reset();
    levelList.clear();
    szLoadPathList.clear();
    continueGo.reset();
    nextBtn.reset();
    prevBtn.reset();
    plotBtn.reset();
}

void ComicDetailUI::InitLevel(std::string const& text)
{
    game_object()->set_active(true);
    // Fills levelLoader.levelList, which BuildLevel reads next, so this has to run first.
    levelLoader.LoadGroupLevel(text, jsonPath, story_three(chapterIndex));
    GameObject* strip = instantiate(scrollRectPrefab, game_object());
    if (!strip) {
        LayoutFailed();
        return;
    }
    // First among the siblings, so the other parts of the screen are drawn over the strip.
    strip->set_sibling_index(0);
    RectTransform* rt = rect_of(strip);
    rt->stretch_to_parent();
    // Keeps 186 units free below the strip.
    rt->set_offset_min({0, 186});
    rt->set_offset_max({0, 0});
    curScrollRect = strip->get_component_in_children<ScrollRect>(true);
    pivot = curScrollRect ? curScrollRect->content() : nullptr;
    BuildLevel();
    // Set once the levels exist. From here on, a late reply is dropped and a repeated OnShow only
    // refreshes.
    inited = true;
    if (auto* ind = indicator.get())
        ind->game_object()->set_active(false);
    OnRefresh(false, true);
    // With no image to wait for, nothing would ever call for the overlay to close, so it is closed
    // here. Otherwise RemoveLoadPathList does it.
    if (szLoadPathList.empty())
        ShowLoading(false);
}

// Gathers the awaited image paths, then creates the levels and finally initialises the picture
// levels. The paths come first so that the list is complete before any level sets itself up.
void ComicDetailUI::BuildLevel()
{
    levelList.clear();
    szLoadPathList.clear();
    for (auto const& level : levelLoader.levelList)
        for (auto const& image : level.imageList) {
            auto const& n = image.name;
            // Images with these name prefixes do not hold up the loading overlay.
            if (starts_with(n, "ok") || starts_with(n, "ami_unlock") || starts_with(n, "image")
                || starts_with(n, "unlock"))
                continue;
            // Each path is listed once even if several images use it, because RemoveLoadPathList
            // takes out a single entry per path.
            if (std::find(szLoadPathList.begin(), szLoadPathList.end(), image.path) == szLoadPathList.end())
                szLoadPathList.push_back(image.path);
        }
    RectTransform* content = pivot.get();
    if (!content || !levelPrefab)
        return;
    for (auto const& info : levelLoader.levelList) {
        LevelOne* level = levelPrefab(content->game_object());
        GameObject* o = level->game_object();
        o->transform().set_local_scale({1, 1, 1});
        rect_of(o)->set_anchored_position({0, 0});
        o->set_name(info.name);
        level->chapterIndex = chapterIndex;
        level->storyIndex = storyIndex;
        // The default level carries the buttons. It stays out of levelList and so takes no part in
        // the unlock order.
        if (starts_with(info.name, "default")) {
            level->Init(info);
            // The handles are read only after Init(info) has run.
            continueGo = level->continueGo;
            nextBtn = level->nextBtn;
            prevBtn = level->prevBtn;
            plotBtn = level->plotBtn;
            Handle<ComicDetailUI> self(this);
            // The listener reaches the screen through a handle, so a click after the screen is
            // gone does nothing. Buttons the layout does not have are skipped.
            auto hook = [self](Button* b, void (ComicDetailUI::*fn)()) {
                if (b)
                    b->on_click().add_listener([self, fn] {
                        if (auto* s = self.get())
                            (s->*fn)();
                    });
            };
            hook(nextBtn.get(), &ComicDetailUI::OnClickNextLevel);
            hook(prevBtn.get(), &ComicDetailUI::OnClickPrevLevel);
            hook(plotBtn.get(), &ComicDetailUI::OnClickPlotBtn);
        } else if (starts_with(info.name, "pic")) {
            int n = pic_number(info.name);
            // The number counts from 1 and the list from 0, so "pic3" takes levelIds[2]. A number
            // outside the list leaves imageId as it was.
            if (n >= 1 && n <= int(levelIds.size()))
                level->imageId = levelIds[size_t(n - 1)];
            level->levelInfo = info;
            levelList.emplace_back(level);
        }
    }
    // A second pass, so every picture level is already in levelList when the first Init() runs.
    // The level's index counts from 1.
    for (size_t i = 0; i < levelList.size(); ++i) {
        LevelOne* level = levelList[i].get();
        level->Init();
        level->index = int(i) + 1;
        level->chapterIndex = chapterIndex;
        level->storyIndex = storyIndex;
    }
    // Only the height is changed. SmoothScrollStep divides by the same levelHeight, so the two
    // must stay in step.
    content->set_size_delta({content->size_delta().x, LoadLevelJson::levelHeight});
}

// With a and b awaited, removing a only shortens the list; removing b empties it, refreshes the
// pictures and hides the overlay. Removing b again finds nothing and returns, so the final step is
// not repeated.
void ComicDetailUI::RemoveLoadPathList(std::string const& path)
{
    auto it = std::find(szLoadPathList.begin(), szLoadPathList.end(), path);
    if (it == szLoadPathList.end())
        return;
    szLoadPathList.erase(it);
    if (szLoadPathList.empty()) {
        RefreshSvgOne();
        ShowLoading(false);
    }
}

// Ends waiting scroll steps before hiding. The strip and inited are kept, so opening the same
// episode again only refreshes it.
void ComicDetailUI::OnClose()
{
    stop_all_steps();
    UIMainStory::CloseAllPlot();
    game_object()->set_active(false);
}

// [SECTION] Refreshing and scrolling -----------------------------------------------------------------

std::vector<LevelStatus> ComicDetailUI::UnlockStatuses(std::vector<int> const& ids,
                                                       std::function<float(int)> const& progress)
{
    // The first level is always open, and each other one opens when its predecessor stands at 100.
    // With progress 100, 40, 0 the result is open, open, locked. A predecessor without a picture
    // (id 0) keeps the next level locked.
    std::vector<LevelStatus> out(ids.size(), LevelStatus::Locked);
    for (size_t i = 0; i < ids.size(); ++i)
        if (i == 0 || (ids[i - 1] > 0 && progress(ids[i - 1]) >= 100))
            out[i] = LevelStatus::UnLocked;
    return out;
}

// Searches from the end for the last open, unfinished level. With progress 100, 40, 0 that is
// index 1; -1 means there is nothing to go on with. The statuses must be as many as the ids.
int ComicDetailUI::CurrentLevel(std::vector<int> const& ids, std::vector<LevelStatus> const& statuses,
                                std::function<float(int)> const& progress)
{
    // A level without a picture cannot be painted, so it is never the one to go on with.
    for (int i = int(ids.size()) - 1; i >= 0; --i)
        if (statuses[size_t(i)] == LevelStatus::UnLocked && ids[size_t(i)] > 0 && progress(ids[size_t(i)]) < 100)
            return i;
    return -1;
}

void ComicDetailUI::OnRefresh(bool isAnim, bool refreshSvgOne)
{
    if (!game_object()->active_self())
        game_object()->set_active(true);
    // A level that is gone counts as id 0, so positions in ids and statuses still match those in
    // levelList.
    std::vector<int> ids;
    for (auto const& l : levelList)
        ids.push_back(l ? l->imageId : 0);
    auto statuses = UnlockStatuses(ids, LevelOne::Progress);
    for (size_t i = 0; i < levelList.size(); ++i)
        if (auto* l = levelList[i].get())
            l->SetStatus(statuses[i], isAnim);
    // Judged by the last level alone. An empty strip, or a last level without a picture, is not
    // finished.
    bool allFinished = !ids.empty() && ids.back() > 0 && LevelOne::Progress(ids.back()) >= 100;
    ShowExtraUI(allFinished);
    for (auto const& t : {exceptionalBtn, bellBtn})
        if (auto* toggle = t.get())
            toggle->RefreshState();
    if (auto* ind = indicator.get())
        ind->game_object()->set_active(false);
    // RemoveLoadPathList also does this refresh once the last awaited image is in.
    if (refreshSvgOne)
        RefreshSvgOne();

    int current = CurrentLevel(ids, statuses, LevelOne::Progress);
    ScrollRect* strip = curScrollRect.get();
    // Position 1 is the top of the strip and 0 the bottom. On the first level, story 3 waits a
    // second and then glides for a second, while other stories jump straight to the top.
    if (current == 0) {
        if (story_three(chapterIndex))
            SmoothScrollToLevel(levelList[0].get(), 1, 1);
        else if (strip)
            strip->set_normalized_position({0, 1});
    } else if (current > 0) {
        // No wait and no duration: the strip jumps to the level, and the indicator is placed at
        // once.
        SmoothScrollToLevel(levelList[size_t(current)].get(), 0, 0);
    } else if (strip) {
        // With no level to go on with, a finished episode rests at the bottom, where the strip
        // ends, and any other at the top.
        strip->set_normalized_position({0, allFinished ? 0.0f : 1.0f});
    }
}

// Open levels refresh in every story. Locked ones are refreshed only in story 3, by their number
// counted from 1.
void ComicDetailUI::RefreshSvgOne()
{
    bool three = story_three(chapterIndex);
    for (size_t i = 0; i < levelList.size(); ++i) {
        LevelOne* l = levelList[i].get();
        if (!l)
            continue;
        if (l->status == LevelStatus::UnLocked)
            l->RefreshSvgOne();
        else if (three)
            l->RefreshSvgOneUnlocked(int(i) + 1);
    }
}

void ComicDetailUI::ShowExtraUI(bool allFinished)
{
    auto show = [](GameObject* o, bool on) {
        if (o && o->active_self() != on)
            o->set_active(on);
    };
    // The last sibling is drawn on top, so the order of the calls below sets the stacking:
    // continue, plot, next, then previous uppermost.
    auto to_top = [](GameObject* o) {
        if (o && o->parent())
            o->set_sibling_index(o->parent()->child_count() - 1);
    };
    auto object_of = [](Handle<Button> const& b) { return b ? b->game_object() : nullptr; };
    // Both arrows are hidden first and then shown as the position allows, so none is left over
    // from another episode.
    show(object_of(nextBtn), false);
    show(object_of(prevBtn), false);
    show(object_of(plotBtn), true);
    show(continueGo.get(), allFinished);
    to_top(continueGo.get());
    to_top(object_of(plotBtn));
    FourFrameItem const* comic = comic_of(chapterIndex);
    int episodes = comic ? int(comic->Comic.content.size()) : 0;
    // With three episodes, the first shows only next, the second both and the last only previous.
    // An unknown comic counts as having none, so next stays hidden.
    if (storyIndex < episodes - 1) {
        show(object_of(nextBtn), true);
        to_top(object_of(nextBtn));
    }
    if (storyIndex > 0) {
        show(object_of(prevBtn), true);
        to_top(object_of(prevBtn));
    }
    if (!allFinished || !comic)
        return;
    // Numbers count from 1: comic 0, episode 1 uses "comic_1_2_popped". The stored mark lets the
    // comment panel open only once per episode.
    std::string key = "comic_" + std::to_string(chapterIndex + 1) + "_" + std::to_string(storyIndex + 1) + "_popped";
    auto& prefs = Preferences::instance();
    if (prefs.get_int(key, 0) != 0)
        return;
    if (auto* panel = commentPanel.get())
        panel->OnShowUI("感谢完成第" + std::to_string(storyIndex + 1) + "话内容，感兴趣的话，请给这部作品打分吧",
                        comic->diBar);
    prefs.set_int(key, 1);
    prefs.save();
}

void ComicDetailUI::SmoothScrollToLevel(LevelOne* lo, float waitTime, float duration, std::function<void()> started)
{
    // Passes a handle, because the level may be destroyed while the step waits.
    start_step(SmoothScrollStep(Handle<LevelOne>(lo), waitTime, duration, std::move(started)));
}

Step ComicDetailUI::SmoothScrollStep(Handle<LevelOne> lo, float waitTime, float duration, std::function<void()> started)
{
    // The level is looked up after the wait, not before, so one destroyed in the meantime is
    // noticed. Unless the step is stopped early, started is called exactly once whichever way it
    // ends.
    if (waitTime > 0)
        co_await Seconds{waitTime};
    LevelOne* level = lo.get();
    RectTransform* cell = level ? level->listBtnRt.get() : nullptr;
    if (!cell) {
        if (started)
            started();
        co_return;
    }
    float H = LoadLevelJson::levelHeight;
    Vec2 p = cell->anchored_position();
    // Turns a position measured from the middle of the content into a height above its bottom.
    // With H = 4000 and p.y = 1000, t is 3000 and the strip goes to 0.75.
    float t = H / 2 + p.y;
    bool three = story_three(chapterIndex);
    if (three) {
        std::string const& name = level->game_object()->name();
        // In story 3 the sixth character of the level's name picks a shift. With '3', a t of 3000
        // becomes 2800, or 0.70 of a 4000 strip. Shorter names get no shift.
        char digit = name.size() >= 6 ? name[5] : '\0';
        if (digit == '1')
            t += 450;
        else if (digit == '3')
            t -= 200;
        else if (digit == '4' || digit == '5')
            t -= 500;
    }
    ScrollRect* strip = curScrollRect.get();
    if (strip && H > 0) {
        float to = std::clamp(t / H, 0.0f, 1.0f);
        Handle<ComicDetailUI> self(this);
        Handle<RectTransform> cellRt(cell);
        // May run only when the tween ends, by which time the strip can be gone, so everything is
        // checked again through handles.
        auto place_indicator = [self, cellRt, three] {
            ComicDetailUI* s = self.get();
            RectTransform* ind = s ? s->indicator.get() : nullptr;
            RectTransform* c = cellRt.get();
            if (three || !ind || !c || !s->pivot)
                return;
            // Under the same parent as the cell, the two share coordinates, so the offset of 250
            // is measured from the cell itself.
            ind->game_object()->set_parent(c->game_object()->parent(), false);
            ind->game_object()->set_active(true);
            Vec2 at = c->anchored_position();
            ind->set_anchored_position({at.x, at.y + 250});
            ind->game_object()->set_sibling_index(ind->game_object()->parent()->child_count() - 1);
        };
        if (duration <= 0) {
            strip->set_vertical_normalized_position(to);
            if (started)
                started();
            place_indicator();
        } else {
            // Stops an earlier scroll, so two tweens do not pull the strip in different
            // directions. That works because set_target below ties each tween to the strip.
            TweenManager::kill(strip);
            do_vertical_normalized_pos(*strip, to, duration).set_target(strip).on_complete(place_indicator);
            if (started)
                started();
        }
    } else if (started) {
        started();
    }
}

// [SECTION] Buttons ------------------------------------------------------------------------------------

void ComicDetailUI::OnClickBackBtn()
{
    FourFrameComicCon* tab = FourFrameComicCon::inst.get();
    if (UIMain::inst)
        UIMain::inst->nowWindowType2.clear();
    if (tab) {
        tab->game_object()->set_active(true);
        // Marked before loading, so the tab's list is loaded only the first time.
        if (!tab->InitOk) {
            tab->InitOk = true;
            tab->LoadMainScrollData();
        }
    }
    Handle<ComicDetailUI> self(this);
    // The screen stays active during the move; it is hidden and the menus come back only in this
    // callback.
    comic_page_move(theRectTransform, tab ? tab->theRectTransform : nullptr, false, [self] {
        if (auto* s = self.get())
            s->game_object()->set_active(false);
        if (UIMain::inst && UIMain::inst->uiMenu)
            UIMain::inst->uiMenu->ShowMain();
        if (FourFrameComicCon::inst)
            FourFrameComicCon::inst->MenuShowMain();
    });
}

void ComicDetailUI::OnClickNextLevel()
{
    FourFrameItem const* comic = comic_of(chapterIndex);
    FourFramecontent const* next = EpisodeAt(chapterIndex, storyIndex + 1);
    if (!comic || !next)
        return;
    inited = false;
    // The reported number counts from 1: at storyIndex 0 the next episode is number 2, hence
    // storyIndex + 2.
    if (CAnalytics::inst)
        CAnalytics::inst->analyticEnterFourFrame(comic->TopicName, storyIndex + 2,
                                                 FourFrameComicCon::GetNowChapterFinishNum(*next));
    OnShow(chapterIndex, storyIndex + 1);
}

void ComicDetailUI::OnClickPrevLevel()
{
    FourFrameItem const* comic = comic_of(chapterIndex);
    FourFramecontent const* prev = EpisodeAt(chapterIndex, storyIndex - 1);
    if (!comic || !prev)
        return;
    inited = false;
    // Counted from 1, the previous episode's number equals storyIndex: at index 2 it is episode
    // index 1, number 2.
    if (CAnalytics::inst)
        CAnalytics::inst->analyticEnterFourFrame(comic->TopicName, storyIndex,
                                                 FourFrameComicCon::GetNowChapterFinishNum(*prev));
    OnShow(chapterIndex, storyIndex - 1);
}

void ComicDetailUI::OnClickPlotBtn()
{
    FourFrameItem const* comic = comic_of(chapterIndex);
    if (!comic)
        return;
    // Has the same form as subName in OnShow: story id 5 and episode index 2 give "5-3".
    std::string obj = std::to_string(comic->TopicStoryId) + "-" + std::to_string(storyIndex + 1);
    if (auto* story = engine::seam<ComicStory>())
        story->PlayComicPlot(obj, "start");
    if (CAnalytics::inst)
        CAnalytics::inst->OnPlotShow("start", obj);
}
