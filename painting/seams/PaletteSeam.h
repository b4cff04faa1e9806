#pragma once
// What the painting engine asks of the palette bar (SelectUI) and its shared selection state
// (SelectOne). The palette installs these hooks when it is built. Until then the engine selects
// colours itself: SelectToggle(n) selects group n directly, the selected cell is the selected
// group, and no cell is ever found to retire.

#include <functional>

struct PaletteSeam {
    // SelectUI.ClearList().
    static inline std::function<void()> clearList;
    // SelectUI.ShowData(first, group, autoSelect, fly).
    static inline std::function<void(bool, int, bool, bool)> showData;
    // SelectUI.SelectToggle(group): selects the group's cell, which ends in CGameMain.showGroup.
    static inline std::function<void(int)> selectToggle;
    // SelectUI.finishOne(group): retires the colour's cell; whether a cell was found.
    static inline std::function<bool(int)> finishOne;
    // SelectOne.lastOneId: the selected cell's group, -1 when none.
    static inline std::function<int()> lastOneId;
    // SelectOne.lastOne.updateValue(fraction): the selected cell's fill ring.
    static inline std::function<void(float)> updateValue;

    static bool Installed() { return bool(selectToggle); }
    static void Reset()
    {
        clearList = nullptr;
        showData = nullptr;
        selectToggle = nullptr;
        finishOne = nullptr;
        lastOneId = nullptr;
        updateValue = nullptr;
    }
};
