#pragma once

#include <string>

namespace engine {

// Opens a file of the player's data folder with the given open flags: never through a symbolic
// link, never blocking on a FIFO or a device, and only when it is a regular file. Answers the
// descriptor, or -1 with errno set (ELOOP for a link, EINVAL for a file that is not regular).
int OpenRegularFile(const std::string& path, int flags, unsigned mode = 0644);

// Owns an open file descriptor and closes it when it goes; -1 holds nothing.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace engine
