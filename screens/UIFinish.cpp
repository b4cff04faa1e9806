// UIFinish: the completion screen.
//
// [SECTION] Building      [SECTION] Hooks      [SECTION] Opening and closing
// [SECTION] Buttons       [SECTION] Comic pictures
//
// The layout: the close button and the replay button in the top corners of the screen; the
// picture, the save and story buttons and Next in a 1080 x 1920 column in the middle, placed
// from its top, so phones and tablets show the same arrangement.

#include "screens/UIFinish.h"

#include "app/CFunc.h"
#include "app/EventTriggerListener.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "content/XMLRoot.h"
#include "content/levelXML.h"
#include "data/UserData.h"
#include "painting/CGameMain.h"
#include "painting/CSaveImage.h"
#include "painting/UIGame.h"
#include "painting/seams/StoryLines.h"
#include "platform/CAnalytics.h"
#include "screens/seams/ComicStory.h"

#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

#include <algorithm>

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Vec2;

namespace {

// Heights in the column are measured from its top edge and go negative downwards, so the button
// row at -1296 and Next at -1560 both lie within the 1920.
constexpr float kColumnWidth = 1080;
constexpr float kColumnHeight = 1920;
constexpr float kFrameCentreY = -700;
constexpr float kButtonRowY = -1296;
// Half the distance between the save and story buttons when both show: centres at -126 and 126
// with widths of 236 leave a gap of 16.
constexpr float kPlotOffsetX = 126;
constexpr float kRowButtonWidth = 236;
constexpr float kNextY = -1560;
constexpr float kTopRowY = -100;
constexpr float kBackground = 242 / 255.0f;

// A rounded button of `face` colour; the touch area is at least a touch target tall.
ui::Button* pill_button(std::string name, GameObject* parent, ui::Place place, Color face)
{
    place.size.y = std::max(place.size.y, UILook::kTouch);
    GameObject* go = ui::ui_rect(std::move(name), parent, place);
    // The face uses the height after it was raised, and half of it as the radius, so the ends are
    // full half circles: a height of 120 gives a radius of 60.
    ui::Image* img = ui::ui_rounded("Face", go, {place.size}, face, int(place.size.y / 2));
    auto* button = go->add_component<ui::Button>();
    button->set_target_graphic(img);
    return button;
}

// A round white button with a soft shadow and a glyph.
ui::Button* round_button(std::string name, GameObject* parent, ui::Place place, char32_t glyph, float glyph_size)
{
    GameObject* go = ui::ui_rect(std::move(name), parent, place);
    float d = place.size.x;
    // The shadow is 8 wider than the face and 5 lower. It therefore shows 4 at the sides and 9
    // below, and stays hidden behind the face at the top.
    ui::ui_image("Shadow", go, {{d + 8, d + 8}, {0, -5}}, {0, 0, 0, 0.10f}, ui::circle_sprite(int(d + 8)))
        ->set_raycast_target(false);
    ui::Image* face = ui::ui_image("Face", go, {{d, d}}, Color::white(), ui::circle_sprite(int(d)));
    ui::ui_icon("Icon", go, {{d, d}}, glyph, glyph_size, UILook::TextDark())->set_raycast_target(false);
    auto* button = go->add_component<ui::Button>();
    button->set_target_graphic(face);
    return button;
}

ui::Text* caption(GameObject* parent, Vec2 size, float font, Color color)
{
    ui::Text* t = ui::ui_text("Text", parent, {size}, "", font, color);
    // The text lies over a button, so it must not take the touch meant for it.
    t->set_raycast_target(false);
    return t;
}

// Takes a null component, as an expired handle gives, and leaves an object alone that is already
// in the wanted state.
void show(engine::Component* c, bool on)
{
    if (GameObject* go = c ? c->game_object() : nullptr; go && go->active_self() != on)
        go->set_active(on);
}

// InitFinish switches the painting's camera off and Close switches it on again. A way of leaving
// the page that skipped Close would leave the camera off.
void set_main_camera(bool on)
{
    if (engine::Camera* camera = CGameMain::MainCamera())
        camera->set_enabled(on);
}

CAnalytics* analytics() { return CAnalytics::inst.get(); }

bool contains(std::vector<int> const& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Gives empty text when no ComicStory is registered, so callers can use the result without a test
// of their own.
std::string comics_pic_info(levelXML const& entry)
{
    auto* story = engine::seam<ComicStory>();
    return story ? story->GetComicsPicInfo(entry) : "";
}

std::string closing_block(levelXML const& entry)
{
    auto* story = engine::seam<ComicStory>();
    return story ? story->GetPlotAnimationName(entry, false) : "";
}

void play_comic_plot(std::string const& object, std::string const& block)
{
    if (auto* story = engine::seam<ComicStory>())
        story->PlayComicPlot(object, block);
}

} // namespace

// [SECTION] Building

UIFinish* UIFinish::Create(GameObject* parent)
{
    // Only the widgets are made here. The main captions are empty and the buttons do nothing until
    // initOnce runs on the first InitFinish.
    GameObject* root = ui::ui_stretch("UIFinish", parent);
    // The opaque page takes the touches meant for the painting behind it.
    root->add_component<ui::Image>()->set_color({kBackground, kBackground, kBackground, 1});
    auto* finish = root->add_component<UIFinish>();

    // [Top row] Close (left) with its caption, replay (right).
    ui::Button* close = pill_button("FinishCloseBtn", root, {{240, 120}, {150, kTopRowY}, {0, 1}}, Color::white());
    ui::ui_icon("Icon", close->game_object(), {{60, 60}, {-72, 0}}, 0xf053, 40, UILook::TextDark())
        ->set_raycast_target(false);
    ui::Text* back = caption(close->game_object(), {150, 100}, UILook::kBody, UILook::TextDark());
    ui::rect_of(back)->set_anchored_position({24, 0});
    finish->FinishCloseBtn = close;
    finish->txtFanhui = back;
    finish->btnPlaymc = round_button("btnPlaymc", root, {{120, 120}, {-90, kTopRowY}, {1, 1}}, 0xf01e, 50);

    // [Column] The picture, the save and story buttons, Next.
    GameObject* column = ui::ui_rect("content", root, {{kColumnWidth, kColumnHeight}});
    GameObject* frame = ui::ui_rect("svgRect", column, {{kFrameSide, kFrameSide}, {0, kFrameCentreY}, {0.5f, 1}});
    ui::Image* shadow = ui::ui_rounded("Shadow", frame, {{kFrameSide, kFrameSide}, {0, -8}}, {0, 0, 0, 0.08f}, 16);
    shadow->set_raycast_target(false);
    // The shadow is stretched to the frame instead of keeping a fixed size, so it follows when
    // InitFinish resizes the frame. The offsets let it reach 8 past the sides and 16 below, level
    // with the top.
    ui::rect_of(shadow)->stretch_to_parent();
    ui::rect_of(shadow)->set_offset_min({-8, -16});
    ui::rect_of(shadow)->set_offset_max({8, 0});
    GameObject* picture = ui::ui_stretch("rawSvg", frame);
    auto* raw = picture->add_component<ui::RawImage>();
    raw->set_raycast_target(false);
    finish->svgRect = ui::rect_of(frame);
    finish->rawSvg = raw;

    ui::Button* save =
        pill_button("btnSavepic", column, {{kRowButtonWidth, 120}, {0, kButtonRowY}, {0.5f, 1}}, Color::white());
    finish->txtSave = caption(save->game_object(), {kRowButtonWidth - 24, 100}, 36, UILook::TextDark());
    finish->btnSavepic = save;
    ui::Button* plot = pill_button("btnPlayPlot", column,
                                   {{kRowButtonWidth, 120}, {kPlotOffsetX, kButtonRowY}, {0.5f, 1}}, Color::white());
    ui::ui_icon("Icon", plot->game_object(), {{100, 100}}, 0xf02d, 52, UILook::Accent())->set_raycast_target(false);
    finish->btnPlayPlot = plot;

    ui::Button* next = pill_button("btnNext", column, {{640, 120}, {0, kNextY}, {0.5f, 1}}, UILook::Accent());
    ui::Text* nextText = caption(next->game_object(), {600, 100}, 44, Color::white());
    nextText->set_font_style(ui::FontStyle::Bold);
    finish->txtNext = nextText;
    finish->btnNext = next;

    show(plot, false);
    root->set_active(false);
    return finish;
}

// [SECTION] Opening and closing

void UIFinish::initOnce()
{
    if (inited)
        return;
    Handle<UIFinish> self(this);
    // Both Next and the close button are bound to onbtnNext, so they leave the screen in the same
    // way. The handle lets a click that arrives after the component is gone do nothing.
    auto bind = [self](engine::Component* target, void (UIFinish::*fn)(GameObject*)) {
        if (auto* l = EventTriggerListener::Get(target))
            l->onClick = [self, fn](GameObject* obj) {
                if (UIFinish* f = self.get())
                    (f->*fn)(obj);
            };
    };
    bind(btnNext.get(), &UIFinish::onbtnNext);
    bind(FinishCloseBtn.get(), &UIFinish::onbtnNext);
    bind(btnSavepic.get(), &UIFinish::onbtnSavepic);
    bind(btnPlaymc.get(), &UIFinish::onbtnPlaymc);
    bind(btnPlayPlot.get(), &UIFinish::OnClickPlot);
    if (auto* t = txtNext.get())
        t->set_text(Language::GetLang(1013));
    if (auto* t = txtSave.get())
        t->set_text(Language::GetLang(1014));
    if (auto* t = txtFanhui.get())
        t->set_text(Language::GetLang(1016));
    // SetLayout moves the two buttons through these handles, so initOnce has to run before it;
    // until then they are empty and nothing would move.
    saveBtn_rect = ui::rect_of(btnSavepic.get());
    plotBtn_Rect = ui::rect_of(btnPlayPlot.get());
    inited = true;
}

// Opens the page for a finished picture. A comic picture plays its closing plot and gets the story
// button; any other starts its replay and, if the guide has not been played yet, the guide
// dialogue.
void UIFinish::InitFinish(levelXML const& entry, bool)
{
    // The entry is copied because the story button needs it long after this call has returned.
    xml = std::make_shared<levelXML const>(entry);
    initOnce();

    CSaveImage* capture = CSaveImage::inst.get();
    // The capture finishes its picture before its texture is put on the page. Without a capture
    // the page still opens, with no texture set.
    if (capture)
        capture->SVGFinish();
    else
        engine::Log::error("UIFinish: no capture to show picture " + std::to_string(entry.id));

    if (auto* raw = rawSvg.get())
        raw->set_render_target(capture ? capture->targetRenderTexture : nullptr);
    engine::Vec2 scale{1, 1};
    // Zero or negative factors are passed over, which keeps the divisions below valid and leaves
    // the frame square.
    if (CGameMain* game = CGameMain::inst.get(); game && game->scaleSize.x > 0 && game->scaleSize.y > 0)
        scale = game->scaleSize;
    // The factors are crossed, so width to height comes out as scale.x to scale.y: with a scale of
    // 1 by 2 the frame is half of kFrameSide wide and the full side tall.
    if (auto* frame = svgRect.get())
        frame->set_size_delta({kFrameSide / scale.y, kFrameSide / scale.x});

    // Each opening starts from every button in place; the steps below take away what they must.
    show(btnNext.get(), true);
    show(FinishCloseBtn.get(), true);
    show(btnPlaymc.get(), true);
    // The page must be active before onbtnPlaymc is called further down, because that starts its
    // waiting step only on an object active in the hierarchy.
    game_object()->set_active(true);
    set_main_camera(false);

    XMLRoot* catalogue = XMLRoot::inst.get();
    if (catalogue && contains(catalogue->mangaList, entry.id)) {
        if (auto* lines = engine::seam<StoryLines>())
            lines->FinishClear();
        PlayPlot();
        SetLayout(true);
        auto* story = engine::seam<ComicStory>();
        std::string theme = story ? story->GetPlotTheme() : "";
        int chapter = 0;
        int place = 0;
        std::string key = comics_pic_info(entry);
        // A key that cannot be read is only logged; the finish is reported to analytics either
        // way.
        if (!CAnalytics::ReadComicKey(key, chapter, place))
            engine::Log::warning("UIFinish: comic picture " + std::to_string(entry.id) + " has no episode place \""
                                 + key + "\"");
        if (CAnalytics* a = analytics())
            a->OnMangaFinish(theme, chapter, place);
        // Comic pictures stop here, so they get neither the automatic replay nor the guide
        // dialogue.
        return;
    }

    // The replay starts by itself through the button's own handler, which ignores its argument.
    onbtnPlaymc(nullptr);
    SetLayout(false);
    UserData* user = UserData::inst.get();
    // The guide is skipped once its block is in the user's list of plots, and the buttons then
    // stay in place.
    auto const* played = user ? &user->szPlot.get() : nullptr;
    if (played && std::find(played->begin(), played->end(), kGuideBlock) != played->end())
        return;
    // The dialogue starts after its delay, so the buttons are away before it can end.
    auto* story = engine::seam<ComicStory>();
    if (!story) {
        engine::Log::warning("UIFinish: no story player for the completion guide");
        return;
    }
    // With no dialogue started (the configuration switches the guide off), none will end to
    // bring the buttons back: they stay.
    if (!story->PlayGal(kGuideBlock, 1.5f, true))
        return;
    // The player cannot leave in the middle of the guide; ShowBtn puts both buttons back.
    show(btnNext.get(), false);
    show(FinishCloseBtn.get(), false);
}

void UIFinish::SetLayout(bool comic)
{
    // Kept for ShowBtn, which must not bring up the story button on a picture that has no comic.
    showPlot = comic;
    // Beside the story button, save moves to -126; alone, it sits at 0 in the middle of the row.
    if (auto* rt = saveBtn_rect.get())
        rt->set_anchored_position({comic ? -kPlotOffsetX : 0, kButtonRowY});
    if (auto* rt = plotBtn_Rect.get())
        rt->set_anchored_position({kPlotOffsetX, kButtonRowY});
    show(btnPlayPlot.get(), comic);
}

void UIFinish::ShowBtn()
{
    show(btnNext.get(), true);
    show(FinishCloseBtn.get(), true);
    if (showPlot)
        show(btnPlayPlot.get(), true);
}

void UIFinish::Close()
{
    // The camera comes back on even if the page is already inactive, so calling this twice does no
    // harm.
    set_main_camera(true);
    if (game_object()->active_self())
        game_object()->set_active(false);
}

void UIFinish::playFinish()
{
    // The replay video would end here; this app records none.
    engine::Log::info("UIFinish: the replay ended; no replay video is recorded");
}

// [SECTION] Buttons

void UIFinish::onbtnPlaymc(GameObject*)
{
    if (CGameMain* game = CGameMain::inst.get())
        game->replayReady();
    else
        engine::Log::warning("UIFinish: no painting engine to replay the picture");
    show(btnPlaymc.get(), false);
    // Cleared before the wait begins, since a value left true by an earlier replay would end the
    // new wait at once.
    shouldShowReplay = false;
    if (game_object()->active_in_hierarchy()) {
        // The earlier wait is stopped first, so a second press leaves just one step waiting to
        // bring the button back.
        stop_step(m_replayWait);
        m_replayWait = start_step(WaitReplayEnd());
    }
}

// Sleeps until shouldShowReplay turns true, then offers the replay button again.
engine::Step UIFinish::WaitReplayEnd()
{
    co_await engine::Until{[this] { return shouldShowReplay; }};
    show(btnPlaymc.get(), true);
}

void UIFinish::onbtnSavepic(GameObject*)
{
    // The picture of the open mission: the permission grant may come back after it ended.
    CGameMain* game = CGameMain::inst.get();
    // The shared pointer keeps the entry alive for the whole call, even if the mission lets go of
    // its own.
    std::shared_ptr<levelXML const> picture = game ? game->levelXml : nullptr;
    if (!picture) {
        engine::Log::error("UIFinish: no finished picture to save to the gallery");
        return;
    }
    CSaveImage* capture = CSaveImage::inst.get();
    if (!capture) {
        engine::Log::error("UIFinish: no capture to save picture " + std::to_string(picture->id));
        return;
    }
    // A false result is taken to mean that permission is still pending, so it is logged as
    // information and not as an error.
    if (!capture->SaveToGallery(3, picture->id, picture->localRzkPhoto()))
        engine::Log::info("UIFinish: the gallery save waits for the storage permission");
}

void UIFinish::onbtnNext(GameObject*)
{
    // Closing first turns the camera on again before the game goes back. The game screen handles
    // the return if it exists; otherwise the painting engine does it alone.
    Close();
    if (UIGame* game = UIGame::inst.get())
        game->OnBack("over");
    else if (CGameMain* game = CGameMain::inst.get())
        game->OnBackWithoutScreen("over");
}

// [SECTION] Comic pictures

void UIFinish::PlayPlot()
{
    if (!xml)
        return;
    // Plays the same plot as the story button, but without reporting it, because the player did
    // not ask for it.
    play_comic_plot(GetPlotObjName(*xml), closing_block(*xml));
}

void UIFinish::OnClickPlot(GameObject*)
{
    if (!xml)
        return;
    std::string block = closing_block(*xml);
    std::string object = GetPlotObjName(*xml);
    play_comic_plot(object, block);
    if (CAnalytics* a = analytics())
        a->OnPlotShow(block, object);
}

// Finds the first episode whose cidList holds the picture and names it by story and episode,
// counting episodes from 1: TopicStoryId 12 with idx 0 gives "12-1". A missing TopicStoryId or idx
// counts as 0.
std::string UIFinish::GetPlotObjName(levelXML const& entry)
{
    XMLRoot const* root = XMLRoot::inst.get();
    if (!root || !root->listFourFrameXMLDict.is_array())
        return "";
    // The catalogue is read leniently: a comic or an episode of another shape holds no picture.
    for (auto const& comic : root->listFourFrameXMLDict) {
        if (!comic.is_object())
            continue;
        auto chapters = comic.find("Comic");
        if (chapters == comic.end() || !chapters->is_object())
            continue;
        auto content = chapters->find("content");
        if (content == chapters->end() || !content->is_array())
            continue;
        for (auto const& chapter : *content) {
            if (!chapter.is_object())
                continue;
            auto ids = chapter.find("cidList");
            if (ids == chapter.end() || !ids->is_array())
                continue;
            bool holds = std::any_of(ids->begin(), ids->end(), [&](auto const& v) {
                // The type is tested first because get throws on a value such as a string, and the
                // comparison is made in 64 bits so that a large id is not cut down to a false
                // match.
                return v.is_number_integer() && v.template get<int64_t>() == entry.id;
            });
            if (!holds)
                continue;
            // The key is checked before it is read: on a const object, operator[] must not be
            // given a key that is absent.
            int story = comic.contains("TopicStoryId") ? CFunc::ObjToInt32(comic["TopicStoryId"]) : 0;
            int idx = chapter.contains("idx") ? CFunc::ObjToInt32(chapter["idx"]) : 0;
            return std::to_string(story) + "-" + std::to_string(idx + 1);
        }
    }
    // No comic holds the picture; PlayPlot and OnClickPlot pass the empty name on as it is.
    return "";
}
