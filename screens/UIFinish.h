#pragma once
// UIFinish: the completion screen. Stand-in until it is built.
// FIXME: replaced by the completion screen's own header.

#include "screens/seams/SeamPanel.h"

class UIFinish : public engine::Component {
public:
    void Close() { seam_panel::show(this, false); }
};
