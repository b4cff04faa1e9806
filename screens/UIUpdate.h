#pragma once
// UIUpdate: the update prompt. Stand-in until it is built.
// FIXME: replaced by the update prompt.

#include "screens/seams/SeamPanel.h"

#include <string>

class UIUpdate : public engine::Component {
public:
    void InitUpdate(std::string const& store) {}
};
