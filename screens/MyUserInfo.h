#pragma once
// MyUserInfo: the profile header at the top of the my-works page (MyListScrollView.inst.userInfo).
// It shows the login button or the player's nickname and avatar, the count of finished pictures,
// the status line of the login sync (which retries a failed sync when tapped) and the
// achievement bar with the number of unclaimed awards and the latest medals.

#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/core/Step.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Plays the frames of an animated GIF on the image of its object.
class GifPlayer : public engine::Component {
public:
    struct Frame {
        std::shared_ptr<engine::ui::Sprite> sprite;
        float delay = 0.1f; // seconds
    };

    // The frames of a GIF file composed as a viewer shows them, with point filtering; an error
    // for bytes that are not a readable GIF.
    static engine::Result<std::vector<Frame>> Decode(std::span<uint8_t const> bytes);

    void Play(std::vector<Frame> frames);
    void Stop();
    size_t FrameCount() const { return m_frames.size(); }
    size_t CurrentFrame() const { return m_current; }

protected:
    void update() override;

private:
    void ShowFrame();
    std::vector<Frame> m_frames;
    size_t m_current = 0;
    float m_elapsed = 0;
};

class MyUserInfo : public engine::Component {
public:
    engine::Handle<engine::GameObject> userInfo;
    engine::Handle<engine::ui::Image> userIcon;
    engine::Handle<GifPlayer> aniImage;
    engine::Handle<engine::ui::Text> userName;
    engine::Handle<engine::ui::Text> dataTime;
    engine::Handle<engine::ui::Text> worksNum;
    engine::Handle<engine::ui::Slider> worksBar;
    engine::Handle<engine::ui::Text> worksDesc;
    engine::Handle<engine::ui::Button> loginBtn;
    engine::Handle<engine::ui::Text> loginBtnTxt;
    engine::Handle<engine::ui::Text> loginBtnDesc;
    engine::Handle<engine::GameObject> loginBtnTip;
    engine::Handle<engine::GameObject> improvePromptBox;
    engine::Handle<engine::ui::Text> barTxt;
    engine::Handle<engine::GameObject> numTipBg;
    engine::Handle<engine::ui::Text> numTxt;
    std::array<engine::Handle<engine::ui::Image>, 5> szMedalIcon;
    // The achievement bar as a whole: a tap opens the achievement page.
    engine::Handle<engine::ui::Button> achieveBtn;

    // A sync step failed and no step has started since.
    bool isError = false;
    // The error the last failed step reported; not shown.
    std::string loginError;

    // Builds the header (active) under `parent`, 1080 wide, anchored at the top.
    static MyUserInfo* Create(engine::GameObject* parent);

    void InitMyUserInfo();
    void OnLoginClick();
    void RefreshUserInfo();
    void RefreshAchieveInfo();
    void OnAchieveClick();
    void ShowLoginBar();
    void ShowLoginError(std::string const& error);
    void OnDataTime();
    // Downloads the avatar and shows it, animated when it is a GIF.
    engine::Step LoadIcon(std::string url);
    // The header's login bar (the status line) hides and shows.
    void Hide();
    void Show();
};
