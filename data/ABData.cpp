/*
 * Places the user in a bucket of each known A/B test. AssignAll walks the tests: an open one goes
 * through init, which turns a digit of the user id and the test's name into a value and looks for
 * the weight range that holds it, while a closed one is set to noset. getAB and setAB work on the
 * map in UserData::inst, so that object must exist before the pass for a bucket to be kept.
 */
#include "data/ABData.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "app/ServerTimeAnchor.h"
#include "data/DB.h"
#include "data/RecordJson.h"
#include "data/SplitText.h"
#include "data/UserData.h"
#include "data/seams/AndroidCalls.h"
#include "data/seams/UserAnalytics.h"
#include "engine/core/Seam.h"

#include <algorithm>
#include <array>

namespace {

// The position is the ABKeys value, so the order must match the enum. The text is also the key of
// the stored bucket and feeds the sum in getNewEnd, so changing it loses the stored bucket and can
// move users.
constexpr std::array<char const*, 5> kKeyNames = {"idfa", "GuideEffect", "FourFrameFristEnter", "newmobanab",
                                                  "ab_bh_test"};

bool contains(std::vector<std::string> const& list, std::string const& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

std::string ABData::KeyName(ABKeys key)
{
    auto i = size_t(key);
    return i < kKeyNames.size() ? kKeyNames[i] : std::to_string(int(key));
}

std::optional<ABKeys> ABData::ParseKey(std::string_view name)
{
    for (size_t i = 0; i < kKeyNames.size(); ++i) {
        if (name == kKeyNames[i])
            return ABKeys(int(i));
    }
    return std::nullopt;
}

std::string ABData::BucketName(int bucket)
{
    if (bucket >= 0 && bucket <= 6)
        return std::string(1, char('a' + bucket));
    if (bucket == -1)
        return "noset";
    return std::to_string(bucket);
}

bool ABData::isOpen()
{
    if (open == 0)
        return false;
    auto* android = engine::seam<AndroidCalls>();
    std::string verName = android ? android->GetVerName() : std::string();
    // The limit counts only when both sides are known: an empty list or an empty version name lets
    // the user through. The split list is kept, so a later change of ver has no effect on this
    // object once it has been used.
    if (!ver.empty() && !verName.empty()) {
        if (!gArrVer)
            gArrVer = SplitText(ver, ',');
        if (!contains(*gArrVer, verName))
            return false;
    }
    std::string userChannel = DB::inst && DB::inst->user ? DB::inst->user->channel.get() : std::string();
    if (!channel.empty() && !userChannel.empty()) {
        if (!gArrChannel)
            gArrChannel = SplitText(channel, ',');
        if (!contains(*gArrChannel, userChannel))
            return false;
    }
    if (stime.empty() && etime.empty())
        return true;
    if (!gStartTime)
        gStartTime = stime.empty() ? DateTime::MinValue() : CFunc::ObjToDateTime(stime);
    if (!gEndTime)
        gEndTime = etime.empty() ? DateTime::MaxValue() : CFunc::ObjToDateTime(etime);
    DateTime now = ServerTimeAnchor::serverTime;
    return *gStartTime <= now && now <= *gEndTime;
}

int ABData::getNewEnd(ABKeys key, int digit)
{
    // The name's bytes shift the digit, so a user can land differently in each test: "idfa" sums
    // to 404, and digit 7 gives 411 % 10 = 1.
    int sum = 0;
    for (char c : KeyName(key))
        sum += static_cast<unsigned char>(c);
    return (digit + sum) % 10;
}

void ABData::init(ABKeys key)
{
    std::string uid = DB::inst && DB::inst->user ? DB::inst->user->uid : std::string();
    int value = getNewEnd(key, CFunc::Get_EndNumber(uid, 1));
    if (arg.empty())
        return;
    int lower = 0;
    for (size_t i = 0; auto const& part : SplitText(arg, ',')) {
        int weight = CFunc::ObjToInt32(part);
        // With arg "5,5" and value 7, the range 0 to 4 misses and 5 to 9 matches, giving bucket 1
        // (b). When the weights add up to less than 10, a value beyond them leaves the stored
        // bucket as it was.
        if (value >= lower && value < lower + weight) {
            if (getAB(key) != int(i)) {
                setAB(key, int(i));
                if (auto* analytics = engine::seam<UserAnalytics>())
                    analytics->WriteSingleAttrib(std::string(ab_StartWords) + KeyName(key), BucketName(int(i)));
            }
            return;
        }
        lower += weight;
        ++i;
    }
}

int ABData::getAB(ABKeys key)
{
    if (!UserData::inst)
        return -1;
    auto const& stored = UserData::inst->ABTestData.get();
    auto it = stored.find(KeyName(key));
    return it == stored.end() ? -1 : it->second;
}

void ABData::setAB(ABKeys key, int bucket)
{
    if (!UserData::inst)
        return;
    UserData::inst->ABTestData.ref()[KeyName(key)] = bucket;
    UserData::inst->needsave = true;
}

void ABData::AssignAll(std::vector<std::pair<std::string, ABData>>& tests)
{
    for (auto& [name, test] : tests) {
        auto key = ParseKey(name);
        if (!key) {
            Fun::LogError("AB_ not find:" + name);
            continue;
        }
        if (test.isOpen())
            test.init(*key);
        else
            setAB(*key, int(ABNums::noset));
    }
}

std::vector<RecordField<ABData>> const& ABData::Fields()
{
    static std::vector<RecordField<ABData>> const s_fields = {
        Field("open", &ABData::open), Field("ver", &ABData::ver),     Field("channel", &ABData::channel),
        Field("arg", &ABData::arg),   Field("stime", &ABData::stime), Field("etime", &ABData::etime),
    };
    return s_fields;
}
