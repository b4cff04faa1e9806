#pragma once
// AwardTip: the reward notice. It announces one pending reward entry of the item manager: a
// title, the icon of the item key (or the granted picture in its frame), a line with the count
// and a main button. Closing it by any button or by the back key confirms the entry to the item
// manager, which applies it and announces the next one, so queued rewards show one after the
// other. A hidden panel of the main interface (UIMain::inst->uiAwardTip); it holds "AwardTip" in
// level 4 of the window-type register while it shows.
//
// It also installs the painting screen's fly-in hooks (where it starts and where it lands).

#include "screens/BackKeyWindow.h"

#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class RawImage;
class RectTransform;
class Text;
} // namespace engine::ui

class AwardTip : public BackKeyWindow {
public:
    // Largest side of the granted picture, in canvas units.
    static constexpr float kSvgSide = 530;

    engine::Handle<engine::ui::Image> backBg;
    engine::Handle<engine::ui::RectTransform> contentRect;
    engine::Handle<engine::ui::Text> dengIcon;
    engine::Handle<engine::ui::Text> mofaIcon;
    engine::Handle<engine::ui::Text> adfreeIcon;
    engine::Handle<engine::ui::RawImage> svgIcon;
    engine::Handle<engine::ui::Text> titleTxt;
    engine::Handle<engine::ui::Image> oneImg;
    engine::Handle<engine::ui::Image> moreImg;
    engine::Handle<engine::ui::Text> svgNumTxt;
    engine::Handle<engine::ui::Text> descTxt;
    engine::Handle<engine::ui::Button> okBtn;
    engine::Handle<engine::ui::Text> okTxt;
    engine::Handle<engine::ui::Button> txtBtn;
    engine::Handle<engine::ui::Text> txtBtnTxt;
    engine::Handle<engine::ui::Button> clsBtn;
    bool inited = false;
    bool isAnim = false;
    std::string sReason;

    // Builds the notice (hidden) under `parent`, covering it.
    static AwardTip* Create(engine::GameObject* parent);

    // Opens the notice for one entry: title, item key, count, main button label, whether to
    // animate, grant reason, picture address under the content root (for "svg") and second
    // button label ("" hides the second button).
    void OnShowTip(std::string const& title, std::string const& type, int num, std::string const& btntxt1, bool isanim,
                   std::string const& sreason, std::string const& iconurl, std::string const& btntxt2);
    // Closes the notice and confirms its entry.
    void OnTxtBtn();
    void OnBackKey() override { OnTxtBtn(); }
    void OnImgBtn();
    // The granted picture has loaded: it is shown at most kSvgSide on its longer side.
    void SvgLoadBack();
    void OnInit();

    // World position of the hint-bulb icon (hint true) or the magic-pen icon.
    std::optional<engine::Vec3> IconPosition(bool hint) const;

protected:
    void on_destroy() override;

private:
    void ApplyLayout(std::string const& type, int num, std::string const& iconurl, float& height);

    // An entry is announced and not yet confirmed; a second tap while the notice scales away
    // must not confirm it again.
    bool m_open = false;
    // The group of the three item icons (hidden for pictures) and of the picture.
    engine::Handle<engine::GameObject> m_itemGroup;
    engine::Handle<engine::GameObject> m_svgGroup;
    engine::Handle<engine::GameObject> m_numBadge;
};
