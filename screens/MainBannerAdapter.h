#pragma once
// Brackwen::MainBannerAdapter: the home banner carousel. Stand-in until the carousel is built: a
// pager of full-width slides showing each banner's picture, without dots, automatic advance or
// taps.
// FIXME: replaced by the banner carousel.

#include "app/UILook.h"
#include "content/LoadRoot.h"
#include "content/configJson.h"
#include "screens/UIMain.h"

#include "engine/ui/RawImage.h"
#include "engine/ui/RecyclerView.h"
#include "engine/ui/UiBuild.h"

#include <memory>
#include <vector>

namespace Brackwen {

class MainBannerItemModel : public engine::ui::ListModel {
public:
    BannerXML xml;
};

class BannerItemViewsHolder : public engine::ui::ItemView {
public:
    engine::Handle<engine::ui::RawImage> backgroundImage;
};

class MainBannerAdapter : public engine::ui::RecyclerView {
public:
    int nowIndex = -1;

    void InitBannerAdapter()
    {
        nowIndex = -1;
        reset_items({});
    }
    void OnDataRetrieved(std::vector<std::shared_ptr<MainBannerItemModel>> newItems)
    {
        reset_items({newItems.begin(), newItems.end()});
        nowIndex = newItems.empty() ? -1 : 0;
    }

protected:
    void awake() override
    {
        RecyclerView::awake();
        add_template<MainBannerItemModel>([](engine::GameObject* parent) -> std::unique_ptr<engine::ui::ItemView> {
            auto view = std::make_unique<BannerItemViewsHolder>();
            engine::GameObject* root = engine::ui::create_ui_object("ItemBanner", parent);
            view->root = root;
            engine::GameObject* image = engine::ui::ui_stretch("BackgroundImage", root, 0);
            auto* raw = image->add_component<engine::ui::RawImage>();
            raw->set_color(UILook::Soft());
            view->backgroundImage = raw;
            return view;
        });
    }
    void late_step() override
    {
        // Slides are one viewport wide; lay them out again when the viewport gets its size.
        double size = viewport_size();
        if (size > 0 && size != m_slideSize) {
            m_slideSize = size;
            set_params(params());
        }
        RecyclerView::late_step();
    }
    void update_view(engine::ui::ItemView& view, int index) override
    {
        auto* holder = dynamic_cast<BannerItemViewsHolder*>(&view);
        auto* model = item_as<MainBannerItemModel>(index);
        if (!holder || !model || !LoadRoot::inst || !holder->backgroundImage)
            return;
        bool pad = UIMain::inst && UIMain::inst->isPad;
        std::string const& url = pad && !model->xml.url_pad.empty() ? model->xml.url_pad : model->xml.url;
        if (!url.empty())
            LoadRoot::inst->cdnLoad(url, engine::Handle<engine::Component>(holder->backgroundImage.get()), true);
    }

private:
    double m_slideSize = 0;
};

} // namespace Brackwen
