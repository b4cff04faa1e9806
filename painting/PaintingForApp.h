#pragma once
// The painting engine's answers to the app's widgets (CGameMain.inst). Installed by the
// composition root.

#include "app/seams/PaintingState.h"

class PaintingForApp : public PaintingState {
public:
    bool isPlaying() override;
    float* nBlockChsTime() override;
};
