#pragma once
// paintData: one fillable block of the picture being painted, made by the scene builder. Block
// numbers are 0-based and global over the picture's block layers in file order. The piece
// fields are filled later by the mission's piece loader.

#include "painting/CShowOne.h"
#include "painting/format/SvgHeadInfo.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <string>

namespace engine {
class MeshCollider;
}

class paintData {
public:
    int no = 0;
    int verticeBegin = 0;
    int verticeCount = 0;
    int indiceBegin = 0;
    int indiceCount = 0;
    int indiceBeginTxt = 0;
    int indiceCountTxt = 0;
    int txtWhich = 0;
    engine::Vec3 txtPostion;
    int group = -1;
    engine::Color color;
    bool beShow = false;
    std::string groupkey;
    std::shared_ptr<SvgHeadInfo> hinfo;
    engine::Handle<engine::MeshCollider> mcollider;
    engine::Handle<engine::MeshRenderer> mrender;
    engine::Handle<CShowOne> showone;
    bool showing = false;

    // Shown as part of the selected colour: the piece goes to layer 13, where taps look.
    void show();
    // No longer shown: the piece goes to layer 14, unless its dissolve is hiding it.
    void hide();
};
