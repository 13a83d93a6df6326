/*
 * Keeps preferences in one SQLite table, each row a key, the name of its kind and a value. Open
 * has TryOpen check schema, integrity and rows, and acts on the outcome: Ready uses the file,
 * Unavailable gives it up for this run, Broken moves it aside and starts a new one with the rows
 * that could be read. A successful open leaves three prepared statements that Write, Delete and
 * DeleteAll reuse; without an open database these return false.
 */
#include "platform/prefs/prefs_database.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Bumped only with a migration; a file with another version is not ours.
constexpr int kSchemaVersion = 1;

// Table and version appear in one commit, so a crash in between cannot leave a prefs table with
// version 0, which CheckSchema would take for broken. The version here must equal kSchemaVersion.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, kind TEXT NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

// SQLite's own default limit on one text value; binding more would overflow.
constexpr size_t kMaxBytes = 1000000000;

// The companions SQLite keeps next to a database file; they move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Keys come from game data; keep log lines readable whatever they hold.
std::string Quoted(std::string_view key) {
    // A key of 100 bytes is logged as its first 80 followed by three dots.
    constexpr size_t kMax = 80;
    std::string out = "'";
    out.append(key.substr(0, kMax));
    if (key.size() > kMax) out += "...";
    out += "'";
    return out;
}

// Content faults: the file is not a usable preferences database.
bool IsContentFault(int code) {
    // The low byte is the primary code. Extended codes add detail above it: 779
    // (SQLITE_CORRUPT_INDEX) & 0xff is 11, SQLITE_CORRUPT.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

// Only digits and letters, so the stamp fits in a file name, and stamps sort by time.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    // The text is fetched before its size, since fetching may convert the value and the size must
    // be that of the result. Using the size also keeps zero bytes inside the text. NULL gives an
    // empty string.
    const unsigned char* text = sqlite3_column_text(s, column);
    int size = sqlite3_column_bytes(s, column);
    return text ? std::string(reinterpret_cast<const char*>(text), size_t(size)) : std::string();
}

// Turns one stored row into a value; false with the reason for a bad row.
bool DecodeRow(sqlite3_stmt* s, PrefValue& value, std::string& why) {
    std::string kind = ColumnText(s, 1);
    int type = sqlite3_column_type(s, 2);
    if (kind == "int") {
        if (type != SQLITE_INTEGER) { why = "an int without an integer value"; return false; }
        sqlite3_int64 v = sqlite3_column_int64(s, 2);
        // Read as 64 bits first, so a stored 3000000000 is refused instead of being cut down to
        // some other int.
        if (v < INT_MIN || v > INT_MAX) { why = "an int out of range"; return false; }
        value = int(v);
        return true;
    }
    if (kind == "float") {
        // A whole number is accepted as well: a float row holding 3 loads as 3.0.
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) { why = "a float without a number"; return false; }
        double v = sqlite3_column_double(s, 2);
        // 1e300 is finite as a double but beyond FLT_MAX, so it is refused before the narrowing
        // cast.
        if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) { why = "a float out of range"; return false; }
        value = float(v);
        return true;
    }
    if (kind == "string") {
        if (type != SQLITE_TEXT) { why = "a string without text"; return false; }
        value = ColumnText(s, 2);
        return true;
    }
    why = "unknown kind " + Quoted(kind);
    return false;
}

} // namespace

PrefsDatabase::~PrefsDatabase() { Close(); }

void PrefsDatabase::Close() {
    // A healthy file is folded back into one file on close, its WAL removed.
    if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    CloseHandle();
    // Only Close forgets the path. CloseHandle keeps it, because Open still needs it to move the
    // file aside and try again.
    path.clear();
}

