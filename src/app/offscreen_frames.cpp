/*
 * Draws the frames of a run that are due as screenshots and passes their pixels to DueShots. After
 * Attach the world calls OnFrame, which asks DueShots about the game time before it draws. The
 * world and the shots are held by reference and must outlive this object.
 */
#include "app/offscreen_frames.hpp"

#include "app/game/stream_sink.hpp"
#include "engine/content/content_folder.hpp"
#include "engine/graphics/texture_file.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"
#include "gpu/offscreen_target.hpp"
#include "gpu/world_renderer.hpp"
#include "platform/desktop/gl_window.hpp"

namespace app {

OffscreenFrames::OffscreenFrames(engine::World& world, DueShots& shots, const Options& options,
                                 std::ostream& err)
    : world_(world), shots_(shots) {
    shots_.SetWriter(&engine::WritePng);
    diagnostics_.AddSink(std::make_shared<StreamSink>(err));
    // The context is opened first because the renderer and the target need GL, and by member order
    // it is also destroyed last.
    context_ = platform::GlWindow::OpenOffscreen(options.screenWidth, options.screenHeight);
    renderer_ = std::make_unique<gpu::WorldRenderer>(options.contentDir, diagnostics_);
    target_ = std::make_unique<gpu::OffscreenTarget>(options.screenWidth, options.screenHeight);
}

OffscreenFrames::~OffscreenFrames() {
    // The drawer holds `this`, so it must not stay in the world.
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
