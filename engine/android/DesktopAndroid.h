#pragma once
// The Android side on a desktop: what a desktop can serve, and the "no" answer for the rest.
//   - store channel, version code and name from the settings "channel", "version_code" and
//     "version_name";
//   - "saveToAlbum" copies the file into the gallery folder (setting "gallery", default the
//     XDG pictures folder's "colorbynumber") and answers "SaveMediaOK";
//   - web pages and downloads open in the browser (xdg-open) when there is one, else are logged;
//   - the store's review flow opens the store page of the setting "store_page" (nothing when empty);
//   - permissions are granted; the advertisement aggregator starts but never fills;
//   - WeChat and QQ login answer with their failure messages;
//   - the deep link is the setting "deeplink" (the --deeplink flag);
//   - the analytics hub and the attribution services write to the analytics sink.
// Every other call returns null, which reads as "", false or 0.

#include "engine/android/AndroidSide.h"

#include <filesystem>
#include <functional>
#include <string>

namespace engine::android {

// The class and method names of the Android layer.
namespace names {
inline constexpr char const* kAdsClass = "com.vornel.ads.AdsManager";
inline constexpr char const* kAnalyticsClass = "com.vornel.analytics.Analytics";
inline constexpr char const* kCommonUtilsClass = "com.vornel.tools.CommonUtils";
inline constexpr char const* kActivityClass = "com.vornel.host.GameActivity";
inline constexpr char const* kContextClass = "com.vornel.host.AppContext";
} // namespace names

struct DesktopAndroidOptions {
    // The scene objects the answers are addressed to.
    std::string ads_object = "AdsManager";    // the advertisement wrapper's object
    std::string bridge_object = "AdsManager"; // the bridge's object (QQ login answers)
    std::string root_object = "gameRoot";     // the root object (WeChat login answers)
    // Opens an address in the browser; the default runs xdg-open, or logs when there is none
    // or the run is headless.
    std::function<void(std::string const& url)> open_url;
    // Empty: the setting "gallery", else the default gallery folder.
    std::filesystem::path gallery_dir;
};

class DesktopAndroid : public AndroidSide {
public:
    explicit DesktopAndroid(DesktopAndroidOptions options = {});

    // Installs a DesktopAndroid and returns it.
    static DesktopAndroid* install(DesktopAndroidOptions options = {});

    bool has_class(std::string const& class_name) override;
    AndroidValue get_static(std::string const& class_name, std::string const& field) override;
    AndroidValue call_static(std::string const& class_name, std::string const& method,
                             AndroidArgs const& args) override;
    AndroidValue call(AndroidRef const& target, std::string const& method, AndroidArgs const& args) override;

    bool has_permission(std::string const& permission) override { return true; }
    void request_permission(std::string const& permission) override {}
    bool network_reachable() override;
    DeviceInfo device_info() override;

    std::filesystem::path gallery_dir() const;
    // The hub's distinct id of this install, made once and kept under the data folder.
    std::string distinct_id();

    static std::filesystem::path default_gallery_dir();

private:
    AndroidValue call_activity(std::string const& method, AndroidArgs const& args);
    AndroidValue call_ads(std::string const& method, AndroidArgs const& args);
    AndroidValue call_hub(std::string const& method, AndroidArgs const& args);
    AndroidValue call_utils(std::string const& method, AndroidArgs const& args);
    void save_to_album(AndroidArgs const& args);
    void open(std::string const& url, std::string const& why);

    DesktopAndroidOptions m_options;
};

// What a desktop reports of itself: the kernel name and release, "Desktop", and an identifier
// derived from the machine id (a digest, so the machine id itself never leaves the host).
DeviceInfo desktop_device_info();

// Addresses from content or configuration reach the browser only as web pages: anything else
// (another program's scheme, an option for the opener, a local file that is no page) is refused.
bool is_web_address(std::string const& url);
// A page of a content root served from disk: a "file://" address of an existing .html or .htm
// file (its query is the page's own and is kept).
bool is_local_page(std::string const& url);
// Runs the desktop's opener (xdg-open, else x-www-browser or sensible-browser) on a web address
// or a local page, without a shell; false when there is none or the address is refused.
bool open_with_system_browser(std::string const& url);
// Opens a web page for a screen (`who` names it in the log): in the system browser; logged when
// headless, and warned about when no browser is found. Other addresses are refused with an error.
void open_web_page(std::string const& url, std::string const& who);
// Replaces the browser for open_web_page; tests record the pages instead.
inline std::function<void(std::string const&)> web_page_opener;

} // namespace engine::android
