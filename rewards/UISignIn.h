#pragma once
// UISignIn: the timed daily sign-in window. The remote configuration's "signin" array gives the
// day's slots, each a time window with a reward; the window shows the first two. A slot is
// claimed inside its window (grant reason "signin") or, once the window has passed, as a make-up
// claim (reason "buqian") until the next slot begins, the second slot until midnight. Grants go
// through the item manager. Today's claims are kept in the user record's signindata: today's
// date "yyyy-MM-dd" and one "1"/"0" flag per configured slot, comma-separated.
// A hidden panel of the main interface (UIMain::inst->uiSignIn); the control that offers the
// sign-in runs Init() then OnShowUI() (or Open(), which does both). It holds "SignIn" in level 3
// of the window-type register while it is open.

#include "screens/BackKeyWindow.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

class UISignIn : public BackKeyWindow {
public:
    using json = nlohmann::ordered_json;

    // Slot states.
    static constexpr int kOutside = 0;
    static constexpr int kClaimable = 1;
    static constexpr int kClaimed = 2;
    static constexpr int kMakeUp = 3;

    engine::Handle<engine::ui::Image> backBg;
    engine::Handle<engine::ui::Text> titleTxt;
    engine::Handle<engine::ui::RectTransform> contentRect;
    engine::Handle<engine::ui::Text> text1;
    engine::Handle<engine::ui::Text> text2;
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::ui::Text> iconImg1;
    engine::Handle<engine::ui::Text> iconImg2;
    engine::Handle<engine::ui::Text> timeTxt1;
    engine::Handle<engine::ui::Text> timeTxt2;
    engine::Handle<engine::ui::Button> getBtn1;
    engine::Handle<engine::ui::Button> getBtn2;
    engine::Handle<engine::ui::Text> btnIcon1;
    engine::Handle<engine::ui::Text> btnIcon2;
    engine::Handle<engine::ui::Text> btnTxt1;
    engine::Handle<engine::ui::Text> btnTxt2;
    engine::Handle<engine::ui::Text> numTxt1;
    engine::Handle<engine::ui::Text> numTxt2;
    engine::Handle<engine::ui::Text> timerTxt1;
    engine::Handle<engine::ui::Text> timerTxt2;

    bool inited = false;
    // App time at the last Init, and whole seconds from then to the next midnight.
    float initTime = 0;
    int endDay = 0;
    // Three per configured slot: state, start offset, end offset (seconds from initTime).
    std::vector<int> szCount;
    std::vector<json> szXml;
    // The slot being claimed: 1, 2, or 0 for none.
    int awardIdx = 0;

    // Builds the window (hidden) under `parent`, covering it.
    static UISignIn* Create(engine::GameObject* parent);

    // Builds today's slot states; run before every opening.
    void Init();
    // Opens the window; with fewer than two slots it stays closed.
    void OnShowUI();
    // Init() then OnShowUI().
    void Open();
    void OnInit();
    // Refreshes both slots against the app time; runs once a second while open.
    void CheckGetBtn();
    void OnGetBtn(engine::GameObject* obj);
    // A make-up claim: granted at once.
    void PlayAd();
    // Grants the slot in awardIdx.
    void OnSignInAward();
    void ShowTip(int idx, int nstate);
    void OnClose();
    void OnBackKey() override { OnClose(); }

    // The slot's state (0-based slot), or -1 when there is no such slot.
    int State(int slot) const;

    // The day record's flags for `today` and `slots` configured slots: the stored flags when the
    // record is of today (missing ones "0"), all "0" otherwise.
    static std::vector<std::string> DayFlags(std::string const& record, std::string const& today, size_t slots);

private:
    void ShowSlot(int slot, int state, float left);
    void SetSlotTexts();
    void WriteRecord(std::vector<std::string> const& flags, std::string const& today);

    // The date Init saw, "yyyy-MM-dd".
    std::string m_today;
};
