// ToggleBtn: the stored on/off button: its key, the 0.5 s gap between accepted taps, and what
// one-way and two-way toggles store and report.

#include "screens/ToggleBtn.h"
#include "tests/engine/ui/UiTestSupport.h"

#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace cbn_test {
namespace {

class ToggleBtnTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        make_canvas(1080, 1920);
    }
    ToggleBtn* make(std::string const& name, bool one_way, std::vector<bool>& reports)
    {
        GameObject* go = make_rect(name, canvas->game_object(), {200, 120});
        auto* face = go->add_component<engine::ui::Image>();
        go->add_component<engine::ui::Button>()->set_target_graphic(face);
        auto* toggle = go->add_component<ToggleBtn>();
        toggle->sid = "3";
        toggle->oneWayToggle = one_way;
        toggle->onClickCallback = [&reports](bool on) { reports.push_back(on); };
        toggle->InitBtn();
        toggle->InitBtn(); // a second set-up binds no second listener
        return toggle;
    }
    void click(ToggleBtn* t) { tap(rect_of(t)->world_rect().center()); }
};

TEST_F(ToggleBtnTest, TwoWayToggleFlipsAndIgnoresTapsCloserThanHalfASecond)
{
    std::vector<bool> reports;
    ToggleBtn* t = make("likeBtn", false, reports);
    EXPECT_EQ(t->keyName, "likeBtn_3");
    t->RefreshState();
    EXPECT_EQ(t->animState, "normal");
    EXPECT_FALSE(t->IsChecked());

    click(t);
    seconds(0.4f);
    click(t);
    EXPECT_TRUE(t->IsChecked());
    EXPECT_EQ(t->animState, "toselected");
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(engine::Preferences::instance().get_int("likeBtn_3", -1), 1);

    seconds(0.2f);
    click(t);
    EXPECT_FALSE(t->IsChecked());
    EXPECT_EQ(t->animState, "tonormal");
    EXPECT_EQ(reports, (std::vector<bool>{true, true}));
}

TEST_F(ToggleBtnTest, OneWayToggleOnlyTurnsOnAndSaysWhetherThisTapDidIt)
{
    std::vector<bool> reports;
    ToggleBtn* t = make("starBtn", true, reports);
    click(t);
    EXPECT_TRUE(t->IsChecked());
    seconds(0.6f);
    click(t);
    EXPECT_TRUE(t->IsChecked());
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));

    // The state survives in the store: a fresh button shows it without animating.
    std::vector<bool> none;
    ToggleBtn* again = make("starBtn", true, none);
    again->RefreshState();
    EXPECT_EQ(again->animState, "selected");
}

} // namespace
} // namespace cbn_test
