// Whatever the data folder holds, the store starts, keeps every byte it could
// not use, and says so in the log.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <random>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "tests/platform/prefs/prefs_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::CountAsideCopies;
using testing::ExecSql;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

std::string RandomBytes(size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(random() & 0xff);
    return bytes;
}

// A preferences file made by the store itself, then left as it is on disk.
void WriteGoodPrefs(const std::string& folder, int keys) {
    PrefsStore store(folder);
    for (int i = 0; i < keys; ++i) store.SetString("key" + std::to_string(i), std::string(300, char('a' + i % 26)));
}

struct BrokenFile {
    const char* name;
    std::function<void(const TempFolder&)> make;
};

const BrokenFile kBrokenFiles[] = {
    {"garbage bytes", [](const TempFolder& f) { WriteBytes(f.PrefsFile(), RandomBytes(8192)); }},
    {"a text file", [](const TempFolder& f) {
         std::string text;
         for (int i = 0; i < 200; ++i) text += "GameOpen=5\nHelpCounter=3\n";
         WriteBytes(f.PrefsFile(), text);
     }},
    {"garbage with a wal beside it", [](const TempFolder& f) {
         WriteBytes(f.PrefsFile(), RandomBytes(4096));
         WriteBytes(f.PrefsFile() + "-wal", RandomBytes(1000));
     }},
    {"a foreign sqlite schema", [](const TempFolder& f) {
         ExecSql(f.PrefsFile(), "CREATE TABLE highscores (name TEXT, score INTEGER);"
                                "INSERT INTO highscores VALUES ('ana', 10);");
     }},
    {"a prefs table with other columns", [](const TempFolder& f) {
         ExecSql(f.PrefsFile(), "CREATE TABLE prefs (id INTEGER PRIMARY KEY, name TEXT);"
                                "INSERT INTO prefs VALUES (1, 'x'); PRAGMA user_version = 1;");
     }},
    {"a newer schema version", [](const TempFolder& f) {
         WriteGoodPrefs(f.Path(), 3);
         ExecSql(f.PrefsFile(), "PRAGMA user_version = 7;");
     }},
    {"a truncated database", [](const TempFolder& f) {
         WriteGoodPrefs(f.Path(), 200);
         std::string bytes = ReadBytes(f.PrefsFile());
         WriteBytes(f.PrefsFile(), bytes.substr(0, bytes.size() / 2));
     }},
};

TEST(PrefsBrokenFile, IsMovedAsideWholeAndAFreshStoreStarts) {
    for (const BrokenFile& broken : kBrokenFiles) {
        SCOPED_TRACE(broken.name);
        TempFolder folder;
        broken.make(folder);
        const std::string original = ReadBytes(folder.PrefsFile());
        const bool hadWal = fs::exists(folder.PrefsFile() + "-wal");
        const std::string originalWal = hadWal ? ReadBytes(folder.PrefsFile() + "-wal") : "";

        {
            LogCapture log;
            PrefsStore store(folder.Path());
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(log.Contains("moved it to")) << "no log line saying where the file went";
            EXPECT_TRUE(store.SetInt("GameOpen", 1));
        }

        // Nothing lost: the broken file, and its WAL, are kept byte for byte.
        std::string aside = testing::FindAsideCopy(folder.Path());
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(ReadBytes(aside), original);
        if (hadWal) { EXPECT_EQ(ReadBytes(aside + "-wal"), originalWal); }

        // The fresh store persists and opens cleanly from now on.
        LogCapture log;
        PrefsStore reopened(folder.Path());
        EXPECT_EQ(reopened.GetInt("GameOpen"), 1);
        EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
        EXPECT_EQ(log.CountAt(LogLevel::Warning), 0);
    }
}

TEST(PrefsBrokenFile, APathThatIsAFolderIsMovedAside) {
    TempFolder folder;
    fs::create_directories(folder.PrefsFile() + "/inside");
    LogCapture log;
    PrefsStore store(folder.Path());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(log.Contains("not a regular file"));
    std::string aside = testing::FindAsideCopy(folder.Path());
    EXPECT_TRUE(fs::is_directory(aside + "/inside"));
}

TEST(PrefsBrokenFile, RepeatedBreakagesKeepEveryCopy) {
    TempFolder folder;
    for (int round = 0; round < 3; ++round) {
        WriteBytes(folder.PrefsFile(), "not a database, round " + std::to_string(round) + std::string(600, '#'));
        PrefsStore store(folder.Path());
        EXPECT_TRUE(store.IsPersistent());
    }
    EXPECT_EQ(CountAsideCopies(folder.Path()), 3);
}

TEST(PrefsBrokenFile, AnEmptyFileIsAFreshStore) {
    TempFolder folder;
    WriteBytes(folder.PrefsFile(), "");
    {
        LogCapture log;
        PrefsStore store(folder.Path());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(log.CountAt(LogLevel::Error), 0);
        EXPECT_TRUE(store.SetString("k", "v"));
    }
    EXPECT_EQ(CountAsideCopies(folder.Path()), 0);
    EXPECT_EQ(PrefsStore(folder.Path()).GetString("k"), "v");
}

