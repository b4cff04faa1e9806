// UIMain, the main screen's start-up: pending login rewards, the one-time set-up, bonus deep
// links, the first-show report and the minors' protection gate.

#include "screens/UIMain.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "app/Language.h"
#include "app/UITextHint.h"
#include "app/UIYesNo.h"
#include "content/XMLRoot.h"
#include "data/DB.h"
#include "data/UserData.h"
#include "platform/CAnalytics.h"
#include "platform/CVornel.h"
#include "platform/RMSDK/CommonUtils.h"
#include "screens/UIAddictionPrevention.h"
#include "screens/seams/ItemRewards.h"
#include "screens/seams/WelfareRewards.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/core/Time.h"
#include "platform/SplashADSample.h"

#include <string_view>

namespace {

// The scheme alone decides whether text is a bonus link; the longer prefix below is only stripped
// before the query is read.
constexpr std::string_view kScheme = "pimlocoverse";
constexpr std::string_view kLinkPrefix = "pimlocoverse://colorbynumber?";

// Null until XMLRoot exists. The callers then read a default-built configJson or an empty JSON
// value, so they need no loaded configuration.
configJson const* config() { return XMLRoot::inst ? &XMLRoot::inst->Config() : nullptr; }

std::string channel() { return CVornel::inst ? CVornel::inst->GetChannelName() : std::string(); }

// Every occurrence removed, as the link reader always did.
std::string without_prefix(std::string link)
{
    // The search resumes where the erased text stood, so two prefixes back to back both go.
    for (size_t at = link.find(kLinkPrefix); at != std::string::npos; at = link.find(kLinkPrefix, at))
        link.erase(at, kLinkPrefix.size());
    return link;
}

} // namespace

void UIMain::InitUIMain()
{
    if (auto* items = engine::seam<ItemRewards>())
        items->OnLoginAward();
    init();
    initDeepLink();

    UserData* user = UserData::inst.get();
    if (!user)
        return;
    // A one-shot flag: it drops to 0 even when there is no analytics object, so the first-show
    // report is then skipped, not postponed.
    if (user->firstEnterUIShow == 1) {
        if (CAnalytics::inst) {
            int relink = SplashADSample::haveRelink ? 1 : 0;
            CAnalytics::inst->analyticShowMainUI(int(engine::Time::realtime_since_startup()), relink);
        }
        user->firstEnterUIShow = 0;
    }

    std::string network = channel();
    configJson const* c = config();
    int threshold = c ? c->FcmVerFor(network) : configJson().FcmVerFor(network);
    // -1 marks an unset code. With a threshold of 50, a user on login number 1 running version
    // code 60 gets 60 and passes the gate below; a user with more logins gets 1 and does not. Once
    // set, the value is not changed here.
    if (user->appcodeNum == -1)
        user->appcodeNum = user->loginnum == 1 ? RMSDK::CommonUtils::GetVerCode() : 1;
    if (user->appcodeNum >= threshold)
        CheckAccountUI(network);
}

bool UIMain::ParseDeepLink(std::string const& link) { return ReadDeepLink(link, dp_bonusType, dp_bonusId); }

// Undoes the link form: id 637 gives (637 - 17) / 31 = 20. The division drops any remainder, so an
// id read as 0 gives -17 / 31 = 0.
int UIMain::PicLinkKey(std::string const& bonusId)
{
    // In 64 bits: the smallest id less the offset is below the 32-bit range.
    return int((int64_t(CFunc::ObjToInt32(bonusId)) - kPicLinkOffset) / kPicLinkDivisor);
}

