#pragma once
// AtlasLoader answers requests for sprite atlases by tag from the main atlas bundle the file
// downloader holds ("ui/atlasmain.sa"). While it is enabled it answers AtlasLoader::Request;
// the scene keeps one on an object that is active for the whole run.

#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::ui {
class SpriteAtlas;
}

class AtlasLoader : public engine::Component {
public:
    using AtlasCallback = std::function<void(std::shared_ptr<engine::ui::SpriteAtlas> const&)>;

    // Asks the registered handler for the atlas `tag`; unanswered while none is registered.
    static void Request(std::string const& tag, AtlasCallback const& callback);

    void RequestAtlas(std::string const& tag, AtlasCallback const& callback);

protected:
    void on_enable() override;
    void on_disable() override;

private:
    // The enabled loader that answers Request.
    static inline engine::Handle<AtlasLoader> s_owner;
};
