#pragma once
// UIYesNo: the confirm dialog: a title, a text and a yes and a no button with their captions and
// callbacks, laid out from the top down so that the card is only as tall as what it shows. An
// empty caption hides its button. Opening writes "UIYesNo" into level 4 of the window-type
// register; Close clears it (the back key closes the dialog through the register).

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <any>
#include <functional>
#include <string>

class UIYesNo : public engine::Component {
public:
    using YesCallBack = std::function<void(std::any)>;
    using NoCallBack = std::function<void(std::any)>;

    engine::Handle<engine::ui::Image> bgImg;
    engine::Handle<engine::ui::Text> txtTitle;
    engine::Handle<engine::ui::Text> txtDesc;
    engine::Handle<engine::ui::Text> txtYes;
    engine::Handle<engine::ui::Text> txtNo;
    engine::Handle<engine::ui::Button> btnYes;
    engine::Handle<engine::ui::Button> btnNo;
    YesCallBack yesCall;
    NoCallBack noCall;
    std::any yesParam;
    std::any noParam;
    bool inited = false;
    bool isNeedShut = false;

    // Builds the dialog (hidden) under `parent`, covering it.
    static UIYesNo* Create(engine::GameObject* parent);

    void ShowYesNo(std::string const& stitle, std::string const& sdesc, std::string const& syes, std::string const& sno,
                   YesCallBack yesfun = nullptr, std::any yesparm = {}, NoCallBack nofun = nullptr,
                   std::any noparm = {}, bool isshut = true);
    void onbtnYes(engine::GameObject* obj);
    void onbtnNo(engine::GameObject* obj);
    void Close();
};
