#pragma once
// The item views of the home page's lists: the outer list's header and pager frame, the pager's
// grid and theme pages, and the cells of the tab strip, grids and theme lists.

#include "screens/HomeModels.h"

#include "engine/ui/RecyclerView.h"

#include <typeindex>

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

class ListToolsOne;
class SvgOne;
class ThemeOne;

namespace Brackwen {

class MainGridAdapter;
class MainThemeAdapter;

class FrameBaseView : public engine::ui::ItemView {
public:
    virtual bool CanPresentModelType(std::type_index type) const = 0;
    virtual void UpdateViews(FrameBaseModel& model) {}
    virtual void UpdateSize() {}
};

// The header: carousel and tab strip. While the outer list is pinned, its content `child` sits
// under the pin holder and the carousel hides.
class FrameBannerView : public FrameBaseView {
public:
    engine::Handle<engine::ui::RectTransform> child;   // "Banner"
    engine::Handle<engine::ui::RectTransform> rawHide; // "Banner/OSABanner"
    engine::Handle<engine::ui::Image> imgLine;         // "Banner/ImageLine"

    bool CanPresentModelType(std::type_index type) const override { return type == typeid(FrameBannerModel); }
    void Hide();
    void Show();
};

class FramePageMainView : public FrameBaseView {
public:
    bool CanPresentModelType(std::type_index type) const override { return type == typeid(FramePageMainModel); }
};

class PageListViewBase : public engine::ui::ItemView {
public:
    virtual bool CanPresentModelType(std::type_index type) const = 0;
    virtual void UpdateViews(PageListModelBase& model) {}
    // The page's inner list, or null.
    virtual engine::ui::RecyclerView* InnerList() const { return nullptr; }
};

// A picture grid page with its empty state.
class PageListView1 : public PageListViewBase {
public:
    engine::Handle<MainGridAdapter> gridAdapter; // "OSAGrid"
    engine::Handle<engine::ui::Text> textNone;   // "none/TextNone/Vlg/IconText/TitleText"
    engine::Handle<engine::ui::Button> btnNone;  // "none/TextNone"
    engine::Handle<engine::GameObject> imgNone;  // "none"
    int btnCid = 0;

    ~PageListView1() override;
    // Finds the parts in the view's root and sets the grid up under the home outer list.
    void Collect();
    bool CanPresentModelType(std::type_index type) const override { return type == typeid(PageListModel1); }
    void UpdateViews(PageListModelBase& model) override;
    engine::ui::RecyclerView* InnerList() const override;
    void noneTextClick();
};

// A theme list page.
class PageListView2 : public PageListViewBase {
public:
    engine::Handle<MainThemeAdapter> themeAdapter; // "OSATheme"

    void Collect();
    bool CanPresentModelType(std::type_index type) const override { return type == typeid(PageListModel2); }
    void UpdateViews(PageListModelBase& model) override;
    engine::ui::RecyclerView* InnerList() const override;
};

class MainTableItemViewsHolder : public engine::ui::ItemView {
public:
    engine::Handle<ListToolsOne> toolsone;
};

class MainGridItemViewsHolder : public engine::ui::ItemView {
public:
    engine::Handle<SvgOne> listone; // "listone"
};

class MainThemeViewsHolder : public engine::ui::ItemView {
public:
    engine::Handle<ThemeOne> themeone;
};

} // namespace Brackwen
