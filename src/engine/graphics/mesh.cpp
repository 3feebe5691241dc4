#include "engine/graphics/mesh.hpp"

#include <array>
#include <numbers>

#include "engine/base/enum_names.hpp"

namespace engine {

namespace {

constexpr EnumNames<BuiltInMesh, 7> kMeshNames({"Cube", "Sphere", "Cylinder", "Capsule", "Plane",
                                                "Quad", "Disc"});

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

std::uint32_t Index(std::size_t value) {
    return static_cast<std::uint32_t>(value);
}

void AddTriangle(Mesh& mesh, std::size_t a, std::size_t b, std::size_t c) {
    mesh.indices.insert(mesh.indices.end(), {Index(a), Index(b), Index(c)});
}

std::size_t AddVertex(Mesh& mesh, Vec3 position, Vec3 normal, Vec2 uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    return mesh.positions.size() - 1;
}

// One ring of a surface of revolution: its radius, height and the normal's radial and vertical
// parts.
struct ProfilePoint {
    float radius;
    float height;
    float normalRadial;
    float normalUp;
};

// Turns a profile, listed from top to bottom, about the y axis. A ring of radius zero is a pole,
// where one of the two triangles of each quad has no area and is left out.
void Revolve(Mesh& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    std::size_t first = mesh.positions.size();
    std::size_t columns = static_cast<std::size_t>(segments) + 1;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        float v = 1.0f - static_cast<float>(i) / static_cast<float>(profile.size() - 1);
        for (std::size_t j = 0; j < columns; ++j) {
            float u = static_cast<float>(j) / static_cast<float>(segments);
            float c = std::cos(u * kTwoPi), s = std::sin(u * kTwoPi);
            AddVertex(mesh, {p.radius * c, p.height, p.radius * s},
                      Vec3{p.normalRadial * c, p.normalUp, p.normalRadial * s}.Normalized(),
                      {u, v});
        }
    }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        for (std::size_t j = 0; j < static_cast<std::size_t>(segments); ++j) {
            std::size_t a = first + i * columns + j, b = a + 1;
            std::size_t c = a + columns, d = c + 1;
            if (profile[i].radius > 0) {
                AddTriangle(mesh, a, b, c);
            }
            if (profile[i + 1].radius > 0) {
                AddTriangle(mesh, b, d, c);
            }
        }
    }
}

// Fills the arc of the rim from vertex `from` to vertex `to` (counted along the rim, wrapping
// at `count`) with the triangle on its middle vertex, then the two arcs beside that triangle.
void FillRimArc(Mesh& mesh, std::size_t first, std::size_t count, std::size_t from, std::size_t to,
                bool up) {
    if (to - from < 2) {
        return;
    }
    std::size_t middle = (from + to) / 2;
    std::size_t a = first + from % count, m = first + middle, b = first + to % count;
    up ? AddTriangle(mesh, b, m, a) : AddTriangle(mesh, a, m, b);
    FillRimArc(mesh, first, count, from, middle, up);
    FillRimArc(mesh, first, count, middle, to, up);
}

// A flat disc at the given height facing up (facing = 1) or down (facing = -1). Its rim is
// filled by halving: one large triangle in the middle and ever smaller ones towards the rim, in
// place of a fan of thin slices, so that a rasterizer that works in screen tiles meets few
// triangles in each tile of a disc that spans the floor.
void AddDisc(Mesh& mesh, float radius, float height, float facing, int segments) {
    Vec3 normal{0, facing, 0};
    const std::size_t first = mesh.positions.size();
    const auto count = static_cast<std::size_t>(segments);
    for (std::size_t j = 0; j < count; ++j) {
        float angle = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
        float c = std::cos(angle), s = std::sin(angle);
        AddVertex(mesh, {radius * c, height, radius * s}, normal,
                  {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    const bool up = facing > 0;
    const std::size_t third = count / 3, twoThirds = count * 2 / 3;
    up ? AddTriangle(mesh, first + twoThirds, first + third, first)
       : AddTriangle(mesh, first, first + third, first + twoThirds);
    FillRimArc(mesh, first, count, 0, third, up);
    FillRimArc(mesh, first, count, third, twoThirds, up);
    FillRimArc(mesh, first, count, twoThirds, count, up);
}

// Points of a quarter circle from the pole (angle 0) to the equator, centred at centreHeight;
// up = 1 for the top cap, -1 for the bottom cap, in top-to-bottom order either way.
void AddHemisphereProfile(std::vector<ProfilePoint>& profile, float radius, float centreHeight,
                          float up, int rings) {
    for (int i = 0; i <= rings; ++i) {
        int step = up > 0 ? i : rings - i;
        float angle =
            0.5f * std::numbers::pi_v<float> * static_cast<float>(step) / static_cast<float>(rings);
        float s = std::sin(angle), c = std::cos(angle);
        profile.push_back({radius * s, centreHeight + up * radius * c, s, up * c});
    }
}

std::shared_ptr<const Mesh> Named(Mesh mesh, BuiltInMesh kind) {
    mesh.name = std::string(EnumName(kind));
    return std::make_shared<const Mesh>(std::move(mesh));
}

}  // namespace

std::string_view EnumName(BuiltInMesh mesh) {
    return kMeshNames.Name(mesh);
}

bool ParseEnum(std::string_view name, BuiltInMesh& out) {
    return kMeshNames.Parse(name, out);
}

Mesh MakeCubeMesh() {
    // Each face: its normal n and two edge directions u, v with Cross(u, v) = n.
    struct Face {
        Vec3 n, u, v;
    };
    constexpr std::array<Face, 6> faces = {{
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    }};
    Mesh mesh;
    for (const Face& f : faces) {
        Vec3 centre = f.n * 0.5f, u = f.u * 0.5f, v = f.v * 0.5f;
        std::size_t a = AddVertex(mesh, centre - u - v, f.n, {0, 0});
        std::size_t b = AddVertex(mesh, centre + u - v, f.n, {1, 0});
        std::size_t c = AddVertex(mesh, centre - u + v, f.n, {0, 1});
        std::size_t d = AddVertex(mesh, centre + u + v, f.n, {1, 1});
        AddTriangle(mesh, a, b, c);
        AddTriangle(mesh, b, d, c);
    }
    return mesh;
}

Mesh MakeSphereMesh(int rings, int segments) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float angle = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(rings);
        float s = std::sin(angle), c = std::cos(angle);
        profile.push_back({i == 0 || i == rings ? 0.0f : 0.5f * s, 0.5f * c, s, c});
    }
    Mesh mesh;
    Revolve(mesh, profile, segments);
    return mesh;
}

