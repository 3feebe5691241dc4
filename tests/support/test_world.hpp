#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/world/world.hpp"
#include "platform/headless/headless_runner.hpp"
#include "platform/headless/scripted_input.hpp"

namespace testing_support {

// A headless world with a captured log, a scripted pointer and a 60 Hz virtual clock.
class TestWorld : public ::testing::Test {
protected:
    TestWorld();

    // Declared before the world, so that components writing to it at shutdown find it alive.
    std::vector<std::string> journal;
    engine::World world;
    std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
    engine::ScriptedInput* input = nullptr;
    platform::HeadlessRunner runner{world};

    void Frames(std::int64_t count = 1) { runner.RunFrames(count); }
    void Seconds(double seconds) { runner.RunSeconds(seconds); }
    std::vector<std::string> Errors() const { return log->Texts(engine::LogLevel::Error); }

    // Builds a scene in code, loads it at once and answers it.
    engine::Scene& LoadBuiltScene(const std::string& name, engine::SceneBuilder builder);
};

}  // namespace testing_support
