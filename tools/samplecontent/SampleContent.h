#pragma once
// The sample content root: what a content server holds for one language-platform folder
// (zh_android), built from our own sample pictures. Under <res>/<lan_sys>/:
//   game.json, update.json                 the remote configuration and the update notice
//   pkg/<version>/pkg.data                 the content package with its seven entries
//   art/<ver>/<kind>/<file>{.pmv,_less.pmv,.png,_ok.png[,_di.jpg]}   catalogue pictures
//   team/<ver>/<kind>/<file>...            theme pictures; team/covers/... theme covers
//   images/...                             banners and theme share images
//   Manga/...                              comic covers, rating images and episode layouts with
//                                          their drawn panels (one comic's layouts carry a UTF-8
//                                          byte-order mark, the other's do not)
//   achieve/medal/<id>.png                 medal icons; <kind>00.png the medals' effect backgrounds
// The list picture (.png) shows the line art unpainted, "_ok.png" the finished picture, both
// drawn by the renderer.

#include "tools/package/PackageWriter.h"

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace tools::samplecontent {

struct ContentOptions {
    std::string lan_sys = "zh_android";
    int pkgver = 1;
    // Sample ids to include (tests keep it small); empty: every sample picture.
    std::vector<std::string> samples;
    int image_width = 360; // list pictures and finished images, pixels
    bool files = true;     // false: only the documents and the package
    // The month the welfare calendar fills, "yyyyMM" (with the next month); empty: this month.
    std::string welfare_month;
};

// The documents of a content root, before they are written.
struct ContentDraft {
    nlohmann::ordered_json game;
    nlohmann::ordered_json update;
    std::vector<tools::package::PackageEntry> entries; // in package order
    struct Picture {
        std::string sample; // the drawing
        std::string path;   // fullpath below the language folder, without extension
    };
    std::vector<Picture> pictures;
    struct Image {
        std::string path;                 // below the language folder
        std::vector<std::string> samples; // drawn from these pictures' finished images
        int width = 0, height = 0;
        bool jpeg = false;
    };
    std::vector<Image> images;
    // Files written as they are (comic layouts and their drawn images).
    struct File {
        std::string path; // below the language folder
        std::vector<uint8_t> bytes;
    };
    std::vector<File> files;
    // Medal icons (and effect backgrounds) below the language folder, with the medal id and
    // the rung (1, 2, 3; 0 for an effect background).
    struct Medal {
        std::string path;
        int kind = 0;
        int rung = 0;
    };
    std::vector<Medal> medals;
};

ContentDraft draft_content(ContentOptions const& options);

struct ContentSummary {
    int pictures = 0;
    int images = 0;
    size_t package_bytes = 0;
};

// Writes the root under res_root / lan_sys (created when missing).
engine::Result<ContentSummary> build_content_root(std::filesystem::path const& res_root, ContentOptions const& options);

// A made-up catalogue of `count` pictures in a few categories, without files: for measuring
// the package readers.
std::vector<tools::package::PackageEntry> synthetic_entries(int count);

} // namespace tools::samplecontent
