/*
 * Feeds a UI draw list to the sprite batch run by run, resolving each run's texture kind to a GL
 * texture, then draws it all in one flush with a transform made from the width and height.
 */
#include "gpu/ui_pass.hpp"

#include "engine/ui/ui_draw_list.hpp"
#include "gpu/resource_cache.hpp"

namespace gpu {

UiPass::UiPass(SpriteBatch& batch, ResourceCache& resources, GLuint fontTexture)
    : batch_(batch), resources_(resources), fontTexture_(fontTexture) {}

void UiPass::Draw(const engine::UiDrawList& list, int width, int height, FrameStats& stats) {
    // The batch is held by reference, so leftovers from another user would otherwise be drawn with
    // this transform.
    batch_.Clear();
    for (const engine::UiDrawList::Run& run : list.runs()) {
        switch (run.texture.kind) {
            case engine::UiTexture::Kind::White:
                batch_.SetTexture(resources_.White().texture.get());
                break;
            case engine::UiTexture::Kind::Font:
                batch_.SetTexture(fontTexture_);
                break;
            case engine::UiTexture::Kind::File:
                batch_.SetTexture(resources_.Texture(run.texture.path).texture.get());
                break;
        }
        batch_.AddTriangles(list.vertices().subspan(run.first, run.count));
    }
    batch_.Flush(engine::Mat4::Pixels(static_cast<float>(width), static_cast<float>(height)),
                 stats);
}

}  // namespace gpu
