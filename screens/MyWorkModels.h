#pragma once
// The item models of the my-works page's lists: the outer list's header and pager frame, the
// pager's three pages, the tab strip's tabs and the themes grid's cards. The picture grids use
// the home page's MainGridItemModel.

#include "screens/HomeModels.h"

#include <string>

namespace Brackwen {

class FrameMyTopModel : public FrameBaseModel {};
class FramePageMineModel : public FrameBaseModel {};

// A picture page, two per row.
class PageListModel11 : public PageListModelBase {};
// The themes page.
class PageListModel12 : public PageListModelBase {};
// A picture page, one per row.
class PageListModel13 : public PageListModelBase {};

class MyTableItemModel : public engine::ui::ListModel {
public:
    // The tab type: 2 finished, 1 in progress, 3 themes ("typeid" is a keyword here).
    int typeid_ = 0;
};

class MyThemeGridItemModel : public FrameBaseModel {
public:
    std::string idx; // the theme key of XMLRoot.listJXXMLDict
};

} // namespace Brackwen
