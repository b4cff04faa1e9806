#pragma once
// The items and views of the achievement page's two lists (AchieveUI): the medal grid's cells
// (AchieveCellViewsHolder) and the target strip's cells (AchieveAwardCellHolder).

#include "rewards/AchieveUI.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclerView.h"
#include "engine/ui/Text.h"

#include <memory>

namespace achieve_views {

struct AchieveItem : engine::ui::ListModel {
    int achieveId = 0;
};

struct TargItem : engine::ui::ListModel {
    int targetId = 0; // 0: a placeholder
};

struct MedalCell : engine::ui::ItemView {
    engine::Handle<engine::ui::CanvasGroup> group;
    engine::Handle<engine::ui::Image> medalicon;
    engine::Handle<engine::ui::Text> medalname;
    engine::Handle<engine::GameObject> statebtn;
    engine::Handle<engine::ui::Text> lockicon;
    int achieveId = 0;
    int targetId = 0;
};

struct StripCell : engine::ui::ItemView {
    engine::Handle<engine::ui::RectTransform> panel;
    engine::Handle<engine::ui::CanvasGroup> group;
    engine::Handle<engine::ui::Image> medalicon;
    engine::Handle<engine::GameObject> tipimg;
    engine::Handle<engine::GameObject> awardicon;
    engine::Handle<engine::GameObject> lockimg;
    int targetId = 0;
};

// Built in AchieveUIBuild.cpp; a tap on a medal cell opens its achievement's award view, a tap
// on a strip cell selects its target.
std::unique_ptr<engine::ui::ItemView> MakeMedalCell(engine::GameObject* parent, engine::Handle<AchieveUI> page);
std::unique_ptr<engine::ui::ItemView> MakeStripCell(engine::GameObject* parent, engine::Handle<AchieveUI> page);

// Bound in AchieveUI.cpp.
void BindMedalCell(MedalCell& cell, int achieveId);
void BindStripCell(StripCell& cell, AchieveTarg const* t, bool expanded, float size);

} // namespace achieve_views
