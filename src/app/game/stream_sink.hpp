#pragma once

#include <ostream>
#include <string_view>

#include "engine/base/log.hpp"

namespace app {

// Log entries of the program go to a stream, one per line as "[info] TEXT"; an entry with line
// breaks goes on over the next lines. Each entry is flushed, so that what the log says has
// happened is on record even when the program is killed a moment later.
class StreamSink final : public engine::LogSink {
public:
    explicit StreamSink(std::ostream& out) : out_(out) {}
    void Write(engine::LogLevel level, std::string_view text) override {
        out_ << '[' << engine::EnumName(level) << "] " << text << '\n' << std::flush;
    }

private:
    std::ostream& out_;
};

}  // namespace app
