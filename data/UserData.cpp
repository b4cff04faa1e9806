/*
 * Runs the rules on the device's player record and lists its members for reading and writing. For
 * a new install newUserData stamps the registration time and the day; updateData then counts the
 * login, applies the day change, chooses A/B buckets and the test period, and may schedule a push.
 * Setting a Property member marks the record through needsave, and saveuserData writes only a
 * marked record. WriteFps and checkLevel stand apart from this path and wait for their own
 * callers.
 */
#include "data/UserData.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "data/ABData.h"
#include "data/DB.h"
#include "data/RecordJson.h"
#include "data/SplitText.h"
#include "data/seams/AndroidCalls.h"
#include "data/seams/CatalogueHolder.h"
#include "data/seams/RemoteConfig.h"
#include "data/seams/UserAnalytics.h"
#include "engine/core/Seam.h"
#include "engine/core/Time.h"
#include "engine/render/Quality.h"

#include <cmath>

// [SECTION] Members
// [SECTION] Saving and quality
// [SECTION] New install and start-up update
// [SECTION] Day change and test period
// [SECTION] Recount and frame-rate probe
// [SECTION] Field tables

// [SECTION] Members --------------------------------------------------------------------------------

UserData::UserData() = default;

// Stamps the time on every assignment, true or false. The record's decoder also assigns through
// here, so loading a record starts the ten-second window afresh.
UserData::ProbeFlag& UserData::ProbeFlag::operator=(bool on)
{
    m_on = on;
    m_owner->beginFpsTime = engine::Time::time();
    return *this;
}

// Caps the value at boxMax: with a cap of 100, a count of 98 plus 5 becomes 100. Without a remote
// configuration the value is kept as given. operator+= and the record's decoder come through here
// too.
UserData::BoxCount& UserData::BoxCount::operator=(int value)
{
    auto* config = engine::seam<RemoteConfig>();
    m_value = config ? std::min(value, config->boxMax()) : value;
    return *this;
}

// [SECTION] Saving and quality ---------------------------------------------------------------------

void UserData::saveuserData(std::string const& skm)
{
    UserData* self = inst.get();
    if (!self || !self->needsave)
        return;
    // Cleared before the write, so a mark set while the write runs survives for the next save.
    self->needsave = false;
    tbl_db::save(self->ToString(), type);
}

void UserData::setQuality(int open)
{
    setupQuality = open;
    if (open == 0)
        engine::render::set_quality(0);
}

// [SECTION] New install and start-up update ---------------------------------------------------------

namespace {

tbl_user* current_user() { return DB::inst ? DB::inst->user.get() : nullptr; }

int day_number(DateTime dt) { return int(Fun::TimeCycle(dt, 86400)); }

void report(std::string const& name, json const& value)
{
    if (auto* analytics = engine::seam<UserAnalytics>())
        analytics->WriteSingleAttrib(name, value);
}

AndroidCalls* android() { return engine::seam<AndroidCalls>(); }

} // namespace

void UserData::newUserData()
{
    if (tbl_user* user = current_user()) {
        DateTime reg = user->regtime;
        // The stored ticks are taken as local time, whatever kind regtime carries, and then moved
        // to UTC: on a device at UTC+8, 10:00 becomes 02:00.
        regtimeUTC = DateTime(reg.Ticks(), DateTimeKind::Local).ToUniversalTime();
    }
    // Keeps checkPassDay from treating the install day as a day change, which the default of 0
    // would cause.
    lastDay = day_number(Fun::GetServerDate());
    app_release_no = android() ? android()->GetVerCode() : 0;
}

