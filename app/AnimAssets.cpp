/*
 * Reads the sprite sheet, skeletons and effect settings on first request and keeps each outcome,
 * failures included, in one function-local cache. CreateSkeleton and AddEffect build components
 * from what the cache returns, and PlayFromSetup restarts a skeleton player. Reading an effect
 * first fetches the shared sheet, since the effect reader is handed it. The cache has no lock, so
 * calls must come from one thread.
 */
#include "app/AnimAssets.h"

#include "engine/anim/EffectReader.h"
#include "engine/anim/ParticleGraphic.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonReader.h"
#include "engine/anim/SpriteSheet.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

#include <map>

namespace {

struct Cache {
    std::filesystem::path folder;
    bool atlasRead = false;
    std::shared_ptr<engine::ui::SpriteAtlas const> atlas;
    std::map<std::string, std::shared_ptr<engine::anim::SkeletonData const>> skeletons; // null: failed
    // An entry holding nullopt is a name already tried without success; a name not yet tried has
    // no entry.
    std::map<std::string, std::optional<engine::anim::ParticleSettings>> effects;
};

Cache& cache()
{
    static Cache s_cache;
    return s_cache;
}

// A name is one file of the folder, never a path.
bool plain(std::string const& name)
{
    // The search for ".." covers the whole text, so "a..b" is refused as well as "..".
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos
           && name.find("..") == std::string::npos;
}

} // namespace

namespace AnimAssets {

std::filesystem::path Folder()
{
    Cache& c = cache();
    return c.folder.empty() ? engine::Storage::package_dir() / "anim" : c.folder;
}

void SetFolder(std::filesystem::path folder)
{
    // Replacing the whole cache resets atlasRead and both maps together, so nothing from the
    // former folder is served for the new one. The folder is assigned afterwards because the reset
    // clears it too. Data handed out earlier lives on through its shared_ptr.
    cache() = Cache{};
    cache().folder = std::move(folder);
}

std::shared_ptr<engine::ui::SpriteAtlas const> Atlas()
{
    Cache& c = cache();
    if (!c.atlasRead) {
        // Set before the read, so a failed read is not repeated: later calls return null without
        // logging again.
        c.atlasRead = true;
        auto read = engine::anim::SpriteSheet::read_file(Folder() / "atlas.json");
        if (read.is_error())
            engine::Log::error("AnimAssets: " + read.error().message);
        else
            c.atlas = read.release_value();
    }
    return c.atlas;
}

std::shared_ptr<engine::anim::SkeletonData const> Skeleton(std::string const& name)
{
    Cache& c = cache();
    if (auto it = c.skeletons.find(name); it != c.skeletons.end())
        return it->second;
    std::shared_ptr<engine::anim::SkeletonData const> data;
    if (!plain(name)) {
        engine::Log::error("AnimAssets: \"" + name + "\" is not a skeleton name");
    } else {
        auto read = engine::anim::SkeletonReader::read_file(Folder() / (name + ".json"));
        if (read.is_error())
            engine::Log::error("AnimAssets: " + read.error().message);
        else
            data = read.release_value();
    }
    // Failures and refused names are stored as null, so asking again neither reads nor logs.
    c.skeletons[name] = data;
    return data;
}

std::optional<engine::anim::ParticleSettings> Effect(std::string const& name)
{
    Cache& c = cache();
    if (auto it = c.effects.find(name); it != c.effects.end())
        return it->second;
    std::optional<engine::anim::ParticleSettings> settings;
    if (!plain(name)) {
        engine::Log::error("AnimAssets: \"" + name + "\" is not an effect name");
    } else {
        auto atlas = Atlas();
        auto read = engine::anim::EffectReader::read_file(Folder() / (name + ".fx.json"), atlas.get());
        if (read.is_error())
            engine::Log::error("AnimAssets: " + read.error().message);
        else
            settings = read.release_value();
    }
    c.effects[name] = settings;
    return settings;
}

engine::anim::SkeletonAnimation* CreateSkeleton(std::string const& objectName, engine::GameObject* parent,
                                                engine::ui::Place const& place, std::string const& name)
{
    engine::GameObject* go = engine::ui::ui_rect(objectName, parent, place);
    auto* player = go->add_component<engine::anim::SkeletonAnimation>();
    // Without data only this step is left out. The caller still gets a player, and the
    // has_skeleton test in PlayFromSetup covers one that has no skeleton.
    if (auto data = Skeleton(name))
        player->set_skeleton_data(std::move(data), Atlas());
    auto* graphic = go->add_component<engine::anim::SkeletonGraphic>();
    graphic->set_fit(engine::anim::SkeletonGraphic::Fit::Contain);
    graphic->set_raycast_target(false);
    return player;
}

engine::anim::ParticleSystem* AddEffect(engine::GameObject* object, std::string const& name)
{
    auto* system = object->add_component<engine::anim::ParticleSystem>();
    // Effect returns a copy, so later changes to this system's settings do not reach the cached
    // ones.
    if (auto settings = Effect(name))
        system->settings() = *settings;
    else
        system->stop(engine::anim::StopBehavior::StopEmittingAndClear);
    object->add_component<engine::anim::ParticleGraphic>();
    return system;
}

bool PlayFromSetup(engine::anim::SkeletonAnimation* player, std::string const& animation, bool loop)
{
    if (!player || !player->has_skeleton())
        return false;
    // Reset and clearing come before the name is looked up, so an unknown animation still ends the
    // current one and leaves the set-up pose, with false returned.
    player->skeleton()->set_to_setup_pose();
    player->state()->clear_tracks();
    player->invalidate();
    if (!player->skeleton()->data().find_animation(animation))
        return false;
    return player->state()->add_animation(0, animation, loop, 0) != nullptr;
}

} // namespace AnimAssets
