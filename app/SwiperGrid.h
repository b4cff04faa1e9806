#pragma once
// SwiperGrid: an icon cell that loads its picture from the content server through the texture
// loader, showing a spinner meanwhile; only the first delivery counts.

#include "app/TextureTarget.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"

#include <memory>
#include <string>

class SwiperGrid : public engine::Component, public TextureTarget {
public:
    engine::Handle<engine::ui::RawImage> iconImg;
    engine::Handle<engine::GameObject> loadImg;
    std::string iconUrl;
    bool loadok = false;
    std::string sUrl;

    void LoadIcon(std::string const& = "");
    void SetRawImage(std::shared_ptr<engine::Texture> const& texture2d) override;
};
