#include "png_writer.hpp"

#include <zlib.h>

#include <cstdlib>

namespace {

// zlib at its best level, in place of stb's own small deflate: the atlas ships in the browser
// download, where every kilobyte counts.
unsigned char* Deflate(unsigned char* data, int length, int* outLength, int /*quality*/) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (out == nullptr || compress2(out, &size, data, static_cast<uLong>(length), 9) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS Deflate
// The library's own code is compiled here alone, without the project's warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <fstream>
#include <vector>

namespace sprites {

namespace {

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<char>*>(context);
    out->insert(out->end(), static_cast<char*>(data), static_cast<char*>(data) + size);
}

}  // namespace

std::vector<char> EncodePng(const Canvas& canvas) {
    std::vector<std::uint8_t> pixels = canvas.Bytes();
    std::vector<char> file;
    // The pictures are mostly flat colour and clear space, which deflate takes best unfiltered.
    stbi_write_force_png_filter = 0;
    if (stbi_write_png_to_func(&Append, &file, canvas.width(), canvas.height(), 4, pixels.data(),
                               canvas.width() * 4) == 0) {
        file.clear();
    }
    return file;
}

bool WritePng(const std::filesystem::path& path, const Canvas& canvas) {
    std::vector<char> file = EncodePng(canvas);
    if (file.empty()) {
        return false;
    }
    std::ofstream out(path, std::ios::binary);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

}  // namespace sprites
