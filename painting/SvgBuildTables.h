#pragma once
// The painting mission's tables that the scene builder fills while it builds a picture: the
// colour groups, every block by colour and by number, the blocks whose pieces are still to be
// built, and the picture's extent. The mission owns them and empties them (Clear) before each
// picture.

#include "painting/GroupInfo.h"
#include "painting/paintData.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SvgBuildTables {
    // Colour key -> its blocks, each list in the order the builder made them.
    std::map<std::string, std::vector<std::shared_ptr<paintData>>> paintDict;
    std::unordered_map<int, std::shared_ptr<paintData>> paintDictByNo;
    // The groups by groupId; made from dictGroupInfo by SortGroups.
    std::vector<std::shared_ptr<GroupInfo>> paintGroup;
    std::map<std::string, std::shared_ptr<GroupInfo>> dictGroupInfo;
    // Colour keys whose pieces are still to be built, front first (in the order the builder
    // met them), and their blocks.
    std::deque<std::string> loadPiece;
    std::map<std::string, std::deque<std::shared_ptr<paintData>>> loadPaintDict;
    // The highest block number made, -1 before any.
    int maxPaintNo = -1;

    engine::Vec3 sizeBase{5, 5, 1};
    engine::Vec2 scaleSize{1, 1};
    engine::Vec2 scaleSize2{1, 1};

    // paintGroup = the groups of dictGroupInfo ordered by groupId.
    void SortGroups()
    {
        paintGroup.clear();
        for (auto const& [key, group] : dictGroupInfo)
            paintGroup.push_back(group);
        std::stable_sort(paintGroup.begin(), paintGroup.end(), GroupInfoSort{});
    }

    void Clear()
    {
        paintDict.clear();
        paintDictByNo.clear();
        paintGroup.clear();
        dictGroupInfo.clear();
        loadPiece.clear();
        loadPaintDict.clear();
        maxPaintNo = -1;
    }
};
