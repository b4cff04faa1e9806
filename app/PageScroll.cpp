/*
 * Moves a scroll view between evenly spaced page positions. awake computes these positions,
 * ScrollToIdx picks one as the target, and update closes in on it each frame. Dragging suspends
 * update, and its end chooses the next target.
 */
#include "app/PageScroll.h"

#include "app/Language.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

using engine::ui::PointerEventData;

void PageScroll::awake()
{
    rect = game_object()->get_component<engine::ui::ScrollRect>();
    page.clear();
    auto* r = rect.get();
    int n = r && r->content() ? r->content()->game_object()->child_count() : 0;
    // With one page the positions would divide by zero; it stays at 0.
    for (int i = 0; i < n; ++i)
        page.push_back(n > 1 ? float(i) / float(n - 1) : 0.0f);
}

void PageScroll::update()
{
    auto* r = rect.get();
    if (!r || isDrag)
        return;
    float now = r->horizontal_normalized_position();
    // Capping at 1 keeps a long frame from overshooting the target.
    float t = std::min(1.0f, engine::Time::delta_time() * smooting);
    r->set_horizontal_normalized_position(now + (targethorizontal - now) * t);
}

void PageScroll::ScrollToIdx(int idx, int type)
{
    if (idx < 0 || idx >= int(page.size()))
        return;
    targethorizontal = page[size_t(idx)];
    if (type == 0 && rect)
        rect->set_horizontal_normalized_position(targethorizontal);
    if (auto* t = descTxt.get())
        t->set_text(Language::GetLang(1900 + idx));
    if (idx < int(szToggle.size()) && szToggle[size_t(idx)])
        szToggle[size_t(idx)]->set_is_on(true);
}

void PageScroll::on_begin_drag(PointerEventData&)
{
    isDrag = true;
    if (rect)
        xOffset = rect->horizontal_normalized_position();
}

void PageScroll::on_end_drag(PointerEventData&)
{
    isDrag = false;
    auto* r = rect.get();
    int n = int(page.size());
    if (!r || n == 0)
        return;
    // Equal slices of the scroll range map to pages: with four, page 1 at 0.333 gives 1.33, so 1.
    // The last, at 1.0, would give 4, hence the cap.
    int from = std::min(int(std::floor(xOffset * float(n))), n - 1);
    float width = r->content() ? r->content()->rect().width : 0;
    float distance = (r->horizontal_normalized_position() - xOffset) * width;
    int target = from;
    // However long the drag, it turns one page at most; a short one glides back.
    if (distance > kTurn)
        target = std::min(from + 1, n - 1);
    else if (distance < -kTurn)
        target = std::max(from - 1, 0);
    ScrollToIdx(target, 1);
}
