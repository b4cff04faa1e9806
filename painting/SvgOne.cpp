/*
 * Takes a list cell through a cycle of fill, thumbnail and tap. Build makes the widgets with the
 * badges off; InitListOne ties the cell to a catalogue entry, clears the former picture and
 * chooses badges and label; SetRawImage, which needs that fill first, shows the thumbnail and
 * binds the tap. From onClick the way leads straight, through a history request or after a comic's
 * opening scene to continueOpen, which reports the tap and picks the unlock dialog, info screen,
 * mission or comic transition. loadok joins the steps: it bars a second thumbnail and any tap
 * before the first.
 */
#include "painting/SvgOne.h"

#include "painting/CGameMain.h"

#include "app/CFunc.h"
#include "app/CFuncUtf.h"
#include "app/Fun.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "content/MoBanJson.h"
#include "content/XMLRoot.h"
#include "data/DB.h"
#include "data/NetInfo.h"
#include "data/NetLiving.h"
#include "data/UserData.h"
#include "painting/seams/ComicCells.h"
#include "painting/seams/ComicPlots.h"
#include "painting/seams/FinishScreens.h"
#include "painting/seams/PictureCellScreens.h"
#include "platform/CAnalytics.h"

#include "engine/analytics/AnalyticsClient.h"
#include "engine/core/Seam.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

#include <algorithm>
#include <charconv>

using namespace engine;
using namespace engine::ui;

// [SECTION] Building
// [SECTION] Filling and badges
// [SECTION] Thumbnail and visits
// [SECTION] Tap and opening

