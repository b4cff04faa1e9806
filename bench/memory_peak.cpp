// Peak memory of the app: the real app started headless on the sample content at 1080x1920, the
// home page shown, then the largest sample picture opened and painted on for a few seconds. Prints
// the process's peak resident size (max RSS) at each stage and what the picture holds that this
// program can count: the capture targets, the picture's meshes and the read picture's lists.
// Goal: at most 150 MB max RSS with the picture open.
//
//   bench_memory_peak            the figures as a table
//   CBN_BENCH_PICTURE=<id>       another picture than the largest sample

#include "app/globalData.h"
#include "content/levelXML.h"
#include "painting/CGameMain.h"
#include "painting/CSaveImage.h"
#include "painting/format/SvgHead.h"
#include "platform/SplashADSample.h"
#include "screens/HomeUICon.h"
#include "screens/UIMain.h"
#include "shell/MainScene.h"

#include "engine/android/DesktopAndroid.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTarget.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Storage.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kLargestPicture = 1006;

// A field of /proc/self/status in kB ("VmHWM", "VmRSS"), 0 when unknown.
long status_kb(std::string const& field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        // The colon must follow the name directly, so that "VmR" would not match the "VmRSS:"
        // line. atol then skips the blanks before the number and stops at the unit.
        if (line.compare(0, field.size(), field) == 0 && line.size() > field.size() && line[field.size()] == ':')
            return std::atol(line.c_str() + field.size() + 1);
    }
    return 0;
}

double mb(double bytes) { return bytes / (1024.0 * 1024.0); }

void stage(char const* name)
{
    // VmHWM is the highest resident size since the process started and VmRSS the present one.
    // After a picture is closed the second can fall while the first stays, so a stage's max RSS
    // includes the stages before it.
    std::printf("%-34s max RSS %7.1f MB   RSS %7.1f MB\n", name, double(status_kb("VmHWM")) / 1024.0,
                double(status_kb("VmRSS")) / 1024.0);
}

size_t mesh_bytes(engine::Mesh const& mesh)
{
    // Counts the elements held, not spare vector capacity, unlike the sum over the picture's lists
    // in main.
    return mesh.vertices().size() * sizeof(engine::Vec3) + mesh.colors().size() * sizeof(engine::Color32)
           + mesh.uv().size() * sizeof(engine::Vec2) + mesh.triangles().size() * sizeof(uint32_t);
}

// What a render target holds when its storage is resident: pixels, samples and their flags.
size_t target_bytes(engine::RenderTarget const* target)
{
    // A target that was not made counts as 0, so callers can pass a null pointer.
    if (!target)
        return 0;
    size_t pixels = size_t(target->width()) * size_t(target->height());
    // At 1080x1920 there are 2,073,600 pixels: 8,294,400 bytes (7.9 MB) with one sample. With more
    // samples 17 bytes per pixel are added, giving 43,545,600 bytes (41.5 MB). The addition is the
    // same for any sample count above 1.
    return pixels * 4 + (target->samples() > 1 ? pixels * (16 + 1) : 0);
}

} // namespace

