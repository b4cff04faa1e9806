/*
 * Answers calls into the Android layer with what a desktop has: settings, files, a browser, the
 * log and the analytics sink. Static calls hand out fixed object references; a later instance call
 * is routed by comparing its target with those references, then by method name within the handler
 * for that object. Results go back as the returned value or through Android::answer, which
 * addresses a named scene object. Names that match nothing end in an empty AndroidValue. The free
 * functions at the end describe the host and check addresses before a browser starts, and they
 * work without an installed DesktopAndroid.
 */
#include "engine/android/DesktopAndroid.h"

#include "engine/analytics/AnalyticsSink.h"
#include "engine/android/Android.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/storage/Storage.h"

#include <openssl/evp.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

// POSIX leaves this declaration to the program. The spawn call below passes it on so that the
// browser inherits this process's environment, including the display variables it needs.
extern char** environ;

namespace engine::android {

// [SECTION] Objects and arguments

namespace {

// These objects have no state behind them, just an id and a class name. call() tells targets apart
// by comparing with them, so the ids must stay distinct. kContext has no branch there, so a call
// on it yields an empty value.
AndroidRef const kActivity{1, names::kActivityClass};
AndroidRef const kContext{2, names::kContextClass};
AndroidRef const kAds{3, names::kAdsClass};
AndroidRef const kHub{4, names::kAnalyticsClass};

// A missing argument reads as an empty string, so handlers can index without first checking how
// many arguments came.
std::string text_arg(AndroidArgs const& args, size_t i)
{
    return i < args.size() ? value_as<std::string>(args[i]) : std::string();
}

int32_t int_arg(AndroidArgs const& args, size_t i) { return i < args.size() ? value_as<int32_t>(args[i]) : 0; }

// Each byte becomes two lowercase digits, high half first. MD5 gives 16 bytes, so the text has 32
// characters, the length distinct_id() expects of a stored id.
std::string md5_hex(std::string_view text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

// XDG_PICTURES_DIR from the environment or the user-dirs file, else ~/Pictures.
std::filesystem::path xdg_pictures_dir()
{
    std::filesystem::path home = std::getenv("HOME") ? std::getenv("HOME") : "/tmp";
    // The second test treats a variable that is set but empty like one that is unset.
    if (char const* env = std::getenv("XDG_PICTURES_DIR"); env && *env)
        return env;
    std::filesystem::path config = std::getenv("XDG_CONFIG_HOME") && *std::getenv("XDG_CONFIG_HOME")
                                       ? std::filesystem::path(std::getenv("XDG_CONFIG_HOME"))
                                       : home / ".config";
    std::ifstream in(config / "user-dirs.dirs");
    std::string line;
    // A file that cannot be opened yields no lines, so the search falls through to the default at
    // the end.
    while (std::getline(in, line)) {
        constexpr std::string_view key = "XDG_PICTURES_DIR=";
        if (line.rfind(key, 0) != 0)
            continue;
        std::string value = line.substr(key.size());
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // relative_path() drops the leading slash, since joining with an absolute path would
        // discard home. With home /home/u, "$HOME/Pics" is cut to "/Pics", then "Pics", and gives
        // /home/u/Pics.
        if (value.rfind("$HOME", 0) == 0)
            return home / std::filesystem::path(value.substr(5)).relative_path();
        // A relative value is passed over and the search goes on with the next line.
        if (!value.empty() && value.front() == '/')
            return value;
    }
    return home / "Pictures";
}

} // namespace

// [SECTION] Set-up

DesktopAndroid::DesktopAndroid(DesktopAndroidOptions options) : m_options(std::move(options)) {}

DesktopAndroid* DesktopAndroid::install(DesktopAndroidOptions options)
{
    auto side = std::make_unique<DesktopAndroid>(std::move(options));
    // Taken before the move, because Android::install receives the ownership. The caller gets a
    // plain pointer that it must not delete.
    auto* raw = side.get();
    Android::install(std::move(side));
    return raw;
}

std::filesystem::path DesktopAndroid::default_gallery_dir() { return xdg_pictures_dir() / "colorbynumber"; }

std::filesystem::path DesktopAndroid::gallery_dir() const
{
    if (!m_options.gallery_dir.empty())
        return m_options.gallery_dir;
    // Looked up on each call rather than kept in a member, so a changed setting counts from the
    // next save on.
    auto setting = Settings::instance().get_string("gallery", "");
    return setting.empty() ? default_gallery_dir() : std::filesystem::path(setting);
}

// Rests on the "offline" setting alone. No connection is probed, so true does not prove that a
// server can be reached.
bool DesktopAndroid::network_reachable() { return !Settings::instance().get_bool("offline", false); }

DeviceInfo DesktopAndroid::device_info() { return desktop_device_info(); }

std::string DesktopAndroid::distinct_id()
{
    auto file = Storage::data_dir() / "android" / "distinct_id";
    // The length test rejects a cut-off or edited file: an id with a trailing newline has 33
    // characters and is replaced by a new one.
    if (auto text = read_text_file(file); text.is_ok() && text.value().size() == 32)
        return text.value();
    std::random_device rd;
    std::string id = md5_hex(std::to_string(rd()) + std::to_string(rd()) + std::to_string(rd()));
    // A failed write is logged and the id is still returned. Nothing holds it in memory, so the
    // next call would then make a different one.
    if (auto written = write_file_atomic(file, id); written.is_error())
        Log::error(written.error().message);
    return id;
}

// [SECTION] Classes and static members

bool DesktopAndroid::has_class(std::string const& class_name)
{
    // The activity and context classes are absent because callers reach those objects through the
    // player class's static field and getApplicationContext, not by class name.
    return class_name == Android::kPlayerClass || class_name == names::kAdsClass || class_name == names::kAnalyticsClass
           || class_name == names::kCommonUtilsClass;
}

AndroidValue DesktopAndroid::get_static(std::string const& class_name, std::string const& field)
{
    if (class_name == Android::kPlayerClass && field == Android::kCurrentActivity)
        return kActivity;
    return {};
}

AndroidValue DesktopAndroid::call_static(std::string const& class_name, std::string const& method,
                                         AndroidArgs const& args)
{
    if (method == "instance" && class_name == names::kAdsClass)
        return kAds;
    if (method == "instance" && class_name == names::kAnalyticsClass)
        return kHub;
    // Here the class alone decides: its methods are static, so call_utils gets the method name
    // without any target object.
    if (class_name == names::kCommonUtilsClass)
        return call_utils(method, args);
    return {};
}

AndroidValue DesktopAndroid::call(AndroidRef const& target, std::string const& method, AndroidArgs const& args)
{
    if (target == kActivity)
        return call_activity(method, args);
    if (target == kAds)
        return call_ads(method, args);
    if (target == kHub)
        return call_hub(method, args);
    return {};
}

// [SECTION] The activity

AndroidValue DesktopAndroid::call_activity(std::string const& method, AndroidArgs const& args)
{
    if (method == "getApplicationContext")
        return kContext;
    // This branch and the later ones without a return of their own end in the empty value at the
    // bottom. What they have to report goes out through Android::answer.
    if (method == "saveToAlbum") {
        save_to_album(args);
    } else if (method == "startWeb") {
        open(text_arg(args, 0), "web page");
    } else if (method == "getWebLinkData") {
        return Settings::instance().get_string("deeplink", "");
    } else if (method == "WechatLogin") {
        // No WeChat here: the answer of a client that is not installed.
        Android::answer(m_options.root_object, "weChatLogin", R"({"msg":"-1","data":""})");
    } else if (method == "qqLogin") {
        Android::answer(m_options.bridge_object, "LoginFailed", "-1");
    } else if (method == "startStoreReview") {
        std::string page = Settings::instance().get_string("store_page", "");
        if (page.empty())
            Log::info("android: no store page is set (setting \"store_page\")");
        // Needs no guard for an empty page, because open() ignores an empty address.
        open(page, "store page");
    } else if (method == "startShop" || method == "joinQQGroup" || method == "startSettingPage"
               || method == "scheduleNotificationByRandomGroup") {
        // The log line sets these known methods apart from unknown names, which pass silently.
        Log::info("android: " + method + " is not served on a desktop");
    }
    return {};
}

void DesktopAndroid::save_to_album(AndroidArgs const& args)
{
    // saveToAlbum(gameObjectName, gameFuncName, context, filePath, mediaType)
    std::string object = text_arg(args, 0);
    std::string func = text_arg(args, 1);
    // Argument 2, the context, is skipped because a file copy has no use for it.
    std::filesystem::path source = text_arg(args, 3);
    int type = int_arg(args, 4);
    // The whole file is read before anything is written, so an unreadable source leaves the
    // gallery untouched.
    auto bytes = read_file(source);
    if (bytes.is_error()) {
        Log::error("DesktopAndroid: cannot read the file to save to the gallery: " + source.string());
        return;
    }
    // Keeps the last path component, so /a/b/pic.png lands directly in the gallery folder as
    // pic.png. A later save with the same file name goes to the same target.
    auto name = source.filename();
    if (name.empty())
        name = type == 1 ? "video.mp4" : "picture.png";
    auto target = gallery_dir() / name;
    if (auto written = write_file_atomic(target, bytes.value()); written.is_error()) {
        Log::error("DesktopAndroid: cannot save to the gallery: " + written.error().message);
        return;
    }
    Log::info("android: saved " + target.string());
    // Reached after the copy has been written; both error paths return earlier. Without an object
    // or a function name there is nowhere to send the answer.
    if (!object.empty() && !func.empty())
        Android::answer(object, func);
}

void DesktopAndroid::open(std::string const& url, std::string const& why)
{
    if (url.empty())
        return;
    // The hook replaces open_web_page as a whole, including its address check and its log lines,
    // so it receives the address just as the caller passed it.
    if (m_options.open_url) {
        m_options.open_url(url);
        return;
    }
    open_web_page(url, "android: " + why);
}

// [SECTION] The advertisement aggregator

AndroidValue DesktopAndroid::call_ads(std::string const& method, AndroidArgs const& args)
{
    if (method == "initAds") {
        Android::answer(m_options.ads_object, "Callback", "INIT_SUCCEED");
    } else if (method == "loadSplash") {
        // The aggregator asks, and no network has an advertisement for a desktop.
        Android::answer(m_options.ads_object, "Callback", "SPLASH_REQUEST");
        // Must follow the request answer, since it reports how that request ended.
        Android::answer(m_options.ads_object, "Callback", "SPLASH_FAILED");
    } else if (method == "hasRewardVideo") {
        return false;
    }
    return {};
}

// [SECTION] The analytics hub and the attribution services

AndroidValue DesktopAndroid::call_hub(std::string const& method, AndroidArgs const& args)
{
    using analytics::AnalyticsSink;
    using analytics::RecordType;
    // For events, argument 0 is the name and argument 1 the properties. User records have no event
    // name, so argument 0 is already the properties. The attribution and tracking events pass
    // nullopt, which says that there are no properties at all.
    if (method == "logThinkingDataEvent")
        AnalyticsSink::write("hub", RecordType::Track, text_arg(args, 0), text_arg(args, 1));
    else if (method == "setThinkingDataUserProperty")
        AnalyticsSink::write("hub", RecordType::UserSet, "", text_arg(args, 0));
    else if (method == "setThinkingDataUserOnce")
        AnalyticsSink::write("hub", RecordType::UserSetOnce, "", text_arg(args, 0));
    else if (method == "logAdjustEvent")
        AnalyticsSink::write("attribution", RecordType::Track, text_arg(args, 0), std::nullopt);
    else if (method == "setTrackingEvent")
        AnalyticsSink::write("tracking", RecordType::Track, text_arg(args, 0), std::nullopt);
    else if (method == "getThinkingDataDistinctId")
        return distinct_id();
    return {};
}

// [SECTION] The utilities class

AndroidValue DesktopAndroid::call_utils(std::string const& method, AndroidArgs const& args)
{
    auto& settings = Settings::instance();
    // The key is the second argument. Any key other than this one gives an empty string, not the
    // channel.
    if (method == "getChannelName")
        return text_arg(args, 1) == "CHANNEL_NAME" ? settings.get_string("channel", "desktop") : std::string();
    if (method == "getVerName")
        return settings.get_string("version_name", "1.0.0");
    // Narrowed to int32_t, the integer type int_arg() also reads from a value, so the setting has
    // to fit into 32 bits.
    if (method == "getVersionCode")
        return int32_t(settings.get_int("version_code", 1));
    // Nothing is fetched here; the address is handed to the browser, which does the download.
    if (method == "downloadApk")
        open(text_arg(args, 0), "download");
    else if (method == "vibrator")
        Log::info("android: vibrate");
    return {};
}

// [SECTION] The host

DeviceInfo desktop_device_info()
{
    DeviceInfo info;
    utsname u{};
    if (uname(&u) == 0)
        info.operating_system = std::string(u.sysname) + " " + u.release;
    else
        info.operating_system = "Linux";
    info.device_type = "Desktop";
    std::ifstream in("/etc/machine-id");
    std::string machine;
    std::getline(in, machine);
    // The prefix makes the digest differ from a plain MD5 of the machine id. When that id cannot
    // be read, the system name and release are hashed instead, so the identifier then changes with
    // a kernel update.
    info.unique_identifier = md5_hex("colorbynumber:" + (machine.empty() ? info.operating_system : machine));
    return info;
}

bool is_web_address(std::string const& url) { return url.starts_with("https://") || url.starts_with("http://"); }

bool is_local_page(std::string const& url)
{
    constexpr std::string_view scheme = "file://";
    if (!url.starts_with(scheme))
        return false;
    std::string path = url.substr(scheme.size(), url.find_first_of("?#") - scheme.size());
    std::filesystem::path file(path);
    std::string ext = file.extension().string();
    std::error_code ec;
    return file.is_absolute() && (ext == ".html" || ext == ".htm") && std::filesystem::is_regular_file(file, ec);
}

void open_web_page(std::string const& url, std::string const& who)
{
    if (url.empty())
        return;
    // Comes before the replacement opener and the headless branch, so a refused address is refused
    // in those modes too.
    if (!is_web_address(url) && !is_local_page(url)) {
        Log::error(who + ": not a web address, not opened: " + url);
        return;
    }
    if (web_page_opener) {
        web_page_opener(url);
        return;
    }
    if (Settings::instance().get_bool("headless", false))
        Log::info(who + ": open " + url);
    else if (!open_with_system_browser(url))
        Log::warning(who + ": no browser was found to open " + url);
}

bool open_with_system_browser(std::string const& url)
{
    // Repeats the check of open_web_page because this function can also be called directly.
    if (!is_web_address(url) && !is_local_page(url)) {
        Log::error("open_with_system_browser: not a web address, not opened: " + url);
        return false;
    }
    static constexpr char const* kTools[] = {"xdg-open", "x-www-browser", "sensible-browser"};
    static constexpr char const* kDirs[] = {"/usr/bin/", "/usr/local/bin/", "/bin/"};
    std::string tool;
    char const* name = nullptr;
    // Tool order outranks folder order: xdg-open in /bin/ is chosen before x-www-browser in
    // /usr/bin/. PATH is not consulted.
    for (auto const* t : kTools) {
        for (auto const* d : kDirs) {
            std::error_code ec;
            if (std::filesystem::exists(std::string(d) + t, ec)) {
                tool = std::string(d) + t;
                name = t;
                break;
            }
        }
        // The inner break leaves just the folder loop, so the outer one has to stop here as well.
        if (name)
            break;
    }
    if (!name)
        return false;
    // posix_spawn takes pointers to non-const characters, hence these writable copies. The address
    // stays a single argument whatever characters it holds.
    std::string arg0 = name;
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    // Reaped on the side, so the browser never leaves a zombie behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    // True means that the opener was started, not that a page appeared; its exit status is
    // dropped.
    return true;
}

} // namespace engine::android