void PrefsDatabase::CloseHandle() {
    // Statements go first: sqlite3_close refuses to close a connection that still has any.
    // Finalizing a null statement does nothing, so this also cleans up after an open that stopped
    // halfway.
    for (sqlite3_stmt** s : {&writeStatement, &deleteStatement, &deleteAllStatement}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
}

bool PrefsDatabase::Open(const std::string& filePath, Rows& rows) {
    Close();
    // Set after Close, which clears it.
    path = filePath;
    rows.clear();

    std::string why;
    Outcome outcome = TryOpen(rows, why);
    if (outcome == Outcome::Ready) {
        Log("prefs: opened " + path + " (" + std::to_string(rows.size()) + " keys)");
        return true;
    }
    // The file must be released before it can be renamed. rows is left alone, as it may hold what
    // was read from a broken file.
    CloseHandle();
    // Unavailable says nothing against the content (a lock, a missing permission), so the file
    // stays where it is.
    if (outcome == Outcome::Unavailable) {
        LogError("prefs: cannot use " + path + " (" + why +
                 "); preferences are kept in memory only for this run");
        return false;
    }

    std::string movedTo;
    if (!MoveAside(movedTo)) {
        LogError("prefs: " + path + " is unusable (" + why +
                 ") and could not be moved aside; preferences are kept in memory only for this run");
        return false;
    }
    LogError("prefs: " + path + " was unusable (" + why + "); moved it to " + movedTo +
             " and started a fresh store with the " + std::to_string(rows.size()) +
             " keys that could still be read");

    // Set apart so that the second TryOpen fills rows from the new file alone; put back below
    // whether that open succeeds or fails.
    Rows salvaged = std::move(rows);
    rows.clear();
    outcome = TryOpen(rows, why);
    if (outcome != Outcome::Ready) {
        CloseHandle();
        rows = std::move(salvaged);
        LogError("prefs: cannot start a fresh " + path + " (" + why +
                 "); preferences are kept in memory only for this run");
        return false;
    }
    if (!salvaged.empty()) {
        // One transaction: either every key is copied or the rollback leaves the new file without
        // any. After the first failed write the rest are skipped.
        bool written = Exec("BEGIN IMMEDIATE");
        for (const auto& [key, value] : salvaged) written = written && Write(key, value);
        written = written && Exec("COMMIT");
        if (!written) {
            Exec("ROLLBACK");
            LogError("prefs: could not copy the keys read from the broken file into " + path +
                     "; they are kept in memory for this run");
        }
        rows = std::move(salvaged);
    }
    // Also true when the copy failed: the database is open and takes later writes.
    return true;
}

PrefsDatabase::Outcome PrefsDatabase::Failure(const char* step, std::string& why) {
    // Without a handle there is no error to ask for; SQLITE_CANTOPEN stands in, which makes the
    // outcome Unavailable.
    int code = db ? sqlite3_extended_errcode(db) : SQLITE_CANTOPEN;
    why = std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    return IsContentFault(code) ? Outcome::Broken : Outcome::Unavailable;
}

PrefsDatabase::Outcome PrefsDatabase::TryOpen(Rows& rows, std::string& why) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    // A missing file passes, since SQLite creates it. A directory under this name counts as Broken
    // and is moved aside.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        why = "it is not a regular file";
        return Outcome::Broken;
    }

    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands out a handle even when opening fails. The early returns here leave it
    // open; CloseHandle in Open releases it.
    if (rc != SQLITE_OK) return Failure("open", why);
    sqlite3_extended_result_codes(db, 1);
    // Closing must not write into a file that turns out to be broken: a
    // checkpoint on close would fold (or drop) its WAL before it is moved aside.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another process (a second copy of the game) may hold the lock briefly.
    sqlite3_busy_timeout(db, 1000);

    bool fresh = false;
    if (Outcome o = CheckSchema(fresh, why); o != Outcome::Ready) return o;

    if (!fresh) {
        sqlite3_stmt* check = nullptr;
        // Yields the single row "ok" for a sound file, otherwise a row for each problem, stopping
        // after 8.
        if (!Prepare("PRAGMA integrity_check(8)", check)) return Failure("integrity check", why);
        std::string verdict;
        while (sqlite3_step(check) == SQLITE_ROW) {
            if (!verdict.empty()) verdict += "; ";
            verdict += ColumnText(check, 0);
        }
        for (char& c : verdict) c = c == '\n' ? ' ' : c; // one log line
        // Taken before the calls below can replace the connection's last error.
        int checkCode = sqlite3_errcode(db);
        sqlite3_finalize(check);
        if (verdict != "ok") {
            // No verdict and no content fault, as when a lock was held too long, proves nothing
            // about the file, so Failure judges by the error instead.
            if (verdict.empty() && !IsContentFault(checkCode)) return Failure("integrity check", why);
            std::string ignored;
            LoadRows(rows, ignored); // keep whatever is still readable
            why = "integrity check failed: " + (verdict.empty() ? std::string(sqlite3_errmsg(db)) : verdict);
            return Outcome::Broken;
        }
    }

    // WAL keeps a commit to one synced append; FULL syncs the WAL on every
    // commit, so a power cut cannot take back a write that has returned.
    sqlite3_stmt* mode = nullptr;
    // Switching to WAL writes to the file, so it waits until schema and integrity have passed.
    if (!Prepare("PRAGMA journal_mode = WAL", mode)) return Failure("journal mode", why);
    std::string journal = sqlite3_step(mode) == SQLITE_ROW ? ColumnText(mode, 0) : std::string();
    sqlite3_finalize(mode);
    if (journal.empty()) return Failure("journal mode", why);
    if (journal != "wal")
        LogWarning("prefs: " + path + " runs in journal mode " + journal + " (WAL unavailable); writes stay durable");
    // This setting belongs to the connection, not the file, so each open must repeat it.
    if (!Exec("PRAGMA synchronous = FULL")) return Failure("synchronous", why);

    if (fresh && !Exec(kCreateSchema)) {
        // The reason is taken first, because the ROLLBACK would replace the error it comes from.
        Outcome o = Failure("create table", why);
        Exec("ROLLBACK");
        return o;
    }
    if (!fresh) {
        if (Outcome o = LoadRows(rows, why); o != Outcome::Ready) return o;
    }

    // Prepared last, because the table must exist by then. key is the primary key, so a second
    // write under it replaces kind and value together.
    if (!Prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", writeStatement) ||
        !Prepare("DELETE FROM prefs WHERE key = ?1", deleteStatement) ||
        !Prepare("DELETE FROM prefs", deleteAllStatement))
        return Failure("prepare", why);
    return Outcome::Ready;
}

