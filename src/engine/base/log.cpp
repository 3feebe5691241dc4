/*
 * Passes each log line to the attached sinks, which print it or store it. Log::Write is the common
 * path of all levels, and it hands every sink the same view of the text. With no sink attached the
 * line is dropped.
 */
#include "engine/base/log.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/base/enum_names.hpp"

namespace engine {

namespace {

// The names stand in the order of LogLevel's members; keep the two in step.
constexpr EnumNames<LogLevel, 3> kLevelNames({"info", "warning", "error"});

}  // namespace

std::string_view EnumName(LogLevel level) {
    return kLevelNames.Name(level);
}

void ConsoleSink::Write(LogLevel level, std::string_view text) {
    // Written in pieces, so that a long line needs no buffer of its own.
    const std::string_view name = EnumName(level);
    std::fputc('[', stdout);
    std::fwrite(name.data(), 1, name.size(), stdout);
    std::fwrite("] ", 1, 2, stdout);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    // Flushing each line keeps it from being lost in the buffer if the process dies.
    std::fflush(stdout);
}

void CaptureSink::Write(LogLevel level, std::string_view text) {
    // The view may point into the line buffer that Log reuses, so the entry needs its own copy.
    entries_.push_back({level, std::string(text)});
}

std::vector<std::string> CaptureSink::Texts() const {
    std::vector<std::string> texts;
    for (const auto& entry : entries_) {
        texts.push_back(entry.text);
    }
    return texts;
}

std::vector<std::string> CaptureSink::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const auto& entry : entries_) {
        if (entry.level == level) {
            texts.push_back(entry.text);
        }
    }
    return texts;
}

bool CaptureSink::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Matches whole entries, not parts: "load" does not count "load done".
std::size_t CaptureSink::Count(std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; }));
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    sinks_.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::erase(sinks_, sink);
}

void Log::Write(LogLevel level, std::string_view text) {
    for (const auto& sink : sinks_) {
        sink->Write(level, text);
    }
}

}  // namespace engine
