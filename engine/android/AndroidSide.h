#pragma once
// The Android side as the app sees it: classes with static methods and fields, objects with
// methods, the runtime permissions and what the device reports of itself. One implementation is
// installed at a time (Android::install): DesktopAndroid in the app, a recording fake in tests.
// Answers come back as named messages to scene objects (Android::answer), on the main thread.

#include "engine/android/AndroidValue.h"

#include <string>

namespace engine::android {

struct DeviceInfo {
    std::string operating_system; // e.g. "Linux 6.1.0"
    std::string device_type;      // "Handheld", "Console", "Desktop" or "Unknown"
    std::string unique_identifier;
};

class AndroidSide {
public:
    virtual ~AndroidSide() = default;

    virtual bool has_class(std::string const& class_name) = 0;
    virtual AndroidValue get_static(std::string const& class_name, std::string const& field) = 0;
    virtual AndroidValue call_static(std::string const& class_name, std::string const& method,
                                     AndroidArgs const& args) = 0;
    virtual AndroidValue call(AndroidRef const& target, std::string const& method, AndroidArgs const& args) = 0;

    virtual bool has_permission(std::string const& permission) = 0;
    // Shows the system's permission dialog; the answer is read with has_permission when the app
    // regains focus.
    virtual void request_permission(std::string const& permission) = 0;

    virtual bool network_reachable() = 0;
    virtual DeviceInfo device_info() = 0;
};

} // namespace engine::android
