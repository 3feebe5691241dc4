#pragma once

#include <string>
#include <string_view>

#include "engine/base/errors.hpp"

namespace engine {

// A problem in the game's content files; the message names the file, the object and the field.
class ContentError : public Error {
    using Error::Error;
};

// A value that does not fit its field. The path locates it inside the field's value ("[2]",
// ".speed"), so that the loader can name the field as "_cells[2]".
class ValueError : public ContentError {
public:
    explicit ValueError(const std::string& detail, std::string path = "")
        : ContentError(detail), detail_(detail), path_(std::move(path)) {}

    const std::string& detail() const { return detail_; }
    const std::string& path() const { return path_; }
    ValueError Within(std::string_view piece) const {
        return ValueError(detail_, std::string(piece) + path_);
    }

private:
    std::string detail_;
    std::string path_;
};

}  // namespace engine
