#include "app/globalData.h"

#include "app/seams/AndroidBridge.h"
#include "engine/core/Seam.h"
#include "engine/core/Settings.h"
#include "engine/storage/Storage.h"

std::string globalData::lang = "zh";
int globalData::allowMinVerGameJson = 1;
std::string globalData::_resUrl;
std::string globalData::_webUrl;
std::string globalData::_nowResUrl;
std::string globalData::webGameDB = "/api/db";
int globalData::pmvVer = 2;
float globalData::AdRewardTime = 10;

namespace {
// The content root built beside the executable: the sample content, served from disk.
std::string default_content_root()
{
    auto dir = engine::Storage::default_package_dir().parent_path() / "content" / "novatide" / "res";
    return "file://" + dir.string();
}

// The terms and privacy pages: by default on the web server of the built-in content root, which
// serves them with the sample content.
std::string doc_server()
{
    std::string root = default_content_root();
    constexpr std::string_view res_path = "/novatide/res";
    if (root.ends_with(res_path))
        root.resize(root.size() - res_path.size());
    return engine::Settings::instance().get_string("doc_server", root);
}
} // namespace

std::string globalData::channelName()
{
    auto* bridge = engine::seam<AndroidBridge>();
    return bridge ? bridge->GetChannelName() : std::string();
}

void globalData::LoadFromSettings()
{
    auto& s = engine::Settings::instance();
    _resUrl = s.get_string("content", default_content_root());
    while (!_resUrl.empty() && _resUrl.back() == '/')
        _resUrl.pop_back();
    // No built-in game server: without one configured, sync stays off.
    _webUrl = s.get_string("server", "");
    _nowResUrl.clear();
}

void globalData::setResUrl(std::string const& url, std::string const& lan_sys) { _nowResUrl = url + "/" + lan_sys; }

std::string globalData::Policyurl() { return doc_server() + "/second/saviq/Privacy_policy.htm"; }

std::string globalData::Termurl()
{
    if (channelName() == "oppo")
        return doc_server() + "/second/saviq/Server_policy_oppo.htm";
    return doc_server() + "/second/saviq/Server_policy.htm";
}
