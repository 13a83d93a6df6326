/*
 * Answers reads from an in-memory map and sends each set or delete to the database before the map,
 * all under one mutex. Opening hands the map to the database, which fills it from the file; the
 * typed setters meet in Set, and the deletes keep the same order of file first, memory second. The
 * map changes even when the file write fails, so the returned bool speaks only for the file. The
 * mutex is not recursive, so a method holding it must not call another that takes it.
 */
#include "platform/prefs/prefs_store.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace engine {

// The lock is taken only in the failure branch, because OpenFile takes it for itself. A failed
// folder also drops whatever file and values an earlier Open left.
bool PrefsStore::Open(const std::string& folder) {
    if (folder.empty() || !EnsureFolder(folder)) {
        std::lock_guard lock(mutex);
        database.Close();
        values.clear();
        LogError("prefs: folder '" + folder + "' cannot be created; preferences are kept in memory only for this run");
        return false;
    }
    return OpenFile(folder + "/" + kFileName);
}

bool PrefsStore::OpenFile(const std::string& filePath) {
    std::lock_guard lock(mutex);
    return database.Open(filePath, values);
}

void PrefsStore::Close() {
    std::lock_guard lock(mutex);
    database.Close();
    values.clear();
}

bool PrefsStore::IsPersistent() const {
    std::lock_guard lock(mutex);
    return database.IsOpen();
}

std::string PrefsStore::Path() const {
    std::lock_guard lock(mutex);
    return database.IsOpen() ? database.Path() : std::string();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    const int* v = it == values.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    // get_if gives null when the key holds another kind, so an int 3 read here yields the default,
    // as a missing key does.
    const float* v = it == values.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    const std::string* v = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex);
    return values.find(key) != values.end();
}

PrefKind PrefsStore::KeyKind(std::string_view key) const {
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    return it == values.end() ? PrefKind::None : KindOf(it->second);
}

std::vector<std::string> PrefsStore::Keys() const {
    std::lock_guard lock(mutex);
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& entry : values) keys.push_back(entry.first);
    return keys;
}

bool PrefsStore::SetInt(std::string_view key, int value) { return Set(key, value); }

bool PrefsStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        LogWarning("prefs: refused a float that is not a finite number for key '" + std::string(key.substr(0, 80)) + "'");
        return false;
    }
    return Set(key, value);
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    return Set(key, std::string(value));
}

bool PrefsStore::Set(std::string_view key, PrefValue value) {
    std::lock_guard lock(mutex);
    // The file is written while value is still whole; moving it into the map first would leave
    // nothing reliable to write.
    bool durable = database.Write(key, value);
    auto it = values.find(key);
    if (it != values.end()) {
        it->second = std::move(value);
    } else {
        values.emplace(std::string(key), std::move(value));
    }
    return durable;
}

bool PrefsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex);
    bool durable = database.Delete(key);
    // A string_view cannot be passed to map::erase before C++23, hence the find.
    if (auto it = values.find(key); it != values.end()) values.erase(it);
    return durable;
}

bool PrefsStore::DeleteAll() {
    std::lock_guard lock(mutex);
    bool durable = database.DeleteAll();
    values.clear();
    return durable;
}

} // namespace engine
