#pragma once
// PaintingForPlatform: the painting engine's answers to the Android-side bridge
// (PaintingEngine), forwarded to CGameMain.inst.

#include "platform/seams/PaintingEngine.h"

class PaintingForPlatform : public PaintingEngine {
public:
    bool MissionReadyByName(std::string const& name, std::string const& page, bool issave) override;
    bool OnRecording_2() override;
};
