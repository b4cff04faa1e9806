#pragma once
// ThemeDetailUI: the theme page, one for the run (UIMain::inst->themeDetailUI). A full-screen
// page that slides in over the home or my-works page: the theme's cover behind a vertical list
// whose first item is the tall header (title, text, finished count and bar, completion mark)
// and whose second is the grid of the theme's pictures, and a title bar that fades in as the
// header scrolls away. Drags pass between the grid and the outer list (ThemeDetailGridVS).
//
// Set up once by InitData; SetData opens it for a theme with a slide, Open shows it again
// without one (after a picture opened from it), OnClickBack slides back to the page it came
// from, Close hides it at once.

#include "content/listJXXML.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace engine::ui {
class Button;
class CanvasGroup;
class RawImage;
class RectTransform;
class Text;
} // namespace engine::ui

class ThemeDetailListVS;

class ThemeDetailUI : public engine::Component {
public:
    // The outer list scrolls this far (its content inset) when the header has collapsed; the
    // header's last kStrip units then stay under the title bar.
    static constexpr float topFreezeSize = -663;
    static constexpr float kHeaderHeight = 825;
    static constexpr float kStrip = kHeaderHeight + topFreezeSize;

    engine::Handle<ThemeDetailListVS> detailList;
    engine::Handle<engine::ui::RawImage> backgroundImage;
    engine::Handle<engine::ui::RectTransform> theRectTransform;
    engine::Handle<engine::ui::RectTransform> oldRectTransform;
    engine::Handle<engine::ui::CanvasGroup> titleCvs;
    engine::Handle<engine::ui::Text> titleTxt;
    engine::Handle<engine::ui::Button> btnBack;
    int nType = 0;
    // The theme shown (a copy: the catalogue may be rebuilt while the page lives).
    listJXXML xml;
    std::string sOldJXID;
    // Earlier names of nType and xml.id, still read by older tests.
    int& ntype = nType;
    std::string const& themeId = xml.id;

    // Builds the page filling `parent` (a canvas), hidden until opened.
    static ThemeDetailUI* Create(engine::GameObject* parent);

    void InitData();
    // Opens the page for `data`; `type` (the list source) 3 from the home page and the banners,
    // 4 from my works.
    void SetData(listJXXML const& data, int type);
    void Open();
    void OnClickBack();
    void Close();
    // false remembers the grid's position for the next showing of the same theme, true forgets it.
    void MarkNormalPos(bool del);
    void RefrashRewardUI();

protected:
};