namespace {

template<typename T>
void show(Handle<T> const& h, bool on)
{
    if (auto* c = h.get(); c && c->game_object()->active_self() != on)
        c->game_object()->set_active(on);
}

bool contains(std::vector<int> const& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

float progress_of(int id) { return NetLiving::ProgressOf(id); }

ui::Image* badge(std::string const& name, GameObject* parent, Place const& place, Color color)
{
    // Half the height as corner radius gives round ends: 22 for a height of 44, and 31 for 63, as
    // the half is cut to a whole number.
    return ui_rounded(name, parent, place, color, int(place.size.y / 2));
}

} // namespace

// [SECTION] Building

SvgOne* SvgOne::Build(GameObject* parent)
{
    GameObject* root = ui_stretch("listone", parent);
    // The frame tint is the card itself; the white face leaves a rim of it around the picture.
    ui::Image* frame = root->add_component<ui::Image>();
    frame->set_sprite(rounded_rect_sprite(UILook::kCorner));
    frame->set_type(ui::Image::Type::Sliced);
    frame->set_color(defkuang);
    frame->set_raycast_target(false);
    ui::Image* face = ui_rounded("kuangImg", root, {}, UILook::Page(), 18);
    rect_of(face)->stretch_to_parent();
    rect_of(face)->set_offset_min({8, 8});
    rect_of(face)->set_offset_max({-8, -8});
    face->set_raycast_target(false);

    GameObject* square = ui_stretch("svgImg", root, 20);
    auto* img = square->add_component<RawImage>();
    auto* button = square->add_component<Button>();
    button->set_target_graphic(img);

    GameObject* box = ui_stretch("MaskBox", root, 20);
    // Clips svgImgForMask, which SetRawImage scales beyond this box when a picture is not square.
    // The box stays off until such a picture arrives.
    box->add_component<RectMask>();
    GameObject* masked = ui_stretch("svgImgForMask", box);
    auto* mask_img = masked->add_component<RawImage>();
    auto* mask_button = masked->add_component<Button>();
    mask_button->set_target_graphic(mask_img);
    box->set_active(false);

    Text* spinner = ui_icon("loadImg", root, {{96, 96}}, 0xf110, 64, UILook::TextMuted());
    spinner->set_raycast_target(false);

    Text* done = ui_icon("rawFinish", root, {{72, 72}, {-44, -44}, {1, 1}}, 0xf058, 56, UILook::Accent());
    done->set_raycast_target(false);
    ui::Image* fresh = badge("rawNew", root, {{96, 44}, {28, -28}, {0, 1}, {0, 1}}, hex_color("FF4D5E"));
    fresh->set_raycast_target(false);
    ui_text("Text", fresh->game_object(), {{96, 44}}, "NEW", 26, Color::white())->set_raycast_target(false);
    ui::Image* jx = badge("jxIcon", root, {{112, 44}, {28, -28}, {0, 1}, {0, 1}}, UILook::Accent());
    jx->set_raycast_target(false);
    Text* jx_text = ui_text("txtJx", jx->game_object(), {{112, 44}}, "", 26, Color::white());
    jx_text->set_raycast_target(false);

    ui::Image* ad = ui_image("btnAd", root, {{88, 88}, {-40, 40}, {1, 0}, {1, 0}}, UILook::Accent(), circle_sprite(88));
    ui_icon("Play", ad->game_object(), {{88, 88}, {4, 0}}, 0xf04b, 36, Color::white())->set_raycast_target(false);
    auto* ad_button = ad->game_object()->add_component<Button>();
    ad_button->set_target_graphic(ad);

    Text* wall = ui_icon("bizhiMask", root, {{72, 72}, {44, 44}, {0, 0}}, 0xf10b, 52, UILook::TextDark());
    wall->set_raycast_target(false);
    ui::Image* label = badge("labelImage", root, {{120, 63}, {20, 28}, {0, 0}, {0, 0}}, UILook::Accent());
    label->set_raycast_target(false);
    Text* label_text = ui_text("labelText", label->game_object(), {{120, 63}}, "", 30, Color::white());
    label_text->set_horizontal_wrap(HorizontalWrap::Overflow);
    label_text->set_raycast_target(false);

    auto* cell = root->add_component<SvgOne>();
    cell->kuangCol = frame;
    cell->kuangImg = face;
    cell->svgImg = img;
    cell->listButton = button;
    cell->svgImgForMask = mask_img;
    cell->listButtonForMask = mask_button;
    cell->loadImg = spinner;
    cell->rawFinish = done;
    cell->rawNew = fresh;
    cell->jxIcon = jx;
    cell->txtJx = jx_text;
    cell->btnAd = ad_button;
    cell->bizhiMask = wall;
    cell->labelImage = label;
    cell->labelText = label_text;
    for (GameObject* g : {done->game_object(), fresh->game_object(), jx->game_object(), ad->game_object(),
                          wall->game_object(), label->game_object()})
        g->set_active(false);
    Handle<SvgOne> self(cell);
    // Bound once here and left alone by Clear, so this button works even before the thumbnail has
    // come, unlike a tap on the picture. The handle keeps the listener from using a cell that is
    // gone.
    ad_button->on_click().add_listener([self] {
        if (auto* c = self.get())
            c->onbtnAd(c->btnAd ? c->btnAd->game_object() : nullptr);
    });
    return cell;
}

void SvgOne::update()
{
    // The spinner turns while it waits for the thumbnail.
    if (auto* spinner = loadImg.get(); spinner && spinner->game_object()->active_in_hierarchy()) {
        Transform& tr = spinner->transform();
        Vec3 e = tr.local_euler_angles();
        tr.set_local_euler_angles({e.x, e.y, e.z - 240 * Time::delta_time()});
    }
}

// [SECTION] Filling and badges

void SvgOne::InitListOne(levelXML const& level, int listType, int listid)
{
    visitWrite = false;
    // Must be restarted before Clear below, which calls CheckVisit: idx is already the new picture
    // by then, and with the old time it could be reported as seen at once.
    createTime = Time::time();
    xml = &level;
    type = listType;
    idx = level.id;
    nhomelist = listid;
    loadok = false;
    show(loadImg, true);
    Clear();
    bFinish = progress_of(idx) >= 100;
    if (auto* t = txtJx.get())
        t->set_text(Language::GetLang(1158));
    if (auto* frame = kuangCol.get())
        frame->set_color(defkuang);
    checkProg();

    XMLRoot const* root = XMLRoot::inst.get();
    // A true checkMbIsLock means the opposite of its name here: the picture has a history (see
    // continueOpen) and needs no unlocking. Without the database, a picture with Ad() == 1 counts
    // as locked unless it is a test picture.
    bool locked = !(DB::inst && DB::inst->checkMbIsLock(idx)) && level.Ad() == 1 && !(root && root->isTestMB(idx));
    switch (type) {
    case ListSourceType::FeatureHome:
    case ListSourceType::FeatureStudio:
        if (auto* frame = kuangCol.get())
            frame->set_color(CFunc::StrToColor(level.kuangCol, 1));
        // The theme lists leave the button off a picture with a price, whereas the home list shows
        // it whatever the price. A tap does not look at the price either: continueOpen sends both
        // kinds to the unlock dialog.
        show(btnAd, locked && level.moneycost <= 0);
        break;
    case ListSourceType::Home:
        show(btnAd, locked);
        break;
    case ListSourceType::Studio:
        show(btnAd, false);
        break;
    default:
        break;
    }

    if (type == ListSourceType::Home && XMLRoot::inst) {
        if (auto* walls = XMLRoot::inst->listXMLDict.find(10004)) {
            auto const& lists = walls->GetSvgList(10004);
            if (!lists.empty() && contains(lists[0], idx)) {
                // This mark and the label share the lower left corner, so only one may show.
                // Returning here skips SetLabel, which could switch the label on again.
                show(bizhiMask, true);
                show(labelImage, false);
                return;
            }
        }
    }
    show(bizhiMask, false);
    show(labelImage, false);
    SetLabel();
}

void SvgOne::checkProg()
{
    // One state for three badges, so that the chain below shows at most one of them. The order is
    // the priority: finished beats all, the works grid shows nothing else, and new beats featured,
    // which sits in the same corner.
    enum class Badge { None, Finished, New, Featured };
    prog = progress_of(idx);
    XMLRoot const* root = XMLRoot::inst.get();
    Badge state = Badge::None;
    if (prog >= 100)
        state = Badge::Finished;
    else if (type == ListSourceType::Studio)
        state = Badge::None;
    else if (root && root->isTestMB(idx))
        state = Badge::New;
    else if (root && xml && root->szTestShowId.empty() && !xml->showtime.empty()
             && xml->showtime == root->commonNewTime)
        state = Badge::New;
    else if (xml && !xml->mbver.empty() && xml->mbver == MoBanJson::getMoBanVer("artjx"))
        state = Badge::New;
    else if (type == ListSourceType::Home && root && root->isJxMB(idx))
        state = Badge::Featured;
    show(rawFinish, state == Badge::Finished);
    show(rawNew, state == Badge::New);
    show(jxIcon, state == Badge::Featured);

    // A picture rolled back to an older version today reads as new again on the lists without
    // a list id.
    if (UserData* user = UserData::inst.get()) {
        auto const& rolled = user->SaveAllRollDic.get();
        auto it = rolled.find(Fun::GetServerDate().Date());
        // This overrides the chain above, even for the works grid: a picture at 40 that was rolled
        // back today shows the new badge on a list with id 0. The featured badge has to go, as
        // both use the upper left corner.
        if (it != rolled.end() && contains(it->second, idx) && prog < 100 && nhomelist == 0) {
            show(rawNew, true);
            show(jxIcon, false);
        }
    }
}

// Reads customTag as "kind,text" and ignores fields after a second comma. "2,NEW,x" gives kind 2
// and the text "N E W", provided that labelTypeDic holds 2. The label is hidden first, so a tag
// that fails a check leaves none showing.
void SvgOne::SetLabel()
{
    show(labelImage, false);
    if (!xml || xml->customTag.empty())
        return;
    std::string const& tag = xml->customTag;
    size_t comma = tag.find(',');
    if (comma == std::string::npos)
        return;
    std::string_view first = std::string_view(tag).substr(0, comma);
    int kind = 0;
    auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), kind);
    // The whole field must be a number: "2a", " 2" and an empty field are all turned down, not
    // read as far as they go.
    if (ec != std::errc() || end != first.data() + first.size())
        return;
    XMLRoot const* root = XMLRoot::inst.get();
    if (!root || !contains(root->labelTypeDic, kind))
        return;
    std::string_view second = std::string_view(tag).substr(comma + 1);
    second = second.substr(0, second.find(','));
    std::string spaced;
    for (size_t i = 0; i < second.size();) {
        // Moves i past a whole code point, so the spaces fall between characters and never inside
        // a multi-byte one. It is also what ends the loop.
        char32_t cp = cfunc_utf::next_code_point(second, i);
        if (!spaced.empty())
            spaced += ' ';
        cfunc_utf::append_utf8(spaced, cp);
    }
    if (auto* label = labelImage.get()) {
        // Without a sprite for this kind the label keeps the look it had. With one, the tint
        // becomes white so that the sprite shows its own colours instead of the accent colour set
        // in Build.
        if (auto sprite = root->GetAtlasSprite("labelBG_" + std::to_string(kind))) {
            label->set_sprite(sprite);
            label->set_type(sprite->has_border() ? ui::Image::Type::Sliced : ui::Image::Type::Simple);
            label->set_color(Color::white());
        }
    }
    if (auto* text = labelText.get())
        text->set_text(spaced);
    show(labelImage, true);
    // An inactive cell starts no step, so its label keeps the former width until RefreshBGWidth is
    // called.
    if (is_active_and_enabled())
        start_step(RefreshBGWidthStep());
}

