#pragma once
// SVGWrapper: builds the scene of a read picture: a root "paintRoot", the back quad (painting
// builds), one mesh per layer and, per block layer of a painting build, eight number-label
// meshes, one per label size level. While building it fills the mission's tables with a colour
// group per distinct block colour and a record per block, and shows at once the blocks the
// picture's history holds.
//
// Three builds: painting (neither flag), preview (justShow: no labels, no back quad) and
// high-resolution (justShow and bHightAndSave: every block shown). Unpainted blocks keep zero
// indices in their layer's mesh, so a fill rewrites only its own index run.

#include "painting/SvgBuildTables.h"
#include "painting/format/SvgHead.h"

#include "data/tbl_history.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <array>
#include <memory>
#include <vector>

class SVGWrapper {
public:
    static std::array<engine::Vec3, 4> const quadVertices;
    static std::array<engine::Vec2, 4> const quadUVs;
    static std::array<int, 6> const quadTrangles;
    // Label size y at which each of the eight levels starts.
    static std::array<float, 8> const txtLevelList;
    // View scale up to which each level is the finest one shown.
    static std::array<float, 8> const txtShowSizeForLevel;
    // Per digit: (left inset, right inset) as fractions of the glyph width.
    static std::array<engine::Vec2, 10> const txtNumOffset;

    static bool justShow;
    static bool bHightAndSave;

    // Builds the whole picture; obRoot receives the root. `his` may be null, theTexture is the
    // photo underlay or null; scaleFactor is 0.01. Returns the layer roots in layer order and
    // writes scaleSize and scaleSize2 into the tables.
    static std::vector<engine::Handle<engine::GameObject>> InitMainSVG(engine::Handle<engine::GameObject>& obRoot,
                                                                       bool _justShow, bool _bHightAndSave,
                                                                       SvgHead& svgHead, tbl_history const* his,
                                                                       std::shared_ptr<engine::Texture> theTexture,
                                                                       float scaleFactor, SvgBuildTables& tables);

    // Builds one layer (under no parent); returns its layer root.
    static engine::Handle<engine::GameObject>
    CreateOneObjects(tbl_history const* his, std::shared_ptr<SvgHeadInfo> const& hinfo, SvgHead& svgHead,
                     std::shared_ptr<engine::Texture> const& theTexture, SvgBuildTables& tables);

    // First level whose txtLevelList entry is at most size; -1 when none.
    static int GetTxtLevel(float size);
    // First level whose txtShowSizeForLevel entry is at least scale; 0 when none.
    static int GetTxtSizeLevel(float scale);
    // Block material number num of the plain or photo list; null (logged) when there is none.
    static std::shared_ptr<engine::Material> GetBlockMat(bool isPic, int num);
};
