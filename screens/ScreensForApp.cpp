/*
 * Reads and writes the root's window-type register by level; without a root, writes are dropped
 * and reads give "".
 */
#include "screens/ScreensForApp.h"

#include "screens/UIMain.h"

void ScreensForApp::SetWindowType(int level, std::string const& name)
{
    if (UIMain* root = UIMain::inst.get())
        root->WindowType(level) = name;
}

std::string ScreensForApp::WindowType(int level)
{
    UIMain* root = UIMain::inst.get();
    return root ? root->WindowType(level) : std::string();
}
