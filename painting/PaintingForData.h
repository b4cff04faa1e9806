#pragma once
// The painting side's answers to the player records and the network-error window: the painting
// screen UIGame and the painting engine CGameMain.inst. Installed by the composition root.

#include "data/seams/OpenPicture.h"

class PaintingForData : public OpenPicture {
public:
    void OnBack(std::string const& reason) override;
    void OnHintOk() override;
};
