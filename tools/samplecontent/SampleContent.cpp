/*
 * Builds a small but complete content root from tables of sample drawings. draft_content turns the
 * tables into JSON documents, package entries and lists of pictures, images, files and medals,
 * without touching the disk. build_content_root takes that draft, draws the pictures, cuts the
 * banners and covers out of the finished ones, and writes the JSON documents after them. The cid
 * ties the documents together, while the sample name ties a document's picture to its drawing.
 * synthetic_entries stands apart and generates package entries of a chosen size from plain
 * arithmetic.
 */
#include "tools/samplecontent/SampleContent.h"
#include "tools/samplecontent/SampleStory.h"

#include "tools/picture/PicturePreview.h"
#include "tools/picture/SamplePictures.h"

#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

// [SECTION] The catalogue's design
// [SECTION] The documents
// [SECTION] Writing the root

namespace tools::samplecontent {

using json = nlohmann::ordered_json;

namespace {

// [SECTION] The catalogue's design -------------------------------------------------------------

struct Placement {
    // Looked up with find_sample when the root is built, and matched against options.samples to
    // decide whether the row is used at all.
    char const* sample;
    // Category lists, groups, rewards and the welfare calendar refer to a picture by this number
    // alone, so it has to stay unique across the art, theme and comic tables.
    int cid;
    // The middle part of the picture's id and path, see id_text.
    char const* kind;
    char const* file; // a file id beginning with "t" marks a photo picture
    // The first ten characters become the day key of the new list, so the date must stay in the
    // form YYYY-MM-DD. Theme rows leave it empty because no theme document carries it.
    char const* showtime;
    // Only the rows of kArt pass this on; comic entries are written with 0 whatever stands here.
    int rare;
};

// First part of every id in kArt, and so also a folder: tulip ends up at art/2401/flower/p1001.
// Themes and comics use versions of their own, which keeps their folders apart.
constexpr char const* kArtVersion = "2401";
constexpr char const* kThemeVersion = "2402";

// Every drawing is offered once, under one id: a theme picture is a picture of its own in the
// catalogue, so a drawing that were both on the home grid and in a theme would be two works
// that look the same and keep separate progress.
Placement const kArt[] = {
    {"tulip", 1001, "flower", "p1001", "2024-01-01 00:00:00", 0},
    {"sunflower", 1002, "flower", "p1002", "2024-01-01 00:00:00", 0},
    {"cat", 1003, "animal", "p1003", "2024-01-01 00:00:00", 0},
    {"mountain_lake", 1005, "scenery", "p1005", "2024-01-02 00:00:00", 0},
    {"rose_window", 1006, "pattern", "p1006", "2024-01-03 00:00:00", 0},
    {"star_mandala", 1008, "pattern", "p1008", "2024-01-03 00:00:00", 0},
    {"owl", 1011, "animal", "p1011", "2024-01-04 00:00:00", 1},
    {"lighthouse", 1012, "scenery", "p1012", "2024-01-04 00:00:00", 0},
    {"sunset_photo", 1013, "photo", "t1013", "2024-01-04 00:00:00", 0},
};

// These rows go to the "artjx" document and the team/ folder instead of "art". Their cids never
// enter the set of included pictures, so naming one in a category, a group or a reward list has no
// effect.
Placement const kTheme[] = {
    {"butterfly", 2001, "garden", "p2001", "", 0},
    {"lotus_mandala", 2002, "garden", "p2002", "", 0},
    {"koi_pond", 2003, "garden", "p2003", "", 0},
    {"cottage", 2004, "garden", "p2004", "", 0},
};

constexpr char const* kComicVersion = "2403";

// The comics: their pictures are ordinary catalogue pictures of the kind "comic", drawings of
// their own (one drawing under two ids would be two works that look the same).
struct ComicEpisode {
    char const* desc;
    // The order is the reading order: the first picture becomes level 1 at the top of the strip.
    std::vector<Placement> pictures;
};
struct ComicDesign {
    char const* zh;
    char const* en;
    char const* topic; // TopicName
    int storyId;       // TopicStoryId; 3 is drawn differently
    // Prefix of the cover, the bar picture and one epN folder per episode; two comics sharing it
    // would overwrite each other's files.
    char const* folder;
    bool bom; // its layouts are served with a UTF-8 byte-order mark
    // 0xRRGGBB; borders the section backgrounds and fills the continue button.
    uint32_t tint;
    std::vector<ComicEpisode> episodes;
};

// Built on the first call and kept for the rest of the program, so the returned reference and the
// character pointers in it stay valid.
std::vector<ComicDesign> const& comic_designs()
{
    static std::vector<ComicDesign> const s = {
        {"花园日记", "Garden diary", "garden_diary", 1, "Manga/garden", true, 0xF7C6D9,
         {{"第1话", {{"seedling", 3001, "comic", "p3001", "2024-01-05 00:00:00", 0},
                    {"watering_can", 3002, "comic", "p3002", "2024-01-05 00:00:00", 0}}},
          {"第2话", {{"garden_bee", 3003, "comic", "p3003", "2024-01-05 00:00:00", 0},
                    {"garden_gate", 3004, "comic", "p3004", "2024-01-05 00:00:00", 0}}}}},
        {"星空奇遇", "Starry night", "starry_night", 3, "Manga/starry", false, 0xB9C3F5,
         {{"第1话", {{"crescent_moon", 3005, "comic", "p3005", "2024-01-05 00:00:00", 0},
                    {"rooftop_telescope", 3006, "comic", "p3006", "2024-01-05 00:00:00", 0},
                    {"starry_tent", 3007, "comic", "p3007", "2024-01-05 00:00:00", 0}}}}},
    };
    return s;
}

struct Category {
    int cid;
    char const* zh;
    char const* en;
    // Cids from kArt in display order. Ids of drawings left out of the build are filtered later,
    // and the lists of categories 0 and 10000 are replaced altogether.
    std::vector<int> list;
    int type = 0;
    // When null, the entry gets no "banner" key. A path set here needs both itself and its _pad
    // twin in draft.images, because banner() names the two.
    char const* banner = nullptr; // a banner slide opening the theme
};

std::vector<Category> const& categories()
{
    static std::vector<Category> const s = {
        {0, "最新", "New", {}, 0},
        {6, "花卉", "Flowers", {1001, 1002, 1006}, 0, "images/banner_flowers.png"},
        {2, "动物", "Animals", {1003, 1011}, 0, "images/banner_animals.png"},
        {3, "风景", "Scenery", {1005, 1012, 1013}, 0, "images/banner_scenery.png"},
        {4, "图案", "Patterns", {1006, 1008}, 0},
        // List id 1 is the themes page: the theme page's back key returns the home page to it.
        {1, "主题", "Themes", {}, 2},
        {10000, "奖励", "Rewards", {1008, 1011}, 0},
        {10001, "福利", "Welfare", {}, 0},
        {10004, "壁纸", "Wallpapers", {1005, 1012}, 0},
    };
    return s;
}

// Shared by the theme's own entry and by the banners that open it, so both sides have to use this
// one constant.
constexpr char const* kThemeId = "garden";

// One achievement per counter kind, three rungs each; the medal of rung r is kind x 100 + r.
struct AchieveDesign {
    // Forms the medal ids and icon names and picks the badge colour. With ids of kind x 100 +
    // rung, kind 13 owns 1301 to 1303, and 1300 is its background.
    int kind;
    int name; // language ids
    int desc;
    // Rising thresholds, read as needs[r - 1] for rung r.
    std::array<int, 3> needs;
    char const* gotoinfo;
    int gotoidx;
};

AchieveDesign const kAchieve[] = {
    {1, 2511, 2521, {1, 7, 30}, "", 0},
    {2, 2512, 2522, {1, 5, 20}, "uimain", 0},
    {3, 2513, 2523, {1, 5, 15}, "", 0},
    {13, 2514, 2524, {1, 2, 3}, "uimain", 1},
    {14, 2515, 2525, {10, 50, 200}, "uimain", 10001},
    {15, 2516, 2526, {5, 20, 100}, "", 0},
    {17, 2517, 2527, {2, 7, 30}, "uimain", 0},
    {18, 2518, 2528, {5, 20, 100}, "", 0},
};

// The achievement entry: the first finished picture and the first completed theme award a
// picture of the rewards category, some rungs hint bulbs or magic pens, the others a medal.
json achieve_document(std::vector<int> const& awardPics, std::vector<ContentDraft::Medal>& medals)
{
    // Two arrays grow together: "achieve" gets one entry per kind with its three rungs inside,
    // "medal" one flat entry per rung. The medals argument collects the matching image files for
    // build_content_root to draw.
    json achieve = json::array();
    json medal = json::array();
    for (auto const& a : kAchieve) {
        json data = json::array();
        for (int r = 1; r <= 3; ++r) {
            int id = a.kind * 100 + r;
            std::string type = "medal";
            int awardid = 0;
            int awardnum = 0;
            // With the usual awards {1008, 1011}, kind 2 gives 1008 on its first rung and kind 13
            // gives 1011. The size checks keep the indexing valid in a reduced build; a rung whose
            // picture is lacking matches no later branch and stays a plain medal.
            if (r == 1 && a.kind == 2 && !awardPics.empty()) {
                type = "svg", awardid = awardPics[0], awardnum = 1;
            } else if (r == 1 && a.kind == 13 && awardPics.size() > 1) {
                type = "svg", awardid = awardPics[1], awardnum = 1;
            } else if (r == 2 && (a.kind == 2 || a.kind == 1)) {
                // Rung 2 of kinds 1 and 2 only. Here awardid stays 0, since the award is an amount
                // and not a picture.
                type = "tstimes", awardnum = 5;
            } else if (r == 1 && a.kind == 14) {
                type = "magicnum", awardnum = 2;
            }
            data.push_back({{"id", r},
                            {"neednum", a.needs[size_t(r - 1)]},
                            {"medalid", id},
                            {"awardtype", type},
                            {"awardid", awardid},
                            {"awardnum", awardnum},
                            {"urlinfo", ""},
                            {"urlidx", 0},
                            {"gotoinfo", a.gotoinfo},
                            {"gotoidx", a.gotoidx}});
            // Relative to the document's own folder. The package lists achieve2 with the dir
            // "achieve/", which is why the file below is drafted with that prefix while the JSON
            // goes without it.
            std::string icon = "medal/" + std::to_string(id) + ".png";
            medal.push_back({{"id", id}, {"achieveid", a.kind}, {"name", a.name}, {"icon", icon}});
            medals.push_back({"achieve/" + icon, a.kind, r});
        }
        // The effect background of the whole kind, marked by rung 0. It has no entry in the
        // "medal" array, so only its name, such as 1300.png, links it to the kind.
        medals.push_back({"achieve/medal/" + std::to_string(a.kind) + "00.png", a.kind, 0});
        achieve.push_back(
            {{"id", a.kind}, {"type", 1}, {"name", a.name}, {"desc", a.desc}, {"getdesc", 2530}, {"data", data}});
    }
    return {{"achieve", achieve}, {"medal", medal}};
}

std::string this_month()
{
    // system_clock counts in UTC, so near the turn of a month the result can differ from the local
    // calendar.
    auto now = std::chrono::system_clock::now();
    std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(now)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u", int(ymd.year()), unsigned(ymd.month()));
    return text;
}

// The welfare calendar: a picture every few days of the month and the next one.
json welfare_document(std::string month, std::vector<int> const& pics)
{
    json welfare = json::object();
    // An empty picture list has to stop here, because the modulo below divides by its size. The
    // caller then gets an empty object, not a calendar of zeros.
    if (pics.empty() || month.size() != 6)
        return welfare;
    int y = std::atoi(month.substr(0, 4).c_str());
    int m = std::atoi(month.substr(4, 2).c_str());
    size_t next = 0;
    for (int k = 0; k < 2; ++k) {
        // The calendar library finds the month's last day, leap years included: 2024 and 2 give
        // 29.
        std::chrono::year_month_day_last last{std::chrono::year(y) / std::chrono::month(unsigned(m))
                                              / std::chrono::last};
        int days = int(unsigned(last.day()));
        json list = json::array();
        // Days 1, 5, 9 and so on get a picture and the others get 0. The counter runs on into the
        // second month: after a 28-day month, which uses seven pictures, a list of four continues
        // with its last one.
        for (int d = 1; d <= days; ++d)
            list.push_back(d % 4 == 1 ? pics[next++ % pics.size()] : 0);
        char key[16];
        std::snprintf(key, sizeof key, "%04d%02d", y, m);
        welfare[key] = list;
        // Carries over the year's end, so 202412 is followed by 202501.
        if (++m > 12)
            m = 1, ++y;
    }
    return welfare;
}

json global_string(char const* zh, char const* en)
{
    // Only two texts exist: "zh", "ch" and "ja" get the Chinese one and the other languages the
    // English one. Passing two empty strings still yields every key.
    return json{{"zh", zh}, {"ch", zh}, {"en", en}, {"de", en}, {"es", en}, {"fr", en},
                {"it", en}, {"ja", zh}, {"ko", en}, {"pt", en}, {"ru", en}};
}

json banner(std::string id, std::string url, std::string type, std::string tourl, std::string c1, std::string c2)
{
    // Puts "_pad" before the extension: images/banner_garden.png becomes
    // images/banner_garden_pad.png. The url must contain a dot, as substr throws when rfind finds
    // none.
    std::string pad = url.substr(0, url.rfind('.')) + "_pad" + url.substr(url.rfind('.'));
    return json{{"id", id},       {"url", url},   {"url_pad", pad}, {"type", type},
                {"tourl", tourl}, {"color1", c1}, {"color2", c2}};
}

std::string id_text(char const* version, Placement const& p)
{
    // Gives, for example, "2401/flower/p1001". The same text is the id in the documents and,
    // behind "art/" or "team/", the path of the files, so changing its form moves both together.
    return std::string(version) + "/" + p.kind + "/" + p.file;
}

// [SECTION] The documents ------------------------------------------------------------------------

json game_document(ContentOptions const& options, std::vector<int> const& art,
                   std::map<std::string, std::string> const& newDays, json const& groups)
{
    // Each "n" has to match the name of an entry in draft.entries. The "dir" values agree with
    // where the files are written: pictures under art/, the theme's under team/, medals under
    // achieve/.
    json pkgdatas = json::array({
        {{"n", "art"}, {"dir", "art"}, {"v", "1"}, {"file", "art.json"}},
        {{"n", "artlist"}, {"dir", ""}, {"v", "1"}, {"file", "artlist.json"}},
        {{"n", "artjx"}, {"dir", "team"}, {"v", "1"}, {"file", "artjx.json"}},
        {{"n", "explore3"}, {"dir", "Manga"}, {"v", "1"}, {"file", "explore3.json"}},
        {{"n", "achieve2"}, {"dir", "achieve/"}, {"v", "1"}, {"file", "achieve2.json"}},
        {{"n", "welfare"}, {"dir", ""}, {"v", "1"}, {"file", "welfare.json"}},
        {{"n", "shield"}, {"dir", ""}, {"v", "1"}, {"file", "shield.json"}},
    });
    // Maps a day to its cids as one comma-separated string, for example "2024-01-03" to
    // "1006,1008". draft_content has already taken out the featured pictures.
    json newList = json::object();
    for (auto const& [day, ids] : newDays)
        newList[day] = ids;
    json g;
    g["state"] = "suc";
    g["ver"] = 1;
    g["NetStatus"] = 0;
    g["saveTime"] = 60;
    g["cdnUrl"] = "";
    g["webUrl"] = "";
    g["qqgroup"] = json::object();
    // build_content_root puts the same pkgver into the package's folder name, so the document and
    // the path of pkg.data change together.
    g["pkg"] = {{"pkgver", options.pkgver}, {"pkgdatas", pkgdatas}};
    g["nVLOpen"] = 0;
    g["apk_channel"] = json::object();
    g["apkautoupdate"] = 0;
    g["apkvercode"] = 0;
    g["apkurl"] = "";
    g["apkver"] = "1.0.0";
    g["apkaddr"] = 0;
    g["new_liststart"] = "2020/5/22 00:00:00";
    g["new_listtestnum"] = 10;
    g["new_listdelay"] = 24;
    g["new_listtestday"] = 3;
    g["new_list"] = newList;
    g["boutique_group"] = groups;
    // Element 0 of an empty constant array must not be read, hence the check; an empty array takes
    // its place.
    g["boutique_group2"] = json::array({groups.empty() ? json::array() : groups[0]});
    g["bannerlist2"] = json::array({
        banner(kThemeId, "images/banner_garden.png", "UIFeatured", "", "F7C6D9", "FFFFFF"),
        banner("", "images/banner_welcome.png", "URL", "https://example.org/colorbynumber", "", ""),
    });
    // Stays empty unless draft_content finds a comic to show and replaces it. The same goes for
    // manga_list and new_manga further down, which it overwrites. As the JSON type keeps insertion
    // order, setting them here also fixes their place in the output.
    g["bannermanga"] = json::array();
    g["nSoftbootsec"] = 10.0;
    g["nMagicPaintTime"] = 10.0;
    g["nMagicPaintDelay"] = 0.3;
    g["nBlockChsLostNum"] = 5;
    g["qqPoralIcon"] = "images/portal_award_1.png";
    g["qqPoralAward"] = {{"awardtype", "tstimes"}, {"awardnum", 10}};
    g["signin"] = json::array({
        {{"starttime", "12:00:00"}, {"endtime", "14:00:00"}, {"num", 2}, {"awardtype", "tstimes"}},
        {{"starttime", "18:00:00"}, {"endtime", "21:00:00"}, {"num", 1}, {"awardtype", "magicnum"}},
    });
    g["tips"] = json::array({"游戏中弹出的大部分广告几秒后是可以跳过的喔", "涂色中长按画作的空白处可以快速选择涂色",
                             "偶尔也可以用画笔道具偷偷懒啦", "试着将自己的大作保存下来吧",
                             "一键分享，将带有签名的画作分享给朋友们吧"});
    g["ttUpdateHour"] = 8;
    g["upgradeShop"] = "";
    g["nVLValue"] = 1;
    g["svgshow"] = 60;
    g["nABJXMBRate"] = 5;
    g["nABInsertADMB"] = 5;
    g["nShowWenJ"] = 5;
    g["svgLoadTime"] = 10;
    g["nABGameStart"] = 5;
    g["ABTest"] = json::object();
    g["nGuideAd"] = 1;
    g["nGuideTheme"] = 1;
    g["nGuideComplete"] = 1;
    g["manga_list"] = json::array();
    g["new_manga"] = json::array();
    g["IsOpenPingJia"] = 1;
    g["default_open"] = 1;
    g["reuseNum"] = 2;
    g["baohuo"] = "1440,22,90|1240,22,10|1240,22,10|0,0,0";
    g["fcm"] = {{"moren", 0}};
    g["fcmver"] = {{"moren", 20}};
    (void)art;
    return g;
}

engine::Color32 rgb(uint32_t c, uint8_t a = 255)
{
    // Splits 0xRRGGBB into bytes, the casts dropping the higher bits: 0xF7C6D9 becomes 247, 198,
    // 217.
    return {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), a};
}

// A flat panel with a border, for the comic strips (drawn small, shown large).
engine::Image panel(int w, int h, uint32_t fill, uint32_t border, int line, bool round = false)
{
    // Starts fully transparent, which is what remains outside the ellipse of a round panel.
    engine::Image img(w, h, {0, 0, 0, 0});
    float rx = w / 2.0f, ry = h / 2.0f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (round) {
                // Takes the pixel's centre and scales it so that the ellipse becomes a unit
                // circle, whatever the panel's width and height.
                float dx = (x + 0.5f - rx) / rx, dy = (y + 0.5f - ry) / ry;
                float d = dx * dx + dy * dy;
                if (d > 1)
                    continue;
                float inner = 1 - float(line) / std::min(rx, ry);
                img.set_pixel(x, y, d > inner * inner ? rgb(border) : rgb(fill));
                continue;
            }
            bool edge = x < line || y < line || x >= w - line || y >= h - line;
            img.set_pixel(x, y, edge ? rgb(border) : rgb(fill));
        }
    return img;
}

