#pragma once
// A fresh engine on a simulated clock for each test, with its own data folder.

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace cbn_test {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs whole frames of 1/60 s.
    void frames(int count = 1);
    // Runs frames until `seconds` of game time have passed.
    void seconds(float seconds);
    // Runs one frame rendering the scene and the interface into an image, and writes it as a PNG
    // when a path is given (its folder is made).
    engine::Image screenshot(std::filesystem::path const& path = {});

    engine::FrameInput input;
    std::filesystem::path data_dir;
    std::unique_ptr<engine::Engine> engine;
};

// A temporary folder removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::filesystem::path const& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace cbn_test
