// CVornel
//   [SECTION] Life cycle
//   [SECTION] Calls to the activity
//   [SECTION] Storage permission
//   [SECTION] Messages and the web-view bridge
//   [SECTION] Advertisements and attribution

#include "platform/CVornel.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "app/Language.h"
#include "app/OnlyOnce.h"
#include "app/globalData.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "platform/CAnalytics.h"
#include "platform/RMSDK/AdsManager.h"
#include "platform/RMSDK/Analytics.h"
#include "platform/RMSDK/CommonUtils.h"
#include "platform/detail/PlayerState.h"
#include "platform/seams/MainInterface.h"
#include "platform/seams/PaintingEngine.h"

#include "engine/core/Seam.h"

namespace {

// Looked up afresh at each use and tested for null by the callers, so a report made while the
// analytics component is absent is skipped.
CAnalytics* analytic() { return CAnalytics::inst.get(); }

// The interface may come and go during the run, so the seam is asked on each call and the pointer
// is not kept in a member.
MainInterface* screens() { return engine::seam<MainInterface>(); }

} // namespace

// [SECTION] Life cycle

void CVornel::awake()
{
    // The first object to wake takes inst. A later one leaves it alone, and on_destroy releases it
    // only for the object it names.
    if (!inst)
        inst = this;
    // Survives scene loads: nothing here unloads a scene, so the object simply stays.
    DB::Create();
    // Fetched once and kept for the object's life. The methods that call the activity test this
    // member for null first and otherwise return their fallback value.
    AndroidMain = RMSDK::AndroidManager::currentlyActivity();

    // The lambdas fit the members to the one handler signature. SaveMediaOK has no use for the
    // payload, so it is dropped here.
    register_message("SaveMediaOK", [this](std::string const&) { SaveMediaOK(); });
    register_message("LoginSucceeded", [this](std::string const& s) { LoginSucceeded(s); });
    register_message("LoginFailed", [this](std::string const& s) { LoginFailed(s); });
    register_message("ReceiveMsg", [this](std::string const& s) { ReceiveMsg(s); });
    register_message("ReachabilityCallback", [this](std::string const& s) { ReachabilityCallback(s); });
    register_message("OnkeyEventTextChange", [this](std::string const& s) { OnkeyEventTextChange(s); });
    // These names get a handler with an empty body: the messages are accepted and change nothing.
    for (char const* quiet : {"dologin", "OnClickShowSoftKeyboard", "OnClickHideSoftKeyboard", "closeLoading",
                              "InitAdsTime", "ShowGDPRDialog"})
        register_message(quiet, [](std::string const&) {});
}

void CVornel::start()
{
    using RMSDK::AdsManager;
    // An assignment: it replaces an earlier assigned handler, never the ones others added.
    AdsManager::onGetAdvertismentID.assign([](std::string const& id) { Fun::LogError("获取到的广告id" + id); });
    // Pairs each parameterless event with the text to log, so one loop can subscribe them all.
    struct Line {
        RMSDK::Event<>* event;
        char const* text;
    };
    Line const lines[] = {
        {&AdsManager::onRewardRequest, "激励视频正在加载中"}, {&AdsManager::onRewardLoadFialed, "激励视频加载失败"},
        {&AdsManager::onRewardLoaded, "激励加载成功"},        {&AdsManager::onRewardOpen, "激励打开"},
        {&AdsManager::onSplashRequest, "开屏正在请求中"},     {&AdsManager::onSplashLoadedFailed, "开屏加载失败"},
        {&AdsManager::onSplashLoaded, "开屏加载成功"},        {&AdsManager::onSplashImpression, "开屏展示成功"},
    };
    for (auto const& line : lines) {
        // A string of its own for each handler: the lambda copies it and depends on neither the
        // loop variable nor the local table.
        std::string text = line.text;
        // The id is the only way to take this one handler off again, so it is stored beside its
        // event for on_destroy.
        m_adHandlers.emplace_back(line.event, line.event->add([text] { Fun::Log(text); }));
    }
}

