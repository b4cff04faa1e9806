/*
 * Shows theme cards in an inner list. OnDataRetrieved takes models that carry just a theme key,
 * and update_view looks the key up in XMLRoot each time a card is bound, then asks LoadRoot for
 * the cover.
 */
#include "screens/MainThemeAdapter.h"

#include "content/LoadRoot.h"
#include "content/XMLRoot.h"
#include "screens/HomeViews.h"
#include "screens/ThemeOne.h"

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

void MainThemeAdapter::awake()
{
    MainInnerAdapter::awake();
    Handle<MainThemeAdapter> self(this);
    add_template<MainThemeItemModel>([self](GameObject* parent) -> std::unique_ptr<ItemView> {
        auto view = std::make_unique<MainThemeViewsHolder>();
        MainThemeAdapter* list = self.get();
        GameObject* root = list ? list->cellPrefab.instantiate(parent) : nullptr;
        view->root = root;
        if (root)
            view->themeone = root->get_component<ThemeOne>();
        return view;
    });
}

void MainThemeAdapter::OnDataRetrieved(std::vector<std::shared_ptr<MainThemeItemModel>> newItems)
{
    reset_items({newItems.begin(), newItems.end()});
    // The remembered position is applied after the items are in place, as an empty list has
    // nothing to scroll. Lastpos must therefore be called before the data is delivered; otherwise
    // the list opens at 1, the top.
    set_normalized_position(_lastpos);
}

void MainThemeAdapter::update_view(ItemView& view, int index)
{
    auto* holder = dynamic_cast<MainThemeViewsHolder*>(&view);
    auto* model = item_as<MainThemeItemModel>(index);
    ThemeOne* card = holder ? holder->themeone.get() : nullptr;
    // The theme stays null when the model, the catalogue or the key is missing, and the card is
    // then left untouched.
    listJXXML* theme = model && XMLRoot::inst ? XMLRoot::inst->listJXXMLDict.find(model->idx) : nullptr;
    if (!card || !theme)
        return;
    // InitThemeOne comes first, so that coverPath is read from a card already set to this theme
    // and not to the one it showed before.
    card->InitThemeOne(*theme);
    if (LoadRoot::inst)
        LoadRoot::inst->cdnLoad(card->coverPath, Handle<Component>(card), true);
}

} // namespace Brackwen
