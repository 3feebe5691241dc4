#pragma once

#include <string>

namespace platform {

// A PNG of the page's file system decoded by the browser's own image decoder, away from the main
// thread, for a texture: many times quicker than decoding it in wasm. The rows come bottom first,
// as the textures take them, and the pixels exactly as stored: alpha not premultiplied, colours
// not converted.
class BrowserImage {
public:
    enum class State { Decoding, Ready, Failed };

    // Starts the decode; the page goes on meanwhile.
    explicit BrowserImage(const std::string& file);
    ~BrowserImage();
    BrowserImage(const BrowserImage&) = delete;
    BrowserImage& operator=(const BrowserImage&) = delete;

    // A failed decode's reason is on the console.
    State state() const;
    // The picture's size once it is ready.
    int width() const;
    int height() const;
    // Uploads a ready picture as level 0 of the bound 2D texture, in RGBA8.
    void UploadToBoundTexture() const;

private:
    int id_;
};

}  // namespace platform
