/*
 * Answers configuration reads from the installed hook, or from one default-built configJson that
 * is made on first need and kept until Reset.
 */
#include "data/seams/XMLRootSeam.h"

#include "content/configJson.h"

namespace {
std::unique_ptr<configJson>& fallback()
{
    static std::unique_ptr<configJson> s_defaults;
    return s_defaults;
}
} // namespace

configJson& XMLRootSeam::Config()
{
    if (config) {
        if (configJson* c = config())
            return *c;
    }
    auto& defaults = fallback();
    if (!defaults)
        defaults = std::make_unique<configJson>();
    return *defaults;
}

void XMLRootSeam::Reset()
{
    config = nullptr;
    hasLevel = nullptr;
    isTestMB = nullptr;
    catalogueWhole = nullptr;
    LoadCdnVer = nullptr;
    errornum = nullptr;
    // A reference that Config() gave to the defaults is invalid from here on.
    fallback().reset();
}
