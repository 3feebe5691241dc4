#include "gpu/world_renderer.hpp"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/font.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "gpu/effects_pass.hpp"
#include "gpu/resource_cache.hpp"
#include "gpu/scene_pass.hpp"
#include "gpu/ui_pass.hpp"

namespace gpu {

namespace {

constexpr float kPanelFontSize = 22;

}  // namespace

WorldRenderer::WorldRenderer(const std::filesystem::path& contentFolder, engine::Log& diagnostics)
    : resources_(std::make_unique<ResourceCache>(contentFolder, diagnostics)) {
    std::filesystem::path fontFile = engine::FindLabelFont(contentFolder);
    if (std::optional<engine::Font> font =
            fontFile.empty() ? std::nullopt : engine::Font::Load(fontFile)) {
        font_ = std::make_unique<engine::Font>(std::move(*font));
        const engine::TexturePixels& atlas = font_->atlas();
        fontTexture_ = UploadTexture(atlas.rgba.data(), atlas.width, atlas.height);
    } else {
        diagnostics.Warning("No label font (DejaVu Sans) was found: labels are not drawn");
    }
    batch_ = std::make_unique<SpriteBatch>();
    scene_ = std::make_unique<ScenePass>(*resources_);
    effects_ = std::make_unique<EffectsPass>(*batch_);
    ui_ = std::make_unique<UiPass>(*batch_, *resources_, font_.get(), fontTexture_.texture.get());
}

WorldRenderer::~WorldRenderer() = default;

// A scene that went takes its textures, meshes and laid-out labels with it.
void WorldRenderer::FollowScene(engine::World& world) {
    const engine::Scene* scene = &world.activeScene();
    if (scene != sceneInView_ || scene->buildIndex() != sceneIndex_) {
        resources_->ReleaseScene();
        ui_->ForgetLabels();
        sceneInView_ = scene;
        sceneIndex_ = scene->buildIndex();
    }
}

void WorldRenderer::Draw(engine::World& world, int width, int height) {
    stats_ = {};
    FollowScene(world);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    const engine::Camera* camera = engine::Camera::MainOf(world);
    engine::Color background = camera != nullptr ? camera->backgroundColor : engine::Color::Black();
    glClearColor(background.r, background.g, background.b, 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (camera != nullptr) {
        float aspect =
            static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
        drawList_.Build(world, *camera, aspect);
        scene_->Draw(drawList_, stats_);
        effects_->Draw(world, *camera, drawList_.viewProjection(), stats_);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui_->Draw(world, width, height, stats_);
}

void WorldRenderer::DrawPanel(std::span<const std::string> lines, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    FrameStats ignored;
    ui_->DrawPanel(lines, kPanelFontSize, width, height, ignored);
}

std::vector<std::uint8_t> ReadPixels(int width, int height) {
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row) * y, row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(row) * (height - 1 - y));
    }
    return topDown;
}

// The PNG is made in memory and written with every write and the close checked, so that a full
// disk or a device that takes nothing is reported rather than taken for a saved frame.
bool WritePng(const std::filesystem::path& file, int width, int height,
              std::span<const std::uint8_t> rgba) {
    std::vector<unsigned char> png;
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(context)->insert(
            static_cast<std::vector<unsigned char>*>(context)->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0) {
        return false;
    }
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written =
        std::fwrite(png.data(), 1, png.size(), out) == png.size() && std::fflush(out) == 0;
    return std::fclose(out) == 0 && written;
}

}  // namespace gpu
