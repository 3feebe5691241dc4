#include "engine/world/data_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/base/regular_file.hpp"

namespace engine {

namespace {

// What a run killed in the middle of a line leaves is a JSON object without its end: only such a
// line is cut, so that a file the game did not write loses nothing. Any other last line without a
// newline gets one, so the next line starts on its own.
bool EndLastLine(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        return false;
    }
    off_t end = status.st_size;
    char chunk[256];
    char last = '\n';
    char first = '\0';
    off_t lineStart = 0;
    bool found = false;
    while (end > 0 && !found) {
        const off_t start = std::max<off_t>(0, end - static_cast<off_t>(sizeof chunk));
        const auto length = static_cast<std::size_t>(end - start);
        if (pread(descriptor, chunk, length, start) != static_cast<ssize_t>(length)) {
            return false;
        }
        if (end == status.st_size) {
            last = chunk[length - 1];
        }
        for (std::size_t i = length; i-- > 0;) {
            if (chunk[i] == '\n') {
                lineStart = start + static_cast<off_t>(i) + 1;
                found = true;
                break;
            }
            first = chunk[i];
        }
        end = start;
    }
    if (last == '\n') {
        return true;
    }
    if (first == '{' && last != '}') {
        return ftruncate(descriptor, lineStart) == 0;
    }
    return write(descriptor, "\n", 1) == 1;
}

// Writes all of text at the end of the file, or else takes back what got in.
bool AppendWhole(int descriptor, std::string_view text) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(descriptor, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // What got in is taken back; should even that fail, the next open cuts the torn line.
            [[maybe_unused]] const bool takenBack = ftruncate(descriptor, status.st_size) == 0;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

FolderDataFiles::~FolderDataFiles() {
    for (OpenFile& open : open_) {
        Close(open);
    }
}

std::string FolderDataFiles::Describe(std::string_view file) const {
    return (folder_.path / std::string(file)).string();
}

void FolderDataFiles::Close(OpenFile& open) {
    if (open.descriptor >= 0) {
        ::close(open.descriptor);
        open.descriptor = -1;
    }
}

FolderDataFiles::OpenFile& FolderDataFiles::Entry(std::string_view file) {
    auto found = std::find_if(open_.begin(), open_.end(),
                              [&](const OpenFile& open) { return open.name == file; });
    if (found == open_.end()) {
        found = open_.insert(open_.end(), {std::string(file), std::string(), std::string(), -1});
    }
    // A file of another folder is let go; the folder of this write is the one that counts.
    if (found->folder != folder_.path.native()) {
        Close(*found);
        found->folder = folder_.path.native();
        found->path = Describe(file);
    }
    return *found;
}

int FolderDataFiles::Descriptor(std::string_view file) {
    OpenFile& entry = Entry(file);
    if (entry.descriptor < 0) {
        const int descriptor = OpenRegularFile(entry.path, O_RDWR | O_APPEND | O_CREAT);
        if (descriptor < 0) {
            return -1;
        }
        if (!EndLastLine(descriptor)) {
            ::close(descriptor);
            return -1;
        }
        entry.descriptor = descriptor;
    }
    return entry.descriptor;
}

void FolderDataFiles::Prepare(std::string_view file) {
    if (!folder_.path.empty()) {
        Entry(file);
    }
}

bool FolderDataFiles::AppendLine(std::string_view file, std::string_view line) {
    if (folder_.path.empty()) {
        return true;
    }
    const int descriptor = Descriptor(file);
    if (descriptor < 0) {
        return false;
    }
    buffer_.assign(line);
    buffer_ += '\n';
    if (!AppendWhole(descriptor, buffer_)) {
        // Opened afresh for the next line, which may find room again.
        auto open = std::find_if(open_.begin(), open_.end(),
                                 [&](const OpenFile& o) { return o.name == file; });
        Close(*open);
        return false;
    }
    return true;
}

}  // namespace engine
