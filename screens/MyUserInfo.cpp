/*
 * Builds the profile header, fills it from the login state and the works lists, and plays animated
 * avatars. Create lays out the objects and keeps handles to them, InitMyUserInfo then attaches the
 * taps, and the refresh methods write the texts, bars and medals. RefreshUserInfo may start
 * LoadIcon, which downloads the avatar and hands a GIF to GifPlayer or any other picture to the
 * still image. The status line depends on isError: ShowLoginError sets it, ShowLoginBar clears it,
 * and OnDataTime retries only while it is set.
 */
#include "screens/MyUserInfo.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "content/LoadRoot.h"
#include "content/MoBanJson.h"
#include "data/NetLiving.h"
#include "data/UserData.h"
#include "screens/AchievePage.h"
#include "screens/MyListScrollView.h"
#include "screens/UILogin.h"
#include "screens/UIMain.h"
#include "screens/seams/AchieveRewards.h"

#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/UiBuild.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

using namespace engine;
using namespace engine::ui;

// [SECTION] Animated avatars
// [SECTION] Building
// [SECTION] Login block and works count
// [SECTION] Sync status line
// [SECTION] Achievement bar

namespace {

// Compares with the object's own active flag first, so a repeated refresh does not switch an
// object that is already in the wanted state. Null is accepted.
void show(GameObject* object, bool on)
{
    if (object && object->active_self() != on)
        object->set_active(on);
}

// A handle to a component switches the whole game object that carries it, not just the component.
// A handle that resolves to null is skipped.
template<typename T>
void show(Handle<T> const& h, bool on)
{
    if (auto* p = h.get()) {
        if constexpr (std::is_same_v<T, GameObject>)
            show(p, on);
        else
            show(p->game_object(), on);
    }
}

void set_text(Handle<Text> const& t, std::string const& s)
{
    if (auto* p = t.get())
        p->set_text(s);
}

NetLiving* hero() { return NetLiving::inst.get(); }

} // namespace

// [SECTION] Animated avatars -----------------------------------------------------------------------------

namespace {

// A read position over borrowed bytes, which must stay alive until the GIF is closed. read_gif
// moves `at` by no more than what is left, so the subtraction there cannot wrap below zero.
struct GifReader {
    std::span<uint8_t const> bytes;
    size_t at = 0;
};

// The read callback for giflib, where a count below the one asked for signals the end of the data.
// With 10 bytes left and 255 asked, it copies 10 and returns 10, and the next call returns 0.
int read_gif(GifFileType* gif, GifByteType* out, int n)
{
    auto* r = static_cast<GifReader*>(gif->UserData);
    size_t take = std::min(size_t(std::max(n, 0)), r->bytes.size() - r->at);
    std::memcpy(out, r->bytes.data() + r->at, take);
    r->at += take;
    return int(take);
}

} // namespace

