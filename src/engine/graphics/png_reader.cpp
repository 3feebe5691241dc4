/*
 * Decodes one plain kind of PNG with zlib and answers nothing for the rest. ReadChunks walks the
 * file, has PlainHeader check the header and joins the compressed data; ReadPlainPng inflates that
 * in one call, and Unfilter then restores each row in place. Rows have to be restored from the top
 * down, because a row's filter may refer to the finished row above it, while the output is filled
 * from its last row back. Without GG_ZLIB_PNG only a function that answers nothing is built.
 */
#include "engine/graphics/png_reader.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#if GG_ZLIB_PNG
#include <zlib.h>
#endif

namespace engine {

#if GG_ZLIB_PNG

namespace {

constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// Larger pictures are refused rather than risk the sizes overflowing.
constexpr std::uint32_t kMaxSide = 16384;

std::uint32_t BigEndian(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

// Picks the neighbour nearest to left + above - upperLeft. Ties go to left, then above, as the PNG
// standard demands; another order would decode wrong pixels. With left 10, above 20 and upperLeft
// 12 the estimate is 18, the distances are 8, 2 and 6, and 20 is returned.
std::uint8_t Paeth(int left, int above, int upperLeft) {
    const int estimate = left + above - upperLeft;
    const int toLeft = std::abs(estimate - left);
    const int toAbove = std::abs(estimate - above);
    const int toUpperLeft = std::abs(estimate - upperLeft);
    if (toLeft <= toAbove && toLeft <= toUpperLeft) {
        return static_cast<std::uint8_t>(left);
    }
    return static_cast<std::uint8_t>(toAbove <= toUpperLeft ? above : upperLeft);
}

// Undoes one row's filter in place against the row above, already undone (zeros for the first).
bool Unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* above, std::size_t length,
              std::size_t pixel) {
    // The same channel one pixel back, or zero in the first pixel. It reads the row being
    // restored, so the loop must run upwards for that byte to be finished already.
    auto left = [&](std::size_t i) { return i >= pixel ? row[i - pixel] : 0; };
    auto upperLeft = [&](std::size_t i) { return i >= pixel ? above[i - pixel] : 0; };
    for (std::size_t i = 0; i < length; ++i) {
        switch (filter) {
            case 0:
                return true;
            case 1:
                row[i] = static_cast<std::uint8_t>(row[i] + left(i));
                break;
            case 2:
                row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
                break;
            case 3:
                // The two neighbours are added as ints, so 200 and 100 average to 150; in eight
                // bits the sum would wrap first. Only the final result wraps to a byte, as the
                // filter expects.
                row[i] = static_cast<std::uint8_t>(row[i] + (left(i) + above[i]) / 2);
                break;
            case 4:
                row[i] = static_cast<std::uint8_t>(row[i] + Paeth(left(i), above[i], upperLeft(i)));
                break;
            default:
                return false;
        }
    }
    return true;
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::size_t channels = 0;
};

// The header, when the picture is of the plain kind read here.
std::optional<Header> PlainHeader(const std::uint8_t* data, std::uint32_t length) {
    // This length makes the reads up to data[12] below stay within the chunk.
    if (length != 13) {
        return std::nullopt;
    }
    Header header{BigEndian(data), BigEndian(data + 4), 0};
    const std::uint8_t depth = data[8];
    const std::uint8_t colour = data[9];
    const bool plain = depth == 8 && (colour == 2 || colour == 6) && data[10] == 0 &&
                       data[11] == 0 && data[12] == 0;
    if (!plain || header.width == 0 || header.height == 0 || header.width > kMaxSide ||
        header.height > kMaxSide) {
        return std::nullopt;
    }
    header.channels = colour == 6 ? 4 : 3;
    return header;
}

// The header and the joined compressed data of the file's chunks.
std::optional<Header> ReadChunks(std::span<const std::uint8_t> file,
                                 std::vector<std::uint8_t>& compressed) {
    if (file.size() < sizeof kSignature || std::memcmp(file.data(), kSignature, 8) != 0) {
        return std::nullopt;
    }
    std::optional<Header> header;
    // A chunk is a length, a type, its data and a checksum, the three fixed parts taking four
    // bytes each. Fewer than 12 bytes left cannot hold another.
    for (std::size_t at = sizeof kSignature; at + 12 <= file.size();) {
        const std::uint32_t length = BigEndian(file.data() + at);
        // The loop condition keeps this subtraction from going below zero; adding the length to
        // the position instead could overflow where size_t has 32 bits.
        if (length > file.size() - at - 12) {
            return std::nullopt;
        }
        const std::uint8_t* type = file.data() + at + 4;
        const std::uint8_t* data = type + 4;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            header = PlainHeader(data, length);
            if (!header) {
                return std::nullopt;
            }
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The picture's compressed stream may be split over several of these chunks at
            // arbitrary points, so they are joined in file order before inflating.
            compressed.insert(compressed.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            // The one way to succeed: a file that stops before its end chunk gives nothing, and so
            // does one whose end comes without a header.
            return header;
        } else if (std::memcmp(type, "PLTE", 4) == 0 || std::memcmp(type, "tRNS", 4) == 0) {
            // A palette or a transparent colour changes the pixels, which stb honours.
            return std::nullopt;
        }
        at += 12 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<TexturePixels> ReadPlainPng(std::span<const std::uint8_t> file) {
    std::vector<std::uint8_t> compressed;
    const std::optional<Header> header = ReadChunks(file, compressed);
    if (!header) {
        return std::nullopt;
    }
    const std::size_t stride = header->width * header->channels;
    // Each row has one more byte for its filter. At the largest size with four channels this is
    // 65537 * 16384 bytes, just over 2^30, which still fits in 32 bits.
    std::vector<std::uint8_t> rows((stride + 1) * header->height);
    // Goes in as the room available and comes back as the bytes written. A stream that ends early
    // is refused by the size check, since its missing rows would otherwise pass as zeros.
    uLongf inflated = static_cast<uLongf>(rows.size());
    if (uncompress(rows.data(), &inflated, compressed.data(),
                   static_cast<uLong>(compressed.size())) != Z_OK ||
        inflated != rows.size()) {
        return std::nullopt;
    }
    TexturePixels texture{static_cast<int>(header->width), static_cast<int>(header->height), {}};
    texture.rgba.resize(std::size_t{header->width} * header->height * 4);
    const std::vector<std::uint8_t> none(stride, 0);
    for (std::size_t y = 0; y < header->height; ++y) {
        // Each row is its filter's byte, then its pixels; the row above ends just before it.
        std::uint8_t* filtered = rows.data() + y * (stride + 1);
        const std::uint8_t* above = y == 0 ? none.data() : filtered - stride;
        std::uint8_t* row = filtered + 1;
        if (!Unfilter(filtered[0], row, above, stride, header->channels)) {
            return std::nullopt;
        }
        // File row 0 goes to the last output row; in a picture of three rows, rows 0, 1 and 2 land
        // at 2, 1 and 0.
        std::uint8_t* out = texture.rgba.data() + (header->height - 1 - y) * header->width * 4;
        if (header->channels == 4) {
            std::memcpy(out, row, stride);
        } else {
            for (std::size_t x = 0; x < header->width; ++x) {
                std::memcpy(out + x * 4, row + x * 3, 3);
                out[x * 4 + 3] = 255;
            }
        }
    }
    return texture;
}

#else

std::optional<TexturePixels> ReadPlainPng(std::span<const std::uint8_t> /*file*/) {
    return std::nullopt;
}

#endif

}  // namespace engine
