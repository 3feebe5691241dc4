/*
 * Exercises app::ReadTextFile on real files: one that fits both bounds comes back unchanged, while
 * the others raise app::TextFileError with a message made of the path and the reason. The fixture
 * gives the running test its own temporary folder, created before the test body and removed after
 * it.
 */
#include "app/game/text_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
protected:
    TextFileTest() { fs::create_directories(folder); }
    ~TextFileTest() override { fs::remove_all(folder); }

    // The folder is named after the running test, so tests of this fixture do not share files. As
    // a member initialiser it is set before the constructor body creates the directory.
    const fs::path folder =
        fs::path(::testing::TempDir()) /
        ("gg_text_file_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(TextFileTest, ReadsARegularFileWithinItsBounds) {
    std::ofstream(folder / "ok.txt") << "session 1\nframe 0.5\n";
    // The bounds are 64 bytes for the file and 16 for a line; this file has 20 bytes and lines of
    // 9.
    EXPECT_EQ(app::ReadTextFile(folder / "ok.txt", 64, 16), "session 1\nframe 0.5\n");
}

// Each file is refused at once, without reading it whole or waiting for a writer.
TEST_F(TextFileTest, FilesBeyondTheBoundsOrNotRegularAreRefusedWithOneLine) {
    // One byte over the file bound.
    std::ofstream(folder / "big.txt") << std::string(65, 'x');
    // Only the line bound is broken here: the file has 24 bytes, but its second line has 17.
    std::ofstream(folder / "long.txt") << "short\n" << std::string(17, 'x') << "\n";
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0644), 0);
    const struct {
        fs::path file;
        std::string message;
    } cases[] = {
        {folder / "big.txt", (folder / "big.txt").string() + ": too large"},
        {folder / "long.txt", (folder / "long.txt").string() + ": too large"},
        {folder / "fifo", (folder / "fifo").string() + ": cannot be read (not a regular file)"},
        {"/dev/zero", "/dev/zero: cannot be read (not a regular file)"},
        {folder / "missing",
         (folder / "missing").string() + ": cannot be read (No such file or directory)"},
    };
    for (const auto& c : cases) {
        try {
            app::ReadTextFile(c.file, 64, 16);
            ADD_FAILURE() << c.file << " was read";
        } catch (const app::TextFileError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

}  // namespace
