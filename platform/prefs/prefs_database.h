#pragma once
// The SQLite file behind the preferences store: one table of typed key/values
// in WAL mode with synchronous=FULL, so every write is on disk before the call
// returns and a crash or power cut loses at most the write in flight.
//
// A file whose content is bad (not a database, another schema, failed
// integrity check, not a regular file) is renamed to
// "<file>.broken-<UTC time>" together with its -wal/-shm, and a fresh file is
// started holding every row that could still be read. A file that merely
// cannot be opened (permissions, locked, I/O error) is left untouched.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/prefs/pref_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsDatabase {
public:
    using Rows = std::map<std::string, PrefValue, std::less<>>;

    PrefsDatabase() = default;
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Opens (creating when absent) the file at path and fills rows with its
    // good rows; bad rows are skipped with a log line and left in the file.
    // False when no file could be used; rows then still hold what was read.
    bool Open(const std::string& path, Rows& rows);
    void Close();
    bool IsOpen() const { return db != nullptr; }
    const std::string& Path() const { return path; }

    // Each returns once the change is synced; false (with a log line) when it
    // could not be written or no file is open.
    bool Write(std::string_view key, const PrefValue& value);
    bool Delete(std::string_view key);
    bool DeleteAll();

private:
    enum class Outcome { Ready, Broken, Unavailable };

    Outcome TryOpen(Rows& rows, std::string& why);
    Outcome CheckSchema(bool& fresh, std::string& why);
    Outcome LoadRows(Rows& rows, std::string& why);
    Outcome Failure(const char* step, std::string& why);
    bool Exec(const char* sql);
    bool Prepare(const char* sql, sqlite3_stmt*& statement);
    bool StepDone(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    bool MoveAside(std::string& movedTo);
    void CloseHandle();

    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* writeStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
};

} // namespace engine
