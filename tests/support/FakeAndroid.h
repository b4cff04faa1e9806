#pragma once
// A recording Android side for tests: every call is recorded with its arguments, answers are
// scripted by method name, permissions and the network are switches, and answers of the
// Android side can be injected as messages. The classes and objects are those of the desktop
// side (engine/android/DesktopAndroid.h), so code under test finds the same names.

#include "engine/android/Android.h"
#include "engine/android/DesktopAndroid.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace cbn_test {

struct AndroidCall {
    std::string target; // class name for static calls, the object's class for object calls
    std::string method;
    engine::android::AndroidArgs args;
    bool is_static = false;

    std::string arg_text(size_t i) const;
    // "method(arg, arg)" with the arguments' texts.
    std::string str() const;
};

class FakeAndroid : public engine::android::AndroidSide {
public:
    using Answer = std::function<engine::android::AndroidValue(engine::android::AndroidArgs const&)>;

    static engine::android::AndroidRef const kActivity;
    static engine::android::AndroidRef const kContext;
    static engine::android::AndroidRef const kAds;
    static engine::android::AndroidRef const kHub;

    FakeAndroid();
    // Installs a new fake as the Android side; it lives until the side is uninstalled.
    static FakeAndroid* install();

    // Scripted answers: a fixed value or a function of the arguments, by method name.
    void answer(std::string const& method, engine::android::AndroidValue value);
    void answer(std::string const& method, Answer fn);
    // Without the class, static calls to it and its static fields are unavailable.
    void remove_class(std::string const& class_name) { m_classes.erase(class_name); }
    // No current activity (the static field reads null).
    void remove_activity() { m_activity_present = false; }

    void set_permission(std::string const& permission, bool granted);
    int permission_requests(std::string const& permission) const;
    bool reachable = true;

    std::vector<AndroidCall> const& calls() const { return m_calls; }
    std::vector<AndroidCall> calls_to(std::string const& method) const;
    int count(std::string const& method) const { return int(calls_to(method).size()); }
    void clear_calls() { m_calls.clear(); }

    // An answer of the Android side, delivered now (deliver) or in the next frame (post).
    static bool deliver(std::string const& object, std::string const& method, std::string const& text = "");
    static void post(std::string const& object, std::string const& method, std::string const& text = "");

    // AndroidSide
    bool has_class(std::string const& class_name) override;
    engine::android::AndroidValue get_static(std::string const& class_name, std::string const& field) override;
    engine::android::AndroidValue call_static(std::string const& class_name, std::string const& method,
                                              engine::android::AndroidArgs const& args) override;
    engine::android::AndroidValue call(engine::android::AndroidRef const& target, std::string const& method,
                                       engine::android::AndroidArgs const& args) override;
    bool has_permission(std::string const& permission) override;
    void request_permission(std::string const& permission) override;
    bool network_reachable() override { return reachable; }
    engine::android::DeviceInfo device_info() override { return {"TestOS 1", "Handheld", "test-device-id"}; }

private:
    engine::android::AndroidValue scripted(std::string const& method, engine::android::AndroidArgs const& args);

    std::set<std::string> m_classes;
    bool m_activity_present = true;
    std::map<std::string, Answer> m_answers;
    std::map<std::string, bool> m_permissions;
    std::map<std::string, int> m_requests;
    std::vector<AndroidCall> m_calls;
};

// An engine fixture with a fresh FakeAndroid installed for each test.
class FakeAndroidFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    FakeAndroid* fake = nullptr;
};

} // namespace cbn_test
