#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/graphics/mesh.hpp"

namespace {

using engine::BuiltInMesh;
using engine::Mesh;
using engine::Vec3;

// One test case. A flat shape has an extent of exactly 0 along one axis, such as y for the plane
// and z for the quad.
struct Shape {
    BuiltInMesh kind;
    Vec3 size;  // extent of the bounding box
};

class BuiltInMeshes : public ::testing::TestWithParam<Shape> {};

TEST_P(BuiltInMeshes, HaveTheirSizeAndWindOutwards) {
    const Shape& shape = GetParam();
    std::shared_ptr<const Mesh> mesh = Mesh::BuiltIn(shape.kind);
    ASSERT_EQ(mesh, Mesh::BuiltIn(shape.kind)) << "one shared instance";
    EXPECT_EQ(mesh->name, engine::EnumName(shape.kind));
    // Normals and texture coordinates run parallel to the positions, one for each vertex, and the
    // loops below index them on that basis.
    ASSERT_EQ(mesh->normals.size(), mesh->vertexCount());
    ASSERT_EQ(mesh->uvs.size(), mesh->vertexCount());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    ASSERT_GT(mesh->triangleCount(), 0u);

    // Starting from a real vertex and not from zero keeps the box right for a mesh that does not
    // surround the origin.
    Vec3 low = mesh->positions.front(), high = low;
    for (Vec3 p : mesh->positions) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    Vec3 size = high - low;
    EXPECT_NEAR(size.x, shape.size.x, 1e-4f);
    EXPECT_NEAR(size.y, shape.size.y, 1e-4f);
    EXPECT_NEAR(size.z, shape.size.z, 1e-4f);

    // Every triangle has area and faces the way its vertices' normals point.
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
        std::uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
        // This comes before any lookup, since a bad index would read past the end of the arrays.
        ASSERT_LT(std::max({a, b, c}), mesh->vertexCount());
        // The cross product's direction follows the order a, b, c and its length is twice the
        // area, so one vector answers both checks: near zero means a collapsed triangle, and a
        // negative dot product means one wound inwards.
        Vec3 face = Vec3::Cross(mesh->positions[b] - mesh->positions[a],
                                mesh->positions[c] - mesh->positions[a]);
        // The sum is not scaled to unit length, because only the sign of its dot product is used.
        Vec3 normal = mesh->normals[a] + mesh->normals[b] + mesh->normals[c];
        ASSERT_GT(face.Length(), 1e-7f) << "triangle " << i / 3;
        ASSERT_GT(Vec3::Dot(face, normal), 0) << "triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BuiltInMeshes,
                         ::testing::Values(Shape{BuiltInMesh::Cube, {1, 1, 1}},
                                           Shape{BuiltInMesh::Sphere, {1, 1, 1}},
                                           Shape{BuiltInMesh::Cylinder, {1, 2, 1}},
                                           Shape{BuiltInMesh::Capsule, {1, 2, 1}},
                                           Shape{BuiltInMesh::Plane, {10, 0, 10}},
                                           Shape{BuiltInMesh::Quad, {1, 1, 0}},
                                           Shape{BuiltInMesh::Disc, {1, 0, 1}}));

TEST(ShadowCasterMeshes, AreCoarserRoundShapesOfTheSameSizeAndOtherMeshesThemselves) {
    for (BuiltInMesh kind : {BuiltInMesh::Sphere, BuiltInMesh::Cylinder, BuiltInMesh::Capsule}) {
        std::shared_ptr<const Mesh> fine = Mesh::BuiltIn(kind);
        const std::shared_ptr<const Mesh>& coarse = Mesh::ShadowCaster(fine);
        ASSERT_NE(coarse, fine) << engine::EnumName(kind);
        EXPECT_LT(coarse->triangleCount(), fine->triangleCount()) << engine::EnumName(kind);
        float fineTop = 0, coarseTop = 0;
        for (Vec3 p : fine->positions) {
            fineTop = std::max(fineTop, p.y);
        }
        for (Vec3 p : coarse->positions) {
            coarseTop = std::max(coarseTop, p.y);
        }
        // The highest points have to agree, or the coarse mesh would cast a shadow shorter than
        // the shape that is drawn.
        EXPECT_FLOAT_EQ(coarseTop, fineTop) << engine::EnumName(kind);
    }
    // Shapes without a coarser version come back as the same pointer.
    for (BuiltInMesh kind : {BuiltInMesh::Cube, BuiltInMesh::Plane, BuiltInMesh::Disc}) {
        EXPECT_EQ(Mesh::ShadowCaster(Mesh::BuiltIn(kind)), Mesh::BuiltIn(kind));
    }
    // This is a sphere too, but not the shared built-in one, so it gets no replacement: the choice
    // goes by instance and not by shape.
    auto own = std::make_shared<const Mesh>(engine::MakeSphereMesh(6, 12));
    EXPECT_EQ(Mesh::ShadowCaster(own), own);
}

// A disc that spans the floor is drawn in screen tiles: large triangles in its middle keep the
// triangles met in each tile few, where a fan would send a thin slice through every tile.
TEST(DiscMesh, FillsItsRimWithoutGapsOrOverlapMostlyWithLargeTriangles) {
    std::shared_ptr<const Mesh> disc = Mesh::BuiltIn(BuiltInMesh::Disc);
    const std::size_t rim = disc->vertexCount();
    // Cutting a polygon using only its own corners gives two triangles fewer than corners, 4 for a
    // hexagon. A vertex in the middle would break this count.
    EXPECT_EQ(disc->triangleCount(), rim - 2);
    // The area of a regular polygon with n corners is n / 2 * r * r * sin(2 pi / n), here with r =
    // 0.5. Four corners would give 0.5, a square with a diagonal of 1.
    const float polygon = 0.5f * static_cast<float>(rim) * 0.25f *
                          std::sin(2 * std::numbers::pi_v<float> / static_cast<float>(rim));
    float total = 0, largest = 0;
    for (std::size_t i = 0; i < disc->indices.size(); i += 3) {
        Vec3 a = disc->positions[disc->indices[i]], b = disc->positions[disc->indices[i + 1]],
             c = disc->positions[disc->indices[i + 2]];
        float area = 0.5f * Vec3::Cross(b - a, c - a).Length();
        total += area;
        largest = std::max(largest, area);
    }
    // A gap would make the sum too small and an overlap too large.
    EXPECT_NEAR(total, polygon, 1e-4f);
    // An even triangle across the whole rim covers about 41 percent of a circle, so a third is
    // within reach, while a slice of a fan shrinks as corners are added.
    EXPECT_GT(largest, polygon / 3);
}

TEST(BuiltInMeshNames, ReadBackAndRejectOthers) {
    BuiltInMesh kind = BuiltInMesh::Cube;
    EXPECT_TRUE(engine::ParseEnum("Capsule", kind));
    EXPECT_EQ(kind, BuiltInMesh::Capsule);
    // Names are case sensitive, and a failed parse leaves the variable at its earlier value.
    EXPECT_FALSE(engine::ParseEnum("capsule", kind));
    EXPECT_EQ(kind, BuiltInMesh::Capsule);
}

}  // namespace
