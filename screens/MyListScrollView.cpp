/*
 * Collects the player's pictures into lists and feeds them to the tabs, pages and grids of one
 * screen. MenuShowMain drives it: the first show builds the outer list, and later shows either
 * collect again or just rebind what is visible. The page models carry only a cid, and InitGridData
 * and InitThemeData turn that number into the matching list. InitMyData must run before the
 * fillers, which read its lists and isOneItem.
 */
#include "screens/MyListScrollView.h"

#include "content/XMLRoot.h"
#include "data/DB.h"
#include "data/UserData.h"
#include "screens/MyWorkGrids.h"
#include "screens/MyWorkLists.h"
#include "screens/MyWorkViews.h"
#include "screens/UIMain.h"

#include "engine/ui/Canvas.h"

#include <algorithm>

using namespace engine;
using namespace engine::ui;
using namespace Brackwen;

// [SECTION] Life
// [SECTION] Showing and hiding
// [SECTION] The player's pictures
// [SECTION] Fillers

// [SECTION] Life

void MyListScrollView::on_destroy()
{
    // Cleared only if it still points here, so that destroying an old page does not unregister a
    // newer one.
    if (inst.get() == this)
        inst.reset();
}

MyTableAdapter* MyListScrollView::TableAdapter() const { return _tableAdapter.get(); }
MyPageListAdapter* MyListScrollView::PageAdapter() const { return _pageAdapter.get(); }

// [SECTION] Showing and hiding

void MyListScrollView::InitMyScrollMain()
{
    inst = this;
    updateData = false;
}

void MyListScrollView::MenuShowMain()
{
    if (!game_object()->active_self())
        game_object()->set_active(true);
    if (!inited) {
        LoadMainScrollData();
        updateData = false;
    } else if (updateData) {
        // The page models hold no picture ids, so a rebind is enough while the layout stays the
        // same. When isOneItem flips, the finished page needs another model type, so the models
        // are replaced and the mode buttons updated.
        bool was = isOneItem;
        InitMyData();
        if (was == isOneItem) {
            if (auto* pager = _pageAdapter.get())
                pager->rebind_visible();
        } else {
            SetPageData();
            if (auto* outer = mainAdapter.get(); outer && outer->bannerFrameView)
                outer->bannerFrameView->UpdateModeBtn();
        }
        updateData = false;
    } else if (auto* pager = _pageAdapter.get()) {
        pager->rebind_visible();
    }
    if (UIMain::inst)
        UIMain::inst->SetSetupBtnColor(1, 1, 1);
    if (auto* header = userInfo.get()) {
        header->RefreshUserInfo();
        header->RefreshAchieveInfo();
    }
}

void MyListScrollView::Close()
{
    game_object()->set_active(false);
    if (UIMain::inst)
        UIMain::inst->SetBtnSetup();
}

void MyListScrollView::CheckModeBtn(int tabid)
{
    if (auto* outer = mainAdapter.get(); outer && outer->bannerFrameView)
        outer->bannerFrameView->CheckModeBtn(tabid);
}

void MyListScrollView::LoadMainScrollData()
{
    // The data is collected before the outer list gets its frames, because SetPageData chooses the
    // finished page's type from isOneItem.
    InitMyData();
    inited = true;
    MyStudioAdapter* outer = mainAdapter.get();
    if (!outer)
        return;
    outer->InitMyStudioListAdapter(bannerFreeze.get(), freezeMoveHeight());
    // The viewport's height is known once the canvas has its size.
    if (auto* canvas = Canvas::root_of(game_object()))
        canvas->update_root();
    float header = outer->prefabs.myTopFramePrefab.size.y;
    auto top = std::make_shared<FrameMyTopModel>();
    top->dataType = 4;
    top->modelSize = header;
    auto pages = std::make_shared<FramePageMineModel>();
    pages->dataType = 5;
    // The pager fills what the header leaves once the list has scrolled its full travel. With a
    // header of 660, a travel of 0 and a viewport of 1920 it is 1260 high, so both frames add up
    // to exactly the viewport and the list cannot scroll. A travel of 100 would make it 1360.
    pages->modelSize = float(outer->viewport_size()) - (header - freezeMoveHeight());
    outer->OnDataRetrieved({top, pages});
}

// [SECTION] The player's pictures

