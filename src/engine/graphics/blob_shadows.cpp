// The draw list's blob shadows: one dark disc on the ground under each object whose parts cast.
#include <algorithm>

#include "engine/graphics/draw_list.hpp"

namespace engine {

namespace {

// How dark a blob is, how much wider than its object, and how far above the object's lowest
// point it lies so that it never fights the ground it rests on.
constexpr float kBlobAlpha = 0.3f;
constexpr float kBlobWidening = 1.2f;
constexpr float kBlobLift = 0.01f;
// Objects flatter than this, height over width, are floors and plates: they lie on what they
// would shade, so they get no disc.
constexpr float kFlatness = 0.25f;

MaterialState BlobState() {
    MaterialState state;
    state.transparent = true;
    state.sourceBlend = lit::BlendFactor::SourceAlpha;
    state.destinationBlend = lit::BlendFactor::OneMinusSourceAlpha;
    state.depthWrite = false;
    state.lit = false;
    state.castsShadow = false;
    return state;
}

}  // namespace

void DrawList::NoteBlobSource(const DrawItem& item, const void* root) {
    const MeshBounds& bounds = Bounds(item);
    BlobSource source{root, {1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
    for (int i = 0; i < 8; ++i) {
        Vec3 corner{(i & 1) ? bounds.max.x : bounds.min.x, (i & 2) ? bounds.max.y : bounds.min.y,
                    (i & 4) ? bounds.max.z : bounds.min.z};
        Vec3 p = item.model.TransformPoint(corner);
        source.low = {std::min(source.low.x, p.x), std::min(source.low.y, p.y),
                      std::min(source.low.z, p.z)};
        source.high = {std::max(source.high.x, p.x), std::max(source.high.y, p.y),
                       std::max(source.high.z, p.z)};
    }
    blobSources_.push_back(source);
}

// The parts of one object sit side by side once sorted by their root, and their boxes merge into
// the object's; its disc lies under the box's middle, unless the object is flat.
void DrawList::AddBlobShadows() {
    std::stable_sort(blobSources_.begin(), blobSources_.end(),
                     [](const BlobSource& a, const BlobSource& b) { return a.root < b.root; });
    for (std::size_t i = 0; i < blobSources_.size();) {
        Vec3 low = blobSources_[i].low;
        Vec3 high = blobSources_[i].high;
        std::size_t j = i + 1;
        for (; j < blobSources_.size() && blobSources_[j].root == blobSources_[i].root; ++j) {
            low = {std::min(low.x, blobSources_[j].low.x), std::min(low.y, blobSources_[j].low.y),
                   std::min(low.z, blobSources_[j].low.z)};
            high = {std::max(high.x, blobSources_[j].high.x),
                    std::max(high.y, blobSources_[j].high.y),
                    std::max(high.z, blobSources_[j].high.z)};
        }
        i = j;
        const float extent = std::max(high.x - low.x, high.z - low.z);
        if (high.y - low.y < kFlatness * extent) {
            continue;
        }
        const float width = extent * kBlobWidening;
        const Vec3 centre{(low.x + high.x) * 0.5f, low.y + kBlobLift, (low.z + high.z) * 0.5f};
        DrawItem blob;
        blob.mesh = &blobMesh_;
        blob.model = Mat4::Trs(centre, Quat::Euler({0, 0, 0}), {width, 1, width});
        blob.color = {0, 0, 0, kBlobAlpha};
        blob.state = BlobState();
        blob.queue = lit::kLastOpaqueQueue + 1;
        blob.depth = Vec3::Dot(centre - eye_, forward_);
        blob.reach = width;
        items_.push_back(blob);
    }
}

}  // namespace engine
