#pragma once
// ThemeDetailGridVS: the grid of a theme's pictures on the theme page, two picture cells a row,
// each as tall as its picture's shape. Its cells open pictures with the page's list code.
//
// Drags and flings pass between this grid and the page's outer list (parentAdapter):
// - dragging up collapses the header first (the outer list until its inset reaches
//   topFreezeSize), then scrolls the grid; at the grid's end the outer list takes the drag;
// - dragging down scrolls the grid back to its top, then the outer list;
// - a fling that reaches the grid's top carries on in the outer list, and a fling of the
//   outer list past its collapse point is stopped.
// A gesture's direction is fixed by its first drag event; one that is not vertical is the
// grid's own. Drags of other pointer buttons are ignored. After its own late step the grid
// fades the page's title bar in with the outer list's inset.

#include "screens/HomeModels.h"

#include "screens/InnerDragBase.h"

class SvgOne;
class ThemeDetailListVS;
class listJXXML;

class ThemeDetailGridItemModel : public engine::ui::ListModel {
public:
    int id = 0; // picture id
};

class ThemeDetailGridItemViewsHolder : public engine::ui::ItemView {
public:
    engine::Handle<SvgOne> listone; // "listone"
};

class ThemeDetailGridVS : public Brackwen::InnerDragBase {
public:
    // The grid's own edge tolerance, in canvas units of its content insets.
    static constexpr double kEdge = -3;
    // A picture shown in a cell this much taller than wide takes the tall frame.
    static constexpr float kTallShape = 1.5f;

    engine::Handle<ThemeDetailListVS> parentAdapter;
    // The cell template; the page sets it.
    Brackwen::Prefab cellPrefab;

    void InitGridAdpter();
    void SetData(listJXXML const& mi);

protected:
    void awake() override;
    void late_step() override;
    void update_view(engine::ui::ItemView& view, int index) override;
    engine::ui::RecyclerView* OuterList() const override;
    void VerticalDrag(engine::ui::PointerEventData& e, engine::ui::RecyclerView& outer) override;

private:
    // The page's list code for the cells: 3 or 4.
    int ListSource() const;
    void FadeTitle();
};
