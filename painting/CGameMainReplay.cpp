// The replay: the picture is emptied and its blocks filled again in the order they were painted
// (in block order for a finished picture without a history), at most one block a frame.

#include "painting/CGameMain.h"

#include "painting/seams/FinishScreens.h"

#include "data/tbl_history.h"

#include "engine/core/Seam.h"
#include "engine/render/Mesh.h"

#include <algorithm>

void CGameMain::svgMeshReset()
{
    if (!svgHead)
        return;
    for (auto const& name : svgHead->blocks) {
        auto layer = svgHead->layer(name);
        if (!layer)
            continue;
        if (auto mesh = LayerMesh(*layer)) {
            auto triangles = mesh->edit_triangles();
            std::fill(triangles.begin(), triangles.end(), 0u);
        }
    }
}

void CGameMain::replayReady()
{
    svgMeshReset();
    stop_all_steps();
    start_step(ReplayStep());
}

engine::Step CGameMain::ReplayStep()
{
    int replayNo = 0;
    replaying = true;
    std::vector<int> history = oneHistory ? oneHistory->history.get() : std::vector<int>{};
    int allcount = int(history.size());
    int blockCount = allcount;
    bool allBlocks = allcount == 0 && isfinish;
    if (allBlocks)
        blockCount = svgHead ? svgHead->allBlockCount : 0;
    float jiange = 0.01f;
    if (blockCount >= 1 && blockCount <= 30)
        jiange = 0.1f;
    else if (blockCount >= 31 && blockCount <= 60)
        jiange = 0.05f;

    while (replayNo < blockCount) {
        int no = allBlocks ? replayNo : history[size_t(replayNo)];
        replayNo += 1;
        // A number without a block (an older version's) shows nothing and costs no time.
        auto block = paintDictByNo.find(no);
        if (block == paintDictByNo.end())
            continue;
        ShowBlockFilled(*block->second);
        co_await engine::Seconds{jiange};
    }

    if (bJustShow) {
        co_await engine::Seconds{2};
        svgMeshReset();
        co_await engine::Seconds{1};
        if (auto* finish = engine::seam<FinishScreens>())
            finish->SetShouldShowReplay();
        replayReady();
        co_return;
    }
    replaying = false;
    if (auto* finish = engine::seam<FinishScreens>()) {
        finish->playFinish();
        finish->SetShouldShowReplay();
    }
}