// Paints the GIF's images one after another on a single canvas and copies the canvas into a sprite
// after each. Every frame is therefore a full picture of the screen size, even if its image covers
// a small rectangle, and ShowFrame can swap sprites without any blending.
Result<std::vector<GifPlayer::Frame>> GifPlayer::Decode(std::span<uint8_t const> bytes)
{
    GifReader reader{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, read_gif, &error);
    if (!gif)
        return make_error(std::string("GifPlayer: not a GIF: ") + GifErrorString(error));
    // Closes the GIF on each way out below, the error returns included. It is declared after the
    // null check, so it holds an open file, and after `reader`, so the reader outlives it.
    struct Closer {
        GifFileType* g;
        ~Closer() { DGifCloseFile(g, nullptr); }
    } closer{gif};
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1 || gif->SWidth <= 0 || gif->SHeight <= 0)
        return make_error("GifPlayer: the GIF does not read");
    // Avatars are small: a huge canvas or frame count is a damaged file, not a picture to hold.
    int64_t pixels = int64_t(gif->SWidth) * gif->SHeight;
    // The product is taken in 64 bits because two 16-bit sides can overflow an int. A 1024 by 1024
    // canvas may have 64 frames but not 65; a 200 by 200 one has 40000 pixels a frame and may have
    // 1677.
    if (pixels > 1024 * 1024 || pixels * gif->ImageCount > 64 * 1024 * 1024)
        return make_error("GifPlayer: the GIF is too large for an avatar");

    int w = gif->SWidth;
    int h = gif->SHeight;
    engine::Image canvas(w, h, {0, 0, 0, 0});
    std::vector<Frame> frames;
    for (int i = 0; i < gif->ImageCount; ++i) {
        SavedImage const& img = gif->SavedImages[i];
        // These values stand for an image without a graphic control block: nothing is disposed, no
        // index is transparent, and the zero delay becomes 0.1 s below.
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &gcb);
        // An image's own palette wins over the shared one. With neither, nothing is painted, but
        // the frame is still added and keeps its time in the animation.
        ColorMapObject const* map = img.ImageDesc.ColorMap ? img.ImageDesc.ColorMap : gif->SColorMap;
        // Copied before painting, since DISPOSE_PREVIOUS has to bring back the canvas as it was
        // without this image.
        engine::Image before = canvas;
        GifImageDesc const& d = img.ImageDesc;
        if (map) {
            for (int y = 0; y < d.Height; ++y) {
                for (int x = 0; x < d.Width; ++x) {
                    int index = img.RasterBits[size_t(y) * d.Width + x];
                    // A transparent pixel keeps what earlier images left on the canvas. The second
                    // test keeps an index beyond a short palette from reading past its colours.
                    if (index == gcb.TransparentColor || index >= map->ColorCount)
                        continue;
                    GifColorType c = map->Colors[index];
                    canvas.set_pixel(d.Left + x, d.Top + y, {c.Red, c.Green, c.Blue, 255});
                }
            }
        }
        auto texture = Texture::from_image(canvas, FilterMode::Point);
        // GIF delays count hundredths of a second, so 7 becomes 0.07 s. Zero is replaced by 0.1 s,
        // which also keeps the loop in update() finite.
        float delay = gcb.DelayTime > 0 ? float(gcb.DelayTime) / 100.0f : 0.1f;
        frames.push_back({Sprite::from_texture(texture, "gif" + std::to_string(i)), delay});
        // Disposal comes after the sprite is made, so it changes only what the next image is
        // painted on. The background case clears just this image's rectangle, and to transparent,
        // not to a colour from the file.
        if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
            for (int y = 0; y < d.Height; ++y)
                for (int x = 0; x < d.Width; ++x)
                    canvas.set_pixel(d.Left + x, d.Top + y, {0, 0, 0, 0});
        } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
            canvas = std::move(before);
        }
    }
    return frames;
}

// Starts from the first frame and shows it at once, because update() does nothing for a single
// frame. An empty list leaves the image's present sprite in place.
void GifPlayer::Play(std::vector<Frame> frames)
{
    m_frames = std::move(frames);
    m_current = 0;
    m_elapsed = 0;
    ShowFrame();
}

// Lets go of the frames, but the image keeps the last sprite it was given, so LoadIcon also hides
// the object.
void GifPlayer::Stop()
{
    m_frames.clear();
    m_current = 0;
}

void GifPlayer::ShowFrame()
{
    auto* img = game_object()->get_component<ui::Image>();
    if (img && m_current < m_frames.size())
        img->set_sprite(m_frames[m_current].sprite);
}

void GifPlayer::update()
{
    // One frame needs no timing, and an empty list would make the modulo below divide by zero.
    if (m_frames.size() < 2)
        return;
    m_elapsed += Time::delta_time();
    // A slow tick can pass several frames: with delays of 0.1 s and 0.25 s elapsed, it moves on
    // two frames and carries 0.05 s over, so the speed holds. The delays must not all be zero, or
    // the loop would not end.
    while (m_elapsed >= m_frames[m_current].delay) {
        m_elapsed -= m_frames[m_current].delay;
        m_current = (m_current + 1) % m_frames.size();
    }
    ShowFrame();
}

