/*
 * Static helpers that fill, empty and re-check the picture cells of a recycling grid. They reach a
 * cell's SvgOne by casting the generic view to MainGridItemViewsHolder, so a view of another
 * class, or one with no SvgOne, is passed over.
 */
#include "screens/GridCellBase.h"

#include "content/LoadRoot.h"
#include "content/XMLRoot.h"
#include "painting/SvgOne.h"
#include "screens/HomeModels.h"
#include "screens/HomeViews.h"

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

void GridCellBase::Show(ItemView& view, MainGridItemModel const* model, int listType, int listid)
{
    auto* holder = dynamic_cast<MainGridItemViewsHolder*>(&view);
    SvgOne* cell = holder ? holder->listone.get() : nullptr;
    levelXML const* level = model && XMLRoot::inst ? XMLRoot::inst->levelXMLDict.find(model->idx) : nullptr;
    if (!cell || !level)
        return;
    // The cell gets its picture's data first, then the thumbnail is requested for it. Without a
    // LoadRoot the data is still set.
    cell->InitListOne(*level, listType, listid);
    if (LoadRoot::inst)
        LoadRoot::inst->ListOneLoad(level->fullpath, "png", Handle<Component>(cell), true);
}

void GridCellBase::Clear(ItemView& view)
{
    if (auto* holder = dynamic_cast<MainGridItemViewsHolder*>(&view); holder && holder->listone)
        holder->listone->Clear();
}

void GridCellBase::CheckVisits(std::vector<ItemView*> const& views)
{
    for (ItemView* view : views) {
        if (auto* holder = dynamic_cast<MainGridItemViewsHolder*>(view); holder && holder->listone)
            holder->listone->CheckVisit();
    }
}

} // namespace Brackwen
