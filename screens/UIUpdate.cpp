/*
 * Decides whether an app update prompt opens, fills it with announcement text fetched over HTTP,
 * and routes the confirm button to a store or a package download. Create builds the hidden widgets
 * and stores handles to them; InitUpdate must follow, since it keeps the store name, wires texts
 * and clicks once, and runs the version test. Show opens the prompt with the text it already has,
 * and the request started there replaces that text when a usable answer arrives.
 */
#include "screens/UIUpdate.h"

#include "app/CFunc.h"
#include "app/EventTriggerListener.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "app/globalData.h"
#include "content/XMLRoot.h"
#include "content/configJson.h"
#include "platform/CVornel.h"
#include "platform/RMSDK/CommonUtils.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

#include <nlohmann/json.hpp>

#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kCardWidth = 880;
constexpr float kCardHeight = 900;
constexpr float kTextWidth = 736;
constexpr float kViewHeight = 420;
constexpr float kButtonWidth = 640;
constexpr float kButtonVisual = 100;
// An announcement taller than this scrolls.
constexpr float kScrollHeight = 100;
constexpr float kOkY = 224;
constexpr float kCloseY = 92;

// The outer object takes the touches over the height UILook::kTouch, while the drawn face is
// kButtonVisual high; face and caption give up raycasts so they do not compete with it. The
// caption stays empty until Setup writes it through the handle Create keeps.
Button* make_button(std::string const& name, GameObject* parent, float y, Color face, Color caption, Text*& label)
{
    GameObject* go = ui_rect(name, parent, {{kButtonWidth, UILook::kTouch}, {0, y}, {0.5f, 0}, {0.5f, 0.5f}});
    go->add_component<RaycastArea>();
    engine::ui::Image* img = ui_rounded("Face", go, {{kButtonWidth, kButtonVisual}}, face, UILook::kCorner);
    img->set_raycast_target(false);
    label = ui_text("Text", go, {{kButtonWidth - 40, kButtonVisual}}, "", UILook::kBody, caption);
    label->set_raycast_target(false);
    auto* button = go->add_component<Button>();
    button->set_target_graphic(img);
    return button;
}

// Keeps empty parts and returns at least one: "1.2." gives "1", "2" and "", and an empty text
// gives one empty part. CompareVersions uses the count to reject other forms.
std::vector<std::string> split_dots(std::string const& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return parts;
}

// A "file://" address names a file: the cache-breaking query would become part of its name.
std::string request_url(std::string url)
{
    if (url.rfind("file://", 0) == 0) {
        if (auto q = url.find('?'); q != std::string::npos)
            url.resize(q);
    }
    return url;
}

// Before XMLRoot exists a default-constructed configuration answers; it is static because a
// reference to it leaves the function.
configJson const& config()
{
    static configJson const s_defaults;
    return XMLRoot::inst ? XMLRoot::inst->Config() : s_defaults;
}

} // namespace

Result<UpdateAnnouncement> UpdateAnnouncement::FromText(std::string_view text)
{
    auto parsed = engine::parse_json(text);
    if (parsed.is_error() || !parsed->is_object())
        return make_error("UpdateAnnouncement: the text is not a JSON object");
    auto const& j = *parsed;
    // Null becomes an empty text, and numbers or booleans their JSON spelling, so 3 reads as "3";
    // an object or array is refused. Strings go through get because dump would keep the quotes.
    auto text_of = [](nlohmann::ordered_json const& v, std::string& out) {
        if (v.is_null())
            out.clear();
        else if (v.is_string())
            out = v.get<std::string>();
        else if (v.is_primitive())
            out = v.dump();
        else
            return false;
        return true;
    };
    UpdateAnnouncement a;
    // A missing field keeps its empty default; one of the wrong kind fails the whole record.
    if (auto it = j.find("state"); it != j.end() && !text_of(*it, a.state))
        return make_error("UpdateAnnouncement: \"state\" is not a text");
    if (auto it = j.find("update"); it != j.end() && !text_of(*it, a.update))
        return make_error("UpdateAnnouncement: \"update\" is not a text");
    if (auto it = j.find("content"); it != j.end() && !it->is_null()) {
        if (!it->is_object())
            return make_error("UpdateAnnouncement: \"content\" is not an object");
        for (auto const& [key, value] : it->items()) {
            std::string v;
            if (!text_of(value, v))
                return make_error("UpdateAnnouncement: \"content\" holds a value that is not a text");
            a.content[key] = std::move(v);
        }
    }
    return a;
}

