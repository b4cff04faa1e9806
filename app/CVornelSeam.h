#pragma once
// What the settings tip asks of the Android-side bridge (CVornel.inst, platform/): open the app's
// system settings page. The bridge installs the hook when it comes up; without it the tap does
// nothing.

#include <functional>

struct CVornelSeam {
    static inline std::function<void()> doAppSetting;

    static void DoAppSetting()
    {
        if (doAppSetting)
            doAppSetting();
    }
    static void Reset() { doAppSetting = nullptr; }
};
