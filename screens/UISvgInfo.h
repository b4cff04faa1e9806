#pragma once
// UISvgInfo: the full-screen info panel of a started or finished picture, opened by a picture
// cell (UIMain::inst->uiSvgInfo). It replays the picture in a live preview that the painting
// engine builds off screen, and offers continue, restart and delete for a started picture; like,
// save to the gallery, restart, delete and, for a comic picture, its closing story scene for a
// finished one. It holds level 3 of the window-type register ("UISvgInfo") while open, and the
// main painting camera is off meanwhile. While it exists it answers the painting engine's
// preview hooks and the storage-permission resume of its two gallery saves.
//
// UISvgInfo.cpp builds the panel and opens, sizes and closes it; UISvgInfoActions.cpp runs its
// buttons (continue, restart, delete, like, save, story) and the history reset that follows.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
class Text;
} // namespace engine::ui

class SvgInfoOne;
class levelXML;
class tbl_history;

class UISvgInfo : public engine::Component {
public:
    static constexpr char const* kWindowName = "UISvgInfo";
    static constexpr int imgSize = 910;
    // The like icon's two looks (Font Awesome: a full and an outlined heart).
    static constexpr char32_t like = 0xf004;
    static constexpr char32_t unLike = 0xf08a;

    // State -----------------------------------------------------------------------------------
    int idx = 0;
    // The same id, under the name the picture cells knew the screen by.
    int const& mbid = idx;
    // A copy of the picture's catalogue entry; null before the first opening.
    std::shared_ptr<levelXML const> xml;
    std::shared_ptr<tbl_history> history;
    // 3 started, 2 finished.
    int stat = 0;
    std::string sPage;
    int nListType = 0;
    int nhomelist = 0;
    // The category name, set by the cell before it opens the screen.
    std::string typeName;
    bool inited = false;
    // The high-resolution render was written during this opening.
    bool isloadhightphoto = false;
    // 1 restart of a finished picture, 2 of a started one.
    int comType = 0;
    bool showShare = false;

    // Scene references ------------------------------------------------------------------------
    engine::Handle<engine::ui::Image> rawback;
    engine::Handle<SvgInfoOne> infoone;
    engine::Handle<engine::ui::RawImage> rawJvg;
    engine::Handle<engine::ui::RectTransform> imgRect;
    engine::Handle<engine::ui::Button> btnClose;
    engine::Handle<engine::GameObject> undone;
    engine::Handle<engine::ui::Button> continue_Undone;
    engine::Handle<engine::ui::Button> recolor_Undone;
    engine::Handle<engine::ui::Button> delete_Undone;
    engine::Handle<engine::ui::Button> discussion_Undone;
    engine::Handle<engine::GameObject> done;
    engine::Handle<engine::ui::Button> like_Done;
    engine::Handle<engine::ui::Text> like_Text;
    engine::Handle<engine::ui::Text> like_Icon;
    engine::Handle<engine::ui::Button> btnSaveImage;
    engine::Handle<engine::ui::Button> discussion_Done;
    engine::Handle<engine::ui::Button> restart_Done;
    engine::Handle<engine::ui::Button> delete_Done;
    engine::Handle<engine::ui::Button> plot_done;
    engine::Handle<engine::ui::Button> share;
    engine::Handle<engine::ui::Text> continue_undone_Text;
    engine::Handle<engine::ui::Text> reStart_undone_Text;
    engine::Handle<engine::ui::Text> restart_done_Text;
    engine::Handle<engine::ui::Text> delete_undone_Text;
    engine::Handle<engine::ui::Text> delete_done_Text;
    engine::Handle<engine::ui::Text> discussion_undone_Text;
    engine::Handle<engine::ui::Text> discussion_done_Text;
    engine::Handle<engine::ui::Text> share_Text;
    engine::Handle<engine::ui::RectTransform> rect_ani;
    // The seal over a landscape picture in progress.
    engine::Handle<engine::GameObject> comicsLock_Obj;
    engine::Handle<engine::ui::Image> mask;
    engine::Handle<engine::ui::Image> seal1;
    engine::Handle<engine::ui::Image> seal2;
    engine::Handle<engine::ui::Image> seal3;
    engine::Handle<engine::ui::Image> seal4;
    engine::Handle<engine::ui::RectTransform> lockIcon;
    engine::Handle<engine::ui::RectTransform> lockShadow;
    engine::Handle<engine::ui::CanvasGroup> lockIconGroup;
    engine::Handle<engine::ui::CanvasGroup> lockShadowGroup;

    // Builds the panel filling `parent` (a canvas of the reference width), hidden.
    static UISvgInfo* Create(engine::GameObject* parent);

    // Opens the screen for picture `id` (`stat` 2 finished, 3 started) from the page `spage`
    // with the cell's list code and list id.
    void InitGetAD(int id, int stat, std::string const& spage, int listtype, int listid);
    // Closes and returns to the page the picture came from.
    void onbtnClose(engine::GameObject* obj);
    // Closes without returning anywhere.
    void Close();
    // The painting engine's preview is built: show it and replay the painting.
    void ShowJvg();
    // Writes the high-resolution render and hands it to the gallery (storage kind 4).
    void LoadSaveImageOK();
    // Hands the progress image to the gallery (storage kind 5).
    void onbtnSave(engine::GameObject* obj);

    void onbtnContinue(engine::GameObject* obj);
    void onbtnRecolor(engine::GameObject* obj);
    void onbtnDelete(engine::GameObject* obj);
    void onSaveImage(engine::GameObject* obj);
    void OnClickLike(engine::GameObject* obj);
    void OnClickPlot(engine::GameObject* obj);
    void OnClickDiscussion(engine::GameObject* obj);

    // Confirm-dialog callbacks: `type` 3 finished or 2 started; `param` unused.
    void recolor(int type);
    void deleteSvg();
    // The history reset ended for picture `nret`; `param` holds the value (-1 deleted, 0 restart).
    void deleteOk(int nret, nlohmann::ordered_json const& param);

    // The thumbnail arrived: size the preview frame to the picture's shape.
    void SetImage();
    // The seal animation, for a started picture whose frame is wider than high.
    void SetComics();

    // The page and category names of the list code, as the picture cell gives them.
    std::string PageName() const;
    std::string CategoryName() const;
    // The picture's episode in the comic catalogue: its story number, its 0-based index and
    // the picture's 1-based place in it; false for a picture in no episode.
    struct ComicPlace {
        int storyId = 0;
        int episode = 0;
        int k = 0;
    };
    bool CheckComicsChapter(ComicPlace& out) const;

    // Whether the screen is open (between InitGetAD and Close).
    bool IsOpen() const { return m_open; }

protected:
    void update() override;

private:
    void init();
    void ArrangeButtons();
    void SetLikeLook(bool liked);
    void SetMainCamera(bool on);
    void ResetHistory(float value);

    bool m_open = false;
    // The frame after which the live preview takes the thumbnail's place; 0 when none is due.
    uint64_t m_hideThumbAfter = 0;
};
