#pragma once
// CGameMain: the painting engine. It runs missions one at a time, each the painting of one
// picture from its opening to the moment the user leaves it, and owns what a mission builds:
// the read picture, its scene, the block and colour tables and the picture's history record.
// There is no single state variable; the phase is the combination of the mission flags
// (loading, painting, finishing, completed, preview). Added to the root object when the
// catalogue is ready; lives for the run; reached through CGameMain::inst.
//
// The implementation is split by subject:
//   CGameMain.cpp        start-up, opening and beginning a mission, per-frame work, finish,
//                        snapshots, the end of a mission, Clear
//   CGameMainLoad.cpp    fetching and decoding the picture's files, the scene set-up
//   CGameMainFill.cpp    pieces, colour selection, taps, fills and progress
//   CGameMainCamera.cpp  pan, pinch, smoothing, zoom-out, labels by zoom, the jump bound
//   CGameMainHint.cpp    the hint and the magic pen
//   CGameMainReplay.cpp  the replay
//   PieceCollider.cpp    the tappable pieces' colliders and casts

#include "painting/GroupInfo.h"
#include "painting/SvgBuildTables.h"
#include "painting/format/SvgHead.h"
#include "painting/paintData.h"

#include "app/DateTime.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Step.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
class Mesh;
class Texture;
} // namespace engine
class levelXML;
class tbl_history;

class CGameMain : public engine::Component {
public:
    static inline engine::Handle<CGameMain> inst;

    // The layer index of a scene layer's name; -1 for an unknown name.
    static int NameToLayer(std::string const& name);

    static constexpr int pieceOnceNum = 100;
    static constexpr float hintspeed = 3;
    static constexpr float moverangeadd = 1.1f;
    static constexpr float moverangemin = 1;
    static constexpr float kPickRadius = 0.1f;
    static constexpr float kPickDistance = 100;

    // Picture ---------------------------------------------------------------------------------
    // A copy of the open picture's catalogue entry; null between missions.
    std::shared_ptr<levelXML const> levelXml;
    std::shared_ptr<tbl_history> oneHistory;
    // The tables the scene builder fills; the names below are the mission's view of them.
    SvgBuildTables tables;
    std::map<std::string, std::vector<std::shared_ptr<paintData>>>& paintDict = tables.paintDict;
    std::unordered_map<int, std::shared_ptr<paintData>>& paintDictByNo = tables.paintDictByNo;
    std::vector<std::shared_ptr<GroupInfo>>& paintGroup = tables.paintGroup;
    std::map<std::string, std::shared_ptr<GroupInfo>>& dictGroupInfo = tables.dictGroupInfo;
    std::deque<std::string>& loadPiece = tables.loadPiece;
    std::map<std::string, std::deque<std::shared_ptr<paintData>>>& loadPaintDict = tables.loadPaintDict;
    std::shared_ptr<SvgHead> svgHead;
    engine::Handle<engine::GameObject> neonRoot;
    std::shared_ptr<engine::Texture> theTexture2d;
    int neonNow = -1;
    std::string neonNowGroup;
    int drawPaintNo = -1;
    // Blocks newly filled in this mission, by any means; the "BoxPoint" event reports it.
    int nBoxPoint = 0;
    uint32_t layerNeon = 0;
    uint32_t layerNeonOther = 0;
    engine::Handle<engine::Camera> myCamera;
    // The main camera, also while the completion or info screen has switched it off; null
    // before the engine is made.
    static engine::Camera* MainCamera();
    engine::Vec3& sizeBase = tables.sizeBase;
    engine::Vec2& scaleSize = tables.scaleSize;
    engine::Vec2& scaleSize2 = tables.scaleSize2;
    engine::Vec3 v3LT;
    engine::Vec3 v3RB;
    engine::Vec3 rectLeftTop;
    engine::Vec3 rectRightBottom;

    // Mission context -------------------------------------------------------------------------
    std::string sPage;
    std::string sMbKind;
    int ClickOneIdx = -1;
    bool bJustShow = false;
    bool bHightAndSave = false;
    int loadurl = 0;
    float loadBtime = 0;
    float beginPicTime = 0;
    DateTime beginTime;

    // Mission flags ---------------------------------------------------------------------------
    bool isPlaying = false;
    bool missionNeedSave = false;
    bool missionFinished = false;
    bool isfinish = false;
    bool needMustSavePic = false;
    bool scaleCenter = false;
    bool hinted = false;
    bool autoPaint = false;
    bool replaying = false;
    bool changeGroup = false;
    bool tipState = true;
    bool isDrawPaintTip = false;
    float drawPaintTime = 0;
    bool isBlockChsTip = false;
    float nBlockChsTime = 0;
    int nLostBlockNum = 0;

    // Fill ------------------------------------------------------------------------------------
    engine::Vec3 scrPos;
    engine::Vec3 hitPos;
    int nextGroupId = -1;
    int minGroupId = -1;
    engine::Vec3 pieceV3{0, 0, -0.002f};
    engine::Vec3 oneV3{1, 1, 1};

