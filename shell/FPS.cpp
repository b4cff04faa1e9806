/*
 * Averages the frame rate over short windows, hands each finished average to the user data and
 * shows it in an overlay with optional test buttons. The overlay objects are built once at start
 * and held by handles; after that update() switches them on or off and refreshes the text. The
 * flags showFps and showButton are plain state that update() compares with the objects, so a
 * change made through the DebugOverlay seam shows at the next update. A button click comes back by
 * caption into OnTestButton, which acts on the painting component, the story player or the test
 * login.
 */
#include "shell/FPS.h"

#include "app/CFunc.h"
#include "app/EventTriggerListener.h"
#include "comics/UIPlot.h"
#include "data/CWebRequest.h"
#include "data/NetLiving.h"
#include "data/UserData.h"
#include "painting/CGameMain.h"
#include "painting/SelectOne.h"
#include "screens/UILogin.h"
#include "screens/UIMain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Seam.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/render/Quality.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace engine;
using namespace engine::ui;

namespace {

// Over every other canvas.
constexpr int kOverlayOrder = 1000;
constexpr float kButtonWidth = 170;
constexpr float kButtonHeight = 80;
constexpr float kGap = 10;

} // namespace

void FPS::start()
{
    timeleft = updateInterval;
    BuildOverlay();
}

void FPS::awake() { engine::install_seam<DebugOverlay>(this); }

// The overlay is created without a parent, so it has to be destroyed here by hand. The handle
// gives null if start() never ran or the object is already gone.
void FPS::on_destroy()
{
    engine::uninstall_seam<DebugOverlay>(this);
    if (auto* o = overlay.get())
        o->destroy();
}

void FPS::BuildOverlay()
{
    // A canvas without a scaler: its units are window pixels, as the immediate-mode rectangles.
    GameObject* root = GameObject::create<RectTransform>("FPSOverlay");
    // Layer 5 is the one the UI camera's culling mask (1 << 5) selects.
    root->set_layer(5);
    root->add_component<Canvas>()->set_sorting_order(kOverlayOrder);
    overlay = root;

    Text* t = ui_text("fpsTxt", root, {{680, 50}, {20, -5}, {0, 1}, {0, 1}}, fpsTxt, fontStyle.fontSize,
                      fontStyle.color, TextAnchor::UpperLeft);
    t->set_horizontal_wrap(HorizontalWrap::Overflow);
    t->set_raycast_target(false);
    label = t;

    GameObject* row = ui_rect("buttons", root, {{0, 0}, {20, -60}, {0, 1}, {0, 1}});
    buttonRow = row;
    // The click handlers hold a handle instead of this, so a click that arrives after the
    // component is gone does nothing.
    Handle<FPS> self(this);
    for (char const* caption : kButtons) {
        GameObject* b = ui_rect(caption, row, {{kButtonWidth, kButtonHeight}, {}, {0, 1}, {0, 1}});
        b->add_component<engine::ui::Image>()->set_color({0.2f, 0.2f, 0.2f, 0.7f});
        Text* l = ui_text("Text", b, {{kButtonWidth - 8, kButtonHeight}}, caption, 26, Color::white());
        l->set_raycast_target(false);
        b->add_component<Button>();
        // The caption doubles as the button's identity: OnTestButton compares this same text, so a
        // caption changed in kButtons needs its branch changed too.
        std::string name = caption;
        EventTriggerListener::Get(b)->onClick = [self, name](GameObject*) {
            if (auto* s = self.get())
                s->OnTestButton(name);
        };
    }
    row->set_active(showButton);
    LayoutButtons();
    root->set_active(showFps);
}

// Places the children of the button row on a grid in child order, and does the work again only
// when the overlay's width has changed. The stored width starts at -1, so the first real width
// gets through.
void FPS::LayoutButtons()
{
    GameObject* row = buttonRow.get();
    auto* root = rect_of(overlay.get());
    if (!row || !root)
        return;
    // As many buttons a row as the window is wide.
    float width = root->rect().width;
    if (width == m_laidOutWidth)
        return;
    m_laidOutWidth = width;
    // 20 is the row's left offset, and one gap is added because the last column needs none after
    // it. A width of 1080 gives 1070 / 180, so 5 columns; the button with i = 6 then lands at x
    // 180, y -90. The lower bound of 1 keeps the modulo below from dividing by zero in a narrow
    // window.
    int columns = std::max(1, int((width - 20 + kGap) / (kButtonWidth + kGap)));
    int i = 0;
    for (auto const& c : row->children()) {
        if (auto* rt = rect_of(c.get()))
            rt->set_anchored_position(
                {float(i % columns) * (kButtonWidth + kGap), -float(i / columns) * (kButtonHeight + kGap)});
        ++i;
    }
}

