#include "painting/CShowOne.h"

#include "painting/CGameMain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void CShowOne::InitShowOne(std::shared_ptr<engine::Material> _mat, std::shared_ptr<engine::Mesh> m, int g)
{
    mat = std::move(_mat);
    mesh = std::move(m);
    group = g;
}

void CShowOne::StartShow()
{
    set_enabled(true);
    begintime = engine::Time::time();
    hiding = true;
    // A second fill of the same piece ends the running dissolve first, snapshot and all.
    if (stat == 1) {
        EndShow();
        return;
    }
    stat = 1;
}

void CShowOne::update()
{
    if (stat != 1)
        return;
    float t = engine::Time::time() - begintime;
    float power = 20.0f * t * t;
    if (mat)
        mat->set_float(engine::material_property::Amount, 1.0f - power);
    if (power > kEndPower)
        EndShow();
}

void CShowOne::EndShow()
{
    hiding = false;
    stat = 0;
    if (auto* main = CGameMain::inst.get())
        main->SaveCamera();
    Clear();
}

void CShowOne::Clear()
{
    mat.reset();
    mesh.reset();
    if (auto* object = game_object(); object && !object->is_destroying())
        engine::destroy(object);
}

void CShowOne::on_disable()
{
    // Switched off before its end (the mission was cleared): no snapshot.
    stat = 0;
}

void CShowOne::on_destroy() { stat = 0; }
