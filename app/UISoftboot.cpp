/*
 * Builds a strip of four video pages, starts the clips on the first show and reveals each one as
 * it becomes ready. Create lays out the tree, stores the handles and leaves the root inactive. The
 * first ShowMain wires the close button and gives the players their addresses and listeners;
 * OnClipPrepare then finds the image of the player that reported and counts it, and update turns
 * the spinner until the count removes it. Close only deactivates the root, so a later show skips
 * the setup.
 */
#include "app/UISoftboot.h"

#include "app/EventTriggerListener.h"
#include "app/LoadImage.h"
#include "app/PageScroll.h"
#include "app/UILook.h"
#include "app/globalData.h"

#include "engine/core/Time.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;
using engine::media::VideoPlayer;

namespace {

constexpr float kPageWidth = 1080;
// The clips are portrait phone recordings.
constexpr Vec2 kClipSize{810, 1440};

} // namespace

UISoftboot* UISoftboot::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("UISoftboot", parent);
    engine::ui::Image* back = root->add_component<engine::ui::Image>();
    back->set_color(UILook::Backdrop(0.85f));

    // A horizontal strip of four pages, snapped by the paged view.
    GameObject* view = ui_stretch("renderList", root);
    // Draws nothing, but gives the view a surface to catch drags on, as the clip images take no
    // raycasts.
    view->add_component<engine::ui::Image>()->set_color(Color::clear());
    view->add_component<RectMask>();
    auto* scroll = view->add_component<ScrollRect>();
    scroll->set_vertical(false);
    scroll->set_movement_type(MovementType::Clamped);
    // Without inertia the strip does not glide on after a drag, which leaves the settling to the
    // paged view.
    scroll->set_inertia(false);
    GameObject* content = ui_rect("content", view, {{kPageWidth * 4, 0}, {}, {0, 0.5f}, {0, 0.5f}});
    rect_of(content)->set_anchors({0, 0}, {0, 1});
    // A size delta is relative to the anchors, so it is set again once they span the height: 4 *
    // 1080 = 4320 units wide and exactly as tall as the view.
    rect_of(content)->set_size_delta({kPageWidth * 4, 0});
    scroll->set_content(rect_of(content));

    auto* ui = root->add_component<UISoftboot>();
    // Pointers to the handles let the loop fill the numbered fields by index.
    std::array<Handle<VideoPlayer>*, 4> players = {&ui->clip1, &ui->clip2, &ui->clip3, &ui->clip4};
    std::array<Handle<RawImage>*, 4> images = {&ui->rimg1, &ui->rimg2, &ui->rimg3, &ui->rimg4};
    for (int i = 0; i < 4; ++i) {
        // The page centres fall at 540, 1620, 2700 and 3780 units from the strip's left edge.
        GameObject* page = ui_rect("page" + std::to_string(i + 1), content,
                                   {{kPageWidth, 0}, {kPageWidth * (float(i) + 0.5f), 0}, {0, 0.5f}});
        rect_of(page)->set_anchors({0, 0}, {0, 1});
        rect_of(page)->set_size_delta({kPageWidth, 0});
        GameObject* img = ui_rect("rimg" + std::to_string(i + 1), page, {kClipSize});
        auto* raw = img->add_component<RawImage>();
        raw->set_raycast_target(false);
        // The player sits on the page, not on its image: hiding the image must not stop it.
        auto* player = page->add_component<VideoPlayer>();
        player->play_on_awake = true;
        player->is_looping = true;
        player->target_image = raw;
        *players[size_t(i)] = player;
        *images[size_t(i)] = raw;
    }
    // The paged view counts its pages when it wakes, so it comes after them.
    ui->renderList = view->add_component<PageScroll>();

    auto* spinner = ui_rect("loadImg", root, {{160, 160}})->add_component<LoadImage>();
    // The spinner's own image is clear; what shows is the ring icon below it, which turns along
    // with its parent.
    spinner->set_color(Color::clear());
    spinner->set_raycast_target(false);
    Text* ring = ui_icon("Icon", spinner->game_object(), {{160, 160}}, 0xf1ce, 110, Color::white());
    ring->set_raycast_target(false);
    ui->loadImg = spinner;

    // The clear square is the touch area of 120 units; the smaller cross inside it is the graphic
    // the button acts on.
    engine::ui::Image* close_face =
        ui_image("closeBtn1", root, {{UILook::kTouch, UILook::kTouch}, {-40, -60}, {1, 1}, {1, 1}}, Color::clear());
    Text* x =
        ui_icon("Icon", close_face->game_object(), {{UILook::kTouch, UILook::kTouch}}, 0xf00d, 64, Color::white());
    x->set_raycast_target(false);
    auto* close = close_face->game_object()->add_component<Button>();
    close->set_target_graphic(x);

    ui->closeBtn1 = close;
    ui->backimage = back;
    root->set_active(false);
    return ui;
}

void UISoftboot::awake() { inst = this; }

void UISoftboot::on_destroy()
{
    // A newer panel may have taken over `inst`, and the end of an older one must not clear that.
    if (inst.get() == this)
        inst.reset();
}

void UISoftboot::ShowMain()
{
    // The setup runs once, as a second listener on a player would count its clip twice in ncount.
    if (!inited) {
        inited = true;
        Handle<UISoftboot> self(this);
        if (auto* l = EventTriggerListener::Get(closeBtn1.get()))
            l->onClick = [self](GameObject*) {
                if (auto* s = self.get())
                    s->Close();
            };
        std::array<Handle<VideoPlayer>, 4> players = {clip1, clip2, clip3, clip4};
        std::array<Handle<RawImage>, 4> images = {rimg1, rimg2, rimg3, rimg4};
        for (size_t i = 0; i < 4; ++i) {
            if (auto* img = images[i].get())
                img->game_object()->set_active(false);
            VideoPlayer* p = players[i].get();
            if (!p)
                continue;
            // Address and listener are set before the root is activated below, so both are in
            // place when the pages first show.
            p->set_url(globalData::resUrl() + "/" + kClips[i]);
            p->prepare_completed().add_listener([self](VideoPlayer* player) {
                if (auto* s = self.get())
                    s->OnClipPrepare(player);
            });
        }
    }
    game_object()->set_active(true);
    if (auto* r = renderList.get())
        r->ScrollToIdx(0, 0);
}

void UISoftboot::Close() { game_object()->set_active(false); }

void UISoftboot::OnClipPrepare(VideoPlayer* player)
{
    // The fourth image is the fallback for a player that matches none of the first three. The null
    // checks keep a null player from matching an empty clip handle.
    Handle<RawImage> img = rimg4;
    if (player && player == clip1.get())
        img = rimg1;
    else if (player && player == clip2.get())
        img = rimg2;
    else if (player && player == clip3.get())
        img = rimg3;
    if (auto* i = img.get())
        i->game_object()->set_active(true);
    ++ncount;
    // The clips may become ready in any order; only the fourth report hides the spinner. The count
    // is not reset, so reopening does not bring the spinner back.
    if (ncount > 3)
        if (auto* l = loadImg.get())
            l->game_object()->set_active(false);
}

void UISoftboot::update()
{
    // The spinner turns while it shows.
    if (auto* l = loadImg.get(); l && l->game_object()->active_self()) {
        Transform& t = l->game_object()->transform();
        // Scaled by the frame time, the speed is 270 degrees a second at any frame rate: 4.5
        // degrees a frame at 60 frames a second.
        t.set_local_rotation(t.local_rotation() * Quat::angle_axis(-270 * Time::delta_time(), {0, 0, 1}));
    }
}
