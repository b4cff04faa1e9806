/*
 * Builds one level of the strip from its layout entry and redraws it as its status or progress
 * changes. Init turns the layout images into objects and sorts them by name into the handles the
 * later calls use, so chapterIndex must be set and the layout parsed before it. RefreshLevel shows
 * or hides those objects and does nothing until imageId is set. SetStatus either redraws directly
 * or runs UnlockRoutine, which scrolls, animates, redraws and then starts the story. Textures
 * arrive later through ComicDecoration.
 */
#include "comics/LevelOne.h"

#include "comics/ComicDetailUI.h"
#include "comics/FourFrameJson.h"

#include "app/AnimAssets.h"
#include "app/FloatingAnimation.h"
#include "app/TextureTarget.h"
#include "comics/LoadLevelJson.h"
#include "content/LoadRoot.h"
#include "content/XMLRoot.h"
#include "data/DB.h"
#include "painting/SvgOne.h"
#include "platform/CAnalytics.h"
#include "screens/seams/ComicStory.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/render/Texture.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;
using engine::anim::SkeletonAnimation;

namespace {

bool starts_with(std::string const& s, char const* prefix) { return s.rfind(prefix, 0) == 0; }

// Skips a missing object and one already in the wanted state, so callers can pass what an empty
// handle gives.
void show(GameObject* o, bool on)
{
    if (o && o->active_self() != on)
        o->set_active(on);
}

// A decoration image of a level: shown as its texture arrives, reported to the episode screen
// either way, so the strip's loading overlay always ends.
class ComicDecoration : public Component, public TextureTarget {
public:
    std::string path;
    Handle<RawImage> image;
    bool reported = false;

    void SetRawImage(std::shared_ptr<Texture> const& texture) override
    {
        if (auto* raw = image.get(); raw && texture) {
            // Pixel art: no smoothing.
            auto copy = std::make_shared<Texture>(*texture);
            // The filter is set on a copy, because the texture passed in is shared and its other
            // holders would change with it.
            copy->set_filter(FilterMode::Point);
            raw->set_texture(copy);
            raw->set_color(Color::white());
        }
        // Reached without a texture too: the image then stays clear, but its path is still
        // reported.
        Report();
    }
    void Report()
    {
        if (reported)
            return;
        // Texture arrival and the load callback can both come here; the flag lets only the first
        // through.
        reported = true;
        if (ComicDetailUI::Instance)
            ComicDetailUI::Instance->RemoveLoadPathList(path);
    }
};

} // namespace

LevelOne* LevelOne::Build(GameObject* parent)
{
    GameObject* root = create_ui_object("level", parent);
    rect_of(root)->set_size_delta({0, 0});
    GameObject* holder = ui_rect("listOne", root, {{400, 400}});
    SvgOne* cell = SvgOne::Build(holder);
    auto* level = root->add_component<LevelOne>();
    level->listOne = cell;
    // MakeImage resizes and moves this holder, so 400 by 400 lasts only until an "image" entry is
    // met.
    level->listBtnRt = rect_of(holder);
    return level;
}

// False as well when chapterIndex leads to no comic.
bool LevelOne::StoryThree() const
{
    FourFrameItem const* comic = ComicAt(chapterIndex);
    return comic && comic->TopicStoryId == 3;
}

// Without a database the result is -3 too, which RefreshLevel counts as unfinished because it is
// below 100.
float LevelOne::Progress(int id) { return DB::inst ? DB::inst->getMbprogress(id) : -3.0f; }

void LevelOne::Init()
{
    // Init(info) assigns levelInfo, so it is given a copy and not a reference into the field it
    // overwrites.
    if (levelInfo)
        Init(LevelInfo(*levelInfo));
}

void LevelOne::Init(LevelInfo const& info)
{
    levelInfo = info;
    // The "default" level has no picture. With both handles reset, MakeImage and the two
    // RefreshSvgOne methods find no cell and pass over it.
    if (info.name == "default") {
        if (auto* holder = listBtnRt.get())
            holder->game_object()->destroy();
        listOne.reset();
        listBtnRt.reset();
    }
    // The size is that of the last layout parsed, so reading another episode's layout before this
    // call would shift the images.
    float W = LoadLevelJson::levelWidth;
    float H = LoadLevelJson::levelHeight;
    bool three = StoryThree();
    for (auto const& item : info.imageList)
        MakeImage(item, W, H, three);
    // Badges go to the end first and dialogs after them: children a, finish, dialog, b end up as
    // a, b, finish, dialog, with the bubbles on top.
    for (auto const& top : {finishIcon, unfinishIcon})
        if (auto* o = top.get())
            o->set_sibling_index(game_object()->child_count() - 1);
    for (auto const& d : dialogs)
        if (auto* o = d.get())
            o->set_sibling_index(game_object()->child_count() - 1);
}

