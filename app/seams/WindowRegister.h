#pragma once
// What the dialogs ask of the user-interface root (UIMain.inst, screens/): its back-key window
// register of four levels (nowWindowType1..4). Before the root exists a write is dropped and a
// read gives "".

#include <string>

class WindowRegister {
public:
    static constexpr char const* seam_name = "WindowRegister";
    virtual ~WindowRegister() = default;

    // level is 1 to 4.
    virtual void SetWindowType(int level, std::string const& name) = 0;
    virtual std::string WindowType(int level) = 0;
};