void UserData::updateData()
{
    RemoteConfig* config = engine::seam<RemoteConfig>();
    tbl_user* user = current_user();
    std::string uid = user ? user->uid : std::string();

    loginnum += 1;
    if (setupQuality == 0)
        engine::render::set_quality(0);
    checkPassDay();
    if (!saveHisIDList->empty() && DB::inst)
        DB::inst->dealNotSaveHis();

    // updateBuckets uses this one number for all its splits, so a user's buckets are tied to each
    // other, not drawn independently.
    int d = CFunc::Get_EndNumber(uid, 1);

    // Must come before updateBuckets, which redraws only values up to 2; the 3 set here keeps the
    // user out of that split.
    if (user && user->logintimes >= 3 && ab_jxmb == 0) {
        ab_jxmb = 3; // started before this bucket existed
        report("ab_jxmb", 3);
    }
    if (config)
        updateBuckets(*config, d);

    if (DB::inst && DB::inst->isOpenSaveWeb)
        CheckMBTestDate();

    // Compares calendar dates, not elapsed hours: registering at 23:50 and logging in at 00:10
    // already counts as one day. The flag is set even when the platform calls are absent.
    if (user && day2Retention == 0) {
        DateTime reg = user->regtime.get().Date();
        DateTime login = user->logindate.get().Date();
        if ((login - reg).Days() == 1) {
            day2Retention = 1;
            if (android())
                android()->Day2Retention();
        }
    }

    if (config)
        config->AssignABTests();

    int b = ABData::getAB(ABKeys::ab_bh_test);
    if (b == -1)
        return;
    // Groups are parted by '|' and picked by bucket number: from "10,60,3|20,120,2", bucket 1
    // gives a delay of 20, an interval of 120 and a count of 2. An empty text gives one empty
    // group, which fails the three-part test below and schedules nothing.
    auto groups = SplitText(config ? config->baohuo() : std::string(), '|');
    if (b >= 0 && size_t(b) < groups.size()) {
        auto parts = SplitText(groups[size_t(b)], ',');
        if (parts.size() == 3) {
            RecordWriter w;
            w.begin_object();
            w.key("group_name");
            w.value(std::string_view(ABData::BucketName(b)));
            w.key("start_delay");
            w.value(int32_t(CFunc::ObjToInt32(parts[0])));
            w.key("time_interval");
            w.value(int32_t(CFunc::ObjToInt32(parts[1])));
            w.key("cnt_per_day");
            w.value(int32_t(CFunc::ObjToInt32(parts[2])));
            w.end_object();
            if (android())
                android()->SchedulePush(w.text());
        }
    }
    saveuserData(sqlskm::update);
}

void UserData::updateBuckets(RemoteConfig& config, int d)
{
    // Redrawn on each call, so a changed rate can move the user, but reported only when the result
    // differs. With a rate of 5, d = 3 gives 1 and d = 7 gives 2.
    if (ab_jxmb <= 2) {
        int v = d < config.nABJXMBRate() ? 1 : 2;
        if (v != ab_jxmb) {
            report("ab_jxmb", v);
            ab_jxmb = v;
        }
    }
    // Drawn only while still 0, so a later change of the rate does not move the user.
    if (ab_insertadmb == 0) {
        int v = d < config.nABInsertADMB() ? 1 : 2;
        ab_insertadmb = v;
        report("ab_insertadmb", v);
    }
    {
        int v = d < config.nABGameStart() ? 1 : 2;
        ab_gamestart = v;
        report("ab_gamestart", v);
    }
    if (config.nVLOpen() == 2) {
        // Drawn once, with the comparison the other way round from those above: for a value of 4,
        // d = 7 gives 1, while d = 3 and d = 4 give 2.
        if (AB_VL == 0 && config.nVLValue() > 0) {
            int v = config.nVLValue() < d ? 1 : 2;
            AB_VL = v;
            report("ab_vl", v);
        }
        // Tested on every call, not just after a draw, because the switch is set on the
        // configuration and not in this record.
        if (AB_VL == 1)
            config.SetnVLOpen(0); // this install stays off the second channel for the run
    }
}

// [SECTION] Day change and test period --------------------------------------------------------------

void UserData::checkPassDay()
{
    tbl_user* user = current_user();
    // Lifts the user's count to this record's before any day change: with 3 against 5 it becomes
    // 5, and a new day then takes both to 6.
    if (user && user->logindays < logindaycount) {
        user->logindays = int(logindaycount);
        report("logindays", int(user->logindays));
    }
    int today = day_number(Fun::GetServerDate());
    if (lastDay >= today)
        return; // the same day, or the clock went back
    // Must be worked out before lastDay is overwritten. From lastDay 100, day 101 adds one to the
    // run, while day 103 sets it to 0.
    logindaylink = today == lastDay + 1 ? logindaylink + 1 : 0;
    passDay = true;
    lastDay = today;
    todayComplete = 0;
    rewardADCount_Day = 0;
    insertADCount_Day = 0;
    logindaycount += 1;
    if (user) {
        user->logindays += 1;
        report("logindays", int(user->logindays));
    }
    // The two ad counters are plain ints whose reset does not mark the record, so it is marked
    // here by hand.
    needsave = true;
}

void UserData::CheckMBTestDate()
{
    RemoteConfig* config = engine::seam<RemoteConfig>();
    if (!config)
        return;
    int n = config->new_listtestnum();
    DateTime s = CFunc::ObjToDateTime(config->new_liststart());
    int h = config->new_listdelay();
    DateTime now = Fun::GetServerDate();
    if (h <= 0)
        return; // no test period is defined
    // A start still ahead clears the date. Leaving here also keeps the hours below from being
    // negative, so the division counts whole periods.
    if (s > now) {
        sTestDate = std::string();
        return;
    }
    int64_t hours = (now - s).ticks / TimeSpan::TicksPerHour;
    // Finds the start of the running period: with a start on 1 January 00:00 and h = 48, 4 January
    // 05:00 is 77 hours on, so k is 1 and p is 3 January 00:00.
    int64_t k = hours / h;
    DateTime p = s.AddHours(double(k * h));
    tbl_user* user = current_user();
    int g = CFunc::Get_EndNumber(user ? user->uid : std::string(), 2);
    // n = 0 has its own case because a remainder by zero is undefined. With n = 5, g = 35 is in
    // the group and g = 37 is not.
    bool inGroup = n == 0 ? g == 0 : g % n == 0;
    if (!inGroup)
        return;
    sTestDate = p.ToString("yyyy/MM/dd HH:mm:ss");
}

