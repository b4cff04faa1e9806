#pragma once
// What the painting engine asks of the capture component (gameRoot.inst.camersSaveImage,
// CSaveImage): hang the capture rig on a built picture, render the snapshots, write the
// progress image, and let go of the picture. The capture installs these hooks; until then no
// snapshot is rendered and no progress image is written.

#include "engine/core/Math.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

struct CaptureSeam {
    // InitImage(root, justShow, scaleSize, svgSize).
    static inline std::function<void(engine::GameObject*, bool, engine::Vec2, engine::Vec2)> initImage;
    // CopyToMemory(bfinish): the small render, and the full-resolution one too when bfinish.
    static inline std::function<void(bool)> copyToMemory;
    // saveProgImage(path): the small render as PNG at the "_save.png" path.
    static inline std::function<void(std::string const&)> saveProgImage;
    static inline std::function<void()> quitImage;
    static inline std::function<void()> clearTexture;

    static void Call(std::function<void()> const& f)
    {
        if (f)
            f();
    }
    static void Reset()
    {
        initImage = nullptr;
        copyToMemory = nullptr;
        saveProgImage = nullptr;
        quitImage = nullptr;
        clearTexture = nullptr;
    }
};