// [SECTION] Building ---------------------------------------------------------------------------------------

MyUserInfo* MyUserInfo::Create(GameObject* parent)
{
    GameObject* root = ui_rect("MyTop", parent, {{1080, 520}, {0, 0}, {0.5f, 1}, {0.5f, 1}});
    root->add_component<ui::Image>()->set_color(UILook::Page());
    // From here on the component only collects handles. Texts stay empty and taps do nothing until
    // InitMyUserInfo and the refresh methods have run.
    auto* ui = root->add_component<MyUserInfo>();

    // The login block: the avatar in a round frame, the nickname beside it.
    GameObject* info = ui_rect("userInfo", root, {{1000, 200}, {0, -130}, {0.5f, 1}});
    ui::Image* frame = ui_rounded("AvatarFrame", info, {{180, 180}, {-400, 0}}, UILook::Soft(), 90);
    frame->set_raycast_target(false);
    // A plain glyph until the avatar arrives.
    ui_icon("Placeholder", frame->game_object(), {{180, 180}}, 0xf007, 96, UILook::TextMuted())
        ->set_raycast_target(false);
    ui::Image* icon = ui_image("userIcon", frame->game_object(), {{160, 160}}, Color::white());
    icon->set_preserve_aspect(true);
    icon->set_raycast_target(false);
    // Both avatar images start hidden, leaving the glyph visible, and LoadIcon shows one of them.
    // They are created after the glyph so that they draw over it.
    icon->game_object()->set_active(false);
    ui::Image* gif = ui_image("aniImage", frame->game_object(), {{160, 160}}, Color::white());
    gif->set_preserve_aspect(true);
    gif->set_raycast_target(false);
    gif->game_object()->set_active(false);
    ui->userIcon = icon;
    // The player has to sit on the same object as this image, because ShowFrame looks for the
    // image on its own object.
    ui->aniImage = gif->game_object()->add_component<GifPlayer>();
    ui->userName = ui_text("userName", info, {{680, 90}, {90, 20}}, "", UILook::kTitle, UILook::TextDark(),
                           TextAnchor::MiddleLeft);
    ui->userInfo = info;

    // The login button with its tip, in the same place.
    GameObject* login = ui_rect("loginBtn", root, {{1000, 200}, {0, -130}, {0.5f, 1}});
    login->add_component<RaycastArea>();
    ui::Image* face = ui_rounded("Face", login, {{180, 180}, {-400, 0}}, UILook::Soft(), 90);
    face->set_raycast_target(false);
    ui_icon("Icon", face->game_object(), {{180, 180}}, 0xf007, 96, UILook::TextMuted())->set_raycast_target(false);
    ui->loginBtnTxt = ui_text("loginBtnTxt", login, {{680, 90}, {90, 30}}, "", UILook::kTitle, UILook::TextDark(),
                              TextAnchor::MiddleLeft);
    ui->loginBtnDesc =
        ui_text("loginBtnDesc", login, {{680, 60}, {90, -40}}, "", 32, UILook::TextMuted(), TextAnchor::MiddleLeft);
    ui->loginBtn = login->add_component<Button>();
    ui->loginBtn->set_target_graphic(face);
    // The dot is a child of the header, not of the button, so RefreshUserInfo has to hide it
    // separately. It lies 40 right of and 60 above the centre of the face, within its radius of
    // 90.
    GameObject* tip = ui_rect("loginBtnTip", root, {{40, 40}, {-360, -70}, {0.5f, 1}});
    ui_rounded("Dot", tip, {{28, 28}}, hex_color("FF4D4F"), 14)->set_raycast_target(false);
    ui->loginBtnTip = tip;
    GameObject* improve = ui_rect("improvePromptBox", root, {{600, 60}, {0, -20}, {0.5f, 1}});
    ui->improvePromptBox = improve;

    // The sync status line under the name; taps retry a failed sync.
    Text* status = ui_text("dataTime", root, {{680, UILook::kTouch}, {90, -220}, {0.5f, 1}}, "", 32,
                           UILook::TextMuted(), TextAnchor::MiddleLeft);
    // Needed for the button that InitMyUserInfo adds to this object, which gets its taps through
    // the text.
    status->set_raycast_target(true);
    ui->dataTime = status;

    // The works count and its bar.
    ui->worksNum = ui_text("worksNum", root, {{300, 70}, {-340, -320}, {0.5f, 1}}, "", UILook::kBody,
                           UILook::TextDark(), TextAnchor::MiddleLeft);
    ui->worksDesc = ui_text("worksDesc", root, {{560, 70}, {200, -320}, {0.5f, 1}}, "", 32, UILook::TextMuted(),
                            TextAnchor::MiddleRight);
    GameObject* bar = ui_rect("worksBar", root, {{1000, 24}, {0, -380}, {0.5f, 1}});
    ui_rounded("Background", bar, {{1000, 24}}, UILook::Soft(), 12)->set_raycast_target(false);
    GameObject* fill_area = ui_stretch("Fill Area", bar);
    ui::Image* fill = ui_rounded("Fill", fill_area, {{0, 24}}, UILook::Accent(), 12);
    fill->set_raycast_target(false);
    // The slider moves the fill's right anchor; the fill itself spans its anchors.
    rect_of(fill)->set_anchors({0, 0}, {1, 1});
    // The fill was made 24 high, and with stretched anchors that size would be added to the height
    // of its area.
    rect_of(fill)->set_size_delta({0, 0});
    auto* slider = bar->add_component<Slider>();
    slider->set_fill_rect(rect_of(fill));
    // The slider only displays a share; RefreshUserInfo sets its value.
    slider->set_interactable(false);
    ui->worksBar = slider;

    // The achievement bar: its title, the award badge and five medal slots.
    ui::Image* ach =
        ui_rounded("AchieveBar", root, {{1000, 110}, {0, -465}, {0.5f, 1}}, UILook::Soft(), UILook::kCorner);
    GameObject* a = ach->game_object();
    auto* open = a->add_component<Button>();
    open->set_target_graphic(ach);
    ui->achieveBtn = open;
    // The way in is drawn as one: a chevron at the bar's end.
    ui_icon("more", a, {{60, 80}, {-40, 0}, {1, 0.5f}}, 0xf054, 40, UILook::TextMuted())->set_raycast_target(false);
    ui->barTxt =
        ui_text("barTxt", a, {{240, 80}, {-350, 0}}, "", UILook::kBody, UILook::TextDark(), TextAnchor::MiddleLeft);
    ui::Image* badge = ui_rounded("numTipBg", a, {{56, 56}, {-200, 16}}, hex_color("FF4D4F"), 28);
    badge->set_raycast_target(false);
    ui->numTxt = ui_text("numTxt", badge->game_object(), {{56, 56}}, "", 30, Color::white());
    ui->numTipBg = badge->game_object();
    for (int i = 0; i < 5; ++i) {
        // The slots are centred at -60, 50, 160, 270 and 380, with gaps of 20. The last ends at
        // 425, just short of the chevron, which begins at 430. A wider slot or step would run into
        // it.
        ui::Image* medal =
            ui_image("medal" + std::to_string(i), a, {{90, 90}, {-60.0f + 110.0f * float(i), 0}}, Color::white());
        medal->set_preserve_aspect(true);
        medal->set_raycast_target(false);
        medal->game_object()->set_active(false);
        ui->szMedalIcon[size_t(i)] = medal;
    }
    return ui;
}

