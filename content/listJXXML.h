#pragma once
// One theme: a curated set of pictures with its covers, owned by XMLRoot::listJXXMLDict.
// Filling a theme also adds its pictures to the picture table.

#include "app/GlobalString.h"
#include "content/CatalogueJson.h"
#include "content/OrderedMap.h"
#include "content/levelXML.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <string>
#include <vector>

class listJXXML {
public:
    // Theme picture cells are this wide on a theme page.
    static constexpr int CellWidth = 507;

    std::string id;
    bool isNew = false;
    bool isSpecial = false;
    std::string thumbnail; // texture path "team" + value
    std::string cover;
    std::string cover_pad;
    std::string title;
    std::string author;
    std::string detail;
    std::string label;
    bool isEnd = false;
    std::string info;
    engine::Color contentColor = engine::Color::white();
    engine::Color introduceBg_color = engine::Color::white();
    std::string pheader;
    int totalNum = 0;
    int rewardtype = 0;
    std::string rewardid;
    std::string themeSharePath;
    std::string aspectRatio;
    GlobalString gtitle;
    GlobalString gdetail;
    std::string viewImg;
    engine::Color kuangcolor = engine::Color::white();
    std::vector<std::vector<int>> svglist;
    bool isclone = false;

    // Fails when the theme's shape is not two decimal numbers joined by ":" or a picture's id
    // text has fewer than three parts; pictures added before the failure stay in the table.
    engine::Result<void> InitJson(JsonConfigJX const& jxOne, std::vector<JsonConfigJXOne> const& data,
                                  OrderedMap<int, levelXML>& levelDict);

    // For each id of cid in order, the first element of data with that "cid".
    static std::vector<JsonConfigJXOne const*> GetJsonConfigJXOne(std::vector<int> const& cid,
                                                                  std::vector<JsonConfigJXOne> const& data);

    // Pictures of the theme painted to 100 or more; 0 before the player object exists.
    int GetFinishNum() const;
    bool IsComplete() const { return GetFinishNum() >= totalNum; }
    listJXXML Clone() const;
};

// "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" or a colour name ("red", "white" ...); false when the
// text is none of these.
bool ParseHtmlColor(std::string_view text, engine::Color& out);
