#include "engine/graphics/renderer.hpp"

#include "engine/reflection/reflection.hpp"

namespace engine {

namespace {
constexpr std::string_view kInstanceSuffix = " (Instance)";
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // A new shared material replaces what the renderer draws with, its own instance included; the
    // next material() call makes a fresh instance of the new one.
    shared_ = std::move(material);
    ownInUse_ = false;
    if (shared_) {
        if (!own_) {
            own_ = std::make_unique<Material>(*shared_);
        }
        own_->AssignInstanceOf(*shared_);
    } else {
        own_.reset();
    }
}

Material& Renderer::material() {
    if (!ownInUse_) {
        if (!own_) {
            own_ = shared_ ? std::make_unique<Material>(*shared_)
                           : std::make_unique<Material>(Shaders::StandardLit);
        } else if (shared_) {
            own_->AssignInstanceOf(*shared_);
        }
        own_->AppendToName(kInstanceSuffix);
        ownInUse_ = true;
    }
    return *own_;
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
    type.Property<&MeshRenderer::builtInMesh, &MeshRenderer::SetBuiltInMesh>("mesh")
        .Property<&Renderer::sharedMaterial, &Renderer::SetSharedMaterial>("sharedMaterial")
        .Field<&Renderer::castShadows>("castShadows");
}

}  // namespace engine
