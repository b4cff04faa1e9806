// UISvgInfo: building the panel, opening it, sizing the preview frame to the thumbnail, the seal
// animation, the live preview, and closing.
//
// [SECTION] Building          [SECTION] Hooks           [SECTION] Opening
// [SECTION] Thumbnail, seal   [SECTION] Live preview    [SECTION] Closing

#include "screens/UISvgInfo.h"

#include "screens/MyListScrollView.h"
#include "screens/SvgInfoOne.h"
#include "screens/UIMain.h"
#include "screens/seams/ComicScreens.h"

#include "app/EventTriggerListener.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "content/LoadRoot.h"
#include "content/XMLRoot.h"
#include "content/levelXML.h"
#include "data/DB.h"
#include "data/UserData.h"
#include "data/tbl_history.h"
#include "painting/CGameMain.h"
#include "painting/CSaveImage.h"
#include "painting/seams/MissionScreens.h"
#include "painting/seams/StoryLines.h"

#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiBuild.h"

#include <algorithm>

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Handle;

namespace {

// The frame's centre above the screen's middle, and the two button rows below it.
constexpr float kFrameY = 170;
// Heights from the screen's middle. The group for a started picture is centred at -585, so Create
// adds 585 to get offsets inside it: -470 becomes 115 and -700 becomes -115.
constexpr float kContinueY = -470;
constexpr float kUndoneRowY = -700;
constexpr float kDoneRowY = -560;
// Both the width of a round button and the distance between neighbours in arrange_row, so buttons
// in a row touch but do not overlap.
constexpr float kRowSlot = 200;
constexpr float kRoundFace = 150;

// Accepts null and skips the call when the object's own flag already has the wanted value, so
// callers can set visibility without checking first.
void show(GameObject* go, bool on)
{
    if (go && go->active_self() != on)
        go->set_active(on);
}

// Lets a handle to an object or to a component be passed alike: for a component it is the
// component's whole game object that is switched. An empty handle does nothing.
template<typename T>
void show(Handle<T> const& h, bool on)
{
    if constexpr (std::is_same_v<T, GameObject>)
        show(h.get(), on);
    else if (auto* c = h.get())
        show(c->game_object(), on);
}

bool contains(std::vector<int> const& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// A round white button with a glyph over its caption; the caption text is given out.
ui::Button* round_button(std::string name, GameObject* row, char32_t glyph, Color glyph_color, ui::Text** caption)
{
    // In the 240-high slot the face is centred at 36 and spans -39 to 111, and the caption at -82
    // spans -110 to -54, so they stay apart. The shadow is 8 wider and 5 lower, which makes it
    // show mostly under the face. Of these parts only the face keeps its raycast target.
    GameObject* go = ui::ui_rect(std::move(name), row, {{kRowSlot, 240}});
    ui::ui_image("Shadow", go, {{kRoundFace + 8, kRoundFace + 8}, {0, 31}}, {0, 0, 0, 0.08f},
                 ui::circle_sprite(int(kRoundFace + 8)))
        ->set_raycast_target(false);
    ui::Image* face = ui::ui_image("Face", go, {{kRoundFace, kRoundFace}, {0, 36}}, Color::white(),
                                   ui::circle_sprite(int(kRoundFace)));
    ui::Text* icon = ui::ui_icon("Icon", go, {{kRoundFace, kRoundFace}, {0, 36}}, glyph, 60, glyph_color);
    icon->set_raycast_target(false);
    ui::Text* text = ui::ui_text("Text", go, {{kRowSlot, 56}, {0, -82}}, "", 34, UILook::TextDark());
    text->set_raycast_target(false);
    auto* button = go->add_component<ui::Button>();
    button->set_target_graphic(face);
    if (caption)
        *caption = text;
    return button;
}

// The active children of a row, side by side about its middle.
void arrange_row(GameObject* row)
{
    if (!row)
        return;
    // Only children whose own active flag is set take a slot, so hidden buttons leave no gap. The
    // row itself may be inactive at the time.
    std::vector<ui::RectTransform*> items;
    for (int i = 0; i < row->child_count(); ++i) {
        GameObject* child = row->child(i);
        if (child && child->active_self())
            items.push_back(ui::rect_of(child));
    }
    // The first centre lies half the row's span left of the middle. Five buttons start at -400 and
    // end at 400; four stand at -300, -100, 100 and 300; a single one sits at 0.
    float first = -0.5f * kRowSlot * float(items.size() - 1);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i])
            items[i]->set_anchored_position({first + kRowSlot * float(i), 0});
}

