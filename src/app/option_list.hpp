#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace app {

// Declares the program's options to CLI11 and writes the usage line of each, so that an option is
// added in one place. Handlers run after the whole command line was read; they throw UsageError
// for a value they refuse.
class OptionList {
public:
    explicit OptionList(CLI::App& cli) : cli_(cli) {}

    void Value(std::string flag, std::string valueName, std::string_view help,
               std::function<void(std::string_view)> handler);
    // An option that may be given several times; the handler gets every value in order.
    void Values(std::string flag, std::string valueName, std::string_view help,
                std::function<void(const std::vector<std::string>&)> handler);
    // alias may be empty, or a short form such as "-h".
    void Flag(std::string flag, std::string alias, std::string_view help,
              std::function<void()> handler);

    const std::string& Usage() const { return usage_; }

private:
    void AddLine(std::string_view left, std::string_view help);

    CLI::App& cli_;
    std::string usage_;
};

// Option values: a finite number, or an integer, within [min, max]; the UsageError names the flag.
double ReadNumber(std::string_view flag, std::string_view text, double min, double max);
std::int64_t ReadInteger(std::string_view flag, std::string_view text, std::int64_t min,
                         std::int64_t max);
std::uint64_t ReadUnsigned(std::string_view flag, std::string_view text);

}  // namespace app
