/*
 * Finds a picture in the comic catalogue, derives story names from its place there, plays stories
 * and builds their players. The name functions rest on find_place, which gives comic, episode and
 * position in one search. CreateStoryPlayers has to run before PlayComicPlot, since it creates the
 * objects that PlayComicPlot looks up by name. What should follow a scene is kept as a callback in
 * UIMain.
 */
#include "comics/UIMainStory.h"

#include "app/CFunc.h"
#include "comics/UIPlot.h"
#include "content/XMLRoot.h"
#include "content/levelXML.h"
#include "painting/CGameMain.h"
#include "screens/UIMain.h"

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiBuild.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

using nlohmann::ordered_json;

namespace {

// The pointers lead into XMLRoot's catalogue and hold only while that JSON is unchanged, so use a
// Place at once and do not store it.
struct Place {
    ordered_json const* comic = nullptr;
    ordered_json const* episode = nullptr;
    int k = 0; // 1-based
};

int int_of(ordered_json const& o, char const* key)
{
    auto it = o.find(key);
    return it == o.end() ? 0 : CFunc::ObjToInt32(*it);
}

// Entries without the expected object or array are skipped, so one bad comic does not end the
// search. With cidList [501, 502, 503], id 502 is found at index 1 and gives k = 2.
std::optional<Place> find_place(int id)
{
    XMLRoot const* root = XMLRoot::inst.get();
    if (!root || !root->listFourFrameXMLDict.is_array())
        return std::nullopt;
    for (auto const& comic : root->listFourFrameXMLDict) {
        if (!comic.is_object())
            continue;
        auto c = comic.find("Comic");
        if (c == comic.end() || !c->is_object())
            continue;
        auto content = c->find("content");
        if (content == c->end() || !content->is_array())
            continue;
        for (auto const& episode : *content) {
            if (!episode.is_object())
                continue;
            auto ids = episode.find("cidList");
            if (ids == episode.end() || !ids->is_array())
                continue;
            for (size_t k = 0; k < ids->size(); ++k)
                if (CFunc::ObjToInt32((*ids)[k]) == id)
                    return Place{&comic, &episode, int(k) + 1};
        }
    }
    return std::nullopt;
}

UIPlot* player_of(engine::GameObject* object) { return object ? object->get_component<UIPlot>() : nullptr; }

} // namespace

namespace UIMainStory {

std::filesystem::path PlotFolder() { return engine::Storage::package_dir() / "plot"; }

// TopicStoryId 12, chapter 3 and the second picture give "12-3-2". A number missing from the
// catalogue reads as 0.
std::string GetComicsPicInfo(levelXML const& entry)
{
    auto place = find_place(entry.id);
    if (!place)
        return "";
    return std::to_string(int_of(*place->comic, "TopicStoryId")) + "-"
           + std::to_string(int_of(*place->episode, "chapter")) + "-" + std::to_string(place->k);
}

// The leading 1 is fixed and does not follow the chapter: a second picture gives "1-2-Scene" or
// "1-2-Finish". UIPlot::CloseGal tests for such names, so change both together.
std::string GetPlotAnimationName(levelXML const& entry, bool isSceneAni)
{
    auto place = find_place(entry.id);
    if (!place)
        return "";
    return "1-" + std::to_string(place->k) + (isSceneAni ? "-Scene" : "-Finish");
}

std::string GetPlotTheme(levelXML const& entry)
{
    std::string key = GetComicsPicInfo(entry);
    if (key.empty())
        return "";
    // The whole number before the first "-": story numbers go past 9.
    std::string_view head = std::string_view(key).substr(0, key.find('-'));
    // "12-3-2" is cut to "12" and read as 12. The parse must use up the whole head, otherwise the
    // theme is empty.
    int story = 0;
    auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), story);
    if (ec != std::errc() || end != head.data() + head.size())
        return "";
    // No null test is needed: a non-empty key means find_place has already read the catalogue
    // through this root.
    XMLRoot const* root = XMLRoot::inst.get();
    for (auto const& comic : root->listFourFrameXMLDict) {
        if (comic.is_object() && int_of(comic, "TopicStoryId") == story) {
            auto name = comic.find("TopicName");
            return name != comic.end() && name->is_string() ? name->get<std::string>() : "";
        }
    }
    return "";
}

std::string GetPlotTheme()
{
    CGameMain const* game = CGameMain::inst.get();
    return game && game->levelXml ? GetPlotTheme(*game->levelXml) : "";
}

bool PlayComicPlot(std::string const& objName, std::string const& storyName, std::function<void()> then)
{
    UIMain* ui = UIMain::inst.get();
    if (!ui)
        return false;
    engine::GameObject* root = ui->plotUIRoot.get();
    engine::GameObject* object = nullptr;
    if (root)
        for (auto const& child : root->children())
            if (child->name() == objName)
                object = child.get();
    ui->t = object;
    UIPlot* player = player_of(object);
    if (!player) {
        if (object)
            object->set_active(false);
        engine::Log::warning("UIMain: no story object \"" + objName + "\" for " + storyName);
        return false;
    }
    // Stored before PlayGal, because the end of the scene looks for it there, and after the player
    // check, so a missing player leaves an earlier callback in place. An empty `then` leaves it
    // too.
    if (then)
        ui->OnPlotPlayCompletedCallback = std::move(then);
    object->set_active(true);
    player->PlayGal(storyName, 1.0f, false);
    return true;
}

void CloseAllPlot()
{
    UIMain* ui = UIMain::inst.get();
    engine::GameObject* root = ui ? ui->plotUIRoot.get() : nullptr;
    if (!root)
        return;
    for (auto const& child : root->children())
        child->set_active(false);
}

void CreateStoryPlayers(UIMain& ui, engine::GameObject* root)
{
    if (!root)
        return;
    std::filesystem::path folder = PlotFolder();
    UIPlot* guide = UIPlot::Create(root, "uiPlot", folder / "guide.json");
    engine::GameObject* plots = engine::ui::ui_stretch("plotUIRoot", root);
    std::vector<std::filesystem::path> documents;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an empty loop, so no episode players are
    // built. The guide document is left out because it has its own player.
    for (auto const& file : std::filesystem::directory_iterator(folder, ec))
        if (file.path().extension() == ".json" && file.path().stem() != "guide")
            documents.push_back(file.path());
    if (ec)
        engine::Log::warning("UIMain: no story folder " + folder.string() + ": " + ec.message());
    // Directory order is unspecified; sorting fixes the order of the players under their root.
    std::sort(documents.begin(), documents.end());
    for (auto const& doc : documents)
        UIPlot::Create(plots, doc.stem().string(), doc);
    ui.uiPlot = guide;
    ui.plotUIRoot = plots;
}

} // namespace UIMainStory
