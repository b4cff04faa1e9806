#pragma once
// The app package's skeletons and particle effects ("anim/"), drawn and written by us: a sprite
// sheet of plain white shapes (the skeletons tint them per slot) and the skeleton and effect
// files the screens play (engine/anim/README.md):
//   tab_comic, tab_home, tab_mine   the bottom tab bar's icons: "kai" (on), "guan" (off)
//   tab_underline                   the tab strips' underline: "Sprite" grows it in
//   softanim                        the first-picture hint: "in", "play" (loops), "out"
//   comic_eye                       the comic tab title's eye: "rotate"
//   comic_unlock_1, _2, _4          the episode unlock animations by story number (story 3 has
//                                   none): "idle" (loops) and "unlock"
//   medal_sparkle.fx                the sparkle around a claimable medal
//   fly_star.fx                     stars that a ParticleTarget pulls to a target

#include "engine/core/Result.h"
#include "engine/render/Image.h"

#include <filesystem>
#include <map>
#include <string>

namespace tools::samplecontent {

struct AnimFiles {
    engine::Image atlas;
    std::map<std::string, std::string> files; // file name in the folder -> text (atlas.json too)
};

engine::Result<AnimFiles> build_sample_anims();
// Writes the sheet's PNG and every file into `folder`; returns the number of files written.
engine::Result<int> write_sample_anims(std::filesystem::path const& folder);

} // namespace tools::samplecontent
