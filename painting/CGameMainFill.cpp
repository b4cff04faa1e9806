// Block pieces, colour selection, taps and long presses, fills and progress, and the choice of
// the next colour.

#include "painting/CGameMain.h"

#include "painting/PaintLayers.h"
#include "painting/PieceCollider.h"
#include "painting/PrefabList.h"
#include "painting/SelectOne.h"
#include "painting/SelectUI.h"
#include "painting/detail/GameScreen.h"
#include "painting/mbStatus.h"

#include "app/CFunc.h"
#include "app/CPlayerSound.h"
#include "content/levelXML.h"
#include "data/DB.h"
#include "data/NetLiving.h"
#include "data/UserData.h"
#include "platform/CAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <unordered_set>

// [SECTION] Meshes of the layers
// [SECTION] Pieces
// [SECTION] Selecting a colour
// [SECTION] Taps and long presses
// [SECTION] The fill and its record
// [SECTION] The next colour

namespace {

bool painting_allowed() { return NetLiving::inst && NetLiving::inst->gameing; }

// The player object's sound player, when the sound layer gave it one.
CPlayerSound* player_sound()
{
    if (!NetLiving::inst)
        return nullptr;
    return dynamic_cast<CPlayerSound*>(NetLiving::inst->playerSound.get());
}

void vibrate(int ms)
{
    if (CPlayerSound* sound = player_sound())
        sound->vibrate(ms);
}

SelectUI* palette() { return SelectUI::inst.get(); }

// Without the palette bar the engine selects colours itself: the selected cell is the selected
// group.
int selected_cell(int neonNow) { return palette() ? SelectOne::lastOneId : neonNow; }

// The scene's piece material for the user's paint-style setting (1-based).
std::shared_ptr<engine::Material> piece_material()
{
    // Null here means there is no prefab list or it is empty; BuildPiece then makes a plain
    // dissolve material. A setting outside the list falls back to the first material.
    PrefabList* prefabs = PrefabList::inst.get();
    if (!prefabs || prefabs->matNeonPaint.empty())
        return nullptr;
    UserData* ud = UserData::inst.get();
    int setting = ud ? ud->setupPaintBack.get() : 1;
    if (setting >= 1 && setting <= int(prefabs->matNeonPaint.size()))
        return prefabs->matNeonPaint[size_t(setting - 1)];
    return prefabs->matNeonPaint.front();
}

// The camera draws both piece layers, so the layer alone cannot tell the selected colour's
// pieces apart: they keep the scene material's colour and the others are washed out towards
// white, leaving the selected colour's blocks standing out grey.
constexpr float kOtherPieceWash = 0.7f;

void apply_piece_look(paintData const& b)
{
    auto* renderer = b.mrender.get();
    if (!renderer || !renderer->material())
        return;
    auto source = piece_material();
    // Starting from the shared material's colour, not the piece's present one, keeps repeated
    // colour switches from washing a piece whiter each time. A channel of 0.5 becomes 0.85 for an
    // unselected colour, and alpha is kept.
    engine::Color colour = source ? source->color() : renderer->material()->color();
    // The layer decides the look, so the object must already be on its right layer when this runs.
    if (renderer->game_object()->layer() != PaintLayers::NeonBlock)
        colour = engine::Color::lerp(colour, engine::Color(1, 1, 1, colour.a), kOtherPieceWash);
    renderer->material()->set_color(engine::material_property::Color, colour);
}

} // namespace

// [SECTION] Meshes of the layers -----------------------------------------------------------------

std::shared_ptr<engine::Mesh> CGameMain::LayerMesh(SvgHeadInfo const& layer) { return layer.meshShow; }

// Null for a level the layer has no label mesh for; drawNeon then skips hiding the label.
std::shared_ptr<engine::Mesh> CGameMain::LabelMesh(SvgHeadInfo const& layer, int level)
{
    if (level < 0 || level >= int(layer.meshTxt.size()))
        return nullptr;
    return layer.meshTxt[size_t(level)];
}

