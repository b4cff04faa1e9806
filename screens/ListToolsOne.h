#pragma once
// ListToolsOne: one category tab of the home tab strip: caption, underline and red dot. The
// selected tab (listOneNow) is dark and larger with its underline; the others are muted.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::anim {
class SkeletonAnimation;
}

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

class listXML;

class ListToolsOne : public engine::Component {
public:
    static constexpr float kLightSize = 48;
    static constexpr float kDisableSize = 40;
    static constexpr float kPadding = 32;

    static inline engine::Handle<ListToolsOne> listOneNow;
    engine::Handle<engine::ui::Text> txtName;
    // The underline; its "Sprite" animation grows it from the centre.
    engine::Handle<engine::anim::SkeletonAnimation> lineImage;
    engine::Handle<engine::ui::Button> btnOne;
    listXML const* xml = nullptr;
    engine::Handle<engine::GameObject> tip;
    int itemIndex = 0;
    engine::Handle<engine::ui::RectTransform> rectTfm;

    static engine::Color lightColor();
    static engine::Color disableColor();

    // Builds a tab cell under `parent` and gives it.
    static ListToolsOne* Build(engine::GameObject* parent);

    void InitListToolsOne(listXML const& _xml, int _itemindex);
    void refreshTip();
    void show();
    void disable();
    void onClick();
};
