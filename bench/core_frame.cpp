// The frame loop over many components: the cost the engine adds to every frame.

#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;

protected:
    void update() override { angle += engine::Time::delta_time(); }
};

void BM_FrameLoop(benchmark::State& state)
{
    engine::DeviceClock::set_simulated(true);
    engine::Engine e;
    int const count = int(state.range(0));
    // Objects in a shallow tree, a component each, as screens build them.
    for (int i = 0; i < count / 100; ++i) {
        auto* parent = engine::GameObject::create("group");
        for (int k = 0; k < 100; ++k)
            engine::GameObject::create("item", parent)->add_component<Spinner>();
    }
    engine::FrameInput input;
    for (auto _ : state)
        e.run_frame(1.0f / 60.0f, input);
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
