#pragma once
// SvgInfoOne: the info screen's thumbnail holder. The list texture loader fills it like a picture
// cell (the progress image, else the finished image, else the plain one); the screen only reads
// the delivered texture's size to give its preview frame the picture's shape.

#include "painting/SvgOneBase.h"

#include <memory>

namespace engine::ui {
class RawImage;
}
class levelXML;

class SvgInfoOne : public SvgOneBase {
public:
    engine::Handle<engine::ui::RawImage> svgImg;
    // A copy of the picture's catalogue entry; null before the first opening.
    std::shared_ptr<levelXML const> xml;

    void InitInfoOne(levelXML const& level);
    void SetRawImage(std::shared_ptr<engine::Texture> const& texture) override;
};
