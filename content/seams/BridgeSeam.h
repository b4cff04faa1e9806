#pragma once
// The Android-side bridge calls the catalogue makes (CVornel, platform). The bridge installs
// them when it comes up; until then they do nothing and give "".

#include <functional>
#include <string>

struct BridgeSeam {
    // CVornel.checkStore(store list): the store to update from, or "".
    static inline std::function<std::string(std::string const&)> checkStore;
    // CVornel.firstOverMb(): the first finished picture of the install.
    static inline std::function<void()> firstOverMb;

    static std::string CheckStore(std::string const& shops) { return checkStore ? checkStore(shops) : std::string(); }
    static void FirstOverMb()
    {
        if (firstOverMb)
            firstOverMb();
    }
    static void Reset()
    {
        checkStore = nullptr;
        firstOverMb = nullptr;
    }
};
