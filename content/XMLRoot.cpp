/*
 * Takes the app through start-up in three phases: base files, remote configuration, content
 * package. InitXml runs the first and ends in BaseFilesLoaded. LoadCdnVer begins the second, whose
 * success leads through CdnConfigLoadOver straight into the third, and that one ends by telling
 * the LoaderHost to go on. The phases share `config`, which the package step reads for the version
 * to load, and `loaderror`, which a failed step sets and LoadCdnVer clears. Waiting is done in
 * coroutines; screens, events and host are optional and are skipped when none is registered.
 */
#include "content/XMLRoot.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "app/FunManager.h"
#include "app/LZMA4.h"
#include "app/Language.h"
#include "app/globalData.h"
#include "content/SafePath.h"
#include "content/WWWRoot.h"
#include "content/seams/StartupEvents.h"
#include "content/seams/StartupScreens.h"
#include "content/seams/StoreBridge.h"
#include "data/DB.h"

#include "content/seams/LoaderHost.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Sprite.h"

#include <pugixml.hpp>

#include <algorithm>

// The start-up phases. The package readers and the catalogue queries are in XMLRootCatalogue.cpp.

namespace {

// Searched for as plain text, quotes included, before any JSON is parsed, to sort out answers that
// are no configuration at all.
constexpr char const* kSuc = "\"suc\"";

// A file:// URL names a file: its query is no part of the name.
std::string request_url(std::string url)
{
    if (url.rfind("file://", 0) == 0) {
        if (auto q = url.find('?'); q != std::string::npos)
            url.resize(q);
    }
    return url;
}

// Gives null when no screens are registered; the helpers below test for that, so the phases can
// report progress without checking.
StartupScreens* screens() { return engine::seam<StartupScreens>(); }
StartupEvents* events() { return engine::seam<StartupEvents>(); }

void app_start_event(std::string const& name)
{
    if (auto* e = events())
        e->AppStartEvent(name);
}

void app_load_err_event(std::string const& name)
{
    if (auto* e = events())
        e->AppLoadErrEvent(name);
}

void loading_text(std::string const& text)
{
    if (auto* s = screens())
        s->SetLoadingText(text);
}

void loading_slider(float value)
{
    if (auto* s = screens())
        s->SetLoadingSlider(value);
}

void network_error(int type, int type2)
{
    if (auto* s = screens())
        s->ShowNetworkError(type, type2);
}

} // namespace

// The language path is fixed here, so globalData::lang must be set before this object is made; a
// later change does not alter which file the first phase asks for.
XMLRoot::XMLRoot() : langXML(Language::langXML), categoryNames(Language::categoryNames)
{
    ServerTimeAnchor::Reset();
    loadDict = {
        {"lang", Language::LangPath(globalData::lang)},
        {"atlasmain", "ui/atlasmain.sa"},
        {"uimain", "ui/uimain.ui"},
        {"uishare", "ui/uishare.ui"},
        {"soundcomm", "sounds/comm.sds"},
        {"gamexml", "xml/Game.xml"},
    };
}

XMLRoot::~XMLRoot() = default;

// Lets callers read settings before a configuration has arrived or after one was rejected. The
// reference points into `config`, which the next fetch replaces, so it must not be kept across a
// retry.
configJson const& XMLRoot::Config() const
{
    static configJson const s_defaults;
    return config ? *config : s_defaults;
}

void XMLRoot::on_destroy()
{
    // Leaves `inst` alone when another XMLRoot has taken it over through InitXml in the meantime.
    if (inst.get() == this)
        inst = nullptr;
}

// Version 12 gives "pkg/12/pkg.data". The same relative path serves for the device copy and for
// the server's URL, so the two stay in step.
std::string XMLRoot::PackagePath(int version) { return "pkg/" + std::to_string(version) + "/pkg.data"; }

// [SECTION] Phase 1: the base files --------------------------------------------------------------

void XMLRoot::InitXml()
{
    inst = this;
    loadxmling = false;
    app_start_event("load_main_scene");
    start_step(LoadBaseRes());
}

