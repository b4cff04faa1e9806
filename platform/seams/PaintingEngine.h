#pragma once
// What the Android-side bridge asks of the painting engine (CGameMain.inst, painting/): open a
// picture that the web page names, and resume the replay video's save once the storage
// permission is granted. Both answer false when there is nothing to do it with.

#include <string>

class PaintingEngine {
public:
    static constexpr char const* seam_name = "PaintingEngine";
    virtual ~PaintingEngine() = default;

    // CGameMain.inst.MissionReadyByName(id, page, isCommunity): opens a picture by its string
    // id. False when the engine does not exist yet.
    virtual bool MissionReadyByName(std::string const& name, std::string const& page, bool issave) = 0;
    // gameRoot.inst.camersSaveImage.OnRecording_2(): the replay video's save. False when there
    // is no video to save.
    virtual bool OnRecording_2() = 0;
};
