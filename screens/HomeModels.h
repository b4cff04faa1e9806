#pragma once
// The item models and view templates of the home page's lists (outer list, tab strip, pager,
// picture grids and theme lists). The outer list's and pager's models and templates are shared
// with the my-works page and the comic tab.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RecyclerView.h"
#include "engine/ui/UiBuild.h"

#include <string>
#include <typeindex>

class listXML;

namespace Brackwen {

// A template and the size of the view it makes, in canvas units.
struct Prefab {
    engine::ui::Template build;
    engine::Vec2 size;

    engine::GameObject* instantiate(engine::GameObject* parent) const { return engine::ui::instantiate(build, parent); }
};

class FrameBaseModel : public engine::ui::ListModel {
public:
    int dataType = 0;
    // The item's height in canvas units.
    float modelSize = 0;

    // The model's own class; views are matched by it.
    std::type_index CachedType() const { return typeid(*this); }
};

class FrameBannerModel : public FrameBaseModel {};
class FramePageMainModel : public FrameBaseModel {};

class MainGridItemModel : public FrameBaseModel {
public:
    int idx = 0;    // picture id
    int listid = 0; // category id
};

class PageListModelBase : public engine::ui::ListModel {
public:
    // The page's inner list position, normalised, 1 at the top.
    double lastpos = 1;
    int cid = 0;
    int type = 0;
    std::string title;
    std::string color;
    std::string image;

    std::type_index CachedType() const { return typeid(*this); }
};

class PageListModel1 : public PageListModelBase {};
class PageListModel2 : public PageListModelBase {};

class MainTableItemModel : public engine::ui::ListModel {
public:
    bool tip = false;
    // The category; the catalogue keeps it for the run.
    listXML* xml = nullptr;
};

class MainThemeItemModel : public engine::ui::ListModel {
public:
    std::string idx; // the theme key of XMLRoot.listJXXMLDict
};

struct MainParamsWithPrefab {
    Prefab bannerFramePrefab;
    Prefab pageFramePrefab;
    Prefab panelPrefab;
    Prefab myTopFramePrefab;
    Prefab myPageFramePrefab;
};

struct MainPageParamsWithPrefab {
    Prefab pageType1Prefab;
    Prefab pageType2Prefab;
    Prefab pageType11Prefab;
    Prefab pageType12Prefab;
    Prefab pageType13Prefab;
};

} // namespace Brackwen
