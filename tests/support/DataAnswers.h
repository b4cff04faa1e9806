#pragma once
// One library's own answers to the lower layers' interfaces (what the shell installs), installed
// for the life of the object: a test that drives a real layer above uses them instead of fakes.
// Each answer forwards to the instance it stands for and gives its default without one.

#include "data/DataForApp.h"

#include "engine/core/Seam.h"

namespace cbn_test {

// The user state.
struct DataAnswers {
    DataForApp forApp;

private:
    engine::ScopedSeam<VibrateSetting> m_vibrate{&forApp};
    engine::ScopedSeam<OnlyOnceState> m_onlyOnce{&forApp};
};

} // namespace cbn_test
