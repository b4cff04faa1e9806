#pragma once
// UserData: the player state that belongs to this device and is never uploaded: settings,
// counters, daily counters, A/B buckets, the day state, the login sync lists, the login
// profile, the minors' protection fields, the one-shot flags and what other screens remember
// having shown. One instance per run (UserData::inst), read at start by the record store from
// the record file "userdata" and written back by the save pass. Also the logic that runs on the
// record itself: a new install's set-up, the start-up update with the day change, the A/B
// buckets from the user id, the test period, the recount of finished pictures and the frame-rate
// probe.

#include "app/DateTime.h"
#include "app/OnlyOnce.h"
#include "data/Property.h"
#include "data/RecordField.h"
#include "data/authdb.h"
#include "data/tbl_db.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RemoteConfig;

// The element of paintSave, should a text hold one; nothing in the app fills it.
struct PaintSaveData {
    std::string svg_ver;
    int allNum = 0;
    float usetime = 0;
    std::vector<int> paintPath;
    float nProgress = 0;
    int useTip = 0;
    int isDel = 0;

    static std::vector<RecordField<PaintSaveData>> const& Fields();
};

// The minors' protection data; nothing in the app changes it.
struct FcmData {
    int uAge = 0;
    int Sec = 0;
    float mCost = 0;
    std::string idCard;
    std::string fcmPI;

    static std::vector<RecordField<FcmData>> const& Fields();
};

class UserData : public tbl_db, public OnlyOnceStorage {
public:
    static inline std::string const type = "userdata";
    static inline std::unique_ptr<UserData> inst;
    static constexpr int fps55 = 55;

    UserData();

    // Fields.
    std::optional<std::map<int, PaintSaveData>> paintSave;
    int fpsgame = 0;

    // Properties, in key order. Plain members are the ones whose setters do not mark the record.
    Property<std::string> ver{this, "0.1"};
    Property<int> releaseno{this, 1};
    Property<int> app_release_no{this, 0};
    Property<std::optional<std::string>> adsid{this};
    Property<DateTime> regtimeUTC{this};
    Property<DateTime> giftOpenedTime{this};
    int onlineSec = 0;
    Property<float> moneyb{this, 1.0f};
    Property<int> moneye{this, 4};
    Property<int> diamond{this, 100};
    Property<int> loginnum{this, 0};
    Property<int> appcodeNum{this, -1};
    Property<int> logindaycount{this, 1};
    Property<int> logindaylink{this, 1};
    Property<bool> islogindaylink3{this, false};
    Property<int> lastDay{this, 0};
    Property<int> nowmbid{this, 0};
    Property<int> setupSound{this, 0};
    Property<int> setupMusic{this, 1};
    Property<int> setupVibrate{this, 1};
    Property<int> setupQuality{this, 1};
    Property<int> setupPaintBack{this, 1};
    Property<int> setupPaintTool{this, 1};
    Property<int> autoQualityed{this, 0};
    Property<int> finishNum{this, 0};
    Property<int> unFinishNum{this, 0};
    Property<int> d_recClickNum{this, 0};
    Property<int> d_recCompNum{this, 0};
    Property<std::string> d_recommendData{this};
    Property<std::vector<int>> d_newRecommendIdx{this};
    Property<int> nSetTip{this, 1};
    Property<std::string> sTestDate{this};
    Property<std::vector<int>> szTestIdx{this};
    Property<int> ab_jxmb{this, 0};
    Property<int> ab_insertadmb{this, 0};
    Property<bool> passDay{this, false};
    Property<int> todayComplete{this, 0};
    Property<std::vector<int>> saveHisIDList{this};
    Property<std::string> eachDayFirstInsert{this};

    // The frame-rate probe is running; setting it also stamps beginFpsTime with the app time.
    class ProbeFlag {
    public:
        explicit ProbeFlag(UserData* owner) : m_owner(owner) {}
        ProbeFlag(ProbeFlag const&) = delete;
        ProbeFlag& operator=(bool on);
        operator bool() const { return m_on; }
        bool get() const { return m_on; }

