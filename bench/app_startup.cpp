// Start-up: the app from a fresh process to its main screen, headless at 1080x1920, on the sample
// content of this build and a fresh data folder each run. Each run is a new process (this program
// started again with --child), so loading the shared libraries counts; the parent takes the wall
// time from the start to the child's exit and the child's CPU time (all its threads) from wait4.
// Goal on an idle machine: 0.15 s wall and 0.3 s CPU. Prints the median and the range.
//
//   bench_app_startup [runs]      (default 7)

#include "painting/CGameMain.h"
#include "platform/SplashADSample.h"
#include "shell/MainScene.h"

#include "app/globalData.h"
#include "engine/android/DesktopAndroid.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/host/HeadlessHost.h"
#include "engine/storage/Storage.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kTimeoutSeconds = 30; // simulated; far more than any start needs
constexpr int kMainScreenNotReached = 3;

fs::path build_dir()
{
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path().parent_path();
}

// The app's own start (main/main.cpp), stopped at the main screen. Writes the frames it ran.
int run_child(fs::path const& data)
{
    auto& s = engine::Settings::instance();
    fs::path build = build_dir();
    s.set("data", data.string());
    s.set("package", (build / "package").string());
    s.set("content", "file://" + (build / "content" / "novatide" / "res").string());
    engine::Storage::set_data_dir(data);
    engine::Storage::set_package_dir(build / "package");
    globalData::LoadFromSettings();
    engine::Log::set_quiet_errors(true);

    engine::Engine engine;
    engine::HeadlessHost host(engine, 1080, 1920);
    engine::android::DesktopAndroid::install();
    RegisterMainScene();
    SplashADSample::BuildLaunchScene();
    int frames = 0;
    bool reached = host.run_until(
        [&] {
            ++frames;
            return CGameMain::inst.is_valid();
        },
        kTimeoutSeconds);
    std::printf("%d\n", frames - 1);
    std::fflush(stdout);
    // Straight out, as the figure is the time to the main screen, not the teardown.
    std::_Exit(reached ? 0 : kMainScreenNotReached);
}

struct Run {
    double wall_s = 0;
    double cpu_s = 0;
    int frames = 0;
};

bool run_once(char const* self, Run& out)
{
    char dir_template[] = "/tmp/cbn_startup_XXXXXX";
    char* dir = mkdtemp(dir_template);
    if (!dir) {
        std::perror("mkdtemp");
        return false;
    }
    int pipe_fd[2];
    if (pipe(pipe_fd) != 0)
        return false;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipe_fd[1], STDOUT_FILENO);
        close(pipe_fd[0]);
        close(pipe_fd[1]);
        execl(self, self, "--child", dir, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_fd[1]);
    char buf[64] = {};
    ssize_t got = read(pipe_fd[0], buf, sizeof buf - 1);
    close(pipe_fd[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    out.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    out.cpu_s = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    out.frames = got > 0 ? std::atoi(buf) : 0;
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the app did not reach its main screen (status %d)\n", status);
        return false;
    }
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return run_child(argv[2]);
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::vector<double> wall, cpu;
    int frames = 0;
    for (int k = 0; k < runs; ++k) {
        Run r;
        if (!run_once("/proc/self/exe", r))
            return 1;
        wall.push_back(r.wall_s);
        cpu.push_back(r.cpu_s);
        frames = r.frames;
    }
    std::printf("Start to the main screen (%d runs, %d frames, 1080x1920, fresh data folder):\n", runs, frames);
    std::printf("  wall %.3f s median (%.3f-%.3f), CPU %.3f s median (%.3f-%.3f); goal 0.15 s wall, 0.3 s CPU\n",
                median(wall), *std::min_element(wall.begin(), wall.end()), *std::max_element(wall.begin(), wall.end()),
                median(cpu), *std::min_element(cpu.begin(), cpu.end()), *std::max_element(cpu.begin(), cpu.end()));
    return 0;
}