// Makes one tape strip of the seal, filled horizontally so that SetComics can draw it out by
// raising the fill amount from 0 to 1. It is 2200 long so that turned strips still reach across,
// and the RectMask on the seal object cuts off what sticks out.
ui::Image* seal_strip(std::string name, GameObject* parent, float y, float angle)
{
    Color tape = UILook::Accent();
    tape.a = 0.92f;
    ui::Image* strip = ui::ui_image(std::move(name), parent, {{2200, 96}, {0, y}}, tape);
    strip->set_type(ui::Image::Type::Filled);
    strip->set_fill_method(ui::Image::FillMethod::Horizontal);
    strip->set_fill_origin(0);
    strip->set_raycast_target(false);
    strip->transform().set_local_euler_angles({0, 0, angle});
    return strip;
}

} // namespace

// [SECTION] Building

UISvgInfo* UISvgInfo::Create(GameObject* parent)
{
    GameObject* root = ui::ui_stretch("UISvgInfo", parent);
    auto* info = root->add_component<UISvgInfo>();
    Color dark = UILook::TextDark();

    // The page takes every touch meant for what lies behind it.
    ui::Image* back = ui::ui_image("rawback", root, {}, UILook::Soft());
    ui::rect_of(back)->stretch_to_parent();
    info->rawback = back;

    // [Frame] The preview frame, shaped by the thumbnail: the thumbnail (transparent once it has
    // sized the frame), the live preview over it and the seal over both.
    GameObject* ani = ui::ui_rect("rect_ani", root, {{float(imgSize), float(imgSize)}, {0, kFrameY}});
    info->rect_ani = ui::rect_of(ani);
    ui::Image* frame = ui::ui_image("imgRect", ani, {{float(imgSize), float(imgSize)}}, Color::white());
    GameObject* frameGo = frame->game_object();
    // The thumbnail, the live preview and the seal all stretch to this frame, so SetImage needs to
    // resize only the frame. Their creation order is also their drawing order.
    GameObject* holder = ui::ui_stretch("infoone", frameGo);
    auto* thumb = holder->add_component<ui::RawImage>();
    thumb->set_raycast_target(false);
    auto* one = holder->add_component<SvgInfoOne>();
    one->svgImg = thumb;
    holder->set_active(false);
    info->infoone = one;

    GameObject* jvgGo = ui::ui_stretch("rawJvg", frameGo);
    auto* jvg = jvgGo->add_component<ui::RawImage>();
    jvg->set_raycast_target(false);
    jvgGo->set_active(false);
    info->rawJvg = jvg;

    GameObject* seal = ui::ui_stretch("comicsLock_Obj", frameGo);
    seal->add_component<ui::RectMask>();
    ui::Image* dim = ui::ui_image("mask", seal, {}, UILook::Backdrop(0.30f));
    ui::rect_of(dim)->stretch_to_parent();
    dim->set_raycast_target(false);
    info->mask = dim;
    info->seal1 = seal_strip("seal1", seal, 0, 0);
    info->seal2 = seal_strip("seal2", seal, 0, 24);
    info->seal3 = seal_strip("seal3", seal, 0, -24);
    info->seal4 = seal_strip("seal4", seal, 0, 90);
    // A disc and a padlock glyph under one CanvasGroup, so that a single alpha fades both. The
    // group blocks no touches.
    auto lock_part = [&](std::string name, Color color, float y) {
        GameObject* go = ui::ui_rect(std::move(name), seal, {{240, 240}, {0, y}});
        auto* group = go->add_component<ui::CanvasGroup>();
        group->set_blocks_raycasts(false);
        ui::ui_image("Disc", go, {{220, 220}}, color, ui::circle_sprite(220))->set_raycast_target(false);
        ui::ui_icon("Icon", go, {{220, 220}}, 0xf023, 120, Color::white())->set_raycast_target(false);
        return std::pair{ui::rect_of(go), group};
    };
    // The shadow is made first so that the icon is drawn over it. The heights -165 and 170 are the
    // same starting points SetComics uses before it moves the two together.
    auto [shadowRect, shadowGroup] = lock_part("lockShadow", {0, 0, 0, 0.28f}, -165);
    auto [iconRect, iconGroup] = lock_part("lockIcon", UILook::Accent(), 170);
    info->lockShadow = shadowRect;
    info->lockShadowGroup = shadowGroup;
    info->lockIcon = iconRect;
    info->lockIconGroup = iconGroup;
    seal->set_active(false);
    info->comicsLock_Obj = seal;

    // [Close] Top left.
    GameObject* close = ui::ui_rect("btnClose", root, {{120, 120}, {90, -110}, {0, 1}});
    ui::ui_image("Shadow", close, {{128, 128}, {0, -5}}, {0, 0, 0, 0.10f}, ui::circle_sprite(128))
        ->set_raycast_target(false);
    ui::Image* closeFace = ui::ui_image("Face", close, {{120, 120}}, Color::white(), ui::circle_sprite(120));
    ui::ui_icon("Icon", close, {{120, 120}}, 0xf053, 50, dark)->set_raycast_target(false);
    auto* closeButton = close->add_component<ui::Button>();
    closeButton->set_target_graphic(closeFace);
    info->btnClose = closeButton;

    // [Started] The continue button over a row of restart, delete and discussion.
    GameObject* undoneGo = ui::ui_rect("undone", root, {{1080, 520}, {0, -585}});
    info->undone = undoneGo;
    ui::Image* cont =
        ui::ui_rounded("continue_Undone", undoneGo, {{760, 140}, {0, kContinueY + 585}}, UILook::Accent(), 70);
    ui::Text* contText = ui::ui_text("Text", cont->game_object(), {{700, 120}}, "", 48, Color::white());
    contText->set_font_style(ui::FontStyle::Bold);
    contText->set_raycast_target(false);
    auto* contButton = cont->game_object()->add_component<ui::Button>();
    contButton->set_target_graphic(cont);
    info->continue_Undone = contButton;
    info->continue_undone_Text = contText;
    GameObject* undoneRow = ui::ui_rect("Row", undoneGo, {{1080, 240}, {0, kUndoneRowY + 585}});
    // Each round_button call overwrites this pointer, so the caption must be stored or filled
    // before the next button is made.
    ui::Text* caption = nullptr;
    info->recolor_Undone = round_button("recolor_Undone", undoneRow, 0xf01e, dark, &caption);
    info->reStart_undone_Text = caption;
    info->delete_Undone = round_button("delete_Undone", undoneRow, 0xf1f8, dark, &caption);
    info->delete_undone_Text = caption;
    info->discussion_Undone = round_button("discussion_Undone", undoneRow, 0xf086, dark, &caption);
    info->discussion_undone_Text = caption;

    // [Finished] One row: like, save, restart, delete, story, discussion (and the hidden share).
    GameObject* doneGo = ui::ui_rect("done", root, {{1080, 240}, {0, kDoneRowY}});
    info->done = doneGo;
    info->like_Done = round_button("like_Done", doneGo, unLike, UILook::Accent(), &caption);
    info->like_Text = caption;
    // The glyph text is kept apart from the caption because InitGetAD swaps it between the liked
    // and not-liked signs.
    if (GameObject* icon = info->like_Done->game_object()->find("Icon"))
        info->like_Icon = icon->get_component<ui::Text>();
    info->btnSaveImage = round_button("btnSaveImage", doneGo, 0xf019, dark, &caption);
    // This caption is written at once because no field keeps it for init; the story button's
    // caption below is handled the same way.
    caption->set_text(Language::GetLang(1014));
    info->restart_Done = round_button("restart_Done", doneGo, 0xf01e, dark, &caption);
    info->restart_done_Text = caption;
    info->delete_Done = round_button("delete_Done", doneGo, 0xf1f8, dark, &caption);
    info->delete_done_Text = caption;
    info->plot_done = round_button("plot_done", doneGo, 0xf02d, dark, &caption);
    caption->set_text(Language::GetLang(1038));
    info->discussion_Done = round_button("discussion_Done", doneGo, 0xf086, dark, &caption);
    info->discussion_done_Text = caption;
    info->share = round_button("share", doneGo, 0xf1e0, dark, &caption);
    info->share_Text = caption;
    show(info->share, false);

    root->set_active(false);
    return info;
}

