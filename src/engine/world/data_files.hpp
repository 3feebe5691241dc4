#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/world/data_folder.hpp"

namespace engine {

// The player's data files beside the preference store (the analytics journal), written a whole
// line at a time: a line is in its file entirely or not at all, also when the disk fills up
// during the write. The desktop build keeps them in the data folder; a build without a file
// system gives the world another storage behind the same interface.
class DataFiles {
public:
    virtual ~DataFiles() = default;
    // Appends the line and a newline to the named file; false when it could not be written, and
    // then nothing of it is in the file.
    virtual bool AppendLine(std::string_view file, std::string_view line) = 0;
    // Makes what the named file needs ahead of its first line (during a scene load, say), so
    // that appending costs no allocation later; the file itself is made by its first line.
    virtual void Prepare(std::string_view file) = 0;
    // Where the named file is kept, for messages.
    virtual std::string Describe(std::string_view file) const = 0;
};

// Files in the world's data folder, as it is at each write; with no folder (an empty path)
// nothing is kept and nothing fails. Only a regular file is written, never through a link. The
// first append to a file in a run cuts a torn JSON line that an earlier run left behind (killed
// mid-write), and ends any other unended last line, so the new line does not glue onto it.
class FolderDataFiles : public DataFiles {
public:
    explicit FolderDataFiles(const DataFolder& folder) : folder_(folder) { buffer_.reserve(256); }
    ~FolderDataFiles() override;
    FolderDataFiles(const FolderDataFiles&) = delete;
    FolderDataFiles& operator=(const FolderDataFiles&) = delete;

    bool AppendLine(std::string_view file, std::string_view line) override;
    void Prepare(std::string_view file) override;
    std::string Describe(std::string_view file) const override;

private:
    struct OpenFile {
        std::string name;
        std::string folder;
        std::string path;
        int descriptor;
    };
    // The file's entry, with its path for the folder as it is now; the file opens at its first
    // line, which ends or cuts a torn last line.
    OpenFile& Entry(std::string_view file);
    int Descriptor(std::string_view file);
    void Close(OpenFile& open);

    const DataFolder& folder_;
    std::vector<OpenFile> open_;
    std::string buffer_;
};

}  // namespace engine
