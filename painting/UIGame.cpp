// UIGame: building the painting screen. Everything is placed from the screen's edges in canvas
// units of the reference width, so the same tree serves phones (1080) and tablets (1600):
// the back and recover buttons along the top, the bottom bar with the tool row over the
// palette strip, the tips above the tool row, the magic pen's indicator in the top middle.

#include "painting/UIGame.h"

#include "painting/SelectUI.h"
#include "painting/UIGameLook.h"
#include "painting/seams/GameScreenHost.h"

#include "app/AnimAssets.h"
#include "app/EventTriggerListener.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "app/UISoftboot.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Seam.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Vec2;
using UIGameLook::kToolButton;

namespace {

// The block-choice tip's card sits this far above the bottom bar (canvas units).
constexpr float kBlockChsAboveBar = 200;

// A round white button with a soft shadow and a glyph.
ui::Button* round_button(std::string name, GameObject* parent, ui::Place place, char32_t glyph, Color glyph_color,
                         float glyph_size)
{
    GameObject* go = ui::ui_rect(std::move(name), parent, place);
    float d = place.size.x;
    ui::ui_image("Shadow", go, {{d + 8, d + 8}, {0, -5}}, {0, 0, 0, 0.10f}, ui::circle_sprite(int(d + 8)))
        ->set_raycast_target(false);
    ui::Image* face = ui::ui_image("Face", go, {{d, d}}, Color::white(), ui::circle_sprite(int(d)));
    ui::Text* icon = ui::ui_icon("Icon", go, {{d, d}}, glyph, glyph_size, glyph_color);
    icon->set_raycast_target(false);
    auto* button = go->add_component<ui::Button>();
    button->set_target_graphic(face);
    return button;
}

// The "∞" counter on a tool button's corner.
ui::Text* counter_badge(GameObject* button)
{
    ui::Image* pill = ui::ui_rounded("Count", button, {{76, 48}, {50, 50}}, UILook::Accent(), 24);
    pill->set_raycast_target(false);
    ui::Text* t = ui::ui_text("Text", pill->game_object(), {{76, 48}}, "∞", 36, Color::white());
    t->set_font_style(ui::FontStyle::Bold);
    t->set_raycast_target(false);
    return t;
}

// A white speech bubble with a one-line text, sized to the text.
ui::Image* bubble(std::string name, GameObject* parent, ui::Place place, std::string const& text, ui::Text** out)
{
    ui::Image* bg = ui::ui_rounded(std::move(name), parent, place, Color::white(), 40);
    ui::Text* t = ui::ui_text("Text", bg->game_object(), {place.size}, text, UILook::kBody - 2, Color::black());
    t->set_horizontal_wrap(ui::HorizontalWrap::Overflow);
    t->set_raycast_target(false);
    ui::rect_of(t)->stretch_to_parent();
    float width = t->preferred_width() + 72;
    ui::rect_of(bg)->set_size_delta({width, place.size.y});
    bg->set_raycast_target(false);
    *out = t;
    return bg;
}

GameObject* bottom_stretch(std::string name, GameObject* parent, float height)
{
    GameObject* go = ui::create_ui_object(std::move(name), parent);
    auto* rt = ui::rect_of(go);
    rt->set_anchors({0, 0}, {1, 0});
    rt->set_pivot({0.5f, 0});
    rt->set_size_delta({0, height});
    rt->set_anchored_position({0, 0});
    return go;
}

void show(GameObject* go, bool on)
{
    if (go && go->active_self() != on)
        go->set_active(on);
}

} // namespace

bool UIGame::IsPad()
{
    auto* host = engine::seam<GameScreenHost>();
    return host && host->isPad();
}

float UIGame::CanvasWidth() { return IsPad() ? 1600.0f : 1080.0f; }