// Call this once Create has returned, as it works on the handles set there. The page learns of
// this header here, if the page exists by then.
void MyUserInfo::InitMyUserInfo()
{
    if (MyListScrollView::inst)
        MyListScrollView::inst->userInfo = Handle<MyUserInfo>(this);
    show(improvePromptBox, false);
    set_text(dataTime, Language::GetLang(1124));
    // The listeners hold a handle instead of `this`, so a click that arrives after the header is
    // gone finds null and does nothing.
    Handle<MyUserInfo> self(this);
    if (auto* line = dataTime.get()) {
        // A second call reuses the button instead of adding another to the same object.
        auto* button = line->game_object()->get_component<Button>();
        if (!button)
            button = line->game_object()->add_component<Button>();
        button->on_click().set_listener([self] {
            if (auto* s = self.get())
                s->OnDataTime();
        });
    }
    if (auto* b = loginBtn.get())
        b->on_click().set_listener([self] {
            if (auto* s = self.get())
                s->OnLoginClick();
        });
    if (auto* b = achieveBtn.get())
        b->on_click().set_listener([self] {
            if (auto* s = self.get())
                s->OnAchieveClick();
        });
}

void MyUserInfo::OnAchieveClick()
{
    if (UIMain::inst && UIMain::inst->uiAchieve)
        UIMain::inst->uiAchieve->OpenFromMyWorks();
}

