#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace app::web {

// Text lines onto the page's console at the level their "[level]" prefix names: "[warning]"
// through console.warn, "[error]" through console.error, the rest through console.log. A line
// without a prefix goes on at the level of the line before it, as a log entry's later lines do.
class PageConsoleBuffer final : public std::streambuf {
protected:
    int overflow(int c) override;

private:
    void Flush();

    std::string line_;
    int level_ = 0;
};

class PageConsole final : public std::ostream {
public:
    PageConsole() : std::ostream(nullptr) { rdbuf(&buffer_); }

private:
    PageConsoleBuffer buffer_;
};

}  // namespace app::web
