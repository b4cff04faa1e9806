#pragma once
// The JSON shapes of the content package's picture entries: "art" (Datas), "artlist"
// (ListJsonConfig) and "artjx" (JsonJXConfig). A document is read whole before anything is
// built from it, so a document of the wrong shape fails before any table changes. Keys map by
// name through field tables, with the loose readings of the record reader. The entries are read
// by a streaming parser straight into these records (CatalogueStream.h); the field tables over a
// parsed tree have the last word on anything it is not sure of.

#include "app/GlobalString.h"
#include "content/configJson.h"
#include "data/RecordField.h"
#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

// One picture of "art".
struct JsonConfigOne {
    int st = 0;
    std::string id; // version folder / kind folder / file id
    int cid = 0;
    std::string showtime;
    int sz = 0;
    std::string aspectRatio;
    std::string customTag;
    int rare = 0;
    std::vector<int> tags;
    int type = 0;

    static std::vector<RecordField<JsonConfigOne>> const& Fields();
};

struct Datas {
    std::vector<JsonConfigOne> data;

    static std::vector<RecordField<Datas>> const& Fields();
};

// One category of "artlist".
struct PT {
    int cid = 0;
    GlobalString name;
    std::vector<int> list;
    std::vector<BannerXML> banner;
    int type = 0;

    static std::vector<RecordField<PT>> const& Fields();
};

struct ListJsonConfig {
    int defaultTable = 0;
    std::vector<PT> pt;

    static std::vector<RecordField<ListJsonConfig>> const& Fields();
};

// One theme picture of "artjx".
struct JsonConfigJXOne {
    int st = 0;
    std::string id;
    int cid = 0;
    int value = 0;
    std::string title;
    std::string aspectRatio;

    static std::vector<RecordField<JsonConfigJXOne>> const& Fields();
};

// One theme of "artjx".
struct JsonConfigJX {
    std::string id;
    std::vector<int> cid;
    std::string title;
    std::string detail;
    std::string thumbnail;
    std::string cover;
    std::string cover_pad;
    std::string aspectRatio;
    std::string kuangcolor;
    bool ieNew = false;
    bool isSpecial = false;
    bool isEnd = false;
    std::string author;
    std::string label;
    std::string info;
    std::string pheader;
    std::string viewImg;
    std::string rewardid;
    std::string contentColor;
    std::string introduceBg_color;
    int rewardtype = 0;
    GlobalString gtitle;
    GlobalString gdetail;

    static std::vector<RecordField<JsonConfigJX>> const& Fields();
};

struct JsonJXConfig {
    std::vector<JsonConfigJX> jx;
    std::vector<JsonConfigJXOne> data;

    static std::vector<RecordField<JsonJXConfig>> const& Fields();
};

// Streaming: the streaming parser, and the tree where it is not sure; Tree: the tree alone. The
// two give the same records and refuse the same texts.
enum class CatalogueReader { Streaming, Tree };

// Each fails with a "Catalogue:" error when the text is not JSON or not of the entry's shape.
engine::Result<Datas> ParseDatas(std::string const& text, CatalogueReader reader = CatalogueReader::Streaming);
engine::Result<ListJsonConfig> ParseListJsonConfig(std::string const& text,
                                                   CatalogueReader reader = CatalogueReader::Streaming);
engine::Result<JsonJXConfig> ParseJsonJXConfig(std::string const& text,
                                               CatalogueReader reader = CatalogueReader::Streaming);