void CVornel::on_destroy()
{
    // The events are static and outlive this component. Without the removal the log handlers would
    // stay subscribed, and a second CVornel would make each state appear twice in the log.
    for (auto [event, id] : m_adHandlers)
        event->remove(id);
    m_adHandlers.clear();
    // A duplicate that goes away must not clear the handle of the object still in use.
    if (inst.get() == this)
        inst.reset();
}

// [SECTION] Calls to the activity

void CVornel::SaveMedia(std::string const& gameObjectName, std::string const& gameFuncName, std::string const& filePath,
                        RMSDK::MediaType mediaType)
{
    if (AndroidMain.is_null())
        return;
    // The media type crosses to Java as a 32-bit integer, so the numeric values of the enum are
    // part of the contract with the activity's method.
    AndroidMain.call("saveToAlbum", gameObjectName, gameFuncName, RMSDK::AndroidManager::GetContext(), filePath,
                     int32_t(mediaType));
}

void CVornel::StartWeb(std::string const& url, std::string const& args)
{
    if (!AndroidMain.is_null())
        AndroidMain.call("startWeb", url, args);
}

// The result is false only when the package name is empty and the player's channel is "douyin".
// Otherwise it is true, also when the activity is null and no call was made.
bool CVornel::startShop(std::string const& shopPckName)
{
    // With "" and channel "douyin" the method stops here; with "" and another channel, or no user
    // record, the empty name is passed on. A given name skips the channel test altogether.
    if (shopPckName.empty()) {
        tbl_user* user = platform_detail::user();
        if (user && user->channel.get() == "douyin")
            return false;
    }
    if (!AndroidMain.is_null())
        AndroidMain.call("startShop", shopPckName);
    return true;
}

std::string CVornel::checkStore(std::string const& fixShops)
{
    // A caller cannot tell a missing activity from an empty reply, since both arrive as "".
    if (AndroidMain.is_null())
        return "";
    return AndroidMain.call<std::string>("checkStore", fixShops);
}

// True means the review request was handed to the activity; it says nothing about whether a review
// was shown or written.
bool CVornel::showStore()
{
    if (AndroidMain.is_null())
        return false;
    AndroidMain.call("startStoreReview");
    return true;
}

void CVornel::joinQQGroup()
{
    XMLRoot* loader = platform_detail::loader();
    // Without a loader this is a null JSON value, which the lambda below reads as having no
    // members.
    nlohmann::ordered_json group = loader ? loader->Config().qqgroup : nlohmann::ordered_json();
    // The tests come before the indexing because operator[] on this non-const value would insert a
    // missing key, and would throw on a string or a number.
    auto member = [&](char const* key) {
        return group.is_object() && group.contains(key) ? CFunc::ObjToStr(group[key]) : std::string();
    };
    // "qq" only decides whether there is a group to join; the value handed to the activity is
    // "code".
    if (member("qq").empty() || AndroidMain.is_null())
        return;
    AndroidMain.call("joinQQGroup", member("code"));
}

std::string CVornel::deepLink()
{
    if (AndroidMain.is_null())
        return "";
    return AndroidMain.call<std::string>("getWebLinkData");
}

void CVornel::doAppSetting()
{
    if (!AndroidMain.is_null())
        AndroidMain.call("startSettingPage");
}

void CVornel::SchedulePush(std::string const& str)
{
    if (!AndroidMain.is_null())
        AndroidMain.call("scheduleNotificationByRandomGroup", str);
}

std::string CVornel::GetChannelName()
{
    // Only a non-empty name counts as cached. After an empty answer the next call asks the SDK
    // helper again.
    if (!_GetChannelName.empty())
        return _GetChannelName;
    _GetChannelName = RMSDK::CommonUtils::GetChannelName("CHANNEL_NAME");
    return _GetChannelName;
}

// [SECTION] Storage permission

bool CVornel::CheckStoragePermission(int ntype)
{
    // True tells the caller to save at once. False means the save has to wait: ntype is remembered
    // and ResumeStorage starts that save after a grant.
    if (engine::android::Android::has_permission(kStoragePermission)) {
        nStorageStep = 2;
        return true;
    }
    // The last request was denied, so the tip is shown as well. The request below is still made,
    // and the step goes back to 1.
    if (nStorageStep == 3) {
        if (auto* s = screens())
            s->ShowPhoneSetTip(Language::GetLang(1028), Language::GetLang(1029));
    }
    // Step and type are stored before the request, so that a focus change caused by the system's
    // dialog already finds them.
    nStorageStep = 1;
    nStorageType = ntype;
    engine::android::Android::request_permission(kStoragePermission);
    return false;
}

