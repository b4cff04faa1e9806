#pragma once
// SvgOne: the thumbnail cell of one picture, through which every list opens a picture. It shows
// the thumbnail with its badges, reports that the picture was seen, and decides what a tap does:
// the opening story scene of a comic, the picture info screen, the comic zoom transition or the
// painting mission.
//
// List codes (ListSourceType) travel with the picture to the info screen, the unlock dialog and
// the mission, with a page name and a category name:
//   1 home category grid   "home"          the home list's display name ("" without that list)
//   2 my-works grid        "studio"        "studio"
//   3 theme page (home)    "feature"       the picture's mbkinds
//   4 theme page (works)   "feature"       "studio"
//   6 episode level        "comic_detail"  as code 1, with the cell's list id

#include "painting/SvgOneBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {
class Texture;
namespace ui {
class Button;
class Graphic;
class Image;
class RawImage;
class Text;
} // namespace ui
} // namespace engine

class levelXML;

namespace ListSourceType {
inline constexpr int Home = 1;
inline constexpr int Studio = 2;
inline constexpr int FeatureHome = 3;
inline constexpr int FeatureStudio = 4;
inline constexpr int ComicDetail = 6;
} // namespace ListSourceType

class SvgOne : public SvgOneBase {
public:
    engine::Handle<engine::ui::RawImage> svgImg;
    engine::Handle<engine::ui::RawImage> svgImgForMask;
    engine::Handle<engine::ui::Image> kuangImg;
    engine::Handle<engine::ui::Image> kuangCol;
    engine::Handle<engine::ui::Button> listButton;
    engine::Handle<engine::ui::Button> listButtonForMask;
    engine::Handle<engine::ui::Button> btnAd;
    // The catalogue entry; the catalogue keeps it for the run.
    levelXML const* xml = nullptr;
    engine::Handle<engine::ui::Graphic> rawFinish;
    engine::Handle<engine::ui::Graphic> rawNew;
    engine::Handle<engine::ui::Text> svgName;
    engine::Handle<engine::ui::Graphic> loadImg;
    engine::Handle<engine::ui::Graphic> jxIcon;
    engine::Handle<engine::ui::Text> txtJx;
    float prog = 0;
    bool loadok = false;
    int type = 0;
    engine::Handle<engine::ui::Graphic> bizhiMask;
    engine::Handle<engine::ui::Image> labelImage;
    engine::Handle<engine::ui::Text> labelText;
    bool visitWrite = false;
    float createTime = 0;
    int nhomelist = 0;
    std::string typeName;
    static constexpr engine::Color defkuang{1, 0.92941177f, 1, 1};
    bool shouldUse = true;

    // Builds the cell's widgets filling `parent` and gives the cell (object "listone").
    static SvgOne* Build(engine::GameObject* parent);

    void InitListOne(levelXML const& level, int listType, int listid);
    void SetRawImage(std::shared_ptr<engine::Texture> const& texture) override;
    void Clear();
    void CheckVisit();
    void onClick();
    void continueOpen();
    void GetHistory();
    void checkProg();
    void SetLabel();
    void RefreshBGWidth();
    void onbtnAd(engine::GameObject* obj);

    // The page and category names of the cell's list code.
    std::string PageName() const;
    std::string CategoryName() const;

protected:
    void update() override;

private:
    engine::Step RefreshBGWidthStep();
    void BindTap(engine::ui::Button* button);
};
