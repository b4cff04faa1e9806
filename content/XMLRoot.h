#pragma once
// XMLRoot: the start-up loader and the catalogue holder. It loads, in three phases that resume on
// later frames, the six base files of the app package, the remote configuration "game.json"
// (with its stored copy and the network-error window as fallbacks) and the content package
// pkg.data (device copy first, then the content server), and then holds for the whole run the
// configuration and the catalogue built from the package: pictures, categories, themes, the
// comic list and the tables handed to their owners. It calls the root object back at the end
// of each phase: gameRoot::InitUIRes, gameRoot::initPlayerData and gameRoot::xmlFinish.
//
// [SECTION] Fields          [SECTION] Start-up phases      [SECTION] Package readers
// [SECTION] Catalogue queries

#include "app/DateTime.h"
#include "app/GlobalString.h"
#include "app/ServerTimeAnchor.h"
#include "content/JsonPackage.h"
#include "content/OrderedMap.h"
#include "content/configJson.h"
#include "content/levelXML.h"
#include "content/listJXXML.h"
#include "content/listXML.h"
#include "content/taskXML.h"

#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class AudioClip;
namespace ui {
class SpriteAtlas;
struct Sprite;
} // namespace ui
} // namespace engine
class WWWRequest;

class XMLRoot : public engine::Component {
public:
    XMLRoot();
    ~XMLRoot() override;

    // [SECTION] Fields ---------------------------------------------------------------------------

    static inline engine::Handle<XMLRoot> inst;
    // The remote configuration's time-out, seconds.
    static inline double ConfigTimeout = 10;

    std::unique_ptr<configJson> config;
    std::map<std::string, Pelmar::PkgData> pkgDict;
    std::unordered_map<int, std::string>& langXML; // the language table (Language::langXML)
    std::map<int, GlobalString>& categoryNames;    // Language::categoryNames
    OrderedMap<int, levelXML> levelXMLDict;
    OrderedMap<int, listXML> listXMLDict;
    // The comics of "explore3" ("MainItem", in display order), as the comic screens read them.
    nlohmann::ordered_json listFourFrameXMLDict = nlohmann::ordered_json::array();
    OrderedMap<std::string, listJXXML> listJXXMLDict;
    std::vector<int> discoveryPage;
    std::vector<int> rewardList;
    std::vector<int> mangaList;
    std::vector<int> mangaList_new;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> soundsPerfabDict;
    std::shared_ptr<engine::ui::SpriteAtlas> imgAssetBd;
    std::map<int, taskXML> taskXmlDict;
    bool loaderror = false;
    int errornum = 0;
    DateTime& serverTime = ServerTimeAnchor::serverTime;
    float& startTime = ServerTimeAnchor::startTime;
    std::string commonNewTime;
    int commonNewCount = INT_MAX;
    std::vector<int> labelTypeDic{1};
    std::vector<std::string> szTestShowId;
    std::vector<std::string> szTestNowId;
    std::vector<std::string> szJxId;
    // Every entry of the last package was read (what "read whole" means to the records).
    bool catalogueWhole = false;

    // [SECTION] Start-up phases ------------------------------------------------------------------

    void InitXml();
    void callbackLoadBase(std::shared_ptr<WWWRequest> const& request, std::string const& key);
    void readGameXml(std::string const& txt);
    void dictSoundInit(WWWRequest const& request);
    void dictImageInit(WWWRequest const& request);
    void LoadCdnVer();
    void LoadCdnConfig();
    static std::unique_ptr<configJson> initCdnConfig(std::string const& text, int isLocal);
    void CdnConfigLoadOver();
    void LoadJsonData();
    // Reads a decoded package into the tables; true when every entry was read.
    bool ProcessPKG(Pelmar::PkgInfo const& pkg);
    // Decodes and reads a stored package; false also when it does not decode.
    bool ProcessPKG(std::span<uint8_t const> data);
    bool ShieldTxt(std::string const& text);

    // The relative path of the package of a version: "pkg/<version>/pkg.data".
    static std::string PackagePath(int version);

    // [SECTION] Package readers ------------------------------------------------------------------

    bool readJsonConfig(std::string const& txt);
    bool readListJsonConfig(std::string const& txt);
    bool readJsonJx(std::string const& txt);
    bool readFourFrameJson(std::string const& txt);
    bool readAchieveJson(std::string const& txt);
    // What readAchieveJson does without the rewards layer: the entry is only checked.
    static bool CheckAchieveJson(std::string const& txt);
    bool readWelfareJson(std::string const& txt);

    // [SECTION] Catalogue queries ----------------------------------------------------------------

    void SaveSvg(int mbid, std::string const& srea, std::string const& spage, int nsec, std::string const& mbkind);
    int GetFeatureCompNum() const;
    DateTime GetRollBackTime(int id) const;
    bool IsMbNeedSave(int mbid) const;
    void RefreshRewardList();
    std::shared_ptr<engine::ui::Sprite> GetAtlasSprite(std::string const& sName) const;
    bool isTestMB(int mbid) const;
    bool isHideMB(int mbid) const;
    bool isJxMB(int mbid) const;

    // The configuration in force, or the built-in defaults before one is applied.
    configJson const& Config() const;

protected:
    void on_destroy() override;

private:
    engine::Step LoadBaseRes();
    void HandleBaseFile(std::shared_ptr<WWWRequest> const& request, std::string const& key);
    engine::Step HttpCdnConfigGet(std::string url);
    engine::Step LoadJsonMainPkg();
    void BaseFilesLoaded();
    void ApplyChannelRows(std::string& storeName);
    void PackageFailed(std::string const& url);

    std::vector<std::pair<std::string, std::string>> loadDict;
    std::vector<std::string> loadList;
    bool loadxmling = false;
    std::string ConfigCdnVer;
    bool m_askingBase = false; // the base files are being asked for
    bool m_playerMade = false; // the records are read and the player object made
};
