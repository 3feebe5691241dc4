#include "engine/graphics/renderer.hpp"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // A new shared material replaces what the renderer draws with, its own instance included; the
    // next material() call makes a fresh instance of the new one.
    shared_ = std::move(material);
    own_.reset();
}

Material& Renderer::material() {
    if (!own_) {
        own_ = shared_ ? std::make_unique<Material>(*shared_)
                       : std::make_unique<Material>(Shaders::StandardLit);
        own_->SetName(own_->name() + " (Instance)");
    }
    return *own_;
}

}  // namespace engine
