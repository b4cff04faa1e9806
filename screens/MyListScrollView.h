#pragma once
// MyListScrollView: the my-works page, tab 4 of the bottom tab bar. A header stays at the top:
// the profile header, a strip of three tabs and two buttons that choose one or two pictures per
// row on the finished page. Below it a horizontal pager holds three pages: the finished
// pictures, the pictures in progress and the themes the player has painted from. The lists of
// pictures and themes are collected from the progress index at the first show and again at the
// first show after NeedReloadData (a mission began, a picture was deleted, a sync ran).

#include "screens/MyUserInfo.h"

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclerView.h"

#include <string>
#include <vector>

namespace Brackwen {
class MyGridAdapter;
class MyGridThemeAdapter;
class MyPageListAdapter;
class MyStudioAdapter;
class MyTableAdapter;
} // namespace Brackwen

class MyListScrollView : public engine::Component {
public:
    static inline engine::Handle<MyListScrollView> inst;

    engine::Handle<engine::ui::RectTransform> theRectTransform;
    engine::Handle<Brackwen::MyStudioAdapter> mainAdapter;
    engine::Handle<engine::ui::RectTransform> bannerFreeze;
    float _freezeMoveHeight = 0;
    int _defaultClass = 0;
    engine::Handle<Brackwen::MyTableAdapter> _tableAdapter;
    engine::Handle<Brackwen::MyPageListAdapter> _pageAdapter;
    engine::Handle<engine::ui::RecyclerView> _currentAdapter;
    engine::Handle<MyUserInfo> userInfo;
    bool inited = false;
    bool updateData = false;
    bool isBannerShow = true;
    bool isOneItem = false;
    std::vector<int> listFinish;
    std::vector<int> listDrawing;
    std::vector<int> listFavorite;
    std::vector<std::string> listFeatured;
    int pageId = 0;

    float freezeMoveHeight() const { return _freezeMoveHeight; }
    int DefaultClass() const { return _defaultClass; }
    Brackwen::MyTableAdapter* TableAdapter() const;
    Brackwen::MyPageListAdapter* PageAdapter() const;
    engine::ui::RecyclerView* CurrentAdapter() const { return _currentAdapter.get(); }
    void CurrentAdapter(engine::ui::RecyclerView* adapter) { _currentAdapter = adapter; }
    MyUserInfo* UserInfo() const { return userInfo.get(); }

    // Builds the page filling `parent` (a canvas), hidden, with its templates.
    static MyListScrollView* Build(engine::GameObject* parent);

    void InitMyScrollMain();
    void MenuShowMain();
    void Close();
    void NeedReloadData() { updateData = true; }
    void CheckModeBtn(int tabid);

    void InitMyData();
    // The player's pictures by the pages' rules: finished and in progress (theme and comic
    // pictures on neither), and the themes painted from.
    struct Works {
        std::vector<int> finish;
        std::vector<int> drawing;
        std::vector<std::string> featured;
    };
    static Works CollectWorks();
    void LoadMainScrollData();
    void SetPageData();
    void InitTableData(Brackwen::MyTableAdapter* _Adapter);
    void InitPageData(Brackwen::MyPageListAdapter* adapter);
    void InitGridData(Brackwen::MyGridAdapter* _gridAdapter, int pageid);
    void InitThemeData(Brackwen::MyGridThemeAdapter* _Adapter, int pageid);

protected:
    void on_destroy() override;
};