// True means only that the scheme matched; the query may hold neither key. The query
// "bonusType=pic&bonusId=637" fills both strings, other keys are passed over, and a repeated key
// keeps its last value.
bool UIMain::ReadDeepLink(std::string const& link, std::string& bonusType, std::string& bonusId)
{
    if (!link.starts_with(kScheme))
        return false;
    std::string query = without_prefix(link);
    size_t start = 0;
    // After a trailing '&' start equals the size; substr still accepts that and yields an empty
    // piece, which matches no key.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        std::string_view piece = std::string_view(query).substr(start, end == std::string::npos ? end : end - start);
        size_t eq = piece.find('=');
        std::string_view key = piece.substr(0, eq);
        if (key == "bonusType" || key == "bonusId") {
            // A key without a value ends the reading; what came before it stays.
            if (eq == std::string_view::npos)
                break;
            std::string_view value = piece.substr(eq + 1);
            // The value ends at a second '=', so "bonusId=12=x" stores "12". No percent-decoding
            // is done.
            value = value.substr(0, value.find('='));
            (key == "bonusType" ? bonusType : bonusId) = std::string(value);
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

// Runs at start-up and again on each resume. The bonus is reported before CheckDeepLink tries to
// grant it, so one that stays pending is reported again if a later call retries it.
void UIMain::initDeepLink()
{
    std::string link = CVornel::inst ? CVornel::inst->deepLink() : std::string();
    if (!ParseDeepLink(link) || dp_bonusType.empty())
        return;
    if (CAnalytics::inst) {
        nlohmann::ordered_json jo{{"stype", dp_bonusType}, {"id", dp_bonusId}};
        CAnalytics::inst->JsonAnalytic("deeplink", jo);
    }
    CheckDeepLink();
}

// Settles the pending bonus. The early returns leave it pending, as does an unknown type; only a
// handled one is cleared, which keeps a later call from granting it twice.
void UIMain::CheckDeepLink()
{
    bool handled = false;
    if (dp_bonusType == "pic" || dp_bonusType == "allpic") {
        auto* welfare = engine::seam<WelfareRewards>();
        if (!welfare || !welfare->HasWelfareDays())
            return;
        if (dp_bonusType == "pic") {
            welfare->GetWelfareAward(std::to_string(PicLinkKey(dp_bonusId)));
        } else {
            welfare->GetWelfareAward("allpic");
        }
        handled = true;
    } else if (dp_bonusType == "gift") {
        auto* user = DB::inst ? DB::inst->user.get() : nullptr;
        if (!user)
            return;
        // A nonzero backreward means the gift was already taken: the player gets a hint at most,
        // and the link still counts as handled.
        if (user->backreward != 0) {
            if (uiTextHint)
                uiTextHint->ShowHint(Language::GetLang(1142));
        } else {
            configJson const* c = config();
            // The award is const, and operator[] on a const JSON object needs the key to exist,
            // hence the contains checks before each lookup.
            auto const& award = c ? c->qqPoralAward : nlohmann::ordered_json();
            std::string item =
                award.is_object() && award.contains("awardtype") ? CFunc::ObjToStr(award["awardtype"]) : "";
            if (item.empty()) {
                engine::Log::error("UIMain: the configuration names no deep-link gift (qqPoralAward)");
                return;
            }
            int num = CFunc::ObjToInt32(award.contains("awardnum") ? award["awardnum"] : nlohmann::ordered_json());
            auto* items = engine::seam<ItemRewards>();
            if (!items)
                return; // the gift stays pending until something can grant it
            items->AddItem(item, num, "qqportalaward", {});
            // Set only after AddItem, so a return above leaves the gift claimable.
            user->backreward = 1;
        }
        handled = true;
    }
    if (handled) {
        dp_bonusType.clear();
        dp_bonusId.clear();
    }
}

// Age 0, also used when there is no UserData, opens the uiaddPrevent form; any other age below 18
// opens the notice; 18 and over passes without a window.
void UIMain::CheckAccountUI(std::string const& network)
{
    configJson const* c = config();
    int on = c ? c->FcmFor(network) : configJson().FcmFor(network);
    if (on == 0) {
        engine::Log::error("CheckAccountUI------->" + network + "-------->该渠道不开启防沉迷");
        return;
    }
    int age = UserData::inst ? int(UserData::inst->fcmAge) : 0;
    Fun::Log("=======================UserData.inst.fcmAge=" + std::to_string(age));
    if (age == 0) {
        if (uiaddPrevent)
            uiaddPrevent->OnShowUI();
    } else if (age < 18) {
        engine::Log::error("CheckAccountUI------->打开健康上网提醒");
        ShowFcmNew();
    }
}

void UIMain::ShowFcmNew()
{
    if (!UserData::inst || UserData::inst->fcmAge >= 18 || !uiYN)
        return;
    // The dialog may outlive this object, so its callback holds a handle and does nothing once
    // that is empty.
    engine::Handle<UIMain> self(this);
    uiYN->ShowYesNo(
        Language::GetLang(2434), Language::GetLang(2427), "", Language::GetLang(2426), nullptr, {},
        [self](std::any param) {
            // The type is tested first because any_cast by value throws when the type differs.
            if (auto* root = self.get())
                root->OnFcmYes(param.has_value() && param.type() == typeid(std::string)
                                   ? std::any_cast<std::string>(param)
                                   : std::string());
        },
        std::string("fcmkick"), true);
}

void UIMain::OnFcmYes(std::string const&)
{
    // The save comes before the quit request so that it does not depend on anything running during
    // shutdown.
    UserData::saveuserData("update");
    engine::Engine::instance().request_quit();
}