// An arrow (right when `right`) on a round button.
engine::Image arrow(int size, uint32_t fill, bool right)
{
    // The integer division gives a border of 4 pixels at size 75.
    engine::Image img = panel(size, size, fill, 0xFFFFFF, size / 16, true);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measuring u from the opposite side mirrors the shape, so one triangle test serves
            // both directions.
            float u = float(right ? x : size - 1 - x) / float(size), v = float(y) / float(size);
            // The triangle has its base at u = 0.35 and its tip at 0.68. Its half height shrinks
            // towards the tip, from 0.33 x 0.9 = 0.297 of the size down to nothing.
            if (u > 0.35f && u < 0.68f && std::abs(v - 0.5f) < (0.68f - u) * 0.9f)
                img.set_pixel(x, y, rgb(0xFFFFFF));
        }
    return img;
}

// An empty list of samples means that everything is wanted. Each table is filtered through this
// test, and a name in the list that no table has simply matches nothing.
bool wanted(ContentOptions const& options, char const* sample)
{
    return options.samples.empty()
           || std::find(options.samples.begin(), options.samples.end(), sample) != options.samples.end();
}

} // namespace

// Reads the tables in a fixed order: the art pictures come first, because the categories, the
// featured group and the rewards all depend on which of them were kept. The only outside input
// besides the options is the clock, and only when no welfare month is given.
ContentDraft draft_content(ContentOptions const& options)
{
    ContentDraft draft;
    // Holds cids of kArt only. Comic and theme pictures stay out, so the filters below can never
    // let them into a category or a reward.
    std::set<int> included;
    // The same cids in table order; this becomes the list of category 0.
    std::vector<int> artIds;
    json artData = json::array();
    std::map<std::string, std::string> newDays;
    for (auto const& p : kArt) {
        if (!wanted(options, p.sample))
            continue;
        included.insert(p.cid);
        artIds.push_back(p.cid);
        artData.push_back({{"st", 0},
                           {"id", id_text(kArtVersion, p)},
                           {"cid", p.cid},
                           {"showtime", p.showtime},
                           {"sz", 0},
                           {"aspectRatio", "1:1"},
                           {"customTag", ""},
                           {"rare", p.rare},
                           {"tags", json::array()},
                           {"type", 0}});
        auto& day = newDays[std::string(p.showtime).substr(0, 10)];
        // Joins the pictures of one day with commas. The map sorts by its text key, which for
        // YYYY-MM-DD is also the order of time.
        day += (day.empty() ? "" : ",") + std::to_string(p.cid);
        // The path has no extension, because build_content_root derives several files from it by
        // adding suffixes.
        draft.pictures.push_back({p.sample, std::string("art/") + id_text(kArtVersion, p)});
    }

    // The comics' pictures join the catalogue; a comic none of whose pictures is wanted is left out.
    json mainItem = json::array();
    json comicIds = json::array();
    std::vector<ContentDraft::File> comicFiles;
    std::vector<ContentDraft::Image> comicImages;
    std::vector<std::string> comicSamples; // every comic's pictures, for the comic tab's banner
    auto png = [](engine::Image const& img) {
        auto bytes = engine::encode_png(img);
        return bytes ? bytes.release_value() : std::vector<uint8_t>{};
    };
    for (auto const& design : comic_designs()) {
        json content = json::array();
        // Grows over all episodes of this comic. The cover and the bar use the whole list, and the
        // story-3 code below counts back from its end.
        std::vector<std::string> samples;
        for (size_t e = 0; e < design.episodes.size(); ++e) {
            auto const& episode = design.episodes[e];
            json cids = json::array();
            for (auto const& p : episode.pictures) {
                if (!wanted(options, p.sample))
                    continue;
                cids.push_back(p.cid);
                comicIds.push_back(p.cid);
                samples.push_back(p.sample);
                artData.push_back({{"st", 0},
                                   {"id", id_text(kComicVersion, p)},
                                   {"cid", p.cid},
                                   {"showtime", p.showtime},
                                   {"sz", 0},
                                   {"aspectRatio", "1:1"},
                                   {"customTag", ""},
                                   {"rare", 0},
                                   {"tags", json::array()},
                                   {"type", 0}});
                draft.pictures.push_back({p.sample, std::string("art/") + id_text(kComicVersion, p)});
            }
            if (cids.empty())
                continue;
            std::string folder = std::string(design.folder) + "/ep" + std::to_string(e + 1);
            // "idx" numbers the episodes that are kept, while "chapter" and the folder keep the
            // designed number. If only garden_bee is wanted, the garden comic has one entry with
            // idx 0, chapter 2 and folder ep2.
            content.push_back({{"idx", int(content.size())},
                               {"chapter", int(e + 1)},
                               {"desc", episode.desc},
                               {"filename", folder + "/layout.json"},
                               {"cidList", cids}});

            // The layout: a closing section (the default level) at the bottom of the strip and one
            // section per picture above it, the first at the top; levels listed last to first.
            bool three = design.storyId == 3;
            int n = int(cids.size());
            // In a story-3 comic the level's picture itself ("imaget") is the panel that sizes the
            // strip, so its levels have no background of their own.
            float const W = 1080, LH = three ? W : 1100, DH = 520;
            // Height of the whole strip: 520 + 2 x 1100 = 2720 for two ordinary levels, 520 + 3 x
            // 1080 = 3760 for three story-3 levels.
            float H = DH + LH * float(n);
            // x and y are the centre of the box, and y grows upwards from the bottom of the strip:
            // the closing section is centred at DH / 2 and so covers 0 to 520.
            auto rect = [](float x, float y, float w, float h) {
                return json{{"x", x}, {"y", y}, {"width", w}, {"height", h}};
            };
            json skins = json::object();
            skins["default"] = {
                {"background", {{"background_end", rect(W / 2, DH / 2, W, DH)}}},
                {"continue", {{"continue", rect(W / 2, 330, 560, 150)}}},
                {"plot", {{"plot", rect(W / 2, 140, 140, 140)}}},
                {"last", {{"last", rect(170, 140, 150, 150)}}},
                {"next", {{"next", rect(W - 170, 140, 150, 150)}}},
            };
            for (int k = n; k >= 1; --k) {
                // For n = 2 and H = 2720, level 1 is centred at 2170 and level 2 at 1070. Level 2
                // then reaches down to 1070 - 550 = 520, exactly where the closing section ends.
                float cy = H - (float(k) - 0.5f) * LH;
                // A story-3 level is called "pic001", any other "pic1". The zeros are a fixed
                // prefix, so the name has three digits only up to level 9.
                std::string num = three ? "00" + std::to_string(k) : std::to_string(k);
                json level = json::object();
                if (three) {
                    level["image"] = {{"imaget", rect(W / 2, cy, W, LH)}};
                } else {
                    level["background"] = {{"background_" + std::to_string(k), rect(W / 2, cy, W, LH)}};
                    level["image"] = {{"image", rect(W / 2, cy + 40, 720, 720)}};
                }
                if (!three)
                    level["unlock"] = {{"unlock", rect(W / 2, cy + 40, 220, 220)}};
                // "name" points the bubble at its own image, dialog_1.png for level 1, as the slot
                // is called "bubble" in every level. In a level 1100 high its top edge, cy + 475 +
                // 75, meets the top of the level.
                level["dialog"] = {{"bubble", {{"x", W / 2 + 250}, {"y", cy + 475}, {"width", 360}, {"height", 150},
                                              {"name", "dialog_" + std::to_string(k)}}}};
                level["finish"] = {{"finish", rect(W / 2 + 300, cy - 360, 120, 120)}};
                // Shares its box with "finish", so the two marks have to be moved together.
                level["unfinish"] = {{"unfinish", rect(W / 2 + 300, cy - 360, 120, 120)}};
                level["guide_on"] = {{"guide_on", rect(W / 2, cy - 420, 300, 40)}};
                if (!three)
                    level["play"] = {{"play", rect(W / 2 - 300, cy - 360, 120, 120)}};
                skins["pic" + num] = level;
            }
            std::string text = json{{"skins", skins}}.dump(2);
            std::vector<uint8_t> bytes;
            if (design.bom)
                bytes = {0xEF, 0xBB, 0xBF};
            // The text goes in behind the mark, if there is one, so a layout differs only in its
            // first three bytes.
            bytes.insert(bytes.end(), text.begin(), text.end());
            comicFiles.push_back({folder + "/layout.json", std::move(bytes)});

            uint32_t tint = design.tint;
            // The file names from here on repeat the slot names of the layout, so renaming one
            // means renaming the other. Images are drawn smaller than their boxes: this one at a
            // quarter, 270 x 130 for 1080 x 520.
            comicFiles.push_back({folder + "/background_end.png", png(panel(270, 130, 0xFFF8F0, tint, 3))});
            comicFiles.push_back({folder + "/continue.png", png(panel(140, 38, tint, 0xFFFFFF, 3))});
            comicFiles.push_back({folder + "/plot.png", png(panel(70, 70, 0x7A6CF0, 0xFFFFFF, 4, true))});
            comicFiles.push_back({folder + "/last.png", png(arrow(75, 0xFF8A3D, false))});
            comicFiles.push_back({folder + "/next.png", png(arrow(75, 0xFF8A3D, true))});
            comicFiles.push_back({folder + "/finish.png", png(panel(60, 60, 0x4CC38A, 0xFFFFFF, 5, true))});
            comicFiles.push_back({folder + "/unfinish.png", png(panel(60, 60, 0xD0D0DA, 0xFFFFFF, 5, true))});
            comicFiles.push_back({folder + "/guide_on.png", png(panel(150, 20, 0xFF8A3D, 0xFF8A3D, 1))});
            comicFiles.push_back({folder + "/play.png", png(panel(60, 60, 0xFF8A3D, 0xFFFFFF, 5, true))});
            for (int k = 1; k <= n; ++k) {
                // Odd and even levels get different fills, so neighbouring sections can be told
                // apart.
                uint32_t shade = k % 2 ? 0xFFFDF8 : 0xF8F6FF;
                if (!three)
                    comicFiles.push_back(
                        {folder + "/background_" + std::to_string(k) + ".png", png(panel(270, 275, shade, tint, 4))});
                comicFiles.push_back({folder + "/dialog_" + std::to_string(k) + ".png",
                                      png(panel(180, 85, 0xFFFFFF, 0x323232, 3, true))});
                if (three) {
                    // The pictures of this episode are the last n of samples. If an earlier
                    // episode had added two and this one has three, level 1 reads index 5 - 3 + 0
                    // = 2. The lookup therefore works only before the next episode adds its own.
                    std::string kk = std::to_string(k);
                    // A locked level shows its own picture, faded.
                    std::string const& own = samples[samples.size() - size_t(n) + size_t(k - 1)];
                    comicImages.push_back({folder + "/pic00" + kk + "/unlock00" + kk + ".png", {own}, 480, 480});
                }
            }
        }
        // No picture was wanted in any episode, so the comic gets neither an entry nor a cover.
        if (content.empty())
            continue;
        std::string cover = std::string(design.folder) + "/cover.png";
        std::string dibar = std::string(design.folder) + "/dibar.png";
        comicImages.push_back({cover, samples, 400, 400});
        // Must come before any move of samples; the comic tab's banner is cut from the pictures of
        // all comics kept.
        comicSamples.insert(comicSamples.end(), samples.begin(), samples.end());
        comicImages.push_back({dibar, samples, 800, 400});
        mainItem.push_back({{"gTopicName", global_string(design.zh, design.en)},
                            {"gTopicDetail", global_string("", "")},
                            {"TopicName", design.topic},
                            {"TopicDetail", ""},
                            {"TopicStoryId", design.storyId},
                            {"TopicShowId", design.storyId},
                            {"TopicShow", cover},
                            {"TopicSellAllShow", ""},
                            {"TopicBanner", ""},
                            {"diBar", dibar},
                            {"diBarPadPos", ""},
                            {"Comic", {{"bgColor", "FFFFFF"}, {"content", content}}}});
    }

    json pt = json::array();
    for (auto const& c : categories()) {
        json list = json::array();
        // Category 0 ignores its own list and shows every art picture kept. The check below keeps
        // ids of absent drawings out of the document.
        for (int id : c.cid == 0 ? artIds : c.list) {
            if (included.count(id))
                list.push_back(id);
        }
        json one = {{"cid", c.cid}, {"name", global_string(c.zh, c.en)}, {"list", list}, {"type", c.type}};
        // Whatever the category, its banner opens the theme; only the image differs.
        if (c.banner)
            one["banner"] = json::array({banner(kThemeId, c.banner, "UIFeatured", "", "", "")});
        pt.push_back(one);
    }

    json themeIds = json::array();
    json themeData = json::array();
    for (auto const& p : kTheme) {
        if (!wanted(options, p.sample))
            continue;
        themeIds.push_back(p.cid);
        themeData.push_back({{"st", 0},
                             {"id", id_text(kThemeVersion, p)},
                             {"cid", p.cid},
                             {"value", 0},
                             {"title", p.sample},
                             {"aspectRatio", "1:1"},
                             {"sharedetail", ""},
                             {"gtitle", global_string("", "")},
                             {"sz", 0}});
        // Theme pictures live under team/, for example team/2402/garden/p2001, in line with the
        // "dir" of artjx.
        draft.pictures.push_back({p.sample, std::string("team/") + id_text(kThemeVersion, p)});
    }
    // The cover paths begin with a slash and are relative to the team folder: the images
    // themselves are drafted further down as team/covers/. Both places must change together.
    json theme = {{"id", kThemeId},
                  {"cid", themeIds},
                  {"title", "花园漫步"},
                  {"detail", "在花与蝶之间，慢慢涂出一座春天的花园。"},
                  {"thumbnail", "/covers/garden_thumb.png"},
                  {"cover", "/covers/garden_cover.png"},
                  {"cover_pad", "/covers/garden_cover_pad.png"},
                  {"aspectRatio", "1:1"},
                  {"kuangcolor", "F2B5D4"},
                  {"ieNew", true},
                  {"isSpecial", false},
                  {"isEnd", false},
                  {"author", "Novatide"},
                  {"label", "春日"},
                  {"info", ""},
                  {"pheader", ""},
                  {"viewImg", ""},
                  {"rewardid", ""},
                  {"contentColor", "#5A3E4B"},
                  {"introduceBg_color", "#FDF1F6"},
                  {"rewardtype", 0},
                  {"gtitle", global_string("花园漫步", "A walk in the garden")},
                  {"gdetail", global_string("在花与蝶之间，慢慢涂出一座春天的花园。",
                                            "Paint a spring garden among flowers and butterflies.")}};

    // The featured group a new player finds at the top of the newest list. Its pictures leave
    // the days of the new list, which the list would otherwise show a second time.
    json groups = json::array();
    std::vector<int> group;
    // This order is the order shown, and it differs from the table's.
    for (int id : {1001, 1003, 1005, 1002})
        if (included.count(id))
            group.push_back(id);
    // Pushed even when empty, so the array of groups has one element in every build.
    groups.push_back(group);
    std::set<std::string> grouped;
    for (int id : group)
        grouped.insert(std::to_string(id));
    for (auto& [day, ids] : newDays) {
        std::string kept;
        // Runs once past the last comma: there the search finds nothing, comma becomes the
        // string's length and the next start lies beyond it. An empty string makes one harmless
        // round with an empty piece.
        for (size_t at = 0; at <= ids.size();) {
            size_t comma = std::min(ids.find(',', at), ids.size());
            std::string one = ids.substr(at, comma - at);
            if (!one.empty() && !grouped.count(one))
                kept += (kept.empty() ? "" : ",") + one;
            at = comma + 1;
        }
        // A day can end up empty but keeps its key. In a full build 2024-01-01 and 2024-01-02 lose
        // all their pictures, while 2024-01-03 keeps "1006,1008".
        ids = kept;
    }

    // Pictures that come as rewards, falling back on the last pictures when a test keeps few.
    auto pick_ids = [&](std::vector<int> want, size_t fallback) {
        // Keeps the order of the wanted ids and drops those that are not in the build.
        std::vector<int> out;
        for (int id : want)
            if (included.count(id))
                out.push_back(id);
        for (size_t i = artIds.size(); out.empty() && i-- > 0 && artIds.size() - i <= fallback;)
            out.insert(out.begin(), artIds[i]);
        return out;
    };
    // A full build gives 1008 and 1011, the order in which achieve_document hands them out. The
    // list is empty only when no art picture was kept, a case that both documents built from these
    // picks handle.
    std::vector<int> awardPics = pick_ids({1008, 1011}, 1);
    std::vector<int> welfarePics = pick_ids({1006, 1011, 1012, 1002}, 2);
    // Setting welfare_month makes the draft independent of the day it is built.
    json welfare = welfare_document(options.welfare_month.empty() ? this_month() : options.welfare_month, welfarePics);
    // The rewards category must show exactly what the achievements award, including a fallback
    // picture, so its designed list is replaced here.
    for (auto& c : pt)
        if (c["cid"] == 10000)
            c["list"] = awardPics;

    // Has to follow the clean-up of newDays and the building of the groups, as both are copied
    // into the document.
    draft.game = game_document(options, artIds, newDays, groups);
    // Fills the places game_document left empty, with the comics' cids in table order.
    draft.game["manga_list"] = comicIds;
    draft.game["new_manga"] = comicIds;
    if (!mainItem.empty())
        draft.game["bannermanga"] = json::array(
            {banner("", "images/banner_manga.png", "URL", "https://example.org/colorbynumber/comics", "B9C3F5", "F7C6D9")});
    draft.files = std::move(comicFiles);
    draft.update = {
        {"state", "suc"}, {"update", "新版本带来了更多图片和更流畅的涂色体验。"}, {"content", json::object()}};
    // Building this list also fills draft.medals, through the call for achieve2. The names are the
    // ones game_document lists under "pkgdatas".
    draft.entries = {
        {"art", json{{"data", artData}}.dump()},
        {"artlist", json{{"defaultTable", 0}, {"pt", pt}}.dump()},
        {"artjx", json{{"jx", json::array({theme})}, {"data", themeData}}.dump()},
        {"explore3", json{{"MainItem", mainItem}}.dump()},
        {"achieve2", achieve_document(awardPics, draft.medals).dump()},
        {"welfare", welfare.dump()},
        {"shield", json{{"data", "傻瓜,笨蛋,坏蛋"}}.dump()},
    };

    std::vector<std::string> themeSamples, allSamples;
    for (auto const& p : kTheme)
        if (wanted(options, p.sample))
            themeSamples.push_back(p.sample);
    for (auto const& p : kArt)
        if (wanted(options, p.sample))
            allSamples.push_back(p.sample);
    // Falls back on all art pictures, so a reduced build still gets a banner with something on it.
    // If no art picture was kept, the list is empty and mosaic leaves the plain background.
    auto pick = [&](std::vector<char const*> want) {
        std::vector<std::string> out;
        for (auto const* s : want)
            if (wanted(options, s))
                out.push_back(s);
        return out.empty() ? allSamples : out;
    };
    // Every url given to banner() needs two rows here, the image and its wider _pad version. The
    // last value, where present, selects JPEG.
    draft.images = {
        {"images/banner_garden.png", themeSamples.empty() ? allSamples : themeSamples, 720, 360},
        {"images/banner_garden_pad.png", themeSamples.empty() ? allSamples : themeSamples, 960, 360},
        {"images/banner_welcome.png", allSamples, 720, 360},
        {"images/banner_welcome_pad.png", allSamples, 960, 360},
        {"images/banner_flowers.png", pick({"tulip", "sunflower", "rose_window"}), 720, 360},
        {"images/banner_flowers_pad.png", pick({"tulip", "sunflower", "rose_window"}), 960, 360},
        {"images/banner_animals.png", pick({"cat", "owl"}), 720, 360},
        {"images/banner_animals_pad.png", pick({"cat", "owl"}), 960, 360},
        {"images/banner_scenery.png", pick({"mountain_lake", "lighthouse", "sunset_photo"}), 720, 360},
        {"images/banner_scenery_pad.png", pick({"mountain_lake", "lighthouse", "sunset_photo"}), 960, 360},
        {"images/portal_award_1.png", pick({"star_mandala"}), 128, 128},
        {"team/covers/garden_thumb.png", themeSamples.empty() ? allSamples : themeSamples, 360, 360},
        {"team/covers/garden_cover.png", themeSamples.empty() ? allSamples : themeSamples, 720, 400},
        {"team/covers/garden_cover_pad.png", themeSamples.empty() ? allSamples : themeSamples, 960, 400},
        {"images/garden_share.jpg", themeSamples.empty() ? allSamples : themeSamples, 540, 540, true},
    };
    // The same condition as for "bannermanga" above, so the banner's entry and its images exist
    // together or not at all.
    if (!mainItem.empty()) {
        draft.images.push_back({"images/banner_manga.png", comicSamples, 720, 400});
        draft.images.push_back({"images/banner_manga_pad.png", comicSamples, 960, 400});
    }
    for (auto& image : comicImages)
        draft.images.push_back(std::move(image));
    return draft;
}

