/*
 * Turns a world's mesh renderers into sorted, batched draws for one camera, plus a light
 * projection fitted around the shadow casters. Items are grouped, then sorted, and only then cut
 * into batches, since a batch is a run of neighbours. Batches and casters refer to items by
 * position, so each Build replaces them together. Casting items either go to the light's pass or
 * leave boxes from which ground discs are made.
 */
#include "engine/graphics/draw_list.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/graphics/camera.hpp"
#include "engine/graphics/renderer.hpp"
#include "engine/graphics/world_matrix.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace engine {

namespace {

// Room around the shadow casters so that the soft edge of a shadow is not cut.
constexpr float kShadowMargin = 0.5f;
// Receivers lie up to this far beyond the casters along the light.
constexpr float kShadowReach = 50;

// The view sits at the origin because FitShadows fits the box around the casters, so only the
// orientation matters. The light must not run parallel to world forward, or the cross product
// would be zero.
Mat4 LightView() {
    Vec3 forward = DrawList::LightDirection();
    Vec3 right = Vec3::Cross(Vec3::Forward(), forward).Normalized();
    Vec3 up = Vec3::Cross(forward, right);
    return Mat4::View({}, right, up, forward);
}

Vec3 Min(Vec3 a, Vec3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vec3 Max(Vec3 a, Vec3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// Compares the meshes behind the handles, as each renderer has its own handle. Colour and
// transform are left out because they may differ within a batch.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.mesh->get() == b.mesh->get() && a.state == b.state;
}

// Appends the runs of equal neighbours in the sequence as batches.
template <class At>
void AppendRuns(std::size_t size, At at, std::vector<DrawBatch>& out) {
    // Items A, A, B, A give {0, 2}, {2, 1}, {3, 1}: equal items that are not neighbours stay
    // apart. out must start empty, since its last entry is looked up through at.
    for (std::size_t i = 0; i < size; ++i) {
        if (out.empty() || !SameBatch(at(out.back().first), at(i))) {
            out.push_back({static_cast<std::uint32_t>(i), 0});
        }
        ++out.back().count;
    }
}

}  // namespace

MeshBounds BoundsOf(const Mesh& mesh) {
    if (mesh.positions.empty()) {
        return {};
    }
    MeshBounds bounds{mesh.positions.front(), mesh.positions.front()};
    for (Vec3 p : mesh.positions) {
        bounds.min = Min(bounds.min, p);
        bounds.max = Max(bounds.max, p);
    }
    return bounds;
}

Mat4 ViewProjection(const Camera& camera, float aspect) {
    const Transform& t = camera.transform();
    Mat4 view = Mat4::View(t.position(), t.right(), t.up(), t.forward());
    if (camera.orthographic) {
        float h = camera.orthographicSize;
        return Mat4::Orthographic(-h * aspect, h * aspect, -h, h, camera.nearClipPlane,
                                  camera.farClipPlane) *
               view;
    }
    float h = std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360.0f);
    return Mat4::Perspective(h * aspect, h, camera.nearClipPlane, camera.farClipPlane) * view;
}

Vec3 DrawList::LightDirection() {
    // From above, a little from the upper left of a top-down view, so shadows fall short and to
    // the lower right.
    return Vec3{0.3f, -1.0f, -0.38f}.Normalized();
}

const MeshBounds& DrawList::Bounds(const DrawItem& item) {
    const std::shared_ptr<const Mesh>& mesh = *item.mesh;
    // A new entry's empty weak_ptr counts as expired, so the check below fills it too. References
    // into an unordered_map survive rehashing, so a returned box stays valid while other meshes
    // are added.
    CachedBounds& cached = bounds_[mesh.get()];
    // An expired entry may be of an earlier mesh that lived at the same address.
    if (cached.mesh.expired()) {
        cached = {mesh, BoundsOf(*mesh)};
    }
    return cached.bounds;
}

// The order matters: Gather measures depth with eye_ and forward_, Sort needs the groups,
// MakeBatches the final order, and FitShadows the casters that MakeBatches collects.
void DrawList::Build(World& world, const Camera& camera, float aspect) {
    viewProjection_ = ViewProjection(camera, aspect);
    eye_ = camera.transform().position();
    forward_ = camera.transform().forward();
    Gather(world);
    GroupOpaque();
    Sort();
    MakeBatches();
    FitShadows();
}

void DrawList::Gather(World& world) {
    items_.clear();
    blobSources_.clear();
    world.ForEachObjectOfType<MeshRenderer>([&](MeshRenderer& renderer) {
        const Material* material = renderer.activeMaterial();
        if (!renderer.isActiveAndEnabled() || material == nullptr || renderer.mesh == nullptr ||
            renderer.gameObject().IsBeingDestroyed()) {
            return;
        }
        DrawItem item;
        item.mesh = &renderer.mesh;
        item.model = WorldMatrix(renderer.transform());
        item.color =
            material->HasProperty(Material::kMainColor) ? material->color() : Color::White();
        item.state = ReadMaterialState(*material);
        item.queue = material->renderQueue();
        item.castsShadow = renderer.castShadows && item.state.castsShadow;
        const MeshBounds& bounds = Bounds(item);
        Vec3 centre = item.model.TransformPoint((bounds.min + bounds.max) * 0.5f);
        item.depth = Vec3::Dot(centre - eye_, forward_);
        const Vec3 half = (bounds.max - bounds.min) * 0.5f;
        // The summed lengths of the half axes bound the distance to any corner, erring on the
        // large side: an unrotated, unscaled box with half sizes 1, 1, 1 gets 3, while its corners
        // are about 1.73 away.
        item.reach = item.model.TransformDirection({half.x, 0, 0}).Length() +
                     item.model.TransformDirection({0, half.y, 0}).Length() +
                     item.model.TransformDirection({0, 0, half.z}).Length();
        // Clearing the flag keeps the item out of casters_. Its box is noted under the root of its
        // tree, so that an object of several parts gets one disc.
        if (blobShadows_ && item.castsShadow) {
            item.castsShadow = false;
            NoteBlobSource(item, &renderer.transform().root());
        }
        items_.push_back(item);
    });
    // Discs must join items_ before grouping and sorting, to be ordered with the other transparent
    // items. With blob shadows off there are no sources and nothing is added.
    AddBlobShadows();
}

