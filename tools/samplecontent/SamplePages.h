#pragma once
// The web pages the app opens, for the sample web server: the feedback page under
// "hollyquest/game/feedback/index.html" and the terms and privacy documents under
// "second/saviq/". The web root is the folder above the content root's "novatide/res".

#include "engine/core/Result.h"

#include <filesystem>

namespace tools::samplecontent {

// Writes the pages below `web_root`; returns how many were written.
engine::Result<int> write_sample_pages(std::filesystem::path const& web_root);

} // namespace tools::samplecontent
