#pragma once
// UIPlot: a story scene player (the guide player and one per comic episode). Stand-in until the
// story player is built.
// FIXME: replaced by the story player.

#include "engine/core/Component.h"

#include <string>

class UIPlot : public engine::Component {
public:
    std::string lastBlock;

    void PlayBlock(std::string const& block) { lastBlock = block; }
};
