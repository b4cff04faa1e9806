#pragma once
// EffectReader: reads a particle effect (engine/anim/README.md), the ParticleSettings of one
// emitter as JSON, so that effects are data like skeletons. Unknown members are refused, so a
// misspelt one never goes unnoticed; errors read "Effect: ...".

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Result.h"
#include "engine/ui/Sprite.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine::anim {

class EffectReader {
public:
    static constexpr size_t kMaxBytes = 256u << 10;
    static constexpr int kMaxParticles = 100000;
    static constexpr size_t kMaxKeys = 256; // per curve, and bursts

    // `atlas` resolves the member "sprite"; an effect that names one needs it.
    [[nodiscard]] static Result<ParticleSettings> read(std::string_view json, ui::SpriteAtlas const* atlas = nullptr);
    [[nodiscard]] static Result<ParticleSettings> read_file(std::filesystem::path const& path,
                                                            ui::SpriteAtlas const* atlas = nullptr);
};

} // namespace engine::anim
