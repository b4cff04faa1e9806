#pragma once
// SwiperGrid: an icon cell that loads its picture from the content server through the texture
// loader, showing a spinner meanwhile; only the first delivery counts.

#include "content/seams/TextureTarget.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"

#include <functional>
#include <memory>
#include <string>

class SwiperGrid : public engine::Component, public TextureTarget {
public:
    engine::Handle<engine::ui::RawImage> iconImg;
    engine::Handle<engine::GameObject> loadImg;
    std::string iconUrl;
    bool loadok = false;
    std::string sUrl;

    // The texture loader's request (LoadRoot.cdnLoad with saving on), installed by the layer
    // that owns the loader; without it nothing is asked for.
    static inline std::function<void(std::string const&, engine::Handle<engine::Component>)> cdnLoad;

    void LoadIcon(std::string const& = "");
    void SetRawImage(std::shared_ptr<engine::Texture> const& texture2d) override;
};