// Fresh: an empty file (or a new one). Ours: version 1 with the prefs table
// exactly as created. Anything else belongs to someone else.
PrefsDatabase::Outcome PrefsDatabase::CheckSchema(bool& fresh, std::string& why) {
    sqlite3_stmt* s = nullptr;
    // SQLite reads the file only when a statement needs it, so one that is no database shows
    // itself here, not at the open. Names beginning with sqlite_ are SQLite's own and do not
    // count.
    if (!Prepare("SELECT type, name FROM sqlite_schema WHERE substr(name, 1, 7) <> 'sqlite_'", s))
        return Failure("read schema", why);
    bool hasPrefsTable = false;
    int objects = 0;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        ++objects;
        hasPrefsTable = hasPrefsTable || (ColumnText(s, 0) == "table" && ColumnText(s, 1) == "prefs");
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return Failure("read schema", why);

    if (!Prepare("PRAGMA user_version", s)) return Failure("read version", why);
    // A database that was never given a version answers 0; -1 marks that no answer came.
    int version = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    if (version < 0) return Failure("read version", why);

    // Both must be zero. An empty schema with version 3, say, is not fresh: it goes on and fails
    // below for want of a prefs table.
    if (objects == 0 && version == 0) {
        fresh = true;
        return Outcome::Ready;
    }
    if (!hasPrefsTable) {
        why = "another schema: no prefs table";
        return Outcome::Broken;
    }
    if (version != kSchemaVersion) {
        why = "schema version " + std::to_string(version) + ", expected " + std::to_string(kSchemaVersion);
        return Outcome::Broken;
    }
    if (!Prepare("SELECT name FROM pragma_table_info('prefs') ORDER BY cid", s))
        return Failure("read columns", why);
    std::vector<std::string> columns;
    while (sqlite3_step(s) == SQLITE_ROW) columns.push_back(ColumnText(s, 0));
    sqlite3_finalize(s);
    // The query returns the columns in table order, so both names and order must match.
    if (columns != std::vector<std::string>{"key", "kind", "value"}) {
        why = "another schema: the prefs table has other columns";
        return Outcome::Broken;
    }
    return Outcome::Ready;
}

// A row that cannot be decoded is logged and skipped without failing the load. Rows read before an
// error stay in rows, which the salvage after a failed integrity check relies on.
PrefsDatabase::Outcome PrefsDatabase::LoadRows(Rows& rows, std::string& why) {
    sqlite3_stmt* s = nullptr;
    if (!Prepare("SELECT key, kind, value FROM prefs", s)) return Failure("read rows", why);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::string key = ColumnText(s, 0);
        PrefValue value;
        std::string bad;
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
            LogWarning("prefs: skipped a row of " + path + " whose key is not text");
        } else if (!DecodeRow(s, value, bad)) {
            LogWarning("prefs: skipped key " + Quoted(key) + " of " + path + ": it holds " + bad);
        } else {
            rows.insert_or_assign(std::move(key), std::move(value));
        }
    }
    sqlite3_finalize(s);
    // Anything but SQLITE_DONE means the reading broke off before the last row.
    if (rc != SQLITE_DONE) return Failure("read rows", why);
    return Outcome::Ready;
}

