#pragma once

#include <filesystem>
#include <vector>

#include "canvas.hpp"

namespace sprites {

// The canvas as the bytes of an RGBA PNG file; empty when it cannot be encoded.
std::vector<char> EncodePng(const Canvas& canvas);
// Writes the canvas as an RGBA PNG file; answers false when the file cannot be written.
bool WritePng(const std::filesystem::path& path, const Canvas& canvas);

}  // namespace sprites
