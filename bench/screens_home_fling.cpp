// One frame of the home page at 1080x1920 while a category grid of 500 pictures is flung from
// end to end: the outer list pinned, cells recycled and rebound as they scroll in (badges,
// thumbnails from the loader's cache), the whole main interface painted over the display.
// Target: at most 8 ms a frame.

#include "app/Language.h"
#include "app/LoadingUI.h"
#include "content/XMLRoot.h"
#include "data/DB.h"
#include "data/NetLiving.h"
#include "data/UserData.h"
#include "painting/SvgOne.h"
#include "screens/HomeUICon.h"
#include "screens/HomeViews.h"
#include "screens/MainGridAdapter.h"
#include "screens/MainListAdapter.h"
#include "screens/MainPageListAdapter.h"
#include "screens/UIMain.h"
#include "shell/Seams.h"

#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/storage/Storage.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace engine;

// Both the size of the catalogue and the item count the grid must reach before timing starts.
constexpr int kPictures = 500;

std::shared_ptr<Texture> make_thumbnail()
{
    engine::Image img(256, 256);
    // The remainders keep the channels in byte range: at most 200 + 55 = 255 and 180 + 75 = 255.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.set_pixel(x, y, {uint8_t(200 + x % 56), uint8_t(180 + y % 76), 240, 255});
    return Texture::from_image(std::move(img));
}

// Fills list 2 with the pictures and their progress. DB::inst must already exist, since the
// history is written into it.
void catalogue()
{
    auto* object = GameObject::create("XMLRoot");
    auto* root = object->add_component<XMLRoot>();
    XMLRoot::inst = root;
    root->config = std::make_unique<configJson>();
    // The app's own wiring: the records ask the catalogue above, the widgets the interface.
    InstallSeams();
    listXML list;
    list.id = 2;
    list.type = 1;
    list.isDeflist = true;
    list.svglist.emplace_back();
    for (int id = 1; id <= kPictures; ++id) {
        levelXML level;
        level.id = id;
        level.fullpath = "art/" + std::to_string(id);
        level.showtime = "2024-01-01 00:00:00";
        level.mbver = "1";
        // Every seventh picture gets a tag, so cells with and without one are mixed while
        // scrolling.
        level.customTag = id % 7 == 0 ? "1,新品" : "";
        root->levelXMLDict.insert(id, level);
        list.svglist[0].push_back(id);
        // Every fifth picture has progress: id 5 gets 40, id 10 gets 100. Of 500 pictures, 50 are
        // finished, 50 are started and 400 are untouched.
        if (id % 5 == 0)
            DB::inst->hislist.hlist[id] = id % 10 == 0 ? 100.0f : 40.0f;
    }
    root->listXMLDict.insert(2, list);
    GlobalString name;
    name.zh = name.en = "全部";
    Language::categoryNames[2] = name;
}

void BM_HomeGridFling(benchmark::State& state)
{
    // With the simulated clock, time moves by a fixed step per frame, however long the frame took
    // to compute.
    DeviceClock::set_simulated(true);
    Log::set_quiet_errors(true);
    auto data = std::filesystem::temp_directory_path() / "cbn-bench-screens";
    std::filesystem::create_directories(data);
    Storage::set_data_dir(data);
    {
        Engine e;
        engine::Image display(1080, 1920);
        RenderSystem render(e, display);
        FrameInput input;
        // Moves the clock and the engine by the same sixtieth of a second, so that both agree on
        // the time.
        auto frame = [&] {
            DeviceClock::advance_simulated(1.0 / 60.0);
            e.run_frame(1.0f / 60.0f, input);
        };
        frame();
        // The database comes before catalogue(), which writes to it, and both come before the
        // interface is created.
        DB::Create();
        DB::inst->initDB();
        catalogue();
        NetLiving::inst = std::make_shared<NetLiving>();

        UIMain* ui = UIMain::Instantiate("UIMain", {})->get_component<UIMain>();
        frame();
        ui->InitUIMain();
        ui->uiLoading->SetSlider(1);
        // A few untimed frames let the interface settle before its views are looked up.
        for (int i = 0; i < 5; ++i)
            frame();
        auto* outer = HomeUICon::inst->mainAdapter.get();
        // The cast gives null when the first page is of another kind; the check below then skips
        // the benchmark instead of timing a page without its 500 pictures.
        auto* page = dynamic_cast<Brackwen::PageListView1*>(HomeUICon::inst->PageAdapter()->visible_view(0));
        auto* grid = page ? page->gridAdapter.get() : nullptr;
        if (!grid || grid->item_count() != kPictures) {
            state.SkipWithError("the home grid did not fill");
            return;
        }
        // Scrolls the outer list to its end: content of 2500 in a viewport of 1920 gives an offset
        // of 580.
        outer->set_scroll_offset(outer->content_size() - outer->viewport_size());
        auto thumbnail = make_thumbnail();
        auto deliver = [&] {
            // Cells take their thumbnails from the loader's cache as soon as they are bound.
            for (auto* view : grid->visible_views()) {
                if (auto* holder = dynamic_cast<Brackwen::MainGridItemViewsHolder*>(view); holder && holder->listone)
                    holder->listone->SetRawImage(thumbnail);
            }
        };
        frame();
        deliver();

        for (auto _ : state) {
            // Keeps the fling going: below 500 the speed is set back to 9000, or about 150 units a
            // frame. At the end of the grid the position first jumps back to 1.
            if (std::abs(grid->velocity().y) < 500) {
                if (grid->normalized_position() <= 0.001)
                    grid->set_normalized_position(1);
                grid->set_velocity({0, 9000});
            }
            frame();
            // Part of the timing, as newly bound cells need their thumbnails after the frame.
            deliver();
            benchmark::DoNotOptimize(display.data());
        }
        state.counters["target_ms"] = 8;
        // The objects are destroyed while the singletons they may use still exist; those are reset
        // afterwards, inside the engine's lifetime.
        e.destroy_all();
        NetLiving::inst.reset();
        XMLRoot::inst.reset();
        DB::inst.reset();
        UserData::inst.reset();
    }
    // Runs after the inner scope has closed, so the engine and the render system are already gone.
    std::filesystem::remove_all(data);
}

} // namespace

BENCHMARK(BM_HomeGridFling)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
