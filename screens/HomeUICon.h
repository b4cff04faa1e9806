#pragma once
// HomeUICon: the home page, tab 2 of the bottom tab bar. An outer vertical list holds the header
// (banner carousel and category tab strip) and a horizontal pager with one page per category:
// a picture grid, or a theme list for categories of list type 2. Tapping a tab moves the pager
// at once; swiping the pager selects the page's tab. Once the outer list has scrolled by
// freezeMoveHeight its header is pinned and the category pages scroll on their own.

#include "app/UICon.h"
#include "screens/HomeModels.h"

#include "engine/ui/RecyclerView.h"

#include <any>
#include <map>

namespace engine::ui {
class RectTransform;
}

namespace Brackwen {
class MainBannerAdapter;
class MainGridAdapter;
class MainListAdapter;
class MainPageListAdapter;
class MainTableAdapter;
class MainThemeAdapter;
} // namespace Brackwen

class HomeUICon : public Ravelkit::MOM::UICon {
public:
    static inline engine::Handle<HomeUICon> inst;

    engine::Handle<engine::ui::RectTransform> theRectTransform;
    engine::Handle<Brackwen::MainListAdapter> mainAdapter;
    engine::Handle<Brackwen::MainBannerAdapter> _bannerAdapter;
    engine::Handle<engine::ui::RectTransform> bannerFreeze;
    float _freezeMoveHeight = 585;
    int _defaultClass = 1;
    engine::Handle<Brackwen::MainTableAdapter> _tableAdapter;
    engine::Handle<Brackwen::MainPageListAdapter> _pageAdapter;
    // Category (list) id to page index.
    std::map<int, int> pageDict;
    engine::Handle<engine::ui::RecyclerView> _currentAdapter;

    float freezeMoveHeight() const { return _freezeMoveHeight; }
    int DefaultClass() const { return _defaultClass; }
    Brackwen::MainTableAdapter* TableAdapter() const;
    Brackwen::MainPageListAdapter* PageAdapter() const;
    engine::ui::RecyclerView* CurrentAdapter() const { return _currentAdapter.get(); }
    void CurrentAdapter(engine::ui::RecyclerView* adapter) { _currentAdapter = adapter; }

    // Builds the page filling `parent` (a canvas), hidden, with its templates.
    static HomeUICon* Build(engine::GameObject* parent);

    void InitScrollMain();
    void MenuShowMain();
    void CloseUI();
    void SmoothToTop();
    void PageIdTo(int id);
    void PageTo(int index);
    void RefreshBannerData();
    void reFreshTable();
    void reFreshTableOne(int item);
    void GetLastPagePos();

    void LoadMainScrollData();
    void InitTableData(Brackwen::MainTableAdapter* _Adapter);
    void InitPageData(Brackwen::MainPageListAdapter* adapter);
    void InitBannerData(Brackwen::MainBannerAdapter* _Adapter, int pageid);
    void InitGridData(Brackwen::MainGridAdapter* _gridAdapter, int pageid);
    void InitThemeData(Brackwen::MainThemeAdapter* _Adapter, int pageid);

    // The window-controller operations; the home page is not opened through them.
    void OnInit() override;
    void OnOpen(std::any param) override;
    void OnHide() override;
    void OnClose() override;

protected:
    void on_disable() override { GetLastPagePos(); }
};
