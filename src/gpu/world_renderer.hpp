#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/graphics/draw_list.hpp"
#include "engine/graphics/interface_art.hpp"
#include "engine/ui/ui_draw_list.hpp"
#include "gpu/resource_cache.hpp"
#include "gpu/sprite_batch.hpp"

namespace engine {
class Camera;
class Log;
class Scene;
class World;
}  // namespace engine

namespace gpu {

class EffectsPass;
class ResourceCache;
class ScenePass;
class UiPass;

// Draws an engine world with OpenGL ES 3.0 into the bound framebuffer: the main camera's view of
// the meshes with their shadows, particles and lines, then the screen canvases. Needs a current GL
// context for its whole life. Problems of content (a sprite file that cannot be read, no font)
// go to the diagnostics log, which is not the game's log, so that drawing or not drawing a run
// never changes what the game writes.
class WorldRenderer {
public:
    // Prepares the interface's art from the content folder on this thread.
    WorldRenderer(const std::filesystem::path& contentFolder, engine::Log& diagnostics);
    // Starts from art prepared beforehand (engine::PrepareInterfaceArt), perhaps on another
    // thread while the window opened.
    WorldRenderer(const std::filesystem::path& contentFolder, engine::Log& diagnostics,
                  engine::InterfaceArt art);
    // The same with the atlas already a texture of this context, as its driver made it (the
    // browser decodes it and makes its mip chain on the GPU); the art's atlas holds no pixels.
    WorldRenderer(const std::filesystem::path& contentFolder, engine::Log& diagnostics,
                  engine::InterfaceArt art, GpuTexture atlasTexture);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    void Draw(engine::World& world, int width, int height);
    // Dark discs under the casting objects in place of the shadow map, where the caster pass
    // costs more than it shows (off by default).
    void SetBlobShadows(bool on) { drawList_.SetBlobShadows(on); }
    // Lines of text in a dark panel at the top left, over everything drawn so far.
    void DrawPanel(std::span<const std::string> lines, int width, int height);

    // What the last Draw drew of the world's meshes.
    const engine::DrawList& drawList() const { return drawList_; }
    // Draw calls and triangles since the last Draw began.
    const FrameStats& stats() const { return stats_; }
    // The part of those the screen canvases took.
    const FrameStats& uiStats() const { return uiStats_; }
    const ResourceCache& resources() const { return *resources_; }
    // What the last Draw drew of the screen canvases.
    const engine::UiDrawList& uiList() const { return uiList_; }

private:
    void FollowScene(engine::World& world);
    void DrawShadowMapAndPrepare(engine::World& world, const engine::Camera& camera);
    void ClearFrame(const engine::Camera* camera, int width, int height);
    ScenePass& Scene();
    bool UseInterfaceAtlas(const engine::InterfaceArt& art, GpuTexture atlasTexture);

    std::unique_ptr<ResourceCache> resources_;
    std::unique_ptr<engine::Font> font_;
    GpuTexture fontTexture_;
    std::unique_ptr<SpriteBatch> batch_;
    std::unique_ptr<ScenePass> scene_;
    std::unique_ptr<EffectsPass> effects_;
    std::unique_ptr<UiPass> ui_;
    engine::DrawList drawList_;
    engine::UiDrawList uiList_;
    engine::UiDrawList panelList_;
    FrameStats stats_;
    FrameStats uiStats_;
    const engine::Scene* sceneInView_ = nullptr;
    int sceneIndex_ = -2;
    bool softwareRasterizer_ = false;
};

// Whether a GL_RENDERER string names one of Mesa's software rasterizers, which draw on the
// CPU's threads.
bool IsSoftwareRasterizer(std::string_view glRenderer);

// Reads the bound framebuffer's pixels, rows from the top, as RGBA.
std::vector<std::uint8_t> ReadPixels(int width, int height);

}  // namespace gpu
