#pragma once
// The item views of the my-works page's lists: the header with the profile, the tab strip and
// the two mode buttons; the pager frame; the pager's picture pages (two or one per row) and
// themes page, each with its empty state; and the cells of the tab strip and themes grid.

#include "screens/HomeViews.h"
#include "screens/MyWorkModels.h"

#include "engine/core/Math.h"

#include <typeindex>

class MineTableOne;
class MyUserInfo;
class Theme2One;

namespace Brackwen {

class MyGridAdapter;
class MyGridThemeAdapter;

// The header. Its content `child` moves under the pin holder as soon as the view is made and
// stays there for the run.
class FrameMyTopView : public FrameBaseView {
public:
    engine::Handle<MyUserInfo> userinfo;               // "BannerTop/MyTop"
    engine::Handle<engine::ui::RectTransform> child;   // "BannerTop"
    engine::Handle<engine::ui::RectTransform> rawHide; // "BannerTop/RawImage"
    engine::Handle<engine::ui::Image> imgLine;
    engine::Handle<engine::ui::Button> oneBtn; // "BannerTop/onebtn"
    engine::Handle<engine::ui::Button> twoBtn; // "BannerTop/twobtn"
    engine::Color slcCol = engine::ui::hex_color("A6A6C0");

    // Finds the parts in the view's root, sets up and fills the tab strip, wires the buttons.
    void Collect();
    bool CanPresentModelType(std::type_index type) const override { return type == typeid(FrameMyTopModel); }
    void UpdateViews(FrameBaseModel& model) override;
    void Hide();
    void UpdateModeBtn();
    void CheckModeBtn(int tabid);
    void OnOneBtn();
    void OnTwoBtn();

private:
    void ChooseMode(bool one);
};

class FramePageMineView : public FrameBaseView {
public:
    bool CanPresentModelType(std::type_index type) const override { return type == typeid(FramePageMineModel); }
};

// A picture page: two per row (PageListView11) or one per row (PageListView13).
class MyPicturePageView : public PageListViewBase {
public:
    engine::Handle<MyGridAdapter> gridAdapter;  // "OSAGrid"
    engine::Handle<engine::ui::Text> textNone;  // "none/TextNone/Vlg/IconText/TitleText"
    engine::Handle<engine::GameObject> imgNone; // "none"

    void Collect();
    void UpdateViews(PageListModelBase& model) override;
    engine::ui::RecyclerView* InnerList() const override;
};

class PageListView11 : public MyPicturePageView {
public:
    bool CanPresentModelType(std::type_index type) const override { return type == typeid(PageListModel11); }
};

class PageListView13 : public MyPicturePageView {
public:
    bool CanPresentModelType(std::type_index type) const override { return type == typeid(PageListModel13); }
};

// The themes page.
class PageListView12 : public PageListViewBase {
public:
    engine::Handle<MyGridThemeAdapter> themeAdapter; // "OSAGridTheme"
    engine::Handle<engine::ui::Text> textNone;
    engine::Handle<engine::GameObject> imgNone;

    void Collect();
    bool CanPresentModelType(std::type_index type) const override { return type == typeid(PageListModel12); }
    void UpdateViews(PageListModelBase& model) override;
    engine::ui::RecyclerView* InnerList() const override;
};

class MyTableItemViewsHolder : public engine::ui::ItemView {
public:
    engine::Handle<MineTableOne> toolsone;
};

class MyThemeGridItemViewsHolder : public engine::ui::ItemView {
public:
    engine::Handle<Theme2One> listone; // "listone"
};

} // namespace Brackwen