// [SECTION] Opening

void UISvgInfo::init()
{
    // Runs once, on the first opening. Later openings keep the captions and click handlers set
    // here.
    if (inited)
        return;
    inited = true;
    auto caption = [](Handle<ui::Text> const& t, int id) {
        if (auto* text = t.get())
            text->set_text(Language::GetLang(id));
    };
    caption(continue_undone_Text, 1006);
    caption(reStart_undone_Text, 1018);
    caption(restart_done_Text, 1018);
    caption(delete_undone_Text, 1019);
    caption(delete_done_Text, 1019);
    caption(discussion_undone_Text, 1037);
    caption(discussion_done_Text, 1037);
    caption(share_Text, 1005);

    // Handlers hold a weak-style handle and look the panel up at each click, so a click after the
    // panel is gone does nothing. The member pointer lets one helper wire every button.
    Handle<UISvgInfo> self(this);
    auto bind = [self](engine::Component* target, void (UISvgInfo::*fn)(GameObject*)) {
        if (auto* l = EventTriggerListener::Get(target))
            l->onClick = [self, fn](GameObject* obj) {
                if (UISvgInfo* s = self.get())
                    (s->*fn)(obj);
            };
    };
    bind(btnClose.get(), &UISvgInfo::onbtnClose);
    bind(continue_Undone.get(), &UISvgInfo::onbtnContinue);
    // The started and the finished row have separate buttons for restart, delete and discussion,
    // but each pair shares one handler.
    bind(recolor_Undone.get(), &UISvgInfo::onbtnRecolor);
    bind(restart_Done.get(), &UISvgInfo::onbtnRecolor);
    bind(delete_Done.get(), &UISvgInfo::onbtnDelete);
    bind(delete_Undone.get(), &UISvgInfo::onbtnDelete);
    bind(discussion_Done.get(), &UISvgInfo::OnClickDiscussion);
    bind(discussion_Undone.get(), &UISvgInfo::OnClickDiscussion);
    bind(like_Done.get(), &UISvgInfo::OnClickLike);
    bind(plot_done.get(), &UISvgInfo::OnClickPlot);
    bind(btnSaveImage.get(), &UISvgInfo::onSaveImage);
    // The frame is found as the parent of the thumbnail's object. If the thumbnail is moved in the
    // tree, SetImage resizes whatever is its parent then.
    if (SvgInfoOne* one = infoone.get(); one && one->game_object()->parent())
        imgRect = ui::rect_of(one->game_object()->parent());
}

