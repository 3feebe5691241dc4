#include "platform/web/browser_image.hpp"

#include <emscripten/emscripten.h>

// The decodes in flight and done, by number, in the page; each holds its state (0 decoding,
// 1 ready, -1 failed) and its picture: a bitmap, or a texture the page uploaded it into already.
// The bodies are JavaScript, which the formatter would mangle.
// clang-format off
EM_JS(int, gg_image_decode, (const char* file), {
    if (!Module.ggImages) {
        // A picture's bitmap or texture is let go of when its image is closed.
        const free = (image) => {
            const picture = image.picture;
            if (picture && picture.texture) GLctx.deleteTexture(picture.texture);
            else if (picture) picture.close();
            image.picture = null;
        };
        Module.ggImages = { next: 1, all: new Map(), free: free };
    }
    const images = Module.ggImages;
    const id = images.next++;
    const image = { state: 0, picture: null };
    images.all.set(id, image);
    const path = UTF8ToString(file);
    const failed = (error) => {
        image.state = -1;
        console.error('groovegrid: the browser cannot decode ' + path + ': ' + error);
    };
    // The page may have begun this decode while its files downloaded, with the same options, and
    // uploaded the picture too.
    const early = Module.ggEarlyImages ? Module.ggEarlyImages[path] : undefined;
    if (early) delete Module.ggEarlyImages[path];
    try {
        const decode = early || createImageBitmap(new Blob([FS.readFile(path)], { type: 'image/png' }),
            { imageOrientation: 'flipY', premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
        decode.then((picture) => {
            image.picture = picture;
            image.state = 1;
            if (!images.all.has(id)) images.free(image);
        }, failed);
    } catch (error) {
        failed(error);
    }
    return id;
});

EM_JS(int, gg_image_state, (int id), {
    return Module.ggImages.all.get(id).state;
});

EM_JS(int, gg_image_size, (int id, int height), {
    const picture = Module.ggImages.all.get(id).picture;
    return picture ? (height ? picture.height : picture.width) : 0;
});

// A texture the page made is copied on the GPU, through a framebuffer that reads it.
EM_JS(void, gg_image_upload, (int id), {
    const picture = Module.ggImages.all.get(id).picture;
    if (!picture.texture) {
        GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA8, GLctx.RGBA, GLctx.UNSIGNED_BYTE, picture);
        return;
    }
    const reading = GLctx.getParameter(GLctx.READ_FRAMEBUFFER_BINDING);
    const framebuffer = GLctx.createFramebuffer();
    GLctx.bindFramebuffer(GLctx.READ_FRAMEBUFFER, framebuffer);
    GLctx.framebufferTexture2D(GLctx.READ_FRAMEBUFFER, GLctx.COLOR_ATTACHMENT0, GLctx.TEXTURE_2D,
                               picture.texture, 0);
    GLctx.copyTexImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA8, 0, 0, picture.width, picture.height, 0);
    GLctx.bindFramebuffer(GLctx.READ_FRAMEBUFFER, reading);
    GLctx.deleteFramebuffer(framebuffer);
});

EM_JS(void, gg_image_close, (int id), {
    const image = Module.ggImages.all.get(id);
    Module.ggImages.all.delete(id);
    Module.ggImages.free(image);
});
// clang-format on

namespace platform {

BrowserImage::BrowserImage(const std::string& file) : id_(gg_image_decode(file.c_str())) {}

BrowserImage::~BrowserImage() {
    gg_image_close(id_);
}

BrowserImage::State BrowserImage::state() const {
    const int state = gg_image_state(id_);
    return state == 0 ? State::Decoding : (state > 0 ? State::Ready : State::Failed);
}

int BrowserImage::width() const {
    return gg_image_size(id_, 0);
}

int BrowserImage::height() const {
    return gg_image_size(id_, 1);
}

void BrowserImage::UploadToBoundTexture() const {
    gg_image_upload(id_);
}

}  // namespace platform
