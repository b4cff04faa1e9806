// SelectOne: the swatch template, selection, the looks and the two fly-away animations.
//
// [SECTION] Template     [SECTION] Selection     [SECTION] Looks     [SECTION] Fly-away

#include "painting/SelectOne.h"
#include "painting/UiShow.h"

#include "painting/CGameMain.h"
#include "painting/SelectUI.h"
#include "painting/UIGameLook.h"

#include "data/UserData.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Color kGreyRing{231 / 255.0f, 231 / 255.0f, 231 / 255.0f, 1};
using UIGameLook::kArc;
using UIGameLook::kShadow;
using UIGameLook::kTrack;

// Without user data the tool setting counts as on.
bool auto_block_on() { return !UserData::inst || UserData::inst->setupPaintTool.get() == 1; }

Color with_alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

using uishow::show;

// Skips a handle whose graphic is gone. Unlike SetAlpha, this replaces the whole colour, alpha
// included.
template<typename T>
void set_color(Handle<T> const& h, Color c)
{
    if (auto* g = h.get())
        g->set_color(c);
}

// A ring drawn as a radial fill: fill_amount 0.25 shows the quarter clockwise from the top. It
// takes no raycasts, so it cannot catch a tap meant for the swatch.
ui::Image* filled_ring(std::string name, GameObject* parent, float diameter, int thickness, Color color)
{
    ui::Image* img = ui::ui_image(std::move(name), parent, {{diameter, diameter}}, color,
                                  UIGameLook::RingSprite(int(diameter), thickness));
    img->set_type(ui::Image::Type::Filled);
    img->set_fill_method(ui::Image::FillMethod::Radial360);
    img->set_fill_origin(2); // from the top
    img->set_fill_clockwise(true);
    img->set_raycast_target(false);
    return img;
}

} // namespace

// [SECTION] Template

SelectOne* SelectOne::Create(GameObject* parent, SelectUI* bar)
{
    GameObject* root = ui::ui_rect("ToggleDefault", parent, {{szone, UIGameLook::kCellHeight}});
    auto* bg = root->add_component<ui::Image>();
    bg->set_color(Color::white());

    // The toggle sits on its own object, away from the swatch's hit area, so a tap reaches only
    // the swatch's listener and the toggle is switched by the selection alone.
    GameObject* tog = ui::ui_rect("Toggle", root, {{10, 10}});
    auto* toggle = tog->add_component<ui::Toggle>();
    // The swatch's looks come from display and disable, not from the toggle's own tinting.
    toggle->set_tint_enabled(false);

    GameObject* size = ui::ui_rect("Size", root, {{UIGameLook::kScalePart, UIGameLook::kScalePart}, {0, 6}});
    auto* shadow = ui::ui_image("Shadow", size, {{180, 180}, {0, -4}}, kShadow, UIGameLook::FlowerSprite(180, 10));
    auto* border = ui::ui_image("FlowerBorder", size, {{176, 176}}, Color::white(), UIGameLook::FlowerSprite(176, 10));
    auto* flower = ui::ui_image("FlowerBg", size, {{164, 164}}, Color::white(), UIGameLook::FlowerSprite(164, 10));
    auto* track = filled_ring("ProgTrack", size, 150, 6, kTrack);
    auto* arc = filled_ring("ProgArc", size, 150, 6, kArc);
    auto* disc = ui::ui_image("Color", size, {{UIGameLook::kRing, UIGameLook::kRing}}, Color::white(),
                              ui::circle_sprite(int(UIGameLook::kRing)));
    auto* back = filled_ring("ProgBack", size, UIGameLook::kRing, 16, kGreyRing);
    auto* ring = filled_ring("Prog", size, UIGameLook::kRing, 16, {1, 1, 1, 0.5f});
    ui::Text* num = ui::ui_text("No", size, {{UIGameLook::kRing, 80}}, "", 54, Color::black());
    num->set_font_style(ui::FontStyle::Bold);
    num->set_raycast_target(false);
    // The finished mark: a check in the colour on a white dot in the middle of the disc.
    ui::Image* mark = ui::ui_image("Over", size, {{78, 78}}, Color::white(), ui::circle_sprite(78));
    ui::Text* check = ui::ui_icon("Check", mark->game_object(), {{78, 78}}, 0xf00c, 46, Color::white());
    check->set_raycast_target(false);
    ui::Image* plotBg = ui::ui_image("PlotBg", size, {{64, 64}, {64, 64}}, Color::white(), ui::circle_sprite(64));
    GameObject* iconGo = ui::ui_rect("PlotIcon", plotBg->game_object(), {{54, 54}});
    auto* icon = iconGo->add_component<ui::RawImage>();
    // Leaves out bg, the image on the root that carries the tap listener. The rings and both texts
    // have had their raycasts switched off already.
    for (ui::Graphic* g : std::initializer_list<ui::Graphic*>{shadow, border, flower, disc, mark, plotBg, icon})
        g->set_raycast_target(false);

    auto* one = root->add_component<SelectOne>();
    one->txtNo = num;
    one->toggle = toggle;
    one->imgBg = bg;
    one->imgColor = disc;
    one->imgProg = ring;
    one->imgProgBack = back;
    one->imgFlowerBg = flower;
    one->imgFlowerBorder = border;
    // overImg is the check, not the white dot behind it. Whoever shows, hides or fades the dot has
    // to go through the check's parent.
    one->overImg = check;
    one->sizeTrans = ui::rect_of(size);
    one->myRectTransform = ui::rect_of(root);
    one->plotBgImg = plotBg;
    one->plotIcon = icon;
    one->progArc = arc;
    one->progTrack = track;
    one->imgShadow = shadow;
    one->bar = bar;
    // A swatch may be made without a bar; it then has no parent rect or toggle group, and the
    // selection code skips its bar steps.
    if (bar && bar->parentRectTfm)
        one->parentTransform = bar->parentRectTfm;
    if (bar && bar->toggleGroup)
        toggle->set_group(bar->toggleGroup.get());

    // As the swatch starts: no grey ring, and its taps bound through the listener.
    back->set_enabled(false);
    show(mark->game_object(), false);
    show(plotBg->game_object(), false);
    auto* trigger = root->add_component<SwatchTrigger>();
    Handle<SelectOne> self(one);
    // Holds a handle instead of the bare pointer, so a tap arriving after the component is gone
    // does nothing.
    trigger->onClick = [self](GameObject* go) {
        if (auto* s = self.get())
            s->OnPointerClick(go);
    };
    return one;
}