// Makes a block appear painted in the layer's own mesh by copying its index run from the layer's
// full list to the same place in the mesh. A block with indiceBegin 300 and indiceCount 6 rewrites
// entries 300 to 305 and no others.
void CGameMain::ShowBlockFilled(paintData const& b)
{
    if (!b.hinfo)
        return;
    auto mesh = LayerMesh(*b.hinfo);
    auto const& source = b.hinfo->indicesInt;
    if (!mesh || b.indiceBegin < 0 || size_t(b.indiceBegin + b.indiceCount) > source.size())
        return;
    // The mesh's index buffer is checked separately from the source list, as edit_triangles needs
    // the whole run to exist there.
    if (size_t(b.indiceBegin + b.indiceCount) > mesh->index_count())
        return;
    // Only the block's run: the renderer then redraws only what the block covers.
    auto triangles = mesh->edit_triangles(size_t(b.indiceBegin), size_t(b.indiceCount));
    for (int i = 0; i < b.indiceCount; ++i)
        triangles[size_t(i)] = uint32_t(source[size_t(b.indiceBegin + i)]);
}

// [SECTION] Pieces -------------------------------------------------------------------------------

void CGameMain::AddPieceGroup(std::string const& k) { loadPiece.push_back(k); }

void CGameMain::PutHeadPiece(std::string const& k)
{
    // A colour that is no longer queued has nothing left to build, and one already in front needs
    // no switch, so neither raises changeGroup.
    auto it = std::find(loadPiece.begin(), loadPiece.end(), k);
    if (it == loadPiece.end() || it == loadPiece.begin())
        return;
    // The erase destroys the queued string, so k must not refer to an element of loadPiece.
    // showGroup passes the key held by the group.
    loadPiece.erase(it);
    loadPiece.push_front(k);
    // Tells BeginLoadPiece to leave the colour it is working on and start again from the front of
    // the queue.
    changeGroup = true;
}

// Builds the pieces over many frames, colour by colour from the front of loadPiece. Other code can
// change the queues whenever this step is suspended, so they are looked up again after each wait.
engine::Step CGameMain::BeginLoadPiece()
{
    co_await engine::NextFrame{};
    int batch = 0;
    while (!loadPiece.empty()) {
        co_await engine::NextFrame{};
        if (loadPiece.empty())
            break;
        // A copy, since PutHeadPiece may erase or move the queued string while this step waits.
        std::string k = loadPiece.front();
        if (!loadPaintDict.count(k)) {
            engine::Log::error("程序逻辑问题,怎么不包含这个,查下:" + k);
            break;
        }
        while (true) {
            auto it = loadPaintDict.find(k);
            if (it == loadPaintDict.end() || it->second.empty())
                break;
            // The first 100 blocks go through without a pause; the 101st waits for the next frame
            // and the count starts again. Blocks already painted count too, though they get no
            // piece.
            if (++batch > pieceOnceNum) {
                batch = 0;
                co_await engine::NextFrame{};
                // The iterator from before the wait may no longer be valid, so the colour is
                // looked up again.
                it = loadPaintDict.find(k);
                if (it == loadPaintDict.end() || it->second.empty())
                    break;
            }
            // Tested before a block is taken off, so an interrupted colour loses nothing: it keeps
            // its remaining blocks and its place in loadPiece and is resumed later.
            if (changeGroup) {
                changeGroup = false;
                engine::Log::info("切换组");
                break;
            }
            auto block = it->second.front();
            it->second.pop_front();
            // Whether the colour is selected is asked per piece: the user may switch colours
            // while one is being built.
            if (block && !block->beShow)
                BuildPiece(*block, neonNowGroup == k);
        }
        auto it = loadPaintDict.find(k);
        // Only a colour with no blocks left leaves the queue. It is searched for by key, because
        // PutHeadPiece may have put another colour in front in the meantime.
        if (it == loadPaintDict.end() || it->second.empty()) {
            if (auto at = std::find(loadPiece.begin(), loadPiece.end(), k); at != loadPiece.end())
                loadPiece.erase(at);
        }
    }
    // Reached when the queue is empty and also after the error exit above.
    if (UserData* ud = UserData::inst.get())
        ud->bBeginFpsNewUser = true;
}

