/*
 * Turns a JSON document and the PNG it names into an atlas whose sprites share one texture. The
 * document's outline is checked first, then the image is loaded, and last each rectangle is
 * checked against the image's real size. The first error ends the read, so a caller gets a whole
 * atlas or none.
 */
#include "engine/anim/SpriteSheet.h"

#include "engine/core/Json.h"
#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine::anim {

namespace {

using json = nlohmann::ordered_json;

Error fail(std::string const& what) { return make_error("SpriteSheet: " + what); }

// A plain file name: the image sits beside the document, never elsewhere.
bool plain_name(std::string const& name)
{
    // An absolute path on the right of the path operator / replaces the left side, and "../x"
    // climbs out of it, so both separators are refused.
    return !name.empty() && name.size() <= 256 && name.find('/') == std::string::npos
           && name.find('\\') == std::string::npos && name != "." && name != "..";
}

} // namespace

Result<std::shared_ptr<ui::SpriteAtlas>> SpriteSheet::read(std::string_view text, std::filesystem::path const& folder)
{
    if (text.size() > kMaxBytes)
        return fail("the document is larger than 1 MiB");
    auto parsed = parse_json<json>(text, 8);
    if (parsed.is_error())
        return fail(parsed.error().message);
    json const& doc = *parsed;
    if (!doc.is_object())
        return fail("the document is not a JSON object");
    auto image_name = doc.find("image");
    if (image_name == doc.end() || !image_name->is_string() || !plain_name(image_name->get<std::string>()))
        return fail("\"image\" is not a file name beside the document");
    auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_object())
        return fail("\"sprites\" is not an object");
    // Counted before the image is touched, so an oversized list costs no file read or PNG
    // decoding.
    if (sprites->size() > kMaxSprites)
        return fail("more than " + std::to_string(kMaxSprites) + " sprites");

    auto bytes = engine::read_file(folder / image_name->get<std::string>());
    if (bytes.is_error())
        return fail("cannot read " + image_name->get<std::string>() + ": " + bytes.error().message);
    auto image = decode_png(*bytes);
    if (image.is_error())
        return fail(image_name->get<std::string>() + ": " + image.error().message);
    // The size is taken here because release_value gives the image away to the texture just below.
    float w = float(image->width());
    float h = float(image->height());
    auto texture = Texture::from_image(image.release_value());
    texture->set_name(image_name->get<std::string>());

    auto atlas = std::make_shared<ui::SpriteAtlas>();
    for (auto const& [name, rect] : sprites->items()) {
        if (name.empty() || name.size() > 256)
            return fail("a sprite has no name or a name longer than 256 bytes");
        std::string where = "sprite \"" + name + "\"";
        if (!rect.is_array() || rect.size() != 4)
            return fail(where + " is not [x, y, width, height]");
        float v[4];
        for (int i = 0; i < 4; ++i) {
            if (!rect[i].is_number())
                return fail(where + " is not [x, y, width, height]");
            // The range is tested as a double, before narrowing to float. Zero passes here for all
            // four numbers; a zero width or height is refused after the loop.
            double d = rect[i].get<double>();
            if (!std::isfinite(d) || d < 0 || d > 1e5)
                return fail(where + " has a value out of range");
            v[i] = float(d);
        }
        // Also keeps the flipped y below from going negative. In an image 64 high, a sprite at y
        // 10 with height 20 ends at 30 from the top, so its bottom edge lies at 64 - 10 - 20 = 34.
        if (v[2] <= 0 || v[3] <= 0 || v[0] + v[2] > w || v[1] + v[3] > h)
            return fail(where + " does not lie inside the image");
        auto sprite = std::make_shared<ui::Sprite>();
        sprite->name = name;
        sprite->texture = texture;
        // The document counts from the top left, as image editors do; sprites from the bottom.
        sprite->rect = {v[0], h - v[1] - v[3], v[2], v[3]};
        atlas->add(std::move(sprite));
    }
    return atlas;
}

Result<std::shared_ptr<ui::SpriteAtlas>> SpriteSheet::read_file(std::filesystem::path const& path)
{
    auto text = read_text_file(path);
    if (text.is_error())
        return fail("cannot read " + path.string() + ": " + text.error().message);
    // The sheet's own folder is passed on, so the image is found beside it whatever the working
    // directory is.
    return read(*text, path.parent_path());
}

} // namespace engine::anim
