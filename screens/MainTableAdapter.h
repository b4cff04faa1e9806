#pragma once
// Brackwen::MainTableAdapter: the home page's horizontal strip of category tabs. Each tab takes
// the width of its caption; the selected one is centred when chosen.

#include "screens/HomeModels.h"

#include "engine/ui/RecyclerView.h"

#include <memory>
#include <vector>

namespace Brackwen {

class MainTableAdapter : public engine::ui::RecyclerView {
public:
    int nowClass = -1;
    Prefab cellPrefab;

    void InitTableAdapter();
    void OnDataRetrieved(std::vector<std::shared_ptr<MainTableItemModel>> newItems);
    void ChangeTable(int index);
    void RefreshOne(int ItemIndex);

protected:
    void awake() override;
    void update_view(engine::ui::ItemView& view, int index) override;
    float measure_view(engine::ui::ItemView& view, int index) override;
};

} // namespace Brackwen
