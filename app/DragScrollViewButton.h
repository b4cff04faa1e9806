#pragma once
// Drag forwarders for cells inside a nested list: a cell that takes taps through the pointer
// event hub would keep every drag for itself, so it passes the four drag events on, first to
// the scroll view that holds it, then to the hand-off component of the inner list above it.
// DragScrollViewCheckTable passes them only to the hand-off component the scene gives it (a tab
// strip over an inner list).

#include "app/DragScrollViewCheck.h"

#include "engine/core/GameObject.h"

template<typename Check>
class DragScrollViewButton : public EventTriggerListener {
public:
    engine::Handle<engine::ui::ScrollRect> scroll;
    engine::Handle<Check> scrollCheck;

    void on_initialize_potential_drag(engine::ui::PointerEventData& e) override
    {
        forward(e, &engine::ui::ScrollRect::on_initialize_potential_drag, &Check::on_initialize_potential_drag);
    }
    void on_begin_drag(engine::ui::PointerEventData& e) override
    {
        forward(e, &engine::ui::ScrollRect::on_begin_drag, &Check::on_begin_drag);
    }
    void on_drag(engine::ui::PointerEventData& e) override
    {
        forward(e, &engine::ui::ScrollRect::on_drag, &Check::on_drag);
    }
    void on_end_drag(engine::ui::PointerEventData& e) override
    {
        forward(e, &engine::ui::ScrollRect::on_end_drag, &Check::on_end_drag);
    }

protected:
    void start() override { Find(); }
    void on_enable() override
    {
        if (!scrollCheck)
            Find();
    }

private:
    void Find()
    {
        scroll = game_object()->template get_component_in_parent<engine::ui::ScrollRect>();
        engine::GameObject* parent = game_object()->parent();
        scrollCheck = parent ? parent->template get_component_in_parent<Check>() : nullptr;
    }
    template<typename ScrollFn, typename CheckFn>
    void forward(engine::ui::PointerEventData& e, ScrollFn scrollFn, CheckFn checkFn)
    {
        if (auto* s = scroll.get())
            (s->*scrollFn)(e);
        if (auto* c = scrollCheck.get())
            (c->*checkFn)(e);
    }
};

using DragScrollViewButtonCheck = DragScrollViewButton<DragScrollViewCheck>;
using DragScrollViewButtonFeatured = DragScrollViewButton<DragScrollViewFeatured>;
using DragScrollViewButtonCheckMy = DragScrollViewButton<DragScrollViewCheckMy>;

class DragScrollViewCheckTable : public EventTriggerListener {
public:
    engine::Handle<DragScrollViewCheck> scrollCheck;

    void on_initialize_potential_drag(engine::ui::PointerEventData& e) override
    {
        if (auto* c = scrollCheck.get())
            c->on_initialize_potential_drag(e);
    }
    void on_begin_drag(engine::ui::PointerEventData& e) override
    {
        if (auto* c = scrollCheck.get())
            c->on_begin_drag(e);
    }
    void on_drag(engine::ui::PointerEventData& e) override
    {
        if (auto* c = scrollCheck.get())
            c->on_drag(e);
    }
    void on_end_drag(engine::ui::PointerEventData& e) override
    {
        if (auto* c = scrollCheck.get())
            c->on_end_drag(e);
    }
};