MyListScrollView::Works MyListScrollView::CollectWorks()
{
    Works works;
    XMLRoot const* root = XMLRoot::inst.get();
    if (!DB::inst || !root)
        return works;
    auto const& manga = root->mangaList_new;
    for (auto const& [id, progress] : DB::inst->hislist.hlist) {
        // Entries at -1 are skipped whatever their kind, and so are ids the catalogue does not
        // know or lists as manga.
        if (progress == -1)
            continue;
        levelXML const* level = root->levelXMLDict.find(id);
        if (!level || std::find(manga.begin(), manga.end(), id) != manga.end())
            continue;
        // A theme picture adds its theme key instead of itself, once per theme and at any progress
        // other than -1, even 0. Other pictures are split by progress: 100 or more is finished, 40
        // is in progress, and 0 goes on neither list.
        if (level->isJx) {
            if (std::find(works.featured.begin(), works.featured.end(), level->mbkinds) == works.featured.end())
                works.featured.push_back(level->mbkinds);
        } else if (progress >= 100) {
            works.finish.push_back(id);
        } else if (progress > 0) {
            works.drawing.push_back(id);
        }
    }
    return works;
}

void MyListScrollView::InitMyData()
{
    Works works = CollectWorks();
    listFinish = std::move(works.finish);
    listDrawing = std::move(works.drawing);
    listFavorite.clear();
    listFeatured = std::move(works.featured);
    int mode = UserData::inst ? UserData::inst->myGridMode.get() : 0;
    // Mode 0, also used when there is no UserData, lets the count decide: 3 finished pictures give
    // one per row, 4 give two. Otherwise mode 1 means one per row and other values mean two.
    isOneItem = mode != 0 ? mode == 1 : listFinish.size() < 4;
}

// [SECTION] Fillers

void MyListScrollView::SetPageData()
{
    MyPageListAdapter* pager = _pageAdapter.get();
    if (!pager)
        return;
    std::shared_ptr<PageListModelBase> finished;
    if (isOneItem)
        finished = std::make_shared<PageListModel13>();
    else
        finished = std::make_shared<PageListModel11>();
    // The cid values must match the page ids tested in InitGridData (2 finished, 1 in progress)
    // and InitThemeData (3).
    finished->cid = 2;
    auto drawing = std::make_shared<PageListModel11>();
    drawing->cid = 1;
    auto themes = std::make_shared<PageListModel12>();
    themes->cid = 3;
    // The pager keeps its place: the same three pages, the first possibly of another kind.
    pager->items_changed({finished, drawing, themes});
}

void MyListScrollView::InitTableData(MyTableAdapter* _Adapter)
{
    _tableAdapter = _Adapter;
    if (!_Adapter)
        return;
    std::vector<std::shared_ptr<MyTableItemModel>> items;
    // The types stand in the same order as the pages in SetPageData, so that a tab and its page
    // share an index.
    for (int type : {2, 1, 3}) {
        auto model = std::make_shared<MyTableItemModel>();
        model->typeid_ = type;
        items.push_back(std::move(model));
    }
    _Adapter->OnDataRetrieved(std::move(items));
}

void MyListScrollView::InitPageData(MyPageListAdapter* adapter)
{
    _pageAdapter = adapter;
    SetPageData();
    // New models may have moved the pager, so it is put back on its current page, provided that
    // index exists.
    if (adapter && adapter->nowClass >= 0 && adapter->nowClass < adapter->item_count())
        adapter->scroll_to(adapter->nowClass, 0, 0);
}

void MyListScrollView::InitGridData(MyGridAdapter* _gridAdapter, int pageid)
{
    if (!_gridAdapter || (pageid != 2 && pageid != 1))
        return;
    std::vector<int> const& ids = pageid == 2 ? listFinish : listDrawing;
    std::vector<std::shared_ptr<MainGridItemModel>> items;
    for (int id : ids) {
        auto model = std::make_shared<MainGridItemModel>();
        model->idx = id;
        items.push_back(std::move(model));
    }
    _gridAdapter->OnDataRetrieved(std::move(items));
    // pageId is the page filled last, shared with InitThemeData. Filling a different page sends
    // its grid to the top, while refilling the same one skips that jump. It starts at 0, which is
    // no page's id, so the first fill always goes to the top.
    if (pageid != pageId) {
        pageId = pageid;
        _gridAdapter->set_normalized_position(1);
    }
}

void MyListScrollView::InitThemeData(MyGridThemeAdapter* _Adapter, int pageid)
{
    if (!_Adapter || pageid != 3)
        return;
    std::vector<std::shared_ptr<MyThemeGridItemModel>> items;
    XMLRoot const* root = XMLRoot::inst.get();
    for (auto const& key : listFeatured) {
        // A key that names no theme gives no card.
        if (!root || !root->listJXXMLDict.contains(key))
            continue;
        auto model = std::make_shared<MyThemeGridItemModel>();
        model->idx = key;
        items.push_back(std::move(model));
    }
    _Adapter->OnDataRetrieved(std::move(items));
    // The same rule as in InitGridData: the themes go to the top only when another page was filled
    // last.
    if (pageId != 3) {
        pageId = 3;
        _Adapter->set_normalized_position(1);
    }
}