// [SECTION] Login block and works count --------------------------------------------------------------------

void MyUserInfo::OnLoginClick()
{
    if (UIMain::inst && UIMain::inst->uiLogin)
        UIMain::inst->uiLogin->ShowMain("");
}

// A missing UserData counts as logged out, just like an empty openid. The works count below is
// refreshed in both cases.
void MyUserInfo::RefreshUserInfo()
{
    UserData* state = UserData::inst.get();
    authdb const* profile = state ? &state->OpenDB.get() : nullptr;
    bool logged_in = profile && !profile->openid.empty();
    // The two blocks occupy the same place, so they must be switched in opposite directions.
    show(userInfo, logged_in);
    show(loginBtn, !logged_in);
    show(loginBtnTip, !logged_in);
    if (!logged_in) {
        set_text(loginBtnTxt, Language::GetLang(1120));
        set_text(loginBtnDesc, Language::GetLang(1121));
    } else {
        set_text(userName, CFunc::DecodeBase64(profile->Nickname));
        bool works_shown = MyListScrollView::inst && MyListScrollView::inst->game_object()->active_in_hierarchy();
        // The avatar is requested only while both the page and this header are visible. A refresh
        // made while hidden updates the name but not the picture, so another is needed once the
        // page is open.
        if (!profile->AvatarURL.empty() && works_shown && game_object()->active_in_hierarchy()) {
            Fun::Log("userinfo======" + profile->AvatarURL);
            start_step(LoadIcon(profile->AvatarURL));
        }
    }

    // The counts of the pages below, so that the header never promises a finished work that the
    // finished page does not show (the user-state counts also hold theme and comic pictures).
    MyListScrollView::Works works = MyListScrollView::CollectWorks();
    int finished = int(works.finish.size());
    int unfinished = int(works.drawing.size());
    int total = finished + unfinished;
    set_text(worksNum, std::to_string(finished) + "/" + std::to_string(total));
    // With 3 finished and 5 in progress the text reads 3/8 and the bar stands at 0.375. Without
    // any works it stays at zero instead of dividing by zero.
    if (auto* bar = worksBar.get())
        bar->set_value_without_notify(total > 0 ? float(finished) / float(total) : 0.0f);
    set_text(worksDesc, Language::GetLang(1601, finished, total));
}

