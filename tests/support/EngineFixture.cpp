/*
 * Gives each test a new engine, a data folder of its own and clocks that move only when the test
 * runs frames. SetUp resets the process-wide state before it creates the engine, and TearDown
 * drops the engine before the folder is deleted. The time helpers and the screenshot all go
 * through frames().
 */
#include "tests/support/EngineFixture.h"

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiRenderer.h"

#include <cmath>
#include <cstdlib>
#include <random>

namespace cbn_test {

TempDir::TempDir()
{
    std::random_device rd;
    m_path = std::filesystem::temp_directory_path() / ("cbn-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ec);
}

void EngineFixture::SetUp()
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Time::reset();
    engine::DeviceClock::set_simulated(true);
    engine::DeviceClock::set_wall_offset_ms(0);
    engine::DeviceClock::set_tick_offset_ms(0);
    engine::Log::clear();
    engine::Log::set_quiet_errors(true);
    std::random_device rd;
    data_dir = std::filesystem::temp_directory_path() / ("cbn-data-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(data_dir);
    engine::Storage::set_data_dir(data_dir);
    engine::testing_hooks::fail_writes_after(-1);
    // Has to follow set_data_dir, so that the preferences are read from the new folder.
    engine::Preferences::instance().reload();
    engine = std::make_unique<engine::Engine>();
}

void EngineFixture::TearDown()
{
    engine.reset();
    engine::Preferences::instance().reload();
    std::error_code ec;
    std::filesystem::remove_all(data_dir, ec);
    engine::Log::set_quiet_errors(false);
}

void EngineFixture::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        // The device clock and real time move before the frame runs, so code inside it already
        // sees that frame's time.
        engine::DeviceClock::advance_simulated(1.0 / 60.0);
        engine::Time::set_realtime(engine::Time::realtime_since_startup() + 1.0 / 60.0);
        engine->run_frame(1.0f / 60.0f, input);
    }
}

// Rounded, because a product just under a whole number, as 9.9 × 60 may be, would lose a frame if
// truncated.
void EngineFixture::seconds(float s) { frames(int(std::lround(s * 60.0f))); }

engine::Image EngineFixture::screenshot(std::filesystem::path const& path)
{
    engine::Image shot;
    {
        // The inner block ends the renderer's life before the image is encoded and returned.
        engine::RenderSystem render(*engine, shot);
        if (auto* ui = engine::ui::UiRenderer::current())
            ui->set_paints_display(true);
        frames(1);
    }
    if (!path.empty()) {
        std::filesystem::create_directories(path.parent_path());
        if (auto png = engine::encode_png(shot); png.is_ok())
            (void)engine::write_file_atomic(path, png.value());
    }
    return shot;
}

} // namespace cbn_test
