#pragma once
// PlotManager: the in-painting story lines of the comic picture being painted. It reads the
// picture's story-line file when its mission begins, hears from the palette bar which colours
// are complete, queues the lines whose colours are all complete and hands them one at a time to
// the painting screen's bubble. Created by the root object as its last manager; reached through
// ZuSingleMono<PlotManager>::Instance.
//
// A reply belongs to the mission it was asked for: a new mission or the end of the painting
// drops a reply still under way. A line is queued at most once per painting.

#include "app/ZuSingleMono.h"
#include "comics/PlotJson.h"
#include "painting/PlotDetails.h"

#include "engine/core/Step.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class levelXML;

class PlotManager : public ZuSingleMono<PlotManager> {
public:
    PlotJson plotJson;
    std::vector<int> keyNum;
    std::vector<int> completedKeyNum;
    std::vector<PlotDetails> conversations;
    std::vector<PlotDetails> needCarriedOutList;
    bool isAnimation = false;
    // Where a line is shown; null: the painting screen's bubble (UIGame.ShowPlotAniamtion).
    std::function<void(PlotDetails const&)> showLine;

    // The story-line file of a picture below the content root.
    static std::string PlotUrl(int id);

    // Clears the lists (every mission start) and, for a comic picture, loads its lines.
    void InitPlotJson(levelXML const* xml);
    // Fills the lines from a file's text; a bad text leaves them as they are (logged).
    void ReadJson(std::string const& txt);
    void AddCompleteNum(int numId);
    void RemoveHasCompletedNum(int numId);
    void SequentialExecutionPlot();
    void FinishClear();
    // The painting screen's bubble ended: the head of the queue goes.
    void PopCarriedOut();

    // The picture whose lines are loaded or loading, 0 for none.
    int plotId() const { return m_plotId; }

private:
    engine::Step LoadPlotJson(int id, uint64_t token);
    void ClearLists();

    uint64_t m_token = 0; // the load that may still fill the lists
    int m_plotId = 0;
    // Lines of `conversations` already queued in this painting, by position.
    std::vector<bool> m_released;
};
