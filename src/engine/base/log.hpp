#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/format.hpp"

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view EnumName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Writes "[info] TEXT" lines to standard output.
class ConsoleSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
};

// Keeps every entry, for tests and tools that read the log back.
class CaptureSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view text) const;
    std::size_t Count(std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};

// The one log of a world; entries go to every attached sink in the order they were attached.
class Log {
public:
    void AddSink(std::shared_ptr<LogSink> sink);
    void RemoveSink(const std::shared_ptr<LogSink>& sink);

    void Write(LogLevel level, std::string_view text);
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class A, class... Rest>
    void Info(std::string_view pattern, const A& first, const Rest&... rest) {
        WriteFormatted(LogLevel::Info, pattern, first, rest...);
    }
    template <class A, class... Rest>
    void Warning(std::string_view pattern, const A& first, const Rest&... rest) {
        WriteFormatted(LogLevel::Warning, pattern, first, rest...);
    }
    template <class A, class... Rest>
    void Error(std::string_view pattern, const A& first, const Rest&... rest) {
        WriteFormatted(LogLevel::Error, pattern, first, rest...);
    }

private:
    // Lines are formatted into one kept buffer, so that logging in play does not allocate; a line
    // written from inside a sink (while the buffer is in use) gets a buffer of its own.
    template <class... Args>
    void WriteFormatted(LogLevel level, std::string_view pattern, const Args&... args) {
        if (formatting_) {
            Write(level, Format(pattern, args...));
            return;
        }
        struct InUse {
            bool& flag;
            explicit InUse(bool& f) : flag(f) { flag = true; }
            ~InUse() { flag = false; }
        } inUse(formatting_);
        line_.clear();
        FormatTo(line_, pattern, args...);
        Write(level, line_);
    }

    std::vector<std::shared_ptr<LogSink>> sinks_;
    std::string line_ = std::string(kLineRoom, '\0');
    bool formatting_ = false;
    static constexpr std::size_t kLineRoom = 256;
};

}  // namespace engine