engine::Step XMLRoot::LoadBaseRes()
{
    loadList.clear();
    for (auto const& [key, path] : loadDict)
        loadList.push_back(key);
    co_await engine::NextFrame{};
    // The six files are asked for together: the downloader reads them side by side and hands
    // them back in this order, and the phase ends in the frame of the last one.
    loadxmling = true;
    // A cached file calls back from inside Load. While this is set, such a callback leaves ending
    // the phase to the check after the loop.
    m_askingBase = true;
    // The loop runs over a copy because callbackLoadBase removes keys from loadList, possibly
    // during the loop itself.
    std::vector<std::string> keys = loadList;
    for (auto const& key : keys) {
        // The keys were taken from loadDict, so the search finds its entry and `path` can be used
        // without a test.
        auto path = std::find_if(loadDict.begin(), loadDict.end(), [&](auto const& e) { return e.first == key; });
        if (auto* www = WWWRoot::inst.get()) {
            // The download can finish after this object is destroyed; the handle then tests false
            // and the callback does nothing.
            engine::Handle<XMLRoot> self(this);
            www->Load(
                path->second,
                [self](std::shared_ptr<WWWRequest> const& request, std::any const& parm) {
                    if (self)
                        self->callbackLoadBase(request, std::any_cast<std::string>(parm));
                },
                key, false);
        } else {
            // Without a downloader each file is reported as failed, which still empties loadList
            // and lets the phase end.
            callbackLoadBase(nullptr, key);
        }
    }
    m_askingBase = false;
    // Every file was cached already.
    if (loadList.empty() && loadxmling) {
        loadxmling = false;
        BaseFilesLoaded();
    }
}

void XMLRoot::BaseFilesLoaded()
{
    if (LoaderHost* host = engine::seam<LoaderHost>())
        host->InitUIRes();
    // The text is looked up after all base files were handled, so it can come from the language
    // file just read.
    loading_text(Language::GetLang(1220));
}

// The key leaves the list whether the file arrived or failed, so one bad file cannot hold up the
// phase. The content is handled before the end test, so BaseFilesLoaded finds the last file's data
// in place.
void XMLRoot::callbackLoadBase(std::shared_ptr<WWWRequest> const& request, std::string const& key)
{
    loadList.erase(std::remove(loadList.begin(), loadList.end(), key), loadList.end());
    HandleBaseFile(request, key);
    if (loadList.empty() && loadxmling && !m_askingBase) {
        loadxmling = false;
        BaseFilesLoaded();
    }
}

void XMLRoot::HandleBaseFile(std::shared_ptr<WWWRequest> const& request, std::string const& key)
{
    if (!request || request->failed()) {
        engine::Log::error("URL下载失败了" + key);
        return;
    }
    // "uimain" and "uishare" have no branch: fetching them leaves their opened bundles in the
    // downloader's cache, and nothing more is done with them here.
    if (key == "lang") {
        if (auto r = Language::readLangXml(request->text()); r.is_error())
            engine::Log::error(r.error().message);
    } else if (key == "soundcomm") {
        dictSoundInit(*request);
    } else if (key == "gamexml") {
        readGameXml(request->text());
    } else if (key == "atlasmain") {
        dictImageInit(*request);
    }
}

void XMLRoot::dictSoundInit(WWWRequest const& request)
{
    if (!request.assetBundle)
        return;
    for (auto const& name : request.assetBundle->GetAllAssetNames()) {
        size_t slash = name.rfind('/');
        size_t begin = slash == std::string::npos ? 0 : slash + 1;
        size_t dot = name.rfind('.');
        // The key is the bare file name: for "sounds/click.wav" begin is 7 and dot is 12, which
        // gives "click". A dot before `begin` belongs to a folder and is ignored. Two paths with
        // the same bare name share a key, and the later one wins.
        std::string key = name.substr(begin, dot == std::string::npos || dot < begin ? std::string::npos : dot - begin);
        if (auto clip = request.assetBundle->LoadClip(name))
            soundsPerfabDict[key] = std::move(clip);
    }
}

void XMLRoot::dictImageInit(WWWRequest const& request)
{
    if (request.assetBundle)
        imgAssetBd = request.assetBundle->LoadAtlas("SpriteAtlasMain");
    if (!imgAssetBd)
        engine::Log::error("XMLRoot: ui/atlasmain.sa holds no atlas SpriteAtlasMain");
}

