#pragma once
// Brackwen::MainGridAdapter: the picture grid of a home category page. It binds picture cells
// (list code 1) and asks the texture loader for their thumbnails, hands drags and flings to the
// home outer list, reports seen cells every 10 s and picks the cells of the tap-a-picture hint.

#include "screens/HomeModels.h"
#include "screens/MainInnerAdapter.h"

#include <memory>
#include <vector>

namespace Brackwen {

class MainGridAdapter : public MainInnerAdapter {
public:
    static constexpr float visit_time = 10;

    double _lastpos = 1;
    std::vector<engine::Vec3> aList;
    float lastVisittime = 0;

    void Lastpos(double p) { _lastpos = p; }
    void InitGridAdpter();
    void OnDataRetrieved(std::vector<std::shared_ptr<MainGridItemModel>> newItems);
    void CheckGuideEffect();
    void CheckVisitTimeout();

    // The hint's step order for n qualifying cells: left to right on the first and third rows,
    // right to left on the second and fourth.
    static std::vector<int> GuideOrder(int n);

    // The cell template; the home page sets it.
    Prefab cellPrefab;

protected:
    void awake() override;
    void update_view(engine::ui::ItemView& view, int index) override;
    void on_before_recycle(engine::ui::ItemView& view) override;
    void BeforeOwnLateStep() override { CheckGuideEffect(); }
    void AfterOwnLateStep() override { CheckVisitTimeout(); }
    void OnGesture() override;
};

} // namespace Brackwen