UIUpdate* UIUpdate::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("UIUpdate", parent);
    // The dimmed backdrop keeps touches from what lies behind the prompt.
    root->add_component<engine::ui::Image>()->set_color(UILook::Backdrop(0.5f));

    engine::ui::Image* card = ui_rounded("bg", root, {{kCardWidth, kCardHeight}}, UILook::Page(), UILook::kCorner);
    GameObject* c = card->game_object();
    Text* title = ui_text("txtTitle", c, {{kTextWidth, 80}, {0, -64}, {0.5f, 1}, {0.5f, 1}}, "", UILook::kTitle,
                          UILook::TextDark());
    title->set_font_style(FontStyle::Bold);

    // The announcement scrolls inside a masked view under the title.
    GameObject* view = ui_rect("contentSR", c, {{kTextWidth, kViewHeight}, {0, -176}, {0.5f, 1}, {0.5f, 1}});
    view->add_component<engine::ui::Image>()->set_color(Color::clear());
    view->add_component<RectMask>();
    auto* scroll = view->add_component<ScrollRect>();
    scroll->set_horizontal(false);
    scroll->set_movement_type(MovementType::Clamped);
    // Anchored to the view's top edge across its full width, the area grows downward. The text
    // inside follows it through its own stretched anchors, so ApplyAnnouncement resizes just the
    // area.
    GameObject* area = ui_rect("content", view, {{0, kViewHeight}, {}, {0.5f, 1}, {0.5f, 1}});
    rect_of(area)->set_anchors({0, 1}, {1, 1});
    scroll->set_content(rect_of(area));
    Text* desc = ui_text("txtDesc", area, {}, "", UILook::kBody, UILook::TextDark(), TextAnchor::UpperLeft);
    auto* desc_rt = rect_of(desc);
    desc_rt->set_anchors({0, 0}, {1, 1});
    desc_rt->set_size_delta({0, 0});
    desc->set_line_spacing(1.15f);
    desc->set_raycast_target(false);

    Text* ok_label = nullptr;
    Text* no_label = nullptr;
    Button* ok = make_button("btnOk", c, kOkY, UILook::Accent(), Color::white(), ok_label);
    Button* close = make_button("btnClose", c, kCloseY, UILook::Soft(), UILook::TextDark(), no_label);

    auto* ui = root->add_component<UIUpdate>();
    ui->txtTitle = title;
    ui->txtDesc = desc;
    ui->txtBtnOk = ok_label;
    ui->txtBtnNo = no_label;
    ui->contentSR = scroll;
    ui->btnOk = ok;
    ui->btnClose = close;
    root->set_active(false);
    return ui;
}

// With 1.9.0 installed and 2.0.0 configured, the minor test (0 < 9) says not due, then the major
// test (2 > 1) makes it due and hides the close button. With 1.3.0 installed and 1.2.9 configured,
// the patch makes it due and the minor part takes that back, while closeButton stays 1; so
// closeButton alone does not tell whether an update is due.
UIUpdate::VersionTest UIUpdate::CompareVersions(std::string const& installed, std::string const& apkver)
{
    VersionTest r;
    auto have = split_dots(installed);
    auto want = split_dots(apkver);
    if (have.size() != 3 || want.size() != 3)
        return r;
    int h[3], w[3];
    for (int i = 0; i < 3; ++i) {
        h[i] = CFunc::ObjToInt32(have[i]);
        w[i] = CFunc::ObjToInt32(want[i]);
    }
    // From the patch up: a higher part's verdict overrides a lower one's.
    if (w[2] > h[2]) {
        r.closeButton = 1;
        r.due = true;
    }
    if (w[1] > h[1]) {
        r.closeButton = 1;
        r.due = true;
    } else if (w[1] < h[1]) {
        r.due = false;
    }
    if (w[0] > h[0]) {
        r.closeButton = 0;
        r.due = true;
    } else if (w[0] < h[0]) {
        r.due = false;
    }
    return r;
}

void UIUpdate::InitUpdate(std::string const& store)
{
    // Stored before the checks because InitUpdateAnnouncement reads it to decide on opening, and
    // onbtnOk reads it again on confirming.
    ttupdate = store;
    Setup();
    InitUpdateAnnouncement();
}

