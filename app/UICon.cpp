/*
 * Drives a window's life through the subclass hooks, setting State before any hook runs so that
 * the subclass sees the new state.
 */
#include "app/UICon.h"

namespace Ravelkit::MOM {

void UICon::Open(std::any param)
{
    State = UIState::Opening;
    game_object()->set_active(true);
    if (!inited) {
        OnInit();
        inited = true;
    }
    OnOpen(std::move(param));
}

void UICon::Hide()
{
    State = UIState::Hide;
    OnHide();
}

void UICon::Close()
{
    State = UIState::Closed;
    OnClose();
    game_object()->set_active(false);
}

} // namespace Ravelkit::MOM
