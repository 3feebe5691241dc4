/*
 * Gathers streamed characters into a line and hands it to the browser's console at each newline,
 * so text after the last newline stays in the buffer.
 */
#include "app/web/page_console.hpp"

#include <emscripten/emscripten.h>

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

int PageConsoleBuffer::overflow(int c) {
    if (c == traits_type::eof()) {
        return traits_type::not_eof(c);
    }
    if (c == '\n') {
        Flush();
    } else {
        line_.push_back(static_cast<char>(c));
    }
    return c;
}

void PageConsoleBuffer::Flush() {
    if (line_.starts_with("[warning]")) {
        level_ = 1;
    } else if (line_.starts_with("[error]")) {
        // Comes after the two longer prefixes, which also start with a bracket: "[info] x" sets
        // level 0, while "x" keeps the previous line's level.
        level_ = 2;
    } else if (line_.starts_with("[")) {
        level_ = 0;
    }
    gg_console_write(level_, line_.data(), static_cast<int>(line_.size()));
    line_.clear();
}

}  // namespace app::web