// Opens the panel for picture `id`. The order matters: the fields come first, then the catalogue
// entry, then which buttons show, then the two image loads, and the row layout only after all
// visibility is settled. The panel itself is switched on last.
void UISvgInfo::InitGetAD(int id, int stat_, std::string const& spage, int listtype, int listid)
{
    idx = id;
    stat = stat_;
    sPage = spage;
    nListType = listtype;
    nhomelist = listid;
    isloadhightphoto = false;
    // Forgets a thumbnail change still waiting from an earlier opening, so update does not act on
    // it for the new picture.
    m_hideThumbAfter = 0;
    init();

    XMLRoot const* catalogue = XMLRoot::inst.get();
    levelXML const* entry = catalogue ? catalogue->levelXMLDict.find(id) : nullptr;
    // Without a catalogue entry there is nothing to show, so this returns before the camera, the
    // window-type register or the panel are touched.
    if (!entry) {
        engine::Log::error("UISvgInfo: picture " + std::to_string(id) + " is not in the catalogue");
        return;
    }

    // The comic page is hidden while this panel is up; onbtnClose brings it back when sPage is
    // "comic_detail".
    if (auto* comics = comic_screens(); comics && comics->ComicDetailShown())
        comics->ShowComicDetail(false);
    // The panel keeps its own copy of the entry, so it does not depend on the catalogue's object
    // staying in place.
    xml = std::make_shared<levelXML const>(*entry);
    history = DB::inst ? DB::inst->getOneHistory(id, xml->mbver, false) : nullptr;

    // Only stat 2 counts as finished. Every other value, including the 3 that can bring up the
    // seal, gets the group with the continue button.
    bool finished = stat == 2;
    show(undone, !finished);
    show(continue_Undone, !finished);
    show(done, finished);
    if (finished && history)
        SetLikeLook(history->love.get() == 1);

    show(share, false);

    // Comic pictures offer the story button when finished and lose restart and delete in both
    // states. A started comic is therefore left with discussion alone in its row.
    bool comic = catalogue && contains(catalogue->mangaList, id);
    show(plot_done, comic);
    show(restart_Done, !comic);
    show(delete_Done, !comic);
    show(recolor_Undone, !comic);
    show(delete_Undone, !comic);

    show(comicsLock_Obj, false);

    // Set before the load is requested, because SetImage ignores its callback unless the panel
    // counts as open.
    m_open = true;
    if (SvgInfoOne* one = infoone.get()) {
        one->InitInfoOne(*xml);
        if (LoadRoot* loader = LoadRoot::inst.get()) {
            Handle<UISvgInfo> self(this);
            // The callback may come after the panel was closed or destroyed. The handle covers the
            // second case and the m_open test in SetImage the first.
            loader->ListOneLoad(xml->fullpath, "png", Handle<engine::Component>(one), true, [self] {
                if (UISvgInfo* s = self.get())
                    s->SetImage();
            });
        }
    }

    show(btnSaveImage, finished);

    // The preview is built for the live image; a panel without one builds none.
    if (CGameMain* engine_ = CGameMain::inst.get(); engine_ && rawJvg)
        engine_->testshow(id, false);

    if (auto* pages = engine::seam<MissionScreens>())
        pages->CloseMenu();

    UserData* user = UserData::inst.get();
    if (auto* icon = like_Icon.get()) {
        // Runs after SetLikeLook, so the user's own list has the last word on the glyph. Without
        // user data the picture counts as not liked.
        bool listed = user && contains(user->LoveTemplateList.get(), id);
        icon->set_text(ui::encode_utf8(std::u32string(1, listed ? like : unLike)));
    }

    // Must follow all the show calls above, since the layout counts active buttons only.
    ArrangeButtons();
    if (UIMain* root = UIMain::inst.get())
        root->WindowType(3) = kWindowName;
    // The main camera is off for as long as the panel is up; Close turns it back on.
    SetMainCamera(false);
    show(game_object(), true);
}

