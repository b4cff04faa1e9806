#pragma once
// UITishi: the slide-down notice, a strip under the top edge with one text. The user-interface
// root only holds it and hides it.

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class UITishi : public engine::Component {
public:
    engine::Handle<engine::ui::Text> txt;

    // Builds the notice (hidden) under `parent`.
    static UITishi* Create(engine::GameObject* parent);
    void Hide();
};
