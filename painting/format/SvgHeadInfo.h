#pragma once
// SvgHeadInfo: one layer of a read picture. The reader fills the per-block and per-vertex lists;
// the scene builder adds the scene objects and keeps drawNum. Coordinates are in the file's
// vertex units (hundredths of the picture's size unit), y up.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

#include <string>
#include <vector>

class SvgHeadInfo {
public:
    static constexpr int KindLine = 0;
    static constexpr int KindBlock = 1;
    static constexpr int KindDecoration = 2;

    int headType = -1;
    std::string headName;
    int headMat = 0;
    engine::Color headColor;
    int allNum = 0;
    int drawNum = 0;

    // Per block, in block order.
    std::vector<engine::Vec3> txtPos;
    std::vector<engine::Vec2> txtSize;
    std::vector<engine::Color> blockColor;
    // Per block its vertex count, then per decoration record its vertex count.
    std::vector<int> blockVertices;
    std::vector<int> blockIndices;
    std::vector<engine::Color> decorationLineColor;

    std::vector<engine::Vec3> verticesV3;
    // Block layers only: one texture coordinate per vertex, the picture spanning 0..1.
    std::vector<engine::Vec2> uvs;
    std::vector<int> indicesInt;

    // Scene objects of the built picture; empty until the scene builder runs. The layer's
    // mesh object, its mesh (the fill rewrites its index runs) and its renderer's own material;
    // for block layers of a painting build, the label objects and meshes of the eight levels.
    engine::Handle<engine::GameObject> objShow;
    std::shared_ptr<engine::Mesh> meshShow;
    std::shared_ptr<engine::Material> meshMat;
    std::vector<engine::Handle<engine::GameObject>> objTxt;
    std::vector<std::shared_ptr<engine::Mesh>> meshTxt;

    bool isBlock() const { return headType == KindBlock; }
    bool isDecoration() const { return headType == KindDecoration; }
    bool isLine() const { return headType == KindLine || headType == KindDecoration; }
    bool isFinish() const { return headType == KindBlock && drawNum >= allNum; }
};