UIGame* UIGame::Create(GameObject* parent)
{
    GameObject* root = ui::ui_stretch("UIGame", parent);
    auto* game = root->add_component<UIGame>();
    Color dark = UILook::TextDark();

    // [Top row] Back (left); recover and the tutorial button (right).
    game->btnBack = round_button("btnBack", root, {{120, 120}, {90, UIGameLook::kTopRowY}, {0, 1}}, 0xf053, dark, 50);
    game->btnRecover =
        round_button("btnRecover", root, {{120, 120}, {-90, UIGameLook::kTopRowY}, {1, 1}}, 0xf066, dark, 50);
    game->btnSoftboot =
        round_button("btnSoftboot", root, {{120, 120}, {-230, UIGameLook::kTopRowY}, {1, 1}}, 0xf03d, dark, 46);
    game->softIcon =
        game->btnSoftboot->target_graphic() ? dynamic_cast<ui::Image*>(game->btnSoftboot->target_graphic()) : nullptr;

    // The first-picture hint: a hand tapping beside a bubble that says how to paint. It hangs
    // from the top right, below the story bubble's row.
    GameObject* soft = ui::ui_rect("SoftHint", root, {{560, 130}, {-40, -440}, {1, 1}, {1, 0.5f}});
    ui::Image* softBg =
        ui::ui_rounded("softTxtBg", soft, {{440, 96}, {0, 0}, {1, 0.5f}, {1, 0.5f}}, Color::white(), 40);
    softBg->set_type(ui::Image::Type::Filled);
    softBg->set_fill_method(ui::Image::FillMethod::Horizontal);
    softBg->set_fill_origin(1);
    softBg->set_raycast_target(false);
    ui::Text* softText = ui::ui_text("softTxt", softBg->game_object(), {{440, 96}}, Language::GetLang(1901),
                                     UILook::kBody - 2, Color::black());
    softText->set_raycast_target(false);
    ui::rect_of(softText)->stretch_to_parent();
    float softWidth = std::max(300.0f, softText->preferred_width() + 72);
    ui::rect_of(softBg)->set_size_delta({softWidth, 96});
    auto* anim =
        AnimAssets::CreateSkeleton("softAnim", soft, {{150, 150}, {-softWidth - 80, -6}, {1, 0.5f}}, "softanim");
    game->softTxtBg = softBg;
    game->softTxt = softText;
    game->softAnim = anim;

    // [Magic pen indicator] Top middle: its name and a bar that fills over the pen's time.
    ui::Image* mg =
        ui::ui_rounded("magicPaintAnim", root, {{420, 120}, {0, UIGameLook::kTopRowY}, {0.5f, 1}}, Color::white(), 40);
    mg->set_raycast_target(false);
    ui::ui_icon("Icon", mg->game_object(), {{60, 60}, {-150, 16}}, 0xf0d0, 44, UILook::Accent())
        ->set_raycast_target(false);
    ui::Text* mgText = ui::ui_text("mgAnimTxt", mg->game_object(), {{280, 60}, {20, 16}}, Language::GetLang(1033),
                                   UILook::kBody, dark);
    mgText->set_raycast_target(false);
    ui::ui_rounded("Track", mg->game_object(), {{240, 18}, {0, -30}}, UILook::Soft(), 9)->set_raycast_target(false);
    ui::Image* bar = ui::ui_rounded("mgAnimBar", mg->game_object(), {{0, 18}, {-120, -30}, {0.5f, 0.5f}, {0, 0.5f}},
                                    UILook::Accent(), 9);
    bar->set_raycast_target(false);
    game->magicPaintAnim = mg->game_object();
    game->mgAnimBar = bar;
    game->mgAnimTxt = mgText;

    // [Story-line bubble] A round avatar that rolls in from the left and grows its line of text.
    GameObject* plot = ui::ui_rect("plot_obj", root, {{180, 180}, {138 - 540, -261}, {0.5f, 1}});
    auto* plotGroup = plot->add_component<ui::CanvasGroup>();
    plotGroup->set_blocks_raycasts(false);
    ui::Image* textBg =
        ui::ui_rounded("plotTextBg", plot, {{0, 108}, {0, 0}, {0.5f, 0.5f}, {1, 0.5f}}, Color::white(), 54);
    textBg->game_object()->add_component<ui::RectMask>();
    ui::Text* plotLine = ui::ui_text("plotText", textBg->game_object(), {{600, 108}, {54, 0}, {0, 0.5f}, {0, 0.5f}}, "",
                                     UILook::kBody - 2, dark, ui::TextAnchor::MiddleLeft);
    plotLine->set_horizontal_wrap(ui::HorizontalWrap::Overflow);
    ui::ui_image("Ring", plot, {{180, 180}}, UILook::Accent(), ui::circle_sprite(180));
    ui::ui_image("Face", plot, {{164, 164}}, Color::white(), ui::circle_sprite(164));
    // A silhouette until the avatar has arrived; the avatar fits inside the round frame.
    ui::ui_icon("Silhouette", plot, {{120, 120}}, 0xf007, 90, UILook::TextMuted());
    GameObject* avatarGo = ui::ui_rect("plotAvatar_Image", plot, {{112, 112}});
    auto* avatar = avatarGo->add_component<ui::RawImage>();
    avatar->set_enabled(false);
    game->plot_obj = plot;
    game->plotGroup = plotGroup;
    game->plot_Rect = ui::rect_of(plot);
    game->plotAvatar_Image = avatar;
    game->plotTextBg = ui::rect_of(textBg);
    game->plotText = plotLine;

    // [Bottom bar] The palette strip along the bottom edge and the tool row above it.
    GameObject* bottom = bottom_stretch("bottomBar", root, UIGameLook::kBottomBar);
    game->bottomBar_Rect = ui::rect_of(bottom);
    game->uiSelect = SelectUI::Create(bottom, UIGameLook::kBarHeight);

    GameObject* tools = ui::ui_rect("itemPanel", bottom, {{420, 160}, {0, UIGameLook::kToolRowY}, {0, 0}, {0, 0.5f}});
    game->itemPanel = tools;
    ui::Button* hint =
        round_button("btnHint", tools, {{kToolButton, kToolButton}, {87, 0}, {0, 0.5f}}, 0xf0eb, UILook::Accent(), 64);
    ui::Button* pen = round_button("btnMgPaint", tools, {{kToolButton, kToolButton}, {255, 0}, {0, 0.5f}}, 0xf0d0,
                                   UILook::Accent(), 60);
    game->btnHint = hint;
    game->btnMgPaint = pen;
    game->txtHint = counter_badge(hint->game_object());
    game->txtMgPaint = counter_badge(pen->game_object());
    game->btnHint_Rect = ui::rect_of(hint);
    game->btnMgPaint_Rect = ui::rect_of(pen);

    // The hint tip sits right of the tool row; the choose-a-colour tip above the row's middle.
    ui::Text* hintText = nullptr;
    game->hintTipBg = bubble("hintTipBg", bottom, {{460, 96}, {350, UIGameLook::kToolRowY}, {0, 0}, {0, 0.5f}},
                             Language::GetLang(1032), &hintText);
    game->hintTipTxt = hintText;
    ui::Text* tipText = nullptr;
    game->tipBlock = bubble("tipBlock", bottom, {{560, 96}, {0, 490}, {0.5f, 0}}, Language::GetLang(1031), &tipText);
    game->tipBlockTxt = tipText;

    // The block-choice tip: a card with a pointing hand, over a soft shadow, above the tool row.
    // Its close area is the picture above the bottom bar, so the next touch on the picture puts it
    // away instead of the card staying over it until its own small cross is found.
    GameObject* chsPanel = ui::ui_stretch("BlockChsPanel", root);
    auto* chsGroup = chsPanel->add_component<ui::CanvasGroup>();
    ui::Image* chsClose = ui::ui_image("tipBlockClose", chsPanel, {}, Color::clear());
    ui::rect_of(chsClose)->stretch_to_parent();
    // Over the picture only: the palette and the tools below stay in reach.
    ui::rect_of(chsClose)->set_offset_min({0, UIGameLook::kBottomBar});
    GameObject* chsCard = ui::ui_rect("Tip", chsClose->game_object(), {{860, 140}, {0, kBlockChsAboveBar}, {0.5f, 0}});
    ui::ui_rounded("Shadow", chsCard, {{868, 148}, {0, -6}}, {0, 0, 0, 0.10f}, 36)->set_raycast_target(false);
    ui::Image* chs = ui::ui_rounded("Card", chsCard, {{860, 140}}, Color::white(), 32);
    chs->set_raycast_target(false);
    ui::ui_icon("Hand", chs->game_object(), {{100, 100}, {-360, 0}}, 0xf0a6, 70, UILook::Accent())
        ->set_raycast_target(false);
    ui::Text* chsText =
        ui::ui_text("tipBlockChsTxt", chs->game_object(), {{620, 100}, {10, 0}}, "", UILook::kBody, dark);
    chsText->set_raycast_target(false);
    ui::ui_icon("Close", chs->game_object(), {{80, 80}, {370, 0}}, 0xf00d, 40, UILook::TextMuted())
        ->set_raycast_target(false);
    game->BlockChsPanel = chsPanel;
    game->tipBlockChs = chsGroup;
    game->tipBlockChsTxt = chsText;
    game->tipBlockClose = chsClose->game_object();

    // [Start banner] Slides across the middle of the screen as painting starts.
    ui::Image* banner = ui::ui_rounded("gameStartImg", root, {{1080, 220}, {-1131, 0}}, UILook::Accent(), 40);
    banner->set_raycast_target(false);
    ui::ui_icon("Brush", banner->game_object(), {{160, 160}, {-300, 0}}, 0xf1fc, 120, Color::white())
        ->set_raycast_target(false);
    Color dots[] = {ui::hex_color("FFD166"), ui::hex_color("06D6A0"), ui::hex_color("118AB2"), ui::hex_color("EF476F")};
    for (int i = 0; i < 4; ++i) {
        ui::ui_image("Dot", banner->game_object(), {{96, 96}, {-110 + 130.0f * float(i), 0}}, dots[i],
                     ui::circle_sprite(96))
            ->set_raycast_target(false);
    }
    game->gameStartImg = banner;

    // [Item labels] "+n" flying into the tool buttons.
    auto label = [&](std::string name) {
        ui::Text* t = ui::ui_text(std::move(name), root, {{200, 90}}, "+1", 64, UILook::Accent());
        t->set_font_style(ui::FontStyle::Bold);
        t->set_raycast_target(false);
        return t;
    };
    ui::Text* deng = label("tipDengpao");
    ui::Text* mgLabel = label("tipMgPaint");
    game->tipDengpao = ui::rect_of(deng);
    game->tipDengpaoTxt = deng;
    game->tipMgPaint = ui::rect_of(mgLabel);
    game->tipMgPaintTxt = mgLabel;

    game->OnCreated();
    return game;
}

