/*
 * Snaps a horizontal scroll view to the stops in page and moves it on by timer. A drag cancels the
 * pending advance and the running glide; its end picks a stop for GlideTo, whose completion
 * schedules AutoMove, which glides again. Both wrap around the ends by jumping before they glide,
 * which relies on the first and last stops showing the same banner.
 */
#include "app/BannerScroll.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"

#include <algorithm>
#include <cmath>

using engine::ui::PointerEventData;

namespace {
constexpr char const* kAdvance = "AutoMove";
}

void BannerScroll::start()
{
    rect = game_object()->get_component<engine::ui::ScrollRect>();
    if (auto* r = render.get())
        r->set_active(false);
}

void BannerScroll::on_begin_drag(PointerEventData&)
{
    cancel_invoke(kAdvance);
    if (auto* r = rect.get()) {
        engine::TweenManager::kill(r);
        // The start of the drag gives on_end_drag both the stop it began at and the distance
        // covered.
        xOffset = r->horizontal_normalized_position();
    }
}

void BannerScroll::on_end_drag(PointerEventData&)
{
    auto* r = rect.get();
    int n = int(page.size());
    if (!r || n < 2)
        return;
    // With 4 stops an offset of 0.34 gives floor(1.36) = 1; at offset 1 the product is 4, which
    // min brings back to 3.
    nIndex = std::min(int(std::floor(xOffset * float(n))), n - 1);
    float width = r->content() ? r->content()->rect().width : 0;
    float distance = (r->horizontal_normalized_position() - xOffset) * width;
    if (distance > kTurn) {
        if (++nIndex >= n) {
            r->set_horizontal_normalized_position(0);
            nIndex = 1;
        }
    } else if (distance < -kTurn) {
        if (--nIndex < 0) {
            r->set_horizontal_normalized_position(1);
            nIndex = n - 2;
        }
    }
    GlideTo(nIndex);
}

void BannerScroll::AutoMove()
{
    auto* r = rect.get();
    int n = int(page.size());
    cancel_invoke(kAdvance);
    if (!r || n < 2)
        return;
    if (++nIndex >= n) {
        r->set_horizontal_normalized_position(0);
        nIndex = 1;
    }
    engine::TweenManager::kill(r);
    GlideTo(nIndex);
}

void BannerScroll::GlideTo(int index)
{
    auto* r = rect.get();
    if (!r || index < 0 || index >= int(page.size()))
        return;
    targethorizontal = page[size_t(index)];
    // The speed is constant: a quarter of the range takes 2.5 s, the full range 10 s.
    float duration = std::fabs(r->horizontal_normalized_position() - targethorizontal) * 10;
    // The callbacks hold a handle because the banner may be destroyed during the glide or the
    // wait.
    engine::Handle<BannerScroll> self(this);
    engine::do_horizontal_normalized_pos(*r, targethorizontal, duration).on_complete([self] {
        if (auto* banner = self.get())
            banner->invoke(kAdvance, banner->autoTime, [self] {
                if (auto* b = self.get())
                    b->AutoMove();
            });
    });
}