int main()
{
    engine::Log::set_quiet_errors(true);
    int picture = kLargestPicture;
    // atoi gives 0 for text that is no number, so an unset, non-numeric, zero or negative value
    // leaves the default picture.
    if (char const* v = std::getenv("CBN_BENCH_PICTURE"); v && std::atoi(v) > 0)
        picture = std::atoi(v);

    // A fresh folder per run keeps saved progress from an earlier run out of the figures. It is
    // removed at the end.
    auto data = std::filesystem::temp_directory_path() / ("cbn-bench-memory-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(data);
    engine::Storage::set_data_dir(data);
    engine::Storage::set_package_dir(std::filesystem::path(CBN_BINARY_DIR) / "package");
    // The content address has to be in the settings before globalData loads from them on the next
    // statement.
    engine::Settings::instance().set(
        "content", "file://" + (std::filesystem::path(CBN_BINARY_DIR) / "content/novatide/res").string());
    globalData::LoadFromSettings();

    // The exit code also steers the run: once a step fails, the later ones are skipped without
    // returning, so that the shutdown and the folder's removal still happen.
    int code = 0;
    {
        engine::Engine engine;
        // Declared after the engine it refers to, so it is destroyed before it.
        engine::HeadlessHost host(engine, kWidth, kHeight);
        engine::android::DesktopAndroid::install();
        RegisterMainScene();
        SplashADSample::BuildLaunchScene();
        // Waits for the page to be active in the scene, not just created. Each instance is tested
        // before it is used, as they may be null in the first frames.
        bool home = host.run_until(
            [] {
                return UIMain::inst && UIMain::inst->inited && HomeUICon::inst
                       && HomeUICon::inst->game_object()->active_in_hierarchy();
            },
            60.0);
        if (!home) {
            std::fprintf(stderr, "memory_peak: the home page did not come up\n");
            code = 1;
        }
        CGameMain* main = CGameMain::inst.get();
        if (code == 0 && !main) {
            std::fprintf(stderr, "memory_peak: no painting scene\n");
            code = 1;
        }
        if (code == 0) {
            host.run_for(4.0);
            stage("home page");

            main->MissionReadyBegin(picture, "home", false, "home");
            // A picture counts as open when its root exists and no pieces are left in loadPiece.
            bool ready = host.run_until([main] { return main->neonRoot && main->loadPiece.empty(); }, 60.0);
            if (!ready) {
                std::fprintf(stderr, "memory_peak: picture %d did not open\n", picture);
                code = 1;
            }
        }
        if (code == 0) {
            host.run_for(3.0);
            stage("picture open");

            // Summed while the picture is still open, before OnBackWithoutScreen leaves it.
            // Without a svgHead both sums stay 0.
            size_t meshes = 0, lists = 0;
            if (main->svgHead) {
                for (auto const& [name, layer] : main->svgHead->headsDict) {
                    if (!layer)
                        continue;
                    if (layer->meshShow)
                        meshes += mesh_bytes(*layer->meshShow);
                    for (auto const& label : layer->meshTxt)
                        if (label)
                            meshes += mesh_bytes(*label);
                    // Capacity rather than size, since room reserved but unused takes memory too:
                    // 1,000 points in a list with room for 1,500 count as 1,500.
                    lists += layer->verticesV3.capacity() * sizeof(engine::Vec3)
                             + layer->uvs.capacity() * sizeof(engine::Vec2) + layer->indicesInt.capacity() * sizeof(int)
                             + layer->txtPos.capacity() * sizeof(engine::Vec3)
                             + layer->blockColor.capacity() * sizeof(engine::Color);
                }
            }
            size_t big = 0, small = 0;
            if (CSaveImage* capture = CSaveImage::inst.get()) {
                big = target_bytes(capture->targetRenderTexture.get());
                small = target_bytes(capture->targetRenderTextureSmall.get());
            }
            std::printf("  capture target, large (if made)  %7.1f MB\n", mb(double(big)));
            std::printf("  capture target, small            %7.1f MB\n", mb(double(small)));
            std::printf("  picture meshes                   %7.1f MB\n", mb(double(meshes)));
            std::printf("  read picture's lists             %7.1f MB\n", mb(double(lists)));

            main->OnBackWithoutScreen("back");
            host.run_for(3.0);
            stage("back home");
            // Read last, so the peak also covers the way back home. The limit is 150 * 1024 =
            // 153,600 kB. Going over it prints "over" but leaves the exit code at 0.
            long peak = status_kb("VmHWM");
            std::printf("peak %.1f MB (goal 150 MB): %s\n", double(peak) / 1024.0, peak <= 150 * 1024 ? "met" : "over");
        }
        // Saved and torn down while the engine, the host and the data folder all still exist; the
        // folder goes after this block has ended.
        engine::Preferences::instance().save();
        engine.destroy_all();
    }
    std::error_code ec;
    // With the error code argument a failed removal does not throw, and the result of the run
    // stands.
    std::filesystem::remove_all(data, ec);
    return code;
}
