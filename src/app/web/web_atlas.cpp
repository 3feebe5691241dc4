#include "app/web/web_atlas.hpp"

#include <string>
#include <utility>

#include "engine/base/log.hpp"
#include "engine/graphics/font.hpp"
#include "engine/graphics/interface_art.hpp"
#include "gpu/gl.hpp"
#include "gpu/resource_cache.hpp"

namespace app::web {

namespace {

// The decoded picture as level 0 of the texture, the font's glyphs (when it holds them) over their
// area, then the levels below.
void UploadAtlas(GLuint texture, const platform::BrowserImage& image,
                 const engine::TexturePixels* glyphs, const engine::Rect& fontArea) {
    glBindTexture(GL_TEXTURE_2D, texture);
    image.UploadToBoundTexture();
    if (glyphs != nullptr) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(fontArea.x),
                        static_cast<GLint>(fontArea.y), glyphs->width, glyphs->height, GL_RGBA,
                        GL_UNSIGNED_BYTE, glyphs->rgba.data());
    }
    glGenerateMipmap(GL_TEXTURE_2D);
    // The browser holds GL calls back until its task ends or a call waits for the GL; the flush
    // sends them now, so that the GPU process works on them while the task goes on.
    glFlush();
}

}  // namespace

WebAtlas::WebAtlas(std::filesystem::path contentFolder) : contentFolder_(std::move(contentFolder)) {
    std::string problem;
    layout_ = engine::ReadInterfaceLayout(contentFolder_, problem);
    if (layout_) {
        image_ = std::make_unique<platform::BrowserImage>(
            (contentFolder_ / layout_->texturePath).string());
    }
}

void WebAtlas::PrepareFont() {
    art_ = engine::PrepareInterfaceFont(contentFolder_);
    fontPrepared_ = true;
}

bool WebAtlas::ready() const {
    return image_ == nullptr || image_->state() != platform::BrowserImage::State::Decoding;
}

std::unique_ptr<gpu::WorldRenderer> WebAtlas::MakeRenderer(engine::Log& diagnostics) {
    if (image_ == nullptr || image_->state() != platform::BrowserImage::State::Ready) {
        return std::make_unique<gpu::WorldRenderer>(contentFolder_, diagnostics);
    }
    if (!fontPrepared_) {
        PrepareFont();
    }
    engine::InterfaceArt art = std::move(art_);
    std::string problem;
    art.atlas = engine::PlaceInterfaceAtlas(*layout_, image_->width(), image_->height(),
                                            art.font.get(), problem);
    if (!art.atlas) {
        diagnostics.Warning("The interface atlas is not used: " + problem);
        return std::make_unique<gpu::WorldRenderer>(contentFolder_, diagnostics, std::move(art));
    }
    // The picture goes up once the renderer is made, whose making waits for the GL to compile its
    // sprite program: that wait would take in the picture's upload and mip chain too, which the GL
    // works on while the first scene loads instead. The renderer keeps the font and its glyphs.
    gpu::GpuTexture texture = gpu::BindNewTexture(image_->width(), image_->height());
    const GLuint name = texture.texture.get();
    const engine::TexturePixels* glyphs = art.atlas->holdsFont ? &art.font->atlas() : nullptr;
    auto renderer = std::make_unique<gpu::WorldRenderer>(contentFolder_, diagnostics,
                                                         std::move(art), std::move(texture));
    UploadAtlas(name, *image_, glyphs, layout_->fontArea);
    image_.reset();
    return renderer;
}

}  // namespace app::web
