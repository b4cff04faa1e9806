// picturegen: writes the sample pictures (".pmv", "_less.pmv" and, for photo pictures,
// "_di.jpg") into a folder and prints what each holds.
//
//   picturegen OUT_DIR [--only ID[,ID...]] [--preview] [--list]
//
// --preview also writes "<id>_preview.png", the picture rendered as finished, and
// "<id>_lines.png", its line art as an unpainted picture shows it, for checking by eye; the app
// reads neither.

#include "tools/picture/PicturePreview.h"
#include "tools/picture/SamplePictures.h"

#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"

#include <chrono>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

using namespace tools::picture;

// Reads the arguments, then writes the chosen samples one by one and prints a line of figures for
// each. Wrong arguments and unknown ids end with code 2 before any picture is written. Once
// writing has begun, a sample that fails is reported and counted while the rest go on, and the
// exit code is then 1. Results go to stdout and errors to stderr, so the two can be separated.
int main(int argc, char** argv)
{
    std::string out_dir;
    std::set<std::string> only;
    bool preview = false, list = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--preview") {
            preview = true;
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--only" && i + 1 < argc) {
            // Repeated --only options add to the same set. An --only without a value fails the
            // test above and falls through to the usage message, as does a second folder name.
            std::stringstream ids(argv[++i]);
            for (std::string id; std::getline(ids, id, ',');)
                only.insert(id);
        } else if (!arg.empty() && arg[0] != '-' && out_dir.empty()) {
            out_dir = arg;
        } else {
            std::fprintf(stderr, "usage: picturegen OUT_DIR [--only ID[,ID...]] [--preview] [--list]\n");
            return 2;
        }
    }
    // Listing needs no folder, so it comes before that check.
    if (list) {
        for (auto const& s : sample_pictures())
            std::printf("%s\t%s\n", s.id.c_str(), s.title.c_str());
        return 0;
    }
    if (out_dir.empty()) {
        std::fprintf(stderr, "usage: picturegen OUT_DIR [--only ID[,ID...]] [--preview] [--list]\n");
        return 2;
    }
    // Checking all ids first means a mistyped one stops the run before the others have been
    // written.
    for (auto const& id : only) {
        if (!find_sample(id)) {
            std::fprintf(stderr, "picturegen: no sample picture \"%s\"\n", id.c_str());
            return 2;
        }
    }

    int failures = 0;
    for (auto const& sample : sample_pictures()) {
        // An empty set means no filter: every sample is written, in the order of the sample list
        // and not that of --only.
        if (!only.empty() && !only.count(sample.id))
            continue;
        auto start = std::chrono::steady_clock::now();
        auto files = write_sample(sample, out_dir);
        // The time covers write_sample alone, not the preview images below.
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (files.is_error()) {
            std::fprintf(stderr, "picturegen: %s: %s\n", sample.id.c_str(), files.error().message.c_str());
            ++failures;
            continue;
        }
        // This refers into files, which lives until the end of this pass of the loop.
        auto const& s = files.value().picture.stats;
        std::printf("%-14s %5d blocks %3d colours %7d triangles %7d vertices %2d layers %8zu bytes%s  %.1f s\n",
                    sample.id.c_str(), s.blocks, s.colours, s.triangles, s.vertices, s.layers,
                    files.value().picture.pmv.size(), files.value().photo_jpeg.empty() ? "" : " +photo", seconds);
        if (preview) {
            // Previews are extras: when encoding or writing one fails, the failure count and exit
            // code stay the same.
            auto png = engine::encode_png(render_preview(files.value().picture.layout, {.width = 1024}));
            if (png.is_ok())
                (void)engine::write_file_atomic(std::filesystem::path(out_dir) / (sample.id + "_preview.png"),
                                                png.value());
            auto lines =
                engine::encode_png(render_preview(files.value().picture.layout, {.width = 1024, .blocks = false}));
            if (lines.is_ok())
                (void)engine::write_file_atomic(std::filesystem::path(out_dir) / (sample.id + "_lines.png"),
                                                lines.value());
        }
    }
    return failures ? 1 : 0;
}
