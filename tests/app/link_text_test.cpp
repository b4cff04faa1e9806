// Texts that act as links: marked-up links in blue that report their target when tapped, and
// underlined texts that act as one button.

#include "app/HerfLinkText.h"
#include "app/UnderLineBtn.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace cbn_test {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Text;

// Puts texts on a 1080 by 1920 canvas and taps them at window points. Link targets from all texts
// of a test are gathered in clicked, in tap order.
class LinkTexts : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        make_canvas(1080, 1920);
    }

    // Runs a frame and asks for the mesh before returning, so that a test can read hrefInfos() and
    // its boxes straight away.
    HerfLinkText* link_text(std::string const& text, Vec2 size = {900, 300})
    {
        GameObject* go = make_rect("Link", canvas->game_object(), size);
        auto* t = go->add_component<HerfLinkText>();
        t->set_font_size(40);
        t->set_text(text);
        t->onHrefClick().add_listener([this](std::string const& name) { clicked.push_back(name); });
        frames(1);
        t->mesh();
        return t;
    }
    // The window point of a local point of a text.
    static Vec2 screen_of(Text* t, Vec2 local)
    {
        auto p = rect_of(t)->transform_point({local.x, local.y, 0});
        return {p.x, p.y};
    }

    // The text is complete before UnderLineBtn is added, and two frames pass before a test reads
    // lines().
    UnderLineBtn* underlined(std::string const& text, float font_size,
                             engine::ui::TextAnchor a = engine::ui::TextAnchor::UpperLeft)
    {
        GameObject* go = make_rect("Under", canvas->game_object(), {600, 300});
        auto* t = go->add_component<Text>();
        t->set_font_size(font_size);
        t->set_alignment(a);
        t->set_text(text);
        auto* u = go->add_component<UnderLineBtn>();
        frames(2);
        return u;
    }
    static std::vector<std::string> child_names(GameObject* go)
    {
        std::vector<std::string> names;
        // A child being destroyed can still be listed, so it is skipped; otherwise replaced
        // underlines would be counted with the new ones.
        for (auto const& c : go->children())
            if (!c->is_destroying())
                names.push_back(c->name());
        return names;
    }

    std::vector<std::string> clicked;
};

TEST_F(LinkTexts, MarkUpBecomesBlueTextWithVertexRanges)
{
    HerfLinkText* t = link_text("Read <a herf=terms>the terms</a> now");
    EXPECT_EQ(t->outputText(), "Read <color=blue>the terms</color> now");
    ASSERT_EQ(t->hrefInfos().size(), 1u);
    EXPECT_EQ(t->hrefInfos()[0].name, "terms");
    // Mark-up characters count as well: "Read " is 5 and "<color=blue>" 12, so the link starts at
    // 17 * 4 = 68. Its 9 characters end at 26 * 4 - 1 = 103, the last vertex included.
    EXPECT_EQ(t->hrefInfos()[0].startIndex, 68);
    EXPECT_EQ(t->hrefInfos()[0].endIndex, 103);
    // The text as authored stays available beside the converted one.
    EXPECT_EQ(t->GetHyperlinkInfo(), "Read <a herf=terms>the terms</a> now");

    struct Case {
        // A target is whatever stands between "herf=" and ">", quotes included, but it may be
        // neither empty nor contain a space. That rules out the outer opening in "<a herf=<a
        // herf=y>", and the search goes on to find the inner one.
        char const* authored;
        char const* shown;
        std::vector<std::string> targets;
    };
    Case const cases[] = {
        {"<a herf=\"x\">q</a>", "<color=blue>q</color>", {"\"x\""}},
        {"<a href=x>q</a>", "<a href=x>q</a>", {}},
        {"plain text", "plain text", {}},
        {"<a herf=a b>q</a>", "<a herf=a b>q</a>", {}},
        {"<a herf=>q</a>", "<a herf=>q</a>", {}},
        {"<a herf=x>no end", "<a herf=x>no end", {}},
        {"<a herf=<a herf=y>q</a>", "<a herf=<color=blue>q</color>", {"y"}},
        {"<a herf=x>1</a></a><a herf=z>2</a>", "<color=blue>1</color></a><color=blue>2</color>", {"x", "z"}},
        {"<a herf=a>一</a>和<a herf=b>二\n三</a>", "<color=blue>一</color>和<color=blue>二\n三</color>", {"a", "b"}},
    };
    // One text object serves all cases, so each new text has to replace the links of the one
    // before. The check after the loop reads what the last case left behind, so that case must
    // stay last.
    for (auto const& c : cases) {
        t->set_text(c.authored);
        EXPECT_EQ(t->outputText(), c.shown) << c.authored;
        std::vector<std::string> targets;
        for (auto const& info : t->hrefInfos())
            targets.push_back(info.name);
        EXPECT_EQ(targets, c.targets) << c.authored;
    }
    // Chinese counts one character (four vertices) per code point.
    EXPECT_EQ(t->hrefInfos()[1].startIndex, 4 * (12 + 1 + 8 + 1 + 12));
}

TEST_F(LinkTexts, ALongLinkTextIsReadInOnePass)
{
    // Downloaded texts can be long; a backtracking matcher recursed once per character of a
    // link's text and overflowed the stack on 200,000.
    HerfLinkText* t = link_text("short");
    std::string body(200000, 'a');
    // Called directly, GetOutputText() also refills hrefInfos(), which the next lines read.
    EXPECT_EQ(t->GetOutputText("<a herf=t>" + body + "</a>"), "<color=blue>" + body + "</color>");
    ASSERT_EQ(t->hrefInfos().size(), 1u);
    // 12 characters of opening mark-up and 200000 of text give 200012 * 4 - 1 = 800047.
    EXPECT_EQ(t->hrefInfos()[0].endIndex, (12 + 200000) * 4 - 1);

    // None of the 20000 openings is a link: each target but the last would contain a space, and
    // the last is empty. Scanning to the end anew from each one would take time growing with the
    // square of their number.
    std::string opens;
    for (int i = 0; i < 20000; ++i)
        opens += "<a herf=";
    EXPECT_EQ(t->GetOutputText(opens + ">x"), opens + ">x");
    EXPECT_TRUE(t->hrefInfos().empty());
}

