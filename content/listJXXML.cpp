/*
 * Turns a theme entry of the catalogue into a listJXXML and adds the theme's pictures to the
 * shared picture table. InitJson copies the texts, parses the colours, picks the theme's pictures
 * out of the common list, works out their cell height from the shape text, then creates a levelXML
 * for each picture that is new and has an acceptable path. The ids gathered in svglist are what
 * GetFinishNum later checks against the player's progress.
 */
#include "content/listJXXML.h"

#include "app/CFunc.h"
#include "content/SafePath.h"
#include "data/NetLiving.h"

#include "engine/core/Log.h"

#include <cctype>
#include <charconv>

namespace {

bool parse_int(std::string_view s, int& out)
{
    // from_chars stops at the first character that does not fit, so the end pointer must be
    // compared too: "12" passes, while "12x", an empty text and a number too big for int fail.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // tolower needs an unsigned char value; a negative char would be undefined behaviour.
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

bool ParseHtmlColor(std::string_view text, engine::Color& out)
{
    if (!text.empty() && text[0] == '#') {
        std::string_view hex = text.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8)
            return false;
        int v[8];
        for (size_t i = 0; i < hex.size(); ++i) {
            v[i] = hex_digit(hex[i]);
            if (v[i] < 0)
                return false;
        }
        // Alpha starts at 255, so the forms without alpha digits come out opaque.
        uint8_t c[4] = {0, 0, 0, 255};
        if (hex.size() <= 4) {
            // Multiplying by 17 doubles the digit: 8 becomes 136, the same as the pair 88.
            for (size_t i = 0; i < hex.size(); ++i)
                c[i] = uint8_t(v[i] * 17);
        } else {
            // Two digits form a byte, high one first: "80" gives 8 * 16 + 0 = 128.
            for (size_t i = 0; i < hex.size() / 2; ++i)
                c[i] = uint8_t(v[2 * i] * 16 + v[2 * i + 1]);
        }
        out = engine::Color::from_bytes(c[0], c[1], c[2], c[3]);
        return true;
    }
    struct Named {
        char const* name;
        engine::Color color;
    };
    static Named const names[] = {
        {"red", {1, 0, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"blue", {0, 0, 1, 1}},
        {"darkblue", {0, 0, 0.627f, 1}},
        {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
        {"purple", {0.502f, 0, 0.502f, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"fuchsia", {1, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"silver", {0.753f, 0.753f, 0.753f, 1}},
        {"grey", {0.502f, 0.502f, 0.502f, 1}},
        {"gray", {0.502f, 0.502f, 0.502f, 1}},
        {"black", {0, 0, 0, 1}},
        {"orange", {1, 0.647f, 0, 1}},
        {"brown", {0.647f, 0.165f, 0.165f, 1}},
        {"maroon", {0.502f, 0, 0, 1}},
        {"green", {0, 0.502f, 0, 1}},
        {"olive", {0.502f, 0.502f, 0, 1}},
        {"navy", {0, 0, 0.502f, 1}},
        {"teal", {0, 0.502f, 0.502f, 1}},
        {"aqua", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    std::string lower(text);
    for (auto& ch : lower)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    for (auto const& n : names) {
        if (lower == n.name) {
            out = n.color;
            return true;
        }
    }
    return false;
}

// The pointers refer into data, so they hold only while that vector is alive and unchanged. Ids
// with no match are left out, and an id listed twice in cid appears twice.
std::vector<JsonConfigJXOne const*> listJXXML::GetJsonConfigJXOne(std::vector<int> const& cid,
                                                                  std::vector<JsonConfigJXOne> const& data)
{
    std::vector<JsonConfigJXOne const*> out;
    for (int want : cid) {
        for (auto const& one : data) {
            if (one.cid == want) {
                out.push_back(&one);
                break;
            }
        }
    }
    return out;
}

engine::Result<void> listJXXML::InitJson(JsonConfigJX const& jxOne, std::vector<JsonConfigJXOne> const& data,
                                         OrderedMap<int, levelXML>& levelDict)
{
    id = jxOne.id;
    isNew = jxOne.ieNew;
    isSpecial = jxOne.isSpecial;
    thumbnail = jxOne.thumbnail;
    cover = jxOne.cover;
    cover_pad = jxOne.cover_pad;
    title = jxOne.title;
    author = jxOne.author;
    detail = jxOne.detail;
    label = jxOne.label;
    isEnd = jxOne.isEnd;
    info = jxOne.info;
    // ParseHtmlColor writes its output only on success, so an empty or unknown text leaves the
    // colour as it was, white in a new theme.
    ParseHtmlColor(jxOne.contentColor, contentColor);
    ParseHtmlColor(jxOne.introduceBg_color, introduceBg_color);
    pheader = jxOne.pheader;
    rewardtype = jxOne.rewardtype;
    rewardid = jxOne.rewardid;
    aspectRatio = jxOne.aspectRatio;
    gtitle = jxOne.gtitle;
    gdetail = jxOne.gdetail;
    viewImg = jxOne.viewImg;
    if (!jxOne.kuangcolor.empty())
        kuangcolor = CFunc::StrToColor(jxOne.kuangcolor, 1.0f);
    themeSharePath = "/images/" + id + "_share.jpg";

    auto picked = GetJsonConfigJXOne(jxOne.cid, data);
    // Counts the pictures found in data, including those the loop below does not add to levelDict.
    totalNum = int(picked.size());

    int cellHeight = 0;
    if (!picked.empty()) {
        std::vector<std::string_view> parts;
        std::string_view shape = jxOne.aspectRatio;
        size_t pos = 0;
        while (pos <= shape.size()) {
            size_t end = shape.find(':', pos);
            if (end == std::string_view::npos)
                end = shape.size();
            if (end > pos)
                parts.push_back(shape.substr(pos, end - pos));
            pos = end + 1;
        }
        int a = 0, b = 0;
        if (parts.size() < 2 || !parse_int(parts[0], a) || !parse_int(parts[1], b))
            return engine::make_error("Catalogue: theme " + id + " has the shape \"" + jxOne.aspectRatio
                                      + "\", not two numbers");
        // For the shape "3:4" this is 507 * 3 / 4 = 380, rounded down. The product is 64-bit
        // because a large first number would overflow int, and a zero second number gives height 0
        // instead of a division by zero.
        cellHeight = b == 0 ? 0 : int(int64_t(CellWidth) * a / b);
    }

    std::vector<int> ids;
    ids.reserve(picked.size());
    for (auto const* one : picked) {
        // The id is recorded before the checks, so a picture already in levelDict through another
        // theme still belongs to this one.
        ids.push_back(one->cid);
        if (!IsSafeContentPath(one->id)) {
            engine::Log::error("Catalogue: theme picture " + std::to_string(one->cid) + " has the unsafe path \""
                               + one->id + "\"");
            continue;
        }
        if (levelDict.contains(one->cid)) {
            engine::Log::error("模板已经存在这个ID了:" + id + "," + std::to_string(one->cid));
            continue;
        }
        levelXML level;
        if (auto r = level.InitJxJson(*one, "team"); r.is_error()) {
            svglist.push_back(std::move(ids));
            return r;
        }
        level.showW = CellWidth;
        level.showH = cellHeight;
        level.kuangCol = jxOne.kuangcolor;
        levelDict.insert(one->cid, std::move(level));
    }
    svglist.push_back(std::move(ids));
    return {};
}

int listJXXML::GetFinishNum() const
{
    if (!NetLiving::inst || svglist.empty())
        return 0;
    int n = 0;
    // InitJson adds one group to svglist per call, and only the first group is counted. A progress
    // of 100 or more means finished.
    for (int mb : svglist[0]) {
        if (NetLiving::inst->GetProgPaint(mb) >= 100)
            ++n;
    }
    return n;
}

// The picture ids are copied by value, so the clone's svglist can change without touching the
// source. The isclone flag marks the copy.
listJXXML listJXXML::Clone() const
{
    listJXXML c;
    c.id = id;
    c.isNew = isNew;
    c.isSpecial = isSpecial;
    c.thumbnail = thumbnail;
    c.cover = cover;
    c.cover_pad = cover_pad;
    c.title = title;
    c.author = author;
    c.detail = detail;
    c.label = label;
    c.isEnd = isEnd;
    c.info = info;
    c.contentColor = contentColor;
    c.introduceBg_color = introduceBg_color;
    c.pheader = pheader;
    c.totalNum = totalNum;
    c.rewardtype = rewardtype;
    c.rewardid = rewardid;
    c.themeSharePath = themeSharePath;
    c.aspectRatio = aspectRatio;
    c.gtitle = gtitle;
    c.gdetail = gdetail;
    c.viewImg = viewImg;
    c.svglist = svglist;
    c.isclone = true;
    return c;
}
