// Fuzzes the particle effect reader: any bytes as an effect document. An effect that reads must
// be safe to run: a system with its settings emits, moves and is drawn for a second of frames.
// (The particle count is capped so that a legal but huge effect stays quick to fuzz.)

#include "fuzz/FuzzWorld.h"

#include "engine/anim/EffectReader.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    engine::Engine& e = fuzz::world();
    std::string_view text(reinterpret_cast<char const*>(data), size);
    if (auto settings = engine::anim::EffectReader::read(text); settings.is_ok()) {
        auto* go = engine::GameObject::create("effect");
        auto* system = go->add_component<engine::anim::ParticleSystem>();
        system->settings() = settings.value();
        system->settings().max_particles = std::min(system->settings().max_particles, 500);
        system->set_seed(7);
        system->play();
        engine::anim::QuadBatch quads;
        for (int frame = 0; frame < 10; ++frame) {
            system->simulate(0.1f);
            system->build_quads(quads);
        }
        engine::destroy(go);
        e.run_frame(1.0f / 60, {});
    }
    fuzz::end_input();
    return 0;
}
