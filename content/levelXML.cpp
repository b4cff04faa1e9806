#include "content/levelXML.h"

#include "app/CFunc.h"
#include "app/globalData.h"
#include "data/NetLiving.h"

#include <vector>

engine::Result<void> levelXML::SetIdText(std::string const& idText, std::string const& parentpath)
{
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos <= idText.size()) {
        size_t end = idText.find('/', pos);
        if (end == std::string::npos)
            end = idText.size();
        if (end > pos)
            parts.push_back(idText.substr(pos, end - pos));
        pos = end + 1;
    }
    if (parts.size() < 3)
        return engine::make_error("Catalogue: picture id text \"" + idText + "\" has fewer than three parts");
    mbver = parts[0];
    mbkinds = parts[1];
    mbid = parts[2];
    fullpath = parentpath + "/" + idText;
    isPic = !mbid.empty() && mbid[0] == 't';
    return {};
}

engine::Result<void> levelXML::InitJson(JsonConfigOne const& one, std::string const& parentpath)
{
    id = one.cid;
    ad = one.st;
    maxsize = one.sz >= 2 ? one.sz : 18;
    TRY(SetIdText(one.id, parentpath));
    aspectRatio = one.aspectRatio;
    showtime = one.showtime;
    if (!one.customTag.empty())
        customTag = one.customTag;
    isJx = false;
    rare = one.rare;
    return {};
}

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
