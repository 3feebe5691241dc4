#pragma once

#include <string_view>

#include "engine/base/log.hpp"

namespace app::web {

// Log entries on the page's console at their own level, "[warning] TEXT" through console.warn
// and errors through console.error, so the browser's tools can filter them.
class PageConsoleSink final : public engine::LogSink {
public:
    void Write(engine::LogLevel level, std::string_view text) override;
};

}  // namespace app::web
