#pragma once
// LoadLevelJson: reads an episode layout file (the "skins" section of a skeletal-animation
// export: levels are skins, images are slots, each slot holds named rectangles) into an ordered
// list of levels and the strip's size. Levels come in document order except that all levels
// after the first are reversed (default, pic3, pic2, pic1 reads default, pic1, pic2, pic3).

#include "comics/LevelInfo.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class LoadLevelJson {
public:
    std::vector<LevelInfo> levelList;
    std::string jsonFolder;
    // The strip size of the last parse, shared by every reader: W is the width of the last
    // sizing rectangle, H the sum of the heights of all of them.
    static inline float levelWidth = 0;
    static inline float levelHeight = 0;

    // 0 when read, -1 when the text is not a JSON object (then no levels). `storyThree`: the
    // comic shown has story number 3, whose "imaget" variants size the strip too. A rectangle
    // with a missing or non-numeric field is read as 0 there.
    int LoadGroupLevel(std::string const& jsonTxt, std::string const& folder, bool storyThree = false);
    void ParseGroup(std::string const& groupName, nlohmann::ordered_json const& value, bool storyThree = false);
    static bool IsLevelSpecialImage(std::string const& fragName);
};
