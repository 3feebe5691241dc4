/*
 * Uploads meshes and sprite textures on first request and returns the stored GPU objects
 * afterwards. Meshes are found by address and textures by content path, with textures given
 * through KeepTexture taking precedence over files. ReleaseScene drops file textures and meshes
 * not marked built-in, while kept textures and the white stand-by remain. Uploads need a current
 * GL context.
 */
#include "gpu/resource_cache.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/graphics/texture_file.hpp"
#include "gpu/instance_layout.hpp"
#include "gpu/mipmaps.hpp"

namespace gpu {

namespace {

constexpr std::array<engine::BuiltInMesh, 7> kBuiltIns = {
    engine::BuiltInMesh::Cube,    engine::BuiltInMesh::Sphere, engine::BuiltInMesh::Cylinder,
    engine::BuiltInMesh::Capsule, engine::BuiltInMesh::Plane,  engine::BuiltInMesh::Quad,
    engine::BuiltInMesh::Disc};

GpuMesh UploadMesh(const engine::Mesh& mesh) {
    GpuMesh gpu;
    std::vector<float> interleaved;
    // Each vertex takes six floats, position then normal: a stride of 24 bytes with the normal at
    // byte 12.
    interleaved.reserve(mesh.positions.size() * 6);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        engine::Vec3 p = mesh.positions[i];
        // Vertices beyond the end of the normals list get the up direction, so a mesh without
        // normals still uploads.
        engine::Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : engine::Vec3::Up();
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    gpu.vertexArray = MakeVertexArray();
    gpu.vertices = MakeBuffer();
    gpu.indices = MakeBuffer();
    // The vertex array must be bound before the index buffer and the attribute pointers, because
    // it records them.
    glBindVertexArray(gpu.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    // This only enables the instance attributes. PointInstanceAttributes must aim them at an
    // instance buffer before an instanced draw.
    EnableInstanceAttributes();
    // Unbinding keeps a later index buffer binding from changing this vertex array.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    return gpu;
}

}  // namespace

// Leaves the new texture bound, which the upload functions rely on.
GpuTexture BindNewTexture(int width, int height) {
    GpuTexture gpu;
    gpu.texture = MakeTexture();
    gpu.width = width;
    gpu.height = height;
    glBindTexture(GL_TEXTURE_2D, gpu.texture.get());
    // This filter needs the full mipmap chain; with levels missing the texture would be incomplete
    // and would not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return gpu;
}

GpuTexture UploadTexture(const unsigned char* rgba, int width, int height) {
    GpuTexture gpu = BindNewTexture(width, height);
    UploadMipmappedRgba(rgba, width, height);
    return gpu;
}

ResourceCache::ResourceCache(std::filesystem::path contentFolder, engine::Log& log)
    : contentFolder_(std::move(contentFolder)), log_(log) {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = UploadTexture(white, 1, 1);
    for (engine::BuiltInMesh kind : kBuiltIns) {
        auto mesh = engine::Mesh::BuiltIn(kind);
        meshes_.emplace(mesh.get(), MeshEntry{mesh, UploadMesh(*mesh), true});
        // Some meshes serve as their own shadow caster; a separate caster is uploaded now too and
        // marked built-in, so it survives ReleaseScene.
        const auto& caster = engine::Mesh::ShadowCaster(mesh);
        if (caster != mesh) {
            meshes_.emplace(caster.get(), MeshEntry{caster, UploadMesh(*caster), true});
        }
    }
}

const GpuMesh& ResourceCache::Mesh(const std::shared_ptr<const engine::Mesh>& mesh) {
    auto found = meshes_.find(mesh.get());
    // The address alone decides, so equal meshes at two addresses are uploaded twice, and a mesh
    // edited in place after its upload is not sent again.
    if (found == meshes_.end()) {
        found = meshes_.emplace(mesh.get(), MeshEntry{mesh, UploadMesh(*mesh), false}).first;
    }
    return found->second.gpu;
}

const GpuTexture& ResourceCache::Texture(std::string_view contentPath) {
    if (auto kept = kept_.find(contentPath); kept != kept_.end()) {
        return kept->second;
    }
    auto found = textures_.find(contentPath);
    if (found != textures_.end()) {
        // An entry without a texture records an earlier failed read, so the file is not tried
        // again.
        return found->second.texture ? found->second : white_;
    }
    std::string problem;
    std::optional<engine::TexturePixels> pixels = engine::ReadTextureFile(
        contentFolder_ / std::filesystem::path(std::string(contentPath)), problem);
    // The slot is made before the result is checked. A failed read therefore leaves an empty
    // entry, and the warning appears once per path until ReleaseScene clears it.
    GpuTexture& slot = textures_[std::string(contentPath)];
    if (!pixels) {
        log_.Warning("Sprite texture \"" + std::string(contentPath) +
                     "\" cannot be read: " + problem);
        return white_;
    }
    slot = UploadTexture(pixels->rgba.data(), pixels->width, pixels->height);
    return slot;
}

void ResourceCache::KeepTexture(std::string contentPath, const engine::TexturePixels& pixels,
                                std::span<const engine::TexturePixels> levels) {
    GpuTexture gpu = BindNewTexture(pixels.width, pixels.height);
    UploadMipLevels(pixels, levels);
    // A texture already kept under this path is replaced, and its GL object is freed by the move.
    kept_[std::move(contentPath)] = std::move(gpu);
}

void ResourceCache::KeepTexture(std::string contentPath, GpuTexture texture) {
    kept_[std::move(contentPath)] = std::move(texture);
}

engine::TextureSize ResourceCache::SizeOf(std::string_view contentPath) {
    // Asking for a size may load the file. One that cannot be read reports 1 by 1, the size of the
    // white texture.
    const GpuTexture& texture = Texture(contentPath);
    return {texture.width, texture.height};
}

void ResourceCache::ReleaseScene() {
    // References that Texture and Mesh returned for the released entries dangle from here on, so
    // callers must ask again. Failed paths are forgotten as well and get a new attempt.
    textures_.clear();
    std::erase_if(meshes_, [](const auto& entry) { return !entry.second.builtIn; });
}

}  // namespace gpu
