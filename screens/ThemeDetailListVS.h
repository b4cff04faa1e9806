#pragma once
// ThemeDetailListVS: the theme page's outer vertical list. It always holds two items for the
// theme shown: a copy of the theme record (isclone, shown by the header) and the record itself
// (shown by the panel with the picture grid). Showing the same theme again keeps both items and
// the scroll position and only refreshes the views; another theme replaces them and goes back
// to the top.

#include "content/listJXXML.h"
#include "screens/HomeModels.h"

#include "engine/ui/RecyclerView.h"

#include <string>

namespace engine::ui {
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

class ThemeDetailGridVS;
class ThemeDetailUI;

// An item of the outer list: the theme record the view shows.
class ThemeDetailModel : public engine::ui::ListModel {
public:
    listJXXML data;
};
class ThemeTopModel : public ThemeDetailModel {};
class ThemePanelModel : public ThemeDetailModel {};

class ThemeDetailViewsHolder : public engine::ui::ItemView {
public:
    // Headers show copies, panels the theme itself.
    virtual bool CanPresentModelType(bool isclone) const = 0;
    virtual void UpdateViews(listJXXML const& theme) = 0;
    // Sets `height`, the view's size along the list.
    virtual void UpdateSize() = 0;
    float height = 0;
};

// The header: name, text, the finished count with its bar and the completion mark.
class ThemeTopViewsHolder : public ThemeDetailViewsHolder {
public:
    static constexpr float kBarWidth = 162;
    static constexpr float kBarMin = 30;

    listJXXML xmldata;
    std::string sid;
    engine::Handle<engine::ui::Text> nameTxt;
    engine::Handle<engine::ui::Text> descTxt;
    engine::Handle<engine::ui::RectTransform> progBar;
    engine::Handle<engine::ui::Text> progTxt;
    engine::Handle<engine::GameObject> imgComplete;

    bool CanPresentModelType(bool isclone) const override { return isclone; }
    void UpdateViews(listJXXML const& theme) override;
    void UpdateSize() override;
};

// The panel holding the theme's picture grid.
class ThemeDetailListViewsHolder : public ThemeDetailViewsHolder {
public:
    engine::Handle<ThemeDetailGridVS> grid;
    std::string sid;
    // The grid's normalised position to restore at the next update for the same theme; -1 none.
    double normalPos = -1;

    bool CanPresentModelType(bool isclone) const override { return !isclone; }
    void UpdateViews(listJXXML const& theme) override;
    void UpdateSize() override;
    void MarkNormalPos(bool del);
};

class ThemeDetailListVS : public engine::ui::RecyclerView {
public:
    std::string sOJXID;
    // The views once made; the list owns them for its lifetime (they are pooled, never freed).
    ThemeTopViewsHolder* topholder = nullptr;
    ThemeDetailListViewsHolder* listholder = nullptr;
    Brackwen::Prefab headerPrefab;
    Brackwen::Prefab panelPrefab;
    // The page the list belongs to: the source of the grid cells' list code and the title bar.
    engine::Handle<ThemeDetailUI> page;

    void SetData(listJXXML const& data);

protected:
    void awake() override;
    void late_step() override;
    void update_view(engine::ui::ItemView& view, int index) override;
};
