#include "shell/Seams.h"

#include "comics/ComicsForScreens.h"
#include "content/seams/LoaderHost.h"
#include "painting/seams/PaintingRoot.h"
#include "platform/seams/PlatformRoot.h"
#include "rewards/RewardsForScreens.h"
#include "screens/seams/DebugOverlay.h"

#include "engine/core/Seam.h"

namespace {

template<class Interface>
void expect(std::vector<std::string>& missing)
{
    if (!engine::Seam<Interface>::installed())
        missing.emplace_back(Interface::seam_name);
}

} // namespace

void InstallSeams()
{
    // [SECTION] app, data and content

    // [SECTION] platform and painting

    // [SECTION] screens, comics and rewards
    static RewardsForScreens rewards_for_screens;
    engine::install_seam<ItemRewards>(&rewards_for_screens);
    engine::install_seam<WelfareRewards>(&rewards_for_screens);
    engine::install_seam<AchieveRewards>(&rewards_for_screens);
    engine::install_seam<RewardPanels>(&rewards_for_screens);
    static ComicsForScreens comics_for_screens;
    engine::install_seam<ComicStory>(&comics_for_screens);
    engine::install_seam<ComicScreens>(&comics_for_screens);
    engine::install_seam<ComicCells>(&comics_for_screens);
}

std::vector<std::string> MissingSeams()
{
    std::vector<std::string> missing;
    // Answered by the root object and its developer overlay, which install themselves.
    expect<LoaderHost>(missing);
    expect<PlatformRoot>(missing);
    expect<PaintingRoot>(missing);
    expect<DebugOverlay>(missing);

    // [SECTION] app, data and content

    // [SECTION] platform and painting

    // [SECTION] screens, comics and rewards
    expect<ItemRewards>(missing);
    expect<WelfareRewards>(missing);
    expect<AchieveRewards>(missing);
    expect<RewardPanels>(missing);
    expect<ComicStory>(missing);
    expect<ComicScreens>(missing);
    expect<ComicCells>(missing);

    return missing;
}
