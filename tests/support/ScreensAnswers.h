#pragma once
// One group of the app's own answers to the lower layers' interfaces (see RealSeams.h).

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