// A swatch marked isFly removes itself as soon as it is disabled, without waiting for the end of
// its flight. Other swatches survive being disabled.
void SelectOne::on_disable()
{
    if (isFly)
        Destroy();
}

// Takes the whole object with its children, not just this component.
void SelectOne::Destroy()
{
    if (game_object())
        engine::destroy(game_object());
}

// [SECTION] Selection

void SelectOne::OnPointerClick(GameObject*)
{
    // A tap on a colour the bar reports as over is dropped before the selection or the time stamp
    // changes.
    SelectUI* b = bar.get();
    if (b && b->IsOver(no))
        return;
    if (auto_block_on()) {
        // Zero means that no time is noted yet, so only the first tap stamps it; later taps leave
        // it alone until it is zero again.
        if (CGameMain* game = CGameMain::inst.get(); game && game->nBlockChsTime == 0)
            game->nBlockChsTime = engine::Time::time();
    }
    OnValueChange(true, 1);
}

// Switching on moves the shared selection here: the previous swatch is dimmed, this one is lit,
// the bar may scroll, and the game is told last. Switching off touches only the toggle; the
// dimming is left to the next swatch selected.
void SelectOne::OnValueChange(bool isOn, int type)
{
    // Without focus the call has no effect at all, so the toggle and lastOne cannot drift apart.
    if (!engine::Engine::instance().focused())
        return;
    ui::Toggle* t = toggle.get();
    // Set without notification, so that this change does not raise the toggle's own event.
    if (t)
        t->set_is_on_without_notify(isOn);
    if (!isOn) {
        GameObject* mark = overImg ? overImg->game_object()->parent() : nullptr;
        // A swatch that shows its finished mark stays locked; the others become selectable again.
        if (t)
            t->set_interactable(!(mark && mark->active_self()));
        return;
    }
    // Must run before lastOne is overwritten. Selecting the same swatch again skips it, so the
    // swatch does not shrink first.
    if (SelectOne* last = lastOne.get(); last && last != this)
        last->disable();
    lastOne = this;
    lastOneId = no;
    display();
    if (t)
        t->set_interactable(false);

    // Type 3 selects without scrolling the bar; taps arrive as type 1.
    if (type != 3) {
        if (SelectUI* b = bar.get()) {
            float pos = b->PositionInView(*this);
            float v = b->parentRectTfm ? b->parentRectTfm->rect().width : 0;
            // Scrolls only for swatches near an edge. With szone taken as 200 and a view 1000
            // wide, pos 150 passes 150 with mode 1, pos 500 does nothing, and pos 900 passes 900 -
            // 800 = 100 with mode 2. Without a parent rect v is 0, and any pos beyond szone takes
            // the second branch.
            if (pos <= szone)
                b->FromTo(this, pos, 1);
            else if (pos > v - 2 * szone)
                b->FromTo(this, pos - (v - szone), 2);
        }
    }
    // Comes last, when lastOne and lastOneId already name this swatch.
    if (CGameMain* game = CGameMain::inst.get())
        game->showGroup(no);
}

