/*
 * Tests appending lines to a journal on the real file system, including torn lines, a full disk
 * and odd things in the file's place. The fixture gives each test its own folder, and Read and
 * Write reach the journal directly, past FolderDataFiles, to prepare and check its exact bytes. A
 * new FolderDataFiles stands for a new run of the program, which matters because the repair of a
 * torn line belongs to the first append of a run.
 */
#include "engine/world/data_files.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

class DataFilesTest : public ::testing::Test {
protected:
    DataFilesTest() {
        // Clears what an earlier run may have left if it ended before its destructor.
        std::filesystem::remove_all(folder.path);
        std::filesystem::create_directories(folder.path);
    }
    // Removes whatever path the folder holds by then, so a test that changes it has to put the
    // first one back.
    ~DataFilesTest() override { std::filesystem::remove_all(folder.path); }

    // Gives an empty string when the file is missing, so that case looks the same as an empty
    // file.
    std::string Read() const {
        std::ifstream in(folder.path / "journal.jsonl", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // bytes are written before the next append looks at them.
    void Write(const std::string& text) const {
        std::ofstream(folder.path / "journal.jsonl", std::ios::binary) << text;
    }

    engine::DataFolder folder{
        std::filesystem::path(::testing::TempDir()) /
        ("gg_data_files_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))};
};

// What a run killed in the middle of a line leaves (a JSON object without its end) is cut before
// the next run appends; any other last line is kept and ended.
TEST_F(DataFilesTest, TheFirstAppendOfARunCutsOnlyATornLineOfItsOwn) {
    struct Case {
        const char* before;
        const char* after;
    };
    // An unfinished object is cut back to the last line end, so "a\n{\"ev" becomes "a\n" before
    // the new line goes in. Text that does not open with a brace, such as "torn", is kept and
    // given its line end, as is the complete "{}".
    for (Case c : {Case{"", "new\n"}, Case{"a\n", "a\nnew\n"}, Case{"a\n{\"ev", "a\nnew\n"},
                   Case{"{\"event\":\"level_st", "new\n"}, Case{"a\nb", "a\nb\nnew\n"},
                   Case{"torn", "torn\nnew\n"}, Case{"{}", "{}\nnew\n"}}) {
        SCOPED_TRACE(c.before);
        Write(c.before);
        engine::FolderDataFiles files(folder);
        ASSERT_TRUE(files.AppendLine("journal.jsonl", "new"));
        EXPECT_EQ(Read(), c.after);
    }
}

TEST_F(DataFilesTest, AFolderThatChangesIsFollowedAndNoFolderKeepsNothing) {
    // Holds on to the folder itself and not to a copy of its path, as the later changes show, so
    // the folder must outlive it.
    engine::FolderDataFiles files(folder);
    ASSERT_TRUE(files.AppendLine("journal.jsonl", "one"));
    const std::filesystem::path first = folder.path;
    folder.path = first / "other";
    std::filesystem::create_directories(folder.path);
    ASSERT_TRUE(files.AppendLine("journal.jsonl", "two"));
    EXPECT_EQ(Read(), "two\n");
    folder.path.clear();
    // With an empty path the append reports success and writes nothing.
    EXPECT_TRUE(files.AppendLine("journal.jsonl", "three"));
    folder.path = first;
    EXPECT_EQ(Read(), "one\n");
}

// A file size limit stands for a full disk: the write stops part of the way into the line.
TEST_F(DataFilesTest, ALineThatDoesNotFitIsTakenBackWhole) {
    engine::FolderDataFiles files(folder);
    ASSERT_TRUE(files.AppendLine("journal.jsonl", "first"));
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error instead.
    auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // "first\n" takes 6 of the 10 bytes, so 4 bytes of the long line could fit. Only the soft
    // limit is lowered, so it can be raised again without privileges.
    small.rlim_cur = 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = files.AppendLine("journal.jsonl", "a line longer than the room left");
    // The limit holds for the whole process, so it is lifted before the checks, which may write
    // output of their own.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(Read(), "first\n");
    ASSERT_TRUE(files.AppendLine("journal.jsonl", "second"));
    EXPECT_EQ(Read(), "first\nsecond\n");
}

// A link planted in the data folder is never written through, nor a FIFO opened.
TEST_F(DataFilesTest, ALinkOrAFifoInTheFolderIsRefused) {
    // Lies beside the data folder, not in it, so the fixture does not delete it and the test does
    // so at the end.
    const std::filesystem::path outside = folder.path.string() + "_outside.png";
    std::ofstream(outside, std::ios::binary) << "PNG bytes";
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> plant;
    };
    const Case cases[] = {
        {"link", [&](const auto& file) { std::filesystem::create_symlink(outside, file); }},
        {"dangling link",
         [&](const auto& file) {
             std::filesystem::create_symlink(folder.path.string() + "_nowhere", file);
         }},
        {"FIFO", [](const auto& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folder.path / "journal.jsonl";
        // Removes the link itself and not its target, so the outside file lasts through all the
        // cases.
        std::filesystem::remove(file);
        c.plant(file);
        engine::FolderDataFiles files(folder);
        EXPECT_FALSE(files.AppendLine("journal.jsonl", "{\"event\":\"level_start\"}"));
    }
    std::ifstream in(outside, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "PNG bytes");
    // Opening a dangling link with permission to create would have made its target.
    EXPECT_FALSE(std::filesystem::exists(folder.path.string() + "_nowhere"));
    std::filesystem::remove(outside);
}

TEST_F(DataFilesTest, AFileThatCannotBeOpenedIsReported) {
    // A directory under the journal's name makes opening it for writing fail.
    std::filesystem::create_directories(folder.path / "journal.jsonl");
    engine::FolderDataFiles files(folder);
    EXPECT_FALSE(files.AppendLine("journal.jsonl", "line"));
    EXPECT_EQ(files.Describe("journal.jsonl"), (folder.path / "journal.jsonl").string());
}

}  // namespace
