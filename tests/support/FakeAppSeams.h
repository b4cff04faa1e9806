/*
 * The structs stand in for seam interfaces through plain public members. Calls that would act on
 * the app leave their arguments in a container or raise a counter, and queries hand back what the
 * test put in a field. No call has an effect beyond its own struct, so a test sets the answers
 * first, runs the code, then reads the members.
 */
#pragma once
// Recording stand-ins for what the app's helpers and widgets ask of the layers above them
// (app/seams). A fixture installs the ones it needs with engine::ScopedSeam.

#include "app/seams/AndroidBridge.h"
#include "app/seams/ContentLoader.h"
#include "app/seams/PaintingState.h"
#include "app/seams/VibrateSetting.h"
#include "app/seams/WindowRegister.h"

#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cbn_test {

struct FakeWindowRegister : WindowRegister {
    std::array<std::string, 4> windows;
    void SetWindowType(int level, std::string const& name) override
    {
        // Levels count from 1, so level 4 is kept in windows[3]. A level outside 1 to 4 is dropped
        // here, and WindowType answers it with an empty string, just as for a level never set.
        if (level >= 1 && level <= 4)
            windows[size_t(level - 1)] = name;
    }
    std::string WindowType(int level) override
    {
        return level >= 1 && level <= 4 ? windows[size_t(level - 1)] : std::string();
    }
};

struct FakePaintingState : PaintingState {
    bool playing = false;
    float* timer = nullptr;
    bool isPlaying() override { return playing; }
    float* nBlockChsTime() override { return timer; }
};

struct FakeAndroidBridge : AndroidBridge {
    int appSettings = 0;
    std::vector<std::pair<std::string, std::string>> webPages;
    std::string channel;
    std::vector<int64_t> vibrations;
    void doAppSetting() override { ++appSettings; }
    void StartWeb(std::string const& url, std::string const& name) override { webPages.emplace_back(url, name); }
    std::string GetChannelName() override { return channel; }
    void Vibrator(int64_t milliseconds) override { vibrations.push_back(milliseconds); }
};

struct FakeContentLoader : ContentLoader {
    std::vector<std::pair<std::string, engine::Handle<engine::Component>>> loads;
    std::map<std::string, std::shared_ptr<engine::AudioClip const>> clips;
    void cdnLoad(std::string const& url, engine::Handle<engine::Component> target) override
    {
        // Only the request is kept; target receives nothing, so a test that needs loaded content
        // must supply it.
        loads.emplace_back(url, target);
    }
    std::shared_ptr<engine::AudioClip const> soundClip(std::string const& name) override
    {
        auto it = clips.find(name);
        // Looking up with find keeps an unknown name from adding an empty entry to clips.
        return it == clips.end() ? nullptr : it->second;
    }
};

struct FakeVibrateSetting : VibrateSetting {
    bool on = false;
    bool vibrateOn() override { return on; }
};

} // namespace cbn_test
