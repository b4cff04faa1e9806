#pragma once
// FourFrameOneItemCon: one comic of the comic tab: cover, name, finished/total counter, one
// button per episode (FourFrameOneClickCon) and a main button that opens the episode the user
// should go on with. Bound again whenever its list shows it, so the counter and the main button
// follow the progress. A cover that cannot be had leaves a placeholder and the cell usable.

#include "comics/FourFrameJson.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <optional>
#include <string>

namespace engine::ui {
class Button;
class Graphic;
class RawImage;
class Text;
} // namespace engine::ui

class FourFrameOneClickCon : public engine::Component {
public:
    engine::Handle<engine::ui::Button> bBut;
    engine::Handle<engine::ui::Text> tTxt;

    void OnInit(FourFramecontent const& onedata, int nItmeId, std::string const& gTopicName);
};

class FourFrameOneItemCon : public engine::Component {
public:
    engine::Handle<engine::ui::RawImage> RawImg;
    engine::Handle<engine::GameObject> oBody;
    engine::Handle<engine::ui::Graphic> loadImg;
    engine::Handle<engine::ui::Text> tName;
    std::function<engine::GameObject*(engine::GameObject*)> oClone;
    engine::Handle<engine::GameObject> oList;
    engine::Handle<engine::ui::Text> tFill;
    engine::Handle<engine::ui::Button> bNowBut;
    // Shown instead of the cover when it could not be had.
    engine::Handle<engine::GameObject> placeholder;
    bool loadok = false;
    int nItmeId = 0;
    FourFrameItem xml;
    // The main button's episode: its index in the comic's content, or none.
    std::optional<int> target;

    // Builds a cell under `parent`.
    static FourFrameOneItemCon* Build(engine::GameObject* parent);

    void InitListOne(FourFrameItem const& _xml, int _nItemId);
    static void ClearChildObejct(engine::GameObject* list);
    void onClickEvent(std::optional<int> oNowNextFourFrame);

    struct Counts {
        int finished = 0;
        int total = 0;
        std::optional<int> target;
    };
    // The counter and the main button's episode of a comic over a progress source (at least
    // 100 finished, -3 no history).
    static Counts Count(FourFrameItem const& comic, std::function<float(int)> const& paint,
                        std::function<float(int)> const& history);

private:
    void CoverShown(bool ok);
};
