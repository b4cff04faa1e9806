#pragma once
// One level of an episode's layout file and its drawables.

#include "engine/core/Math.h"

#include <string>
#include <vector>

struct ImageItem {
    // The image's name (the key at the level's depth), not the variant key.
    std::string name;
    // Relative to the content root: "<layout folder>/<variant or its "name">.png".
    std::string path;
    // Centre x, centre y, width, height in strip units, origin bottom left, y up.
    float x = 0, y = 0, w = 0, h = 0;
};

struct LevelInfo {
    std::string name;
    std::vector<ImageItem> imageList;
};
