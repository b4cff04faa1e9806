#pragma once
// Built-in settings: the app language, the content root and game server base (both of which the
// remote configuration may replace), the sync endpoint and the picture file form. The built-in
// addresses are settings ("content", "server", "doc_server") so a deployment sets its hosts.

#include <string>

class globalData {
public:
    static std::string lang;
    static int allowMinVerGameJson;
    static std::string _resUrl;
    static std::string _webUrl;
    static std::string _nowResUrl;
    static std::string webGameDB;
    static int pmvVer;
    static float AdRewardTime;

    static std::string defaultResUrl() { return _resUrl; }
    static std::string resUrl() { return _nowResUrl; }
    static std::string webUrl() { return _webUrl; }
    static void setWebUrl(std::string url) { _webUrl = std::move(url); }
    static std::string Policyurl();
    static std::string Termurl();

    static void setResUrl(std::string const& url, std::string const& lan_sys);

    // The store channel, answered by the Android-side bridge once it is up ("" before).
    static std::string channelName();

    // Reads the built-in values from the settings (at start, and again in tests).
    static void LoadFromSettings();
};
