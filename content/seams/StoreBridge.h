#pragma once
// The Android-side calls the start-up loader and the catalogue make (the bridge CVornel.inst and
// the SDK wrapper RMSDK::CommonUtils, platform/). Without the bridge object its calls do nothing
// and give "".

#include <string>

class StoreBridge {
public:
    static constexpr char const* seam_name = "StoreBridge";
    virtual ~StoreBridge() = default;

    // CVornel.checkStore(store list): the store to update from, or "".
    virtual std::string checkStore(std::string const& shops) = 0;
    // CVornel.firstOverMb(): the first finished picture of the install.
    virtual void firstOverMb() = 0;
    // RMSDK::CommonUtils.GetChannelName("CHANNEL_NAME").
    virtual std::string GetChannelName() = 0;
};
