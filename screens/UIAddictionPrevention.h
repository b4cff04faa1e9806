#pragma once
// UIAddictionPrevention: the real-name form of the minors' protection. Stand-in until it is
// built.
// FIXME: replaced by the real-name form.

#include "screens/seams/SeamPanel.h"

class UIAddictionPrevention : public engine::Component {
public:
    void OnShowUI() { seam_panel::show(this, true); }
    bool Showing() const { return seam_panel::shown(this); }
};
