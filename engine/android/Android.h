#pragma once
// Calls to the Android side by class and method name. Without an installed side every call does
// nothing and gives the result type's default ("", false, 0, the null object), which is what the
// app expects when it runs without its Android layer.
//
//     AndroidClass utils("com.vornel.tools.CommonUtils");
//     std::string name = utils.call_static<std::string>("getChannelName", activity.ref(), "CHANNEL_NAME");
//     AndroidObject activity = Android::current_activity();
//     activity.call("startWeb", url, tag);
//
// Main thread only, except Android::answer, which may be called from any thread.

#include "engine/android/AndroidSide.h"

#include <memory>
#include <string>

namespace engine::android {

class Android {
public:
    // The class whose static field "currentActivity" holds the activity the engine runs in.
    static constexpr char const* kPlayerClass = "com.vornel.host.GamePlayer";
    static constexpr char const* kCurrentActivity = "currentActivity";

    // Installs `side`, replacing the one before; null uninstalls. Returns the installed side.
    static AndroidSide* install(std::unique_ptr<AndroidSide> side);
    static void uninstall() { install(nullptr); }
    static AndroidSide* side();
    // Counts installations, so handles taken from one side are not reused with the next.
    static uint64_t generation();
    static bool available() { return side() != nullptr; }

    // The engine's current activity; the null object without an Android side.
    static AndroidRef current_activity();

    // Runtime permissions; without an Android side nothing needs asking, so all are granted.
    static bool has_permission(std::string const& permission);
    static void request_permission(std::string const& permission);
    // Without an Android side the device counts as connected.
    static bool network_reachable();
    static DeviceInfo device_info();

    // Delivers an answer of the Android side: the message `method` with `text` to the scene
    // object `object_name`, on the main thread in the next frame.
    static void answer(std::string object_name, std::string method, std::string text = "");
};

template<typename R>
R result_as(AndroidValue const& value)
{
    if constexpr (std::is_void_v<R>)
        return;
    else
        return value_as<R>(value);
}

// An object of the Android side. Null objects answer every call with the default.
class AndroidObject {
public:
    AndroidObject() = default;
    AndroidObject(AndroidRef ref) : m_ref(std::move(ref)) {}

    AndroidRef const& ref() const { return m_ref; }
    bool is_null() const { return m_ref.is_null(); }

    template<typename R = void, typename... Args>
    R call(std::string const& method, Args&&... args) const
    {
        AndroidSide* s = Android::side();
        if (!s || m_ref.is_null())
            return result_as<R>(AndroidValue{});
        return result_as<R>(s->call(m_ref, method, AndroidArgs{to_value(std::forward<Args>(args))...}));
    }

private:
    AndroidRef m_ref;
};

inline AndroidValue to_value(AndroidObject const& object) { return object.ref(); }

// A class of the Android side, for its static methods and fields.
class AndroidClass {
public:
    explicit AndroidClass(std::string name) : m_name(std::move(name)) {}

    std::string const& name() const { return m_name; }
    bool available() const
    {
        AndroidSide* s = Android::side();
        return s && s->has_class(m_name);
    }

    template<typename R = void, typename... Args>
    R call_static(std::string const& method, Args&&... args) const
    {
        AndroidSide* s = Android::side();
        if (!s || !s->has_class(m_name))
            return result_as<R>(AndroidValue{});
        return result_as<R>(s->call_static(m_name, method, AndroidArgs{to_value(std::forward<Args>(args))...}));
    }

    template<typename R>
    R get_static(std::string const& field) const
    {
        AndroidSide* s = Android::side();
        if (!s || !s->has_class(m_name))
            return R{};
        return value_as<R>(s->get_static(m_name, field));
    }

private:
    std::string m_name;
};

} // namespace engine::android
