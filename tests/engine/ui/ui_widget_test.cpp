// Toggles and their groups, the slider and the input field.

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace cbn_test {
namespace {

using namespace engine::ui;
using engine::Vec2;

// Drives toggles, a slider and an input field with taps, drags and typed text, and compares their
// state with what their listeners were told. The canvas matches the window size, so its centre is
// at (540, 960) in pointer coordinates and a widget at x = 200 is tapped at 540 + 200. Listeners
// are attached after set-up, so the recorded changes come from the test's own steps.
class UiWidgets : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        make_canvas(1080, 1920);
    }
    Toggle* toggle(std::string name, Vec2 pos, ToggleGroup* group)
    {
        auto* go = make_rect(name, canvas->game_object(), {150, 150}, pos);
        go->add_component<engine::ui::Image>();
        auto* check = make_rect("Check", go, {100, 100});
        auto* t = go->add_component<Toggle>();
        // The check mark is a separate image, so its enabled flag shows the toggle's state while
        // the background stays visible.
        t->set_graphic(check->add_component<engine::ui::Image>());
        t->set_group(group);
        return t;
    }
};

TEST_F(UiWidgets, ToggleGroupKeepsOneOnUnlessSwitchOffIsAllowed)
{
    auto* group = make_rect("Group", canvas->game_object(), {10, 10})->add_component<ToggleGroup>();
    Toggle* a = toggle("A", {-200, 0}, group);
    Toggle* b = toggle("B", {200, 0}, group);
    std::vector<std::pair<char, bool>> changes;
    a->on_value_changed().add_listener([&](bool on) { changes.push_back({'a', on}); });
    b->on_value_changed().add_listener([&](bool on) { changes.push_back({'b', on}); });

    a->set_is_on(true); // from code, still notified
    EXPECT_EQ(changes, (std::vector<std::pair<char, bool>>{{'a', true}}));
    EXPECT_TRUE(a->graphic()->enabled());
    EXPECT_FALSE(b->graphic()->enabled());

    tap({540 + 200, 960});
    EXPECT_TRUE(b->is_on());
    EXPECT_FALSE(a->is_on());
    // One tap adds two changes to the first: b goes on and a, in the same group, goes off.
    EXPECT_EQ(changes.size(), 3u);

    tap({540 + 200, 960}); // the last one on stays on
    EXPECT_TRUE(b->is_on());

    group->set_allow_switch_off(true);
    tap({540 + 200, 960});
    EXPECT_FALSE(b->is_on());
    EXPECT_FALSE(group->any_toggles_on());

    a->set_is_on_without_notify(true);
    // The last record is still b going off, so the silent switch added nothing.
    EXPECT_EQ(changes.back(), (std::pair<char, bool>{'b', false}));
}

TEST_F(UiWidgets, SliderFollowsThePointerAndShowsItsValue)
{
    auto* go = make_rect("Slider", canvas->game_object(), {800, 60});
    go->add_component<engine::ui::Image>();
    auto* area = make_rect("FillArea", go, {0, 0});
    rect_of(area)->stretch_to_parent();
    auto* fill = make_rect("Fill", area, {0, 0});
    auto* slider = go->add_component<Slider>();
    slider->set_fill_rect(rect_of(fill));
    slider->set_range(0, 10);
    slider->set_whole_numbers(true);
    // Outside the range of 0 to 10, so a listener that never ran would be noticed.
    float seen = -1;
    slider->on_value_changed().add_listener([&](float v) { seen = v; });

    tap({540 + 200, 960}); // three quarters along
    // The slider runs from 140 to 940, so 740 is 600 / 800 = 0.75 of the way: 7.5, rounded to 8.
    EXPECT_FLOAT_EQ(slider->value(), 8);
    EXPECT_FLOAT_EQ(seen, 8);
    // The fill is sized through its right anchor, 8 / 10 of the area.
    EXPECT_FLOAT_EQ(rect_of(fill)->anchor_max().x, 0.8f);

    // Ends at x = 140, the slider's left end.
    drag({540, 960}, {540 - 400, 960}, 4);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->set_value(25);
    // Values beyond the range are clamped to its end.
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_FLOAT_EQ(rect_of(fill)->anchor_max().x, 1);
}

TEST_F(UiWidgets, InputFieldTakesTypedTextWhileFocused)
{
    auto* go = make_rect("Input", canvas->game_object(), {600, 120});
    go->add_component<engine::ui::Image>();
    auto* label = make_rect("Text", go, {580, 100})->add_component<Text>();
    auto* hint = make_rect("Placeholder", go, {580, 100})->add_component<Text>();
    hint->set_text("Name");
    auto* field = go->add_component<InputField>();
    field->set_text_component(label);
    field->set_placeholder(hint);
    // The limit counts characters, not bytes: "你好ab" is four, though it takes eight bytes in
    // UTF-8.
    field->set_character_limit(5);
    std::vector<std::string> values, ends;
    field->on_value_changed().add_listener([&](std::string const& s) { values.push_back(s); });
    field->on_end_edit().add_listener([&](std::string const& s) { ends.push_back(s); });

    // Nothing has focus yet, so this text must not reach the field.
    input.text = "ignored";
    frames(1);
    // Cleared so that later frames do not type the same text again.
    input.text.clear();
    EXPECT_TRUE(field->text().empty());

    tap({540, 960});
    EXPECT_TRUE(field->is_focused());
    input.text = "你好ab";
    frames(1);
    // The c is the fifth character and fits, d, e and f are refused, and the backspace then
    // removes the c.
    input.text = "cdef\b";
    frames(1);
    input.text.clear();
    EXPECT_EQ(field->text(), "你好ab");
    EXPECT_EQ(label->text(), "你好ab");
    EXPECT_FALSE(hint->enabled());
    // One notification per accepted character and one for the backspace; the refused characters
    // give none.
    EXPECT_EQ(values, (std::vector<std::string>{"你", "你好", "你好a", "你好ab", "你好abc", "你好ab"}));

    tap({100, 100}); // elsewhere: focus goes
    EXPECT_FALSE(field->is_focused());
    // Editing ends once, when focus goes, and reports the final text.
    EXPECT_EQ(ends, (std::vector<std::string>{"你好ab"}));
}

} // namespace
} // namespace cbn_test
