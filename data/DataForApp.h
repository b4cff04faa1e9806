#pragma once
// The player records' answers to the app's widgets: the user's vibration setting and the
// one-shot flags' store (UserData.inst). Installed by the composition root.

#include "app/seams/OnlyOnceState.h"
#include "app/seams/VibrateSetting.h"

class DataForApp : public VibrateSetting, public OnlyOnceState {
public:
    bool vibrateOn() override;
    OnlyOnceStorage* storage() override;
};
