#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/graphics/texture_file.hpp"

namespace engine {

// Decodes a PNG of 8-bit RGB or RGBA rows, not interlaced (the kind the sprite generator
// writes), inflating with zlib straight into one buffer, rows from the bottom. Nothing when the
// file is of another kind or damaged, for stb to read or to explain; always nothing in builds
// without zlib (the browser's). stb's own inflate took twice as long on the interface atlas and
// grew its buffer by copies.
std::optional<TexturePixels> ReadPlainPng(std::span<const std::uint8_t> file);

}  // namespace engine
