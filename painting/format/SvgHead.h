#pragma once
// SvgHead: a read picture file: its size and its layers in file order. Made by
// PelmarSvg::ReadHead; the scene builder advances bCountTemp and the mission sets isPic.

#include "painting/format/SvgHeadInfo.h"

#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class SvgHead {
public:
    std::vector<std::string> heads;
    // Layers are shared: the block records of the scene point back at their layer.
    std::unordered_map<std::string, std::shared_ptr<SvgHeadInfo>> headsDict;
    std::vector<std::string> blocks;
    int allBlockCount = 0;
    int bCountTemp = 0;
    bool isPic = false;
    engine::Vec2 svgSize;

    // The layer of that name, null when there is none.
    std::shared_ptr<SvgHeadInfo> layer(std::string const& name) const
    {
        auto it = headsDict.find(name);
        return it == headsDict.end() ? nullptr : it->second;
    }
};