Step SvgOne::RefreshBGWidthStep()
{
    // Measures only when the frame is over, so it sees the last text set in it. If SetLabel ran
    // twice in the frame, both steps measure that same text.
    co_await EndOfFrame{};
    RefreshBGWidth();
}

void SvgOne::RefreshBGWidth()
{
    auto* label = labelImage.get();
    auto* text = labelText.get();
    if (!label || !text)
        return;
    // 38 is the room beside the text, both sides together: a text 82 wide gives 120, the width the
    // label was built with. Label and text get the same size, which keeps them in line.
    float width = text->preferred_width() + 38;
    rect_of(label)->set_size_delta({width, 63});
    rect_of(text)->set_size_delta({width, 63});
}

// [SECTION] Thumbnail and visits

void SvgOne::Clear()
{
    // From here a tap on the picture does nothing until SetRawImage binds it again. Clear leaves
    // loadok as it is, so a cleared cell takes a new thumbnail only after InitListOne has reset
    // it.
    if (auto* b = listButton.get())
        b->on_click().remove_all_listeners();
    if (auto* b = listButtonForMask.get())
        b->on_click().remove_all_listeners();
    CheckVisit();
    if (auto* img = svgImg.get())
        img->set_texture(nullptr);
    if (auto* img = svgImgForMask.get())
        img->set_texture(nullptr);
}

