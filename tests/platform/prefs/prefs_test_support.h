#pragma once
// Helpers for the preferences tests: a scratch folder and raw file access.
#include <string>

namespace engine::testing {

// A fresh folder under the system temp folder, removed with its contents.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string PrefsFile() const;

private:
    std::string path;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// The copies of broken files moved aside in folder ("prefs.sqlite.broken-*"),
// not counting their -wal/-shm/-journal companions.
int CountAsideCopies(const std::string& folder);
std::string FindAsideCopy(const std::string& folder);

// Runs SQL on a database file through a plain SQLite connection; fails the
// test on an error.
void ExecSql(const std::string& path, const std::string& sql);
// First column of the first row of a query, as text.
std::string QueryText(const std::string& path, const std::string& sql);

} // namespace engine::testing
