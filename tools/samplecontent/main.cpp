// The packaging side's build steps:
//   samplecontent content <res folder> [--pkgver N]   the sample content root (zh_android)
//   samplecontent atlas <icon list> <output>           the main sprite atlas of the app package
//   samplecontent anim <folder>                        the package's skeletons and effects

#include "tools/samplecontent/IconAtlas.h"
#include "tools/samplecontent/SampleAnims.h"
#include "tools/samplecontent/SampleContent.h"
#include "tools/samplecontent/SamplePages.h"

#include "engine/storage/Storage.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

// Picks one build step by the first argument and the argument count. Exit code 0 means the step
// succeeded, 1 that it failed with its message on stderr, and 2 that no step matched, for example
// "atlas" without an output path, in which case the usage text is printed.
int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "content") == 0) {
        tools::samplecontent::ContentOptions options;
        // Options are read as name and value pairs. An unknown name is skipped together with its
        // value, and a last name without a value is ignored.
        for (int i = 3; i + 1 < argc; i += 2) {
            if (std::strcmp(argv[i], "--pkgver") == 0)
                options.pkgver = std::stoi(argv[i + 1]);
        }
        auto built = tools::samplecontent::build_content_root(argv[2], options);
        if (built.is_error()) {
            std::fprintf(stderr, "%s\n", built.error().message.c_str());
            return 1;
        }
        // The web pages the app opens live on the same server, above "novatide/res".
        auto pages =
            tools::samplecontent::write_sample_pages(std::filesystem::path(argv[2]).parent_path().parent_path());
        if (pages.is_error()) {
            std::fprintf(stderr, "%s\n", pages.error().message.c_str());
            return 1;
        }
        std::printf("sample content: %d pictures, %d images, package %zu bytes, %d pages\n", built->pictures,
                    built->images, built->package_bytes, *pages);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "atlas") == 0) {
        auto text = engine::read_text_file(argv[2]);
        if (text.is_error()) {
            std::fprintf(stderr, "%s\n", text.error().message.c_str());
            return 1;
        }
        auto list = tools::samplecontent::read_icon_list(*text);
        // A list that failed to parse passes its error on as the atlas result, so the single check
        // below covers both parsing and building.
        auto bytes = list ? tools::samplecontent::build_icon_atlas(*list) : engine::Result<engine::Bytes>(list.error());
        if (bytes.is_error()) {
            std::fprintf(stderr, "%s\n", bytes.error().message.c_str());
            return 1;
        }
        // The output is touched only after the whole atlas has been built in memory, so a bad icon
        // list leaves an earlier atlas as it was.
        if (auto w = engine::write_file_atomic(argv[3], std::span<uint8_t const>(*bytes)); w.is_error()) {
            std::fprintf(stderr, "%s\n", w.error().message.c_str());
            return 1;
        }
        return 0;
    }
    // Takes exactly one folder; extra arguments fall through to the usage text.
    if (argc == 3 && std::strcmp(argv[1], "anim") == 0) {
        auto written = tools::samplecontent::write_sample_anims(argv[2]);
        if (written.is_error()) {
            std::fprintf(stderr, "%s\n", written.error().message.c_str());
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "usage: samplecontent content RES_FOLDER [--pkgver N]\n"
                         "       samplecontent atlas ICON_LIST OUTPUT\n"
                         "       samplecontent anim FOLDER\n");
    return 2;
}
