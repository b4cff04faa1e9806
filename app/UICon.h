#pragma once
// Ravelkit::MOM::UICon: the base of a window controller on the root object of a window. Open
// shows the window with a parameter (running the one-time OnInit on the first open), Hide tells
// the subclass to hide it (the object stays active), Close deactivates it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <any>
#include <cstdint>

namespace Ravelkit::MOM {

enum class UIState : int32_t {
    Opening = 0,
    Hide = 1,
    Closed = 2,
};

class UICon : public engine::Component {
public:
    UIState State = UIState::Opening;
    bool inited = false;
    // The window's dimmed black backdrop, when it has one.
    engine::Handle<engine::GameObject> heiBG;

    void Open(std::any param);
    void Hide();
    void Close();

    virtual void OnInit() = 0;
    virtual void OnOpen(std::any param) = 0;
    virtual void OnHide() = 0;
    virtual void OnClose() = 0;
};

} // namespace Ravelkit::MOM