    // Camera ----------------------------------------------------------------------------------
    engine::Vec3 moveToTargetV3;
    engine::Vec3 oldWantTo;
    engine::Vec3 move0;
    engine::Vec3 movepos0;
    engine::Vec3 movepos;
    bool lerpMove = true;
    float lerpexp = 100;
    float scalebTime = 0;
    engine::Vec3 scalebPos;
    engine::Vec3 scalebScale;
    float scalesizespd = 1;

    // Hint and magic pen ----------------------------------------------------------------------
    float hinttime = 0;
    engine::Vec3 hintFromPos;
    engine::Vec3 hintPos;
    float sizeFrom = 1;
    float sizeStep = 1;
    float startMgTime = 0;
    float countMgTime = 0;

    // Mission ---------------------------------------------------------------------------------
    void InitGame();
    void MissionReadyBegin(int lv, std::string const& srea, bool issave, std::string const& mbkind);
    void MissionReadyByName(std::string const& mbStrname, std::string const& srea, bool issave);
    void MissionBegin(int mbid, bool jShow, bool hightandsave, std::string const& srea, std::string const& mbkind);
    void testshow(int idx, bool hight) { MissionBegin(idx, true, hight, "", ""); }
    void ShowEnd();
    void MissionEnd(std::string const& srea);
    void SaveCamera();
    void SaveImagePic(std::string const& srea);
    void finishCheck();
    void Clear();
    // The painting screen's OnBack while there is no painting screen.
    void OnBackWithoutScreen(std::string const& srea);
    // A hint grant went through: the open picture's record counts one more hint (and is saved
    // with the next save pass). Nothing while no picture is being painted.
    void OnHintOk();
    // A picture of a new-style comic (XMLRoot.mangaList_new).
    bool IsNewComicPicture() const;

    // Loading ---------------------------------------------------------------------------------
    void callbackLoadXML(std::shared_ptr<SvgHead> head);
    void resLoadError(int st);

    // Fill and progress -----------------------------------------------------------------------
    void clickCheck(engine::Vec3 pos);
    void longclickCheck(engine::Vec3 pos);
    bool drawNeon(std::string const& tname);
    float addPaintData(int idx, int no, float usetime, int picCount);
    void showGroup(int no);
    void CheckNextGroup();
    void DelaySelect();
    void GetneonNow(bool ischeck);
    std::vector<std::shared_ptr<GroupInfo>> GetCompGroup() const;
    void AddPieceGroup(std::string const& k);
    void PutHeadPiece(std::string const& k);
    // The painted blocks of the history that exist in the picture, each counted once.
    int PaintedBlockCount() const;
    int getBoxPoint() const { return nBoxPoint; }

    // Camera ----------------------------------------------------------------------------------
    bool moveTarget(engine::Vec3 move, bool& mvx, bool& mvy);
    void scaleTarget(float scale, engine::Vec3 scaleFoucus);
    void UpdatePanMove();
    void ScaleIngCenter();
    void scaleIng();
    void CheckSizeText(float sz);
    engine::Vec3 GetRangePos(engine::Vec3 at, float sizebig) const;
    static engine::Vec3 SuperSmoothLerp(engine::Vec3 x0, engine::Vec3 y0, engine::Vec3 yt, float t, float k);
    // The zoom (the picture root's uniform scale), 1 without a picture.
    float Zoom() const;
    int MaxSize() const;

    // Hint and magic pen ----------------------------------------------------------------------
    bool hint(int ntype);
    void gotoHintPos();
    void StartMagicPaint();
    void PaintAuto();
    void CloseMagicPaint();

    // Replay ----------------------------------------------------------------------------------
    void replayReady();
    void svgMeshReset();

protected:
    void awake() override;
    void late_update() override;
    void on_destroy() override;

private:
    // Loading.
    engine::Step LoadStep(int mbid);
    bool TakePicture(std::span<uint8_t const> compressed, std::string const& source);
    // Fill.
    engine::Step BeginLoadPiece();
    void BuildPiece(paintData& b, bool current);
    void ShowBlockFilled(paintData const& b);
    // The last unpainted block of the selected colour; with `built`, only one whose piece exists.
    std::shared_ptr<paintData> TargetBlock(bool built) const;
    // Finish.
    void changeFinishMat();
    void finish();
    void changeLineMat();
    void saveHis(std::string const& srea, int nsec);
    void CompletionHandOff();
    void ComicFinish();
    // Replay.
    engine::Step ReplayStep();
    // The fill mesh of a block layer and the label mesh of one of its levels; null when missing.
    static std::shared_ptr<engine::Mesh> LayerMesh(SvgHeadInfo const& layer);
    static std::shared_ptr<engine::Mesh> LabelMesh(SvgHeadInfo const& layer, int level);
    // Analytics shared by the entry and the quit events.
    void UpdateInfo(std::string& type, std::string& date) const;
};
