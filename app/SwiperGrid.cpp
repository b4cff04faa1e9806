/*
 * Requests the icon and names itself as the component to fill; the loader answers through
 * SetRawImage.
 */
#include "app/SwiperGrid.h"

#include "app/seams/ContentLoader.h"
#include "engine/core/Seam.h"

void SwiperGrid::LoadIcon(std::string const&)
{
    if (auto* spinner = loadImg.get())
        spinner->set_active(true);
    if (!iconUrl.empty())
        sUrl = iconUrl;
    if (auto* loader = engine::seam<ContentLoader>())
        loader->cdnLoad(sUrl, engine::Handle<engine::Component>(this));
}

void SwiperGrid::SetRawImage(std::shared_ptr<engine::Texture> const& texture2d)
{
    // A null texture leaves the spinner on and loadok false, so a later delivery can still fill
    // the cell.
    if (loadok || !texture2d)
        return;
    if (auto* spinner = loadImg.get())
        spinner->set_active(false);
    loadok = true;
    if (auto* icon = iconImg.get())
        icon->set_texture(texture2d);
}
