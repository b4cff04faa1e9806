/*
 * Draws white shapes into square images on the CPU and hands them out as shared sprites. A shape
 * is a signed distance function, which draw_shape samples once per pixel and turns into alpha.
 * Both sprite functions clamp their arguments before using them as the cache key, so out-of-range
 * requests share the sprite of the nearest allowed size. The caches hold weak pointers: a sprite
 * lives while a caller owns it, and is drawn again if asked for after the last owner lets go.
 */
#include "painting/UIGameLook.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>

namespace UIGameLook {
namespace {

// Coverage of a shape given its signed distance (negative inside) at each pixel centre.
template<typename Distance>
engine::Image draw_shape(int size, Distance distance)
{
    engine::Image img(size, size);
    float c = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = distance(x + 0.5f - c, y + 0.5f - c);
            // The edge is a ramp one pixel wide: a centre on the outline gets 0.5, half a pixel
            // inside gets 1, half a pixel outside gets 0.
            float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            img.set_pixel(x, y, {255, 255, 255, uint8_t(std::lround(a * 255))});
        }
    }
    return img;
}

} // namespace

std::shared_ptr<engine::ui::Sprite> RingSprite(int diameter, int thickness)
{
    static std::map<std::pair<int, int>, std::weak_ptr<engine::ui::Sprite>> cache;
    diameter = std::max(4, diameter);
    thickness = std::clamp(thickness, 1, diameter / 2);
    auto& slot = cache[{diameter, thickness}];
    if (auto s = slot.lock())
        return s;
    // With diameter 136 and thickness 8, outer is 67.5 and mid 63.5. The band covers radii 59.5 to
    // 67.5 and fades out at 68, just at the image border.
    float outer = diameter / 2.0f - 0.5f;
    float mid = outer - thickness / 2.0f;
    auto img = draw_shape(
        diameter, [&](float x, float y) { return std::fabs(std::sqrt(x * x + y * y) - mid) - thickness / 2.0f; });
    auto s = engine::ui::Sprite::from_texture(engine::Texture::from_image(std::move(img)),
                                              "ring" + std::to_string(diameter) + "_" + std::to_string(thickness));
    slot = s;
    return s;
}

std::shared_ptr<engine::ui::Sprite> FlowerSprite(int diameter, int petals)
{
    static std::map<std::pair<int, int>, std::weak_ptr<engine::ui::Sprite>> cache;
    diameter = std::max(8, diameter);
    petals = std::max(3, petals);
    auto& slot = cache[{diameter, petals}];
    if (auto s = slot.lock())
        return s;
    float outer = diameter / 2.0f - 1;
    // For diameter 172, outer is 85 and bump 5.1, so the rim moves between 79.9 in the notches and
    // 85 at the petal tips.
    float bump = outer * 0.06f;
    auto img = draw_shape(diameter, [&](float x, float y) {
        float r = std::sqrt(x * x + y * y);
        float a = std::atan2(y, x);
        // |cos| gives round petals meeting in soft notches.
        float rim = outer - bump + bump * std::fabs(std::cos(a * petals / 2.0f));
        return r - rim;
    });
    auto s = engine::ui::Sprite::from_texture(engine::Texture::from_image(std::move(img)),
                                              "flower" + std::to_string(diameter) + "_" + std::to_string(petals));
    slot = s;
    return s;
}

} // namespace UIGameLook
