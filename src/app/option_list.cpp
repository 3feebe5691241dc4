/*
 * Registers options with CLI11 while collecting their usage lines, and turns option texts into
 * checked numbers. CLI11 keeps each handler for the parse, whereas the usage line is added at
 * once, so the usage text follows the order of the calls.
 */
#include "app/option_list.hpp"

#include <CLI/CLI.hpp>
#include <charconv>

#include "app/game/number_text.hpp"
#include "app/options.hpp"
#include "engine/base/format.hpp"

namespace app {

namespace {

// Help texts start in this column of the usage text.
constexpr std::size_t kHelpColumn = 20;

UsageError BadValue(std::string_view flag, std::string_view text, const std::string& wanted) {
    return UsageError("invalid value for " + std::string(flag) + ": '" + std::string(text) + "' (" +
                      wanted + ")");
}

}  // namespace

void OptionList::Value(std::string flag, std::string valueName, std::string_view help,
                       std::function<void(std::string_view)> handler) {
    // The handler's view points into CLI11's string, so a handler must copy what it wants to keep.
    cli_.add_option_function<std::string>(
        flag, [handler = std::move(handler)](const std::string& text) { handler(text); });
    AddLine(flag + " " + valueName, help);
}

void OptionList::Values(std::string flag, std::string valueName, std::string_view help,
                        std::function<void(const std::vector<std::string>&)> handler) {
    // Each use of the flag takes one value; otherwise a list option would also swallow the words
    // after it.
    cli_.add_option_function<std::vector<std::string>>(flag, std::move(handler))
        ->allow_extra_args(false);
    AddLine(flag + " " + valueName, help);
}

void OptionList::Flag(std::string flag, std::string alias, std::string_view help,
                      std::function<void()> handler) {
    const std::string names = alias.empty() ? flag : alias + "," + flag;
    cli_.add_flag_callback(names, std::move(handler));
    AddLine(flag, help);
}

void OptionList::AddLine(std::string_view left, std::string_view help) {
    std::string line = "  " + std::string(left);
    // Pads to the help column, but leaves at least one space: a left part of 12 characters grows
    // to 20, one of 24 to 25.
    line.resize(std::max(line.size() + 1, kHelpColumn), ' ');
    usage_ += line + std::string(help) + "\n";
}

double ReadNumber(std::string_view flag, std::string_view text, double min, double max) {
    std::optional<double> value = FiniteNumber(text);
    // Both ends are allowed, so a caller that must exclude one checks it itself, as --dt does with
    // 0.
    if (!value || *value < min || *value > max) {
        throw BadValue(flag, text, engine::Format("a number from {0} to {1}", min, max));
    }
    return *value;
}

std::int64_t ReadInteger(std::string_view flag, std::string_view text, std::int64_t min,
                         std::int64_t max) {
    std::optional<std::int64_t> value = WholeNumber(text);
    if (!value || *value < min || *value > max) {
        throw BadValue(flag, text, engine::Format("a whole number from {0} to {1}", min, max));
    }
    return *value;
}

std::uint64_t ReadUnsigned(std::string_view flag, std::string_view text) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The text must be used up: "12a" stops early, "-1" does not parse, and 18446744073709551616
    // is out of range.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        throw BadValue(flag, text, "a whole number from 0 to 18446744073709551615");
    }
    return value;
}

}  // namespace app
