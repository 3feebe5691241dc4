#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// The base of every error the engine and the game raise; the message is the system's own text.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

class KeyNotFoundError : public Error {
    using Error::Error;
};
class NoMatchError : public Error {
    using Error::Error;
};
class OutOfRangeError : public Error {
    using Error::Error;
};
class NullReferenceError : public Error {
    using Error::Error;
};
class InvalidOperationError : public Error {
    using Error::Error;
};
class NotImplementedError : public Error {
    using Error::Error;
};
class ArgumentError : public Error {
    using Error::Error;
};
class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(const std::string& parameter)
        : ArgumentError("Value cannot be null. (Parameter '" + parameter + "')") {}
};

}  // namespace engine
