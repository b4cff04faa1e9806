#pragma once
// The platform layer's answers to the start-up loader and the catalogue: the analytics layer
// (CAnalytics.inst and the analytics client), the Android-side bridge (CVornel.inst) and the SDK
// wrapper. Installed by the composition root.

#include "content/seams/StartupEvents.h"
#include "content/seams/StoreBridge.h"

class PlatformForContent : public StartupEvents, public StoreBridge {
public:
    void AppStartEvent(std::string const& name) override;
    void AppLoadErrEvent(std::string const& name) override;
    void OnRollBackListIsNull() override;
    void OnOldPicRollBack(int id, std::string const& mbid, std::string const& mbver,
                          std::string const& mbkinds) override;
    void OnAnalyticPicComplete(int idx, int time, std::string const& mbver, std::string const& mbkinds,
                               std::string const& mbid, std::string const& page, int tip, bool isjx, int ad,
                               int isfirst, std::string const& update_type, std::string const& update_data) override;
    void Track(std::string const& event, nlohmann::ordered_json const& properties) override;
    void WriteSingleAttrib(std::string const& name, nlohmann::ordered_json const& value) override;

    std::string checkStore(std::string const& shops) override;
    void firstOverMb() override;
    std::string GetChannelName() override;
};
