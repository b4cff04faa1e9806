#include "data/UINetErr.h"

#include "app/Fun.h"
#include "app/Language.h"
#include "data/seams/AnalyticsSeam.h"
#include "data/seams/ScreensSeam.h"
#include "data/seams/XMLRootSeam.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace {

using engine::Vec2;
using namespace engine::ui;

engine::Color rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

RectTransform* place(engine::GameObject* object, Vec2 anchor, Vec2 size, Vec2 position)
{
    auto* rect = rect_of(object);
    rect->set_anchors(anchor, anchor);
    rect->set_size_delta(size);
    rect->set_anchored_position(position);
    return rect;
}

Text* label(engine::GameObject* parent, char const* name, Vec2 size, Vec2 position, float font_size, engine::Color color)
{
    auto* object = create_ui_object(name, parent);
    place(object, {0.5f, 0.5f}, size, position);
    auto* text = object->add_component<Text>();
    text->set_font_size(font_size);
    text->set_color(color);
    text->set_alignment(TextAnchor::MiddleCenter);
    return text;
}

} // namespace

UINetErr* UINetErr::Build(engine::GameObject* parent)
{
    // Canvas units of the 1080 x 1920 reference: a dimmed screen and a white card in the middle.
    auto* root = create_ui_object("UINetErr", parent);
    rect_of(root)->stretch_to_parent();
    auto* dim = root->add_component<Image>();
    dim->set_color({0, 0, 0, 0.55f});

    auto* card = create_ui_object("Card", root);
    place(card, {0.5f, 0.5f}, {860, 620}, {0, 0});
    auto* card_image = card->add_component<Image>();
    card_image->set_sprite(rounded_rect_sprite(24));
    card_image->set_type(Image::Type::Sliced);

    auto* title = label(card, "txtNetworkError", {780, 90}, {0, 200}, 56, rgb(0x32, 0x32, 0x32));
    auto* message = label(card, "txt2", {760, 200}, {0, 40}, 40, rgb(0xB9, 0xB9, 0xCB));
    message->set_horizontal_wrap(HorizontalWrap::Wrap);

    auto* button_object = create_ui_object("btnRetry", card);
    place(button_object, {0.5f, 0.5f}, {520, 140}, {0, -190});
    auto* button_image = button_object->add_component<Image>();
    button_image->set_sprite(rounded_rect_sprite(24));
    button_image->set_type(Image::Type::Sliced);
    button_image->set_color(rgb(0xFF, 0x8A, 0x3D));
    auto* button = button_object->add_component<Button>();
    auto* caption = label(button_object, "txtRetry", {500, 120}, {0, 0}, 44, rgb(255, 255, 255));

    root->set_active(false);
    auto* window = root->add_component<UINetErr>();
    window->btnRetry = button;
    window->txtRetry = caption;
    window->txtNetworkError = title;
    window->txt2 = message;
    window->awake_texts();
    return window;
}

void UINetErr::awake() { awake_texts(); }

void UINetErr::awake_texts()
{
    if (m_bound)
        return;
    if (auto* t = txtNetworkError.get())
        t->set_text(Language::GetLang(1002));
    if (auto* t = txt2.get())
        t->set_text(Language::GetLang(1043));
    if (auto* b = btnRetry.get()) {
        // FIXME: bind through EventTriggerListener once the pointer event hub exists.
        engine::Handle<UINetErr> self(this);
        b->on_click().add_listener([self] {
            if (auto* window = self.get())
                window->onbtnRetry(window->btnRetry ? window->btnRetry->game_object() : nullptr);
        });
        m_bound = true;
    }
}

void UINetErr::ShowNetworkError(int type, int type2)
{
    errorType = type;
    if (game_object() && !game_object()->active_self())
        game_object()->set_active(true);
    if (type == 2) {
        if (auto* t = txtRetry.get())
            t->set_text(Language::GetLang(1044));
    } else if (type == 1) {
        if (auto* t = txtRetry.get())
            t->set_text(Language::GetLang(1003));
        AnalyticsSeam::AnalyticNetworkError(XMLRootSeam::ErrorNum(), type2);
    }
}

void UINetErr::onbtnRetry(engine::GameObject* go)
{
    Fun::Log("onbtnretry====" + std::to_string(errorType));
    if (errorType == 2) {
        ScreensSeam::LeavePicture("neterr");
    } else if (errorType == 1) {
        ScreensSeam::ResetLoading(Language::GetLang(1220));
        if (XMLRootSeam::LoadCdnVer)
            XMLRootSeam::LoadCdnVer();
        XMLRootSeam::AddErrorNum();
    }
    OnClose();
}

void UINetErr::OnClose()
{
    errorType = 0;
    if (game_object())
        game_object()->set_active(false);
}