void UIGame::OnCreated()
{
    // Creation: the tips start hidden or transparent, with their texts.
    Handle<UIGame> self(this);
    if (UISoftboot* panel = UISoftboot::inst.get())
        panel->Close();
    if (auto* tip = tipBlock.get())
        tip->set_color({1, 1, 1, 0});
    if (auto* t = tipBlockTxt.get()) {
        t->set_color({0, 0, 0, 0});
        t->set_text(Language::GetLang(1031));
    }
    if (auto* t = tipBlockChsTxt.get())
        t->set_text(Language::GetLang(1034));
    show(BlockChsPanel.get(), false);
    if (auto* l = tipDengpao.get())
        show(l->game_object(), false);
    if (auto* l = tipMgPaint.get())
        show(l->game_object(), false);
    if (auto* t = hintTipTxt.get())
        t->set_text(Language::GetLang(1032));
    show(magicPaintAnim.get(), false);
    if (auto* t = mgAnimTxt.get())
        t->set_text(Language::GetLang(1033));
    if (auto* a = softAnim.get()) {
        if (auto* state = a->state()) {
            state->listener = [self](engine::anim::TrackEntry& entry, engine::anim::TrackEventType type,
                                     engine::anim::Event const*) {
                if (type != engine::anim::TrackEventType::Complete)
                    return;
                if (UIGame* g = self.get())
                    g->SoftbootAnimCom(entry.animation().name);
            };
        }
        show(a->game_object(), false);
    }
    if (auto* bg = softTxtBg.get())
        show(bg->game_object(), false);
    if (auto* tip = hintTipBg.get())
        show(tip->game_object(), false);
    if (auto* p = plot_obj.get())
        show(p, false);
    // The screen made last is the one the painting engine talks to.
    inst = this;
}

void UIGame::on_destroy()
{
    if (inst.get() == this)
        inst.reset();
}