// Cuts one block out of its layer as a separate object with its own mesh, material and collider,
// so that it can be tapped, tinted and dissolved alone.
void CGameMain::BuildPiece(paintData& b, bool current)
{
    SvgHeadInfo* layer = b.hinfo.get();
    engine::GameObject* parent = layer ? layer->objShow.get() : nullptr;
    if (!parent) {
        engine::Log::error("CGameMain: block " + std::to_string(b.no) + " has no layer object");
        return;
    }
    if (!layer->meshShow) {
        engine::Log::error("CGameMain: block " + std::to_string(b.no) + " has no layer mesh");
        return;
    }
    // The layer's positions and uvs live in its mesh once built.
    auto const& vertices = layer->meshShow->vertices();
    auto const& uvs = layer->meshShow->uv();
    auto const& indices = layer->indicesInt;
    // The vertex and index runs come from the picture's data, so both are checked against the real
    // arrays before iterators are made from them.
    if (b.verticeBegin < 0 || b.verticeCount < 0 || size_t(b.verticeBegin + b.verticeCount) > vertices.size()
        || b.indiceBegin < 0 || b.indiceCount < 0 || size_t(b.indiceBegin + b.indiceCount) > indices.size())
        return;

    // The object's name carries the block number plus one; clickCheck's hit goes through drawNeon
    // and longclickCheck does the same reversal by subtracting one. Block 0 is named "1".
    auto* piece = engine::GameObject::create(std::to_string(b.no + 1), parent);
    piece->set_layer(current ? PaintLayers::NeonBlock : PaintLayers::NeonOther);
    // The small z offset keeps the piece out of the layer's own plane, where the two surfaces
    // would compete for the same depth.
    piece->transform().set_local_position(pieceV3);
    piece->transform().set_local_scale(oneV3);

    std::vector<engine::Vec3> positions(vertices.begin() + b.verticeBegin,
                                        vertices.begin() + b.verticeBegin + b.verticeCount);
    std::vector<uint32_t> triangles;
    triangles.reserve(size_t(b.indiceCount));
    // Layer indices are rebased to the piece's own vertex array: with verticeBegin 1200, index
    // 1205 becomes 5. This needs a block's indices to refer only to its own vertex run.
    for (int i = b.indiceBegin; i < b.indiceBegin + b.indiceCount; ++i)
        triangles.push_back(uint32_t(indices[size_t(i)] - b.verticeBegin));
    auto mesh = engine::Mesh::create();
    mesh->set_vertices(positions);
    mesh->set_triangles(triangles);
    // Uvs are optional: a layer with too few of them still gives a piece, only without uvs.
    if (size_t(b.verticeBegin + b.verticeCount) <= uvs.size())
        mesh->set_uv(
            std::vector<engine::Vec2>(uvs.begin() + b.verticeBegin, uvs.begin() + b.verticeBegin + b.verticeCount));
    mesh->set_colors(std::vector<engine::Color32>(size_t(b.verticeCount), engine::Color32{255, 255, 255, 255}));
    piece->add_component<engine::MeshFilter>()->set_mesh(mesh);

    std::shared_ptr<engine::Material> source = piece_material();
    if (!source) {
        engine::Log::error("CGameMain: no piece material");
        source = engine::Material::create(engine::ShaderKind::Dissolve, "NeonPaint");
    }
    auto* renderer = piece->add_component<engine::MeshRenderer>();
    // Each piece needs its own clone, because the tint and the dissolve offset are set per block
    // and would otherwise change all pieces together.
    auto material = source->clone();
    // The dissolve's threshold map spans twice the picture, so that the fill can put its centre
    // on any point of the picture through the texture offset.
    material->set_texture_scale(engine::material_property::DissolveSrc, {0.5f, 0.5f});
    renderer->set_material(material);
    b.mrender = renderer;
    // Needs both b.mrender and the object's layer, which are set above.
    apply_piece_look(b);

    auto* show = piece->add_component<CShowOne>();
    show->InitShowOne(material, mesh, b.group);
    show->set_enabled(current);
    b.showone = show;

    // The arrays are moved into the collider, so this has to stay their last use.
    b.mcollider = PieceCollider::Add(piece, std::move(positions), std::move(triangles));
}

// [SECTION] Selecting a colour -------------------------------------------------------------------