void CVornel::on_application_focus(bool focused)
{
    // The return of the focus serves as the signal that the permission dialog was answered. In
    // steps 0, 2 and 3 no request is pending, and a focus gain does nothing.
    if (focused && nStorageStep == 1)
        ResumeStorage();
}

void CVornel::ResumeStorage()
{
    // The permission is read again because the focus event carries no answer. The step leaves 1
    // either way, so the next focus gain does not resume a second time.
    bool granted = engine::android::Android::has_permission(kStoragePermission);
    nStorageStep = granted ? 2 : 3;
    if (!granted)
        return;
    MainInterface* ui = screens();
    if (ui)
        ui->ClosePhoneSetTip();
    // The save itself runs while the first argument is evaluated; this lambda only logs a false
    // result. The && in the calls stops at a null owner, which therefore counts as not resumed.
    auto run = [](bool resumed, char const* what) {
        if (!resumed)
            engine::Log::warning(std::string("CVornel: the save of ") + what + " is not there to resume");
    };
    // For example, CheckStoragePermission(3) sets step 1 and type 3; once the permission is
    // granted, the step becomes 2 and onbtnSavepic runs. A type outside 2 to 5 resumes nothing.
    switch (nStorageType) {
    case 2: {
        PaintingEngine* painting = engine::seam<PaintingEngine>();
        run(painting && painting->OnRecording_2(), "the replay video");
        break;
    }
    case 3:
        run(ui && ui->onbtnSavepic(), "the completion screen");
        break;
    case 4:
        run(ui && ui->LoadSaveImageOK(), "the info screen's picture");
        break;
    case 5:
        run(ui && ui->onbtnSave(), "the info screen's progress picture");
        break;
    default:
        break;
    }
    // The pending save is used up. After a denial this line is not reached, and the old type stays
    // until the next check overwrites it.
    nStorageType = 0;
}

// [SECTION] Messages and the web-view bridge

void CVornel::SaveMediaOK()
{
    if (auto* s = screens())
        s->ShowToast(Language::GetLang(1124));
}

void CVornel::LoginSucceeded(std::string const& data)
{
    // The login code is a credential: its length is logged, never the text.
    Fun::Log("LoginSucceeded (" + std::to_string(data.size()) + " bytes)");
    // The state "ok" marks success, and the code travels unchanged as the second argument.
    if (auto* s = screens())
        s->commlogin("ok", data);
}

void CVornel::LoginFailed(std::string const& st)
{
    // A failure brings no code, so its text fills both the state and the code.
    if (auto* s = screens())
        s->commlogin(st, st);
}

void CVornel::ReachabilityCallback(std::string const& st) { Fun::Log(st); }

void CVornel::OnkeyEventTextChange(std::string const& text)
{
    // What the user types (names, identity numbers) never goes to a log.
    engine::Log::info("CVornel: text input changed (" + std::to_string(text.size()) + " bytes, not logged)");
}

std::string CVornel::TokenText(nlohmann::ordered_json const& token)
{
    // Objects and arrays become JSON on a single line. The replace handler puts U+FFFD in place of
    // invalid UTF-8, where the default handler would throw.
    if (token.is_object() || token.is_array())
        return token.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return CFunc::ObjToStr(token);
}

std::optional<JsBridgeData> CVornel::ReadBridgeMessage(std::string const& value)
{
    // A cheap text test that spares the parser messages which cannot hold the key. It proves
    // little: {"data":{"action":"x"}} passes here and is dropped below, because the key is not at
    // the top level.
    if (value.empty() || value.find("\"action\"") == std::string::npos)
        return std::nullopt;
    auto parsed = engine::parse_json(value);
    if (parsed.is_error() || !parsed->is_object())
        return std::nullopt;
    auto const& doc = *parsed;
    auto action = doc.find("action");
    if (action == doc.end() || action->is_null())
        return std::nullopt;
    JsBridgeData message;
    message.action = TokenText(*action);
    // Without "data" the field stays a null JSON value. The message is still valid, since an
    // action such as "share" needs no data.
    if (auto data = doc.find("data"); data != doc.end())
        message.data = *data;
    return message;
}

