#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/math.hpp"
#include "engine/graphics/mesh.hpp"
#include "engine/graphics/texture_file.hpp"
#include "gpu/gl.hpp"

namespace engine {
class Log;
}

namespace gpu {

struct GpuMesh {
    GlVertexArray vertexArray;
    GlBuffer vertices;
    GlBuffer indices;
    GLsizei indexCount = 0;
};

struct GpuTexture {
    GlTexture texture;
    int width = 1;
    int height = 1;
};

// The GPU copies of what a scene draws. Meshes and textures are uploaded on first use, which is
// the first frame after a scene loads, and kept until the scene goes; the built-in shapes, shared
// by every scene, stay for the renderer's life.
class ResourceCache : public engine::TextureSizes {
public:
    ResourceCache(std::filesystem::path contentFolder, engine::Log& log);

    const GpuMesh& Mesh(const std::shared_ptr<const engine::Mesh>& mesh);
    // A texture of the content folder ("sprites/NAME.png"); a file that cannot be read is reported
    // once and draws as plain white.
    const GpuTexture& Texture(std::string_view contentPath);
    const GpuTexture& White() const { return white_; }
    // Uploads the texture to answer its size.
    engine::TextureSize SizeOf(std::string_view contentPath) override;
    // Uploads pixels, with their mip chain made beforehand, as the texture of a content path for
    // the cache's whole life.
    void KeepTexture(std::string contentPath, const engine::TexturePixels& pixels,
                     std::span<const engine::TexturePixels> levels);
    // Keeps a texture made elsewhere as that path's for the cache's whole life.
    void KeepTexture(std::string contentPath, GpuTexture texture);
    // Frees what the outgoing scene uploaded.
    void ReleaseScene();

    std::size_t meshCount() const { return meshes_.size(); }
    std::size_t textureCount() const { return textures_.size(); }

private:
    struct MeshEntry {
        std::shared_ptr<const engine::Mesh> source;
        GpuMesh gpu;
        bool builtIn = false;
    };

    std::filesystem::path contentFolder_;
    engine::Log& log_;
    std::unordered_map<const engine::Mesh*, MeshEntry> meshes_;
    std::map<std::string, GpuTexture, std::less<>> textures_;
    std::map<std::string, GpuTexture, std::less<>> kept_;
    GpuTexture white_;
};

// A new mipmapped, edge-clamped texture of that size, bound, for its levels to be uploaded.
GpuTexture BindNewTexture(int width, int height);

// Uploads RGBA pixels (rows bottom first) as a mipmapped texture.
GpuTexture UploadTexture(const unsigned char* rgba, int width, int height);

}  // namespace gpu
