#pragma once
// A list cell that the texture loader (LoadRoot, content/) shows an image on through its own
// method rather than as a plain raw image or image: the picture cells SvgOne and SvgInfoOne
// (painting), the theme cells ThemeOne and Theme2One (screens) and the icon cell SwiperGrid.
// The cells derive from it; the loader calls SetRawImage with the decoded texture. It lives at
// the bottom so that every layer's cells can be one.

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
