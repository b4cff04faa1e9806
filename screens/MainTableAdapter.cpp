/*
 * Fills a tab strip and moves its selection. InitTableAdapter empties it and picks the starting
 * tab, OnDataRetrieved then brings the models, and update_view hands each model's xml to the
 * ListToolsOne of its cell. nowClass holds the selected index throughout, and ChangeTable is where
 * it moves afterwards.
 */
#include "screens/MainTableAdapter.h"

#include "content/listXML.h"
#include "platform/CAnalytics.h"
#include "screens/HomeUICon.h"
#include "screens/HomeViews.h"
#include "screens/ListToolsOne.h"

#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

void MainTableAdapter::awake()
{
    RecyclerView::awake();
    Handle<MainTableAdapter> self(this);
    add_template<MainTableItemModel>([self](GameObject* parent) -> std::unique_ptr<ItemView> {
        auto view = std::make_unique<MainTableItemViewsHolder>();
        MainTableAdapter* strip = self.get();
        GameObject* root = strip ? strip->cellPrefab.instantiate(parent) : nullptr;
        view->root = root;
        if (root)
            view->toolsone = root->get_component<ListToolsOne>();
        return view;
    });
}

void MainTableAdapter::InitTableAdapter()
{
    reset_items({});
    // Set before any tabs arrive, because OnDataRetrieved scrolls to nowClass. Without a home
    // screen the first tab is taken.
    nowClass = HomeUICon::inst ? HomeUICon::inst->DefaultClass() : 0;
}

void MainTableAdapter::OnDataRetrieved(std::vector<std::shared_ptr<MainTableItemModel>> newItems)
{
    reset_items({newItems.begin(), newItems.end()});
    scroll_to(nowClass, 0, 0);
    set_normalized_position(1);
}

void MainTableAdapter::update_view(ItemView& view, int index)
{
    auto* holder = dynamic_cast<MainTableItemViewsHolder*>(&view);
    auto* model = item_as<MainTableItemModel>(index);
    // A cell without its ListToolsOne, or a model without xml, is passed over and the cell stays
    // as it was.
    if (holder && holder->toolsone && model && model->xml)
        holder->toolsone->InitListToolsOne(*model->xml, index);
}

float MainTableAdapter::measure_view(ItemView& view, int index)
{
    // Wide enough for the caption at its selected size, so choosing a tab never moves the others.
    auto* holder = dynamic_cast<MainTableItemViewsHolder*>(&view);
    ListToolsOne* cell = holder ? holder->toolsone.get() : nullptr;
    Text* caption = cell ? cell->txtName.get() : nullptr;
    if (!caption)
        return params().default_item_size;
    // The measured width is scaled from the caption's present font size to kLightSize: a caption
    // 100 wide at half of kLightSize counts as 200, plus kPadding on both sides. A font size of 0
    // or less is replaced by kLightSize, which leaves the width unscaled and avoids dividing by
    // zero.
    float size = caption->font_size() > 0 ? caption->font_size() : ListToolsOne::kLightSize;
    float width = caption->preferred_width() * ListToolsOne::kLightSize / size;
    return width + 2 * ListToolsOne::kPadding;
}

void MainTableAdapter::ChangeTable(int index)
{
    // The old index is saved before nowClass is overwritten, since the old tab's view is looked up
    // further down.
    int old = nowClass;
    nowClass = index;
    // An index outside the list gives a null model, so item_as is not called with it and no click
    // is reported.
    auto* model = index >= 0 && index < item_count() ? item_as<MainTableItemModel>(index) : nullptr;
    if (model && model->xml && model->xml->id == 1 && CAnalytics::inst)
        CAnalytics::inst->OnClickTheme(1, std::string("-1"));
    auto* now_view = dynamic_cast<MainTableItemViewsHolder*>(visible_view(index));
    auto* old_view = dynamic_cast<MainTableItemViewsHolder*>(visible_view(old));
    smooth_scroll_to(index, 0.1f, 0.5f, 0.5f);
    if (now_view && now_view->toolsone)
        now_view->toolsone->show();
    else if (old_view && old_view->toolsone)
        old_view->toolsone->disable();
}

void MainTableAdapter::RefreshOne(int ItemIndex)
{
    // Only a tab that has a view now is refreshed; for one scrolled out of sight the cast gives
    // null and nothing happens.
    if (auto* view = dynamic_cast<MainTableItemViewsHolder*>(visible_view(ItemIndex)); view && view->toolsone)
        view->toolsone->refreshTip();
}

} // namespace Brackwen