// [SECTION] Recount and frame-rate probe -------------------------------------------------------------

void UserData::checkLevel(bool jx)
{
    finishNum = 0;
    unFinishNum = 0;
    if (!DB::inst)
        return;
    // A catalogue that was not read whole says nothing about pictures it lacks; their progress
    // stays.
    CatalogueHolder* catalogue = engine::seam<CatalogueHolder>();
    bool whole = catalogue && catalogue->catalogueWhole();
    std::vector<int> ids;
    // The ids are copied first because the loop below calls removeMb, and removing entries from
    // hlist while walking it could break the iteration.
    for (auto const& [id, p] : DB::inst->hislist.hlist)
        ids.push_back(id);
    for (int id : ids) {
        if (catalogue && catalogue->HasLevel(id)) {
            // 100 or more counts as finished and anything else above 0 as begun; a picture at 0 is
            // in neither count.
            float p = DB::inst->getMbprogress(id);
            if (p >= 100)
                finishNum += 1;
            else if (p > 0)
                unFinishNum += 1;
        } else if (whole) {
            DB::inst->removeMb(id);
        }
    }
}

void UserData::WriteFps(int fps)
{
    // autoQualityed is kept in the record, so once the probe has given its verdict it does not run
    // again in later starts.
    if (!bBeginFpsNewUser || autoQualityed != 0)
        return;
    float now = engine::Time::time();
    if (now - beginFpsTime > 10) {
        // Integer division drops the fraction: 5599 over 100 samples gives 55 and passes, 5499
        // gives 54 and lowers the quality. Having no samples counts as slow, which also avoids
        // dividing by zero.
        if (fpsgameCount == 0 || fpsgame / fpsgameCount < fps55) {
            setupQuality = 0;
            engine::render::set_quality(0);
            Fun::Log("fps:getfps1 < fps55" + std::to_string(fps));
        }
        autoQualityed = 1;
        bBeginFpsNewUser = false;
        beginFpsTime = now;
    }
    fpsgameCount += 1;
    fpsgame += fps;
}

// [SECTION] Field tables ------------------------------------------------------------------------------

std::vector<RecordField<PaintSaveData>> const& PaintSaveData::Fields()
{
    using P = PaintSaveData;
    // Built on first use and shared afterwards. The strings are the record's keys, so renaming one
    // cuts off values stored under the old name.
    static std::vector<RecordField<P>> const s_fields = {
        Field("svg_ver", &P::svg_ver),     Field("allNum", &P::allNum),       Field("usetime", &P::usetime),
        Field("paintPath", &P::paintPath), Field("nProgress", &P::nProgress), Field("useTip", &P::useTip),
        Field("isDel", &P::isDel),
    };
    return s_fields;
}

std::vector<RecordField<FcmData>> const& FcmData::Fields()
{
    using F = FcmData;
    static std::vector<RecordField<F>> const s_fields = {
        Field("uAge", &F::uAge),     Field("Sec", &F::Sec),     Field("mCost", &F::mCost),
        Field("idCard", &F::idCard), Field("fcmPI", &F::fcmPI),
    };
    return s_fields;
}

