#pragma once
// One library's own answers to the lower layers' interfaces (what the shell installs), installed
// for the life of the object: a test that drives a real layer above uses them instead of fakes.
// Each answer forwards to the instance it stands for and gives its default without one.

#include "screens/ScreensForApp.h"
#include "screens/ScreensForContent.h"
#include "screens/ScreensForData.h"

#include "engine/core/Seam.h"

namespace cbn_test {

// The user-interface root.
struct ScreensAnswers {
    ScreensForApp forApp;
    ScreensForData forData;
    ScreensForContent forContent;

private:
    engine::ScopedSeam<WindowRegister> m_windows{&forApp};
    engine::ScopedSeam<LoginScreens> m_login{&forData};
    engine::ScopedSeam<StartupScreens> m_startup{&forContent};
};

} // namespace cbn_test
