#pragma once
// The app's own answers to the interfaces of the lower layers (what the shell installs), grouped
// by the library that answers, each group installed for the life of the object: tests that drive
// a real layer above use its group instead of fakes, and include only the groups of the libraries
// their program links. Each answer forwards to the instance it stands for and gives its default
// without one.

#include "tests/support/ContentAnswers.h"
#include "tests/support/DataAnswers.h"
#include "tests/support/PaintingAnswers.h"
#include "tests/support/PlatformAnswers.h"
#include "tests/support/RewardsAnswers.h"
#include "tests/support/ScreensAnswers.h"

namespace cbn_test {

struct RealSeams {
    PlatformAnswers platform;
    ScreensAnswers screens;
    PaintingAnswers painting;
    ContentAnswers content;
    DataAnswers data;
    RewardsAnswers rewards;
};

} // namespace cbn_test
