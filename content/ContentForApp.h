#pragma once
// The content layer's answers to the app's widgets: the texture loader (LoadRoot.inst) and the
// start-up loader's sound table (XMLRoot.inst). Installed by the composition root.

#include "app/seams/ContentLoader.h"

class ContentForApp : public ContentLoader {
public:
    void cdnLoad(std::string const& url, engine::Handle<engine::Component> target) override;
    std::shared_ptr<engine::AudioClip const> soundClip(std::string const& name) override;
};
