#pragma once
// UIMenu: the bottom tab bar. It switches the main screen between the comic tab (1), the home
// page (2) and the my-works page (4), sliding the old page out and the new one in, and keeps
// the current tab while a picture or a full-screen page hides the bar.

#include "content/configJson.h"
#include "screens/UIMenuOne.h"

#include "engine/core/Component.h"

#include <optional>

namespace engine::ui {
class Image;
class RectTransform;
class ToggleGroup;
} // namespace engine::ui

class UIMenu : public engine::Component {
public:
    engine::Handle<UIMenuOne> menu1;
    engine::Handle<UIMenuOne> menu2;
    engine::Handle<UIMenuOne> menu3;
    engine::Handle<UIMenuOne> menu4;
    engine::Handle<engine::ui::ToggleGroup> tgroup;
    engine::Handle<UIMenuOne> nowOne;
    engine::Handle<UIMenuOne> lastOne;
    engine::Handle<engine::ui::Image> tgroupBg;
    engine::Handle<engine::ui::RectTransform> theRectTransform;
    engine::Handle<engine::ui::RectTransform> oldRectTransform;
    engine::Handle<engine::ui::RectTransform> newRectTransform;
    std::optional<BannerXML> BannerGradColor;

    // Builds the bar along the bottom of `parent` (a canvas), Fun::MenuHeight tall, hidden.
    static UIMenu* Build(engine::GameObject* parent);

    void InitMenu();
    void SelectOne(UIMenuOne* one);
    void ShowMain();
    void Close();
    void RefreshMyUI();
    void RefreshMainUI();
    void SaveGradImg(BannerXML const& model) { BannerGradColor = model; }

    // The page of a tab number, and its show and hide operations.
    static engine::ui::RectTransform* PageOf(int menuNo);
    static void ShowPage(int menuNo);
    static void HidePage(int menuNo);
};
