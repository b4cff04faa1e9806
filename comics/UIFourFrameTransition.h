#pragma once
// UIFourFrameTransition: the zoom from an episode cell into painting. The tapped picture grows
// out of its cell to its painting width while the painting screen prepares behind the overlay;
// the mission starts when the zoom ends and the painting screen closes the overlay once its
// picture is ready. While the backdrop shows, the back key does nothing.

#include "app/Fun.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Step.h"

#include <functional>
#include <string>

namespace engine {
class Transform;
namespace ui {
class RawImage;
class RectTransform;
} // namespace ui
} // namespace engine

class levelXML;

class UIFourFrameTransition : public engine::Component {
public:
    engine::Handle<engine::GameObject> bg;
    engine::Handle<engine::ui::RawImage> image;
    engine::Handle<engine::ui::RectTransform> myRect;
    bool aniCompleted = false;
    std::function<void(int, std::string const&, bool, std::string const&)> readyBegin;
    BeginParameter parameter;
    float end_x = 0;

    // Builds the overlay under `parent`, hidden.
    static UIFourFrameTransition* Create(engine::GameObject* parent);

    void LoadRawImage(levelXML const& xml);
    void InItTransition(engine::ui::RawImage* raw, engine::Transform* trans, BeginParameter const& param);
    void CloseTransition();
    bool BackgroundShown() const { return bg && bg->active_in_hierarchy(); }

    // The end width in canvas units: R - (R - sx) * 2, sx being the screen x of the world point
    // (2.5, 0, 0) converted from pixels into canvas units of the reference width R.
    static float EndWidth(float screenX, float screenWidth, float referenceWidth);

protected:
    void update() override;

private:
    engine::Step LoadSaved(std::string url);
};
