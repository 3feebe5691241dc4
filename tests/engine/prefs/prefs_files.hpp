#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/prefs/sqlite_heap.hpp"
#include "engine/prefs/sqlite_prefs.hpp"
#include "support/temp_folder.hpp"

// Files and a raw second connection for the preference store's tests.
namespace engine::prefs_files {

namespace fs = std::filesystem;

using TempFolder = testing_support::TempFolder;

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A second connection to a store file, to see what has really reached it.
class RawDb {
public:
    explicit RawDb(const std::string& path) {
        // SQLite takes the store's heap only before it starts, as it does in the game.
        sqlite_heap::Prepare();
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open(path.c_str(), &raw);
        db_.reset(raw);
        EXPECT_EQ(rc, SQLITE_OK) << sqlite3_errmsg(raw);
    }
    void Exec(const std::string& sql) {
        EXPECT_EQ(sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(db_.get());
    }
    // Every row of a query, its columns as text joined by '|'.
    std::vector<std::string> Rows(const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* raw = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &raw, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(db_.get());
        detail::SqliteStatement statement(raw);
        while (statement && sqlite3_step(raw) == SQLITE_ROW) {
            std::string row;
            for (int column = 0; column < sqlite3_column_count(raw); ++column) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, column));
                row += (column == 0 ? "" : "|") + std::string(text ? text : "NULL");
            }
            rows.push_back(row);
        }
        return rows;
    }
    std::vector<std::string> Prefs() { return Rows("SELECT key, value FROM prefs ORDER BY key"); }

private:
    detail::SqliteDb db_;
};

}  // namespace engine::prefs_files
