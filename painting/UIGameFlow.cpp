// UIGame: set-up, opening for a mission, the picture-ready layout, the finish show, leaving,
// and the tool buttons with the magic pen's indicator.

#include "painting/UIGame.h"
#include "painting/UiShow.h"

#include "painting/CGameMain.h"
#include "painting/SelectOne.h"
#include "painting/SelectUI.h"
#include "painting/SvgLoadUI.h"
#include "painting/seams/ComicCells.h"
#include "painting/seams/ComicPlots.h"
#include "painting/seams/GameScreenHost.h"
#include "painting/seams/MissionScreens.h"
#include "painting/seams/StoryLines.h"

#include "app/EventTriggerListener.h"
#include "app/UISoftboot.h"
#include "content/XMLRoot.h"
#include "content/levelXML.h"
#include "data/NetLiving.h"
#include "data/UserData.h"
#include "platform/CAnalytics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Handle;

namespace {

using uishow::show;

// A handle whose component is gone counts as hidden, so callers need no null check first.
template<typename T>
bool shown(Handle<T> const& h)
{
    auto* c = h.get();
    return c && c->game_object()->active_self();
}

// Without a NetLiving instance this is false, which makes CheckRecoverBtn leave the button alone
// and the magic pen skip StartMagicPaint.
bool painting() { return NetLiving::inst && NetLiving::inst->gameing; }

// Missing user data counts as on, so the tool buttons then skip their check for a chosen colour.
bool auto_block_on() { return !UserData::inst || UserData::inst->setupPaintTool.get() == 1; }

CAnalytics* analytics() { return CAnalytics::inst.get(); }

bool in_list(std::vector<int> const& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

int now_mbid() { return UserData::inst ? UserData::inst->nowmbid.get() : 0; }

GameScreenHost* host() { return engine::seam<GameScreenHost>(); }

void set_setup_gear()
{
    if (GameScreenHost* h = host())
        h->SetBtnSetup();
}

// The callback holds a handle instead of a bare pointer: a click that arrives after the screen is
// destroyed finds nothing and is dropped. A missing target is skipped, so a partly built screen
// can still be set up.
template<typename Fn>
void bind_click(engine::Component* target, Handle<UIGame> self, Fn fn)
{
    if (!target)
        return;
    EventTriggerListener::Get(target)->onClick = [self, fn](GameObject* go) {
        if (UIGame* g = self.get())
            (g->*fn)(go);
    };
}

} // namespace

// [Set-up]

void UIGame::InitUIGame()
{
    // The clicks are bound and the bar set up on the first call; later calls get past init at once
    // and just rewrite the two counters.
    init();
    refreshHint();
    refreshMgPaint();
}

void UIGame::init()
{
    if (inited)
        return;
    Handle<UIGame> self(this);
    bind_click(btnHint.get(), self, &UIGame::onbtnHint);
    bind_click(btnMgPaint.get(), self, &UIGame::onBtnMagicPaint);
    bind_click(btnBack.get(), self, &UIGame::onbtnBack);
    bind_click(btnRecover.get(), self, &UIGame::onbtnRecover);
    bind_click(btnSoftboot.get(), self, &UIGame::onbtnSoftboot);
    // This field holds a GameObject, while bind_click takes a component, so the same handle guard
    // is written out here.
    if (GameObject* close = tipBlockClose.get()) {
        EventTriggerListener::Get(close)->onClick = [self](GameObject* go) {
            if (UIGame* g = self.get())
                g->CloseTipBlockChs(go);
        };
    }
    show(btnBack, false);
    show(itemPanel, false);
    if (SelectUI* bar = uiSelect.get())
        bar->InitSelectUI();
    // SetFourFrameGame moves the two tool buttons through these rects, so they must point at the
    // live buttons.
    if (auto* b = btnHint.get())
        btnHint_Rect = ui::rect_of(b);
    if (auto* b = btnMgPaint.get())
        btnMgPaint_Rect = ui::rect_of(b);
    // The engine is asked to stop the pen itself; without an engine there is just the indicator to
    // put away.
    if (CGameMain* game = CGameMain::inst.get())
        game->CloseMagicPaint();
    else
        HideMagicPaintAnim();
    inited = true;
}

// [Opening and the picture ready]

void UIGame::ShowGame()
{
    // Opens the screen bare: the controls, tips and panels stay hidden until showGameButton brings
    // the buttons back for the ready picture.
    show(game_object(), true);
    // Keeps the opening time until showGameButton sets it back to 0.
    showTime = engine::Time::time();
    show(itemPanel, false);
    show(btnBack, false);
    show(btnRecover, false);
    show(tipBlock, false);
    show(BlockChsPanel, false);
    show(btnSoftboot, false);
    show(tipDengpao, false);
    show(tipMgPaint, false);
    show(magicPaintAnim, false);
    if (SelectUI* bar = uiSelect.get())
        bar->Close();
    if (UISoftboot* panel = UISoftboot::inst.get())
        panel->Close();
    if (auto* banner = gameStartImg.get()) {
        auto* rt = ui::rect_of(banner);
        // A slide still running from an earlier picture would move the banner again after the
        // reset below.
        engine::TweenManager::kill(rt);
        // The offset parks the 1080-wide banner just outside the left edge. On a phone its right
        // edge lies at -1131 + 540 = -591, 51 units beyond the screen edge at -540; on a tablet it
        // is -1391 + 540 = -851 against -800.
        float x = IsPad() ? 1391.0f : 1131.0f;
        rt->set_anchored_position({-x, 0});
    }
    show(plot_obj, false);
}

// Second half of the opening that ShowGame began: it shows the controls, starts the banner,
// applies the layout for this kind of picture and then waits in the background for the comic
// transition to end.
void UIGame::showGameButton()
{
    if (engine::Camera* cam = CGameMain::MainCamera())
        cam->set_background_color(gameCol);
    if (GameScreenHost* h = host())
        h->SetFitRectImage(false);
    show(game_object(), true);
    showTime = 0;

    show(btnBack, true);
    show(itemPanel, true);
    show(btnRecover, true);
    // Scale 1 is below the 1.5 limit, so while painting this hides the recover button shown just
    // above; when not painting the check returns early and the button stays.
    CheckRecoverBtn(1);
    set_setup_gear();
    refreshHint();
    refreshMgPaint();

    if (UserData::inst && UserData::inst->ab_gamestart.get() == 1) {
        if (auto* banner = gameStartImg.get()) {
            auto* rt = ui::rect_of(banner);
            float x = IsPad() ? 1391.0f : 1131.0f;
            engine::TweenManager::kill(rt);
            rt->set_anchored_position({-x, 0});
            // Half a second in, one second at the centre, half a second out, two seconds in total.
            // The middle tween runs from 0 to 0 and serves as the pause.
            auto seq = engine::Sequence::create();
            seq.append(engine::do_anchor_pos_x(*rt, 0, 0.5f));
            seq.append(engine::do_anchor_pos_x(*rt, 0, 1.0f));
            seq.append(engine::do_anchor_pos_x(*rt, x, 0.5f));
            // Ties the whole sequence to the rect, so that the kill calls on that rect find it and
            // stop it.
            seq.set_target(rt);
        }
    }
    SetFourFrameGame();
    start_step(WaitTransition());
}

// Chooses between two layouts, with a missing engine, entry or level list giving the normal one.
// Both cases write every position, so a normal picture opened after a new four-frame one gets its
// places back; 87 and 255 are the offsets Create gave the buttons.
void UIGame::SetFourFrameGame()
{
    CGameMain* game = CGameMain::inst.get();
    XMLRoot* root = XMLRoot::inst.get();
    isNewFourFrame = game && game->levelXml && root && in_list(root->mangaList_new, game->levelXml->id);
    // The tool row is a child of this bar and moves down with it.
    if (auto* bar = bottomBar_Rect.get())
        bar->set_anchored_position(isNewFourFrame ? engine::Vec2{0, -1000} : engine::Vec2{0, 0});
    // Lowering the camera by 0.9 raises the picture on the screen, away from the bottom bar.
    if (engine::Camera* cam = CGameMain::MainCamera())
        cam->transform().set_local_position(isNewFourFrame ? engine::Vec3{0, 0, -10} : engine::Vec3{0, -0.9f, -10});
    if (auto* r = btnHint_Rect.get())
        r->set_anchored_position(isNewFourFrame ? engine::Vec2{-240, 0} : engine::Vec2{87, 0});
    if (auto* r = btnMgPaint_Rect.get())
        r->set_anchored_position(isNewFourFrame ? engine::Vec2{87, 0} : engine::Vec2{255, 0});
    if (auto* banner = gameStartImg.get())
        banner->set_enabled(!isNewFourFrame);
}

engine::Step UIGame::WaitTransition()
{
    // Without the comic screens there is no transition to wait for.
    if (!comic_cells())
        co_return;
    // The comic screens are looked up again on each check because they may go away during the
    // wait; that ends the wait too.
    co_await engine::Until{[] {
        ComicCells* comics = comic_cells();
        return !comics || comics->TransitionCompleted();
    }};
    if (ComicCells* comics = comic_cells())
        comics->CloseTransition();
}

// [Finish show and leaving]

void UIGame::HideBtn()
{
    // The pen is closed along with the buttons, so it does not stay running into the finish show.
    show(btnBack, false);
    show(itemPanel, false);
    show(btnRecover, false);
    if (CGameMain* game = CGameMain::inst.get())
        game->CloseMagicPaint();
    set_setup_gear();
}

void UIGame::gameFinish()
{
    if (SelectUI* bar = uiSelect.get())
        bar->Close();
}

// Leaves the painting screen: hides it, ends the mission, resets the tips and the pen, then
// reports the closing of a comic picture if the player left by a back button or key.
void UIGame::OnBack(std::string const& srea)
{
    // Undoes the gameCol background that showGameButton set.
    if (engine::Camera* cam = CGameMain::MainCamera())
        cam->set_background_color(Color::white());
    show(game_object(), false);
    if (auto* screens = engine::seam<MissionScreens>())
        screens->SetWindowType(3, "");
    if (SvgLoadUI* overlay = SvgLoadUI::inst.get())
        overlay->hideLoadingSVG();
    show(btnBack, false);
    show(itemPanel, false);
    show(btnRecover, false);

    // The entry goes with the mission; the comic report below still needs it.
    CGameMain* game = CGameMain::inst.get();
    // A second owner keeps the entry alive even if MissionEnd releases the engine's own pointer.
    std::shared_ptr<levelXML const> entry = game ? game->levelXml : nullptr;
    if (game)
        game->MissionEnd(srea);

    moveTime = 0;
    moveCount = 0;
    OnShowTipLb(false);
    // The engine is fetched afresh, since the pointer taken before MissionEnd may no longer be
    // valid.
    if (CGameMain* g = CGameMain::inst.get())
        g->CloseMagicPaint();
    else
        HideMagicPaintAnim();
    HideTipBlockChs();
    set_setup_gear();

    XMLRoot* root = XMLRoot::inst.get();
    int id = now_mbid();
    // The reasons "over" and "neterr" send no comic report.
    if (root && in_list(root->mangaList, id) && (srea == "btnback" || srea == "keyback")) {
        if (!entry) {
            // With no entry from the engine, the level is looked up by id and copied, so that
            // entry owns its data in both cases.
            if (levelXML const* found = root->levelXMLDict.find(id))
                entry = std::make_shared<levelXML>(*found);
        }
        auto* plots = engine::seam<ComicPlots>();
        std::string theme = plots ? plots->GetPlotTheme() : std::string();
        std::string key = entry && plots ? plots->GetComicsPicInfo(*entry) : std::string();
        // "story-chapter-position"; a picture in no episode has no key, and no report.
        std::vector<int> fields;
        size_t start = 0;
        // The test is <= so that an empty key, or one ending in a dash, still yields a last empty
        // field. "3-2-5" gives the fields 3, 2 and 5.
        while (start <= key.size()) {
            size_t end = key.find('-', start);
            std::string part = key.substr(start, end == std::string::npos ? std::string::npos : end - start);
            int v = 0;
            auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
            // A piece counts when the whole of it is a number: "5a" stops before the letter and is
            // stored as INT32_MIN, the mark for unreadable, as is an empty piece.
            fields.push_back(ec == std::errc() && p == part.data() + part.size() ? v : INT32_MIN);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        // The first field is not checked because the theme is sent in its place. For "3-2-5" the
        // report carries 2 and 4, the position being lowered by one. An empty key gives a single
        // field and ends in the warning.
        if (fields.size() >= 3 && fields[1] != INT32_MIN && fields[2] != INT32_MIN) {
            if (CAnalytics* a = analytics())
                a->OnMangaClose(theme, fields[1], fields[2] - 1);
        } else {
            engine::Log::warning("UIGame: comic picture " + std::to_string(id) + " has no episode place \"" + key
                                 + "\"");
        }
    }
    if (auto* lines = engine::seam<StoryLines>())
        lines->FinishClear();
}

// [Tool buttons]

void UIGame::refreshHint()
{
    // The text is fixed; no stock is read or counted down here.
    if (auto* t = txtHint.get())
        t->set_text("∞");
}

void UIGame::refreshMgPaint()
{
    if (auto* t = txtMgPaint.get())
        t->set_text("∞");
}

void UIGame::CheckRecoverBtn(float sz)
{
    // Outside painting the button keeps its present state.
    if (!painting())
        return;
    // The limit itself does not count: 1.5 hides the button, 1.6 shows it.
    bool want = sz > 1.5f;
    if (shown(btnRecover) != want)
        show(btnRecover, want);
}

void UIGame::onbtnHint(GameObject*)
{
    CGameMain* game = CGameMain::inst.get();
    if (!game || game->autoPaint || isMagicClick)
        return;
    // With automatic choice off and no colour picked (-1), the player gets the tip and no hint is
    // used.
    if (!auto_block_on() && SelectOne::lastOneId == -1) {
        ShowTipBlock();
        return;
    }
    // A refused hint ends here, so it is not reported as a used item.
    if (!game->hint(1))
        return;
    refreshHint();
    if (CAnalytics* a = analytics())
        a->OnAnalyticUseItem(now_mbid(), 1);
}

void UIGame::onBtnMagicPaint(GameObject*)
{
    CGameMain* game = CGameMain::inst.get();
    if (!game || isMagicClick || game->autoPaint)
        return;
    // Unlike the hint button, the pen does not stop for a missing colour; it calls GetneonNow and
    // carries on.
    if (!auto_block_on() && SelectOne::lastOneId == -1)
        game->GetneonNow(false);
    if (!game->hint(0))
        return;
    // While this is set both tool handlers return at once, so a click arriving during
    // StartMagicPaint cannot start a second use. It must be cleared again below, or both buttons
    // would stay dead.
    isMagicClick = true;
    refreshMgPaint();
    if (painting())
        game->StartMagicPaint();
    isMagicClick = false;
    game->ScaleIngCenter();
    if (CAnalytics* a = analytics())
        a->OnAnalyticUseItem(now_mbid(), 2);
}

void UIGame::onbtnRecover(GameObject*)
{
    if (CGameMain* game = CGameMain::inst.get())
        game->ScaleIngCenter();
}

void UIGame::onbtnBack(GameObject*) { OnBack("btnback"); }

void UIGame::onbtnSoftboot(GameObject*)
{
    if (CGameMain* game = CGameMain::inst.get()) {
        game->isDrawPaintTip = false;
        game->drawPaintTime = 0;
    }
    SetSoftAnim(1);
}

void UIGame::ShowMagicPaintAnim(float seconds)
{
    show(magicPaintAnim, true);
    if (auto* bar = mgAnimBar.get()) {
        auto* rt = ui::rect_of(bar);
        // A second start during a run must drop the old tween, or two tweens would drive the same
        // width.
        engine::TweenManager::kill(rt);
        rt->set_size_delta({0, 18});
        // The bar widens at an even pace to the track's 240 units, so its width shows the share of
        // time gone: 2 of 8 seconds gives 60.
        engine::do_size_delta(*rt, {240, 18}, seconds).set_ease(engine::Ease::Linear);
    }
}

void UIGame::HideMagicPaintAnim()
{
    if (auto* bar = mgAnimBar.get()) {
        auto* rt = ui::rect_of(bar);
        // Without this the running tween would go on widening the bar after the reset.
        engine::TweenManager::kill(rt);
        bar->set_fill_amount(0);
        rt->set_size_delta({0, 18});
    }
    show(magicPaintAnim, false);
}
