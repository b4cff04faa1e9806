/*
 * Plays one named block of a story document at a time and tidies up when it ends. Create builds a
 * hidden player; PlayGal decides whether the block may play, records it and schedules OnPlayPlot,
 * which starts it in the flowchart. The block's end or a failed start leads to CloseGal, which
 * hides the player and runs what waited for the scene. sPlot names the current block and m_run its
 * run, 0 meaning none.
 */
#include "comics/UIPlot.h"

#include "content/XMLRoot.h"
#include "content/configJson.h"
#include "content/levelXML.h"
#include "data/UserData.h"
#include "painting/CGameMain.h"
#include "screens/UIFinish.h"
#include "screens/UIMain.h"

#include "engine/anim/DialogBox.h"
#include "engine/anim/Flowchart.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr char const* kInvoke = "OnPlayPlot";

// Without a configuration the result is 0, which PlayGal treats as switched off.
int config_switch(int configJson::*field)
{
    XMLRoot const* root = XMLRoot::inst.get();
    return root && root->config ? (*root->config).*field : 0;
}

void run_continuation()
{
    UIMain* ui = UIMain::inst.get();
    if (!ui || !ui->OnPlotPlayCompletedCallback)
        return;
    // Moved out and cleared before the call, so that it runs once and a continuation that starts
    // another scene can store its own callback without losing it.
    auto then = std::move(ui->OnPlotPlayCompletedCallback);
    ui->OnPlotPlayCompletedCallback = nullptr;
    then();
}

} // namespace

UIPlot* UIPlot::Create(GameObject* parent, std::string const& name, std::filesystem::path const& document)
{
    GameObject* root = ui::ui_stretch(name, parent);
    auto* plot = root->add_component<UIPlot>();
    // The backdrop the scene plays over; the dialog box lies above it.
    GameObject* stage = ui::ui_stretch("stage", root);
    stage->add_component<ui::Image>()->set_color(Color{0.06f, 0.05f, 0.1f, 0.55f});
    stage->set_active(false);
    plot->stage = stage;
    GameObject* say = ui::ui_stretch("saydialog", root);
    auto* box = anim::DialogBox::create(say);
    box->set_asset_folder(document.parent_path());
    plot->saydialog = say;
    say->set_active(false);
    auto* flow = root->add_component<anim::Flowchart>();
    plot->galgame = flow;
    if (!document.empty()) {
        if (auto loaded = flow->load_file(document); !loaded)
            Log::error("UIPlot: story " + name + " not read: " + loaded.error().message);
    }
    root->set_active(false);
    return plot;
}

anim::DialogBox* UIPlot::dialogBox() const
{
    GameObject* say = saydialog.get();
    return say ? say->get_component_in_children<anim::DialogBox>(true) : nullptr;
}

// A refusal returns before anything is changed or recorded. True means the scene is scheduled, not
// that it has played. An empty name plays testBlock and is not recorded.
bool UIPlot::PlayGal(std::string const& blockName, float delay, bool isPlayOnce)
{
    if (!blockName.empty()) {
        UserData* user = UserData::inst.get();
        if (isPlayOnce && user) {
            auto const& played = user->szPlot.get();
            if (std::find(played.begin(), played.end(), blockName) != played.end())
                return false;
        }
        if (blockName == "Guidetheme" && config_switch(&configJson::nGuideTheme) != 1)
            return false;
        if (blockName == "Guidecomplete" && config_switch(&configJson::nGuideComplete) != 1)
            return false;
        if (blockName == "Guidead" && config_switch(&configJson::nGuideAd) != 1)
            return false;
        // Repeats are kept: the stored list has always grown with every play.
        if (user) {
            user->szPlot.ref().push_back(blockName);
            user->needsave = true;
        }
    }
    inited = true;
    game_object()->set_active(true);
    if (auto* say = saydialog.get())
        say->set_active(true);
    anim::Flowchart::set_active_dialog_box(dialogBox());
    sPlot = blockName.empty() ? testBlock : blockName;
    fdelay = delay;
    // A second call within the delay replaces the first; otherwise the older timer would start the
    // new block too early.
    cancel_invoke(kInvoke);
    Handle<UIPlot> self(this);
    invoke(kInvoke, fdelay, [self] {
        if (auto* p = self.get())
            p->OnPlayPlot();
    });
    return true;
}

void UIPlot::OnPlayPlot()
{
    if (auto* s = stage.get())
        s->set_active(true);
    anim::Flowchart* flow = galgame.get();
    if (!flow || !flow->has_block(sPlot)) {
        // Nothing would ever end this scene: end it now, so the back key and whatever waits for
        // the scene are not held.
        Log::error("UIPlot: " + game_object()->name() + " has no story block \"" + sPlot + "\"");
        CloseGal();
        return;
    }
    // A block still running from an earlier start is replaced without ending the new one.
    if (m_run != 0) {
        m_run = 0;
        flow->stop_all();
    }
    // The active dialog box is shared between players, and another one may have claimed it during
    // the delay.
    anim::Flowchart::set_active_dialog_box(dialogBox());
    // The number ties the end callback to this start: if run 4 is replaced by run 5, a late end of
    // run 4 fails the comparison. It is set before execute_block so that a block ending within
    // that call is recognised.
    uint64_t run = m_next_run++;
    m_run = run;
    Handle<UIPlot> self(this);
    if (!flow->execute_block(sPlot, [self, run] {
            UIPlot* p = self.get();
            if (p && p->m_run == run)
                p->CloseGal();
        })) {
        m_run = 0;
        Log::error("UIPlot: story block \"" + sPlot + "\" did not start");
        CloseGal();
    }
}

void UIPlot::CloseGal()
{
    cancel_invoke(kInvoke);
    bool was_running = m_run != 0;
    // Cleared before stop_block, so an end reported by the stop itself does not enter CloseGal
    // again.
    m_run = 0;
    if (auto* flow = galgame.get(); flow && was_running)
        flow->stop_block(sPlot);
    if (auto* box = dialogBox())
        box->clear();
    if (auto* say = saydialog.get())
        say->set_active(false);
    if (auto* s = stage.get())
        s->set_active(false);
    // Hidden before the continuation runs: that may show this same player again, and hiding it
    // afterwards would undo that.
    game_object()->set_active(false);

    // A story cut off because the interface is going away runs nothing that waited on it: what
    // it would open may already be gone.
    for (GameObject const* o = game_object(); o; o = o->parent())
        if (o->is_destroying())
            return;

    // A copy, because a continuation can call PlayGal and overwrite sPlot. If "1-1-Scene" led
    // straight to "1-1-Finish" on this player, testing sPlot below would match the new block
    // before it had played.
    std::string block = sPlot;
    if (block == UIFinish::kGuideBlock) {
        if (UIMain::inst && UIMain::inst->uiFinish)
            UIMain::inst->uiFinish->ShowBtn();
    } else if (block == "1-1-Scene") {
        run_continuation();
    }
    // "1-3-Finish" matches, but the continuation runs only when the mission's picture is listed in
    // mangaList_new.
    if (block.find("Finish") != std::string::npos) {
        CGameMain const* game = CGameMain::inst.get();
        XMLRoot const* root = XMLRoot::inst.get();
        if (game && game->levelXml && root) {
            auto const& list = root->mangaList_new;
            if (std::find(list.begin(), list.end(), game->levelXml->id) != list.end())
                run_continuation();
        }
    }
}
