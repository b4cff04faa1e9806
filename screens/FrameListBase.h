#pragma once
// FrameListBase: what the outer vertical lists of the home and my-works pages share. Each holds
// two items, a header (THeader) and the pager frame (TPage), sized by their models; the pager
// frame fills the viewport below the part of the header that stays on screen.

#include "screens/HomeModels.h"

#include "engine/ui/RecyclerView.h"

#include <memory>
#include <vector>

namespace engine::ui {
class RectTransform;
}

namespace Brackwen {

class FrameBaseView;

template<class THeader, class TPage>
class FrameListBase : public engine::ui::RecyclerView {
public:
    engine::Handle<engine::ui::RectTransform> BannerFreezeTrm;
    float freezeMoveHeight = 0;
    MainParamsWithPrefab prefabs;

    // Replaces the items; an item of a class no view presents is refused with an error.
    void OnDataRetrieved(std::vector<std::shared_ptr<FrameBaseModel>> newItems);
    void SetVelocity(engine::Vec3 v) { set_velocity({v.x, v.y}); }

protected:
    // Adds the pager frame's view template: a TView on prefabs.*prefab whose first TPager is
    // initialised and handed to fill (the page's filler may be gone: fill checks).
    template<class TView, class TPager, class Fill>
    void AddPageFrameTemplate(Prefab MainParamsWithPrefab::*prefab, Fill fill)
    {
        engine::Handle<FrameListBase> self(this);
        add_template<TPage>([self, prefab, fill](engine::GameObject* parent) -> std::unique_ptr<engine::ui::ItemView> {
            auto view = std::make_unique<TView>();
            FrameListBase* list = self.get();
            engine::GameObject* root = list ? (list->prefabs.*prefab).instantiate(parent) : nullptr;
            view->root = root;
            if (!root)
                return view;
            std::vector<TPager*> pagers;
            root->get_components_in_children<TPager>(pagers, true);
            if (!pagers.empty()) {
                pagers.front()->InitPageAdpter();
                fill(pagers.front());
            }
            return view;
        });
    }
    // Places the pin holder, ends the list above the tab bar and empties it.
    void InitFrameList(engine::ui::RectTransform* freeze, float _freezeMoveHeight);
    void update_view(engine::ui::ItemView& view, int index) override;
    // Called by update_view before the frame shows its model.
    virtual void OnFrameView(FrameBaseView& frame, FrameBaseModel& model) {}
    // The pager frame fills the viewport below the header; a resized window resizes it.
    void FitPageFrame();

private:
    double m_viewport = 0;
};

} // namespace Brackwen