void UISvgInfo::ArrangeButtons()
{
    arrange_row(done.get());
    // The lower row of the started group has no field of its own, so it is reached through the
    // parent of one of its buttons.
    if (auto* b = recolor_Undone.get())
        arrange_row(b->game_object()->parent());
}

void UISvgInfo::SetMainCamera(bool on)
{
    if (engine::Camera* camera = CGameMain::MainCamera())
        camera->set_enabled(on);
}

// Names the page by the list the picture was opened from. List types without a case here fall back
// to the page name given to InitGetAD.
std::string UISvgInfo::PageName() const
{
    switch (nListType) {
    case 1:
        return "home";
    case 2:
        return "studio";
    case 3:
    case 4:
        return "feature";
    case 6:
        return "comic_detail";
    default:
        return sPage;
    }
}

// Types 1 and 6 look up the list with number nhomelist and use its name, and type 3 uses the
// picture's own kind. If the list or the entry is missing the result is an empty string, not
// typeName.
std::string UISvgInfo::CategoryName() const
{
    switch (nListType) {
    case 2:
    case 4:
        return "studio";
    case 3:
        return xml ? xml->mbkinds : "";
    case 1:
    case 6: {
        XMLRoot const* root = XMLRoot::inst.get();
        listXML const* list = root ? root->listXMLDict.find(nhomelist) : nullptr;
        return list ? list->listname() : "";
    }
    default:
        return typeName;
    }
}

