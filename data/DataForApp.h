#pragma once
// The player records' answers to the app's widgets: the user's vibration setting
// (UserData.inst). Installed by the composition root.

#include "app/seams/VibrateSetting.h"

class DataForApp : public VibrateSetting {
public:
    bool vibrateOn() override;
};