void XMLRoot::readGameXml(std::string const& txt)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(txt.data(), txt.size())) {
        engine::Log::error("XMLRoot: xml/Game.xml is not well-formed");
        return;
    }
    // A missing "root" element gives an empty node in pugixml, so the loop simply does not run.
    for (auto const& child : doc.child("root").children("task")) {
        taskXML task;
        if (!task.Init(child)) {
            engine::Log::warning("XMLRoot: a task of xml/Game.xml has no decimal id");
            continue;
        }
        // emplace keeps the entry that is there, so the first task with an id wins over its
        // repeats.
        if (!taskXmlDict.emplace(task.id, task).second)
            engine::Log::warning("XMLRoot: task " + std::to_string(task.id) + " repeats in xml/Game.xml");
    }
}

// [SECTION] Phase 2: the remote configuration -----------------------------------------------------

void XMLRoot::LoadCdnVer()
{
    // HttpCdnConfigGet skips the response when this is set, so a value left by the last attempt
    // would make each retry ignore a good answer.
    loaderror = false;
    app_start_event("load_resource");
    // Every retry starts from the configuration fetch, so that a corrected configuration, a new
    // package version or new content addresses are taken; the player's records and object are
    // made once a run (CdnConfigLoadOver).
    LoadCdnConfig();
}

void XMLRoot::LoadCdnConfig()
{
    // Made once and then read back from the preferences: "en" gives "en_android", and a later
    // change of globalData::lang does not alter the stored value.
    std::string lan = CFunc::PPGetString("lan_sys");
    if (lan.empty()) {
        lan = globalData::lang + "_" + "android";
        CFunc::PPSetString("lan_sys", lan);
    }
    configJson::lan_sys = lan;
    // An earlier pass may have moved the content root to the configuration's cdnUrl. Setting the
    // default again makes each attempt fetch game.json from the starting address.
    globalData::setResUrl(globalData::defaultResUrl(), configJson::lan_sys);
    std::string url = globalData::resUrl() + "/game.json?t=" + ConfigCdnVer;
    engine::Log::info("LoadCdnConfig====" + url);
    start_step(HttpCdnConfigGet(url));
}

// Gives null when the text does not parse. `isLocal` is 1 for the downloaded body and 0 for the
// stored copy, and decides only whether the error is logged.
std::unique_ptr<configJson> XMLRoot::initCdnConfig(std::string const& text, int isLocal)
{
    auto parsed = configJson::FromText(text);
    if (parsed.is_error()) {
        if (isLocal == 1)
            engine::Log::error("CdnConfig error" + parsed.error().message);
        return nullptr;
    }
    return parsed.release_value();
}

// Tries the server first and the stored copy second, and reports an error when neither gives a
// usable configuration. The URL is taken by value because the caller's string is gone by the time
// the coroutine resumes.
engine::Step XMLRoot::HttpCdnConfigGet(std::string url)
{
    engine::HttpRequest http;
    http.url = request_url(url);
    http.method = "GET";
    http.connect_timeout = ConfigTimeout;
    http.timeout = ConfigTimeout;
    auto task = engine::HttpClient::instance().send(std::move(http));
    co_await engine::until_done(task);
    engine::HttpResponse const& response = task->response();

    if (response.failed()) {
        engine::Log::error("Http获取远程参数返回失败了" + response.error);
        loaderror = true;
    }
    startTime = engine::Time::time();
    bool loaded = false;
    if (!loaderror) {
        auto date = response.header("Date");
        // The Date header sets the game's clock, marked with 1. For a server on a local network,
        // or an answer without the header, FunManager gets the device's time marked with 0, and
        // serverTime keeps its value.
        if (url.find("192.168") == std::string::npos && date) {
            serverTime = CFunc::ObjToDateTime(*date);
            if (FunManager::Instance)
                FunManager::Instance->SetServerTime(1, serverTime);
            engine::Log::info("serverTime:" + serverTime.ToString() + "?t=" + *date);
        } else if (FunManager::Instance) {
            FunManager::Instance->SetServerTime(0, DateTime::Now());
        }
        if (response.body.find(kSuc) != std::string::npos) {
            config = initCdnConfig(response.body, 1);
            loaded = config != nullptr;
            // The marker may stand anywhere in the body, so the parsed state is checked before the
            // text replaces the stored copy. A configuration with another state is still used for
            // this run, but not kept.
            if (loaded && config->state == "suc")
                tbl_db::save(config->ToString(), configJson::lan_sys);
        } else {
            engine::Log::error("Http获取远程参数请求失败");
            loaderror = true;
        }
    }
    if (loaded) {
        CdnConfigLoadOver();
        co_return;
    }
    // Reached after a failed request, a body without the marker or one that does not parse. The
    // copy is stored per lan_sys, so one made for another language is not picked up.
    std::string copy = tbl_db::read(configJson::lan_sys);
    if (!copy.empty() && copy.find(kSuc) != std::string::npos) {
        config = initCdnConfig(copy, 0);
        // The minimum version applies to the stored copy alone, and a copy of exactly that version
        // is accepted.
        if (config && config->ver >= globalData::allowMinVerGameJson) {
            CdnConfigLoadOver();
            co_return;
        }
    }
    // Drops a copy that parsed but was too old, so that Config() falls back to the defaults.
    config.reset();
    engine::Log::error("Http获取远程参数请求失败2");
    loaderror = true;
    network_error(1, 1);
    app_load_err_event("load_game_json");
}

