#pragma once
// What the dialogs ask of the user-interface root (UIMain.inst, screens/): its back-key window
// register of four levels. The root installs these hooks when it comes up; until then a write
// is dropped and a read gives "".

#include <functional>
#include <string>

struct UIMainSeam {
    // UIMain.inst.nowWindowType1..4 by level (1 to 4).
    static inline std::function<void(int, std::string const&)> setWindowType;
    static inline std::function<std::string(int)> windowType;

    static void SetWindowType(int level, std::string const& name)
    {
        if (setWindowType)
            setWindowType(level, name);
    }
    static std::string WindowType(int level) { return windowType ? windowType(level) : std::string(); }
    static void Reset()
    {
        setWindowType = nullptr;
        windowType = nullptr;
    }
};
