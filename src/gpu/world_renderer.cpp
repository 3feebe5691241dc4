#include "gpu/world_renderer.hpp"

#include <algorithm>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/font.hpp"
#include "engine/graphics/interface_atlas.hpp"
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
    : WorldRenderer(contentFolder, diagnostics, engine::PrepareInterfaceArt(contentFolder)) {}

WorldRenderer::WorldRenderer(const std::filesystem::path& contentFolder, engine::Log& diagnostics,
                             engine::InterfaceArt art)
    : WorldRenderer(contentFolder, diagnostics, std::move(art), GpuTexture{}) {}

WorldRenderer::WorldRenderer(const std::filesystem::path& contentFolder, engine::Log& diagnostics,
                             engine::InterfaceArt art, GpuTexture atlasTexture)
    : resources_(std::make_unique<ResourceCache>(contentFolder, diagnostics)),
      font_(std::move(art.font)),
      uiList_(font_.get()),
      panelList_(font_.get()) {
    for (const std::string& warning : art.warnings) {
        diagnostics.Warning(warning);
    }
    const bool fontInAtlas = UseInterfaceAtlas(art, std::move(atlasTexture));
    if (font_ != nullptr && !fontInAtlas) {
        const engine::TexturePixels& atlas = font_->atlas();
        fontTexture_ = UploadTexture(atlas.rgba.data(), atlas.width, atlas.height);
    }
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    softwareRasterizer_ = IsSoftwareRasterizer(name != nullptr ? name : "");
    batch_ = std::make_unique<SpriteBatch>();
    effects_ = std::make_unique<EffectsPass>(*batch_);
    ui_ = std::make_unique<UiPass>(*batch_, *resources_, fontTexture_.texture.get());
}

WorldRenderer::~WorldRenderer() = default;

// Content without an atlas (as test folders often are) draws each texture on its own. Answers
// whether the font's glyphs went into the atlas.
bool WorldRenderer::UseInterfaceAtlas(const engine::InterfaceArt& art, GpuTexture atlasTexture) {
    if (!art.atlas) {
        return false;
    }
    const engine::InterfaceAtlas& atlas = *art.atlas;
    if (atlasTexture.texture) {
        resources_->KeepTexture(atlas.texturePath, std::move(atlasTexture));
    } else {
        resources_->KeepTexture(atlas.texturePath, atlas.pixels, art.atlasLevels);
    }
    uiList_.UseAtlas(atlas.texturePath, atlas.whiteUv, atlas.holdsFont);
    panelList_.UseAtlas(atlas.texturePath, atlas.whiteUv, atlas.holdsFont);
    return atlas.holdsFont;
}

void WorldRenderer::ClearFrame(const engine::Camera* camera, int width, int height) {
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    engine::Color background = camera != nullptr ? camera->backgroundColor : engine::Color::Black();
    glClearColor(background.r, background.g, background.b, 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// A scene that went takes its textures, meshes and laid-out labels with it.
void WorldRenderer::FollowScene(engine::World& world) {
    const engine::Scene* scene = &world.activeScene();
    if (scene != sceneInView_ || scene->buildIndex() != sceneIndex_) {
        resources_->ReleaseScene();
        uiList_.ForgetLabels();
        sceneInView_ = scene;
        sceneIndex_ = scene->buildIndex();
    }
}

void WorldRenderer::Draw(engine::World& world, int width, int height) {
    stats_ = {};
    FollowScene(world);
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    const engine::Camera* camera = engine::Camera::MainOf(world);
    if (camera != nullptr) {
        float aspect =
            static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
        drawList_.Build(world, *camera, aspect);
        DrawShadowMapAndPrepare(world, *camera);
    } else {
        uiList_.Build(world, *resources_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    ClearFrame(camera, width, height);
    if (camera != nullptr) {
        scene_->DrawSurfaces(drawList_, stats_);
        effects_->Draw(drawList_.viewProjection(), stats_);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const FrameStats before = stats_;
    ui_->Draw(uiList_, width, height, stats_);
    uiStats_ = {stats_.drawCalls - before.drawCalls, stats_.triangles - before.triangles};
}

// The shadow map is sent on its way first, and the frame's work that does not need it is done
// while it is drawn. A software rasterizer then waits for the map before the frame is cleared:
// else the first draw that reads the map waits for it anyway, and the frame takes longer (see the
// render bench). A GPU would idle while the CPU waited, so it does not.
void WorldRenderer::DrawShadowMapAndPrepare(engine::World& world, const engine::Camera& camera) {
    ScenePass& scene = Scene();
    scene.DrawShadowMap(drawList_, stats_);
    if (scene.shadowed()) {
        glFlush();
    }
    scene.UploadSurfaces(drawList_);
    effects_->Prepare(world, camera);
    uiList_.Build(world, *resources_);
    if (scene.shadowed() && softwareRasterizer_) {
        glFinish();
    }
}

// The scene pass's programs are compiled when a camera first needs them, since a start's first
// frames (the preloader's) have none. Making the pass binds its shadow framebuffer, which Draw
// replaces with the frame's own before it clears.
ScenePass& WorldRenderer::Scene() {
    if (scene_ == nullptr) {
        scene_ = std::make_unique<ScenePass>(*resources_);
    }
    return *scene_;
}

void WorldRenderer::DrawPanel(std::span<const std::string> lines, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    FrameStats ignored;
    panelList_.BuildPanel(lines, kPanelFontSize, static_cast<float>(height));
    ui_->Draw(panelList_, width, height, ignored);
}

bool IsSoftwareRasterizer(std::string_view glRenderer) {
    return glRenderer.find("llvmpipe") != std::string_view::npos ||
           glRenderer.find("softpipe") != std::string_view::npos;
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

}  // namespace gpu
