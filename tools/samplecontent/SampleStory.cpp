/*
 * Produces the story-line JSON for a list of picture ids and draws the speakers' avatar icons that
 * those lines name. The conversation is the same for each picture; only the id differs. Avatars
 * are computed pixel by pixel from two colours and encoded as PNG, so no image files are needed as
 * input. The JSON files are written first, then the avatars once for the whole list.
 */
#include "tools/samplecontent/SampleStory.h"

#include "engine/render/Image.h"
#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <span>
#include <string>

namespace tools::samplecontent {

namespace {

struct Avatar {
    char const* file;
    engine::Color face;
    engine::Color ring;
};

constexpr int kAvatarSize = 96;

// A round face with a ring, transparent around it.
engine::Image avatar_image(Avatar const& a)
{
    engine::Image out(kAvatarSize, kAvatarSize, {0, 0, 0, 0});
    // The centre falls between pixels, at 47.5, which keeps the face symmetric. Pixels farther out
    // than this radius keep the transparent fill.
    float c = (kAvatarSize - 1) / 2.0f;
    for (int y = 0; y < kAvatarSize; ++y) {
        for (int x = 0; x < kAvatarSize; ++x) {
            float d = std::hypot(float(x) - c, float(y) - c);
            if (d > c)
                continue;
            // Distances above 41.5 form the ring, the outer 6 pixels.
            engine::Color col = d > c - 6 ? a.ring : a.face;
            // Two eyes and a smile.
            float ex = std::abs(float(x) - c) - 16, ey = float(y) - (c - 8);
            // The absolute x offset folds both halves together, so one test draws two eyes of
            // radius 5, centred at x 31.5 and 63.5, y 39.5. The smile is the part of a 5 pixel
            // wide circle of radius 22 that lies below y 55.5.
            if (ex * ex + ey * ey < 25 || (std::abs(d - 22) < 2.5f && float(y) > c + 8))
                col = a.ring;
            out.set_pixel(x, y, engine::Color32::from(col));
        }
    }
    return out;
}

constexpr Avatar kAvatars[] = {
    {"mia.png", engine::Color::from_bytes(0xFF, 0xE0, 0xC8), engine::Color::from_bytes(0xE0, 0x5A, 0x6E)},
    {"ajv.png", engine::Color::from_bytes(0xFF, 0xC8, 0x7A), engine::Color::from_bytes(0xD0, 0x7A, 0x1E)},
};

} // namespace

nlohmann::ordered_json sample_story_lines(int id)
{
    using json = nlohmann::ordered_json;
    // The icon names must match the file names in kAvatars, which write_story_lines stores.
    json lines = json::array({
        {{"dialog", "第一种颜色回来了！"},
         {"complete", "1"},
         {"icon", "mia.png"},
         {"miniicon", ""},
         {"shock", "no"},
         {"voice", ""},
         {"staytime", 2}},
        {{"dialog", "哇，越来越鲜艳了！"},
         {"complete", "1,2"},
         {"icon", "ajv.png"},
         {"miniicon", ""},
         {"shock", "yes"},
         {"voice", ""},
         {"staytime", 2}},
        {{"dialog", "再加一点颜色就完成啦。"},
         {"complete", "3"},
         {"icon", "mia.png"},
         {"miniicon", ""},
         {"shock", "no"},
         {"voice", ""},
         {"staytime", 2}},
    });
    return json{{"id", id}, {"conversation", lines}};
}

engine::Result<int> write_story_lines(std::filesystem::path const& root, std::vector<int> const& ids)
{
    int written = 0;
    for (int id : ids) {
        // The last argument turns off ASCII escaping, so the Chinese text stays readable UTF-8.
        auto text = sample_story_lines(id).dump(2, ' ', false);
        TRY(engine::write_file_atomic(root / ("Manga/S1/" + std::to_string(id) + ".json"), text));
        ++written;
    }
    // Without story lines nothing refers to the avatars, so none are written and the result is 0.
    // Three ids give 3 + 2 = 5.
    if (ids.empty())
        return written;
    for (auto const& a : kAvatars) {
        auto png = engine::encode_png(avatar_image(a));
        if (!png)
            return png.release_error();
        TRY(engine::write_file_atomic(root / "Manga/S1/all" / a.file, std::span<uint8_t const>(*png)));
        ++written;
    }
    return written;
}

} // namespace tools::samplecontent