// [SECTION] Writing the root -------------------------------------------------------------------------

namespace {

engine::Result<void> write(std::filesystem::path const& path, std::span<uint8_t const> bytes)
{
    return engine::write_file_atomic(path, bytes);
}

// 88 is the JPEG quality. JPEG stores no transparency, so that branch suits opaque images such as
// the mosaics.
engine::Result<void> write_image(std::filesystem::path const& path, engine::Image const& image, bool jpeg)
{
    auto bytes = jpeg ? engine::encode_jpeg(image, 88) : engine::encode_png(image);
    if (!bytes)
        return bytes.release_error();
    return write(path, *bytes);
}

// The finished images side by side, each filling its tile (cropped to keep its aspect).
engine::Image mosaic(std::vector<engine::Image const*> const& tiles, int width, int height)
{
    // An opaque cream background, which stays visible only when there are no tiles.
    engine::Image out(width, height, {250, 246, 240, 255});
    if (tiles.empty())
        return out;
    int n = int(tiles.size());
    for (int t = 0; t < n; ++t) {
        // Neighbouring tiles compute their common edge with the same formula, so rounding leaves
        // no gap: a width of 400 with three tiles gives edges at 0, 133, 266 and 400.
        int x0 = width * t / n, x1 = width * (t + 1) / n;
        engine::Image const& src = *tiles[size_t(t)];
        float tileAspect = float(x1 - x0) / float(height);
        float srcAspect = float(src.width()) / float(src.height());
        // The part of the source (in uv) that fills the tile.
        float uw = tileAspect < srcAspect ? tileAspect / srcAspect : 1.0f;
        // One of uw and vh is 1, so the image is cropped along one axis only. Four tiles on a 720
        // x 360 banner are 180 x 360 each; a square source then has uw = 0.5 and shows its middle
        // half at full height.
        float vh = tileAspect < srcAspect ? 1.0f : srcAspect / tileAspect;
        for (int y = 0; y < height; ++y) {
            for (int x = x0; x < x1; ++x) {
                float u = 0.5f - uw / 2 + uw * (x - x0 + 0.5f) / float(x1 - x0);
                float v = 0.5f - vh / 2 + vh * (y + 0.5f) / float(height);
                // v was counted from the top row, while sample counts it from the bottom, hence
                // the flip.
                out.set_pixel(x, y, src.sample({u, 1.0f - v}, engine::FilterMode::Bilinear, engine::WrapMode::Clamp));
            }
        }
    }
    return out;
}

// A medal: a round badge in its kind's colour with a rim in the rung's metal and a five-pointed
// star; rung 0 draws the medal's effect background instead, a soft burst of rays. Anti-aliased
// by coverage over a 3 x 3 grid of samples per pixel.
engine::Image medal_image(int kind, int rung, int size)
{
    static constexpr std::array<std::array<uint8_t, 3>, 8> kHue = {{{{240, 120, 80}},
                                                                    {{90, 170, 240}},
                                                                    {{250, 170, 60}},
                                                                    {{120, 200, 120}},
                                                                    {{200, 120, 230}},
                                                                    {{250, 210, 70}},
                                                                    {{240, 100, 150}},
                                                                    {{110, 140, 250}}}};
    // Bronze, silver and gold for rungs 1, 2 and 3.
    static constexpr std::array<std::array<uint8_t, 3>, 3> kMetal = {
        {{{205, 127, 50}}, {{200, 205, 215}}, {{255, 200, 60}}}};
    // Kinds wrap around the eight colours, so 17 gets the colour of 1 and 18 that of 2.
    auto const& hue = kHue[size_t(kind) % kHue.size()];
    engine::Image out(size, size, {0, 0, 0, 0});
    float c = float(size) / 2;
    auto star = [](float x, float y, float r) {
        // Inside a five-pointed star of outer radius r centred at the origin (y up).
        float a = std::atan2(y, x) - 3.14159265f / 2;
        float d = std::hypot(x, y);
        float sector = 2 * 3.14159265f / 5;
        // Folds every direction into one fifth of the circle: t is 0 on the line through a point
        // of the star and reaches 36 degrees either way at the notches. Dropping the angle's sign
        // is allowed because the star is symmetric about its vertical axis.
        float t = std::fmod(std::fabs(a) + sector / 2, sector) - sector / 2;
        float inner = r * 0.45f;
        // The boundary falls evenly with the angle, from r at a point to 0.45 r at a notch;
        // halfway, at 18 degrees, it is 0.725 r.
        float edge = inner + (r - inner) * (1 - std::fabs(t) / (sector / 2));
        return d < edge;
    };
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Sums of colour times alpha in the first three and of alpha in the last, over the
            // nine samples of the pixel.
            float acc[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < 3; ++sy) {
                for (int sx = 0; sx < 3; ++sx) {
                    float x = (px + (sx + 0.5f) / 3) - c;
                    // Turned over so that y grows upwards, as star expects; otherwise the star
                    // would stand on its head.
                    float y = c - (py + (sy + 0.5f) / 3);
                    // Scaled so that 1 is the circle touching the image's edges.
                    float d = std::hypot(x, y) / c;
                    float rgb[3] = {0, 0, 0};
                    float alpha = 0;
                    if (rung == 0) {
                        // Swings between 0 and 1 twelve times around the circle, once per ray.
                        float rays = 0.5f + 0.5f * std::cos(std::atan2(y, x) * 12);
                        // At the centre the alpha lies between 0.35 and 0.8, depending on the ray,
                        // and it fades to 0 at the circle.
                        alpha = d < 1 ? (1 - d) * (0.35f + 0.45f * rays) : 0;
                        for (int k = 0; k < 3; ++k)
                            rgb[k] = (hue[size_t(k)] + 255.0f) / 2 / 255;
                    } else if (d < 0.92f) {
                        auto const& metal = kMetal[size_t(std::clamp(rung, 1, 3) - 1)];
                        bool rim = d > 0.76f;
                        bool in_star = star(x / c, y / c, 0.52f);
                        // Brightest at the centre and slightly darker outwards, more so towards
                        // the top, where y is positive.
                        float shade = 1.0f - 0.25f * (d * 0.5f + y / c * 0.25f);
                        for (int k = 0; k < 3; ++k) {
                            float base = rim || in_star ? metal[size_t(k)] : hue[size_t(k)];
                            rgb[k] = std::clamp(base * shade, 0.0f, 255.0f) / 255;
                        }
                        alpha = 1;
                    }
                    for (int k = 0; k < 3; ++k)
                        acc[k] += rgb[k] * alpha;
                    acc[3] += alpha;
                }
            }
            // No sample hit anything: the pixel stays transparent, and the division below never
            // sees a zero.
            if (acc[3] <= 0)
                continue;
            // Dividing the colour by the summed alpha gives the plain colour, and dividing alpha
            // by 9 gives the coverage. A badge pixel with three samples inside keeps its full
            // colour at alpha 0.33, so the rim gets no dark fringe.
            engine::Color col{acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3] / 9};
            out.set_pixel(px, py, engine::Color32::from(col));
        }
    }
    return out;
}

} // namespace