// [SECTION] Thumbnail, seal

void UISvgInfo::SetImage()
{
    // A thumbnail that arrives after Close is dropped, otherwise it would switch the hidden
    // panel's parts on again.
    if (!m_open)
        return;
    SvgInfoOne* one = infoone.get();
    ui::RawImage* thumb = one ? one->svgImg.get() : nullptr;
    std::shared_ptr<engine::Texture> texture = thumb ? thumb->texture() : nullptr;
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        engine::Log::error("为什么内存没有这个线稿图." + std::to_string(idx));
        return;
    }
    float w = float(texture->width());
    float h = float(texture->height());
    // The smaller ratio makes the whole picture fit a square of imgSize without distortion: a
    // texture twice as wide as high gets the full width and half of imgSize as height. Small
    // textures are enlarged by the same rule.
    float s = std::min(float(imgSize) / w, float(imgSize) / h);
    if (auto* frame = imgRect.get())
        frame->set_size_delta({s * w, s * h});
    // The thumbnail has done its work once the frame has its size, so it is made transparent
    // although its object is switched on.
    thumb->set_alpha(0);
    show(one->game_object(), true);
    show(thumb->game_object(), true);
    // The seal appears only for stat 3 and only on pictures wider than high; a square one gets
    // none.
    if (stat == 3 && s * w > s * h)
        SetComics();
}

// Plays the seal from its starting state, so every part is set back before its tween begins. The
// strips start at 0, 0.2, 0.4 and 0.6 seconds and the last is full at 0.9; the lock and its shadow
// move in from 0.7 to 1.0, and the frame then shakes.
void UISvgInfo::SetComics()
{
    GameObject* seal = comicsLock_Obj.get();
    if (!seal)
        return;
    show(seal, true);
    ui::Image* seals[] = {seal1.get(), seal2.get(), seal3.get(), seal4.get()};
    for (size_t i = 0; i < 4; ++i) {
        ui::Image* strip = seals[i];
        if (!strip)
            continue;
        // Stops a run left over from an earlier opening, which would otherwise go on changing the
        // fill amount reset on the next line.
        engine::TweenManager::kill(strip);
        strip->set_fill_amount(0);
        float duration = i == 0 ? 0.45f : 0.3f;
        engine::do_fill_amount(*strip, 1, duration).set_ease(engine::Ease::OutQuint).set_delay(0.2f * float(i));
    }
    struct Part {
        ui::RectTransform* rect;
        ui::CanvasGroup* group;
        float from;
        float to;
    };
    // The icon drops from 170 to 0 while the shadow rises from -165 to -5, so they meet with the
    // shadow 5 lower.
    Part parts[] = {{lockIcon.get(), lockIconGroup.get(), 170, 0}, {lockShadow.get(), lockShadowGroup.get(), -165, -5}};
    Handle<engine::Transform> frame(seal->parent() ? &seal->parent()->transform() : nullptr);
    for (Part const& p : parts) {
        if (p.group) {
            engine::TweenManager::kill(p.group);
            p.group->set_alpha(0);
            engine::do_fade(*p.group, 1, 0.3f).set_ease(engine::Ease::InQuint).set_delay(0.7f);
        }
        if (!p.rect)
            continue;
        engine::TweenManager::kill(p.rect);
        // Scale is tweened on the transform and position on the rect, so both targets have to be
        // stopped.
        engine::TweenManager::kill(&p.rect->transform());
        p.rect->transform().set_local_scale({2, 2, 0});
        p.rect->set_anchored_position({0, p.from});
        engine::do_scale(p.rect->transform(), engine::Vec3{1, 1, 0}, 0.3f)
            .set_ease(engine::Ease::InQuint)
            .set_delay(0.7f);
        auto move = engine::do_anchor_pos_y(*p.rect, p.to, 0.3f).set_ease(engine::Ease::InQuint).set_delay(0.7f);
        // Both parts land together, so the shake is hung on just one of them; on both it would
        // start twice. It turns the seal's parent, the preview frame, and begins 0.1 seconds after
        // landing.
        if (p.rect == lockShadow.get()) {
            move.on_complete([frame] {
                if (engine::Transform* t = frame.get())
                    engine::do_punch_rotation(*t, {0, 0, 5}, 0.5f, {8, 0.1f}).set_delay(0.1f);
            });
        }
    }
}

