#pragma once
// What the platform layer asks of the painting engine (CGameMain.inst, painting/) and of the
// root's capture component (gameRoot.inst.camersSaveImage). Their owners install these hooks;
// while one is missing the call is dropped with a log line.

#include <functional>
#include <string>

struct PaintingEngine {
    // CGameMain.inst.MissionReadyByName(id, page, isCommunity): opens a picture by its string id.
    static inline std::function<void(std::string const&, std::string const&, bool)> missionReadyByName;
    // gameRoot.inst.camersSaveImage.OnRecording_2(): the replay video's save.
    static inline std::function<void()> saveReplayVideo;

    static void Reset()
    {
        missionReadyByName = nullptr;
        saveReplayVideo = nullptr;
    }
};