// With options.files off, only the package and the two JSON documents are written and the counts
// of pictures and images stay untouched. Otherwise the first failure ends the build before
// documents() runs, and what was already written stays in place.
engine::Result<ContentSummary> build_content_root(std::filesystem::path const& res_root, ContentOptions const& options)
{
    ContentDraft draft = draft_content(options);
    auto root = res_root / options.lan_sys;
    ContentSummary summary;

    // game.json goes last: it is the build's mark that the root is complete.
    auto documents = [&]() -> engine::Result<ContentSummary> {
        auto package = TRY(tools::package::write_package(options.pkgver, draft.entries));
        summary.package_bytes = package.size();
        // The package goes out before game.json, which names its version.
        TRY(write(root / ("pkg/" + std::to_string(options.pkgver) + "/pkg.data"), package));
        // The false turns off ASCII escaping, so Chinese text is written as UTF-8.
        TRY(engine::write_file_atomic(root / "update.json", draft.update.dump(2, ' ', false)));
        TRY(engine::write_file_atomic(root / "game.json", draft.game.dump(2, ' ', false)));
        return summary;
    };
    if (!options.files)
        return documents();

    // Finished previews by sample name, kept until the mosaics are made. The tiles there are
    // pointers into this map, so no entry may be removed while they are in use.
    std::map<std::string, engine::Image> finished;
    std::map<std::string, tools::picture::SampleFiles> built;
    for (auto const& picture : draft.pictures) {
        auto const* sample = tools::picture::find_sample(picture.sample);
        if (!sample)
            return engine::make_error("SampleContent: no sample picture " + picture.sample);
        // A drawing placed at several paths is built once, and its files are written for each
        // path.
        if (!built.count(picture.sample)) {
            auto files = tools::picture::build_sample(*sample);
            if (!files)
                return engine::make_error("SampleContent: " + picture.sample + ": " + files.error().message);
            built.emplace(picture.sample, files.release_value());
        }
        auto const& files = built.at(picture.sample);
        auto base = root / picture.path;
        // Appends to the text of the path. The path operator would start a new folder, and
        // replacing an extension could not produce names such as "_less.pmv".
        auto with = [&](char const* suffix) { return std::filesystem::path(base.string() + suffix); };
        TRY(write(with(".pmv"), files.picture.pmv));
        TRY(write(with("_less.pmv"), files.picture.less));
        if (!files.photo_jpeg.empty())
            TRY(write(with("_di.jpg"), files.photo_jpeg));
        tools::picture::PreviewOptions look;
        look.width = options.image_width;
        look.blocks = false;
        TRY(write_image(with(".png"), tools::picture::render_preview(files.picture.layout, look), false));
        // The same layout is rendered twice: without blocks for the .png and with them for the
        // _ok.png, the version the mosaics use.
        look.blocks = true;
        auto done = tools::picture::render_preview(files.picture.layout, look);
        TRY(write_image(with("_ok.png"), done, false));
        // Moved only after the file is written.
        finished.emplace(picture.sample, std::move(done));
        ++summary.pictures;
    }
    for (auto const& image : draft.images) {
        std::vector<engine::Image const*> tiles;
        for (auto const& s : image.samples) {
            // A sample that was not built is passed over, and the remaining tiles share the full
            // width.
            if (auto it = finished.find(s); it != finished.end())
                tiles.push_back(&it->second);
        }
        TRY(write_image(root / image.path, mosaic(tiles, image.width, image.height), image.jpeg));
        ++summary.images;
    }
    for (auto const& file : draft.files)
        TRY(write(root / file.path, file.bytes));
    // Each kind has three rungs and a background, so the eight kinds of kAchieve make 32 files,
    // all counted as images.
    for (auto const& medal : draft.medals) {
        TRY(write_image(root / medal.path, medal_image(medal.kind, medal.rung, 192), false));
        ++summary.images;
    }
    std::vector<int> comics;
    // Read back from the finished game document, so the story lines cover exactly the comic
    // pictures it lists.
    for (auto const& id : draft.game.value("manga_list", json::array()))
        if (id.is_number_integer())
            comics.push_back(id.get<int>());
    TRY(write_story_lines(root, comics));
    // Must stay the last step, after every picture, image and story file has been written.
    return documents();
}

