#pragma once
// The largest zoom of each sample picture (the catalogue's "sz"), from its smallest blocks: the
// hint and the pinch zoom to it, so it is the zoom at which the numbers of the picture's smallest
// blocks show and read well, not the catalogue's default of 18 that blows one number up to fill
// the screen.

#include "tools/picture/PictureLayout.h"
#include "tools/picture/SamplePictures.h"
#include "tools/samplecontent/SampleContent.h"

#include <map>
#include <string>

namespace tools::samplecontent {

// 2 to 18: a step past the view zoom at which the labels of the smallest labelled blocks appear.
int max_zoom_for(tools::picture::PictureLayout const& layout);

// Writes max_zoom_for of each built picture into the "sz" of its entry in the package's "art"
// list. Theme pictures keep theirs: the catalogue gives them 18 whatever "sz" says.
void set_max_zooms(ContentDraft& draft, std::map<std::string, tools::picture::SampleFiles> const& built);

} // namespace tools::samplecontent
