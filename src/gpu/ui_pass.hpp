#pragma once

#include "engine/graphics/mat4.hpp"
#include "gpu/sprite_batch.hpp"

namespace engine {
class UiDrawList;
}

namespace gpu {

class ResourceCache;

// Draws an interface draw list over the frame, one call for each run of one texture.
class UiPass {
public:
    // The font's atlas is uploaded as fontTexture.
    UiPass(SpriteBatch& batch, ResourceCache& resources, GLuint fontTexture);

    // The list's pixels are screen pixels of a width by height screen.
    void Draw(const engine::UiDrawList& list, int width, int height, FrameStats& stats);

private:
    SpriteBatch& batch_;
    ResourceCache& resources_;
    GLuint fontTexture_;
};

}  // namespace gpu
