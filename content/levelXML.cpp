/*
 * Fills one picture record from a catalogue entry and answers questions about it. InitJson serves
 * ordinary entries and InitJxJson theme entries; both go through SetIdText, which splits the id
 * text and builds fullpath, the base that getPath later extends into full file paths.
 */
#include "content/levelXML.h"

#include "app/CFunc.h"
#include "app/globalData.h"
#include "data/NetLiving.h"

#include <string_view>
#include <utility>

engine::Result<void> levelXML::SetIdText(std::string const& idText, std::string const& parentpath)
{
    // The first three parts, empty ones dropped.
    std::string_view parts[3];
    size_t found = 0;
    std::string_view rest = idText;
    while (found < 3 && !rest.empty()) {
        size_t end = rest.find('/');
        std::string_view part = rest.substr(0, end);
        if (!part.empty())
            parts[found++] = part;
        // The text "a//b/t7/x" gives a, b and t7: the empty part is skipped and the fourth is
        // never looked at, though fullpath keeps the text unchanged.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    if (found < 3)
        return engine::make_error("Catalogue: picture id text \"" + idText + "\" has fewer than three parts");
    mbver = parts[0];
    mbkinds = parts[1];
    mbid = parts[2];
    fullpath.reserve(parentpath.size() + 1 + idText.size());
    fullpath = parentpath;
    fullpath += '/';
    fullpath += idText;
    isPic = !mbid.empty() && mbid[0] == 't';
    return {};
}

engine::Result<void> levelXML::InitJson(JsonConfigOne&& one, std::string const& parentpath)
{
    id = one.cid;
    ad = one.st;
    // A size below 2, zero included, falls back to 18.
    maxsize = one.sz >= 2 ? one.sz : 18;
    TRY(SetIdText(one.id, parentpath));
    aspectRatio = std::move(one.aspectRatio);
    showtime = std::move(one.showtime);
    if (!one.customTag.empty())
        customTag = std::move(one.customTag);
    isJx = false;
    rare = one.rare;
    return {};
}

// Copies the texts instead of moving them, because the entry is const and its list may serve
// further themes.
engine::Result<void> levelXML::InitJxJson(JsonConfigJXOne const& one, std::string const& parentpath)
{
    TRY(SetIdText(one.id, parentpath));
    aspectRatio = one.aspectRatio;
    id = one.cid;
    ad = one.st;
    isJx = true;
    moneycost = one.value;
    return {};
}

int levelXML::Ad() const
{
    if (NetLiving::inst)
        return 0;
    return ad;
}

std::string levelXML::getPath(bool isWWW, std::string const& suffix, std::string const& extension) const
{
    std::string root = isWWW ? globalData::resUrl() : CFunc::GetLocalPath();
    return root + "/" + fullpath + suffix + "." + extension;
}