// Reports the picture as seen once per fill, when more than two seconds have passed since
// InitListOne. Pictures already finished at that time are not reported.
void SvgOne::CheckVisit()
{
    if (visitWrite || bFinish || !(Time::time() - createTime > 2))
        return;
    // Set even when there is no NetLiving to report to, so the visit is not tried again later.
    visitWrite = true;
    if (NetLiving::inst && NetLiving::inst->info)
        NetLiving::inst->info->PutVisit(idx);
}

void SvgOne::BindTap(Button* button)
{
    if (!button)
        return;
    Handle<SvgOne> self(this);
    // Replaces the listener instead of adding one, so a tap cannot run onClick twice.
    button->on_click().set_listener([self] {
        if (auto* cell = self.get())
            cell->onClick();
    });
}

void SvgOne::SetRawImage(std::shared_ptr<Texture> const& texture)
{
    // The first texture after a fill wins and later ones are dropped. A null texture changes
    // nothing: the spinner goes on and the cell still waits.
    if (loadok || !texture)
        return;
    XMLRoot const* root = XMLRoot::inst.get();
    if (xml && root && contains(root->mangaList_new, idx) && DB::inst && DB::inst->getMbprogress(idx) < 100
        && shouldUse) {
        if (ComicCells* comics = comic_cells())
            comics->LoadTransitionImage(*xml);
    }
    // Works as a switch for one thumbnail: set to false beforehand, it skips the transition image
    // above once, and then it is on again. A call that returned early does not use it up.
    shouldUse = true;

    float w = float(texture->width());
    float h = float(texture->height());
    float aspect = h > 0 ? w / h : 1;
    // The theme and episode lists count as square whatever the size, and so does a texture within
    // about one percent of it: 1000 by 1005 gives 0.995. A height of 0 gives an aspect of 1, which
    // also keeps it away from the divisions below.
    bool square = type == ListSourceType::FeatureHome || type == ListSourceType::FeatureStudio
                  || type == ListSourceType::ComicDetail || (aspect >= 0.99f && aspect <= 1.01f);
    GameObject* box = svgImgForMask ? svgImgForMask->game_object()->parent() : nullptr;
    if (square) {
        show(svgImg, true);
        if (auto* img = svgImg.get())
            img->set_texture(texture);
        if (box)
            box->set_active(false);
        BindTap(listButton.get());
    } else {
        show(svgImg, false);
        if (box)
            box->set_active(true);
        if (auto* img = svgImgForMask.get()) {
            img->set_texture(texture);
            // Stretches the longer side so that the picture keeps its proportions and covers a
            // square box, with the mask cutting off the rest. 800 by 600 gets x 1.33 and loses its
            // sides; 600 by 800 gets y 1.33 and loses top and bottom.
            img->transform().set_local_scale(w > h ? Vec3{w / h, 1, 1} : Vec3{1, h / w, 1});
        }
        BindTap(listButtonForMask.get());
    }
    show(loadImg, false);
    loadok = true;
}

