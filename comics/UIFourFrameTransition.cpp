/*
 * Zooms a picture from its place in a cell to a centred size over a backdrop, then starts the
 * mission through readyBegin. LoadRawImage supplies the texture from a saved local file or the
 * CDN; InItTransition does the zoom and uses the cell's own texture when none has arrived.
 * aniCompleted is false while the zoom runs and holds back update, which closes the overlay when
 * the network error window is up. CloseTransition resets size and texture for the next zoom.
 */
#include "comics/UIFourFrameTransition.h"

#include "app/CFunc.h"
#include "content/LoadRoot.h"
#include "content/WWWRequest.h"
#include "content/levelXML.h"
#include "data/UINetErr.h"
#include "screens/UIMain.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTask.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;

UIFourFrameTransition* UIFourFrameTransition::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("UIFourFrameTransition", parent);
    GameObject* back = ui_stretch("bg", root);
    // The backdrop takes every touch while the picture zooms.
    back->add_component<ui::Image>()->set_color(Color{0.949f, 0.949f, 0.949f, 1});
    GameObject* pic = ui_rect("image", back, {{0, 0}});
    auto* raw = pic->add_component<RawImage>();
    raw->set_raycast_target(false);
    auto* t = root->add_component<UIFourFrameTransition>();
    t->bg = back;
    t->image = raw;
    t->myRect = rect_of(pic);
    back->set_active(false);
    return t;
}

void UIFourFrameTransition::update()
{
    // A picture that could not be loaded never gets ready: the overlay goes with the error
    // window, so the back key and the window's button work again.
    if (!aniCompleted || !BackgroundShown() || !UIMain::inst)
        return;
    if (auto* err = UIMain::inst->uiNetErr.get(); err && err->game_object()->active_in_hierarchy())
        CloseTransition();
}

// The width of a span centred on the canvas whose right edge lies at sx. On a 1440 pixel screen
// with a reference of 1080, screenX 1080 gives sx 810 and a width of 1080 - 270 * 2 = 540. A
// screen width of 0 skips the conversion.
float UIFourFrameTransition::EndWidth(float screenX, float screenWidth, float referenceWidth)
{
    float sx = screenWidth > 0 ? screenX * referenceWidth / screenWidth : screenX;
    return referenceWidth - (referenceWidth - sx) * 2;
}

// The saved file takes precedence; the CDN picture is requested when no such file exists.
void UIFourFrameTransition::LoadRawImage(levelXML const& xml)
{
    std::string saved = CFunc::GetLocalPath() + "/" + xml.fullpath + "_save.png";
    if (CFunc::FileExists(saved)) {
        start_step(LoadSaved(saved));
        return;
    }
    if (LoadRoot::inst && image)
        LoadRoot::inst->cdnLoad(xml.fullpath + ".png", Handle<Component>(image.get()), true);
}

// The url is taken by value because the coroutine reads it after suspending, when a caller's
// string may be gone. A failed read leaves the image's texture as it was.
Step UIFourFrameTransition::LoadSaved(std::string url)
{
    HttpRequest http;
    http.url = url;
    auto task = HttpClient::instance().send(std::move(http));
    co_await until_done(task);
    WWWRequest request;
    request.url = url;
    request.kind = WWWRequest::Kind::Texture;
    request.response = task->response();
    request.Decode();
    if (request.failed()) {
        engine::Log::warning("UIFourFrameTransition: cannot read " + url + ": " + request.error());
        co_return;
    }
    if (auto* raw = image.get())
        raw->set_texture(request.texture);
}

void UIFourFrameTransition::InItTransition(RawImage* raw, Transform* trans, BeginParameter const& param)
{
    RectTransform* rect = myRect.get();
    if (!raw || !trans || !rect || !bg) {
        // Nothing to zoom: open the picture at once.
        parameter = param;
        if (readyBegin)
            readyBegin(param.lv, param.srea, param.issave, param.mbkind);
        aniCompleted = true;
        return;
    }
    auto& e = Engine::instance();
    float R = UIMain::inst && UIMain::inst->cScaler ? UIMain::inst->cScaler->reference_resolution().x
                                                    : float(UIMain::defaultUIWidth);
    Camera* camera = Camera::main();
    // Without a camera, 0.75 of the screen width stands in, which makes the end width half the
    // reference width.
    float sx = camera ? camera->world_to_screen_point({2.5f, 0, 0}).x : float(e.screen_width()) * 0.75f;
    end_x = EndWidth(sx, float(e.screen_width()), R);

    bg->set_active(true);
    rect->game_object()->set_active(true);
    aniCompleted = false;
    parameter = param;
    game_object()->set_sibling_index(game_object()->parent()->child_count() - 1);

    // Cover the cell's picture exactly, then move under the backdrop keeping the place.
    rect->transform().set_local_scale({1, 1, 1});
    RectTransform* from = rect_of(raw);
    Vec2 size = from->size();
    rect->game_object()->set_parent(trans->game_object(), false);
    rect->set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->set_size_delta(size);
    rect->transform().set_position(from->transform().position());
    rect->game_object()->set_parent(bg.get(), true);
    if (auto* img = image.get(); img && !img->texture())
        img->set_texture(raw->texture());

    // Keeps the cell's proportions: 400 by 500 gives 0.8, so an end width of 540 ends 675 high. A
    // height of 0 counts as square.
    float aspect = size.y > 0 ? size.x / size.y : 1;
    Handle<UIFourFrameTransition> self(this);
    // Drops a zoom still running on this rectangle, since two would fight over its size and
    // position.
    TweenManager::kill(rect);
    do_anchor_pos(*rect, {0, 0}, 0.5f).set_target(rect);
    do_size_delta(*rect, {end_x, end_x / aspect}, 0.5f).set_target(rect).on_complete([self] {
        auto* t = self.get();
        if (!t)
            return;
        if (t->readyBegin)
            t->readyBegin(t->parameter.lv, t->parameter.srea, t->parameter.issave, t->parameter.mbkind);
        t->aniCompleted = true;
    });
}

void UIFourFrameTransition::CloseTransition()
{
    if (auto* rect = myRect.get()) {
        TweenManager::kill(rect);
        rect->set_size_delta({0, 0});
    }
    if (auto* b = bg.get())
        b->set_active(false);
    // Cleared so that the next InItTransition finds no texture and takes the new cell's picture
    // instead of showing the last one.
    if (auto* img = image.get())
        img->set_texture(nullptr);
}
