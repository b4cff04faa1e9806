#pragma once
// Drives the gesture recognisers registered with it, in registration order, once per frame while
// its object is active and it is enabled. Deactivating the host resets every recogniser.

#include "engine/core/Component.h"
#include "engine/input/GestureRecogniser.h"

#include <vector>

namespace engine {

class GestureHost : public Component {
public:
    void add(GestureRecogniser& recogniser);
    void remove(GestureRecogniser& recogniser);
    int recogniser_count() const;

    // A recogniser asks to start: refused while a running gesture may not run with it;
    // otherwise the possible ones that may not run with it fail.
    bool request_begin(GestureRecogniser& recogniser);

    // The frame as the recognisers see it; public for tests and for custom recognisers.
    static GestureFrame current_frame();

protected:
    void update() override;
    void on_disable() override;

private:
    std::vector<Handle<GestureRecogniser>> m_recognisers;
};

} // namespace engine
