#pragma once
// AdUnlock: the picture-unlock dialog. No picture is locked in this app, so nothing opens it in
// practice; it keeps its place in the interface and in the window-type register (level 3), so
// the back key closes it like any full-screen panel.

#include "engine/core/Component.h"

#include <string>

class AdUnlock : public engine::Component {
public:
    static constexpr char const* kWindowName = "AdUnlock";

    int mcid = 0;
    int listType = 0;
    int listId = 0;
    std::string typeName;

    // A hidden dialog filling `parent`.
    static AdUnlock* Create(engine::GameObject* parent);

    void InitGetAD(int id, int listtype, int listid, std::string const& typename_);
    void Close();
};
