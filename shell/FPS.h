#pragma once
// FPS: the frame-rate meter and developer overlay of the root object (gameRoot.fps). Every half
// second it hands the measured rate to the user data's frame-rate probe (once a player object
// exists). While showFps is set it shows "FPS:.. , Quality:.." in large red text at the top
// left of the window and, with showButton, a row of test buttons for the painting engine, the
// story player and a test login. The overlay is its own canvas, drawn over every other.

#include "screens/seams/DebugOverlay.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace engine::ui {
class Text;
}

class FPS : public engine::Component, public DebugOverlay {
public:
    float updateInterval = 0.5f;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    float fpsNum = 0;
    std::string fpsTxt;
    // The label's style: red text of size 50.
    struct FontStyle {
        engine::Color color{1, 0, 0, 1};
        float fontSize = 50;
    } fontStyle;
    bool showButton = false;
    bool showFps = true;

    // The test buttons' captions, in row order.
    static constexpr char const* kButtons[] = {"自动涂色开关", "平滑30",   "60",      "100",
                                               "500",          "平滑关闭", "GalTest", "Wechat"};
    // What a test button does, by its caption.
    void OnTestButton(std::string const& caption);

    bool shown() const override { return showFps; }
    void set_shown(bool shown) override { showFps = shown; }
    // The body of the test login's "commlogin" request.
    static std::string TestLoginBody();

    engine::Handle<engine::GameObject> overlay;
    engine::Handle<engine::GameObject> buttonRow;
    engine::Handle<engine::ui::Text> label;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

private:
    void BuildOverlay();
    void LayoutButtons();
    void SetSmoothing(bool on, float factor);
    void TestLogin();

    float m_laidOutWidth = -1;
};