// Converts before dividing, so 3 of 12 gives 0.25 and not 0; a max of 0 counts as no progress.
void SelectOne::updateValue(int min, int max) { updateValue(max != 0 ? float(min) / float(max) : 0.0f); }

// Drives both progress displays, the ring on the disc and the outer arc. SetProgress on its own
// moves only the arc.
void SelectOne::updateValue(float fraction)
{
    if (auto* ring = imgProg.get())
        ring->set_fill_amount(fraction);
    SetProgress(fraction);
}

void SelectOne::SetProgress(float fraction)
{
    if (auto* arc = progArc.get())
        arc->set_fill_amount(fraction);
}

// [SECTION] Looks

void SelectOne::SetAlpha(ui::Graphic* g, float a)
{
    if (g)
        g->set_alpha(a);
}

// The selected look: full size, progress ring visible, border in the disc's colour. disable is its
// counterpart.
void SelectOne::display()
{
    if (auto* s = sizeTrans.get()) {
        // Ends a scaling still under way from disable, so that two tweens do not pull on the same
        // transform.
        engine::TweenManager::kill(s);
        engine::do_scale(*s, 1.0f, 0.3f);
    }
    SetAlpha(imgProg.get(), 0.5f);
    if (auto* disc = imgColor.get())
        set_color(imgFlowerBorder, with_alpha(disc->color(), 1));
    set_color(imgFlowerBg, Color::white());
    SetAlpha(imgBg.get(), 1);
    SetAlpha(plotBgImg.get(), 1);
    if (auto* backing = plotBgImg.get())
        set_color(plotIcon, with_alpha(backing->color(), 1));
}

void SelectOne::disable()
{
    if (auto* s = sizeTrans.get()) {
        engine::TweenManager::kill(s);
        engine::do_scale(*s, 0.8f, 0.3f);
    }
    // Hides the ring by alpha only; its fill amount stays, so display can bring it back with the
    // right progress.
    SetAlpha(imgProg.get(), 0);
    set_color(imgFlowerBorder, Color::white());
    set_color(imgFlowerBg, Color::white());
    SetAlpha(imgBg.get(), 1);
}

void SelectOne::ShowFinishedMark(Color c)
{
    auto* check = overImg.get();
    if (!check)
        return;
    // A light colour's check is drawn a shade darker, so it stays visible on the white dot.
    float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    check->set_color(luma > 0.8f ? Color{c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a} : c);
    // Activates the dot that holds the check. OnValueChange reads this same state to keep a
    // finished swatch locked.
    show(check->game_object()->parent(), true);
}

// Clears the parts by colour and leaves the objects active. Except for imgBg, which only loses its
// alpha, the old colours are overwritten, so showing the swatch again means setting them anew.
void SelectOne::Hide()
{
    Color clear{1, 1, 1, 0};
    set_color(txtNo, clear);
    set_color(imgColor, clear);
    set_color(imgProg, clear);
    set_color(imgFlowerBorder, clear);
    set_color(imgFlowerBg, clear);
    set_color(plotIcon, clear);
    set_color(plotBgImg, clear);
    set_color(progArc, clear);
    set_color(progTrack, clear);
    set_color(imgShadow, clear);
    SetAlpha(imgBg.get(), 0);
}

