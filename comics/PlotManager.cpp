/*
 * Plays a picture's story lines as its colour numbers are completed. InitPlotJson drops the
 * previous picture's state and loads the new file, and ReadJson turns it into conversations with
 * their trigger numbers. AddCompleteNum queues a line once all its triggers are done, and
 * SequentialExecutionPlot shows the front of the queue unless isAnimation is set. The line stays
 * at the front until PopCarriedOut removes it. m_token and m_plotId tie a load to the picture that
 * asked for it.
 */
#include "comics/PlotManager.h"

#include "app/globalData.h"
#include "content/XMLRoot.h"
#include "content/levelXML.h"
#include "painting/UIGame.h"
#include "screens/UIMain.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTask.h"

#include <algorithm>
#include <charconv>

namespace {

bool contains(std::vector<int> const& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// A decimal integer with optional surrounding blanks and sign, as the files write them.
bool parse_piece(std::string_view piece, int& out)
{
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t'))
        piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t'))
        piece.remove_suffix(1);
    // from_chars accepts a minus sign but not a plus.
    if (!piece.empty() && piece.front() == '+')
        piece.remove_prefix(1);
    if (piece.empty())
        return false;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
    // Trailing characters and values too large for an int both make the piece bad.
    return ec == std::errc() && end == piece.data() + piece.size();
}

} // namespace

std::string PlotManager::PlotUrl(int id) { return globalData::resUrl() + "/Manga/S1/" + std::to_string(id) + ".json"; }

void PlotManager::ClearLists()
{
    // conversations and m_released are matched by index, so they must be emptied together.
    keyNum.clear();
    completedKeyNum.clear();
    conversations.clear();
    needCarriedOutList.clear();
    m_released.clear();
}

void PlotManager::InitPlotJson(levelXML const* xml)
{
    // Whatever was under way belongs to the last mission.
    ++m_token;
    m_plotId = 0;
    stop_all_steps();
    ClearLists();
    XMLRoot const* root = XMLRoot::inst.get();
    // Only pictures in mangaList have story lines; for the others the lists stay empty and
    // m_plotId stays 0.
    if (!xml || !root || !contains(root->mangaList, xml->id))
        return;
    m_plotId = xml->id;
    // The step gets the id and not the pointer, so xml need not outlive this call.
    start_step(LoadPlotJson(xml->id, m_token));
}

engine::Step PlotManager::LoadPlotJson(int id, uint64_t token)
{
    std::string text;
    engine::HttpRequest request;
    request.url = PlotUrl(id);
    auto task = engine::HttpClient::instance().send(std::move(request));
    co_await engine::until_done(task);
    auto const& response = task->response();
    if (response.ok())
        text = response.body;
    else
        engine::Log::warning("PlotManager: story lines of " + std::to_string(id) + " not loaded: " + response.error);
    // The mission may have changed during the wait; its lists must not receive the lines of an
    // earlier picture.
    if (token != m_token || id != m_plotId)
        co_return;
    if (!text.empty())
        ReadJson(text);
}

void PlotManager::ReadJson(std::string const& txt)
{
    auto parsed = PlotJson::Parse(txt);
    // On failure the lists stay as they were, empty after InitPlotJson.
    if (!parsed) {
        engine::Log::error(parsed.error().message);
        return;
    }
    plotJson = parsed.release_value();
    for (auto const& line : plotJson.conversation) {
        PlotDetails details;
        details.dialog = line.dialog;
        std::string_view rest = line.complete;
        while (true) {
            size_t comma = rest.find(',');
            int n = 0;
            // "3, 5" is cut into "3" and " 5" and gives the triggers 3 and 5. An empty text or a
            // trailing comma leaves an empty piece, which counts as bad.
            if (!parse_piece(rest.substr(0, comma), n)) {
                // The file is read up to its first bad trigger number.
                engine::Log::error("PlotManager: story line \"" + line.dialog + "\" has a bad trigger \""
                                   + line.complete + "\"");
                return;
            }
            details.completes.push_back(n);
            keyNum.push_back(n);
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
        details.iconPath = line.icon;
        details.shouldShock = line.shock == "yes";
        details.musicClipName = line.voice;
        details.stayTime = line.staytime;
        conversations.push_back(std::move(details));
        // Added together with the conversation, to keep both lists the same length.
        m_released.push_back(false);
    }
}

void PlotManager::AddCompleteNum(int numId)
{
    // A number reported twice counts once.
    if (contains(completedKeyNum, numId))
        return;
    completedKeyNum.push_back(numId);
    for (size_t i = 0; i < conversations.size(); ++i) {
        auto const& completes = conversations[i].completes;
        // A line without triggers would pass the count below at once, with 0 of 0 done, and a
        // released line would be queued again.
        if (completes.empty() || m_released[i])
            continue;
        size_t done = 0;
        for (int n : completes)
            done += contains(completedKeyNum, n) ? 1 : 0;
        // With triggers 3 and 5, completing 5 gives 1 of 2 and the line waits; completing 3 gives
        // 2 of 2 and queues it. The order does not matter.
        if (done >= completes.size()) {
            m_released[i] = true;
            needCarriedOutList.push_back(conversations[i]);
        }
    }
    SequentialExecutionPlot();
}

// Takes the first match out of each line's triggers, so the line waits for fewer numbers. It
// queues nothing itself, and AddCompleteNum passes over a line left with no triggers.
void PlotManager::RemoveHasCompletedNum(int numId)
{
    for (auto& line : conversations) {
        auto it = std::find(line.completes.begin(), line.completes.end(), numId);
        if (it != line.completes.end())
            line.completes.erase(it);
    }
}

void PlotManager::SequentialExecutionPlot()
{
    if (isAnimation || needCarriedOutList.empty())
        return;
    if (showLine) {
        // Set before the call, so a request made from inside showLine returns early and does not
        // show the same line again.
        isAnimation = true;
        showLine(needCarriedOutList.front());
        return;
    }
    UIGame* game = UIMain::inst && UIMain::inst->uiGame ? UIMain::inst->uiGame.get() : nullptr;
    // The line stays queued and isAnimation stays false, so a later call can try again.
    if (!game) {
        engine::Log::warning("PlotManager: no painting screen for the story line");
        return;
    }
    isAnimation = true;
    game->ShowPlotAniamtion(needCarriedOutList.front());
}

void PlotManager::FinishClear()
{
    // Outdates a load still under way, so its answer cannot refill the lists cleared here.
    ++m_token;
    m_plotId = 0;
    stop_all_steps();
    ClearLists();
}

// Removes the front line without starting the next; that takes another call of
// SequentialExecutionPlot.
void PlotManager::PopCarriedOut()
{
    if (!needCarriedOutList.empty())
        needCarriedOutList.erase(needCarriedOutList.begin());
}