void LevelOne::MakeImage(ImageItem const& item, float W, float H, bool storyThree)
{
    std::string const& name = item.name;
    // Moves the origin from the strip's bottom left corner to its centre: in a strip of 1000 by
    // 3000, (500, 2700) becomes (0, 1200).
    Vec2 at{item.x - W / 2, item.y - H / 2};
    if (starts_with(name, "ok") || starts_with(name, "ami_unlock"))
        return;
    if (starts_with(name, "image")) {
        // The picture gets no object of its own; its entry only sizes and places the cell that
        // Build made.
        if (auto* holder = listBtnRt.get()) {
            holder->set_size_delta({item.w, item.h});
            holder->set_anchored_position(at);
            holder->transform().set_local_scale({1, 1, 1});
        }
        return;
    }
    if (starts_with(name, "unlock")) {
        ComicDetailUI* screen = ComicDetailUI::Instance.get();
        std::string skeleton = screen && !storyThree ? screen->CurUnlockPrefab() : std::string();
        // A story without unlock art shows nothing there (the missing file is logged once).
        if (skeleton.empty() || !AnimAssets::Skeleton(skeleton))
            return;
        auto* player = AnimAssets::CreateSkeleton("unlock_anim", game_object(), {{item.w, item.h}, at}, skeleton);
        // Blends the looping idle pose into "unlock", which UnlockRoutine starts later on this
        // same player.
        player->state()->set_mix("idle", "unlock", 0.15f);
        AnimAssets::PlayFromSetup(player, "idle", true);
        unlockAni = player->game_object();
        return;
    }

    GameObject* o = ui_rect(name, game_object(), {{item.w, item.h}});
    o->set_layer(5);
    auto* raw = o->add_component<RawImage>();
    raw->set_raycast_target(false);
    // Until its texture arrives the image is not drawn.
    raw->set_color(Color::clear());
    bool background = starts_with(name, "background");
    bool lift = !(chapterIndex == 2 && background);
    rect_of(o)->set_anchored_position({at.x, at.y + (lift ? 6.0f : 0.0f)});
    // Backgrounds lie under the picture cell, which the template made first.
    if (background)
        o->set_sibling_index(0);
    auto* deco = o->add_component<ComicDecoration>();
    deco->path = item.path;
    deco->image = raw;
    if (LoadRoot::inst) {
        // The callback may come after the level is gone, so it holds a handle and looks the
        // decoration up again.
        Handle<ComicDecoration> self(deco);
        LoadRoot::inst->cdnLoad(item.path, Handle<Component>(deco), true, {}, [self] {
            if (auto* d = self.get())
                d->Report();
        });
    } else {
        // With no loader there is no callback to wait for, so the path is reported at once.
        deco->Report();
    }

    // Only images passed through here take pointer input; the others must not catch taps meant for
    // a button.
    auto button = [&]() {
        raw->set_raycast_target(true);
        auto* b = o->add_component<Button>();
        b->set_target_graphic(raw);
        return b;
    };
    // Some names match by prefix and some as a whole: "next2" is a next button, while "plot2"
    // stays a plain image. A second match replaces the handle, except for dialogs, which are
    // collected.
    if (starts_with(name, "dialog")) {
        o->add_component<FloatingAnimation>()->type = 0;
        dialogs.emplace_back(o);
    } else if (name == "continue") {
        continueGo = o;
    } else if (name == "plot") {
        plotBtn = button();
    } else if (starts_with(name, "play")) {
        playStoryBtn = button();
        Handle<LevelOne> self(this);
        playStoryBtn->on_click().add_listener([self] {
            if (auto* l = self.get())
                l->OnPlayPlot();
        });
    } else if (starts_with(name, "last")) {
        prevBtn = button();
    } else if (starts_with(name, "next")) {
        nextBtn = button();
    } else if (name == "finish") {
        finishIcon = o;
    } else if (name == "unfinish") {
        unfinishIcon = o;
    } else if (name == "guide_on") {
        guideOn = o;
    }
}

void LevelOne::SetStatus(LevelStatus newStatus, bool isAnim)
{
    if (!isAnim) {
        // Stored first, because RefreshLevel reads it.
        status = newStatus;
        RefreshLevel();
        return;
    }
    if (newStatus == status)
        RefreshLevel();
    else if (newStatus == LevelStatus::UnLocked)
        start_step(UnlockRoutine());
    // UnlockRoutine redraws only after its waits, and by then this new status is in place.
    status = newStatus;
}