// Replaces the configuration's update settings with those of the app's channel, and may set the
// store name. `config` must not be null; CdnConfigLoadOver sees to that before the call.
void XMLRoot::ApplyChannelRows(std::string& storeName)
{
    auto const& channels = config->apk_channel;
    if (!channels.is_object() || channels.empty())
        return;
    StoreBridge* bridge = engine::seam<StoreBridge>();
    std::string channel = bridge ? bridge->GetChannelName() : std::string();
    if (auto* e = events())
        e->WriteSingleAttrib("channel2", channel);
    // Written on the first run that gets here and read back later, so the waiting time below
    // counts from one fixed moment.
    std::string first = CFunc::PPGetString("CN_LoginTime");
    if (first.empty()) {
        first = serverTime.ToString();
        CFunc::PPSetString("CN_LoginTime", first);
    }
    DateTime firstSeen = CFunc::ObjToDateTime(first);
    // With ttUpdateHour at 24 and a first login at 10:00, the store is looked up from just after
    // 10:00 the next day; until then storeName stays empty.
    if (channel == "douyin" && !config->upgradeShop.empty()
        && Fun::GetServerDate() > firstSeen.AddHours(config->ttUpdateHour))
        storeName = bridge ? bridge->checkStore(config->upgradeShop) : std::string();
    engine::Log::info("channel:==" + channel);
    // The channel's own row comes first, then the row "0"; with neither, the values from the
    // configuration stay as they were.
    auto row = channels.find(channel);
    if (row == channels.end())
        row = channels.find("0");
    if (row == channels.end() || !row->is_object())
        return;
    // A key missing from the row comes out as a JSON null and is converted like the others, so the
    // chosen row replaces all five settings and is not merged with them.
    auto value = [&](char const* key) -> nlohmann::ordered_json {
        auto it = row->find(key);
        return it == row->end() ? nlohmann::ordered_json() : *it;
    };
    config->apkautoupdate = CFunc::ObjToInt32(value("apkautoupdate"));
    config->apkvercode = CFunc::ObjToInt32(value("apkvercode"));
    config->apkurl = CFunc::ObjToStr(value("apkurl"));
    config->apkver = CFunc::ObjToStr(value("apkver"));
    config->apkaddr = CFunc::ObjToInt32(value("apkaddr"));
}

