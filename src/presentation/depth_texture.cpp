/*
 * Finds the camera on the component's own object at start and sets its depth mode, throwing if
 * there is none.
 */
#include "presentation/depth_texture.hpp"

#include "engine/base/errors.hpp"
#include "engine/world/game_object.hpp"

void DepthTexture::OnStart() {
    cam = gameObject().GetComponent<engine::Camera>();
    if (!cam) {
        throw engine::NullReferenceError(gameObject().name() + ": DepthTexture needs a Camera");
    }
    cam->depthTextureMode = engine::DepthTextureMode::Depth;
}
