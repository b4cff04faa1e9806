/*
 * Turns the bytes of a downloaded bundle into ready objects, choosing the format by the magic at
 * the front. Open does all the parsing and decoding at once and fills the name list together with
 * the clip or atlas map. The load methods afterwards are plain map lookups that share ownership
 * with the caller. An error at any point returns before the bundle is handed out, so a partly
 * filled one is dropped.
 */
#include "content/ResourceBundle.h"

#include "content/AtlasBundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBundle.h"
#include "engine/core/Json.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>

namespace {

// The size test has to come first: it keeps memcmp from reading past the end of a file shorter
// than the magic.
bool starts_with(std::span<uint8_t const> bytes, std::string_view magic)
{
    return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

engine::Error fail(std::string what) { return engine::make_error("ResourceBundle: " + what); }

} // namespace

engine::Result<std::shared_ptr<ResourceBundle>> ResourceBundle::Open(std::span<uint8_t const> bytes, uint64_t maxPixels)
{
    auto bundle = std::make_shared<ResourceBundle>();
    if (starts_with(bytes, engine::SoundBundle::kMagic)) {
        auto sounds = engine::SoundBundle::parse(bytes);
        if (!sounds)
            return fail(sounds.error().message);
        auto clips = sounds->clips();
        if (!clips)
            return fail(clips.error().message);
        bundle->m_kind = Kind::Sounds;
        auto const& entries = sounds->entries();
        // Clips and entries run in parallel, so index i pairs a name with its sound. If a name
        // repeats, it is listed twice and the map keeps the later clip.
        for (size_t i = 0; i < entries.size(); ++i) {
            bundle->m_names.push_back(entries[i].name);
            bundle->m_clips[entries[i].name] = (*clips)[i];
        }
        return bundle;
    }
    if (starts_with(bytes, AtlasBundle::kMagic)) {
        auto atlases = AtlasBundle::Parse(bytes);
        if (!atlases)
            return fail(atlases.error().message);
        bundle->m_kind = Kind::Atlases;
        // The atlases of one bundle share one pixel budget, so many images cannot add up to
        // more than one large one.
        uint64_t budget = maxPixels;
        for (auto& a : *atlases) {
            auto image = engine::decode_image(a.png, budget);
            if (!image)
                return fail("atlas " + a.name + ": " + image.error().message);
            // With the default budget of 16777216 pixels, a 2048 x 2048 atlas takes 4194304 and
            // leaves 12582912 for the rest. The subtraction relies on decode_image refusing an
            // image above the budget, because the unsigned value would wrap around.
            budget -= uint64_t(image->width()) * uint64_t(image->height());
            auto texture = engine::Texture::from_image(image.release_value());
            texture->set_name(a.name);
            auto atlas = std::make_shared<engine::ui::SpriteAtlas>();
            for (auto& s : a.sprites) {
                auto sprite = std::make_shared<engine::ui::Sprite>();
                sprite->name = s.name;
                // All sprites of an atlas share this one texture, which therefore lives as long as
                // any sprite still held by a caller.
                sprite->texture = texture;
                sprite->rect = s.rect;
                sprite->border = s.border;
                atlas->add(std::move(sprite));
            }
            bundle->m_names.push_back(a.name);
            bundle->m_atlases[a.name] = std::move(atlas);
        }
        return bundle;
    }
    if (starts_with(bytes, kInterfaceMagic)) {
        // The JSON text begins directly after the magic. An interface bundle yields names alone;
        // both object maps stay empty.
        auto rest = bytes.subspan(kInterfaceMagic.size());
        auto parsed = engine::parse_json(std::string_view(reinterpret_cast<char const*>(rest.data()), rest.size()));
        if (parsed.is_error() || !parsed->is_object() || !parsed->contains("assets") || !(*parsed)["assets"].is_array())
            return fail("interface bundle without an asset list");
        auto& doc = *parsed;
        bundle->m_kind = Kind::Interface;
        for (auto const& name : doc["assets"]) {
            if (!name.is_string() || name.get<std::string>().empty())
                return fail("interface bundle with an asset that has no name");
            bundle->m_names.push_back(name.get<std::string>());
        }
        if (bundle->m_names.empty())
            return fail("interface bundle without assets");
        return bundle;
    }
    return fail("unknown bundle format");
}

// Searches the names, not the object maps, so it still answers true after Unload(true), when
// LoadClip and LoadAtlas give null.
bool ResourceBundle::Contains(std::string const& name) const
{
    return std::find(m_names.begin(), m_names.end(), name) != m_names.end();
}

std::shared_ptr<engine::AudioClip> ResourceBundle::LoadClip(std::string const& name) const
{
    auto it = m_clips.find(name);
    return it == m_clips.end() ? nullptr : it->second;
}

std::shared_ptr<engine::ui::SpriteAtlas> ResourceBundle::LoadAtlas(std::string const& name) const
{
    auto it = m_atlases.find(name);
    return it == m_atlases.end() ? nullptr : it->second;
}

void ResourceBundle::Unload(bool all)
{
    // Objects handed out are shared: callers that hold them keep them. Without `all` the names
    // stay answerable; with it the bundle forgets everything it loaded.
    m_unloaded = true;
    if (all) {
        m_clips.clear();
        m_atlases.clear();
    }
}
