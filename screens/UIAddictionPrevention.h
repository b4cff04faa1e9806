#pragma once
// UIAddictionPrevention: the real-name form of the minors' protection (UIMain::inst->uiaddPrevent).
// The player's legal name and identity-card number go to the identity-check service in a signed
// request; a match stores the age in UserData.fcmAge, and a minor is shown the quit notice
// (UIMain::ShowFcmNew). The name and the number are personal data: they are sent, never logged
// or stored.

#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>

class UIAddictionPrevention : public engine::Component {
public:
    using json = nlohmann::ordered_json;

    struct Records {
        int valid = 0;
        std::string birthday;
        int adult = -1;

        // Whole years from the birthday to the server date; 0 for a future or unreadable date.
        int getAge() const;
    };

    // The service's reply.
    struct ResCode {
        int code = 0;
        Records records;
        std::string msg;

        static engine::Result<ResCode> Read(std::string_view text);
    };

    static constexpr int kChecked = 6000;

    engine::Handle<engine::ui::InputField> NameF;
    engine::Handle<engine::ui::InputField> CertificatesIF;
    engine::Handle<engine::ui::Button> butcommit;
    bool inited = false;

    // Builds the form (hidden) under `parent`, covering it.
    static UIAddictionPrevention* Create(engine::GameObject* parent);

    void OnShowUI();
    bool Showing() const;
    void onCommitEvent();
    void getfcmAPI(std::string const& uName, std::string const& nNo);
    void fcmCheckCallback(int64_t cid, std::string const& state, std::string const& msg, json const& data,
                          json const& param);
    void Close();

    // The signed body of an identity check, members in the service's order.
    static std::string BuildBody(std::string const& name, std::string const& cardNo, std::string const& distinctId);
    // Settings: the service's address ("fcm_server"), the key shared with it ("fcm_sign_key",
    // never logged) and the app's package name ("package_name").
    static std::string ServiceUrl();
    static std::string SignKey();
    static std::string PackageName();
};
