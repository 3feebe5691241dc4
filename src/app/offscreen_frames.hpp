#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.hpp"
#include "engine/base/log.hpp"

namespace engine {
class World;
}
namespace gpu {
class OffscreenTarget;
class WorldRenderer;
}  // namespace gpu
namespace platform {
class GlWindow;
}

namespace app {

// The file name of a frame: "{t}" becomes the game time in its shortest form ("2.5").
std::string FrameFileName(std::string_view pattern, double seconds);

// Saves frames of a headless run as PNG files: each at the first frame that reaches its game
// time, drawn offscreen at the run's screen size exactly as the window would show it.
class OffscreenFrames {
public:
    // Throws platform::NoGlContext when no GL ES context can be made.
    OffscreenFrames(engine::World& world, const Options& options, std::ostream& err);
    ~OffscreenFrames();

    // Installs itself as the world's frame drawer.
    void Attach();
    bool done() const { return next_ >= shots_.size(); }
    // The game time of the last frame to save.
    double lastTime() const;
    // The first file that could not be written, if any.
    const std::optional<std::string>& failure() const { return failure_; }

private:
    void OnFrame();

    engine::World& world_;
    std::vector<Options::Screenshot> shots_;
    std::size_t next_ = 0;
    engine::Log diagnostics_;
    std::unique_ptr<platform::GlWindow> context_;
    std::unique_ptr<gpu::WorldRenderer> renderer_;
    std::unique_ptr<gpu::OffscreenTarget> target_;
    std::optional<std::string> failure_;
};

}  // namespace app
