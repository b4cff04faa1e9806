#pragma once
// The analytics layer's operations that the player records call (CAnalytics, platform). The
// layer installs them when it comes up; until then the calls do nothing, which is also what
// analytics promises its callers: it never fails them.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

struct AnalyticsSeam {
    // CAnalytics.WriteSingleAttrib(name, value): one user property.
    static inline std::function<void(std::string const&, nlohmann::ordered_json const&)> writeSingleAttrib;
    // CAnalytics.WriteNewUser() and CAnalytics.isNewPlayer(true).
    static inline std::function<void()> writeNewUser;
    static inline std::function<void(bool)> isNewPlayer;
    // CAnalytics.OnAnalyticTestGroup(cid).
    static inline std::function<void(int64_t)> onAnalyticTestGroup;
    // CAnalytics.AnalyticNetworkError(errornum, type2).
    static inline std::function<void(int, int)> analyticNetworkError;

    static void WriteSingleAttrib(std::string const& name, nlohmann::ordered_json const& value)
    {
        if (writeSingleAttrib)
            writeSingleAttrib(name, value);
    }
    static void WriteNewUser()
    {
        if (writeNewUser)
            writeNewUser();
    }
    static void IsNewPlayer(bool isNew)
    {
        if (isNewPlayer)
            isNewPlayer(isNew);
    }
    static void OnAnalyticTestGroup(int64_t cid)
    {
        if (onAnalyticTestGroup)
            onAnalyticTestGroup(cid);
    }
    static void AnalyticNetworkError(int errornum, int type2)
    {
        if (analyticNetworkError)
            analyticNetworkError(errornum, type2);
    }
    static void Reset()
    {
        writeSingleAttrib = nullptr;
        writeNewUser = nullptr;
        isNewPlayer = nullptr;
        onAnalyticTestGroup = nullptr;
        analyticNetworkError = nullptr;
    }
};
