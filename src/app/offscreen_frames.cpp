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

DueShots::DueShots(std::vector<Options::Screenshot> shots) : shots_(std::move(shots)) {
    std::stable_sort(shots_.begin(), shots_.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
}

bool DueShots::Due(double gameTime) const {
    return !done() && gameTime + 1e-9 >= shots_[next_].at;
}

double DueShots::lastTime() const {
    return shots_.empty() ? 0 : shots_.back().at;
}

void DueShots::Save(double gameTime, int width, int height, std::span<const std::uint8_t> rgba) {
    while (Due(gameTime)) {
        const Options::Screenshot& shot = shots_[next_++];
        const std::string file = FrameFileName(shot.file, shot.at);
        if (!gpu::WritePng(file, width, height, rgba) && !failure_) {
            failure_ = file;
        }
    }
}

OffscreenFrames::OffscreenFrames(engine::World& world, const Options& options, std::ostream& err)
    : world_(world), shots_(options.screenshots) {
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

void OffscreenFrames::OnFrame() {
    // Frames are drawn only when one is due, so a long run with a few shots stays fast.
    const double now = world_.time().gameTime();
    if (!shots_.Due(now)) {
        return;
    }
    target_->Bind();
    renderer_->Draw(world_, target_->width(), target_->height());
    shots_.Save(now, target_->width(), target_->height(), target_->Read());
}

}  // namespace app
