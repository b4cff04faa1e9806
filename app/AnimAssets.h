#pragma once
// AnimAssets: the skeletons and particle effects of the app package ("anim/"), as the scene
// would carry them: one sprite sheet ("anim/atlas.json" with "anim/atlas.png") shared by every
// skeleton, skeleton files "anim/<name>.json" and effects "anim/<name>.fx.json". Each file is
// read once and kept; a file that is missing or malformed is logged once ("AnimAssets: ...")
// and its users get an empty player, which draws nothing and plays nothing.

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiBuild.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine::anim {
class SkeletonAnimation;
class ParticleSystem;
} // namespace engine::anim

namespace AnimAssets {

// The folder read (default: the package's "anim"); setting it forgets what was read.
std::filesystem::path Folder();
void SetFolder(std::filesystem::path folder);

// Null when the sheet cannot be read.
std::shared_ptr<engine::ui::SpriteAtlas const> Atlas();
std::shared_ptr<engine::anim::SkeletonData const> Skeleton(std::string const& name);
std::optional<engine::anim::ParticleSettings> Effect(std::string const& name);

// A canvas element at `place` under `parent` playing the skeleton `name`, fitted into its
// rectangle, in its set-up pose. Without its file the player is empty.
engine::anim::SkeletonAnimation* CreateSkeleton(std::string const& objectName, engine::GameObject* parent,
                                                engine::ui::Place const& place, std::string const& name);
// A particle system with the effect's settings and its canvas drawer on `object`; without the
// file the system keeps its defaults and is left stopped.
engine::anim::ParticleSystem* AddEffect(engine::GameObject* object, std::string const& name);

// Starts `animation` on track 0 from the set-up pose, as a scene's "reset pose, clear the
// tracks, queue the animation" does. False (nothing played) when the skeleton lacks it.
bool PlayFromSetup(engine::anim::SkeletonAnimation* player, std::string const& animation, bool loop);

} // namespace AnimAssets
