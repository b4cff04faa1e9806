/*
 * Runs a row of slides in step with a row of dots. OnDataRetrieved rebuilds both; afterwards
 * swipes, the timer in late_step and hiding go through ScrollTo or SmoothScrollTo, which set
 * nowIndex and call ChangePoint before the list moves. The dots also drive behaviour: without them
 * ChangePoint does nothing and late_step does not advance. FitSlides keeps a slide one viewport
 * wide, and the page arithmetic in on_end_drag relies on that width.
 */
#include "screens/MainBannerAdapter.h"

#include "app/CFunc.h"
#include "app/UILook.h"
#include "content/LoadRoot.h"
#include "content/XMLRoot.h"
#include "platform/CAnalytics.h"
#include "screens/ThemeDetailUI.h"
#include "screens/UIMain.h"
#include "screens/UIMenu.h"

#include "engine/android/DesktopAndroid.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIGradient.h"
#include "engine/ui/UiBuild.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace engine::ui;

namespace Brackwen {

// The object names are part of the contract: the template in awake finds the picture, button and
// gradient by the paths "ItemBanner/BackgroundImage" and "ItemBanner/bg", and a renamed object
// would leave its handle in the holder empty.
GameObject* build_banner_slide(GameObject* parent, std::string const& name)
{
    GameObject* root = create_ui_object(name, parent);
    GameObject* item = ui_stretch("ItemBanner", root);
    GameObject* bg = ui_stretch("bg", item);
    bg->add_component<ui::Image>()->set_color(Color::white());
    bg->add_component<UIGradient>()->set_enabled(false);
    GameObject* image = ui_stretch("BackgroundImage", item);
    auto* raw = image->add_component<RawImage>();
    auto* button = image->add_component<Button>();
    button->set_target_graphic(raw);
    button->set_tint_enabled(false);
    return root;
}

GameObject* build_banner_dot(GameObject* parent, std::string const& name, float size)
{
    ui::Image* ring =
        ui_image(name, parent, {{size + 4, size + 4}}, UILook::Backdrop(0.2f), circle_sprite(int(size) + 4));
    ring->set_raycast_target(false);
    ui::Image* img = ui_image("img", ring->game_object(), {{size, size}}, Color::white(), circle_sprite(int(size)));
    img->set_raycast_target(false);
    // PointOne sits on the ring, the outermost object, so OnDataRetrieved finds it on the
    // instantiated root and destroying its object removes ring and dot together.
    ring->game_object()->add_component<PointOne>()->img = img;
    return ring->game_object();
}

namespace {

void open_in_browser(std::string const& url) { engine::android::open_web_page(url, "MainBannerAdapter"); }

// The banner's picture for this screen: the tablet version on a tablet.
std::string const& banner_url(BannerXML const& b)
{
    // Until UIMain exists the answer is the ordinary picture, not the tablet one.
    bool pad = UIMain::inst && UIMain::inst->isPad;
    return pad ? b.url_pad : b.url;
}

} // namespace

// [PointOne]

void PointOne::white()
{
    if (auto* i = img.get())
        i->set_color(Color::white());
}

void PointOne::red()
{
    if (auto* i = img.get())
        i->set_color(redColor);
}

// [MainBannerAdapter]

void MainBannerAdapter::awake()
{
    RecyclerView::awake();
    Handle<MainBannerAdapter> self(this);
    add_template<MainBannerItemModel>([self](GameObject* parent) -> std::unique_ptr<ItemView> {
        auto view = std::make_unique<BannerItemViewsHolder>();
        MainBannerAdapter* list = self.get();
        GameObject* root = list ? list->_params.itemPrefab.instantiate(parent) : nullptr;
        view->root = root;
        if (!root)
            return view;
        if (GameObject* image = root->find("ItemBanner/BackgroundImage")) {
            view->backgroundImage = image->get_component<RawImage>();
            view->btnBanner = image->get_component<Button>();
        }
        if (GameObject* bg = root->find("ItemBanner/bg"))
            view->gradImg = bg->get_component<UIGradient>();
        return view;
    });
}

void MainBannerAdapter::InitBannerAdapter()
{
    // -1 means no current slide, which keeps FitSlides from scrolling an empty list.
    nowIndex = -1;
    reset_items({});
    // The dots lie over the slides.
    if (auto* dots = PointGroupRect.get())
        dots->set_as_last_sibling();
}

void MainBannerAdapter::FitSlides()
{
    // Called on each late step, so it leaves early while the viewport has no size yet or has
    // changed by less than 0.01.
    double size = viewport_size();
    if (size <= 0 || std::fabs(size - m_slideSize) < 0.01)
        return;
    m_slideSize = size;
    Params p = params();
    p.default_item_size = float(size);
    set_params(p);
    // Slide offsets grow with the width, so the old offset would now fall between slides. With the
    // width going from 1000 to 1200, slide 2 moves from 2000 to 2400 and the list has to follow.
    if (nowIndex >= 0)
        RecyclerView::scroll_to(nowIndex);
}

void MainBannerAdapter::OnDataRetrieved(std::vector<std::shared_ptr<MainBannerItemModel>> newItems)
{
    // Dots are not reused between fills. A handle may already be empty if its object went away
    // with the page, hence the check.
    for (auto& dot : allPointRectList) {
        if (auto* d = dot.get())
            engine::destroy(d->game_object());
    }
    allPointRectList.clear();

    reset_items({newItems.begin(), newItems.end()});
    FitSlides();
    // A refill shows its first slide, where the dots say it is.
    RecyclerView::scroll_to(0);

    GameObject* group = PointGroupRect ? PointGroupRect->game_object() : nullptr;
    int n = int(newItems.size());
    for (int i = 0; i < n && group; ++i) {
        GameObject* object = OnePointPrefab.instantiate(group);
        PointOne* dot = object ? object->get_component<PointOne>() : nullptr;
        if (!dot)
            continue;
        // The template's placement is the first dot's; the row is centred on the group.
        RectTransform* rt = rect_of(object);
        // The template's width is the spacing, and the shift is counted from the middle of the
        // row. With a width of 30, three dots shift by -30, 0 and 30, and four by -45, -15, 15 and
        // 45.
        float step = OnePointPrefab.size.x;
        rt->set_anchored_position(
            {rt->anchored_position().x + (float(i) - float(n - 1) / 2) * step, rt->anchored_position().y});
        object->set_active(true);
        allPointRectList.push_back(dot);
    }
    nowIndex = 0;
    // -1 says there is no earlier dot to turn white; the call also starts the advance timer for
    // the new slides.
    ChangePoint(-1, 0);
}

void MainBannerAdapter::ChangePoint(int last, int now)
{
    if (allPointRectList.empty())
        return;
    lastTime = Time::time() + timeadd;
    // Gives null for an index outside the row or a dot already destroyed, so callers may pass an
    // index kept from an earlier fill.
    auto dot = [this](int i) -> PointOne* {
        return i >= 0 && i < int(allPointRectList.size()) ? allPointRectList[size_t(i)].get() : nullptr;
    };
    if (last != -1) {
        if (auto* d = dot(last))
            d->white();
    }
    if (auto* d = dot(now))
        d->red();
    auto* model = now >= 0 && now < item_count() ? item_as<MainBannerItemModel>(now) : nullptr;
    if (model && UIMain::inst && UIMain::inst->uiMenu)
        UIMain::inst->uiMenu->SaveGradImg(model->xml);
}

void MainBannerAdapter::ScrollTo(int index, float viewport_offset, float item_pivot)
{
    int old = nowIndex;
    // nowIndex takes the target before the list moves, so ChangePoint gets both the old and the
    // new index and the dot changes as the glide starts, not when it ends.
    nowIndex = index;
    ChangePoint(old, index);
    RecyclerView::scroll_to(index, viewport_offset, item_pivot);
}

void MainBannerAdapter::SmoothScrollTo(int index, float duration, float viewport_offset, float item_pivot)
{
    int old = nowIndex;
    nowIndex = index;
    ChangePoint(old, index);
    RecyclerView::smooth_scroll_to(index, duration, viewport_offset, item_pivot);
}

void MainBannerAdapter::on_begin_drag(PointerEventData& e)
{
    RecyclerView::on_begin_drag(e);
    m_dragStartScroll = scroll_offset();
}

void MainBannerAdapter::on_end_drag(PointerEventData& e)
{
    // Read before the base call, because that call is what ends the drag. A release that was not
    // this list's own drag must not start a glide.
    bool own = dragging();
    RecyclerView::on_end_drag(e);
    if (!own || item_count() == 0)
        return;
    // A swipe settles on the nearest slide, or on the neighbour it was flung or pulled toward.
    double page = viewport_size();
    if (page <= 0)
        return;
    // Both offsets become page numbers by rounding. With a page of 1000 and a drag from 1000 to
    // 1600, start is 1 and target is already 2, so the checks below are skipped.
    int start = int(std::lround(m_dragStartScroll / page));
    int target = int(std::lround(scroll_offset() / page));
    double moved = scroll_offset() - m_dragStartScroll;
    float speed = -velocity().x; // toward the end, positive
    // The finger stayed nearest to the slide it began on, so a pull of more than 15% of a page or
    // a fling faster than 500 decides. From 1000 to 1200 on a page of 1000, moved is 200, above
    // 150, and the target becomes slide 2.
    if (target == start) {
        if (moved > page * 0.15 || speed > 500)
            target = start + 1;
        else if (moved < -page * 0.15 || speed < -500)
            target = start - 1;
    }
    // At either end the step may point past the list; the clamp turns that into a glide back to
    // the first or last slide.
    target = std::clamp(target, 0, item_count() - 1);
    SmoothScrollTo(target, 0.25f);
}

void MainBannerAdapter::on_scroll(PointerEventData& e)
{
    // The wheel scrolls the page the carousel sits on, not the slides.
    if (GameObject* parent = game_object()->parent())
        events::execute_hierarchy<IScrollHandler>(parent, [&](IScrollHandler& h) { h.on_scroll(e); });
}

void MainBannerAdapter::late_step()
{
    // The width is settled before the timer is checked, so an automatic glide aims at offsets of
    // the current layout.
    FitSlides();
    // The advance waits while a finger holds the carousel.
    if (!allPointRectList.empty() && Time::time() > lastTime && !dragging()) {
        lastTime = Time::time() + timeadd;
        // After the last dot the carousel returns to the first: with four dots, 2 leads to 3 and 3
        // leads to 0.
        int next = nowIndex + 1 < int(allPointRectList.size()) ? nowIndex + 1 : 0;
        SmoothScrollTo(next, 0.5f, 0, 0);
    }
    RecyclerView::late_step();
}

void MainBannerAdapter::on_disable()
{
    RecyclerView::on_disable();
    // A glide cut short by hiding never leaves the carousel between two slides.
    if (!allPointRectList.empty())
        ScrollTo(nowIndex, 0, 0);
}

void MainBannerAdapter::update_view(ItemView& view, int index)
{
    auto* holder = dynamic_cast<BannerItemViewsHolder*>(&view);
    auto* model = item_as<MainBannerItemModel>(index);
    if (!holder || !model)
        return;
    if (auto* b = holder->btnBanner.get()) {
        Handle<MainBannerAdapter> self(this);
        // The listener carries its own copy of the banner, so a tap does not depend on the model
        // still being in the list after a refill.
        BannerXML xml = model->xml;
        b->on_click().set_listener([self, xml] {
            MainBannerItemModel clicked;
            clicked.xml = xml;
            if (auto* list = self.get())
                list->onBannerClick(clicked);
        });
    }
    if (auto* grad = holder->gradImg.get()) {
        BannerXML const& b = model->xml;
        if (b.color1.empty()) {
            grad->set_enabled(false);
        } else {
            grad->set_enabled(true);
            grad->set_colors(CFunc::StrToColor(b.color1, 1), grad->color2());
        }
        if (b.color2.empty()) {
            grad->set_enabled(false);
        } else {
            grad->set_enabled(true);
            grad->set_colors(grad->color1(), CFunc::StrToColor(b.color2, 1));
        }
    }
    std::string const& url = banner_url(model->xml);
    if (LoadRoot::inst && holder->backgroundImage && !url.empty())
        LoadRoot::inst->cdnLoad(url, Handle<Component>(holder->backgroundImage.get()), true);
}

void MainBannerAdapter::onBannerClick(MainBannerItemModel const& model)
{
    BannerXML const& b = model.xml;
    std::string const& stype = b.type;
    std::string const& sid = b.id;
    // The same choice as in update_view, so the analytics call reports the picture that belongs to
    // this kind of device.
    std::string const& surl = banner_url(b);
    if (stype == "UIFeatured") {
        listJXXML const* theme = XMLRoot::inst ? XMLRoot::inst->listJXXMLDict.find(sid) : nullptr;
        if (theme && UIMain::inst && UIMain::inst->themeDetailUI)
            UIMain::inst->themeDetailUI->SetData(*theme, 3);
    } else if (stype == "URL") {
        if (!b.tourl.empty())
            open_in_browser(b.tourl);
    }
    // Reached for every banner type, also when the type is unknown, the theme is not found or the
    // web address is empty, so a tap is reported even if it opened nothing.
    if (CAnalytics::inst)
        CAnalytics::inst->OnAnalyticBannerClick(sid, stype, surl);
}

} // namespace Brackwen
