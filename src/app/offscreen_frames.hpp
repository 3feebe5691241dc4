#pragma once

#include <memory>
#include <ostream>

#include "app/game/due_shots.hpp"
#include "app/game/game_options.hpp"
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

// Saves frames of a headless run as PNG files: each at the first frame that reaches its game
// time, drawn offscreen at the run's screen size exactly as the window would show it.
class OffscreenFrames {
public:
    // Throws platform::NoGlContext when no GL ES context can be made.
    OffscreenFrames(engine::World& world, DueShots& shots, const Options& options,
                    std::ostream& err);
    ~OffscreenFrames();

    // Installs itself as the world's frame drawer.
    void Attach();

private:
    void OnFrame();

    engine::World& world_;
    DueShots& shots_;
    engine::Log diagnostics_;
    std::unique_ptr<platform::GlWindow> context_;
    std::unique_ptr<gpu::WorldRenderer> renderer_;
    std::unique_ptr<gpu::OffscreenTarget> target_;
};

}  // namespace app
