#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/graphics/mat4.hpp"
#include "engine/graphics/material_state.hpp"
#include "engine/graphics/mesh.hpp"

namespace engine {

class Camera;
class World;

struct MeshBounds {
    Vec3 min;
    Vec3 max;
};

// The box around a mesh's positions; an empty mesh has an empty box at its origin.
MeshBounds BoundsOf(const Mesh& mesh);

// The camera's projection of the world into clip space for a view of the given width over height.
Mat4 ViewProjection(const Camera& camera, float aspect);

// One mesh renderer's draw in a frame.
struct DrawItem {
    // The renderer's own handle of its mesh; valid until the world next changes.
    const std::shared_ptr<const Mesh>* mesh = nullptr;
    Mat4 model;
    Color color;
    MaterialState state;
    int queue = 0;
    float depth = 0;  // of the bounds' centre along the camera's forward axis
    float reach = 0;  // from the centre to the farthest point of the bounds
    bool castsShadow = false;
};

// Items that can be drawn with one call: consecutive in their order, with one mesh and one
// material state, differing only in transform and colour.
struct DrawBatch {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// What a camera sees of a world's meshes, ready to be drawn without looking at the world again:
// the items in drawing order, their batches, and the shadow casters with the sun's projection
// that fits them. Opaque items go by render queue, then in groups of one mesh and material state
// so that each group is one batch: the groups in the order of how far they reach, so that what
// spans the floor comes after what stands on it and is hidden by it, and each group front to
// back by how far each item reaches; transparent ones follow, back to front. Its buffers keep their
// size from frame to frame, so a steady scene builds it without allocating.
class DrawList {
public:
    // The direction the sunlight travels in.
    static Vec3 LightDirection();

    void Build(World& world, const Camera& camera, float aspect);

    // Shadows as dark discs on the ground under each casting object, in place of the sun's
    // shadow map, for where the caster pass costs more than it shows: nothing casts then, and
    // each object whose parts cast gets one disc, drawn with the transparent items.
    void SetBlobShadows(bool on) { blobShadows_ = on; }
    bool blobShadows() const { return blobShadows_; }

    const Mat4& viewProjection() const { return viewProjection_; }
    Vec3 eye() const { return eye_; }
    std::span<const DrawItem> items() const { return items_; }
    std::span<const DrawBatch> batches() const { return batches_; }

    // The casting items as indices into items(), grouped by mesh, and their batches over it.
    std::span<const std::uint32_t> shadowCasters() const { return casters_; }
    std::span<const DrawBatch> shadowBatches() const { return casterBatches_; }
    // The sun's view of the casters, with room for soft edges and for receivers beyond them.
    const Mat4& lightViewProjection() const { return lightViewProjection_; }

    // The box of the item's mesh in the mesh's own space.
    const MeshBounds& Bounds(const DrawItem& item);

private:
    // Opaque items of one mesh and material state: the first item found and the farthest depth
    // any of them reaches.
    struct OpaqueGroup {
        std::uint32_t first;
        float farthest;
    };
    // A casting part's box in the world, by the object at the top of its tree.
    struct BlobSource {
        const void* root;
        Vec3 low;
        Vec3 high;
    };
    struct CachedBounds {
        std::weak_ptr<const Mesh> mesh;
        MeshBounds bounds;
    };

    void Gather(World& world);
    void NoteBlobSource(const DrawItem& item, const void* root);
    void AddBlobShadows();
    void GroupOpaque();
    void Sort();
    void MakeBatches();
    void FitShadows();

    Mat4 viewProjection_;
    Vec3 eye_;
    Vec3 forward_;
    std::vector<DrawItem> items_;
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> groupOf_;
    std::vector<OpaqueGroup> groups_;
    std::vector<DrawItem> sorted_;
    std::vector<DrawBatch> batches_;
    std::vector<std::uint32_t> casters_;
    std::vector<DrawBatch> casterBatches_;
    Mat4 lightViewProjection_;
    std::unordered_map<const Mesh*, CachedBounds> bounds_;
    bool blobShadows_ = false;
    std::vector<BlobSource> blobSources_;
    std::shared_ptr<const Mesh> blobMesh_ = Mesh::BuiltIn(BuiltInMesh::Disc);
};

}  // namespace engine
