#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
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

// The screenshots a run asked for, earliest first, each saved from the first frame that reaches
// its game time.
class DueShots {
public:
    explicit DueShots(std::vector<Options::Screenshot> shots);

    bool done() const { return next_ >= shots_.size(); }
    // Whether a frame at this game time is to be saved.
    bool Due(double gameTime) const;
    // The game time of the last frame to save.
    double lastTime() const;
    // Writes the frame's RGBA pixels, rows from the top, for every shot it is due for.
    void Save(double gameTime, int width, int height, std::span<const std::uint8_t> rgba);
    // The first file that could not be written, if any.
    const std::optional<std::string>& failure() const { return failure_; }

private:
    std::vector<Options::Screenshot> shots_;
    std::size_t next_ = 0;
    std::optional<std::string> failure_;
};

// Saves frames of a headless run as PNG files: each at the first frame that reaches its game
// time, drawn offscreen at the run's screen size exactly as the window would show it.
class OffscreenFrames {
public:
    // Throws platform::NoGlContext when no GL ES context can be made.
    OffscreenFrames(engine::World& world, const Options& options, std::ostream& err);
    ~OffscreenFrames();

    // Installs itself as the world's frame drawer.
    void Attach();
    bool done() const { return shots_.done(); }
    double lastTime() const { return shots_.lastTime(); }
    const std::optional<std::string>& failure() const { return shots_.failure(); }

private:
    void OnFrame();

    engine::World& world_;
    DueShots shots_;
    engine::Log diagnostics_;
    std::unique_ptr<platform::GlWindow> context_;
    std::unique_ptr<gpu::WorldRenderer> renderer_;
    std::unique_ptr<gpu::OffscreenTarget> target_;
};

}  // namespace app
