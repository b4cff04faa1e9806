/*
 * Runs the theme page through opening, filling, reshowing and leaving. InitData must come first,
 * because the slides move the rect it stores. SetData records the theme and the page to return to,
 * and RefrashRewardUI fills the title, cover and list from that record; Open fills from it again
 * without taking a new theme. sOldJXID, the id last filled in, decides both whether the cover is
 * requested and whether an opening counts as the first.
 */
#include "screens/ThemeDetailUI.h"

#include "app/CFunc.h"
#include "content/LoadRoot.h"
#include "screens/HomeUICon.h"
#include "screens/MyListScrollView.h"
#include "screens/ThemeDetailListVS.h"
#include "screens/UIMain.h"
#include "screens/UIMenu.h"
#include "screens/seams/ComicStory.h"

#include "engine/core/Seam.h"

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

// The theme guide on the guide player; the player keeps it to once per player and to the
// configuration's nGuideTheme.
void play_theme_guide()
{
    if (auto* story = engine::seam<ComicStory>())
        story->PlayGal("Guidetheme", 0.6f, true);
}

} // namespace

void ThemeDetailUI::InitData() { theRectTransform = rect_of(game_object()); }

void ThemeDetailUI::SetData(listJXXML const& data, int type)
{
    game_object()->set_active(true);
    nType = type;
    xml = data;
    // The bar may still be faded in from the last showing.
    if (auto* title = titleCvs.get())
        title->set_alpha(0);

    // Any other type, or a missing scroll view, leaves oldRectTransform as the previous opening
    // set it.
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
        // The callback holds a handle, not the bare pointer, so it does nothing if the page is
        // gone by the time it runs.
        Handle<ThemeDetailUI> self(this);
        fill = [self] {
            if (auto* page = self.get())
                page->RefrashRewardUI();
        };
    }
    CFunc::UIPageMove(oldRectTransform, theRectTransform, true, close_menu, std::move(fill));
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
    // The cover is requested only when the id changes: opening one theme twice in a row asks for
    // it once, while the title and list are refreshed both times.
    if (xml.id != sOldJXID) {
        sOldJXID = xml.id;
        bool pad = UIMain::inst && UIMain::inst->isPad;
        std::string path = "team" + (pad ? xml.cover_pad : xml.cover);
        if (LoadRoot::inst && backgroundImage)
            LoadRoot::inst->cdnLoad(path, Handle<Component>(backgroundImage.get()), true);
    }
    if (auto* list = detailList.get())
        list->SetData(xml);
    play_theme_guide();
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
    // The page's guide, waiting or playing, goes with the page.
    if (auto* story = engine::seam<ComicStory>())
        story->StopGal("Guidetheme");
    Handle<ThemeDetailUI> self(this);
    // Close is left to a callback of the slide; hiding the page here would take it off the screen
    // before it moved.
    CFunc::UIPageMove(theRectTransform, oldRectTransform, false,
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
    // Keeps the grid's position, so that opening the same theme again can return to it.
    MarkNormalPos(false);
}

void ThemeDetailUI::Close() { game_object()->set_active(false); }

void ThemeDetailUI::MarkNormalPos(bool del)
{
    // The holder is null until the list has made its panel view; there is then no position to
    // keep.
    if (auto* list = detailList.get(); list && list->listholder)
        list->listholder->MarkNormalPos(del);
}
