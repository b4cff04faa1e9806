#pragma once
// SkeletonReader: reads our skeleton JSON format (engine/anim/README.md) into SkeletonData.
// Anything malformed is refused with an error that reads "Skeleton: ...": not JSON, nested
// deeper than 64, a wrong type, a non-finite or out-of-range number, an unknown bone, slot,
// attachment or event, a cycle among the bones, a bad curve, keys out of time order, or more
// items than the limits below. Nothing is trusted before it is checked.

#include "engine/anim/SkeletonData.h"
#include "engine/core/Result.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

namespace engine::anim {

struct SkeletonLimits {
    static constexpr size_t kMaxBytes = 16u << 20;
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxBones = 512;
    static constexpr size_t kMaxSlots = 512;
    static constexpr size_t kMaxSkins = 64;
    static constexpr size_t kMaxAttachments = 8192; // over all skins
    static constexpr size_t kMaxEvents = 256;
    static constexpr size_t kMaxAnimations = 512;
    static constexpr size_t kMaxKeys = 200000; // over all timelines
    static constexpr size_t kMaxNameLength = 256;
    static constexpr float kMaxMagnitude = 1e6f; // positions, sizes, angles, scales
    static constexpr float kMaxTime = 3600;      // seconds
};

class SkeletonReader {
public:
    [[nodiscard]] static Result<std::shared_ptr<SkeletonData const>> read(std::string_view json);
    [[nodiscard]] static Result<std::shared_ptr<SkeletonData const>> read_file(std::filesystem::path const& path);
};

} // namespace engine::anim
