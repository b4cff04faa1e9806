#pragma once
// Brackwen::MainBannerAdapter: the home banner carousel at the top of the home header. One
// full-width slide per banner of category 0 and a row of page dots, the current one red. It
// advances by itself every timeadd seconds with a 0.5 s glide, settles a swipe on a whole slide,
// and a tap opens the banner's theme page or web address. Every jump and glide, automatic or by
// swipe, moves the red dot and restarts the advance timer.

#include "content/configJson.h"
#include "screens/HomeModels.h"

#include "engine/ui/RecyclerView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Image;
class RawImage;
class UIGradient;
} // namespace engine::ui

namespace Brackwen {

// One page dot.
class PointOne : public engine::Component {
public:
    static constexpr engine::Color redColor{1, 0.4140625f, 0.484375f, 1};

    engine::Handle<engine::ui::Image> img;

    void white();
    void red();
};

// The carousel's templates, named for the page that shows them: a slide (the gradient panel behind
// the banner's picture, which takes the tap) and a page dot of `size` on a faint dark ring, so
// that a white dot shows on a light banner too.
engine::GameObject* build_banner_slide(engine::GameObject* parent, std::string const& name);
engine::GameObject* build_banner_dot(engine::GameObject* parent, std::string const& name, float size);

class MainBannerItemModel : public engine::ui::ListModel {
public:
    BannerXML xml;
};

class BannerItemViewsHolder : public engine::ui::ItemView {
public:
    engine::Handle<engine::ui::RawImage> backgroundImage; // "ItemBanner/BackgroundImage"
    engine::Handle<engine::ui::UIGradient> gradImg;       // "ItemBanner/bg"
    engine::Handle<engine::ui::Button> btnBanner;         // on "ItemBanner/BackgroundImage"
};

struct BannerParamsWithPrefab {
    // The slide template; a slide is as wide as the carousel (the canvas width).
    Prefab itemPrefab;
};

class MainBannerAdapter : public engine::ui::RecyclerView {
public:
    static constexpr float timeadd = 5;

    engine::Handle<engine::ui::RectTransform> PointGroupRect;
    // The dot template; the engine builds objects from templates rather than copying them.
    Prefab OnePointPrefab;
    std::vector<engine::Handle<PointOne>> allPointRectList;
    float lastTime = 0;
    int nowIndex = -1;
    BannerParamsWithPrefab _params;

    void InitBannerAdapter();
    void OnDataRetrieved(std::vector<std::shared_ptr<MainBannerItemModel>> newItems);
    void ChangePoint(int last, int now);
    void onBannerClick(MainBannerItemModel const& model);

    // The list's jump and glide, keeping nowIndex and the dots in step.
    void ScrollTo(int index, float viewport_offset = 0, float item_pivot = 0);
    void SmoothScrollTo(int index, float duration, float viewport_offset = 0, float item_pivot = 0);

    void on_begin_drag(engine::ui::PointerEventData& e) override;
    void on_end_drag(engine::ui::PointerEventData& e) override;
    void on_scroll(engine::ui::PointerEventData& e) override;

protected:
    void awake() override;
    void on_disable() override;
    void late_step() override;
    void update_view(engine::ui::ItemView& view, int index) override;

private:
    // Slides are one viewport wide; lays the list out again when the viewport's width changes.
    void FitSlides();

    double m_slideSize = 0;
    double m_dragStartScroll = 0;
};

} // namespace Brackwen
