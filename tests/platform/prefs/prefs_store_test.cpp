// The preferences store's own behaviour: defaults, kinds, persistence.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "tests/platform/prefs/prefs_test_support.h"

namespace engine {
namespace {

using testing::TempFolder;

TEST(PrefsStore, AbsentKeysReadAsTheirDefaults) {
    TempFolder folder;
    PrefsStore store(folder.Path());
    // Without a file behind it the store would still hand out defaults, so this makes sure the
    // reads below concern a newly made file.
    ASSERT_TRUE(store.IsPersistent());

    EXPECT_EQ(store.GetInt("GroupItem_Hat", -1), -1);
    EXPECT_EQ(store.GetInt("GameOpen"), 0);
    EXPECT_EQ(store.GetFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(store.GetString("MoveGameCache"), "");
    EXPECT_EQ(store.GetString("TimeDelayInter", "now"), "now");
    EXPECT_FALSE(store.HasKey("GameOpen"));
    EXPECT_EQ(store.KeyKind("GameOpen"), PrefKind::None);
    EXPECT_TRUE(store.Keys().empty());
}

// Every kind read through every getter: only the kind written comes back.
TEST(PrefsStore, AKeyReadsOnlyAsTheKindItHolds) {
    TempFolder folder;
    PrefsStore store(folder.Path());
    ASSERT_TRUE(store.SetInt("i", 7));
    ASSERT_TRUE(store.SetFloat("f", 2.5f));
    ASSERT_TRUE(store.SetString("s", "42"));

    // Each row lists what the three getters must return. The entries -1, -1.0f and "default" are
    // the fallbacks passed below, so they mark the getters that must not find a value of their
    // kind.
    struct Case { const char* key; PrefKind kind; int asInt; float asFloat; const char* asString; };
    const Case cases[] = {
        {"i", PrefKind::Int, 7, -1.0f, "default"},
        {"f", PrefKind::Float, -1, 2.5f, "default"},
        {"s", PrefKind::String, -1, -1.0f, "42"}, // a numeric string is not an int
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store.HasKey(c.key));
        EXPECT_EQ(store.KeyKind(c.key), c.kind);
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(store.GetString(c.key, "default"), c.asString);
    }
}

TEST(PrefsStore, WritingAnotherKindReplacesTheValueAlsoOnDisk) {
    TempFolder folder;
    {
        PrefsStore store(folder.Path());
        store.SetInt("StoreData", 3);
        ASSERT_TRUE(store.SetString("StoreData", "{\"coins\":3}"));
        // The key exists but now holds a string, so the int getter falls back to its default
        // instead of returning the earlier 3.
        EXPECT_EQ(store.GetInt("StoreData", -1), -1);
    }
    // The first store was destroyed at the end of its block, so these answers come from the file.
    // A single entry in Keys() shows that the string took the place of the int.
    PrefsStore reopened(folder.Path());
    EXPECT_EQ(reopened.KeyKind("StoreData"), PrefKind::String);
    EXPECT_EQ(reopened.GetString("StoreData"), "{\"coins\":3}");
    EXPECT_EQ(reopened.Keys(), std::vector<std::string>{"StoreData"});
}

// Values at the edges of each kind, and keys that would break naive SQL or
// C-string handling, come back exactly after a reopen.
TEST(PrefsStore, ValuesSurviveAReopenExactly) {
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // stop at the NUL and hold just "a".
    const std::string withNul("a\0b", 3);
    // Longer than SQLite's largest page, 65536 bytes, so the value cannot fit in one page and has
    // to be put together again on reading.
    const std::string big(200000, 'x');
    // The literal's type picks the kind that is written: 0 is stored as an int, -0.0f as a float,
    // and std::string(...) as a string.
    struct Case { std::string key; PrefValue value; };
    const std::vector<Case> cases = {
        {"GameOpen", 1},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"zero", 0},
        {"third", 1.0f / 3.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"negative zero", -0.0f},
        {"empty string", std::string()},
        {"nul inside", withNul},
        {"emoji", std::string("\xF0\x9F\x90\xB6 ch\xC3\xB3")},
        {"big", big},
        {"", 5},                                 // the empty key is a key like any other
        {"'); DROP TABLE prefs; --", 9},
        {withNul, std::string("key with a nul")},
    };
    TempFolder folder;
    {
        PrefsStore store(folder.Path());
        for (const Case& c : cases) {
            // get_if gives null for a kind the value does not hold, so exactly one of the three
            // setters runs for each case.
            if (const int* i = std::get_if<int>(&c.value)) { EXPECT_TRUE(store.SetInt(c.key, *i)); }
            if (const float* f = std::get_if<float>(&c.value)) { EXPECT_TRUE(store.SetFloat(c.key, *f)); }
            if (const auto* s = std::get_if<std::string>(&c.value)) { EXPECT_TRUE(store.SetString(c.key, *s)); }
        }
    }
    PrefsStore store(folder.Path());
    // All the keys in the table differ, so a smaller count means that a key was lost or two were
    // merged, and a larger one that something extra appeared.
    EXPECT_EQ(store.Keys().size(), cases.size());
    for (const Case& c : cases) {
        SCOPED_TRACE("key '" + c.key + "'");
        // The fallbacks used below (12345, 12345.0f and "?") equal none of the stored values, so a
        // getter that misses cannot pass for one that found its value.
        ASSERT_EQ(store.KeyKind(c.key), KindOf(c.value));
        if (const int* i = std::get_if<int>(&c.value)) { EXPECT_EQ(store.GetInt(c.key, 12345), *i); }
        if (const float* f = std::get_if<float>(&c.value)) {
            float back = store.GetFloat(c.key, 12345.0f);
            EXPECT_EQ(back, *f);
            // -0.0f == 0.0f is true, so the equality check alone would accept a lost minus sign.
            EXPECT_EQ(std::signbit(back), std::signbit(*f));
        }
        if (const auto* s = std::get_if<std::string>(&c.value)) { EXPECT_EQ(store.GetString(c.key, "?"), *s); }
    }
}

TEST(PrefsStore, DeletesReachTheFile) {
    TempFolder folder;
    {
        PrefsStore store(folder.Path());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "three");
        EXPECT_TRUE(store.DeleteKey("b"));
        // Deleting a key that is absent counts as success, since the wanted state already holds.
        EXPECT_TRUE(store.DeleteKey("never written"));
        EXPECT_FALSE(store.HasKey("b"));
    }
    {
        PrefsStore store(folder.Path());
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
        EXPECT_TRUE(store.DeleteAll());
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_TRUE(store.SetInt("after", 1)); // the store stays usable
    }
    // The third opening reads what the second store left: "a" and "c" stayed deleted, and the
    // write made after DeleteAll was kept.
    PrefsStore store(folder.Path());
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"after"});
}

