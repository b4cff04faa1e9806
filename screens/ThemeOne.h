#pragma once
// ThemeOne: a theme card of the home theme list: cover, title with the finished count, text,
// progress bar and frame in the theme's colour. It takes no tap until its cover has arrived; a
// tap opens the theme page.

#include "app/TextureTarget.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <string>

namespace engine::ui {
class Button;
class Graphic;
class Image;
class RawImage;
class RectTransform;
class Text;
} // namespace engine::ui

class listJXXML;

class ThemeOne : public engine::Component, public TextureTarget {
public:
    engine::Handle<engine::ui::Button> btnBegin;
    engine::Handle<engine::ui::RawImage> mainImage;
    engine::Handle<engine::ui::Text> textTitle;
    engine::Handle<engine::ui::Text> descTxt;
    engine::Handle<engine::ui::Image> barImg;
    engine::Handle<engine::ui::RectTransform> progTrm;
    engine::Handle<engine::ui::Image> imgGreen;
    engine::Handle<engine::ui::Image> imgRight;
    engine::Handle<engine::ui::Text> textProg;
    engine::Handle<engine::ui::Text> textProgMask;
    engine::Handle<engine::ui::Text> textFinish;
    engine::Handle<engine::ui::Image> kuangCol;
    engine::Handle<engine::ui::RectTransform> progTrmBegin;
    engine::Handle<engine::ui::Text> textBegin;
    engine::Handle<engine::ui::Graphic> loadImg;
    std::string coverPath;
    // The theme; the catalogue keeps it for the run.
    listJXXML const* xml = nullptr;
    std::string id;
    bool loadok = false;

    // Builds a card filling `parent` and gives it.
    static ThemeOne* Build(engine::GameObject* parent);

    void InitThemeOne(listJXXML const& theme);
    void Clear();
    void onClick();
    void SetRawImage(std::shared_ptr<engine::Texture> const& texture) override;
};
