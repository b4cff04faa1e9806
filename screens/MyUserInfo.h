#pragma once
// MyUserInfo: the player's profile header on the my-works page. Stand-in until it is built.
// FIXME: replaced by the profile header.

#include "engine/core/Component.h"

#include <string>

class MyUserInfo : public engine::Component {
public:
    std::string loginError;

    void RefreshUserInfo() {}
    // The sync progress line (texts 1122 and 1124 with the counts of the player object).
    void ShowLoginBar() {}
    void ShowLoginError(std::string const& error) { loginError = error; }
};
