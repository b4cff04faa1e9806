#pragma once
// BackKeyWindow: a window of the main interface that a library above the screens builds (the
// reward notice, the gift-code and the sign-in windows). UIMain keeps it under this base; when
// the back key finds the window's name in the window-type register, it calls OnBackKey.

#include "engine/core/Component.h"

class BackKeyWindow : public engine::Component {
public:
    // What the back key does while the window holds its level of the register.
    virtual void OnBackKey() = 0;
};
