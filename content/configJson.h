#pragma once
// configJson: the remote configuration document "game.json" as one record, held by the
// catalogue holder for the run (XMLRoot.inst.config). Each document key sets the field of the
// same name; a key the record lacks is ignored; a field whose key is absent keeps its built-in
// default. The stored copy on the device is the record's own text form (ToString).
//
// The small records it carries (the package descriptors and the banner slides) are declared
// here with it.

#include "data/ABData.h"
#include "data/Property.h"
#include "data/RecordJson.h"
#include "data/tbl_db.h"

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Pelmar {

// One entry descriptor of the content package.
struct PkgData {
    std::string n;    // entry name
    std::string dir;  // folder prefix of the entry's resources
    std::string v;    // entry version
    std::string file; // source file name on the packaging side; not read

    static std::vector<RecordField<PkgData>> const& Fields();
};

// The configuration's "pkg" object.
struct PkgDataList {
    int pkgver = 0;
    std::vector<PkgData> pkgdatas;

    static std::vector<RecordField<PkgDataList>> const& Fields();
};

} // namespace Pelmar

// One banner slide.
struct BannerXML {
    std::string id;
    std::string url;
    std::string url_pad;
    std::string type;
    std::string tourl;
    std::string color1;
    std::string color2;

    static std::vector<RecordField<BannerXML>> const& Fields();
};

class configJson : public tbl_db {
public:
    // The language-platform name ("zh_android"), set at start from the preference "lan_sys".
    static inline std::string lan_sys = "configJson";
    // The autosave interval in seconds; replaced by "saveTime" when that is above 9.
    static inline int gAutoSaveTime = 60;
    static inline std::string update = "updateJson";

    configJson();

    std::string state = "suc";
    int ver = 1;
    int NetStatus = 0;
    int saveTime = 60;
    std::string cdnUrl;
    std::string webUrl;
    json qqgroup = json::object();
    Pelmar::PkgDataList pkg;
    int nVLOpen = 0;
    json apk_channel = json::object();
    int apkautoupdate = 0;
    int apkvercode = 0;
    std::string apkurl;
    std::string apkver;
    int apkaddr = 0;
    std::string new_liststart = "2020/5/22 00:00:00";
    int new_listtestnum = 10;
    int new_listdelay = 24;
    int new_listtestday = 3;
    json new_list = json::object();
    json boutique_group;
    json boutique_group2;
    std::vector<BannerXML> bannerlist2;
    std::vector<BannerXML> bannermanga;
    float nSoftbootsec = 10;
    float nMagicPaintTime = 10;
    float nMagicPaintDelay = 0.3f;
    int nBlockChsLostNum = 5;
    std::string qqPoralIcon = "images/portal_award_1.png";
    json qqPoralAward;
    json signin = json::array();
    json tips;
    int ttUpdateHour = 8;
    std::string upgradeShop;
    int nVLValue = 1;
    int svgshow = 60;
    int nABJXMBRate = 5;
    int nABInsertADMB = 5;
    int nShowWenJ = 5;
    int svgLoadTime = 10;
    int nABGameStart = 5;
    // The A/B tests by name, in document order.
    std::vector<std::pair<std::string, ABData>> ABTest;
    int nGuideAd = 1;
    int nGuideTheme = 1;
    int nGuideComplete = 1;
    json manga_list;
    json new_manga;
    int IsOpenPingJia = 0;
    int default_open = 1;
    int reuseNum = 2;
    std::string baohuo = "1440,22,90|1240,22,10|1240,22,10|0,0,0";
    std::map<std::string, int> fcm = {{"moren", 0}};
    std::map<std::string, int> fcmver = {{"moren", 20}};
    // The most painted blocks that count toward the reward box. The document defines no such key;
    // without one nothing is clamped.
    int boxMax = INT_MAX;

    // fcm / fcmver for a channel: its row, else "moren", else the built-in row.
    int FcmFor(std::string const& channel) const;
    int FcmVerFor(std::string const& channel) const;

    // Maps a document text onto a new record; the error says why it does not read.
    static engine::Result<std::unique_ptr<configJson>> FromText(std::string_view text);

    static std::vector<RecordField<configJson>> const& Fields();
    std::string ToString() const override { return WriteRecord(*this); }
};
