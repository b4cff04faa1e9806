#pragma once
// CShowOne: the fill dissolve of one block piece. When its block is filled the piece eats itself
// away from the tapped point in about a quarter of a second, asks the painting engine for a
// snapshot and destroys itself. Created disabled unless its colour is the selected one; the
// dissolve enables it.

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

class CShowOne : public engine::Component {
public:
    static constexpr float minPower = 0.5f;
    static constexpr float maxPower = 0.65f;

    std::shared_ptr<engine::Material> mat;
    std::shared_ptr<engine::Mesh> mesh;
    float num = 0;
    float begintime = 0;
    int stat = 0; // 0 idle, 1 dissolving
    int group = -1;
    // From the start of the dissolve to its end; a hiding piece keeps its layer when its colour
    // is deselected.
    bool hiding = false;

    void InitShowOne(std::shared_ptr<engine::Material> _mat, std::shared_ptr<engine::Mesh> m, int g);
    void StartShow();
    // Drops the material and the mesh and destroys the piece object.
    void Clear();

    // 20 t² passes this after about 0.2345 s: the piece is gone.
    static constexpr float kEndPower = 1.1f;

protected:
    void update() override;
    void on_disable() override;
    void on_destroy() override;

private:
    void EndShow();
};
