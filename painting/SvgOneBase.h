#pragma once
// SvgOneBase: a thumbnail holder that the list texture loader fills: the picture cell SvgOne and
// the info screen's cell. The loader reads the finished flag to ask for the finished thumbnail.

#include "app/TextureTarget.h"

#include "engine/core/Component.h"

class SvgOneBase : public engine::Component, public TextureTarget {
public:
    int idx = 0;
    // The picture was finished (progress at least 100) when the holder was set up ("bfinish").
    bool bFinish = false;

    bool bfinish() const override { return bFinish; }
};
