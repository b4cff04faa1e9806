#pragma once
// The analytics events and user properties of start-up and of the catalogue (CAnalytics.inst and
// the analytics client, platform/). Without the layer a report is dropped, as analytics never
// fails its callers.

#include <nlohmann/json_fwd.hpp>

#include <string>

class StartupEvents {
public:
    static constexpr char const* seam_name = "StartupEvents";
    virtual ~StartupEvents() = default;

    virtual void AppStartEvent(std::string const& name) = 0;
    virtual void AppLoadErrEvent(std::string const& name) = 0;
    virtual void OnRollBackListIsNull() = 0;
    virtual void OnOldPicRollBack(int id, std::string const& mbid, std::string const& mbver,
                                  std::string const& mbkinds) = 0;
    virtual void OnAnalyticPicComplete(int idx, int time, std::string const& mbver, std::string const& mbkinds,
                                       std::string const& mbid, std::string const& page, int tip, bool isjx, int ad,
                                       int isfirst, std::string const& update_type,
                                       std::string const& update_data) = 0;
    // The analytics client's track(event, properties), the properties as a JSON object.
    virtual void Track(std::string const& event, nlohmann::ordered_json const& properties) = 0;
    // CAnalytics.WriteSingleAttrib(name, value): one user property, the value written as itself.
    virtual void WriteSingleAttrib(std::string const& name, nlohmann::ordered_json const& value) = 0;
};
