#pragma once
// The sample story lines: for each comic picture of the content root a story-line file
// "Manga/S1/<id>.json" (lines released by its first colours), and the speakers' avatars under
// "Manga/S1/all/".

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <vector>

namespace tools::samplecontent {

// The story-line document of one comic picture.
nlohmann::ordered_json sample_story_lines(int id);

// Writes the files below the language folder `root`; gives the number of files written.
engine::Result<int> write_story_lines(std::filesystem::path const& root, std::vector<int> const& ids);

} // namespace tools::samplecontent
