// The load step of a mission: the photo underlay and the picture file, each from the device
// first and else from the content server (kept on the device once it decodes), then the scene
// set-up that makes the mission ready for painting or for a preview.

#include "painting/CGameMain.h"

#include "painting/CSaveImage.h"
#include "painting/SVGWrapper.h"
#include "painting/SelectUI.h"
#include "painting/SvgLoadUI.h"
#include "painting/UIGame.h"
#include "painting/format/PelmarSvg.h"
#include "painting/seams/FinishScreens.h"
#include "painting/seams/MissionScreens.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "content/WWWRoot.h"
#include "content/XMLRoot.h"
#include "content/levelXML.h"
#include "data/NetLiving.h"
#include "data/UserData.h"
#include "data/tbl_history.h"
#include "platform/CAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "engine/storage/Storage.h"
#include "painting/seams/PaintingRoot.h"

#include <algorithm>
#include <filesystem>

namespace {

// Sends the request and returns at once; the caller waits on the task with until_done and then
// checks its response.
std::shared_ptr<engine::HttpTask> fetch(std::string const& url)
{
    engine::HttpRequest request;
    request.url = url;
    request.connect_timeout = WWWRoot::ConnectTimeout;
    request.stall_timeout = WWWRoot::StallTimeout;
    return engine::HttpClient::instance().send(std::move(request));
}

// The device copy's bytes, or none when there is no readable file.
std::optional<engine::Bytes> read_local(std::string const& path)
{
    std::filesystem::path file = CFunc::ReplaceFileStart(path);
    // The error code overload keeps a file system failure from throwing; it simply counts as no
    // device copy.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return std::nullopt;
    auto bytes = engine::read_file(file);
    if (bytes.is_error())
        return std::nullopt;
    return bytes.release_value();
}

// A failed write is logged and nothing more: the caller already holds the decoded data, so the
// mission still loads.
void keep_local(std::string const& path, std::span<uint8_t const> bytes)
{
    auto written = engine::write_file_atomic(CFunc::ReplaceFileStart(path), bytes);
    if (written.is_error())
        engine::Log::error("文件写入失败:" + path + " Error:" + written.error().message);
}

} // namespace

// False means the bytes did not decode, which makes LoadStep drop the device copy. A picture that
// decodes but cannot be built still gives true, so its file is kept.
bool CGameMain::TakePicture(std::span<uint8_t const> compressed, std::string const& source)
{
    auto head = PelmarSvg::ReadCompressed(compressed, 0.01f);
    if (head.is_error()) {
        engine::Log::error("CGameMain: picture " + source + " does not read: " + head.error().message);
        return false;
    }
    callbackLoadXML(head.release_value());
    return true;
}

// Runs as a coroutine that pauses while a download is under way. The photo comes before the
// picture file because callbackLoadXML, run at the end, passes theTexture2d to the scene build.
engine::Step CGameMain::LoadStep(int mbid)
{
    ClickOneIdx = mbid;
    if (UserData* ud = UserData::inst.get())
        ud->nowmbid = mbid;
    // Cleared first, so a photo that fails to load cannot leave the previous mission's texture
    // under this one.
    theTexture2d = nullptr;
    // Taken once, so all paths below belong to the same level even if levelXml changes during a
    // wait. callbackLoadXML reads levelXml afresh and returns if it is empty.
    auto level = levelXml;
    if (!level)
        co_return;

    if (level->isPic) {
        std::string local = level->getPath(false, "_di", "jpg");
        if (auto bytes = read_local(local)) {
            if (auto texture = engine::Texture::decode(*bytes); texture.is_ok())
                theTexture2d = texture.release_value();
        }
        // Reached with no texture both when the device has no photo and when its copy does not
        // decode; a good download then overwrites that copy.
        if (!theTexture2d) {
            std::string url = level->getPath(true, "_di", "jpg");
            // Notes that the network was used; callbackLoadXML passes the value on to the
            // analytics.
            loadurl = 1;
            auto task = fetch(url);
            co_await engine::until_done(task);
            auto const& response = task->response();
            // A failed request is turned into an error result, so it shares the branch below with
            // a photo that does not decode.
            auto texture = response.ok()
                               ? engine::Texture::decode(response.bytes())
                               : engine::Result<std::shared_ptr<engine::Texture>>(engine::make_error(response.error));
            if (texture.is_ok()) {
                theTexture2d = texture.release_value();
                keep_local(local, response.bytes());
            } else {
                engine::Log::error(texture.error().message + "," + url);
                resLoadError(2);
            }
        }
    }

    // The condition groups as (bJustShow && !bHightAndSave): only a preview that makes no
    // full-size capture takes the "_less" file. The suffix goes into the device path as well as
    // the URL, so the two variants do not overwrite each other.
    std::string suffix = bJustShow && !bHightAndSave ? "_less" : "";
    std::string local = level->getPath(false, suffix, "pmv");
    if (auto bytes = read_local(local)) {
        if (TakePicture(*bytes, local))
            co_return;
        // A damaged device copy is dropped and fetched again.
        CFunc::FileDelete(local);
    }

    std::string url = level->getPath(true, suffix, "pmv");
    loadurl = 1;
    auto task = fetch(url);
    co_await engine::until_done(task);
    auto const& response = task->response();
    if (!response.ok()) {
        engine::Log::error(response.error + "," + url);
        resLoadError(4);
        co_return;
    }
    // Decoded before it is kept, so a broken download never becomes the device copy.
    auto head = PelmarSvg::ReadCompressed(response.bytes(), 0.01f);
    if (head.is_error()) {
        engine::Log::error("无法加载预设" + CFunc::ReplaceFileStart(local) + " " + head.error().message);
        resLoadError(4);
        co_return;
    }
    keep_local(local, response.bytes());
    callbackLoadXML(head.release_value());
}

