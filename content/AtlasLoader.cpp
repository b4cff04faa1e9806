/*
 * Static requests go to the loader enabled last, which looks the atlas up in the bundle WWWRoot
 * holds and runs the callback before returning. When the bundle is not ready, the callback is not
 * run.
 */
#include "content/AtlasLoader.h"

#include "content/WWWRoot.h"

#include "engine/core/Log.h"

void AtlasLoader::Request(std::string const& tag, AtlasCallback const& callback)
{
    if (AtlasLoader* loader = s_owner.get())
        loader->RequestAtlas(tag, callback);
}

void AtlasLoader::on_enable() { s_owner = this; }

void AtlasLoader::on_disable()
{
    // Another loader may have registered since; its registration must survive this one's
    // disabling.
    if (s_owner.get() == this)
        s_owner.reset();
}

void AtlasLoader::RequestAtlas(std::string const& tag, AtlasCallback const& callback)
{
    auto request = WWWRoot::inst ? WWWRoot::inst->Get("ui/atlasmain.sa") : nullptr;
    if (!request || request->failed() || !request->assetBundle) {
        engine::Log::error("RequestAtlas is not ready .");
        return;
    }
    if (callback)
        callback(request->assetBundle->LoadAtlas(tag));
}