// Uses neither clock nor chance, so the same count yields the same entries. A count of 0 gives an
// empty catalogue that still has its eight categories and twenty themes.
std::vector<tools::package::PackageEntry> synthetic_entries(int count)
{
    json data = json::array();
    json cats = json::array();
    std::vector<json> lists(8, json::array());
    std::map<std::string, std::string> days;
    for (int i = 0; i < count; ++i) {
        // Theme pictures below start at 900000, so the two ranges stay apart up to a count of
        // 800000.
        int cid = 100000 + i;
        char showtime[32];
        // Days run from 1 to 28, which every month has: i = 27 gives 2023-01-28 and i = 28 gives
        // 2023-02-01. After 336 pictures the dates start over.
        std::snprintf(showtime, sizeof showtime, "2023-%02d-%02d 00:00:00", 1 + (i / 28) % 12, 1 + i % 28);
        data.push_back({{"st", i % 3},
                        {"id", "2301/kind" + std::to_string(i % 8) + "/p" + std::to_string(cid)},
                        {"cid", cid},
                        {"showtime", showtime},
                        {"sz", i % 5},
                        {"aspectRatio", "1:1"},
                        {"customTag", i % 50 == 0 ? "热门" : ""},
                        {"rare", i % 17 == 0 ? 1 : 0},
                        {"tags", json::array({i % 8})},
                        {"type", 0}});
        // Uses the same remainder as the kind in the id and the tag above, so each category holds
        // one kind.
        lists[size_t(i % 8)].push_back(cid);
    }
    for (int c = 0; c < 8; ++c)
        cats.push_back({{"cid", c + 1}, {"name", global_string("分类", "Category")}, {"list", lists[size_t(c)]}});
    json themeData = json::array();
    json themes = json::array();
    // Twenty themes of ten pictures each, whatever the count; t x 10 + k gives every picture a cid
    // of its own.
    for (int t = 0; t < 20; ++t) {
        json ids = json::array();
        for (int k = 0; k < 10; ++k) {
            int cid = 900000 + t * 10 + k;
            ids.push_back(cid);
            themeData.push_back(
                {{"st", 0}, {"id", "2302/theme/p" + std::to_string(cid)}, {"cid", cid}, {"aspectRatio", "1:1"}});
        }
        themes.push_back(
            {{"id", "theme" + std::to_string(t)}, {"cid", ids}, {"aspectRatio", "3:4"}, {"kuangcolor", "FFAA00"}});
    }
    return {
        {"art", json{{"data", data}}.dump()},
        {"artlist", json{{"defaultTable", 0}, {"pt", cats}}.dump()},
        {"artjx", json{{"jx", themes}, {"data", themeData}}.dump()},
        {"shield", json{{"data", "a,b,c"}}.dump()},
    };
}

} // namespace tools::samplecontent
