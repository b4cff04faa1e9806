#pragma once
// What the player records report to the analytics layer (CAnalytics.inst, platform/). Without
// the layer a report is dropped, which is also what analytics promises its callers: it never
// fails them.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

class UserAnalytics {
public:
    static constexpr char const* seam_name = "UserAnalytics";
    virtual ~UserAnalytics() = default;

    // One user property; the value is written as itself.
    virtual void WriteSingleAttrib(std::string const& name, nlohmann::ordered_json const& value) = 0;
    virtual void WriteNewUser() = 0;
    virtual void isNewPlayer(bool isnew) = 0;
    virtual void OnAnalyticTestGroup(int64_t cid) = 0;
    virtual void AnalyticNetworkError(int errornum, int type2) = 0;
};
