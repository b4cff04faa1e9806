#pragma once
// What the painting screen and its palette bar ask of the subsystems above painting: the
// user-interface root (UIMain.inst: tablet layout, fit rectangle, settings gear, the comic zoom
// transition, the reward notice's icons), the tutorial clips (UISoftboot) and the item layer
// (ItemManager). Each owner installs its hooks when it comes up; until then the calls do nothing
// and the questions answer "no", nothing or empty. The story-line manager is asked through the
// PaintingStory interface (seams/PaintingStory.h); the helpers below read it.

#include "painting/seams/PaintingStory.h"

#include "engine/core/Math.h"
#include "engine/core/Seam.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct UIGameSeams {
    // UIMain.inst.isPad.
    static inline std::function<bool()> isPad;
    // UIMain.inst.fitRect's image: enabled or not.
    static inline std::function<void(bool)> setFitRectImage;
    // UIMain.inst.SetBtnSetup().
    static inline std::function<void()> setBtnSetup;
    // UIMain.inst.fourTransition: aniCompleted, and CloseTransition(). Without a transition the
    // wait ends at once.
    static inline std::function<bool()> transitionCompleted;
    static inline std::function<void()> closeTransition;
    // UISoftboot.ShowMain() of the painting screen's tutorial panel.
    static inline std::function<void()> showSoftboot;
    // World position of the reward notice's hint-bulb icon (hint true) or magic-pen icon.
    static inline std::function<std::optional<engine::Vec3>(bool hint)> awardIconPosition;
    // ItemManager.OnAddItem(item, num, reason, true).
    static inline std::function<void(std::string const&, int, std::string const&, bool)> onAddItem;

    static void Call(std::function<void()> const& f)
    {
        if (f)
            f();
    }
    static bool IsPad() { return isPad && isPad(); }
    // The story part; null (and reported once) when none is installed.
    static PaintingStory* Story() { return engine::seam<PaintingStory>(); }
    static std::vector<int> KeyNum()
    {
        auto* s = Story();
        return s ? s->keyNum() : std::vector<int>{};
    }
    static bool KeyNumContains(int n)
    {
        for (int k : KeyNum())
            if (k == n)
                return true;
        return false;
    }
    static std::vector<PlotDetails> Conversations()
    {
        auto* s = Story();
        return s ? s->conversations() : std::vector<PlotDetails>{};
    }

    static void Reset()
    {
        isPad = nullptr;
        setFitRectImage = nullptr;
        setBtnSetup = nullptr;
        transitionCompleted = nullptr;
        closeTransition = nullptr;
        showSoftboot = nullptr;
        awardIconPosition = nullptr;
        onAddItem = nullptr;
    }
};
