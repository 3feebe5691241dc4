/*
 * Reads a file through POSIX calls with bounds on its size and line length, and reports each
 * refusal as a TextFileError. The size is tested twice: from the file's status before reading, and
 * on the running total while reading.
 */
#include "app/game/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/regular_file.hpp"

namespace app {

std::string ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes,
                         std::size_t maxLine) {
    const std::string name = file.string();
    const auto cannot = [&](const std::string& why) {
        return TextFileError(name + ": cannot be read (" + why + ")");
    };
    const TextFileError tooLarge(name + ": too large");
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before its type can
    // be checked.
    engine::FileDescriptor in(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0) {
        throw cannot(std::strerror(errno));
    }
    struct stat status {};
    // The status comes from the open descriptor, so it describes the file being read even if the
    // name is replaced meanwhile.
    if (fstat(in.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        throw cannot("not a regular file");
    }
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        throw tooLarge;
    }
    // Read a block at a time, so that a file that grows while it is read stops at the bound too.
    std::string text;
    text.reserve(static_cast<std::size_t>(status.st_size));
    std::size_t lineLength = 0;
    char block[16384];
    for (;;) {
        const ssize_t got = ::read(in.get(), block, sizeof block);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw cannot(std::strerror(errno));
        }
        if (got == 0) {
            return text;
        }
        for (ssize_t i = 0; i < got; ++i) {
            // The count carries over between blocks, so a line split across two reads is measured
            // whole.
            lineLength = block[i] == '\n' ? 0 : lineLength + 1;
            if (lineLength > maxLine) {
                throw tooLarge;
            }
        }
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
            throw tooLarge;
        }
        text.append(block, static_cast<std::size_t>(got));
    }
}

}  // namespace app
