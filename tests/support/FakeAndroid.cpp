/*
 * Takes the place of the Android side: it records the calls the app makes and answers them from
 * what the test has scripted. A call is logged first, then answered by a built-in object for a few
 * well-known methods or by the scripted answer for its name. Permissions are a separate table that
 * the test fills. Messages go the other way, into the app, through deliver and post.
 */
#include "tests/support/FakeAndroid.h"

#include "engine/core/Engine.h"

namespace cbn_test {

using engine::android::AndroidArgs;
using engine::android::AndroidRef;
using engine::android::AndroidValue;
namespace names = engine::android::names;

AndroidRef const FakeAndroid::kActivity{1, names::kActivityClass};
AndroidRef const FakeAndroid::kContext{2, names::kContextClass};
AndroidRef const FakeAndroid::kAds{3, names::kAdsClass};
AndroidRef const FakeAndroid::kHub{4, names::kAnalyticsClass};

std::string AndroidCall::arg_text(size_t i) const
{
    // An index past the last argument gives an empty string, so a test can compare without
    // checking the count.
    return i < args.size() ? engine::android::to_text(args[i]) : std::string();
}

std::string AndroidCall::str() const
{
    std::string out = method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i)
            out += ", ";
        out += engine::android::to_text(args[i]);
    }
    return out + ")";
}

FakeAndroid::FakeAndroid()
    : m_classes{engine::android::Android::kPlayerClass, names::kAdsClass, names::kAnalyticsClass,
                names::kCommonUtilsClass}
{}

// The bridge owns the fake; the returned pointer is a plain view that is valid only until the
// bridge is uninstalled.
FakeAndroid* FakeAndroid::install()
{
    auto fake = std::make_unique<FakeAndroid>();
    auto* raw = fake.get();
    engine::android::Android::install(std::move(fake));
    return raw;
}

// Answers are keyed by the method name alone, so one covers that name on every class, for static
// and instance calls alike. A later answer replaces the earlier one.
void FakeAndroid::answer(std::string const& method, AndroidValue value)
{
    m_answers[method] = [value](AndroidArgs const&) { return value; };
}

void FakeAndroid::answer(std::string const& method, Answer fn) { m_answers[method] = std::move(fn); }

void FakeAndroid::set_permission(std::string const& permission, bool granted) { m_permissions[permission] = granted; }

int FakeAndroid::permission_requests(std::string const& permission) const
{
    auto it = m_requests.find(permission);
    return it == m_requests.end() ? 0 : it->second;
}

std::vector<AndroidCall> FakeAndroid::calls_to(std::string const& method) const
{
    std::vector<AndroidCall> out;
    for (auto const& c : m_calls) {
        if (c.method == method)
            out.push_back(c);
    }
    return out;
}

// Goes straight through the running engine and returns its result, while post takes the bridge's
// own answer path and returns nothing.
bool FakeAndroid::deliver(std::string const& object, std::string const& method, std::string const& text)
{
    return engine::Engine::instance().send_message(object, method, text);
}

void FakeAndroid::post(std::string const& object, std::string const& method, std::string const& text)
{
    engine::android::Android::answer(object, method, text);
}

bool FakeAndroid::has_class(std::string const& class_name) { return m_classes.count(class_name) > 0; }

AndroidValue FakeAndroid::get_static(std::string const& class_name, std::string const& field)
{
    // The current activity is the only static field known here; with the activity marked absent it
    // reads as an empty value, like an unknown field.
    if (class_name == engine::android::Android::kPlayerClass && field == engine::android::Android::kCurrentActivity)
        return m_activity_present ? AndroidValue(kActivity) : AndroidValue{};
    return {};
}

AndroidValue FakeAndroid::scripted(std::string const& method, AndroidArgs const& args)
{
    auto it = m_answers.find(method);
    return it == m_answers.end() ? AndroidValue{} : it->second(args);
}

AndroidValue FakeAndroid::call_static(std::string const& class_name, std::string const& method, AndroidArgs const& args)
{
    // Recorded before it is answered, so a call without a scripted answer shows up in the log too.
    m_calls.push_back({class_name, method, args, true});
    // A scripted "instance" takes precedence over the built-in objects, and being keyed by name it
    // replaces both the ads and the analytics one.
    if (method == "instance" && class_name == names::kAdsClass && !m_answers.count(method))
        return kAds;
    if (method == "instance" && class_name == names::kAnalyticsClass && !m_answers.count(method))
        return kHub;
    return scripted(method, args);
}

AndroidValue FakeAndroid::call(AndroidRef const& target, std::string const& method, AndroidArgs const& args)
{
    m_calls.push_back({target.class_name, method, args, false});
    if (method == "getApplicationContext" && !m_answers.count(method))
        return kContext;
    return scripted(method, args);
}

// A permission the test has not set counts as denied.
bool FakeAndroid::has_permission(std::string const& permission)
{
    auto it = m_permissions.find(permission);
    return it != m_permissions.end() && it->second;
}

// Only counts the request; nothing is granted until the test calls set_permission.
void FakeAndroid::request_permission(std::string const& permission) { ++m_requests[permission]; }

void FakeAndroidFixture::SetUp()
{
    EngineFixture::SetUp();
    fake = FakeAndroid::install();
}

void FakeAndroidFixture::TearDown()
{
    // Uninstalling destroys the fake, so the pointer is cleared, and the engine is taken down only
    // after that.
    engine::android::Android::uninstall();
    fake = nullptr;
    EngineFixture::TearDown();
}

} // namespace cbn_test
