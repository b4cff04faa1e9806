#pragma once
// One group of the app's own answers to the lower layers' interfaces (see RealSeams.h).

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
