#include "app/offscreen_frames.hpp"

#include <algorithm>

#include "app/stream_sink.hpp"
#include "engine/base/format.hpp"
#include "engine/content/content_folder.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"
#include "gpu/offscreen_target.hpp"
#include "gpu/world_renderer.hpp"
#include "platform/desktop/gl_window.hpp"

namespace app {

std::string FrameFileName(std::string_view pattern, double seconds) {
    std::string name(pattern);
    const std::string time = engine::ToText(seconds);
    for (std::size_t at = name.find("{t}"); at != std::string::npos;
         at = name.find("{t}", at + time.size())) {
        name.replace(at, 3, time);
    }
    return name;
}

OffscreenFrames::OffscreenFrames(engine::World& world, const Options& options, std::ostream& err)
    : world_(world), shots_(options.screenshots) {
    std::stable_sort(shots_.begin(), shots_.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
    diagnostics_.AddSink(std::make_shared<StreamSink>(err));
    context_ = platform::GlWindow::OpenOffscreen(options.screenWidth, options.screenHeight);
    renderer_ = std::make_unique<gpu::WorldRenderer>(options.contentDir, diagnostics_);
    target_ = std::make_unique<gpu::OffscreenTarget>(options.screenWidth, options.screenHeight);
}

OffscreenFrames::~OffscreenFrames() {
    world_.SetFrameDrawer(nullptr);
}

void OffscreenFrames::Attach() {
    world_.SetFrameDrawer([this] { OnFrame(); });
}

double OffscreenFrames::lastTime() const {
    return shots_.empty() ? 0 : shots_.back().at;
}

void OffscreenFrames::OnFrame() {
    // Frames are drawn only when one is due, so a long run with a few shots stays fast.
    const double now = world_.time().gameTime();
    if (done() || now + 1e-9 < shots_[next_].at) {
        return;
    }
    target_->Bind();
    renderer_->Draw(world_, target_->width(), target_->height());
    std::vector<std::uint8_t> pixels = target_->Read();
    while (!done() && now + 1e-9 >= shots_[next_].at) {
        const Options::Screenshot& shot = shots_[next_++];
        std::string file = FrameFileName(shot.file, shot.at);
        if (!gpu::WritePng(file, target_->width(), target_->height(), pixels) && !failure_) {
            failure_ = file;
        }
    }
}

}  // namespace app
