/*
 * Maps the game configuration between JSON text and a typed record. FromText starts from a record
 * holding the built-in values and lays the document over it through the table of Fields(), where
 * each row pairs a key with a writer and a reader. Plain members use Field, members kept as raw
 * JSON use Dynamic with a required kind, and ABTest has its own row. FcmFor and FcmVerFor look up
 * per-channel numbers with fallbacks.
 */
#include "content/configJson.h"

#include "engine/core/Json.h"

#include <algorithm>

namespace {

// The built-in values, written as JSON for legibility.
json parsed(char const* text) { return engine::parse_json(text).release_value(); }

// A dynamic member that must hold a JSON value of one kind; null keeps the built-in value.
RecordField<configJson> Dynamic(std::string_view name, json configJson::*member, json::value_t kind)
{
    return {name, [member](configJson const& c, RecordWriter& w) { w.raw(c.*member); },
            [member, kind](configJson& c, json const& j) {
                if (j.is_null())
                    return true;
                // The kind must match exactly: "tips" given as an object is refused, and c keeps
                // the value it had.
                if (j.type() != kind)
                    return false;
                // The value is replaced whole, not merged: a one-group "boutique_group" from the
                // document leaves none of the seven built-in groups.
                c.*member = j;
                return true;
            }};
}

// ABTest is a vector of name and test pairs, but its text form is one JSON object with the test
// names as keys. The vector keeps the order of the names, which a sorted map would lose.
RecordField<configJson> Tests()
{
    return {"ABTest",
            [](configJson const& c, RecordWriter& w) {
                w.begin_object();
                for (auto const& [name, test] : c.ABTest) {
                    w.key(name);
                    WriteFields(w, test);
                }
                w.end_object();
            },
            [](configJson& c, json const& j) {
                if (j.is_null())
                    return true;
                if (!j.is_object())
                    return false;
                // Entries are stored as they are read, so a bad one leaves the earlier ones in c;
                // FromText discards its record on an error.
                for (auto it = j.begin(); it != j.end(); ++it) {
                    // A fresh ABData for each entry keeps the values of the previous test out of
                    // keys this one omits.
                    ABData test;
                    if (!record_json::read_fields(test, it.value()))
                        return false;
                    // The vector has no key lookup, hence the linear search. A name already
                    // present is overwritten in place, so names stay unique and keep their
                    // position.
                    auto same = std::find_if(c.ABTest.begin(), c.ABTest.end(),
                                             [&](auto const& e) { return e.first == it.key(); });
                    if (same != c.ABTest.end())
                        same->second = test;
                    else
                        c.ABTest.emplace_back(it.key(), test);
                }
                return true;
            }};
}

} // namespace

// Sets the raw JSON members whose defaults are more than an empty value. Their kinds, array or
// object, agree with those Fields() demands. The number of boutique groups also caps the login
// days that listXML::GetNewList keeps: seven with boutique_group, two with boutique_group2.
configJson::configJson()
    : boutique_group(parsed("[[6218, 1758, 6216, 5597],[5325, 6311, 1776, 6212],[6282, 6213, 6124, 5617],"
                            "[6215, 6115, 6108, 5587],[6149, 3033, 3439, 4564],[5576, 4292, 6103, 3021],"
                            "[4290, 5355, 1538, 6295]]")),
      boutique_group2(parsed("[[6218, 1758, 6216, 5597],[5325, 6311, 1776, 6212]]")),
      qqPoralAward(parsed(R"({"awardtype":"tstimes","awardnum":10})")),
      tips(json::array({"游戏中弹出的大部分广告几秒后是可以跳过的喔", "涂色中长按画作的空白处可以快速选择涂色",
                        "偶尔也可以用画笔道具偷偷懒啦", "试着将自己的大作保存下来吧",
                        "一键分享，将带有签名的画作分享给朋友们吧"})),
      manga_list(json::array({8510, 8511, 8512, 8513, 8514, 8515, 8552, 8553, 8554, 8555, 8556, 8557, 8558, 8559})),
      new_manga(json::array({8730, 8729, 8728, 8727, 8726}))
{}

// With rows {"moren": 3, "a": 5}, channel "a" gives 5 and channel "b" gives 3. The lookups use
// find because operator[] would insert a row and cannot be called on a const map.
int configJson::FcmFor(std::string const& channel) const
{
    if (auto it = fcm.find(channel); it != fcm.end())
        return it->second;
    if (auto it = fcm.find("moren"); it != fcm.end())
        return it->second;
    return 0;
}

// Same order as FcmFor, but the last resort is 20, the value the built-in "moren" row also has.
int configJson::FcmVerFor(std::string const& channel) const
{
    if (auto it = fcmver.find(channel); it != fcmver.end())
        return it->second;
    if (auto it = fcmver.find("moren"); it != fcmver.end())
        return it->second;
    return 20;
}

