#include "screens/ThemeDetailUI.h"

#include "content/LoadRoot.h"
#include "screens/HomeUICon.h"
#include "screens/MyListScrollView.h"
#include "screens/ThemeDetailListVS.h"
#include "screens/UIMain.h"
#include "screens/UIMenu.h"
#include "screens/UIPlot.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

using namespace engine;
using namespace engine::ui;

namespace {

float reference_width() { return UIMain::inst ? float(UIMain::inst->UIWidth()) : float(UIMain::defaultUIWidth); }

// The page slide: the old page leaves by one reference width and the new page comes in from the
// other side, 0.3 s each at constant speed, then each page's callback runs. isLeft moves both
// to the left. A running slide of either page stops first, so a page left and entered again is
// never hidden late; a page that is not there has its callback run at once.
// FIXME: use CFunc::UIPageMove once it moves the pages (it does nothing yet).
void page_move(Handle<RectTransform> oldRect, Handle<RectTransform> newRect, bool isLeft, std::function<void()> oldCall,
               std::function<void()> newCall)
{
    float d = isLeft ? reference_width() : -reference_width();
    if (auto* o = oldRect.get()) {
        TweenManager::kill(o);
        do_anchor_pos_x(*o, -d, 0.3f).set_ease(Ease::Linear).on_complete(std::move(oldCall));
    } else if (oldCall) {
        oldCall();
    }
    if (auto* n = newRect.get()) {
        TweenManager::kill(n);
        n->set_anchored_x(d);
        do_anchor_pos_x(*n, 0, 0.3f).set_ease(Ease::Linear).on_complete(std::move(newCall));
    } else if (newCall) {
        newCall();
    }
}

// Plays the theme guide through the story player once that player offers PlayGal (which keeps
// it to once per player and to the configuration's nGuideTheme); until then there is no guide.
template<typename Plot>
void play_theme_guide(Plot* plot)
{
    if constexpr (requires { plot->PlayGal(std::string(), 0.6f, true); }) {
        if (plot)
            plot->PlayGal("Guidetheme", 0.6f, true);
    }
}

} // namespace

void ThemeDetailUI::InitData() { theRectTransform = rect_of(game_object()); }

void ThemeDetailUI::SetData(listJXXML const& data, int type)
{
    game_object()->set_active(true);
    nType = type;
    xml = data;
    if (auto* title = titleCvs.get())
        title->set_alpha(0);

    UIMain* ui = UIMain::inst.get();
    if (type == 3 && ui && ui->mainScrollView)
        oldRectTransform = ui->mainScrollView->theRectTransform;
    else if (type == 4 && ui && ui->myScrollView)
        oldRectTransform = ui->myScrollView->theRectTransform;

    auto close_menu = [] {
        if (UIMain::inst && UIMain::inst->uiMenu)
            UIMain::inst->uiMenu->Close();
    };
    // The first theme of the run fills when its slide has ended; later ones fill at once.
    bool first = sOldJXID.empty();
    std::function<void()> fill;
    if (first) {
        Handle<ThemeDetailUI> self(this);
        fill = [self] {
            if (auto* page = self.get())
                page->RefrashRewardUI();
        };
    }
    page_move(oldRectTransform, theRectTransform, true, close_menu, std::move(fill));
    if (!first)
        RefrashRewardUI();

    if (ui) {
        ui->nowWindowType2 = "ThemeDetailUI";
        ui->SetBtnSetup();
    }
}

void ThemeDetailUI::RefrashRewardUI()
{
    if (auto* t = titleTxt.get())
        t->set_text(xml.title);
    if (xml.id != sOldJXID) {
        sOldJXID = xml.id;
        bool pad = UIMain::inst && UIMain::inst->isPad;
        std::string path = "team" + (pad ? xml.cover_pad : xml.cover);
        if (LoadRoot::inst && backgroundImage)
            LoadRoot::inst->cdnLoad(path, Handle<Component>(backgroundImage.get()), true);
    }
    if (auto* list = detailList.get())
        list->SetData(xml);
    if (UIMain::inst)
        play_theme_guide(UIMain::inst->uiPlot.get());
}

void ThemeDetailUI::Open()
{
    if (auto* rt = theRectTransform.get()) {
        // A slide cut short elsewhere never leaves the page off to one side.
        TweenManager::kill(rt);
        rt->set_anchored_x(0);
    }
    game_object()->set_active(true);
    if (UIMain::inst)
        UIMain::inst->nowWindowType2 = "ThemeDetailUI";
    RefrashRewardUI();
    if (UIMain::inst)
        UIMain::inst->SetBtnSetup();
}

void ThemeDetailUI::OnClickBack()
{
    Handle<ThemeDetailUI> self(this);
    page_move(theRectTransform, oldRectTransform, false,
              [self] {
                  if (auto* page = self.get())
                      page->Close();
              },
              {});
    UIMain* ui = UIMain::inst.get();
    if (ui && ui->uiMenu)
        ui->uiMenu->ShowMain();
    if (ui && ui->mainScrollView && ui->mainScrollView->game_object()->active_in_hierarchy())
        ui->mainScrollView->PageIdTo(1);
    if (ui)
        ui->nowWindowType2 = "";
    MarkNormalPos(false);
}

void ThemeDetailUI::Close() { game_object()->set_active(false); }

void ThemeDetailUI::MarkNormalPos(bool del)
{
    if (auto* list = detailList.get(); list && list->listholder)
        list->listholder->MarkNormalPos(del);
}
