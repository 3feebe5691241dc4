#pragma once

#include "engine/graphics/camera.hpp"
#include "engine/world/component.hpp"

// Asks the camera on its own object to render a depth texture.
class DepthTexture : public engine::Component {
public:
    ENGINE_TYPE_NAME("DepthTexture")

    engine::Ref<engine::Camera> cam;

    void OnStart() override;
};
