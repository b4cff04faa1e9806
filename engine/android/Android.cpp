/*
 * Holds the one installed Android side and passes questions on to it, with fallback answers where
 * none is installed. The stored side and its counter have no lock, so they belong to the main
 * thread. Answers travel the other way: they do not touch the side and are posted straight to the
 * engine.
 */
#include "engine/android/Android.h"

#include "engine/android/DesktopAndroid.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::android {

namespace {
std::unique_ptr<AndroidSide> s_side;
uint64_t s_generation = 0;
} // namespace

std::string to_text(AndroidValue const& value)
{
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(std::string const& s) const { return s; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(int64_t l) const { return std::to_string(l); }
        std::string operator()(double d) const
        {
            std::string s = std::to_string(d);
            // to_string gives six decimals; trailing zeros go, but one digit stays after the
            // point: 2.500000 becomes 2.5 and 3.000000 becomes 3.0.
            while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.')
                s.pop_back();
            return s;
        }
        std::string operator()(AndroidRef const& r) const
        {
            return r.is_null() ? "null" : "<" + r.class_name + "#" + std::to_string(r.id) + ">";
        }
    };
    return std::visit(Visitor{}, value);
}

AndroidSide* Android::install(std::unique_ptr<AndroidSide> side)
{
    s_side = std::move(side);
    // Uninstalling counts too, as it comes through here with null.
    ++s_generation;
    return s_side.get();
}

AndroidSide* Android::side() { return s_side.get(); }

uint64_t Android::generation() { return s_generation; }

// The result is also the null object when the side lacks the player class or the field holds
// something other than an object.
AndroidRef Android::current_activity() { return AndroidClass(kPlayerClass).get_static<AndroidRef>(kCurrentActivity); }

bool Android::has_permission(std::string const& permission)
{
    return s_side ? s_side->has_permission(permission) : true;
}

void Android::request_permission(std::string const& permission)
{
    if (s_side)
        s_side->request_permission(permission);
}

bool Android::network_reachable() { return s_side ? s_side->network_reachable() : true; }

DeviceInfo Android::device_info() { return s_side ? s_side->device_info() : desktop_device_info(); }

void Android::answer(std::string object_name, std::string method, std::string text)
{
    // Must come before instance() is used. Without an engine the message is dropped, and the
    // warning names its target but not its text.
    if (!Engine::exists()) {
        Log::warning("android: answer " + method + " for " + object_name + " without an engine");
        return;
    }
    Engine::instance().post_message(std::move(object_name), std::move(method), std::move(text));
}

} // namespace engine::android
