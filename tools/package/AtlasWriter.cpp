/*
 * Turns each source atlas into one record, holding a PNG of the packed texture and the rectangle
 * and border of each sprite, then serialises the records together in source order. An error in one
 * atlas ends the whole call, so no partial bundle comes back.
 */
#include "tools/package/AtlasWriter.h"

#include "content/AtlasBundle.h"

#include "engine/render/ImageCodec.h"

#include <set>

namespace tools::package {

engine::Result<engine::Bytes> write_atlas_bundle(std::vector<AtlasSource> const& atlases)
{
    std::vector<AtlasRecord> records;
    for (auto const& source : atlases) {
        // Sprites are fetched back from the packed atlas by name, so a name must be unique within
        // its atlas. Two atlases may share one.
        std::set<std::string> names;
        for (auto const& e : source.sprites) {
            if (!names.insert(e.name).second)
                return engine::make_error("AtlasWriter: sprite " + e.name + " repeats in " + source.name);
        }
        auto packed = engine::ui::SpriteAtlas::pack(source.sprites);
        auto png = engine::encode_png(packed->texture()->image());
        if (!png)
            return png.release_error();
        AtlasRecord record;
        record.name = source.name;
        record.png = png.release_value();
        for (auto const& e : source.sprites) {
            auto sprite = packed->get(e.name);
            record.sprites.push_back({e.name, sprite->rect, sprite->border});
        }
        records.push_back(std::move(record));
    }
    return AtlasBundle::Write(records);
}

} // namespace tools::package