void CVornel::ReceiveMsg(std::string const& value)
{
    Fun::Log(value);
    auto message = ReadBridgeMessage(value);
    if (!message)
        return;
    // An absent key gives nullopt, while a key whose value is null gives an empty string. The
    // branches below stop only on the former.
    auto member = [&](char const* key) -> std::optional<std::string> {
        if (!message->data.is_object() || !message->data.contains(key))
            return std::nullopt;
        return TokenText(message->data[key]);
    };
    std::string const& action = message->action;
    // TokenText makes the id independent of its JSON type: 12 and "12" both open the picture "12".
    // An action that matches no branch is ignored.
    if (action == "doPaint") {
        auto id = member("module_id");
        if (!id)
            return;
        PaintingEngine* painting = engine::seam<PaintingEngine>();
        if (!painting || !painting->MissionReadyByName(*id, "wsq", true))
            engine::Log::warning("CVornel: doPaint before the painting engine exists; dropped");
    } else if (action == "userLogin") {
        auto router = member("router");
        if (!router)
            return;
        MainInterface* s = screens();
        if (!s || !s->LoginExists()) {
            engine::Log::warning("CVornel: userLogin before the login window exists; dropped");
            return;
        }
        // Reported only after the window was asked to open, so a dropped request is not counted as
        // a login.
        s->ShowLogin(*router);
        if (auto* a = analytic())
            a->JsonAnalytic("CommunityLogin", std::nullopt);
    } else if (action == "share") {
        // Sharing is only counted here; the message's data is not read.
        if (auto* a = analytic())
            a->JsonAnalytic("PicShare", std::nullopt);
    } else if (action == "close") {
        // A close message without a name is neither logged nor reported.
        auto name = member("name");
        if (!name)
            return;
        Fun::Log("webviewClose:" + *name);
        if (auto* a = analytic())
            a->JsonAnalytic("CommunityOut", std::nullopt);
    }
}

// [SECTION] Advertisements and attribution

void CVornel::OnHideBanner()
{
    if (auto* ads = RMSDK::AdsManager::instance.get())
        ads->HideBanenr();
}

void CVornel::LoadSplash()
{
    // Sent whether or not the advertisement wrapper exists, so the event does not prove that a
    // splash was requested.
    RMSDK::Analytics::LogAdjustEvent("t3xa5g");
    if (auto* ads = RMSDK::AdsManager::instance.get())
        ads->LoadSplash(false);
}

// Shared body of the milestones. The key arrives as a plain int, which keeps the OnlyOnceKey type
// out of the header, and is cast back here.
void CVornel::Attribution(int key, char const* name, char const* token, char const* event)
{
    auto ook = OnlyOnceKey(key);
    if (OnlyOnce::get(ook))
        return;
    // Marked before the reports go out: a report that fails is not repeated, and a second call
    // returns at the test above.
    OnlyOnce::set(ook);
    Fun::Log(std::string("====================") + name);
    RMSDK::Analytics::LogAdjustEvent(token);
    RMSDK::Analytics::LogReYunEvent(event);
}

// Each milestone needs a key of its own, because two sharing one would silence whichever comes
// second.
void CVornel::Day2Retention() { Attribution(int(OnlyOnceKey::day2Retention), "Day2Retention", "f4hq1u", "event_12"); }
void CVornel::firstEnterMb() { Attribution(int(OnlyOnceKey::firstPMVEnter), "firstEnterMb", "n8ck2r", "event_2"); }
void CVornel::firstOverMb() { Attribution(int(OnlyOnceKey::firstPMVComplete), "firstOverMb", "y5lb9s", "event_10"); }
void CVornel::firstShowUIMain()
{
    Attribution(int(OnlyOnceKey::firstShowUIMain), "firstShowUIMain", "q1zm6v", "event_11");
}
