#pragma once
// What the app's widgets ask of the content loaders (content/): the texture loader for an icon
// cell (LoadRoot.inst.cdnLoad, saving on) and the start-up loader's sound table
// (XMLRoot.inst.soundsPerfabDict). Without a loader nothing is asked for and no sound is found.

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

class ContentLoader {
public:
    static constexpr char const* seam_name = "ContentLoader";
    virtual ~ContentLoader() = default;

    // The loader shows the image on `target` (a TextureTarget) when it arrives.
    virtual void cdnLoad(std::string const& url, engine::Handle<engine::Component> target) = 0;
    // The clip of that name, or null.
    virtual std::shared_ptr<engine::AudioClip const> soundClip(std::string const& name) = 0;
};