// Takes over the number, the colour string and everything visible, down to the current scale. Bar,
// toggle state and position are not copied, so the caller has to place the copy.
void SelectOne::CopyLook(SelectOne const& from)
{
    no = from.no;
    strColor = from.strColor;
    // Copies colour, enabled and active state, and skips a pair when either side is missing.
    auto copy_graphic = [](auto const& to, auto const& src) {
        auto* d = to.get();
        auto* s = src.get();
        if (!d || !s)
            return;
        d->set_color(s->color());
        d->set_enabled(s->enabled());
        show(d->game_object(), s->game_object()->active_self());
    };
    copy_graphic(txtNo, from.txtNo);
    copy_graphic(imgBg, from.imgBg);
    copy_graphic(imgColor, from.imgColor);
    copy_graphic(imgProg, from.imgProg);
    copy_graphic(imgProgBack, from.imgProgBack);
    copy_graphic(imgFlowerBg, from.imgFlowerBg);
    copy_graphic(imgFlowerBorder, from.imgFlowerBorder);
    copy_graphic(plotBgImg, from.plotBgImg);
    copy_graphic(plotIcon, from.plotIcon);
    copy_graphic(progArc, from.progArc);
    copy_graphic(progTrack, from.progTrack);
    copy_graphic(imgShadow, from.imgShadow);
    if (txtNo && from.txtNo)
        txtNo->set_text(from.txtNo->text());
    if (imgProg && from.imgProg)
        imgProg->set_fill_amount(from.imgProg->fill_amount());
    if (progArc && from.progArc)
        progArc->set_fill_amount(from.progArc->fill_amount());
    if (overImg && from.overImg) {
        overImg->set_color(from.overImg->color());
        // The active state is that of the dot, one level above the check.
        show(overImg->game_object()->parent(), from.overImg->game_object()->parent()->active_self());
    }
    if (plotIcon && from.plotIcon)
        plotIcon->set_texture(from.plotIcon->texture());
    if (sizeTrans && from.sizeTrans)
        sizeTrans->set_local_scale(from.sizeTrans->local_scale());
}

// [SECTION] Fly-away

