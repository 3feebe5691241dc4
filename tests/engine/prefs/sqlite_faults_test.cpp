/*
 * Provokes storage faults with real operating system means, then checks what the preference store
 * kept, logged and left on disk. A shared fixture gives each test its own folder, path and
 * captured log. Values are written through one store and read back through a separate read-only
 * one, so the checks see the file and not the writer's memory. Faults that need another user or a
 * second process run in forked children, which report through a pipe or their exit code. The last
 * two tests overwrite database pages directly.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "engine/prefs/prefs_files.hpp"
#include "engine/prefs/sqlite_prefs.hpp"

// Faults of the machine around the preference store: each test ends with the player's progress
// intact.
namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace prefs_files;

// The user "nobody" on Debian.
constexpr uid_t kOtherUser = 65534;

// Runs work in a child process and answers what it wrote, or "exit N" when it failed.
std::string InChild(const std::function<std::string()>& work, bool asOtherUser = false) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // The group goes first, because after setuid gives up root the process may no longer
        // change its group.
        if (asOtherUser && (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0)) {
            _exit(3);
        }
        const std::string answer = work();
        const ssize_t written = write(pipeEnds[1], answer.data(), answer.size());
        // _exit ends the child without unwinding the stack, so the fixture's destructors, copied
        // by fork, do not run here as well as in the parent.
        _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 4);
    }
    // While the parent holds its own write end open, read never reports end of file and the loop
    // below would hang.
    close(pipeEnds[1]);
    std::string answer;
    char buffer[256];
    // Drains the pipe before waitpid, so a child whose answer exceeds the pipe's capacity is not
    // left blocked in write.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // The number is the raw wait status, not the exit code: on Linux _exit(3) reads as "exit 768".
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer
                                                         : "exit " + std::to_string(status);
}

// Answers -1 when the key is absent. Its own log has no sink, so this check adds nothing to the
// lines a test counts.
std::int32_t SavedLevel(const std::string& path) {
    Log quiet;
    return SqlitePrefs::Open(path, quiet, PrefsAccess::ReadOnly)->GetInt("CurrentLevelIndex", -1);
}

class StoreFaults : public ::testing::Test {
protected:
    StoreFaults() { log_.AddSink(sink_); }

    // Makes no Commit call: callers rely on the value being in the file once the store goes out of
    // scope.
    void SaveLevel(std::int32_t level) {
        auto store = SqlitePrefs::Open(path_, log_);
        store->SetInt("CurrentLevelIndex", level);
    }
    std::vector<std::string> Lines(LogLevel level) const { return sink_->Texts(level); }

    TempFolder folder_;
    // Initialised from folder_, so it must stay declared after it.
    std::string path_ = folder_ / "prefs.sqlite";
    std::shared_ptr<CaptureSink> sink_ = std::make_shared<CaptureSink>();
    Log log_;
};

TEST_F(StoreFaults, FullDiskKeepsTheFileWarnsOnceAndSavesOnceThereIsRoom) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "a small disk of its own needs root to mount a tmpfs";
    }
    const std::string disk = folder_ / "disk";
    fs::create_directories(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) {
        GTEST_SKIP() << "tmpfs cannot be mounted here: " << std::strerror(errno);
    }
    path_ = disk + "/prefs.sqlite";
    SaveLevel(5);
    // Opened while there is still room, so the disk fills up under a store already in use.
    auto store = SqlitePrefs::Open(path_, log_);
    // Fill every block that is left.
    {
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Flushing each block brings the disk-full error out at once instead of leaving data in
        // the stream's buffer.
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    store->SetInt("CurrentLevelIndex", 6);
    // At 64 KiB, or sixteen 4096-byte blocks, this value cannot fit into space the file already
    // has, so saving must ask for new blocks.
    store->SetString("notes", std::string(64 * 1024, 'n'));
    for (int frame = 0; frame < 500; ++frame) {
        store->Commit();
    }
    EXPECT_EQ(Lines(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
    // The file still holds the last complete save, 5, while the open store answers 6 from memory.
    EXPECT_EQ(SavedLevel(path_), 5);
    EXPECT_FALSE(fs::exists(path_ + ".broken-1"));
    EXPECT_EQ(store->GetInt("CurrentLevelIndex", 0), 6);

    fs::remove(disk + "/filler");
    // Saving may take several commits after space returns; the bound of 500 keeps a store that
    // never recovers from looping forever.
    for (int frame = 0; frame < 500 && !store->Saved(); ++frame) {
        store->Commit();
    }
    EXPECT_TRUE(store->Saved());
    store.reset();
    EXPECT_EQ(SavedLevel(path_), 6);
    // The lazy unmount works even if something on the disk is still open, and failed EXPECT checks
    // above do not skip it.
    umount2(disk.c_str(), MNT_DETACH);
}

// Root opens the folder as another user; any other user takes the folder's write permission away.
TEST_F(StoreFaults, ReadOnlyFolderOpenedByAnotherUserIsReadAndPlaysOnInMemory) {
    // Permission bits do not stop root, so as root the child must switch user for the folder to be
    // unwritable.
    const bool root = geteuid() == 0;
    SaveLevel(7);
    const std::string before = ReadFile(path_);
    const std::string folder = fs::path(path_).parent_path().string();
    ASSERT_EQ(chmod(folder.c_str(), root ? 0755 : 0555), 0);
    ASSERT_EQ(chmod(path_.c_str(), 0644), 0);
    const std::string answer = InChild(
        [this] {
            Log log;
            auto capture = std::make_shared<CaptureSink>();
            log.AddSink(capture);
            auto store = SqlitePrefs::Open(path_, log);
            const std::int32_t level = store->GetInt("CurrentLevelIndex", -1);
            store->SetInt("CurrentLevelIndex", 8);
            store->Commit();
            const auto warnings = capture->Texts(LogLevel::Warning);
            const bool said =
                warnings.size() == 1 && warnings[0].find("will not be saved") != std::string::npos;
            // The child's log and store live in its own memory, so everything to be checked must
            // travel back as text.
            return Format("level {0} now {1} persistent {2} warned {3} lines {4}", level,
                          store->GetInt("CurrentLevelIndex", -1), store->IsPersistent(), said,
                          capture->Entries().size());
        },
        root);
    // Restored before the checks, so the folder's contents can be removed again whatever the
    // outcome.
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(answer, "level 7 now 8 persistent False warned True lines 1");
    EXPECT_EQ(ReadFile(path_), before);
}

TEST_F(StoreFaults, TwoCopiesOpeningANewFolderAtOnceNeverLoseTheOthersStore) {
    for (int round = 0; round < 10; ++round) {
        const std::string path = folder_ / ("round" + std::to_string(round) + "/prefs.sqlite");
        // The pipe is a starting gate: both children block in read until the parent writes one
        // byte for each.
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> copies;
        for (int copy = 0; copy < 2; ++copy) {
            const pid_t child = fork();
            if (child == 0) {
                close(go[1]);
                char byte = 0;
                if (read(go[0], &byte, 1) != 1) {
                    _exit(5);
                }
                Log quiet;
                auto store = SqlitePrefs::Open(path, quiet);
                // Finding the store held by the other copy is an accepted outcome, reported as
                // code 3.
                if (store->InUse()) {
                    _exit(3);
                }
                // Each copy writes its own key, so a store replaced by the other copy shows up as
                // a missing value.
                store->SetInt("copy" + std::to_string(copy), 50);
                store->Commit();
                usleep(20'000);
                // Leaves without destroying the store, so what the parent finds must have been
                // written before this point.
                _exit(store->Saved() ? 0 : 6);
            }
            copies.push_back(child);
        }
        close(go[0]);
        const char bytes[2] = {1, 1};
        ASSERT_EQ(write(go[1], bytes, 2), 2);
        close(go[1]);
        Log quiet;
        for (int copy = 0; copy < 2; ++copy) {
            int status = 0;
            waitpid(copies[copy], &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            const int code = WEXITSTATUS(status);
            ASSERT_TRUE(code == 0 || code == 3)
                << "round " << round << " copy " << copy << ": " << code;
            if (code == 0) {
                EXPECT_EQ(SqlitePrefs::Open(path, quiet, PrefsAccess::ReadOnly)
                              ->GetInt("copy" + std::to_string(copy), 0),
                          50)
                    << "round " << round;
            }
        }
        EXPECT_FALSE(fs::exists(path + ".broken-1")) << "round " << round;
    }
}

// A store of the first layout whose key index misses a row: SQLite's quick check passes, and a
// write through the index would add the key a second time.
void WriteStoreWithStaleIndex(const std::string& path) {
    {
        RawDb db(path);
        // The page size must be set before the first table is created. Rollback journalling keeps
        // committed rows in the main file, which is copied as bytes below.
        db.Exec(
            "PRAGMA journal_mode = DELETE; PRAGMA page_size = 4096;"
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
            "PRAGMA application_id = 1195864178; PRAGMA user_version = 1;"
            "INSERT INTO prefs VALUES ('Volume', 0, 3)");
    }
    std::int64_t page = 0;
    {
        RawDb db(path);
        page = std::stoll(db.Rows("SELECT rootpage FROM sqlite_master WHERE type = 'index'").at(0));
    }
    // Pages count from 1, so page 3 would start at byte 2 * 4096 = 8192. This copy of the index
    // knows just 'Volume'.
    const std::string stale =
        ReadFile(path).substr(static_cast<std::size_t>(page - 1) * 4096, 4096);
    // The temporary connection closes at the end of the statement, before the file is read again.
    RawDb(path).Exec("INSERT INTO prefs VALUES ('CurrentLevelIndex', 0, 12)");
    std::string bytes = ReadFile(path);
    // The table now has both rows, but its index lacks 'CurrentLevelIndex'.
    bytes.replace(static_cast<std::size_t>(page - 1) * 4096, 4096, stale);
    WriteFile(path, bytes);
}

TEST_F(StoreFaults, DamagedIndexIsRecoveredWithEveryReadableValueAndNoKeyTwice) {
    WriteStoreWithStaleIndex(path_);
    {
        RawDb db(path_);
        ASSERT_EQ(db.Rows("PRAGMA quick_check"), (std::vector<std::string>{"ok"}));
    }
    {
        auto store = SqlitePrefs::Open(path_, log_);
        EXPECT_EQ(store->GetInt("CurrentLevelIndex", -1), 12);
        EXPECT_EQ(store->GetInt("Volume", -1), 3);
        // Replacing 12 with 13 must update the existing row; trusting the stale index would insert
        // another.
        store->SetInt("CurrentLevelIndex", 13);
    }
    ASSERT_EQ(Lines(LogLevel::Error).size(), 1u);
    EXPECT_NE(Lines(LogLevel::Error)[0].find("is damaged"), std::string::npos);
    EXPECT_TRUE(fs::exists(path_ + ".broken-1"));
    EXPECT_EQ(RawDb(path_).Rows("SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"CurrentLevelIndex|13", "Volume|3"}));
}

TEST_F(StoreFaults, StoreThatTurnsMalformedWhileInUseIsRecoveredOnce) {
    SaveLevel(4);
    auto store = SqlitePrefs::Open(path_, log_);
    // Garbage over the table's page, with the change counter moved on so the open connection
    // reads the file again.
    std::string bytes = ReadFile(path_);
    ASSERT_GE(bytes.size(), 8192u);
    // With 4096-byte pages this covers page 2 and leaves page 1, with the file header and schema,
    // readable.
    std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\x5a');
    // The counter is big-endian at bytes 24 to 27, so this is its lowest byte; even a wrap from
    // 255 to 0 changes it.
    bytes[27] = static_cast<char>(bytes[27] + 1);
    WriteFile(path_, bytes);
    for (std::int32_t frame = 0; frame < 600; ++frame) {
        // The level rises every 100 frames, from 5 for frames 0 to 99 up to 10 for frames 500 to
        // 599, so changes keep arriving after the recovery.
        store->SetInt("CurrentLevelIndex", 5 + frame / 100);
        store->Commit();
    }
    EXPECT_EQ(Lines(LogLevel::Error).size(), 1u);
    EXPECT_LE(Lines(LogLevel::Warning).size(), 1u);
    store.reset();
    EXPECT_EQ(SavedLevel(path_), 10);
}

}  // namespace
}  // namespace engine