std::vector<RecordField<UserData>> const& UserData::Fields()
{
    using U = UserData;
    static std::vector<RecordField<U>> const s_fields = {
        Field("paintSave", &U::paintSave),
        Field("fpsgame", &U::fpsgame),
        Field("ver", &U::ver),
        Field("releaseno", &U::releaseno),
        Field("app_release_no", &U::app_release_no),
        Field("adsid", &U::adsid),
        Field("regtimeUTC", &U::regtimeUTC),
        Field("giftOpenedTime", &U::giftOpenedTime),
        Field("onlineSec", &U::onlineSec),
        Field("moneyb", &U::moneyb),
        Field("moneye", &U::moneye),
        Field("diamond", &U::diamond),
        Field("loginnum", &U::loginnum),
        Field("appcodeNum", &U::appcodeNum),
        Field("logindaycount", &U::logindaycount),
        Field("logindaylink", &U::logindaylink),
        Field("islogindaylink3", &U::islogindaylink3),
        Field("lastDay", &U::lastDay),
        Field("nowmbid", &U::nowmbid),
        Field("setupSound", &U::setupSound),
        Field("setupMusic", &U::setupMusic),
        Field("setupVibrate", &U::setupVibrate),
        Field("setupQuality", &U::setupQuality),
        Field("setupPaintBack", &U::setupPaintBack),
        Field("setupPaintTool", &U::setupPaintTool),
        Field("autoQualityed", &U::autoQualityed),
        Field("finishNum", &U::finishNum),
        Field("unFinishNum", &U::unFinishNum),
        Field("d_recClickNum", &U::d_recClickNum),
        Field("d_recCompNum", &U::d_recCompNum),
        Field("d_recommendData", &U::d_recommendData),
        Field("d_newRecommendIdx", &U::d_newRecommendIdx),
        Field("nSetTip", &U::nSetTip),
        Field("sTestDate", &U::sTestDate),
        Field("szTestIdx", &U::szTestIdx),
        Field("ab_jxmb", &U::ab_jxmb),
        Field("ab_insertadmb", &U::ab_insertadmb),
        Field("passDay", &U::passDay),
        Field("todayComplete", &U::todayComplete),
        Field("saveHisIDList", &U::saveHisIDList),
        Field("eachDayFirstInsert", &U::eachDayFirstInsert),
        {"bBeginFpsNewUser", [](U const& u, RecordWriter& w) { w.value(u.bBeginFpsNewUser.get()); },
         [](U& u, json const& j) {
             // ProbeFlag cannot be copied, so the value is read into a plain bool and assigned
             // through its operator. A failed read returns first and leaves the flag and its time
             // stamp alone.
             bool v = false;
             if (!record_json::read(j, v))
                 return false;
             u.bBeginFpsNewUser = v;
             return true;
         }},
        Field("nADTest", &U::nADTest),
        Field("nUseBlockChs", &U::nUseBlockChs),
        Field("nTipBlockChs", &U::nTipBlockChs),
        Field("OpenDB", &U::OpenDB),
        Field("Local2Www", &U::Local2Www),
        Field("Www2Local", &U::Www2Local),
        Field("LoveTemplateList", &U::LoveTemplateList),
        Field("qqportalaward_click", &U::qqportalaward_click),
        Field("nIsPingJia", &U::nIsPingJia),
        Field("PingJiaCloseTime", &U::PingJiaCloseTime),
        {"PaintNum", [](U const& u, RecordWriter& w) { w.value(int32_t(u.PaintNum.get())); },
         [](U& u, json const& j) {
             // Assigned through BoxCount's operator, so a stored count above boxMax is cut on
             // loading if the configuration is already present.
             int v = 0;
             if (!record_json::read(j, v))
                 return false;
             u.PaintNum = v;
             return true;
         }},
        Field("OpenBoxNum", &U::OpenBoxNum),
        Field("nWenJuan", &U::nWenJuan),
        Field("openSignIn", &U::openSignIn),
        Field("backSignIn", &U::backSignIn),
        Field("ItemHis", &U::ItemHis),
        Field("InterstitialNum", &U::InterstitialNum),
        Field("AdFreeInterstitialNumEach", &U::AdFreeInterstitialNumEach),
        Field("AdFreeShowNum", &U::AdFreeShowNum),
        Field("rewardADCount_Day", &U::rewardADCount_Day),
        Field("insertADCount_Day", &U::insertADCount_Day),
        Field("SetupOkFinishShow", &U::SetupOkFinishShow),
        Field("AB_VL", &U::AB_VL),
        Field("day2Retention", &U::day2Retention),
        Field("szLoginTime", &U::szLoginTime),
        Field("firstPMVEnter", &U::firstPMVEnter),
        Field("firstPMVComplete", &U::firstPMVComplete),
        Field("firstPMVQuit", &U::firstPMVQuit),
        Field("firstEnterUIShow", &U::firstEnterUIShow),
        Field("myGridMode", &U::myGridMode),
        Field("ab_gamestart", &U::ab_gamestart),
        Field("rewardFrequency", &U::rewardFrequency),
        Field("interstitialFrequency", &U::interstitialFrequency),
        Field("bannerFrequency", &U::bannerFrequency),
        Field("nEnterFourFrame_ab", &U::nEnterFourFrame_ab),
        Field("ABTestData", &U::ABTestData),
        Field("szPlot", &U::szPlot),
        Field("OnlyOnceData", &U::OnlyOnceData),
        Field("mangaFirstPalyPlot", &U::mangaFirstPalyPlot),
        Field("SaveAllRollDic", &U::SaveAllRollDic),
        Field("RollBackedList", &U::RollBackedList),
        Field("fcmData", &U::fcmData),
        Field("birthday", &U::birthday),
        Field("fcmAge", &U::fcmAge),
    };
    return s_fields;
}

std::string UserData::ToString() const { return WriteRecord(*this); }