Mesh MakeCylinderMesh(int segments) {
    Mesh mesh;
    Revolve(mesh, {{0.5f, 1.0f, 1, 0}, {0.5f, -1.0f, 1, 0}}, segments);
    AddDisc(mesh, 0.5f, 1.0f, 1.0f, segments);
    AddDisc(mesh, 0.5f, -1.0f, -1.0f, segments);
    return mesh;
}

Mesh MakeCapsuleMesh(int rings, int segments) {
    std::vector<ProfilePoint> profile;
    AddHemisphereProfile(profile, 0.5f, 0.5f, 1.0f, rings);
    AddHemisphereProfile(profile, 0.5f, -0.5f, -1.0f, rings);
    Mesh mesh;
    Revolve(mesh, profile, segments);
    return mesh;
}

Mesh MakePlaneMesh(int cells) {
    Mesh mesh;
    std::size_t columns = static_cast<std::size_t>(cells) + 1;
    for (int i = 0; i <= cells; ++i) {
        for (int j = 0; j <= cells; ++j) {
            float u = static_cast<float>(j) / static_cast<float>(cells);
            float v = static_cast<float>(i) / static_cast<float>(cells);
            AddVertex(mesh, {-5.0f + 10.0f * u, 0, -5.0f + 10.0f * v}, Vec3::Up(), {u, v});
        }
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(cells); ++i) {
        for (std::size_t j = 0; j < static_cast<std::size_t>(cells); ++j) {
            std::size_t a = i * columns + j, b = a + 1, c = a + columns, d = c + 1;
            AddTriangle(mesh, a, c, b);
            AddTriangle(mesh, b, c, d);
        }
    }
    return mesh;
}

Mesh MakeQuadMesh() {
    Mesh mesh;
    Vec3 normal{0, 0, -1};
    std::size_t a = AddVertex(mesh, {-0.5f, -0.5f, 0}, normal, {0, 0});
    std::size_t b = AddVertex(mesh, {0.5f, -0.5f, 0}, normal, {1, 0});
    std::size_t c = AddVertex(mesh, {-0.5f, 0.5f, 0}, normal, {0, 1});
    std::size_t d = AddVertex(mesh, {0.5f, 0.5f, 0}, normal, {1, 1});
    AddTriangle(mesh, a, c, b);
    AddTriangle(mesh, b, c, d);
    return mesh;
}

Mesh MakeDiscMesh(int segments) {
    Mesh mesh;
    AddDisc(mesh, 0.5f, 0, 1, segments);
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::BuiltIn(BuiltInMesh kind) {
    // Built once and never changed afterwards, so every world may share them. The round shapes
    // are as coarse as still reads round at a phone's size: a dancer is built of a dozen of them.
    // The disc is the exception, as it spans the floor.
    static const std::array<std::shared_ptr<const Mesh>, 7> meshes = {
        Named(MakeCubeMesh(), BuiltInMesh::Cube),
        Named(MakeSphereMesh(6, 12), BuiltInMesh::Sphere),
        Named(MakeCylinderMesh(16), BuiltInMesh::Cylinder),
        Named(MakeCapsuleMesh(2, 12), BuiltInMesh::Capsule),
        Named(MakePlaneMesh(10), BuiltInMesh::Plane),
        Named(MakeQuadMesh(), BuiltInMesh::Quad),
        Named(MakeDiscMesh(96), BuiltInMesh::Disc),
    };
    return meshes[static_cast<std::size_t>(kind)];
}

const std::shared_ptr<const Mesh>& Mesh::ShadowCaster(const std::shared_ptr<const Mesh>& mesh) {
    struct Coarse {
        std::shared_ptr<const Mesh> fine;
        std::shared_ptr<const Mesh> coarse;
    };
    static const std::array<Coarse, 3> coarse = {{
        {BuiltIn(BuiltInMesh::Sphere), Named(MakeSphereMesh(4, 8), BuiltInMesh::Sphere)},
        {BuiltIn(BuiltInMesh::Cylinder), Named(MakeCylinderMesh(8), BuiltInMesh::Cylinder)},
        {BuiltIn(BuiltInMesh::Capsule), Named(MakeCapsuleMesh(2, 8), BuiltInMesh::Capsule)},
    }};
    for (const Coarse& entry : coarse) {
        if (entry.fine == mesh) {
            return entry.coarse;
        }
    }
    return mesh;
}

}  // namespace engine