// Rows of the right table that hold a value of the wrong shape are skipped
// one by one; the good rows load and the bad ones stay in the file.
TEST(PrefsBrokenFile, BadRowsAreSkippedAndGoodRowsKept) {
    TempFolder folder;
    { PrefsStore store(folder.Path()); store.SetInt("good int", 4); store.SetString("good string", "s"); store.SetFloat("good float", 0.5f); }
    ExecSql(folder.PrefsFile(),
            "INSERT INTO prefs VALUES ('int as text', 'int', 'seven');"
            "INSERT INTO prefs VALUES ('int too big', 'int', 4294967296);"
            "INSERT INTO prefs VALUES ('float as text', 'float', 'half');"
            "INSERT INTO prefs VALUES ('float too big', 'float', 1e300);"
            "INSERT INTO prefs VALUES ('string as blob', 'string', x'00ff');"
            "INSERT INTO prefs VALUES ('null value', 'string', NULL);"
            "INSERT INTO prefs VALUES ('unknown kind', 'bool', 1);"
            "INSERT INTO prefs VALUES ('int as float', 'int', 2.5);");
    const char* badKeys[] = {"int as text", "int too big", "float as text", "float too big",
                             "string as blob", "null value", "unknown kind", "int as float"};

    LogCapture log;
    PrefsStore store(folder.Path());
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"good float", "good int", "good string"}));
    EXPECT_EQ(store.GetInt("good int"), 4);
    for (const char* key : badKeys) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(log.Contains(std::string("skipped key '") + key + "'"));
        EXPECT_FALSE(store.HasKey(key));
    }
    EXPECT_EQ(CountAsideCopies(folder.Path()), 0);
    EXPECT_EQ(testing::QueryText(folder.PrefsFile(), "SELECT count(*) FROM prefs"), "11");

    // Writing a bad row's key replaces it with a good one.
    EXPECT_TRUE(store.SetInt("int as text", 7));
    store.Close();
    EXPECT_EQ(PrefsStore(folder.Path()).GetInt("int as text"), 7);
}

// A file whose pages are damaged: it is moved aside, and every value that
// could still be read is carried into the fresh file unchanged.
TEST(PrefsBrokenFile, ADamagedFileKeepsTheRowsThatStillRead) {
    TempFolder folder;
    const int keys = 300;
    WriteGoodPrefs(folder.Path(), keys);
    std::string bytes = ReadBytes(folder.PrefsFile());
    const size_t pageSize = 4096;
    ASSERT_GT(bytes.size(), 8 * pageSize);
    const size_t lastPage = bytes.size() - pageSize;
    for (size_t i = 0; i < 64; ++i) bytes[lastPage + i] = char(0xA5);
    WriteBytes(folder.PrefsFile(), bytes);

    size_t salvaged = 0;
    {
        LogCapture log;
        PrefsStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_TRUE(log.Contains("integrity check failed"));
        salvaged = store.Keys().size();
        EXPECT_GT(salvaged, 0u);
        EXPECT_LT(salvaged, size_t(keys));
    }
    PrefsStore store(folder.Path());
    EXPECT_EQ(store.Keys().size(), salvaged);
    for (const std::string& key : store.Keys()) {
        int i = std::stoi(key.substr(3));
        EXPECT_EQ(store.GetString(key), std::string(300, char('a' + i % 26))) << key;
    }
}

// The data folder cannot be created (its path is a file): the game still
// runs, with preferences in memory and one clear error line.
TEST(PrefsUnusableFolder, TheStoreWorksInMemory) {
    TempFolder folder;
    WriteBytes(folder.File("blocker"), "a file where the data folder should be");
    LogCapture log;
    PrefsStore store(folder.File("blocker") + "/data");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("in memory only"));
    EXPECT_FALSE(store.SetInt("GameOpen", 1));
    EXPECT_EQ(store.GetInt("GameOpen"), 1);
    EXPECT_EQ(ReadBytes(folder.File("blocker")), "a file where the data folder should be");
}

// A file held by another process is not broken: it is left alone, never
// moved aside, and this run keeps its preferences in memory.
TEST(PrefsUnusableFolder, AFileLockedByAnotherWriterIsLeftAlone) {
    TempFolder folder;
    { PrefsStore store(folder.Path()); store.SetInt("theirs", 1); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.PrefsFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                  "INSERT OR REPLACE INTO prefs VALUES ('theirs', 'int', 2);",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        PrefsStore store(folder.Path());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_TRUE(log.Contains("in memory only"));
    }
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(CountAsideCopies(folder.Path()), 0);
    EXPECT_EQ(PrefsStore(folder.Path()).GetInt("theirs"), 2);
}

} // namespace
} // namespace engine
