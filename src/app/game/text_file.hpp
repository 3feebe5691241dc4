#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace app {

// A text file named on the command line that cannot be taken; the message names the file.
class TextFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bounds of what a session or an input script may hold: far beyond any played run.
inline constexpr std::size_t kMaxTextFileBytes = 64 * 1024 * 1024;
inline constexpr std::size_t kMaxTextLineBytes = 4096;

// Reads a regular file (a FIFO or a device is refused without blocking) of at most maxBytes,
// none of whose lines is longer than maxLine; otherwise throws "FILE: too large", or
// "FILE: cannot be read (why)".
std::string ReadTextFile(const std::filesystem::path& file,
                         std::size_t maxBytes = kMaxTextFileBytes,
                         std::size_t maxLine = kMaxTextLineBytes);

}  // namespace app
