#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/graphics/interface_art.hpp"
#include "engine/graphics/interface_atlas.hpp"
#include "gpu/world_renderer.hpp"
#include "platform/web/browser_image.hpp"

namespace engine {
class Log;
}

namespace app::web {

// The interface atlas made the browser's way for the page's first renderer: its picture decoded by
// the page's image decoder while the rest of the start goes on, uploaded straight into its
// texture, the label font's glyphs copied into their area, and the mip chain made by the GPU.
// None of the atlas's pixels pass through wasm, where decoding and halving them took most of the
// renderer's start.
class WebAtlas {
public:
    // Reads where the atlas's parts lie and starts decoding its picture.
    explicit WebAtlas(std::filesystem::path contentFolder);

    // Loads the label font, which needs no picture, so that it is done while the picture decodes.
    void PrepareFont();
    bool fontPrepared() const { return fontPrepared_; }
    // False while the picture is still decoding.
    bool ready() const;
    // The renderer with the atlas; with the art made in wasm, as every other build makes it, when
    // the content has no atlas or the browser could not decode it. Needs the GL context current.
    std::unique_ptr<gpu::WorldRenderer> MakeRenderer(engine::Log& diagnostics);

private:
    std::filesystem::path contentFolder_;
    std::optional<engine::InterfaceLayout> layout_;
    std::unique_ptr<platform::BrowserImage> image_;
    engine::InterfaceArt art_;
    bool fontPrepared_ = false;
};

}  // namespace app::web
