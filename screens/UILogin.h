#pragma once
// UILogin: the login window (UIMain::inst->uiLogin). It signs the player in with WeChat or QQ on
// the Android side, sends the one-time login code to the game server, applies the server's
// account (LoginMerge) and starts the login sync that UIMain drives. The login code is a
// credential: it is never logged or shown, and it is kept only until the server has answered.

#include "data/LoginMerge.h"

#include "engine/core/Component.h"
#include "engine/core/Step.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

class UILogin : public engine::Component {
public:
    using json = nlohmann::ordered_json;
    using DBData = ::DBData;
    using wxActivityResult = ::wxActivityResult;

    // "weixin" or "qq" once a button was pressed.
    std::string loginType;
    // The login code received and not answered by the server yet; "" when none.
    std::string qqdata;
    bool inited = false;

    engine::Handle<engine::ui::Button> wxBtn;
    engine::Handle<engine::ui::Button> qqBtn;
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::ui::Button> yinsiBtn;
    engine::Handle<engine::ui::Button> fuwuBtn;
    engine::Handle<engine::ui::Text> text1;
    engine::Handle<engine::ui::Text> text2;
    engine::Handle<engine::ui::Text> yinsiTxt;
    engine::Handle<engine::ui::Text> fuwuTxt;

    // Builds the window (hidden) under `parent`, covering it.
    static UILogin* Create(engine::GameObject* parent);

    void ShowMain(std::string const& router);
    void Close();
    void OnWeChatBtn();
    void OnQQBtn();
    void OnYinsiBtn();
    void OnFuwuBtn();

    // The WeChat answer (a wxActivityResult text), through the root object's "weChatLogin".
    void wxLogin(std::string const& json);
    // The QQ answer: ("ok", code) on success, (code, code) on failure.
    void commlogin(std::string const& state, std::string const& code);

    // Sends the login request and waits for its reply.
    engine::Step AutoUserData(std::string type, std::string code);
    void ReadAutoUserOK(int64_t cid, std::string const& state, std::string const& msg, json const& data,
                        json const& param);

private:
    void Init();
    void StartLogin(std::string type, char const* method);
    void Failed(int text, int reason, std::string const& state);
};