// [SECTION] Tap and opening

std::string SvgOne::PageName() const
{
    switch (type) {
    case ListSourceType::Home:
        return "home";
    case ListSourceType::Studio:
        return "studio";
    case ListSourceType::FeatureHome:
    case ListSourceType::FeatureStudio:
        return "feature";
    case ListSourceType::ComicDetail:
        return "comic_detail";
    default:
        return "";
    }
}

std::string SvgOne::CategoryName() const
{
    switch (type) {
    case ListSourceType::Studio:
    case ListSourceType::FeatureStudio:
        return "studio";
    case ListSourceType::FeatureHome:
        return xml ? xml->mbkinds : "";
    case ListSourceType::Home:
    case ListSourceType::ComicDetail: {
        XMLRoot const* root = XMLRoot::inst.get();
        listXML const* list = root ? root->listXMLDict.find(nhomelist) : nullptr;
        return list ? list->listname() : "";
    }
    default:
        // For codes outside ListSourceType the category is whatever typeName holds, while PageName
        // gives an empty string.
        return typeName;
    }
}

void SvgOne::onClick()
{
    if (!loadok || !xml)
        return;
    auto* screens = engine::seam<PictureCellScreens>();
    if (screens)
        screens->StopGuideEffect();
    // A picture with a history goes on through GetHistory and so skips the comic's opening scene
    // below.
    if (DB::inst && DB::inst->checkMbIsLock(idx)) {
        GetHistory();
        return;
    }

    XMLRoot const* root = XMLRoot::inst.get();
    // Without the comics library there is no episode screen.
    ComicCells* comicCells = comic_cells();
    // The -1 fails the range check below, so the tap goes straight on to continueOpen.
    int chapter = comicCells ? comicCells->CurrentComicIndex() : -1;
    auto const* comics = root ? &root->listFourFrameXMLDict : nullptr;
    if (comics && comics->is_array() && chapter >= 0 && chapter < int(comics->size())
        && contains(root->mangaList, idx)) {
        auto const& comic = (*comics)[size_t(chapter)];
        int story = comic.is_object() && comic.contains("TopicStoryId") ? CFunc::ObjToInt32(comic["TopicStoryId"]) : 0;
        auto* plots = engine::seam<ComicPlots>();
        std::string key = plots ? plots->GetComicsPicInfo(*xml) : "";
        size_t last = key.rfind('-');
        // Compares all that follows the last dash: "12-1" is a first picture, "12-11" is not.
        // Without the plots seam the key is empty and this is false, which is why plots can be
        // used below without a check of its own.
        bool first_of_episode = last != std::string::npos && key.substr(last + 1) == "1";
        UserData* user = UserData::inst.get();
        if (story != 3 && first_of_episode && user) {
            auto& played = user->mangaFirstPalyPlot.ref();
            auto* finish = engine::seam<FinishScreens>();
            Handle<SvgOne> self(this);
            auto opened = [self] {
                if (auto* cell = self.get())
                    cell->continueOpen();
            };
            // The episode's opening scene plays once; the picture opens when it ends. A scene
            // that cannot play does not hold the picture back, and is not counted as seen.
            if (std::find(played.begin(), played.end(), key) == played.end() && finish
                && plots->PlayComicPlot(finish->GetPlotObjName(*xml), "1-1-Scene", opened)) {
                // Noted when the scene starts, not when it ends. The return leaves the opening to
                // the callback; going on would open the picture during the scene and again after
                // it.
                played.push_back(key);
                user->needsave = true;
                return;
            }
        }
    }
    continueOpen();
}

// Asks for the history before continueOpen, which reads the progress from the same database. It
// goes on whatever comes of the request.
void SvgOne::GetHistory()
{
    if (auto* screens = engine::seam<PictureCellScreens>())
        screens->SetLoadingText(Language::GetLang(1221));
    if (DB::inst && xml)
        DB::inst->getOneHistory(idx, xml->mbver, true);
    continueOpen();
}