engine::Result<std::unique_ptr<configJson>> configJson::FromText(std::string_view text)
{
    auto config = std::make_unique<configJson>();
    // On failure the unique_ptr frees the partly filled record, so a caller gets either a fully
    // read configuration or an error.
    if (auto r = ReadRecord(*config, text, "configJson"); r.is_error())
        return r.release_error();
    return config;
}

// A member takes part in reading and writing only through a row here, so a new setting needs both
// a member and a row. The table is built once, on the first call, and shared by reference.
std::vector<RecordField<configJson>> const& configJson::Fields()
{
    using C = configJson;
    using K = json::value_t;
    static std::vector<RecordField<C>> const s_fields = {
        Field("state", &C::state),
        Field("ver", &C::ver),
        Field("NetStatus", &C::NetStatus),
        Field("saveTime", &C::saveTime),
        Field("cdnUrl", &C::cdnUrl),
        Field("webUrl", &C::webUrl),
        Dynamic("qqgroup", &C::qqgroup, K::object),
        Field("pkg", &C::pkg),
        Field("nVLOpen", &C::nVLOpen),
        Dynamic("apk_channel", &C::apk_channel, K::object),
        Field("apkautoupdate", &C::apkautoupdate),
        Field("apkvercode", &C::apkvercode),
        Field("apkurl", &C::apkurl),
        Field("apkver", &C::apkver),
        Field("apkaddr", &C::apkaddr),
        Field("new_liststart", &C::new_liststart),
        Field("new_listtestnum", &C::new_listtestnum),
        Field("new_listdelay", &C::new_listdelay),
        Field("new_listtestday", &C::new_listtestday),
        Dynamic("new_list", &C::new_list, K::object),
        Dynamic("boutique_group", &C::boutique_group, K::array),
        Dynamic("boutique_group2", &C::boutique_group2, K::array),
        Field("bannerlist2", &C::bannerlist2),
        Field("bannermanga", &C::bannermanga),
        Field("nSoftbootsec", &C::nSoftbootsec),
        Field("nMagicPaintTime", &C::nMagicPaintTime),
        Field("nMagicPaintDelay", &C::nMagicPaintDelay),
        Field("nBlockChsLostNum", &C::nBlockChsLostNum),
        Field("qqPoralIcon", &C::qqPoralIcon),
        Dynamic("qqPoralAward", &C::qqPoralAward, K::object),
        Dynamic("signin", &C::signin, K::array),
        Dynamic("tips", &C::tips, K::array),
        Field("ttUpdateHour", &C::ttUpdateHour),
        Field("upgradeShop", &C::upgradeShop),
        Field("nVLValue", &C::nVLValue),
        Field("svgshow", &C::svgshow),
        Field("nABJXMBRate", &C::nABJXMBRate),
        Field("nABInsertADMB", &C::nABInsertADMB),
        Field("nShowWenJ", &C::nShowWenJ),
        Field("svgLoadTime", &C::svgLoadTime),
        Field("nABGameStart", &C::nABGameStart),
        Tests(),
        Field("nGuideAd", &C::nGuideAd),
        Field("nGuideTheme", &C::nGuideTheme),
        Field("nGuideComplete", &C::nGuideComplete),
        Dynamic("manga_list", &C::manga_list, K::array),
        Dynamic("new_manga", &C::new_manga, K::array),
        Field("IsOpenPingJia", &C::IsOpenPingJia),
        Field("default_open", &C::default_open),
        Field("reuseNum", &C::reuseNum),
        Field("baohuo", &C::baohuo),
        Field("fcm", &C::fcm),
        Field("fcmver", &C::fcmver),
        Field("boxMax", &C::boxMax),
    };
    return s_fields;
}

std::vector<RecordField<Pelmar::PkgData>> const& Pelmar::PkgData::Fields()
{
    static std::vector<RecordField<PkgData>> const s_fields = {
        Field("n", &PkgData::n),
        Field("dir", &PkgData::dir),
        Field("v", &PkgData::v),
        Field("file", &PkgData::file),
    };
    return s_fields;
}

std::vector<RecordField<Pelmar::PkgDataList>> const& Pelmar::PkgDataList::Fields()
{
    static std::vector<RecordField<PkgDataList>> const s_fields = {
        Field("pkgver", &PkgDataList::pkgver),
        Field("pkgdatas", &PkgDataList::pkgdatas),
    };
    return s_fields;
}

std::vector<RecordField<BannerXML>> const& BannerXML::Fields()
{
    static std::vector<RecordField<BannerXML>> const s_fields = {
        Field("id", &BannerXML::id),         Field("url", &BannerXML::url),     Field("url_pad", &BannerXML::url_pad),
        Field("type", &BannerXML::type),     Field("tourl", &BannerXML::tourl), Field("color1", &BannerXML::color1),
        Field("color2", &BannerXML::color2),
    };
    return s_fields;
}