void CGameMain::showGroup(int no)
{
    // Cleared even when the call selects nothing; from then on clickCheck no longer answers a tap
    // with the tip.
    tipState = false;
    // CheckNextGroup leaves -1 when no unfinished colour remains, and DelaySelect may pass it on
    // to here.
    if (no == -1 || no == neonNow)
        return;
    // The callers pass group ids, yet the value is used as an index into paintGroup, so a group's
    // id must equal its position in that list.
    if (no < 0 || no >= int(paintGroup.size())) {
        engine::Log::error("CGameMain: no colour group " + std::to_string(no));
        return;
    }
    if (neonNow >= 0 && neonNow < int(paintGroup.size())) {
        if (auto it = paintDict.find(paintGroup[size_t(neonNow)]->colorKey); it != paintDict.end()) {
            for (auto const& block : it->second) {
                // The tint follows the object's layer, so it is applied again after hide(), and
                // after show() below.
                block->hide();
                apply_piece_look(*block);
            }
        }
    }
    neonNow = no;
    std::string const& key = paintGroup[size_t(no)]->colorKey;
    if (auto it = paintDict.find(key); it != paintDict.end()) {
        for (auto const& block : it->second) {
            block->show();
            apply_piece_look(*block);
        }
    }
    // neonNow and neonNowGroup name the same colour by index and by key and must change together:
    // BeginLoadPiece compares the key to decide whether a new piece belongs to the selected
    // colour.
    neonNowGroup = key;
    // The selected colour's remaining pieces are built next, so that its blocks become tappable
    // soon.
    PutHeadPiece(key);
}

// [SECTION] Taps and long presses ----------------------------------------------------------------

void CGameMain::clickCheck(engine::Vec3 pos)
{
    if (!painting_allowed() || autoPaint || painting_detail::magic_click())
        return;
    // With no colour selected yet, the tap only brings up the tip and is not cast into the
    // picture.
    if (selected_cell(neonNow) == -1 && tipState) {
        if (UIGame* ui = painting_detail::screen())
            ui->ShowTipBlock();
        return;
    }
    scrPos = pos;
    engine::Camera* camera = myCamera.get();
    std::optional<PieceCollider::Hit> hit;
    if (camera) {
        engine::Ray ray = camera->screen_point_to_ray(pos);
        // The cast has a radius, so a tap slightly beside a thin piece can still hit it. The
        // layerNeon mask limits it to the layers meant for tapping; long presses use
        // layerNeonOther.
        hit = PieceCollider::Cast(ray.origin, ray.direction, kPickRadius, kPickDistance, layerNeon);
    }
    if (hit && hit->object) {
        // Switched off before the fill, so a quick second tap cannot hit the same piece again.
        PieceCollider::SetEnabled(hit->collider, false);
        // Must be stored before drawNeon, which centres the dissolve on it.
        hitPos = hit->point;
        drawNeon(hit->object->name());
        return;
    }
    painting_detail::count_move(engine::Time::time());
}

void CGameMain::longclickCheck(engine::Vec3 pos)
{
    if (!painting_allowed() || autoPaint || painting_detail::magic_click())
        return;
    engine::Camera* camera = myCamera.get();
    if (!camera)
        return;
    engine::Ray ray = camera->screen_point_to_ray(pos);
    // A long press paints nothing: it finds a block of another colour and selects that colour.
    auto hit = PieceCollider::Cast(ray.origin, ray.direction, kPickRadius, kPickDistance, layerNeonOther);
    if (!hit || !hit->object)
        return;
    hitPos = hit->point;
    int no = CFunc::ObjToInt32(hit->object->name()) - 1;
    auto it = paintDictByNo.find(no);
    if (it == paintDictByNo.end()) {
        engine::Log::error("怎么没这个编号呢 : " + std::to_string(no));
        return;
    }
    vibrate(30);
    int group = it->second->group;
    if (SelectUI* bar = palette())
        bar->SelectToggle(group);
    else
        showGroup(group);
    painting_detail::show_tip_lb(false);
    if (CAnalytics* a = CAnalytics::inst.get(); a && levelXml)
        a->OnLongTap(levelXml->id, levelXml->mbver, sMbKind, levelXml->mbid);
}

// [SECTION] The fill and its record --------------------------------------------------------------

