#pragma once
// The platform layer's answers to the player records: the analytics layer (CAnalytics.inst), the
// Android-side bridge (CVornel.inst) and the SDK wrapper. Installed by the composition root.

#include "data/seams/AndroidCalls.h"
#include "data/seams/UserAnalytics.h"

class PlatformForData : public UserAnalytics, public AndroidCalls {
public:
    void WriteSingleAttrib(std::string const& name, nlohmann::ordered_json const& value) override;
    void WriteNewUser() override;
    void isNewPlayer(bool isnew) override;
    void OnAnalyticTestGroup(int64_t cid) override;
    void AnalyticNetworkError(int errornum, int type2) override;

    void Day2Retention() override;
    void SchedulePush(std::string const& json) override;
    std::string GetChannelName() override;
    int GetVerCode() override;
    std::string GetVerName() override;
};
