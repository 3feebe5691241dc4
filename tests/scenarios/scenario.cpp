/*
 * Runs the program by calling app::RunProgram in the test's own process, with string streams in
 * place of the terminal. Headless builds on Program, and the store helpers read saved values
 * through the program's own dump command, so they need a store that no one else holds locked.
 */
#include "scenario.hpp"

#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/program.hpp"
#include "support/analytics_lines.hpp"

namespace scenario {

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty line: "a\nb\n" gives two lines, and empty text gives none.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

bool ProgramRun::Has(std::string_view line) const {
    for (const auto& own : lines) {
        if (own == line) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> ProgramRun::Matching(std::string_view text) const {
    std::vector<std::string> found;
    for (const auto& line : lines) {
        if (line.find(text) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

void Scenario::SetUp() {
    std::filesystem::create_directories(dataDir);
}

ProgramRun Scenario::Program(std::vector<std::string> args) {
    // The views point into args, which must stay unchanged until RunProgram returns.
    std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out;
    std::ostringstream err;
    ProgramRun run;
    run.status = app::RunProgram(views, out, err);
    run.out = out.str();
    run.err = err.str();
    run.lines = SplitLines(run.out);
    return run;
}

ProgramRun Scenario::Headless(std::vector<std::string> args, std::string_view script) {
    args.insert(args.begin(), {"--headless", "--data-dir", dataDir.string()});
    if (!script.empty()) {
        auto path = dataDir / "input.txt";
        // The temporary stream closes here, so the script is on disk before the program opens it.
        std::ofstream(path) << script;
        args.insert(args.end(), {"--input", path.string()});
    }
    return Program(std::move(args));
}

std::string Scenario::PrefsJson() {
    return Program({"prefs", "dump", "--data-dir", dataDir.string()}).out;
}

std::string Scenario::ProgressJson() {
    nlohmann::json dump = nlohmann::json::parse(PrefsJson());
    for (auto it = dump.begin(); it != dump.end();) {
        const std::string& key = it.key();
        const bool install =
            key == "InstallId" || key == "InstallTime" || key.starts_with("Experiment.");
        // erase returns the next element, so the loop header does not advance. The key is a
        // reference into the element and is not used after the erase.
        it = install ? dump.erase(it) : std::next(it);
    }
    return dump.dump(2) + "\n";
}

int Scenario::PrefsNumber(std::string_view key) {
    std::string dump = PrefsJson();
    std::string quoted = "\"" + std::string(key) + "\": ";
    std::size_t at = dump.find(quoted);
    // stoi stops at the first character that is no digit, so "1,\n" gives 1. A value that is not a
    // number would throw.
    return at == std::string::npos ? -1 : std::stoi(dump.substr(at + quoted.size()));
}

std::vector<std::string> Scenario::AnalyticsLines() const {
    // A missing file gives an empty list, not a failure.
    std::ifstream in(dataDir / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(testing_support::WithoutInstallRecord(line));
    }
    return lines;
}

}  // namespace scenario
