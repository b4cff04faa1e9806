#pragma once
// The picture cells of the picture grids (home and my-works pages): a MainGridItemViewsHolder
// holding an SvgOne.

#include "engine/ui/RecyclerView.h"

#include <vector>

namespace Brackwen {

class MainGridItemModel;

struct GridCellBase {
    // Shows the model's picture in the cell and starts loading its thumbnail; a model whose
    // picture is not in the catalogue leaves the cell as it is.
    static void Show(engine::ui::ItemView& view, MainGridItemModel const* model, int listType, int listid);
    static void Clear(engine::ui::ItemView& view);
    static void CheckVisits(std::vector<engine::ui::ItemView*> const& views);
};

} // namespace Brackwen
