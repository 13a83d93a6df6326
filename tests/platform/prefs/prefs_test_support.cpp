/*
 * Helpers that let the preferences tests set up and inspect a data folder behind the store's back.
 * A temporary folder lives as long as its object, and the byte helpers read or replace whole files
 * in it. The SQL helpers open a connection of their own for each call and close it again, so they
 * see what is in the database rather than what a store remembers. A failed ASSERT in a helper
 * marks the test as failed but returns from the helper only, and the calling test runs on.
 */
#include "tests/platform/prefs/prefs_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/prefs/prefs_store.h"

namespace engine::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "mirel-prefs-XXXXXX").string();
    // mkdtemp overwrites the trailing XXXXXX in place, so it needs a writable buffer, and pattern
    // holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    path = pattern;
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports failure instead of throwing a filesystem error, which
    // must not escape a destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
}

std::string TempFolder::PrefsFile() const { return File(PrefsStore::kFileName); }

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

namespace {
std::vector<std::string> AsideCopies(const std::string& folder) {
    std::vector<std::string> copies;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        // Files that SQLite keeps beside a database do not count as copies:
        // "prefs.sqlite.broken-1" with "prefs.sqlite.broken-1-wal" is one copy, not two.
        bool companion = false;
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            std::string_view tail(suffix);
            companion = companion || (name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0);
        }
        if (name.rfind("prefs.sqlite.broken-", 0) == 0 && !companion) copies.push_back(entry.path().string());
    }
    return copies;
}
} // namespace

std::string FindAsideCopy(const std::string& folder) {
    std::vector<std::string> copies = AsideCopies(folder);
    // Directory order is unspecified, so with several copies this may be any of them.
    return copies.empty() ? std::string() : copies.front();
}

int CountAsideCopies(const std::string& folder) { return int(AsideCopies(folder).size()); }

void ExecSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // EXPECT rather than ASSERT, so that the message is freed and the connection closed after an
    // error too.
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << "\n" << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string QueryText(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(s, 0);
            // Copied at once, because the text belongs to the statement and is gone after
            // sqlite3_finalize. An SQL NULL leaves the result empty, just as a failed query does.
            if (text) result = reinterpret_cast<const char*>(text);
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

} // namespace engine::testing
