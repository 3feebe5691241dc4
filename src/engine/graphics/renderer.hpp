#pragma once

#include <memory>

#include "engine/graphics/material.hpp"
#include "engine/graphics/mesh.hpp"
#include "engine/world/component.hpp"

namespace engine {

template <class T>
class TypeBuilder;

// Draws its object with a material. The shared material may be shared with other renderers (it
// comes from content); the first call of material() gives this renderer its own copy, so changes
// made through it affect this renderer only. The copy's storage is made with the shared material
// (when content is loaded), so that the first tint in play only copies values into it.
class Renderer : public Component {
public:
    bool castShadows = true;

    const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own instance, made from the shared material on first access.
    Material& material();
    bool hasOwnMaterial() const { return ownInUse_; }
    // What the renderer draws with: the own instance when there is one, else the shared material.
    const Material* activeMaterial() const { return ownInUse_ ? own_.get() : shared_.get(); }

private:
    std::shared_ptr<Material> shared_;
    std::unique_ptr<Material> own_;  // made ready before use; in use once material() was called
    bool ownInUse_ = false;
};

// A renderer of a mesh, built-in or from content.
class MeshRenderer : public Renderer {
public:
    ENGINE_TYPE_NAME("MeshRenderer")
    static void Reflect(TypeBuilder<MeshRenderer>& type);

    std::shared_ptr<const Mesh> mesh = Mesh::BuiltIn(BuiltInMesh::Cube);

    // Content names its mesh by built-in shape.
    BuiltInMesh builtInMesh() const { return builtIn_; }
    void SetBuiltInMesh(BuiltInMesh kind) {
        builtIn_ = kind;
        mesh = Mesh::BuiltIn(kind);
    }

private:
    BuiltInMesh builtIn_ = BuiltInMesh::Cube;
};

}  // namespace engine
