#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_folder.hpp"

namespace scenario {

// The tutorial board is 2 by 2 with cells 2.2 apart: step dancers at z = -1.1, wave dancers at
// z = 1.1. Each drag passes over the bare ground between two tiles before it reaches its target.
inline constexpr std::string_view kWinTutorial =
    "0.5 press w -1.1 -1.1\n"
    "0.6 move w 0 -1.1\n"
    "0.7 move w 1.1 -1.1\n"
    "0.8 release\n"
    "1.5 press w -1.1 1.1\n"
    "1.6 move w 0 1.1\n"
    "1.7 move w 1.1 1.1\n"
    "1.8 release\n";

// One run of the program on the shipped content, with its own data folder.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<std::string> lines;  // the log, a line each

    bool Has(std::string_view line) const;
    // The log lines that contain the text, in order.
    std::vector<std::string> Matching(std::string_view text) const;
};

class Scenario : public ::testing::Test {
protected:
    void SetUp() override;

    ProgramRun Program(std::vector<std::string> args);
    // A headless run with the given input script on this scenario's data folder.
    ProgramRun Headless(std::vector<std::string> args, std::string_view script = {});
    std::string PrefsJson();
    // The dump without the kit's install record: its id, first run and experiment draws.
    std::string ProgressJson();
    // An integer of the store, read from its dump; -1 when the key is absent.
    int PrefsNumber(std::string_view key);
    // The analytics events of the data folder, each without the install's record.
    std::vector<std::string> AnalyticsLines() const;

    // The data folder of the scenario's runs, fresh for each test and removed after it.
    testing_support::TempFolder folder_{"groovegrid"};
    std::filesystem::path dataDir = folder_.path() / "data";
};

}  // namespace scenario
