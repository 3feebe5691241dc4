#include "platform/web/browser_image.hpp"

#include <emscripten/emscripten.h>

// The decodes in flight and done, by number, in the page; each holds its state (0 decoding,
// 1 ready, -1 failed) and its bitmap. The bodies are JavaScript, which the formatter would mangle.
// clang-format off
EM_JS(int, gg_image_decode, (const char* file), {
    if (!Module.ggImages) Module.ggImages = { next: 1, all: new Map() };
    const images = Module.ggImages;
    const id = images.next++;
    const image = { state: 0, bitmap: null };
    images.all.set(id, image);
    const path = UTF8ToString(file);
    const failed = (error) => {
        image.state = -1;
        console.error('groovegrid: the browser cannot decode ' + path + ': ' + error);
    };
    // The page may have begun this decode while its files downloaded, with the same options.
    const early = Module.ggEarlyImages ? Module.ggEarlyImages[path] : undefined;
    if (early) delete Module.ggEarlyImages[path];
    try {
        const decode = early || createImageBitmap(new Blob([FS.readFile(path)], { type: 'image/png' }),
            { imageOrientation: 'flipY', premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
        decode.then((bitmap) => {
            if (!images.all.has(id)) {
                bitmap.close();
                return;
            }
            image.bitmap = bitmap;
            image.state = 1;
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
    const bitmap = Module.ggImages.all.get(id).bitmap;
    return bitmap ? (height ? bitmap.height : bitmap.width) : 0;
});

EM_JS(void, gg_image_upload, (int id), {
    const bitmap = Module.ggImages.all.get(id).bitmap;
    GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA8, GLctx.RGBA, GLctx.UNSIGNED_BYTE, bitmap);
});

EM_JS(void, gg_image_close, (int id), {
    const image = Module.ggImages.all.get(id);
    if (image.bitmap) image.bitmap.close();
    Module.ggImages.all.delete(id);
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