// A handful of meshes and materials make a whole board, so a linear search finds the groups.
void DrawList::GroupOpaque() {
    groups_.clear();
    groupOf_.resize(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const DrawItem& item = items_[i];
        // groupOf_ may hold a stale number for a transparent item; Sort reads it for opaque pairs
        // only.
        if (item.state.transparent) {
            continue;
        }
        auto found = std::find_if(groups_.begin(), groups_.end(), [&](const OpaqueGroup& group) {
            const DrawItem& first = items_[group.first];
            // The queue counts too because Sort puts it ahead of the groups.
            return first.queue == item.queue && SameBatch(first, item);
        });
        if (found == groups_.end()) {
            groups_.push_back({static_cast<std::uint32_t>(i), item.depth + item.reach});
            found = groups_.end() - 1;
        }
        found->farthest = std::max(found->farthest, item.depth + item.reach);
        groupOf_[i] = static_cast<std::uint32_t>(found - groups_.begin());
    }
}

void DrawList::Sort() {
    order_.resize(items_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) {
        order_[i] = static_cast<std::uint32_t>(i);
    }
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t ia, std::uint32_t ib) {
        const DrawItem& a = items_[ia];
        const DrawItem& b = items_[ib];
        if (a.state.transparent != b.state.transparent) {
            return !a.state.transparent;
        }
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        if (!a.state.transparent && groupOf_[ia] != groupOf_[ib]) {
            const OpaqueGroup& ga = groups_[groupOf_[ia]];
            const OpaqueGroup& gb = groups_[groupOf_[ib]];
            // Without the tie-break on first, items of two groups that reach equally far would mix
            // and split both batches.
            return ga.farthest != gb.farthest ? ga.farthest < gb.farthest : ga.first < gb.first;
        }
        // Transparent objects back to front so that they blend right. Opaque ones front to back
        // by the farthest point they reach, so that the depth test spares the shading of what
        // is hidden: a board comes after the tiles that lie on it, though its centre is nearer.
        if (a.state.transparent) {
            return a.depth != b.depth ? a.depth > b.depth : ia < ib;
        }
        const float farA = a.depth + a.reach, farB = b.depth + b.reach;
        return farA != farB ? farA < farB : ia < ib;
    });
    sorted_.clear();
    for (std::uint32_t i : order_) {
        sorted_.push_back(items_[i]);
    }
    // From here on order_, groups_ and groupOf_ still number the items as gathered and no longer
    // match items_.
    std::swap(items_, sorted_);
}

void DrawList::MakeBatches() {
    batches_.clear();
    // SameBatch ignores the queue, so a run may cross from one queue into the next. Transparent
    // items merge only as neighbours, which preserves their back to front order.
    AppendRuns(
        items_.size(), [this](std::size_t i) -> const DrawItem& { return items_[i]; }, batches_);
    casters_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].castsShadow) {
            casters_.push_back(static_cast<std::uint32_t>(i));
        }
    }
    // Depth alone is drawn from the sun, so casters of one mesh draw together whatever their
    // material.
    std::stable_sort(casters_.begin(), casters_.end(), [this](std::uint32_t a, std::uint32_t b) {
        return items_[a].mesh->get() < items_[b].mesh->get();
    });
    casterBatches_.clear();
    for (std::size_t i = 0; i < casters_.size(); ++i) {
        // A batch's first counts within casters_, not items_, hence the double lookup.
        if (casterBatches_.empty() || items_[casters_[casterBatches_.back().first]].mesh->get() !=
                                          items_[casters_[i]].mesh->get()) {
            casterBatches_.push_back({static_cast<std::uint32_t>(i), 0});
        }
        ++casterBatches_.back().count;
    }
}

void DrawList::FitShadows() {
    const Mat4 view = LightView();
    Vec3 low{1e30f, 1e30f, 1e30f};
    Vec3 high{-1e30f, -1e30f, -1e30f};
    for (std::uint32_t index : casters_) {
        const DrawItem& item = items_[index];
        const MeshBounds& bounds = Bounds(item);
        // The bits of i pick the corner: 5 is binary 101, so max x, min y, max z. All eight are
        // needed, as rotation can make any of them the extreme.
        for (int i = 0; i < 8; ++i) {
            Vec3 corner{(i & 1) ? bounds.max.x : bounds.min.x,
                        (i & 2) ? bounds.max.y : bounds.min.y,
                        (i & 4) ? bounds.max.z : bounds.min.z};
            Vec3 p = view.TransformPoint(item.model.TransformPoint(corner));
            low = Min(low, p);
            high = Max(high, p);
        }
    }
    // With no casters low and high still hold their inverted starting values, so a small box
    // around the origin takes their place.
    if (casters_.empty()) {
        low = {-1, -1, -1};
        high = {1, 1, 1};
    }
    // Casters spanning -4 to 6 across the light get a box from -4.5 to 6.5. Along the light it
    // starts 1 before the nearest caster and ends 50 past the farthest.
    lightViewProjection_ =
        Mat4::Orthographic(low.x - kShadowMargin, high.x + kShadowMargin, low.y - kShadowMargin,
                           high.y + kShadowMargin, low.z - 1, high.z + kShadowReach) *
        view;
}

}  // namespace engine
