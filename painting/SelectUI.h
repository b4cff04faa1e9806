#pragma once
// SelectUI: the palette bar, the horizontal strip of colour swatches at the bottom of the
// painting screen. It lists the picture's colours in number order (finished ones leave the bar
// with auto-block on, or stay greyed at its end with it off), selects a colour in the painting
// engine when its swatch is tapped, retires a completed colour's swatch with a fly-away
// animation, and keeps the selected swatch in view with a short scroll. The painting screen
// holds it (UIGame::uiSelect) and sets it up once; the mission rebuilds it for every picture.
// The painting engine reaches it as SelectUI::inst.

#include "painting/GroupInfo.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RecyclerView.h"

#include <memory>
#include <vector>

namespace engine::ui {
class PointerEventData;
class RectTransform;
class ToggleGroup;
} // namespace engine::ui

class SelectOne;

// The palette's recycling list: one item per listed colour, views made from the swatch template.
class PaletteListView : public engine::ui::RecyclerView {};

class SelectUI : public engine::Component {
public:
    // The bar made last, while it exists.
    static inline engine::Handle<SelectUI> inst;

    engine::Handle<SelectOne> defaultOne;
    engine::Handle<engine::ui::ToggleGroup> toggleGroup;
    engine::Handle<engine::ui::RectTransform> toggleGroupRect;
    engine::Handle<PaletteListView> mLoopListView;
    engine::Handle<engine::ui::RectTransform> parentRectTfm;
    int ListTotalCount = 0;
    std::vector<std::shared_ptr<GroupInfo>> allShowData;
    static constexpr float tabspd = 10;
    bool tabMoveing = false;
    float tabTime = 0;
    engine::Vec2 tabFrom;
    engine::Vec2 tabTo;
    engine::Vec2 tabNow;

    // Builds the bar (a strip along the bottom of `parent`, `height` units high).
    static SelectUI* Create(engine::GameObject* parent, float height);

    void InitSelectUI();
    // gtype 1 lists finished colours too, after the unfinished ones.
    void ShowData(bool gofirst, int gonum, int gtype, bool mustjump);
    void SelectToggle(int group);
    bool finishOne(int group);
    void ClearList();
    void Close();
    SelectOne* GetOne(int no) const;
    bool IsOver(int no) const;
    void FromTo(SelectOne* o, float pos, int way);
    // The list view's item provider: binds the view of item `index`.
    void OnGetItemByIndex(engine::ui::ItemView& view, int index);
    void OnScrollDragEnd(engine::GameObject* go, engine::ui::PointerEventData& e);
    void tabUpdate();

    // The x of a swatch's left edge in the visible area's units, from its left edge.
    float PositionInView(SelectOne const& o) const;
    // Where the scroll animation puts the strip: the content's x (minus the scroll offset).
    float StripX() const;
    void SetStripX(float x);

protected:
    void awake() override;
    void update() override { tabUpdate(); }
    void on_disable() override;
    void on_destroy() override;

private:
    bool m_inited = false;
};