void SvgOne::continueOpen()
{
    if (!xml)
        return;
    XMLRoot const* root = XMLRoot::inst.get();
    float p = DB::inst ? DB::inst->getMbprogress(idx) : -3.0f;
    // The state for the report: 100 gives 2, 0 up to below 100 gives 1, and a negative progress
    // gives 3, as with the -3 used when there is no database.
    int state = p >= 100 ? 2 : p >= 0 ? 1 : 3;
    auto* screens = engine::seam<PictureCellScreens>();
    if (type == ListSourceType::FeatureHome && screens)
        screens->MarkNormalPos(false);
    std::string page = PageName();
    std::string category = CategoryName();
    bool comic_new = root && contains(root->mangaList_new, idx);
    UserData* user = UserData::inst.get();

    // A finished picture of mangaList_new is left out of this report only; the event below is
    // still sent for it.
    if (!(p >= 100 && comic_new)) {
        // A rolled back picture is reported as "old" with the date of its rollback, others as
        // "new" with their showtime. The date stays empty where its source is missing.
        bool old = user && contains(user->RollBackedList.get(), idx);
        std::string updateData;
        if (old && root)
            updateData = root->GetRollBackTime(idx).ToString("yyyy-MM-dd");
        else if (!old && !xml->showtime.empty())
            updateData = CFunc::ObjToDateTime(xml->showtime).ToString("yyyy-MM-dd");
        if (CAnalytics::inst)
            CAnalytics::inst->OnAnalyticPicClick(idx, state, xml->Ad(), xml->mbver, category, xml->mbid, page,
                                                 std::string(old ? "old" : "new"), updateData);
    }
    if (root && root->Config().nVLOpen > 0) {
        auto* record = DB::inst ? DB::inst->user.get() : nullptr;
        engine::analytics::PropertySet props;
        props.add("cid", record ? int64_t(record->cid.get()) : int64_t(0));
        props.add("mid", int32_t(idx));
        props.add("page", page);
        // The price counts only when Ad() is above 0: with Ad() 0 a picture is "free" even if
        // moneycost is set.
        props.add("type", std::string(xml->Ad() <= 0 ? "free" : xml->moneycost > 0 ? "money" : "video"));
        props.add("testgroup", user ? user->sTestDate.get() : std::string());
        props.add("regtime", record ? record->regtime.get().ToString() : std::string());
        props.add("overnum", int32_t(user ? user->finishNum.get() : 0));
        props.add("istest", int32_t(root->isTestMB(idx) ? 1 : 0));
        props.add("logindays", int32_t(record ? record->logindays.get() : 0));
        engine::analytics::AnalyticsClient::instance().track("click", props);
    }

    bool unlock_list =
        type == ListSourceType::Home || type == ListSourceType::FeatureHome || type == ListSourceType::FeatureStudio;
    bool has_history = DB::inst && DB::inst->checkMbIsLock(idx);
    // Comes after the reports, so a tap that ends in the unlock dialog is counted too. The works
    // grid and episode lists are not in unlock_list and open without the dialog.
    if (unlock_list && xml->Ad() == 1 && !has_history && !(root && root->isTestMB(idx))) {
        onbtnAd(nullptr);
        return;
    }

    if (!comic_new) {
        if (p > 0) {
            // The 3 here is not the 3 of state above: a picture at 40 is reported as 1 but opened
            // with 3. A progress of exactly 0 does not get here and begins the mission instead.
            if (screens)
                screens->OpenSvgInfo(category, idx, p >= 100 ? 2 : 3, page, type, nhomelist);
        } else if (CGameMain::inst) {
            CGameMain::inst->MissionReadyBegin(idx, page, false, category);
        }
        return;
    }
    // A comic picture opens through the zoom transition, which begins the mission.
    if (progress_of(idx) < 100) {
        // This branch goes by the progress from NetLiving, not by p from the database. A finished
        // picture, or a missing comics library, means that the tap opens nothing.
        if (ComicCells* comics = comic_cells()) {
            BeginParameter param{idx, page, false, category};
            // The callback captures nothing and takes the picture from its arguments, so it does
            // not need the cell to exist any more. CGameMain is looked up when it runs, not now.
            comics->OpenThroughTransition(svgImg.get(), &transform(), param,
                                          [](int lv, std::string const& srea, bool issave, std::string const& mbkind) {
                                              if (CGameMain::inst)
                                                  CGameMain::inst->MissionReadyBegin(lv, srea, issave, mbkind);
                                          });
        }
    }
}

// Serves both the button and a tap on a locked picture; the object passed in is not used, so
// continueOpen can give null. Unlike onClick it does not wait for loadok.
void SvgOne::onbtnAd(GameObject*)
{
    if (auto* screens = engine::seam<PictureCellScreens>())
        screens->OpenAdUnlock(idx, type, nhomelist, "discover");
}
