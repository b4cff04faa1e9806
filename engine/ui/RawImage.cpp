/*
 * Swaps the picture, marking the graphic dirty on a real change, and can fit its rectangle to the
 * shown texture part.
 */
#include "engine/ui/RawImage.h"

namespace engine::ui {

void RawImage::set_texture(std::shared_ptr<Texture> texture)
{
    if (texture == m_texture)
        return;
    m_texture = std::move(texture);
    set_all_dirty();
}

void RawImage::set_native_size()
{
    auto* rt = rect_transform();
    if (!rt || !m_texture)
        return;
    // Coinciding anchors make the size delta the full size.
    rt->set_anchor_max(rt->anchor_min());
    rt->set_size_delta({preferred_width(), preferred_height()});
}

} // namespace engine::ui
