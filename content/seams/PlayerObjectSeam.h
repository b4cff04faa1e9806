#pragma once
// What the catalogue asks of the player object (NetLiving, data: gameRoot.inst.HeroPlayer). The
// player object installs these when it is created; until then no picture has progress.

#include <functional>

struct PlayerObjectSeam {
    // NetLiving.GetProgPaint(id): the picture's progress in percent.
    static inline std::function<float(int)> getProgPaint;
    // NetLiving.ResetFinishNum(): recounts the finished and unfinished pictures.
    static inline std::function<void()> resetFinishNum;

    static float GetProgPaint(int id) { return getProgPaint ? getProgPaint(id) : 0.0f; }
    static void ResetFinishNum()
    {
        if (resetFinishNum)
            resetFinishNum();
    }
    static void Reset()
    {
        getProgPaint = nullptr;
        resetFinishNum = nullptr;
    }
};
