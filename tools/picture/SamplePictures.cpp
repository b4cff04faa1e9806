/*
 * Holds the fixed table of sample pictures and turns an entry into files. A caller walks the table
 * or looks an entry up by id; building runs the entry's draw function and compresses the result in
 * memory, and writing builds first, then stores the files in a folder.
 */
#include "tools/picture/SamplePictures.h"

#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"

namespace tools::picture {

std::vector<SamplePicture> const& sample_pictures()
{
    // Built on the first call and never changed afterwards, so the pointers find_sample hands out
    // stay valid until the program exits.
    static std::vector<SamplePicture> const list = {
        {"tulip", "Tulip in a pot", draw_tulip},
        {"sunflower", "Sunflower", draw_sunflower},
        {"cat", "Cat on the windowsill", draw_cat},
        {"cottage", "Cottage", draw_cottage},
        {"mountain_lake", "Mountain lake", draw_mountain_lake},
        {"rose_window", "Rose window", draw_rose_window},
        {"lotus_mandala", "Lotus mandala", draw_lotus_mandala},
        {"star_mandala", "Star mandala", draw_star_mandala},
        {"koi_pond", "Koi pond", draw_koi_pond},
        {"butterfly", "Butterfly", draw_butterfly},
        {"owl", "Owl", draw_owl},
        {"lighthouse", "Lighthouse", draw_lighthouse},
        {"sunset_photo", "Sunset over the bay", draw_sunset_photo},
        {"seedling", "Seedling on the windowsill", draw_seedling},
        {"watering_can", "Watering can", draw_watering_can},
        {"garden_bee", "Bee on a flower", draw_garden_bee},
        {"garden_gate", "Garden gate", draw_garden_gate},
        {"crescent_moon", "Crescent moon over the hills", draw_crescent_moon},
        {"rooftop_telescope", "Telescope on the roof", draw_rooftop_telescope},
        {"starry_tent", "Tent under shooting stars", draw_starry_tent},
    };
    return list;
}

// Exact, case-sensitive match; an unknown id gives null, so check the result before dereferencing
// it for build_sample.
SamplePicture const* find_sample(std::string const& id)
{
    for (auto const& s : sample_pictures()) {
        if (s.id == id)
            return &s;
    }
    return nullptr;
}

engine::Result<SampleFiles> build_sample(SamplePicture const& sample)
{
    SampleDrawing drawing = sample.draw();
    SampleFiles files;
    files.picture = TRY(write_picture(drawing.source));
    // Without a photo, photo_jpeg stays empty, which write_sample takes as no underlay to write.
    if (drawing.photo)
        files.photo_jpeg = TRY(engine::encode_jpeg(*drawing.photo, 88));
    return files;
}

engine::Result<SampleFiles> write_sample(SamplePicture const& sample, std::filesystem::path const& folder)
{
    // Building comes before the first write, so a failed build leaves the folder untouched. The id
    // "tulip" gives tulip.pmv and tulip_less.pmv.
    auto files = TRY(build_sample(sample));
    TRY(engine::write_file_atomic(folder / (sample.id + ".pmv"), files.picture.pmv));
    TRY(engine::write_file_atomic(folder / (sample.id + "_less.pmv"), files.picture.less));
    if (!files.photo_jpeg.empty())
        TRY(engine::write_file_atomic(folder / (sample.id + "_di.jpg"), files.photo_jpeg));
    return files;
}

} // namespace tools::picture