bool PrefsDatabase::Exec(const char* sql) {
    return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// On failure SQLite sets the statement to null, so finalizing it later does no harm.
bool PrefsDatabase::Prepare(const char* sql, sqlite3_stmt*& statement) {
    return sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK;
}

bool PrefsDatabase::MoveAside(std::string& movedTo) {
    std::error_code ec;
    std::string base = path + ".broken-" + UtcStamp();
    movedTo = base;
    // symlink_status also finds a link whose target is gone, so such a name counts as taken. A
    // taken name is tried again with -2, then -3.
    for (int n = 2; fs::exists(fs::symlink_status(movedTo, ec)); ++n) movedTo = base + "-" + std::to_string(n);

    if (fs::exists(fs::symlink_status(path, ec))) {
        fs::rename(path, movedTo, ec);
        // If the database itself cannot be moved, no fresh one can take its place, so this fails
        // the call; a companion left behind is only logged.
        if (ec) {
            LogError("prefs: could not rename " + path + ": " + ec.message());
            return false;
        }
    }
    // The WAL may hold the newest rows: it travels with its database.
    for (const char* companion : kCompanions) {
        std::string from = path + companion;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        // The suffix follows the new name, because SQLite looks for a WAL under the name of its
        // database plus -wal.
        fs::rename(from, movedTo + companion, ec);
        if (ec) LogError("prefs: could not move " + from + " aside: " + ec.message());
    }
    return true;
}

bool PrefsDatabase::StepDone(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    int rc = sqlite3_step(statement);
    // Reset and cleared on failure too, so the statement is ready for its next use and holds on to
    // no old key or value.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    // A key with null data means there is no key to name, as in DeleteAll. Write and Delete pass
    // "" for an empty key, which is logged as ''.
    LogError("prefs: could not " + std::string(what) + (key.data() ? " " + Quoted(key) : std::string()) +
             " in " + path + ": " + sqlite3_errmsg(db));
    return false;
}

bool PrefsDatabase::Write(std::string_view key, const PrefValue& value) {
    if (!db) return false;
    const std::string* text = std::get_if<std::string>(&value);
    // The limit also keeps the sizes within int for the casts below: 1000000000 is less than
    // 2147483647.
    if (key.size() > kMaxBytes || (text && text->size() > kMaxBytes)) {
        LogError("prefs: not writing " + Quoted(key) + ": larger than " + std::to_string(kMaxBytes) + " bytes");
        return false;
    }
    sqlite3_stmt* s = writeStatement;
    // A null pointer would bind SQL NULL; an empty key or string is text.
    sqlite3_bind_text(s, 1, key.data() ? key.data() : "", int(key.size()), SQLITE_TRANSIENT);
    std::string_view kind = PrefKindName(KindOf(value));
    // Kind names are string literals that outlive the statement, so SQLite need not copy them; key
    // and text are bound as SQLITE_TRANSIENT, which makes it copy.
    sqlite3_bind_text(s, 2, kind.data(), int(kind.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int64(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // Every finite float is exact as a double, so it reads back unchanged.
        sqlite3_bind_double(s, 3, double(*f));
    } else {
        sqlite3_bind_text(s, 3, text->data(), int(text->size()), SQLITE_TRANSIENT);
    }
    return StepDone(s, "write", key.data() ? key : std::string_view(""));
}

bool PrefsDatabase::Delete(std::string_view key) {
    if (!db || key.size() > kMaxBytes) return false;
    sqlite3_bind_text(deleteStatement, 1, key.data() ? key.data() : "", int(key.size()), SQLITE_TRANSIENT);
    // Deleting a key that is not stored also ends in SQLITE_DONE, so it returns true.
    return StepDone(deleteStatement, "delete", key.data() ? key : std::string_view(""));
}

bool PrefsDatabase::DeleteAll() {
    if (!db) return false;
    return StepDone(deleteAllStatement, "delete all keys", {});
}

} // namespace engine