void LevelOne::RefreshLevel()
{
    // Levels without a picture, such as "default", keep their objects as Init left them.
    if (imageId <= 0)
        return;
    XMLRoot const* root = XMLRoot::inst.get();
    bool known = root && root->levelXMLDict.contains(imageId);
    Button* cellButton = listOne ? listOne->listButton.get() : nullptr;
    auto each_dialog = [&](bool on) {
        for (auto const& d : dialogs)
            show(d.get(), on);
    };
    // A picture missing from the level table is drawn as locked, whatever the status says.
    if (known && status == LevelStatus::UnLocked) {
        show(guideOn.get(), true);
        if (cellButton)
            cellButton->set_interactable(true);
        show(unlockAni.get(), false);
        // At 40 the unfinished badge shows and the dialogs stay hidden; at 100 the finished badge
        // and the dialogs appear.
        bool done = Progress(imageId) >= 100;
        each_dialog(done);
        show(finishIcon.get(), done);
        show(unfinishIcon.get(), !done);
        if (auto* b = playStoryBtn.get())
            show(b->game_object(), true);
    } else {
        if (cellButton)
            cellButton->set_interactable(false);
        each_dialog(false);
        show(finishIcon.get(), false);
        show(unfinishIcon.get(), false);
        if (auto* b = playStoryBtn.get())
            show(b->game_object(), false);
        show(guideOn.get(), false);
    }
}

Step LevelOne::UnlockRoutine()
{
    // Set before the scroll is requested, so a callback made at once is not overwritten. Without a
    // screen it starts true and the wait below ends directly.
    m_scrollStarted = !ComicDetailUI::Instance;
    if (ComicDetailUI::Instance) {
        Handle<LevelOne> self(this);
        ComicDetailUI::Instance->SmoothScrollToLevel(this, 0, 1, [self] {
            if (auto* l = self.get())
                l->m_scrollStarted = true;
        });
    }
    Handle<LevelOne> self(this);
    co_await Until{[self] { return !self || self->m_scrollStarted; }};
    // Story number 3 has neither guide fade nor unlock art, but still goes through the wait and
    // the redraw.
    if (!StoryThree()) {
        if (auto* g = guideOn.get()) {
            show(g, true);
            auto* group = g->get_component<CanvasGroup>();
            if (!group)
                group = g->add_component<CanvasGroup>();
            group->set_alpha(0);
            do_fade(*group, 1, 2).set_target(group);
        }
        if (auto* a = unlockAni.get())
            if (auto* player = a->get_component<SkeletonAnimation>(); player && player->has_skeleton())
                player->state()->set_animation(0, "unlock", false);
    }
    // Gives the unlock animation time to be seen, since RefreshLevel then hides its object.
    co_await Seconds{1.5f};
    RefreshLevel();
    OnPlayPlot();
}

std::string LevelOne::PlotObjName() const
{
    FourFrameItem const* comic = ComicAt(chapterIndex);
    // TopicStoryId 2 with storyIndex 0 gives "2-1"; without a comic the first number is 0.
    return std::to_string(comic ? comic->TopicStoryId : 0) + "-" + std::to_string(storyIndex + 1);
}

// Unlike storyIndex, index goes in unchanged: 4 gives "1-4-Scene".
std::string LevelOne::PlotBlockName() const { return "1-" + std::to_string(index) + "-Scene"; }

void LevelOne::OnPlayPlot()
{
    if (StoryThree())
        return;
    std::string obj = PlotObjName();
    std::string block = PlotBlockName();
    if (auto* story = engine::seam<ComicStory>())
        story->PlayComicPlot(obj, block);
    // Sent even when no story player is registered. The arguments run block first, then object,
    // the reverse of PlayComicPlot.
    if (CAnalytics::inst)
        CAnalytics::inst->OnPlotShow(block, obj);
}

void LevelOne::RefreshSvgOne()
{
    XMLRoot const* root = XMLRoot::inst.get();
    levelXML const* entry = root ? root->levelXMLDict.find(imageId) : nullptr;
    SvgOne* cell = listOne.get();
    if (!entry || !cell)
        return;
    cell->InitListOne(*entry, 6, 0);
    if (LoadRoot::inst)
        LoadRoot::inst->ListOneLoad(entry->fullpath, "png", Handle<Component>(cell), true);
}

void LevelOne::RefreshSvgOneUnlocked(int i)
{
    XMLRoot const* root = XMLRoot::inst.get();
    levelXML const* entry = root ? root->levelXMLDict.find(imageId) : nullptr;
    SvgOne* cell = listOne.get();
    ComicDetailUI* screen = ComicDetailUI::Instance.get();
    if (!entry || !cell || !screen)
        return;
    cell->InitListOne(*entry, 6, 0);
    cell->shouldUse = false;
    std::string n = std::to_string(i);
    // The zeros are a fixed prefix, not padding: 3 gives "pic003/unlock003" and 12 gives
    // "pic0012/unlock0012". The folder is that of the layout the screen's loader read last.
    std::string path = screen->levelLoader.jsonFolder + "/pic00" + n + "/unlock00" + n;
    if (LoadRoot::inst)
        LoadRoot::inst->ListOneLoad(path, "png", Handle<Component>(cell), true);
}