void XMLRoot::CdnConfigLoadOver()
{
    // A second pass, after a failed package step, applies the configuration again but must not
    // read the records over the ones in use, count a second login or make a second player.
    bool firstPass = !m_playerMade;
    m_playerMade = true;
    if (DB::inst && firstPass)
        DB::inst->initDB();
    app_start_event("load_game_json");
    // The lines below use `config` without a test, so an empty one with default values stands in
    // when there is none.
    if (!config)
        config = std::make_unique<configJson>();
    // A saveTime of 9 or less is ignored and the present interval stays; 10 is the smallest value
    // taken.
    if (config->saveTime > 9)
        configJson::gAutoSaveTime = config->saveTime;
    // From here on the content root is the configured one, and the package is fetched from it when
    // the device has no usable copy.
    if (!config->cdnUrl.empty())
        globalData::setResUrl(config->cdnUrl, configJson::lan_sys);
    if (!config->webUrl.empty())
        globalData::setWebUrl(config->webUrl);

    std::string storeName;
    // Has to run before the update prompt below, which reads the apkautoupdate value the channel's
    // row may have changed.
    ApplyChannelRows(storeName);

    // Emptied first, so entries that a corrected configuration no longer names do not survive a
    // retry.
    pkgDict.clear();
    for (auto const& d : config->pkg.pkgdatas) {
        if (!IsSafeContentPath(d.dir)) {
            engine::Log::error("XMLRoot: package entry " + d.n + " has the unsafe folder \"" + d.dir + "\"");
            continue;
        }
        // When two descriptors share a name, the later one stays. Entries skipped above are absent
        // from the table, so lookups treat them as not described.
        pkgDict[d.n] = d;
    }
    if (auto* s = screens(); s && config->apkautoupdate == 1 && s->HasUpdatePrompt())
        s->InitUpdate(storeName);
    loading_text(Language::GetLang(1222));
    loading_slider(0.05f);
    if (LoaderHost* host = engine::seam<LoaderHost>(); host && firstPass)
        host->initPlayerData();

    // Anything but an array gives an empty list, so a missing or malformed field clears the old
    // list instead of keeping it.
    auto ints = [](nlohmann::ordered_json const& j) {
        std::vector<int> out;
        if (j.is_array()) {
            for (auto const& e : j)
                out.push_back(CFunc::ObjToInt32(e));
        }
        return out;
    };
    mangaList = ints(config->manga_list);
    mangaList_new = ints(config->new_manga);
    LoadJsonData();
}

// [SECTION] Phase 3: the content package ------------------------------------------------------------

void XMLRoot::LoadJsonData()
{
    // Every attempt refills the tables, so a retry does not add to what a failed one left.
    listXMLDict.clear();
    levelXMLDict.clear();
    listJXXMLDict.clear();
    categoryNames.clear();
    rewardList.clear();
    listFourFrameXMLDict = nlohmann::ordered_json::array();
    commonNewTime.clear();
    commonNewCount = INT_MAX;
    // Stays false until ProcessPKG has read all entries of a package with the right version.
    catalogueWhole = false;
    loading_slider(0.1f);
    loading_text(Language::GetLang(1223));
    start_step(LoadJsonMainPkg());
}

namespace {

// Unpacks and then parses, passing on the error of whichever step failed. Device copy and download
// both go through here, because the file is kept in its compressed form.
engine::Result<Pelmar::PkgInfo> decode_package(std::span<uint8_t const> bytes)
{
    auto plain = LZMA4::Decompress(bytes);
    if (!plain)
        return plain.release_error();
    return Pelmar::JsonPackage::GetJsonFromPkg(*plain);
}

} // namespace

// Prefers the device copy and goes to the server when that is missing, damaged or of another
// version. Both ways meet at ProcessPKG with a decoded package in hand.
engine::Step XMLRoot::LoadJsonMainPkg()
{
    int version = Config().pkg.pkgver;
    std::string relative = PackagePath(version);
    std::string localUrl = CFunc::GetLocalPath() + "/" + relative;

    engine::HttpRequest local;
    local.url = localUrl;
    auto localTask = engine::HttpClient::instance().send(std::move(local));
    co_await engine::until_done(localTask);

    std::optional<Pelmar::PkgInfo> package;
    if (localTask->response().ok()) {
        auto decoded = decode_package(localTask->response().bytes());
        // A copy that decodes is still turned down unless the version inside matches the
        // configuration, since the folder name alone does not prove the content.
        if (decoded && decoded->pkgver == version) {
            package = decoded.release_value();
        } else {
            // A damaged or foreign device copy is neither used nor kept.
            engine::Log::error("XMLRoot: the device copy of " + relative + " is unusable: "
                               + (decoded ? "version " + std::to_string(decoded->pkgver) : decoded.error().message));
            CFunc::FileDelete(localUrl);
        }
    }

    if (!package) {
        std::string serverUrl = globalData::resUrl() + "/" + relative;
        engine::HttpRequest remote;
        remote.url = serverUrl;
        remote.connect_timeout = WWWRoot::ConnectTimeout;
        remote.stall_timeout = WWWRoot::StallTimeout;
        auto remoteTask = engine::HttpClient::instance().send(std::move(remote));
        co_await engine::until_done(remoteTask);
        if (remoteTask->response().failed()) {
            PackageFailed(serverUrl);
            co_return;
        }
        auto decoded = decode_package(remoteTask->response().bytes());
        if (!decoded) {
            engine::Log::error("XMLRoot: " + serverUrl + " does not decode: " + decoded.error().message);
            PackageFailed(serverUrl);
            co_return;
        }
        package = decoded.release_value();
        // Only a package that read whole is kept, and the write is atomic.
        auto path = engine::Storage::data_dir() / relative;
        // A failed write is only logged: the decoded package is in memory, so this run goes on
        // without the device copy.
        if (auto written = engine::write_file_atomic(path, remoteTask->response().body); written.is_error())
            engine::Log::error("文件写入失败:" + path.string() + " Error:" + written.error().message);
    }

    // The result is not used here. The host is told to go on in either case, and catalogueWhole
    // records whether the tables are complete.
    ProcessPKG(*package);
    if (LoaderHost* host = engine::seam<LoaderHost>())
        host->xmlFinish();
}