TEST(PrefsStore, NonFiniteFloatsAreRefusedAndChangeNothing) {
    TempFolder folder;
    {
        PrefsStore store(folder.Path());
        store.SetFloat("speed", 1.5f);
        for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()}) {
            // A new capture for each value, so every one of the three must log its own refusal and
            // cannot pass on the line of an earlier one.
            LogCapture log;
            EXPECT_FALSE(store.SetFloat("speed", bad));
            // "speed" checks that a refused write leaves the old value alone, "fresh" that it does
            // not create a key.
            EXPECT_FALSE(store.SetFloat("fresh", bad));
            EXPECT_TRUE(log.Contains("refused"));
        }
        EXPECT_EQ(store.GetFloat("speed"), 1.5f);
        EXPECT_FALSE(store.HasKey("fresh"));
    }
    // Reads the file again, since a refused value could have been kept out of memory and still
    // have reached the disk.
    PrefsStore store(folder.Path());
    EXPECT_EQ(store.GetFloat("speed"), 1.5f);
    EXPECT_FALSE(store.HasKey("fresh"));
}

TEST(PrefsStore, TheFileIsInWalMode) {
    TempFolder folder;
    PrefsStore store(folder.Path());
    store.SetInt("x", 1);
    // WAL mode is recorded in the database file itself, so QueryText's separate connection sees it
    // while the store is still open.
    EXPECT_EQ(testing::QueryText(folder.PrefsFile(), "PRAGMA journal_mode"), "wal");
}

TEST(PrefsStore, ADefaultStoreLivesInMemoryAndSaysSo) {
    PrefsStore store;
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.Path(), "");
    EXPECT_FALSE(store.SetInt("HelpCounter", 5)); // not durable...
    EXPECT_EQ(store.GetInt("HelpCounter", 3), 5); // ...but it holds for the run
    // The result tells whether the change is durable, not whether the key went away: it is false
    // here, yet the key is gone on the next line.
    EXPECT_FALSE(store.DeleteKey("HelpCounter"));
    EXPECT_FALSE(store.HasKey("HelpCounter"));
}

TEST(PrefsStore, CloseLeavesAnEmptyStoreInMemoryAndTheFileIntact) {
    TempFolder folder;
    PrefsStore store(folder.Path());
    store.SetInt("kept", 1);
    store.Close();
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("kept"));
    // Written while no file is attached. Opening the folder again must drop this key rather than
    // merge it into the file, so "kept" is the only one left.
    store.SetInt("memory only", 2);

    EXPECT_TRUE(store.Open(folder.Path()));
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"kept"});
}

} // namespace
} // namespace engine
