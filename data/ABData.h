#pragma once
// A/B tests of the remote configuration. ABData is one test's descriptor (an entry of the
// configuration's "ABTest" object) and the home of the bucket operations: each start places the
// user deterministically into a bucket of every test that is open for them, from the last digit
// of the user id, and keeps it in the device-side user state (UserData.ABTestData). It lives
// with the user state; the configuration (content/) holds the descriptors.

#include "app/DateTime.h"
#include "data/RecordField.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class ABKeys : int {
    idfa = 0,
    GuideEffect = 1,
    FourFrameFristEnter = 2,
    newmobanab = 3,
    ab_bh_test = 4,
};

enum class ABNums : int { a = 0, b = 1, c = 2, d = 3, e = 4, f = 5, g = 6, noset = -1 };

class ABData {
public:
    int open = 0;
    std::string ver;     // app version names the test is limited to, comma-separated
    std::string channel; // store channels the test is limited to, comma-separated
    std::string arg;     // bucket weights in the order a, b, c ...
    std::string stime;
    std::string etime;

    static constexpr char const* ab_StartWords = "ab_";

    // Whether the test applies to this user now.
    bool isOpen();
    // Computes the user's bucket and stores it when it differs from the stored one.
    void init(ABKeys key);

    static int getNewEnd(ABKeys key, int digit);
    // The stored bucket of the test, -1 when none is stored.
    static int getAB(ABKeys key);
    static void setAB(ABKeys key, int bucket);

    static std::string KeyName(ABKeys key);
    static std::optional<ABKeys> ParseKey(std::string_view name);
    // "a" to "g", or the decimal number for any other value.
    static std::string BucketName(int bucket);

    // The assignment pass of the start-up update, over the tests in document order.
    static void AssignAll(std::vector<std::pair<std::string, ABData>>& tests);

    static std::vector<RecordField<ABData>> const& Fields();

private:
    std::optional<std::vector<std::string>> gArrVer;
    std::optional<std::vector<std::string>> gArrChannel;
    std::optional<DateTime> gStartTime; // smallest date when unbounded
    std::optional<DateTime> gEndTime;   // largest date when unbounded
};
