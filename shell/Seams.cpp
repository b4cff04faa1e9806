/*
 * Connects each seam interface to the adapter object that implements it, and can report which ones
 * are still unconnected. InstallSeams creates the adapters and registers their addresses;
 * BuildMainScene calls it before it creates any object, so components can use the seams from their
 * first callback. MissingSeams goes through the same interfaces, plus four that scene components
 * install themselves. The two lists are kept by hand: a new seam needs a line in both, or its
 * absence goes unreported.
 */
#include "shell/Seams.h"

#include "comics/ComicsForPainting.h"
#include "comics/ComicsForScreens.h"
#include "content/ContentForApp.h"
#include "content/ContentForData.h"
#include "content/seams/LoaderHost.h"
#include "data/DataForApp.h"
#include "painting/PaintingForApp.h"
#include "painting/PaintingForData.h"
#include "painting/PaintingForPlatform.h"
#include "painting/seams/PaintingRoot.h"
#include "platform/PlatformForApp.h"
#include "platform/PlatformForContent.h"
#include "platform/PlatformForData.h"
#include "platform/seams/PlatformRoot.h"
#include "rewards/RewardsForContent.h"
#include "rewards/RewardsForData.h"
#include "rewards/RewardsForPainting.h"
#include "rewards/RewardsForScreens.h"
#include "screens/ScreensForApp.h"
#include "screens/ScreensForContent.h"
#include "screens/ScreensForData.h"
#include "screens/ScreensForPainting.h"
#include "screens/ScreensForPlatform.h"
#include "screens/seams/DebugOverlay.h"

#include "engine/core/Seam.h"

namespace {

// Adds the interface's own seam_name to the list when nothing is installed for it. The type is
// given explicitly at the call, since it cannot be deduced from the argument.
template<class Interface>
void expect(std::vector<std::string>& missing)
{
    if (!engine::Seam<Interface>::installed())
        missing.emplace_back(Interface::seam_name);
}

} // namespace

// The adapters are function-local statics: they are built on the first call and keep their
// addresses until the program ends, so the raw pointers handed to the seams stay valid. A second
// call builds nothing new and installs the same addresses again.
void InstallSeams()
{
    // [SECTION] app, data and content
    static ScreensForApp s_screensForApp;
    static PaintingForApp s_paintingForApp;
    static PlatformForApp s_platformForApp;
    static ContentForApp s_contentForApp;
    static DataForApp s_dataForApp;
    // The template argument picks the seam and the pointer converts to that interface, so an
    // adapter that does not derive from it fails to compile.
    engine::install_seam<WindowRegister>(&s_screensForApp);
    engine::install_seam<PaintingState>(&s_paintingForApp);
    engine::install_seam<AndroidBridge>(&s_platformForApp);
    engine::install_seam<ContentLoader>(&s_contentForApp);
    // One adapter may answer several seams. Both of these share a single object, and so any state
    // it holds.
    engine::install_seam<VibrateSetting>(&s_dataForApp);
    engine::install_seam<OnlyOnceState>(&s_dataForApp);

    static ContentForData s_contentForData;
    static PlatformForData s_platformForData;
    static ScreensForData s_screensForData;
    static PaintingForData s_paintingForData;
    static RewardsForData s_rewardsForData;
    // The adapters are grouped by the library that asks, not by the one that answers: content
    // answers app above and data here, each through its own class.
    engine::install_seam<RemoteConfig>(&s_contentForData);
    engine::install_seam<CatalogueHolder>(&s_contentForData);
    engine::install_seam<UserAnalytics>(&s_platformForData);
    engine::install_seam<AndroidCalls>(&s_platformForData);
    engine::install_seam<LoginScreens>(&s_screensForData);
    engine::install_seam<OpenPicture>(&s_paintingForData);
    engine::install_seam<ItemGrants>(&s_rewardsForData);

    static ScreensForContent s_screensForContent;
    static PlatformForContent s_platformForContent;
    static RewardsForContent s_rewardsForContent;
    engine::install_seam<StartupScreens>(&s_screensForContent);
    engine::install_seam<StartupEvents>(&s_platformForContent);
    engine::install_seam<StoreBridge>(&s_platformForContent);
    engine::install_seam<CatalogueRewards>(&s_rewardsForContent);

    // [SECTION] platform and painting
    static ScreensForPlatform screensForPlatform;
    static PaintingForPlatform paintingForPlatform;
    engine::install_seam<MainInterface>(&screensForPlatform);
    engine::install_seam<PaintingEngine>(&paintingForPlatform);
    static ScreensForPainting screensForPainting;
    static ComicsForPainting comicsForPainting;
    static RewardsForPainting rewardsForPainting;
    // Four separate interfaces lead to the one screens adapter, so painting code can depend on
    // just the part it calls.
    engine::install_seam<MissionScreens>(&screensForPainting);
    engine::install_seam<FinishScreens>(&screensForPainting);
    engine::install_seam<GameScreenHost>(&screensForPainting);
    engine::install_seam<PictureCellScreens>(&screensForPainting);
    engine::install_seam<ComicCells>(&comicsForPainting);
    engine::install_seam<ComicPlots>(&comicsForPainting);
    engine::install_seam<StoryLines>(&comicsForPainting);
    engine::install_seam<PaintingRewards>(&rewardsForPainting);

    // [SECTION] screens, comics and rewards
    static RewardsForScreens rewards_for_screens;
    engine::install_seam<ItemRewards>(&rewards_for_screens);
    engine::install_seam<WelfareRewards>(&rewards_for_screens);
    engine::install_seam<AchieveRewards>(&rewards_for_screens);
    engine::install_seam<RewardPanels>(&rewards_for_screens);
    static ComicsForScreens comics_for_screens;
    engine::install_seam<ComicStory>(&comics_for_screens);
    engine::install_seam<ComicScreens>(&comics_for_screens);
}

