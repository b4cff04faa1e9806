#pragma once
// PlotJson: a comic picture's story-line file ("Manga/S1/<id>.json" under the content root),
// {"conversation": [{"dialog", "complete", "icon", "miniicon", "shock", "voice", "staytime"}]}.
// Keys map onto the fields by name, leniently: a missing key leaves the field empty, a number
// where a text is expected is read as its text and the other way round.

#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

class conversation {
public:
    std::string dialog;
    std::string complete; // trigger colour numbers, "3,5"
    std::string icon;
    std::string miniicon;
    std::string shock;
    std::string voice;
    int staytime = 0;
};

class PlotJson {
public:
    std::vector<::conversation> conversation;

    // Fails ("PlotManager: ...") for a text that is not a JSON object whose "conversation",
    // when present, is an array.
    [[nodiscard]] static engine::Result<PlotJson> Parse(std::string_view text);
};
