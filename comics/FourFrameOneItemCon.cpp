/*
 * Builds and fills the cell of one comic: cover, name, finished count, a row of episode buttons
 * and a main button that leads to the episode to go on with. Build creates the widgets once, and
 * InitListOne fills them again whenever the list binds the cell to a comic. Filling hides the body
 * behind a spinner and asks for the cover; CoverShown ends that state whether the load succeeds or
 * fails. Both kinds of button lead to onEnterFourFramePageEvent of the comic tab.
 */
#include "comics/FourFrameOneItemCon.h"

#include "comics/FourFrameComicCon.h"

#include "app/UILook.h"
#include "content/LoadRoot.h"
#include "data/DB.h"
#include "data/NetLiving.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kWidth = 1000;
constexpr float kHeight = 470;
constexpr float kCover = 400;

GameObject* episode_button(GameObject* parent)
{
    ui::Image* face = ui_rounded("FourFrameOneClickCon", parent, {{190, 84}}, UILook::Soft(), 42);
    Text* text = ui_text("tTxt", face->game_object(), {{176, 70}}, "", 32, UILook::TextDark());
    // The label lies on the button's face and must let touches through to it.
    text->set_raycast_target(false);
    auto* b = face->game_object()->add_component<Button>();
    b->set_target_graphic(face);
    auto* one = face->game_object()->add_component<FourFrameOneClickCon>();
    one->bBut = b;
    one->tTxt = text;
    return face->game_object();
}

float paint_of(int id) { return NetLiving::inst ? NetLiving::inst->GetProgPaint(id) : 0.0f; }
// Without a database this answers -3, the value Count takes to mean that a picture has not been
// started.
float history_of(int id) { return DB::inst ? DB::inst->getMbprogress(id) : -3.0f; }

} // namespace

void FourFrameOneClickCon::OnInit(FourFramecontent const& onedata, int nItmeId, std::string const& gTopicName)
{
    if (auto* t = tTxt.get())
        t->set_text(onedata.desc);
    // Counted when the cell is filled, so a click reports the number as of the last binding.
    int finished = FourFrameComicCon::GetNowChapterFinishNum(onedata);
    int idx = onedata.idx, chapter = onedata.chapter;
    // The listener outlives this call, so it captures copies of the values and no reference to the
    // episode record.
    if (auto* b = bBut.get())
        b->on_click().set_listener([nItmeId, idx, gTopicName, finished, chapter] {
            if (FourFrameComicCon::inst)
                FourFrameComicCon::inst->onEnterFourFramePageEvent(nItmeId, idx, gTopicName, finished, chapter);
        });
}

FourFrameOneItemCon* FourFrameOneItemCon::Build(GameObject* parent)
{
    GameObject* root = create_ui_object("FourFrameOneItemCon", parent);
    ui::Image* card = ui_rounded("oBody", root, {{kWidth, kHeight - 30}}, UILook::Page(), UILook::kCorner);
    GameObject* body = card->game_object();
    GameObject* cover = ui_rect("Cover", body, {{kCover, kCover}, {20 + kCover / 2, 0}, {0, 0.5f}});
    cover->add_component<ui::Image>()->set_color(UILook::Soft());
    cover->add_component<RectMask>();
    auto* raw = ui_stretch("RawImg", cover)->add_component<RawImage>();
    raw->set_raycast_target(false);
    Text* ph = ui_icon("placeholder", cover, {{200, 200}}, 0xf02d, 140, UILook::TextMuted());
    ph->set_raycast_target(false);

    // The text column starts at 20 + 400 + 40 = 460, and its width is 1000 - 460 - 30 = 510.
    float left = 20 + kCover + 40;
    float right_w = kWidth - left - 30;
    Text* name = ui_text("tName", body, {{right_w, 70}, {left, -40}, {0, 1}, {0, 1}}, "", 50, UILook::TextDark(),
                         TextAnchor::MiddleLeft);
    rect_of(name)->set_pivot({0, 1});
    name->set_font_style(FontStyle::Bold);
    name->set_raycast_target(false);
    Text* book = ui_icon("Icon", body, {{60, 60}, {left + 30, -150}, {0, 1}}, 0xf02d, 40, UILook::Accent());
    book->set_raycast_target(false);
    Text* fill = ui_text("tFill", body, {{300, 60}, {left + 70, -150}, {0, 1}, {0, 0.5f}}, "0/0", 40,
                         UILook::TextMuted(), TextAnchor::MiddleLeft);
    fill->set_raycast_target(false);
    GameObject* list = ui_rect("oList", body, {{right_w, 100}, {left, -250}, {0, 1}, {0, 0.5f}});
    auto* main_face = ui_rounded("bNowBut", body, {{240, 100}, {-40, 40}, {1, 0}, {1, 0}}, UILook::Accent(), 50);
    ui_icon("Icon", main_face->game_object(), {{100, 100}}, 0xf04b, 44, Color::white())->set_raycast_target(false);
    auto* main = main_face->game_object()->add_component<Button>();
    main->set_target_graphic(main_face);

    // Placed under the root and not under the body, because the body is inactive while the cover
    // loads.
    Text* spinner = ui_icon("loadImg", root, {{96, 96}}, 0xf110, 64, UILook::TextMuted());
    spinner->set_raycast_target(false);

    auto* cell = root->add_component<FourFrameOneItemCon>();
    cell->RawImg = raw;
    cell->oBody = body;
    cell->loadImg = spinner;
    cell->tName = name;
    cell->oClone = episode_button;
    cell->oList = list;
    cell->tFill = fill;
    cell->bNowBut = main;
    cell->placeholder = ph->game_object();
    return cell;
}

