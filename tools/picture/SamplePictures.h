#pragma once
// The sample pictures: pictures of our own design, generated from code, that the sample
// content ships, the comics' pictures among them. Each has line art and a palette numbered
// from 1; some have decorations, one is a photo picture with a "_di" JPEG underlay, and one
// is large (over 2,000 blocks and 200,000 triangles) for the benchmarks.

#include "tools/picture/PictureWriter.h"

#include "engine/core/Result.h"
#include "engine/render/Image.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools::picture {

struct SampleDrawing {
    PictureSource source;
    std::optional<engine::Image> photo; // the underlay of a photo picture
};

struct SamplePicture {
    std::string id;    // file stem: "<id>.pmv", "<id>_less.pmv", "<id>_di.jpg"
    std::string title; // English, for listings
    SampleDrawing (*draw)();
};

std::vector<SamplePicture> const& sample_pictures();
SamplePicture const* find_sample(std::string const& id);

struct SampleFiles {
    PictureFiles picture;
    engine::Bytes photo_jpeg; // empty unless a photo picture
};

engine::Result<SampleFiles> build_sample(SamplePicture const& sample);
// Writes the sample's files into `folder` (created when missing).
engine::Result<SampleFiles> write_sample(SamplePicture const& sample, std::filesystem::path const& folder);

// The drawings, one per file under samples/.
SampleDrawing draw_tulip();
SampleDrawing draw_sunflower();
SampleDrawing draw_cat();
SampleDrawing draw_cottage();
SampleDrawing draw_mountain_lake();
SampleDrawing draw_rose_window();
SampleDrawing draw_lotus_mandala();
SampleDrawing draw_star_mandala();
SampleDrawing draw_koi_pond();
SampleDrawing draw_butterfly();
SampleDrawing draw_owl();
SampleDrawing draw_lighthouse();
SampleDrawing draw_sunset_photo();
// The comics' pictures: the garden diary, then the starry night.
SampleDrawing draw_seedling();
SampleDrawing draw_watering_can();
SampleDrawing draw_garden_bee();
SampleDrawing draw_garden_gate();
SampleDrawing draw_crescent_moon();
SampleDrawing draw_rooftop_telescope();
SampleDrawing draw_starry_tent();

} // namespace tools::picture
