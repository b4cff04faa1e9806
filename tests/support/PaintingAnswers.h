#pragma once
// One library's own answers to the lower layers' interfaces (what the shell installs), installed
// for the life of the object: a test that drives a real layer above uses them instead of fakes.
// Each answer forwards to the instance it stands for and gives its default without one.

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
