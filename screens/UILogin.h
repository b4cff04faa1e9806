#pragma once
// UILogin: the login panel. Stand-in until it is built: the root object reads whether a QQ
// login answer is pending when the app resumes.
// FIXME: replaced by the login panel.

#include "engine/core/Component.h"

#include <string>

class UILogin : public engine::Component {
public:
    // The QQ login answer that has arrived and not been used yet; "" when none.
    std::string qqdata;

    void wxLogin(std::string const& code) {}
};
