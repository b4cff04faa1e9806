#pragma once
// SvgLoadUI: the picture-loading overlay of the painting screen. Stand-in until it is built.
// FIXME: replaced by the painting screen's own header.

#include "screens/seams/SeamPanel.h"

class SvgLoadUI : public engine::Component {
public:
    void initUI() {}
};
