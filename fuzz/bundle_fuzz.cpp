// The resource bundles: sounds, sprite atlases and interface bundles, opened as the downloader
// opens them. A sprite-atlas bundle that parses writes back to the same bytes; a sound bundle
// that parses writes one that parses to the same entries.

#include "content/AtlasBundle.h"
#include "content/ResourceBundle.h"
#include "engine/audio/SoundBundle.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    std::span<uint8_t const> bytes(data, size);
    (void)ResourceBundle::Open(bytes);
    if (auto atlases = AtlasBundle::Parse(bytes); atlases.is_ok()) {
        auto again = AtlasBundle::Write(*atlases);
        if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
            std::abort();
    }
    if (auto sounds = engine::SoundBundle::parse(bytes); sounds.is_ok()) {
        auto back = engine::SoundBundle::parse(engine::SoundBundle::write(sounds->entries()));
        if (back.is_error() || back->entries().size() != sounds->entries().size())
            std::abort();
        for (size_t i = 0; i < back->entries().size(); ++i) {
            if (back->entries()[i].name != sounds->entries()[i].name
                || back->entries()[i].data != sounds->entries()[i].data)
                std::abort();
        }
    }
    engine::Log::clear();
    return 0;
}