void FourFrameOneItemCon::ClearChildObejct(GameObject* list)
{
    if (!list)
        return;
    while (list->child_count() > 0) {
        GameObject* c = list->child(list->child_count() - 1);
        // Detaching lowers child_count at once, so the loop ends even if destroy takes effect
        // later.
        c->set_parent(nullptr, false);
        c->destroy();
    }
}

FourFrameOneItemCon::Counts FourFrameOneItemCon::Count(FourFrameItem const& comic,
                                                       std::function<float(int)> const& paint,
                                                       std::function<float(int)> const& history)
{
    Counts out;
    auto const& content = comic.Comic.content;
    std::optional<int> started;
    std::vector<int> finishedOf(content.size(), 0);
    for (size_t e = 0; e < content.size(); ++e) {
        out.total += int(content[e].cidList.size());
        for (int id : content[e].cidList) {
            if (paint(id) >= 100) {
                ++out.finished;
                ++finishedOf[e];
            } else if (history(id) != -3) {
                // Overwritten by later episodes, so the last one holding a picture that is started
                // but unfinished wins.
                started = int(e);
            }
        }
    }
    // A started episode comes first, then the last episode if all is finished, then the first with
    // an unfinished picture. Take three episodes of two pictures: with the first finished and one
    // picture of the second at 40, finished is 2, total is 6 and the target is 1. If nothing in
    // the second had been started, the search would also stop at 1. A comic without episodes keeps
    // an empty target.
    if (started)
        out.target = started;
    else if (!content.empty() && out.finished >= out.total)
        out.target = int(content.size()) - 1;
    else
        for (size_t e = 0; e < content.size(); ++e)
            if (finishedOf[e] != int(content[e].cidList.size())) {
                out.target = int(e);
                break;
            }
    return out;
}

void FourFrameOneItemCon::InitListOne(FourFrameItem const& _xml, int _nItemId)
{
    // The cell keeps its own copy, so a later click does not depend on the catalogue still holding
    // this record.
    xml = _xml;
    nItmeId = _nItemId;
    if (auto* t = tName.get())
        t->set_text(xml.gTopicName.zh);
    // Cells are reused, so the previous comic's body, image and buttons have to go before the new
    // ones are ready.
    loadok = false;
    if (auto* s = loadImg.get())
        s->game_object()->set_active(true);
    if (auto* b = oBody.get())
        b->set_active(false);
    if (auto* r = RawImg.get())
        r->game_object()->set_active(false);
    ClearChildObejct(oList.get());
    float x = 0;
    for (auto const& episode : xml.Comic.content) {
        GameObject* b = oClone ? oClone(oList.get()) : nullptr;
        if (!b)
            continue;
        b->transform().set_local_scale({1, 1, 1});
        RectTransform* rt = rect_of(b);
        rt->set_anchors({0, 0.5f}, {0, 0.5f});
        rt->set_pivot({0, 0.5f});
        rt->set_anchored_position({x, 0});
        // With buttons 190 wide and a gap of 16, the left edges lie at 0, 206, 412 and so on.
        x += rt->size_delta().x + 16;
        b->set_active(true);
        if (auto* one = b->get_component<FourFrameOneClickCon>())
            one->OnInit(episode, nItmeId, xml.TopicName);
    }
    Counts counts = Count(xml, paint_of, history_of);
    target = counts.target;
    // Stays disabled until CoverShown sets the listener that belongs to this filling.
    if (auto* b = bNowBut.get())
        b->set_interactable(false);
    if (auto* t = tFill.get())
        t->set_text(std::to_string(counts.finished) + "/" + std::to_string(counts.total));

    // The load may end after the cell is destroyed; the callbacks then find an empty handle and do
    // nothing.
    Handle<FourFrameOneItemCon> self(this);
    if (LoadRoot::inst && RawImg && !xml.TopicShow.empty()) {
        LoadRoot::inst->cdnLoad(
            xml.TopicShow, Handle<Component>(RawImg.get()), true,
            [self] {
                if (auto* c = self.get())
                    c->CoverShown(true);
            },
            [self] {
                if (auto* c = self.get())
                    c->CoverShown(false);
            });
    } else {
        // With no loader, image or cover name no callback would come, and the cell would stay on
        // its spinner.
        CoverShown(false);
    }
}

void FourFrameOneItemCon::CoverShown(bool ok)
{
    if (auto* s = loadImg.get())
        s->game_object()->set_active(false);
    if (auto* b = oBody.get())
        b->set_active(true);
    if (auto* r = RawImg.get())
        r->game_object()->set_active(ok);
    // The placeholder and the image are shown in turn: a failed load leaves the book icon, and the
    // cell remains usable.
    if (auto* p = placeholder.get())
        p->set_active(!ok);
    loadok = true;
    if (auto* b = bNowBut.get()) {
        b->set_interactable(true);
        Handle<FourFrameOneItemCon> self(this);
        // target is read at the moment of the click, so the listener follows the latest count.
        b->on_click().set_listener([self] {
            if (auto* c = self.get())
                c->onClickEvent(c->target);
        });
    }
}

void FourFrameOneItemCon::onClickEvent(std::optional<int> oNowNextFourFrame)
{
    // An empty target, as for a comic without episodes, makes the click do nothing.
    if (!oNowNextFourFrame || *oNowNextFourFrame < 0 || *oNowNextFourFrame >= int(xml.Comic.content.size()))
        return;
    FourFramecontent const& episode = xml.Comic.content[size_t(*oNowNextFourFrame)];
    // The finished count is taken anew at the click, unlike that of the episode buttons, which is
    // fixed when the cell is filled.
    if (FourFrameComicCon::inst)
        FourFrameComicCon::inst->onEnterFourFramePageEvent(
            nItmeId, episode.idx, xml.TopicName, FourFrameComicCon::GetNowChapterFinishNum(episode), episode.chapter);
}
