#pragma once
// What the sound player asks of the device-side user state (UserData.inst, data/): whether the
// user lets the phone vibrate. Without a user state it does not.

class VibrateSetting {
public:
    static constexpr char const* seam_name = "VibrateSetting";
    virtual ~VibrateSetting() = default;

    // UserData.inst.setupVibrate is 1.
    virtual bool vibrateOn() = 0;
};