bool CGameMain::drawNeon(std::string const& tname)
{
    // True comes back only when no colour is selected. A completed fill and a refused one both
    // return false, so the result does not tell whether anything was painted.
    if (neonNow == -1)
        return true;
    if (!levelXml || !svgHead)
        return false;
    if (isDrawPaintTip) {
        drawPaintTime = engine::Time::time();
        if (UIGame* ui = painting_detail::screen())
            ui->SetSoftAnim(2);
    }
    drawPaintNo = CFunc::ObjToInt32(tname) - 1;
    auto found = paintDictByNo.find(drawPaintNo);
    if (found == paintDictByNo.end()) {
        engine::Log::error("怎么没这个编号呢." + std::to_string(drawPaintNo));
        return false;
    }
    // This shared copy keeps the block alive to the end of the call, whatever the finishing steps
    // do to the tables.
    std::shared_ptr<paintData> b = found->second;
    // A painted block stays painted once: no second count in its group or layer.
    if (b->beShow) {
        engine::Log::error("这个块已经涂完了,还要涂什么?" + std::to_string(levelXml->id) + "," + std::to_string(b->no));
        return false;
    }
    // The last check before the fill: up to here the history, the counts and the meshes are
    // unchanged, so a refused block leaves no half-made record.
    auto groupIt = dictGroupInfo.find(b->groupkey);
    if (groupIt == dictGroupInfo.end() || !b->hinfo) {
        engine::Log::error("CGameMain: block " + std::to_string(b->no) + " has no colour group");
        return false;
    }
    GroupInfo& group = *groupIt->second;
    missionNeedSave = true;

    ShowBlockFilled(*b);
    if (auto labels = LabelMesh(*b->hinfo, b->txtWhich); labels && b->indiceBeginTxt >= 0 && b->indiceCountTxt > 0) {
        auto triangles = labels->edit_triangles(size_t(b->indiceBeginTxt), size_t(b->indiceCountTxt));
        // Three equal indices make a triangle without area, so the label vanishes while the buffer
        // keeps its length and the offsets of the other labels stay valid.
        std::fill(triangles.begin(), triangles.end(), 0u);
    }

    float now = engine::Time::time();
    // Only the time since the previous fill is passed on, and beginPicTime then restarts. Fills at
    // 12 and 15 seconds therefore add 3 seconds for the second one.
    addPaintData(levelXml->id, drawPaintNo, now - beginPicTime, svgHead->allBlockCount);
    beginPicTime = now;

    b->beShow = true;
    // The group and layer counts rise once per block, guarded by the beShow test above. The
    // group's count decides below whether the colour is complete.
    group.drawnum += 1;
    b->hinfo->drawNum += 1;

    if (UIGame* ui = painting_detail::screen()) {
        ui->moveCount = 0;
        ui->moveTime = 0;
        ui->OnShowTipLb(false);
    }
    if (palette() && selected_cell(neonNow) != -1 && group.num > 0) {
        // The bar is updated only if the remembered cell object still stands for the selected
        // number. Three of twelve blocks give 0.25.
        if (SelectOne* one = SelectOne::lastOne.get(); one && one->no == SelectOne::lastOneId)
            one->updateValue(float(group.drawnum) / float(group.num));
    }

    // The piece dissolves from the tapped point and then asks for the snapshot; a block that has
    // no piece yet (it is still waiting to be built) asks once the fill is done.
    bool snapshotNow = false;
    if (CShowOne* piece = b->showone.get()) {
        PieceCollider::SetEnabled(b->mcollider, false);
        // Taken into the picture root's space, so pan and zoom do not shift the dissolve's centre.
        engine::Vec3 l = neonRoot ? neonRoot->transform().inverse_transform_point(hitPos) : engine::Vec3{};
        engine::Vec2 half{sizeBase.x * 0.5f * scaleSize2.x, sizeBase.y * 0.5f * scaleSize2.y};
        // With the texture scale of 0.5, a uv u samples the map at 0.5 * u + offset. A tap in the
        // picture's middle gives offset 0.25, and u = 0.5 samples 0.5, the map's centre. A tap at
        // the right edge gives 0, and u = 1 samples 0.5 again.
        engine::Vec2 offset{0.25f - l.x / half.x * 0.25f, 0.25f - l.y / half.y * 0.25f};
        if (piece->mat)
            piece->mat->set_texture_offset(engine::material_property::DissolveSrc, offset);
        piece->StartShow();
    } else {
        snapshotNow = true;
    }

    if (group.drawnum >= group.num) {
        vibrate(30);
        if (CPlayerSound* sound = player_sound())
            sound->playSound("complete", 1);
        SelectUI* bar = palette();
        bool retired = bar && bar->finishOne(group.groupId);
        // Has to run before the test below, which reads missionFinished to avoid selecting another
        // colour in a finished picture.
        finishCheck();
        // After the finish there is no colour left to select.
        if (!retired && !missionFinished)
            DelaySelect();
    }
    if (snapshotNow)
        SaveCamera();
    return false;
}

