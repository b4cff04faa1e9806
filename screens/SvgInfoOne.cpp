/*
 * Keeps a copy of the shown picture's entry and hands the delivered texture to the thumbnail.
 */
#include "screens/SvgInfoOne.h"

#include "content/levelXML.h"
#include "data/NetLiving.h"

#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

void SvgInfoOne::InitInfoOne(levelXML const& level)
{
    xml = std::make_shared<levelXML const>(level);
    idx = level.id;
    // 100 counts as finished, 99 does not.
    bFinish = NetLiving::ProgressOf(level.id) >= 100;
}

void SvgInfoOne::SetRawImage(std::shared_ptr<engine::Texture> const& texture)
{
    if (auto* image = svgImg.get())
        image->set_texture(texture);
}