engine::Step SelectOne::flying(Handle<SelectOne> hideOne)
{
    ui::RectTransform* rt = myRectTransform.get();
    if (!rt)
        co_return;
    Vec2 at = rt->anchored_position();
    Vec2 to = at + Vec2{0, 500};
    float begin = engine::Time::time();
    if (SelectOne* h = hideOne.get())
        h->Hide();
    for (;;) {
        float t = engine::Time::time() - begin;
        // Grows with the square of the time, so the flight starts slowly and ends after about 0.58
        // s. At 0.3 s p is 0.27: 135 units up, with alpha at most 0.73.
        float p = 3 * t * t;
        if (auto* r = myRectTransform.get())
            r->set_anchored_position(Vec2::lerp(at, to, engine::clamp01(p)));
        for (ui::Graphic* g : std::initializer_list<ui::Graphic*>{
                 imgColor.get(), imgProg.get(), imgBg.get(), txtNo.get(), plotBgImg.get(), plotIcon.get(),
                 imgFlowerBorder.get(), imgFlowerBg.get(), progArc.get(), progTrack.get(), imgShadow.get()}) {
            // The minimum lets alpha only fall, so a part that was already invisible, such as the
            // ring of an unselected swatch, does not flash up.
            if (g)
                g->set_alpha(std::min(g->alpha(), 1 - p));
        }
        if (p >= 1) {
            if (SelectOne* h = hideOne.get()) {
                set_color(h->imgFlowerBorder, Color::white());
                set_color(h->imgFlowerBg, Color::white());
            }
            // Called before Destroy, after which the coroutine returns without touching the swatch
            // again.
            if (CGameMain* game = CGameMain::inst.get())
                game->DelaySelect();
            Destroy();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// Plays the finish of a colour in two stages: the swatch takes on its finished look and rises 200
// while shrinking to 0.6 of its scale, then it slides 900 to the right and is destroyed.
engine::Step SelectOne::flying2(Handle<SelectOne> addOne)
{
    ui::RectTransform* rt = myRectTransform.get();
    if (!rt)
        co_return;
    Vec2 at = rt->anchored_position();
    Vec2 to = at + Vec2{0, 200};
    Vec3 scaleFrom = rt->local_scale();
    Vec3 scaleTo = scaleFrom * 0.6f;
    Vec2 ringFrom{UIGameLook::kRing, UIGameLook::kRing};
    Vec2 ringTo{0, 0};
    float begin = engine::Time::time();

    // The finished look.
    Color c = ui::hex_color(strColor);
    set_color(imgColor, c);
    if (auto* ring = imgProg.get()) {
        ui::rect_of(ring)->set_size_delta(ringFrom);
        ring->set_color({1, 1, 1, 0.5f});
        ring->set_fill_amount(1);
    }
    if (auto* back = imgProgBack.get()) {
        back->set_enabled(true);
        back->set_color(Color::white());
    }
    set_color(imgFlowerBorder, Color::white());
    set_color(imgFlowerBg, Color::white());
    // The number gives way to the check, which sits in the middle of the disc too.
    if (auto* num = txtNo.get())
        num->set_text("");
    ShowFinishedMark(c);
    show(progArc, false);
    show(progTrack, false);
    if (auto* t = toggle.get())
        t->set_interactable(false);

    for (;;) {
        float t = engine::Time::time() - begin;
        // Reaches 1 after about 0.32 s, faster than the 3 * t * t used for the slide.
        float p = 10 * t * t;
        float k = engine::clamp01(p);
        if (auto* r = myRectTransform.get()) {
            r->set_anchored_position(Vec2::lerp(at, to, k));
            r->set_local_scale(Vec3::lerp(scaleFrom, scaleTo, k));
        }
        if (auto* ring = imgProg.get())
            ui::rect_of(ring)->set_size_delta(Vec2::lerp(ringFrom, ringTo, k));
        // With the 1.4 an opaque disc stays opaque until p passes 0.4, at 0.2 s, and is still at
        // about 0.4 when the stage ends, so it can be seen during the slide.
        if (auto* disc = imgColor.get())
            disc->set_alpha(std::min(disc->alpha(), 1.4f - p));
        if (auto* bg = imgBg.get())
            bg->set_alpha(std::min(bg->alpha(), p));
        for (ui::Graphic* g : std::initializer_list<ui::Graphic*>{overImg.get(), plotBgImg.get(), plotIcon.get()}) {
            if (g)
                g->set_alpha(std::min(g->alpha(), 1.4f - p));
        }
        // The dot is not among the fields, so it is reached as the check's parent and faded in
        // step with it.
        if (auto* mark = overImg.get())
            if (auto* dot = mark->game_object()->parent()->get_component<ui::Image>())
                dot->set_alpha(std::min(dot->alpha(), 1.4f - p));
        if (p >= 1)
            break;
        co_await engine::NextFrame{};
    }

    // Called once between the stages, while this swatch still exists and has its slide ahead.
    if (SelectUI* b = bar.get())
        b->ShowData(false, -1, 1, false);
    // Reads the position again, so the slide begins where the rise really ended; the computed
    // target serves only if the transform is gone.
    at = myRectTransform ? myRectTransform->anchored_position() : to;
    to = at + Vec2{900, 0};
    begin = engine::Time::time();
    for (;;) {
        // Waits before the first move, so the slide starts in the frame after ShowData.
        co_await engine::NextFrame{};
        float t = engine::Time::time() - begin;
        float p = 3 * t * t;
        if (auto* r = myRectTransform.get())
            r->set_anchored_position(Vec2::lerp(at, to, engine::clamp01(p)));
        if (p >= 1) {
            // The game hears of the finish only when the slide is over, about 0.58 s after it
            // began.
            if (CGameMain* game = CGameMain::inst.get())
                game->GetneonNow(true);
            Destroy();
            co_return;
        }
    }
}

// [SECTION] Drags pass through

namespace {

// Begins at the parent, because the swatch's own object handles H as well: starting there would
// find this trigger again and call it without end.
template<typename H, typename Fn>
void pass_up(GameObject* self, Fn&& fn)
{
    if (GameObject* parent = self ? self->parent() : nullptr)
        ui::events::execute_hierarchy<H>(parent, fn);
}

} // namespace

// The trigger receives the drag events itself, so every phase has to be handed on, from this first
// one to the end; otherwise a handler above would see only part of the gesture.
void SwatchTrigger::on_initialize_potential_drag(ui::PointerEventData& e)
{
    pass_up<ui::IInitializePotentialDragHandler>(
        game_object(), [&](ui::IInitializePotentialDragHandler& h) { h.on_initialize_potential_drag(e); });
}

void SwatchTrigger::on_begin_drag(ui::PointerEventData& e)
{
    pass_up<ui::IBeginDragHandler>(game_object(), [&](ui::IBeginDragHandler& h) { h.on_begin_drag(e); });
}

void SwatchTrigger::on_drag(ui::PointerEventData& e)
{
    pass_up<ui::IDragHandler>(game_object(), [&](ui::IDragHandler& h) { h.on_drag(e); });
}

void SwatchTrigger::on_end_drag(ui::PointerEventData& e)
{
    pass_up<ui::IEndDragHandler>(game_object(), [&](ui::IEndDragHandler& h) { h.on_end_drag(e); });
}

// Passed on as well, so that scrolling over a swatch reaches a scroll handler above it.
void SwatchTrigger::on_scroll(ui::PointerEventData& e)
{
    pass_up<ui::IScrollHandler>(game_object(), [&](ui::IScrollHandler& h) { h.on_scroll(e); });
}