// [SECTION] Live preview

void UISvgInfo::ShowJvg()
{
    if (!m_open)
        return;
    if (ui::RawImage* jvg = rawJvg.get()) {
        CSaveImage* capture = CSaveImage::inst.get();
        // Shows the capture's render texture directly, so the image follows what is drawn there.
        // Without a capture object the target is set to null.
        jvg->set_render_target(capture ? capture->targetRenderTexture : nullptr);
        show(jvg->game_object(), true);
    }
    if (CGameMain* engine_ = CGameMain::inst.get())
        engine_->replayReady();
    // Leaves the rest to update, which waits for a later frame before it clears the thumbnail.
    m_hideThumbAfter = engine::Time::frame_count();
}

void UISvgInfo::update()
{
    // Zero means nothing is waiting. A request made in frame 100 is passed over while the count is
    // still 100 and carried out at 101, then reset so that it happens once.
    if (m_hideThumbAfter == 0 || engine::Time::frame_count() <= m_hideThumbAfter)
        return;
    m_hideThumbAfter = 0;
    SvgInfoOne* one = infoone.get();
    if (ui::RawImage* thumb = one ? one->svgImg.get() : nullptr; thumb && thumb->color().a != 0)
        thumb->set_alpha(0);
}

// [SECTION] Closing

void UISvgInfo::Close()
{
    SetMainCamera(true);
    if (UIMain* root = UIMain::inst.get())
        root->WindowType(3) = "";
    // Only a preview of this screen is ended, never a painting that runs meanwhile.
    if (CGameMain* engine_ = CGameMain::inst.get(); engine_ && m_open && engine_->bJustShow)
        engine_->ShowEnd();
    m_open = false;
    m_hideThumbAfter = 0;
    // Lets go of the capture's texture, so the hidden panel does not keep hold of it.
    if (ui::RawImage* jvg = rawJvg.get())
        jvg->set_texture(nullptr);
    show(infoone, false);
    show(rawJvg, false);
    // The target is the frame that SetComics shakes. Completing the tween, instead of just
    // stopping it, keeps the frame from staying tilted at the next opening.
    if (auto* seal = comicsLock_Obj.get(); seal && seal->parent())
        engine::TweenManager::kill(&seal->parent()->transform(), engine::KillMode::Complete);
    show(game_object(), false);
}

void UISvgInfo::onbtnClose(GameObject*)
{
    // Close leaves sPage alone, so the name given at opening can still decide below where to
    // return to.
    Close();
    UIMain* main = UIMain::inst.get();
    auto* pages = engine::seam<MissionScreens>();
    if (sPage == "feature") {
        if (pages)
            pages->OpenThemeDetail();
    } else if (sPage == "comic_detail") {
        if (auto* comics = comic_screens())
            comics->ShowComicDetail(true);
    } else {
        // "home", "studio" and any page without a way back of its own get the tab bar back.
        if (pages)
            pages->ShowMain();
        // The my-works list is told as well when the panel was opened from there, after the tab
        // bar has been brought back.
        if (sPage == "studio" && main && main->myScrollView)
            main->myScrollView->MenuShowMain();
    }
    // Runs for every way back, whichever page was chosen above.
    if (auto* lines = engine::seam<StoryLines>())
        lines->FinishClear();
}

// Leaves the panel by the same path as the close button, including the return to the page it was
// opened from.
void UISvgInfo::OnClickDiscussion(GameObject* obj) { onbtnClose(obj); }
