#pragma once
// PlotDetails: one in-painting story line of a comic picture, as the story-line manager reads
// it from the picture's story file and the painting screen shows it in its bubble.

#include <string>
#include <vector>

class PlotDetails {
public:
    std::string dialog;
    // The colour numbers (groupId + 1) whose completion releases the line, in file order.
    std::vector<int> completes;
    // Below "Manga/S1/all/" on the content server.
    std::string iconPath;
    bool shouldShock = false;
    std::string musicClipName;
    // Seconds the text stays fully shown.
    int stayTime = 0;
};
