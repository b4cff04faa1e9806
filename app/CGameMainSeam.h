#pragma once
// What the toast asks of the painting engine (CGameMain.inst, painting/): whether it exists and
// has a picture open. The engine installs the hook when it is created; without it the answer is
// no, so a toast shown before the engine exists uses the centre box.

#include <functional>

struct CGameMainSeam {
    static inline std::function<bool()> isPlaying;

    static bool IsPlaying() { return isPlaying && isPlaying(); }
    static void Reset() { isPlaying = nullptr; }
};