// Ends the attempt without trying again itself. The second argument of network_error is 2 for the
// package, where the configuration step passes 1.
void XMLRoot::PackageFailed(std::string const& url)
{
    engine::Log::error("URL下载失败了" + url);
    loaderror = true;
    network_error(1, 2);
    app_load_err_event("load_cdn_pkg");
}

// For packages still in their compressed form. When decoding fails it returns before any table or
// catalogueWhole is touched.
bool XMLRoot::ProcessPKG(std::span<uint8_t const> data)
{
    auto decoded = decode_package(data);
    if (!decoded) {
        engine::Log::error("XMLRoot: " + decoded.error().message);
        return false;
    }
    return ProcessPKG(*decoded);
}

bool XMLRoot::ProcessPKG(Pelmar::PkgInfo const& pkg)
{
    int want = Config().pkg.pkgver;
    // Compared before any entry is read, so a package of the wrong version leaves the tables as
    // they were.
    if (pkg.pkgver != want) {
        engine::Log::error("Pkg版本出现问题,包里的版本和game.json版本不符,pkg:" + std::to_string(pkg.pkgver)
                           + ",game.json:" + std::to_string(want));
        catalogueWhole = false;
        return false;
    }
    bool whole = true;
    // Entries are read in the package's own order, and each listed name must have its text in
    // `data`. An unknown or unreadable entry does not stop the rest: with "art", "foo" and "artjx"
    // the first and third are still read, and the result is false.
    for (auto const& name : pkg.list) {
        std::string const& text = pkg.data.at(name);
        bool ok;
        if (name == "art")
            ok = readJsonConfig(text);
        else if (name == "artlist")
            ok = readListJsonConfig(text);
        else if (name == "artjx")
            ok = readJsonJx(text);
        else if (name == "explore3")
            ok = readFourFrameJson(text);
        else if (name == "achieve2")
            ok = readAchieveJson(text);
        else if (name == "welfare")
            ok = readWelfareJson(text);
        else if (name == "shield")
            ok = ShieldTxt(text);
        else {
            engine::Log::error("出现了错误的打包Json没有处理函数:" + name);
            whole = false;
            continue;
        }
        if (!ok) {
            engine::Log::error("解析出错:" + name);
            whole = false;
        }
    }
    catalogueWhole = whole;
    return whole;
}

// Replaces the list of blocked words with the comma-separated text under "data". Without that key
// the old list stays and the entry still counts as read; text that is no JSON object gives false.
bool XMLRoot::ShieldTxt(std::string const& text)
{
    auto doc = engine::parse_json(text);
    if (doc.is_error() || !doc->is_object())
        return false;
    if (auto it = doc->find("data"); it != doc->end()) {
        std::string words = CFunc::ObjToStr(*it);
        std::vector<std::string> list;
        size_t pos = 0;
        // For "ab,,cd" the positions are 0, 3 and 4: "ab" is taken, the empty piece at 3 is
        // dropped, "cd" is taken, and 7 lies past the size of 6 and ends the loop.
        while (pos <= words.size()) {
            size_t end = words.find(',', pos);
            if (end == std::string::npos)
                end = words.size();
            // An empty word would match every text; it is dropped.
            if (end > pos)
                list.push_back(words.substr(pos, end - pos));
            pos = end + 1;
        }
        Fun::szBadChar = std::move(list);
    }
    return true;
}