void UIUpdate::Setup()
{
    // A repeated InitUpdate must not put the built-in texts back over an announcement already
    // loaded.
    if (inited)
        return;
    inited = true;
    if (auto* t = txtTitle.get())
        t->set_text(Language::GetLang(1021));
    if (auto* t = txtDesc.get())
        t->set_text(Language::GetLang(1022));
    if (auto* t = txtBtnOk.get())
        t->set_text(Language::GetLang(1023));
    if (auto* t = txtBtnNo.get())
        t->set_text(Language::GetLang(1024));
    // The listeners hold a handle rather than a bare pointer and look it up on each click, so a
    // click after the component is gone does nothing.
    Handle<UIUpdate> self(this);
    if (auto* l = EventTriggerListener::Get(btnOk.get()))
        l->onClick = [self](GameObject*) {
            if (auto* s = self.get())
                s->onbtnOk();
        };
    if (auto* l = EventTriggerListener::Get(btnClose.get()))
        l->onClick = [self](GameObject*) {
            if (auto* s = self.get())
                s->onbtnNo();
        };
}

void UIUpdate::InitUpdateAnnouncement()
{
    std::string installed = RMSDK::CommonUtils::GetVerName();
    Log::info("===version:" + installed);
    VersionTest test = CompareVersions(installed, config().apkver);
    // With -1 the button keeps its earlier state, so the layout below asks the button itself and
    // not the test result.
    if (test.closeButton >= 0) {
        if (auto* b = btnClose.get())
            b->game_object()->set_active(test.closeButton == 1);
    }
    // Without the close button the confirm button takes the bottom place.
    bool close_shown = btnClose && btnClose->game_object()->active_self();
    // The button's own active flag decides, because the prompt's root may still be hidden here and
    // a test that included the parents would then report the button as not shown.
    if (auto* rt = rect_of(btnOk.get()))
        rt->set_anchored_position({0, close_shown ? kOkY : kCloseY});
    // A named store opens the prompt even when the versions are equal or cannot be compared.
    if (!ttupdate.empty() || test.due)
        Show();
}

void UIUpdate::Show()
{
    game_object()->set_active(true);
    start_step(startLoadUpdate());
}

Step UIUpdate::startLoadUpdate()
{
    HttpRequest http;
    http.url = request_url(globalData::resUrl() + "/update.json?t=" + CFunc::GetRecordID());
    http.method = "GET";
    auto task = HttpClient::instance().send(std::move(http));
    co_await until_done(task);
    HttpResponse const& response = task->response();
    // On failure the prompt stays open with its current text, and its buttons still work.
    if (response.failed()) {
        Log::error("Http获取远程参数请求失败" + response.error);
        co_return;
    }
    ApplyAnnouncement(response.body);
}

void UIUpdate::ApplyAnnouncement(std::string const& body)
{
    // A body without the quoted word suc is dropped before parsing, leaving text and scroll
    // position alone. One that has it but fails to parse is logged, keeps the text, and still
    // resets the scroll position below.
    if (body.find("\"suc\"") == std::string::npos)
        return;
    Text* desc = txtDesc.get();
    auto parsed = UpdateAnnouncement::FromText(body);
    if (parsed.is_error()) {
        Log::error(parsed.error().message);
    } else if (desc) {
        desc->set_text(parsed.value().update);
        // Measured after set_text, since the height depends on the new text. A height of 600 gives
        // an area of 600 in the 420 view, so 180 can scroll; at 250 the area stays 420, and the
        // clamped view has nothing to move although scrolling is enabled.
        float h = desc->preferred_height();
        bool scrolls = h > kScrollHeight;
        if (auto* sr = contentSR.get())
            sr->set_enabled(scrolls);
        // The text's area grows with it so that a long announcement scrolls to its end.
        if (auto* area = desc->game_object()->parent(); area && rect_of(area))
            rect_of(area)->set_size_delta({0, std::max(h, kViewHeight)});
    }
    // Back to the top of the text.
    if (desc && desc->game_object()->parent()) {
        if (auto* rt = rect_of(desc->game_object()->parent()))
            rt->set_anchored_position({0, 0});
    }
}

void UIUpdate::onbtnOk()
{
    Close();
    // A named store takes precedence over the configured route.
    if (!ttupdate.empty()) {
        if (auto* v = CVornel::inst.get())
            v->startShop(ttupdate);
        return;
    }
    configJson const& c = config();
    // apkaddr picks the route: 0 downloads from apkurl, 1 tries the default store and falls back
    // to the same download when there is no bridge or it refuses, and other values do nothing
    // beyond closing the prompt.
    if (c.apkaddr == 0) {
        RMSDK::CommonUtils::DownLoadAndroidApk(c.apkurl);
    } else if (c.apkaddr == 1) {
        CVornel* v = CVornel::inst.get();
        // The bridge refuses the default store on channels that have none.
        if (!v || !v->startShop(""))
            RMSDK::CommonUtils::DownLoadAndroidApk(c.apkurl);
    }
}

void UIUpdate::onbtnNo() { Close(); }

void UIUpdate::Close() { game_object()->set_active(false); }
