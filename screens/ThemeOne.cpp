/*
 * Builds a theme card in code, fills it from a theme and opens the theme page on a tap. Build
 * makes the object tree and stores handles to its parts; InitThemeOne then clears the card, binds
 * the theme and sets coverPath, and the cover itself comes in through SetRawImage. The methods
 * share xml and loadok: Clear resets both, and onClick does nothing until both are set.
 */
#include "screens/ThemeOne.h"

#include "app/UILook.h"
#include "content/listJXXML.h"
#include "platform/CAnalytics.h"
#include "screens/ThemeDetailUI.h"
#include "screens/UIMain.h"

#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;

ThemeOne* ThemeOne::Build(GameObject* parent)
{
    GameObject* root = ui_stretch("ThemeOne", parent);
    ui::Image* frame = root->add_component<ui::Image>();
    frame->set_sprite(rounded_rect_sprite(UILook::kCorner));
    frame->set_type(ui::Image::Type::Sliced);
    // The face lies over the root's own image, and its inset of 6 on each side leaves that image
    // visible as a border, which InitThemeOne colours.
    ui::Image* face = ui_rounded("Face", root, {}, UILook::Page(), 20);
    rect_of(face)->stretch_to_parent();
    rect_of(face)->set_offset_min({6, 6});
    rect_of(face)->set_offset_max({-6, -6});

    GameObject* cover = ui_rect("mainImage", root, {{0, 400}, {0, -20}, {0.5f, 1}, {0.5f, 1}});
    rect_of(cover)->set_anchors({0, 1}, {1, 1});
    // With the anchors stretched across the parent, the width is relative: -40 with a centred
    // pivot leaves 20 free on each side, while 400 stays the real height.
    rect_of(cover)->set_size_delta({-40, 400});
    auto* raw = cover->add_component<RawImage>();
    raw->set_color(UILook::Soft());
    auto* button = root->add_component<Button>();
    button->set_target_graphic(frame);
    button->set_tint_enabled(false);
    Text* spinner = ui_icon("loadImg", cover, {{96, 96}}, 0xf110, 64, UILook::TextMuted());

    Text* title = ui_text("textTitle", root, {{0, 70}, {32, 188}, {0, 0}, {0, 0.5f}}, "", 46, UILook::TextDark(),
                          TextAnchor::MiddleLeft);
    rect_of(title)->set_anchors({0, 0}, {1, 0});
    // Here the pivot is at the left edge, so the offset of 32 and the width of -64 leave 32 free
    // on both sides. The text and progress rows below work the same way.
    rect_of(title)->set_size_delta({-64, 70});
    title->set_font_style(FontStyle::Bold);
    title->set_horizontal_wrap(HorizontalWrap::Overflow);
    Text* desc = ui_text("descTxt", root, {{0, 56}, {32, 118}, {0, 0}, {0, 0.5f}}, "", 34, UILook::TextMuted(),
                         TextAnchor::MiddleLeft);
    rect_of(desc)->set_anchors({0, 0}, {1, 0});
    rect_of(desc)->set_size_delta({-64, 56});
    desc->set_horizontal_wrap(HorizontalWrap::Overflow);

    GameObject* prog = ui_rect("progTrm", root, {{0, 16}, {32, 52}, {0, 0}, {0, 0.5f}});
    rect_of(prog)->set_anchors({0, 0}, {1, 0});
    rect_of(prog)->set_size_delta({-64, 16});
    ui::Image* track = ui_rounded("Track", prog, {}, UILook::Soft(), 8);
    rect_of(track)->stretch_to_parent();
    ui::Image* bar = ui_rounded("barImg", prog, {}, UILook::Accent(), 8);
    rect_of(bar)->stretch_to_parent();
    // The bar always spans the whole track and the fill amount, from 0 to 1, shows the progress,
    // so its rect never needs resizing.
    bar->set_type(ui::Image::Type::Filled);
    bar->set_fill_method(ui::Image::FillMethod::Horizontal);
    bar->set_fill_origin(0);
    bar->set_fill_amount(0);

    auto* card = root->add_component<ThemeOne>();
    card->btnBegin = button;
    card->mainImage = raw;
    card->textTitle = title;
    card->descTxt = desc;
    card->barImg = bar;
    card->progTrm = rect_of(prog);
    card->kuangCol = frame;
    card->loadImg = spinner;
    return card;
}

void ThemeOne::InitThemeOne(listJXXML const& theme)
{
    // This must come before xml is set, because Clear nulls it. It also drops loadok, so a reused
    // card ignores taps until its new cover arrives.
    Clear();
    xml = &theme;
    id = theme.id;
    bool pad = UIMain::inst && UIMain::inst->isPad;
    coverPath = "team" + (pad ? theme.cover_pad : theme.cover);
    int f = theme.GetFinishNum();
    if (auto* t = textTitle.get())
        t->set_text(theme.title + "(" + std::to_string(f) + "/" + std::to_string(theme.totalNum) + ")");
    if (auto* t = descTxt.get())
        t->set_text(theme.detail);
    // A theme without pictures shows an empty bar.
    if (auto* bar = barImg.get())
        bar->set_fill_amount(theme.totalNum > 0 ? float(f) / float(theme.totalNum) : 0.0f);
    if (auto* frame = kuangCol.get())
        frame->set_color(theme.kuangcolor);
    if (auto* b = btnBegin.get()) {
        Handle<ThemeOne> self(this);
        // The listener looks the card up at the time of the tap, so a click after the card is gone
        // does nothing.
        b->on_click().set_listener([self] {
            if (auto* card = self.get())
                card->onClick();
        });
    }
}

void ThemeOne::Clear()
{
    loadok = false;
    if (auto* b = btnBegin.get())
        b->on_click().remove_all_listeners();
    xml = nullptr;
    if (auto* raw = mainImage.get())
        raw->set_texture(nullptr);
}

void ThemeOne::SetRawImage(std::shared_ptr<Texture> const& texture)
{
    // The first texture wins: later ones are ignored until Clear resets loadok. A null texture
    // changes nothing, so the spinner stays.
    if (loadok || !texture)
        return;
    if (auto* spinner = loadImg.get())
        spinner->game_object()->set_active(false);
    loadok = true;
    if (auto* raw = mainImage.get()) {
        raw->set_texture(texture);
        // Build tinted the empty cover with the soft colour; white lets the texture show its own
        // colours.
        raw->set_color(Color::white());
    }
}

void ThemeOne::onClick()
{
    if (!loadok || !xml)
        return;
    if (CAnalytics::inst)
        CAnalytics::inst->OnClickTheme(2, xml->title);
    if (UIMain::inst && UIMain::inst->themeDetailUI)
        UIMain::inst->themeDetailUI->SetData(*xml, 3);
}
