#pragma once
// One group of the app's own answers to the lower layers' interfaces (see RealSeams.h).

#include "painting/PaintingForApp.h"
#include "painting/PaintingForData.h"

#include "engine/core/Seam.h"

namespace cbn_test {

// The painting engine and its screen.
struct PaintingAnswers {
    PaintingForApp forApp;
    PaintingForData forData;

private:
    engine::ScopedSeam<PaintingState> m_state{&forApp};
    engine::ScopedSeam<OpenPicture> m_picture{&forData};
};

} // namespace cbn_test
