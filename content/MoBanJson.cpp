/*
 * Answers each lookup from the live XMLRoot's pkgDict, and gives "" when no XMLRoot exists or the
 * entry has no descriptor there.
 */
#include "content/MoBanJson.h"

#include "content/XMLRoot.h"

std::string MoBanJson::getMoBanForderByType(std::string const& t)
{
    auto* root = XMLRoot::inst.get();
    if (!root)
        return "";
    auto it = root->pkgDict.find(t);
    return it == root->pkgDict.end() ? "" : it->second.dir;
}

std::string MoBanJson::getMoBanVer(std::string const& t)
{
    auto* root = XMLRoot::inst.get();
    if (!root)
        return "";
    auto it = root->pkgDict.find(t);
    return it == root->pkgDict.end() ? "" : it->second.v;
}
