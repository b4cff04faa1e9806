#pragma once
// The cells of the my-works page: MineTableOne, one tab of the strip (finished, in progress,
// themes), and Theme2One, the small card of a theme the player has painted from, with its
// thumbnail, its finished count and a progress bar. A card takes no tap until its thumbnail
// has arrived; a tap opens the theme page.

#include "app/TextureTarget.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine::anim {
class SkeletonAnimation;
}

namespace engine::ui {
class Button;
class Graphic;
class Image;
class RawImage;
class Text;
} // namespace engine::ui

class listJXXML;

class MineTableOne : public engine::Component {
public:
    static constexpr float kLightSize = 48;
    static constexpr float kDisableSize = 40;
    static constexpr float kPadding = 40;

    static inline engine::Handle<MineTableOne> listOneNow;
    engine::Handle<engine::ui::Text> txtName;
    // The underline; its "Sprite" animation grows it from the centre.
    engine::Handle<engine::anim::SkeletonAnimation> lineImage;
    engine::Handle<engine::ui::Button> btnOne;
    int id = 0;
    int itemIndex = 0;
    engine::Handle<engine::ui::Image> imgColor;

    static engine::Color lightColor();
    static engine::Color disableColor();
    // The caption's language id of a tab type; 0 for a type without a tab.
    static int CaptionOf(int type_id);

    static MineTableOne* Build(engine::GameObject* parent);

    void InitListToolsOne(int type_id, int _itemindex, int type);
    void show();
    void disable();
    void onClick();
};

class Theme2One : public engine::Component, public TextureTarget {
public:
    // The bar's width at 100 %, in canvas units.
    static constexpr float kBarWidth = 456;

    engine::Handle<engine::ui::Button> btnBegin;
    engine::Handle<engine::ui::RawImage> mainImage;
    engine::Handle<engine::ui::Image> kuangCol;
    engine::Handle<engine::ui::Graphic> loadImg;
    engine::Handle<engine::ui::Image> progBar;
    engine::Handle<engine::ui::Text> nameTxt;
    std::string headPath;
    // The theme; the catalogue keeps it for the run.
    listJXXML const* xml = nullptr;
    bool loadok = false;
    std::string id;

    // Builds a card filling `parent` and gives it.
    static Theme2One* Build(engine::GameObject* parent);

    void InitTheme2One(listJXXML const& _xml);
    void Clear();
    void onClick();
    void SetRawImage(std::shared_ptr<engine::Texture> const& texture) override;
};
