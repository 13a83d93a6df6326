#pragma once
// The preferences store: the game's only persistent state. Integer, float and
// string values under string keys, read from memory and written through to a
// SQLite file (see prefs_database.h) before each setter returns.
//
// Kinds are strict: a key holds one kind, and reading it as another kind
// (an int through GetFloat included) returns the default, so a value is
// always read back exactly as it was written. Setting a key with another
// kind replaces the old value.
//
// A store that has no file (never opened, or the file could not be used) keeps
// working in memory; its setters then return false. Safe to use from several
// threads. Keep one open store per file in a process: two stores on the same
// file do not see each other's writes until reopened.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/pref_value.h"
#include "platform/prefs/prefs_database.h"

namespace engine {

class PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    PrefsStore() = default; // an empty store in memory
    explicit PrefsStore(const std::string& folder) { Open(folder); }

    // Opens <folder>/prefs.sqlite, creating the folder and file as needed, and
    // loads its values. True when the store is backed by the file; false (with
    // a log line) when it runs in memory. Never fails otherwise.
    bool Open(const std::string& folder);
    bool OpenFile(const std::string& filePath);
    // Releases the file; the store is then empty and in memory.
    void Close();

    bool IsPersistent() const;
    std::string Path() const; // empty when in memory

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    PrefKind KeyKind(std::string_view key) const; // PrefKind::None when absent
    std::vector<std::string> Keys() const;        // sorted

    // Each returns true once the change is on disk. On false the change still
    // holds in memory for this run (except a refused value), with a log line.
    bool SetInt(std::string_view key, int value);
    // NaN and infinities are refused: nothing changes.
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

private:
    bool Set(std::string_view key, PrefValue value);

    mutable std::mutex mutex;
    PrefsDatabase database;
    PrefsDatabase::Rows values;
};

} // namespace engine