int CGameMain::PaintedBlockCount() const
{
    if (!oneHistory)
        return 0;
    // The set removes repeats: a history of 4, 4 and 900 in a picture without block 900 counts as
    // 1.
    std::unordered_set<int> seen;
    for (int no : oneHistory->history.get()) {
        if (paintDictByNo.count(no))
            seen.insert(no);
    }
    return int(seen.size());
}

// Records one painted block in the history and returns the picture's progress in percent. Without
// a database or an open record nothing is stored and 0 is returned.
float CGameMain::addPaintData(int idx, int no, float usetime, int picCount)
{
    if (!DB::inst || !oneHistory)
        return 0;
    float p = DB::inst->getMbprogress(idx);
    // Added before the checks, so the time counts even when the block itself is refused below.
    oneHistory->playSec += usetime;
    if (p >= mbStatus::isOver) {
        engine::Log::error("已经涂完了,还要涂什么?" + std::to_string(idx) + "," + std::to_string(no));
        return mbStatus::isOver;
    }
    auto const& history = oneHistory->history.get();
    if (std::find(history.begin(), history.end(), no) != history.end()) {
        engine::Log::error("这个块已经涂完了,还要涂什么?" + std::to_string(idx) + "," + std::to_string(no));
        return p;
    }
    oneHistory->history.ref().push_back(no);
    // The record is only marked here; writing it out is left to a later save.
    oneHistory->needsave = true;
    ++nBoxPoint;
    // Numbers that have no block in this picture (an older version's) do not count.
    p = picCount > 0 ? float(PaintedBlockCount()) * 100.0f / float(picCount) : 0.0f;
    p = std::min(p, mbStatus::isOver);
    // The history list and the open record both hold the progress and are updated together, as the
    // next call reads it back through getMbprogress.
    DB::inst->hislist.Set(idx, p);
    oneHistory->progress = p;
    return p;
}

// [SECTION] The next colour ----------------------------------------------------------------------

void CGameMain::CheckNextGroup()
{
    // Finds the first unfinished colour after the selected one, or wraps round to the first
    // unfinished of all. With 1 and 3 unfinished, selecting 2 leads to 3, and selecting 4 leads to
    // 1. Both ids stay -1 when everything is painted.
    nextGroupId = -1;
    minGroupId = -1;
    for (size_t i = 0; i < paintGroup.size(); ++i) {
        GroupInfo const& g = *paintGroup[i];
        // A group with no blocks counts as finished here and is never offered.
        if (g.drawnum >= g.num)
            continue;
        // The early return below comes after this, so minGroupId is already right when nextGroupId
        // is found.
        if (minGroupId == -1)
            minGroupId = g.groupId;
        if (int(i) > neonNow) {
            nextGroupId = g.groupId;
            return;
        }
    }
    nextGroupId = minGroupId;
}

void CGameMain::DelaySelect()
{
    // Uses the ids as CheckNextGroup last left them and does not refresh them, so that call must
    // come first after a colour is completed.
    UserData* ud = UserData::inst.get();
    if (SelectUI* bar = palette()) {
        // The first argument is true when the next colour is also the first unfinished one, as
        // after wrapping round to the start.
        bar->ShowData(minGroupId == nextGroupId, -1, ud && ud->setupPaintTool.get() != 1 ? 1 : 0, false);
        bar->SelectToggle(nextGroupId);
    } else {
        showGroup(nextGroupId);
    }
}

void CGameMain::GetneonNow(bool ischeck)
{
    // With ischeck set, the selection moves on only during automatic painting; without it, always.
    if (!ischeck || autoPaint)
        DelaySelect();
}

// Lists the completed colours in the order the user completed them, worked out from the history
// alone and not from the groups' drawnum.
std::vector<std::shared_ptr<GroupInfo>> CGameMain::GetCompGroup() const
{
    std::vector<std::shared_ptr<GroupInfo>> done;
    if (!oneHistory)
        return done;
    std::map<std::string, int> counts;
    std::unordered_set<int> seen;
    for (int no : oneHistory->history.get()) {
        auto block = paintDictByNo.find(no);
        // Repeats and unknown numbers are skipped, so each block raises its group's count once and
        // the equality below is met once per group.
        if (block == paintDictByNo.end() || !seen.insert(no).second)
            continue;
        auto group = dictGroupInfo.find(block->second->groupkey);
        if (group == dictGroupInfo.end())
            continue;
        // If A has two blocks and B one, a history of A, B, A gives B first and then A.
        if (++counts[group->first] == group->second->num)
            done.push_back(group->second);
    }
    return done;
}
