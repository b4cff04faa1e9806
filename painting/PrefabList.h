#pragma once
// PrefabList: the scene's catalogue of materials and templates that the painting engine takes
// its looks from. One instance in the scene; `inst` is set when it starts. The fields are scene
// data: LoadSceneData fills them with the app's own (digit label texture, line, block, photo
// block and piece materials, the back quad); the system only reads them.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

// A template object: what a copy of it gets (name, mesh and material, layer).
struct PrefabTemplate {
    std::string name;
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
    int layer = 0;

    bool empty() const { return name.empty(); }
    // A new object under `parent` with a mesh filter and renderer when the template has a mesh.
    engine::GameObject* Instantiate(engine::GameObject* parent) const;
};

class PrefabList : public engine::Component {
public:
    static engine::Handle<PrefabList> inst;

    std::shared_ptr<engine::Material> matNeonLine;
    std::shared_ptr<engine::Material> matNeonLineSingle;
    std::vector<std::shared_ptr<engine::Material>> matNeonPaint;
    std::shared_ptr<engine::Material> matNeonTxt;
    std::shared_ptr<engine::Material> matGray;
    PrefabTemplate quadBack;
    std::vector<std::shared_ptr<engine::Material>> matNeonBlock;
    std::vector<std::shared_ptr<engine::Material>> matNeonBlockMat;
    PrefabTemplate meshBox;
    PrefabTemplate completeSprite;
    PrefabTemplate flyStar;
    engine::Handle<engine::GameObject> QRCodeRender;
    engine::Handle<engine::GameObject> backDefault;

    // The app's scene data for every field.
    void LoadSceneData();
    // An object "PrefabList" under `parent` carrying the component with the scene data.
    static PrefabList* CreateInScene(engine::GameObject* parent = nullptr);

    // The label glyphs: one row of the digits 0 to 9, each a tenth of the width, white with
    // coverage in alpha, repeating (labels sample v from 1 to 2).
    static std::shared_ptr<engine::Texture> MakeDigitTexture(int cell_pixels = 64);

protected:
    void start() override;
    void on_destroy() override;
};