// Checks 37 seams: the 33 that InstallSeams fills and the 4 that components fill. Names come back
// in the order of the checks, and an empty result means that each of them has an implementation.
std::vector<std::string> MissingSeams()
{
    std::vector<std::string> missing;
    // Answered by the root object and its developer overlay, which install themselves.
    expect<LoaderHost>(missing);
    // gameRoot installs this seam, the one above and the one below in its awake(), and FPS
    // installs DebugOverlay in its own. A call made before those components exist therefore lists
    // all four, even right after InstallSeams.
    expect<PlatformRoot>(missing);
    expect<PaintingRoot>(missing);
    expect<DebugOverlay>(missing);

    // [SECTION] app, data and content
    expect<WindowRegister>(missing);
    expect<PaintingState>(missing);
    expect<AndroidBridge>(missing);
    expect<ContentLoader>(missing);
    expect<VibrateSetting>(missing);
    expect<OnlyOnceState>(missing);
    expect<RemoteConfig>(missing);
    expect<CatalogueHolder>(missing);
    expect<UserAnalytics>(missing);
    expect<AndroidCalls>(missing);
    expect<LoginScreens>(missing);
    expect<OpenPicture>(missing);
    expect<ItemGrants>(missing);
    expect<StartupScreens>(missing);
    expect<StartupEvents>(missing);
    expect<StoreBridge>(missing);
    expect<CatalogueRewards>(missing);

    // [SECTION] platform and painting
    expect<MainInterface>(missing);
    expect<PaintingEngine>(missing);
    expect<MissionScreens>(missing);
    expect<FinishScreens>(missing);
    expect<GameScreenHost>(missing);
    expect<PictureCellScreens>(missing);
    expect<ComicCells>(missing);
    expect<ComicPlots>(missing);
    expect<StoryLines>(missing);
    expect<PaintingRewards>(missing);

    // [SECTION] screens, comics and rewards
    expect<ItemRewards>(missing);
    expect<WelfareRewards>(missing);
    expect<AchieveRewards>(missing);
    expect<RewardPanels>(missing);
    expect<ComicStory>(missing);
    expect<ComicScreens>(missing);

    return missing;
}
