#include "content/AtlasLoader.h"

#include "content/WWWRoot.h"

#include "engine/core/Log.h"

void AtlasLoader::Request(std::string const& tag, AtlasCallback const& callback)
{
    if (s_handler)
        s_handler(tag, callback);
}

void AtlasLoader::on_enable()
{
    engine::Handle<AtlasLoader> self(this);
    s_owner = this;
    s_handler = [self](std::string const& tag, AtlasCallback const& callback) {
        if (self)
            self->RequestAtlas(tag, callback);
    };
}

void AtlasLoader::on_disable()
{
    if (s_owner == this) {
        s_handler = nullptr;
        s_owner = nullptr;
    }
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
