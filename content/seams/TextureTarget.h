#pragma once
// A list cell that the texture loader shows an image on through its own hook rather than as a
// plain raw image or image: the picture cell SvgOne and picture info cell SvgInfoOne
// (painting), the theme cells ThemeOne and Theme2One (screens) and the icon cell SwiperGrid
// (app). The cells derive from it; the loader calls SetRawImage with the decoded texture.

#include <memory>

namespace engine {
class Texture;
}

class TextureTarget {
public:
    virtual ~TextureTarget() = default;
    virtual void SetRawImage(std::shared_ptr<engine::Texture> const& texture) = 0;
    // SvgOneBase.bfinish: the cell's picture is finished, so its thumbnail is the "_ok" image.
    virtual bool bfinish() const { return false; }
};