// Both sources of the picture end here. The scene is built and measured first; a preview then
// leaves early, while a mission to be painted goes on to the palette, the game state, the tips and
// the analytics.
void CGameMain::callbackLoadXML(std::shared_ptr<SvgHead> head)
{
    if (!head || !levelXml)
        return;
    svgHead = std::move(head);
    svgHead->isPic = levelXml->isPic;
    if (SelectUI* palette = SelectUI::inst.get())
        palette->ClearList();

    engine::Handle<engine::GameObject> built;
    SVGWrapper::InitMainSVG(built, bJustShow, bHightAndSave, *svgHead, oneHistory.get(), theTexture2d, 0.01f, tables);
    engine::GameObject* root = built.get();
    // InitMainSVG reports through the handle: if it stays empty the build failed, and neonRoot is
    // left as it was.
    if (!root) {
        engine::Log::error("CGameMain: picture " + std::to_string(levelXml->id) + " was not built");
        return;
    }
    neonRoot = root;
    // The layer meshes hold the positions and uvs now (the fill reads them there); only the block
    // layers' indices stay, as the source of every fill.
    for (auto& [name, layer] : svgHead->headsDict) {
        if (!layer || !layer->meshShow)
            continue;
        layer->verticesV3 = {};
        layer->uvs = {};
        if (!layer->isBlock())
            layer->indicesInt = {};
    }
    oldWantTo = root->transform().position();
    // Starts the move target at the root's own position, so no target from an earlier picture is
    // carried over.
    moveToTargetV3 = oldWantTo;

    if (CSaveImage* capture = CSaveImage::inst.get())
        capture->InitImage(root, bJustShow, scaleSize, svgHead->svgSize);

    // Opposite corners of the picture area, centred on the origin. A sizeBase of 10 by 10 with a
    // scaleSize2 of (1, 0.5) gives (-5, 2.5) and (5, -2.5).
    v3LT = {-0.5f * sizeBase.x * scaleSize2.x, 0.5f * sizeBase.y * scaleSize2.y, 0};
    v3RB = {0.5f * sizeBase.x * scaleSize2.x, -0.5f * sizeBase.y * scaleSize2.y, 0};
    rectLeftTop = v3LT;
    rectRightBottom = v3RB;

    tables.SortGroups();

    // A preview ends inside this branch and never sets gameing or the start times. The full-size
    // capture is taken before LoadSaveImageOK is called, so a listener can use it.
    if (bJustShow) {
        if (bHightAndSave) {
            if (CSaveImage* capture = CSaveImage::inst.get())
                capture->CopyToMemory(true);
            if (auto* info = engine::seam<FinishScreens>())
                info->LoadSaveImageOK();
        }
        if (auto* info = engine::seam<FinishScreens>())
            info->ShowJvg();
        return;
    }

    UserData* ud = UserData::inst.get();
    // The third argument is 1 when user data exists and its paint tool is not 1; without user data
    // it is 0.
    if (SelectUI* palette = SelectUI::inst.get())
        palette->ShowData(true, -1, ud && ud->setupPaintTool.get() != 1 ? 1 : 0, false);
    CheckSizeText(Zoom());
    if (auto* screens = engine::seam<MissionScreens>())
        screens->SetWindowType(3, "SVGWrapper");
    start_step(BeginLoadPiece());

    // From here on StartMagicPaint accepts a start, since painting_allowed reads this flag.
    if (NetLiving::inst)
        NetLiving::inst->gameing = true;
    missionNeedSave = true;
    beginPicTime = engine::Time::time();
    beginTime = Fun::GetServerDate();
    tipState = true;
    // This tip is for players who have not finished a picture yet; the next one needs both block
    // counters at zero.
    if (ud && ud->finishNum.get() < 1) {
        isDrawPaintTip = true;
        drawPaintTime = engine::Time::time();
    }
    if (ud && ud->nTipBlockChs.get() == 0 && ud->nUseBlockChs.get() == 0)
        isBlockChsTip = true;
    if (UIGame* ui = UIGame::inst.get())
        ui->showGameButton();
    if (SvgLoadUI* overlay = SvgLoadUI::inst.get())
        overlay->hideLoadingSVG();

    // Copied before finishCheck, so the analytics below do not depend on levelXml afterwards.
    int id = levelXml->id;
    finishCheck();
    SaveCamera();

    PaintingRoot* r = engine::seam<PaintingRoot>();
    int pause = r ? int(r->PauseLongTime()) : 0;
    // Load time in whole seconds without the pause. Both parts are cut before subtracting: 12.9
    // elapsed and 3.8 paused give 12 - 3 = 9.
    int t = int(engine::Time::realtime_since_startup() - loadBtime) - pause;
    if (CAnalytics* a = CAnalytics::inst.get()) {
        a->OnAnalyticLoadSVG(id, t, loadurl);
        a->SendUserMbId(id);
    }
}

// A preview fails silently, leaving the overlay as it is. When painting, the overlay is hidden
// before the network error is shown.
void CGameMain::resLoadError(int st)
{
    if (bJustShow)
        return;
    if (SvgLoadUI* overlay = SvgLoadUI::inst.get())
        overlay->hideLoadingSVG();
    if (auto* screens = engine::seam<MissionScreens>())
        screens->ShowNetworkError(2, 0);
}
