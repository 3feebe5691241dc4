#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.hpp"

namespace engine {

// The shapes every world can draw without content: a unit cube, a sphere of diameter 1, a
// cylinder and a capsule of radius 0.5 and height 2 standing on the y axis, a 10 by 10 plane
// facing up, a 1 by 1 quad in the XY plane facing the negative z axis (towards a default
// camera), and a disc of diameter 1 in the XZ plane facing up, round enough to cover the floor.
enum class BuiltInMesh { Cube, Sphere, Cylinder, Capsule, Plane, Quad, Disc };

std::string_view EnumName(BuiltInMesh mesh);
// Reads a member name; answers false and leaves out alone for any other text.
bool ParseEnum(std::string_view name, BuiltInMesh& out);

// Triangle geometry centred on its origin. Triangles wind so that Cross(b - a, c - a) points
// along the outward normal, for indices a, b, c taken three at a time.
class Mesh {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }

    // The one shared, unchangeable instance of a built-in shape.
    static std::shared_ptr<const Mesh> BuiltIn(BuiltInMesh kind);
    // What casts the mesh's shadow: a coarser instance of the round built-in shapes, whose
    // outlines a shadow map cannot tell apart, else the mesh itself.
    static const std::shared_ptr<const Mesh>& ShadowCaster(const std::shared_ptr<const Mesh>& mesh);
};

// Builders of the built-in shapes; BuiltIn hands out one instance of each.
Mesh MakeCubeMesh();
Mesh MakeSphereMesh(int rings, int segments);
Mesh MakeCylinderMesh(int segments);
Mesh MakeCapsuleMesh(int rings, int segments);
Mesh MakePlaneMesh(int cells);
Mesh MakeQuadMesh();
Mesh MakeDiscMesh(int segments);

}  // namespace engine
