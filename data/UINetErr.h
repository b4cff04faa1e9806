#pragma once
// UINetErr: the window that says a download failed, with one retry button. In start-up mode (1)
// the button starts the start-up loading again from the remote configuration; in picture mode
// (2) it leaves the picture. It never closes by itself: the start-up, or the picture, waits for
// the tap. A panel of the main interface (UIMain.inst.uiNetErr).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UINetErr : public engine::Component {
public:
    engine::Handle<engine::ui::Button> btnRetry;
    engine::Handle<engine::ui::Text> txtRetry;
    engine::Handle<engine::ui::Text> txtNetworkError;
    engine::Handle<engine::ui::Text> txt2;

    // Builds the window under `parent` (the main interface's canvas), hidden, and gives it.
    static UINetErr* Create(engine::GameObject* parent);

    // Opens the window in mode `type`; `type2` names the failed start-up step for analytics.
    void ShowNetworkError(int type, int type2);
    void onbtnRetry(engine::GameObject* go);
    void OnClose();

    int mode() const { return errorType; }

protected:
    void awake() override;

private:
    // Sets the title and message and binds the button, once.
    void awake_texts();
    int errorType = 0;
    bool m_bound = false;
};
