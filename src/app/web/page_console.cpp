#include "app/web/page_console.hpp"

#include <emscripten/emscripten.h>

#include <string>

// The body is JavaScript, which the formatter would mangle.
// clang-format off
EM_JS(void, gg_console_write, (int level, const char* text, int length), {
    const line = UTF8ToString(text, length);
    if (level == 2) console.error(line);
    else if (level == 1) console.warn(line);
    else console.log(line);
});
// clang-format on

namespace app::web {

void PageConsoleSink::Write(engine::LogLevel level, std::string_view text) {
    std::string line = "[" + std::string(engine::EnumName(level)) + "] ";
    line.append(text);
    gg_console_write(static_cast<int>(level), line.data(), static_cast<int>(line.size()));
}

}  // namespace app::web