TEST_F(LinkTexts, TapsReportTheLinkUnderTheFinger)
{
    HerfLinkText* t = link_text("Go <a herf=first>first</a> or <a herf=second>second</a>.");
    ASSERT_EQ(t->hrefInfos().size(), 2u);
    ASSERT_EQ(t->hrefInfos()[1].boxes.size(), 1u);
    // The second link is tapped first, so a report that merely followed the order of the list
    // would fail.
    tap(screen_of(t, t->hrefInfos()[1].boxes[0].center()));
    EXPECT_EQ(clicked, (std::vector<std::string>{"second"}));
    tap(screen_of(t, t->hrefInfos()[0].boxes[0].center()));
    EXPECT_EQ(clicked.back(), "first");
    // Outside every link: nothing.
    tap(screen_of(t, t->hrefInfos()[0].boxes[0].min() - Vec2{30, 0}));
    // The tap 30 units left of the first link's box added nothing to the two earlier reports.
    EXPECT_EQ(clicked.size(), 2u);

    HerfLinkText* plain = link_text("no links at all");
    EXPECT_TRUE(plain->hrefInfos().empty());
}

TEST_F(LinkTexts, AWrappedLinkHasARectanglePerLine)
{
    // A width of 300 is too narrow for the sentence at font size 40, so the link breaks across
    // lines.
    HerfLinkText* t = link_text("Start <a herf=wrap>a long link that wraps</a>", {300, 400});
    ASSERT_EQ(t->hrefInfos().size(), 1u);
    auto const& boxes = t->hrefInfos()[0].boxes;
    ASSERT_GE(boxes.size(), 2u);
    // Local y grows upwards, so a lower line has the smaller value.
    EXPECT_LT(boxes[1].y, boxes[0].y); // the second line is lower
    for (auto const& b : boxes) {
        tap(screen_of(t, b.center()));
        EXPECT_EQ(clicked.back(), "wrap");
    }
    // One report per tap: a box that answered twice, or not at all, would break the equality.
    EXPECT_EQ(clicked.size(), boxes.size());
}

TEST_F(LinkTexts, UnderlinesFollowLinesAndFontSize)
{
    struct Case {
        float font_size;
        float height;
    };
    // The stroke is a tenth of the font size with the fraction dropped, but at least 1: 36 gives
    // 3.6 and so 3, while 8 gives 0.8 and is raised to 1.
    for (Case c : {Case{36, 3}, Case{8, 1}, Case{40, 4}}) {
        UnderLineBtn* u = underlined("underlined", c.font_size);
        ASSERT_EQ(u->lines().size(), 1u);
        EXPECT_FLOAT_EQ(rect_of(u->lines()[0].get())->size().y, c.height) << c.font_size;
        EXPECT_GT(rect_of(u->lines()[0].get())->size().x, 1);
    }

    UnderLineBtn* u = underlined("one\ntwo", 40);
    EXPECT_EQ(child_names(u->game_object()), (std::vector<std::string>{"underline0", "underline1"}));
    auto* first = rect_of(u->lines()[0].get());
    auto* second = rect_of(u->lines()[1].get());
    EXPECT_LT(second->anchored_position().y, first->anchored_position().y);
    // Under the text, not through it: the top line's stroke sits at its line's bottom.
    auto const& line0 = u->game_object()->get_component<Text>()->lines()[0];
    // top_y is the line's upper edge, so taking the height off gives its lower edge.
    EXPECT_FLOAT_EQ(first->anchored_position().y, line0.top_y - line0.height);

    // Going from two lines to one has to remove underline1 as well as redraw underline0.
    u->SetTextString("one line");
    frames(2);
    EXPECT_EQ(child_names(u->game_object()), (std::vector<std::string>{"underline0"}));
}

TEST_F(LinkTexts, PressingDimsTheUnderlinesAndTheButtonCallsClickEvent)
{
    UnderLineBtn* u = underlined("press me", 40, engine::ui::TextAnchor::MiddleCenter);
    ASSERT_EQ(u->lines().size(), 1u);
    // A function rather than a stored value, because the stroke's pixel must be read afresh after
    // each press and release.
    auto alpha = [&] { return u->lines()[0]->sprite()->texture->image().pixel(0, 0).a; };
    EXPECT_EQ(alpha(), 255);
    // A centred text's stroke is centred under it.
    EXPECT_FLOAT_EQ(rect_of(u->lines()[0].get())->anchored_position().x, 0);

    int clicks = 0;
    Vec2 centre = rect_of(u)->world_rect().center();
    press(centre);
    // 0.7 * 255 is 178.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(alpha(), 0.7 * 255, 1);
    release();
    EXPECT_EQ(alpha(), 255);
    EXPECT_EQ(clicks, 0); // no ClickEvent set: the click calls nothing

    u->ClickEvent() = [&] { ++clicks; };
    for (int i = 0; i < 3; ++i)
        tap(centre);
    EXPECT_EQ(clicks, 3);
    // Dimming that built up over the three taps would leave about 0.343 * 255, or 87.
    EXPECT_EQ(alpha(), 255); // presses do not wear the alpha down
}

} // namespace
} // namespace cbn_test