void FPS::update()
{
    // The rate the user sees: frames by the wall clock, as the host measured them (headless
    // too, where the game clock is simulated), whatever the game's time scale.
    float dt = Time::real_frame_seconds();
    // A stopped clock has no rate; counting it would divide by zero.
    if (dt > 0) {
        timeleft -= dt;
        // Rates are summed, not times, so fpsNum is the mean of the single frames' rates: frames
        // of 0.01 s and 0.02 s give (100 + 50) / 2 = 75.
        accum += 1.0f / dt;
        ++frames;
    }
    if (timeleft <= 0 && frames > 0) {
        fpsNum = accum / float(frames);
        // A new window gets the full interval; the time by which the last frame overran the old
        // one is not carried over.
        timeleft = updateInterval;
        accum = 0;
        frames = 0;
        // Truncated as a whole rate: a steady 60 measured as 59.99998 is still 60.
        if (NetLiving::inst && UserData::inst)
            UserData::inst->WriteFps(int(fpsNum + 1e-3f));
    }
    if (showFps) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "FPS:%.0f , Quality:%d", double(fpsNum), engine::render::quality());
        fpsTxt = buf;
    }
    if (auto* o = overlay.get()) {
        if (o->active_self() != showFps)
            o->set_active(showFps);
        if (auto* row = buttonRow.get(); row && row->active_self() != showButton)
            row->set_active(showButton);
        if (showFps && showButton)
            LayoutButtons();
        if (showFps)
            if (auto* t = label.get())
                t->set_text(fpsTxt);
    }
}

// Sets both painting fields together and does nothing while no painting component exists. The
// factor is stored even when smoothing is switched off.
void FPS::SetSmoothing(bool on, float factor)
{
    if (auto* g = CGameMain::inst.get()) {
        g->lerpMove = on;
        g->lerpexp = factor;
    }
}

void FPS::OnTestButton(std::string const& caption)
{
    if (caption == "自动涂色开关") {
        CGameMain* g = CGameMain::inst.get();
        if (!g)
            return;
        // Decided before autoPaint flips, and whichever way it is about to flip.
        if (UserData::inst && UserData::inst->setupPaintTool.get() == 2 && SelectOne::lastOneId == -1)
            g->GetneonNow(false);
        g->autoPaint = !g->autoPaint;
    } else if (caption == "平滑30") {
        SetSmoothing(true, 30);
    } else if (caption == "60") {
        SetSmoothing(true, 60);
    } else if (caption == "100") {
        SetSmoothing(true, 100);
    } else if (caption == "500") {
        SetSmoothing(true, 500);
    } else if (caption == "平滑关闭") {
        SetSmoothing(false, 100);
    } else if (caption == "GalTest") {
        if (UIMain::inst && UIMain::inst->uiPlot)
            UIMain::inst->uiPlot->PlayGal("", 0, true);
    } else if (caption == "Wechat") {
        TestLogin();
    }
}

// The open id and avatar can be overridden in the settings. The ordered json keeps the keys in the
// order they are assigned here.
std::string FPS::TestLoginBody()
{
    auto& s = Settings::instance();
    nlohmann::ordered_json j;
    j["pt"] = "weixin";
    j["openid"] = s.get_string("debug_openid", "debug-openid-0001");
    j["Nickname"] = CFunc::EncodeBase64("测试用户");
    j["AvatarURL"] = s.get_string("debug_avatar", "");
    return j.dump();
}

void FPS::TestLogin()
{
    CWebRequest* web = CWebRequest::inst.get();
    if (!web)
        return;
    // Captures nothing and looks the login screen up when the answer arrives, so an answer that
    // comes after the screen is gone is dropped.
    CWebRequest::WebSaveQueBack done = [](int64_t cid, std::string const& state, std::string const& msg,
                                          nlohmann::ordered_json const& data, nlohmann::ordered_json const& param) {
        if (UIMain::inst && UIMain::inst->uiLogin)
            UIMain::inst->uiLogin->ReadAutoUserOK(cid, state, msg, data, param);
    };
    web->start_step(web->saveQueue("commlogin", TestLoginBody(), std::move(done), nlohmann::ordered_json()));
}