// Takes the address by value because the step outlives the call: it is suspended during the
// download, when the caller's string may have changed. A failure at any stage returns early and
// leaves the picture shown so far.
Step MyUserInfo::LoadIcon(std::string url)
{
    auto task = HttpClient::instance().get(std::move(url), 15);
    co_await until_done(task);
    auto const& reply = task->response();
    if (reply.failed() || task->cancelled())
        co_return;
    auto bytes = reply.bytes();
    // The type is judged from the first two bytes, not from the address. The minimum covers a
    // reply shorter than that.
    std::vector<uint8_t> head(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 2));
    if (Fun::GetPicType(head) == "GIF") {
        auto frames = GifPlayer::Decode(bytes);
        if (frames.is_error()) {
            Fun::LogError(frames.error().message);
            co_return;
        }
        if (auto* player = aniImage.get()) {
            show(player->game_object(), true);
            show(userIcon, false);
            player->Play(frames.release_value());
        }
        co_return;
    }
    auto texture = Texture::decode(bytes);
    if (texture.is_error()) {
        Fun::LogError("MyUserInfo: the avatar does not decode: " + texture.error().message);
        co_return;
    }
    if (auto* icon = userIcon.get()) {
        icon->set_sprite(Sprite::from_texture(texture.release_value(), "avatar"));
        show(icon->game_object(), true);
        // The animated image was created later and draws over the still one, so a GIF shown before
        // has to be stopped and hidden.
        if (auto* player = aniImage.get()) {
            player->Stop();
            show(player->game_object(), false);
        }
    }
}

// [SECTION] Sync status line -------------------------------------------------------------------------------

void MyUserInfo::ShowLoginBar()
{
    // Clearing the flag also turns off the retry on tap. Without a NetLiving both numbers are 0
    // and the first text is chosen; with nn at 3 and na at 7 the second one shows both.
    isError = false;
    NetLiving* h = hero();
    int nn = h ? h->nn : 0;
    int na = h ? h->na : 0;
    if (nn >= na)
        set_text(dataTime, Language::GetLang(1124));
    else
        set_text(dataTime, Language::GetLang(1122, nn, na));
}

void MyUserInfo::ShowLoginError(std::string const& error)
{
    loginError = error;
    isError = true;
    set_text(dataTime, Language::GetLang(1133));
}

// Taps count only after a failure. The flag is not cleared here but in ShowLoginBar.
void MyUserInfo::OnDataTime()
{
    if (isError && UIMain::inst)
        UIMain::inst->StartNetLoad();
}

// Only the status line is hidden, not the header. Its text can still be updated meanwhile and is
// current when Show brings it back.
void MyUserInfo::Hide() { show(dataTime, false); }

void MyUserInfo::Show() { show(dataTime, true); }

// [SECTION] Achievement bar --------------------------------------------------------------------------------

void MyUserInfo::RefreshAchieveInfo()
{
    set_text(barTxt, Language::GetLang(2504));
    // Without the achievement manager there are no awards and no medals.
    auto* achievements = engine::seam<AchieveRewards>();
    int n = achievements ? achievements->GetAwardNum() : 0;
    // The badge's number is its child and disappears with it, so a count of zero needs no text.
    show(numTipBg, n > 0);
    if (n > 0)
        set_text(numTxt, std::to_string(n));
    // Zero marks an empty slot, so without the manager all five stay hidden.
    std::array<int, 5> medals{};
    if (achievements)
        medals = achievements->GetShowMedal();
    std::string folder = MoBanJson::getMoBanForderByType("achieve2");
    for (size_t i = 0; i < szMedalIcon.size(); ++i) {
        auto* slot = szMedalIcon[i].get();
        if (!slot)
            continue;
        // A medal whose icon name comes back empty is treated like an empty slot. Hiding matters
        // on later refreshes too, when a slot may still show an earlier medal.
        std::string icon = medals[i] != 0 && achievements ? achievements->MedalIcon(medals[i]) : std::string();
        show(slot->game_object(), !icon.empty());
        if (!icon.empty() && LoadRoot::inst)
            LoadRoot::inst->cdnLoad(folder + icon, Handle<Component>(slot), true);
    }
}
