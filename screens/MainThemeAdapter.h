#pragma once
// Brackwen::MainThemeAdapter: the theme list of a home category page of list type 2: a card per
// theme of the catalogue, whatever the category. Drags and flings follow the home hand-off rule.

#include "screens/HomeModels.h"
#include "screens/MainInnerAdapter.h"

#include <memory>
#include <vector>

namespace Brackwen {

class MainThemeAdapter : public MainInnerAdapter {
public:
    double _lastpos = 1;
    Prefab cellPrefab;

    void Lastpos(double p) { _lastpos = p; }
    void InitThemeAdpter() { reset_items({}); }
    void OnDataRetrieved(std::vector<std::shared_ptr<MainThemeItemModel>> newItems);

protected:
    void awake() override;
    void update_view(engine::ui::ItemView& view, int index) override;
};

} // namespace Brackwen
