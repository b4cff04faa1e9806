#pragma once
// What the player records and the network-error window ask of the picture being painted (the
// painting screen UIGame and the painting engine CGameMain.inst, painting/). Without an engine no
// picture is open, and both calls do nothing.

#include <string>

class OpenPicture {
public:
    static constexpr char const* seam_name = "OpenPicture";
    virtual ~OpenPicture() = default;

    // UIGame.OnBack(reason): leaves the picture.
    virtual void OnBack(std::string const& reason) = 0;
    // CGameMain.OnHintOk(): a hint grant went through.
    virtual void OnHintOk() = 0;
};