    private:
        UserData* m_owner;
        bool m_on = false;
    } bBeginFpsNewUser{this};

    Property<int> nADTest{this, 0};
    Property<int> nUseBlockChs{this, 0};
    Property<int> nTipBlockChs{this, 0};
    Property<authdb> OpenDB{this};
    Property<std::vector<int>> Local2Www{this};
    Property<std::vector<int>> Www2Local{this};
    Property<std::vector<int>> LoveTemplateList{this};
    Property<int> qqportalaward_click{this, 0};
    Property<int> nIsPingJia{this, 0};
    Property<DateTime> PingJiaCloseTime{this};

    // Painted blocks toward the reward box; stores at most the configuration's boxMax.
    class BoxCount {
    public:
        BoxCount() = default;
        BoxCount(BoxCount const&) = delete;
        BoxCount& operator=(int value);
        BoxCount& operator+=(int d) { return *this = m_value + d; }
        operator int() const { return m_value; }
        int get() const { return m_value; }

    private:
        int m_value = 0;
    } PaintNum;

    int OpenBoxNum = 0;
    Property<int> nWenJuan{this, 0};
    Property<std::string> openSignIn{this};
    Property<std::string> backSignIn{this};
    Property<std::vector<std::string>> ItemHis{this};
    int InterstitialNum = 0;
    int AdFreeInterstitialNumEach = 0;
    int AdFreeShowNum = 0;
    int rewardADCount_Day = 0;
    int insertADCount_Day = 0;
    int SetupOkFinishShow = 0;
    Property<int> AB_VL{this, 0};
    Property<int> day2Retention{this, 0};
    Property<std::vector<std::string>> szLoginTime{this};
    Property<int> firstPMVEnter{this, 1};
    Property<int> firstPMVComplete{this, 1};
    Property<int> firstPMVQuit{this, 1};
    Property<int> firstEnterUIShow{this, 1};
    Property<int> myGridMode{this, 0};
    Property<int> ab_gamestart{this, 0};
    Property<int> rewardFrequency{this, 0};
    Property<int> interstitialFrequency{this, 0};
    Property<int> bannerFrequency{this, 0};
    Property<int> nEnterFourFrame_ab{this, 0};
    Property<std::map<std::string, int>> ABTestData{this};
    Property<std::vector<std::string>> szPlot{this};
    Property<std::vector<OnlyOnceKey>> OnlyOnceData{this};
    Property<std::vector<std::string>> mangaFirstPalyPlot{this};
    Property<std::map<DateTime, std::vector<int>>> SaveAllRollDic{this};
    Property<std::vector<int>> RollBackedList{this};
    Property<FcmData> fcmData{this};
    Property<std::string> birthday{this};
    Property<int> fcmAge{this, 0};

    // Operations ---------------------------------------------------------------------------------

    // Writes UserData::inst when it is changed (whatever object it is called on).
    static void saveuserData(std::string const& skm);
    void setQuality(int open);
    void AddUserRecommend(int mcid, std::string const& srea, int nrate) {}
    void newUserData();
    void updateData();
    void checkPassDay();
    void CheckMBTestDate();
    void checkLevel(bool jx);
    void WriteFps(int fps);

    // The one-shot flags' storage.
    std::vector<OnlyOnceKey> const& GetOnlyOnceData() const override { return OnlyOnceData.get(); }
    void SetOnlyOnceData(std::vector<OnlyOnceKey> keys) override { OnlyOnceData = std::move(keys); }

    static std::vector<RecordField<UserData>> const& Fields();
    std::string ToString() const override;

private:
    // The start-up update's A/B buckets and second channel from the remote configuration.
    void updateBuckets(RemoteConfig& config, int d);

    float beginFpsTime = 0;
    int fpsgameCount = 0;
};
