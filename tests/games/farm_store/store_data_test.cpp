// The "StoreData" document: its exact text, reading it back, and every kind
// of broken or short document the shop may find stored.
#include <string>

#include <gtest/gtest.h>

#include "games/farm/store/store_data.h"
#include "games/farm/store/store_manager.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"

namespace {

using namespace com::wrenlet::mirel::farm;

// Checks StoreData in two rounds. The first calls Write, Read, AddCoins and AddAmount directly,
// with Read sorting a document into Ok, Short or Broken. The second runs Load on an in-memory
// store and looks at the result, the text left under the key and the log: a sound document stays,
// a short one is completed and a broken one gives way to the default. kFresh is both the text
// expected of a fresh shop and the default handed to Load, so it has to change together with
// StoreData::Fresh().
const std::string kFresh =
    R"({"coin":100,"foods":[{"id":0,"amount":5},{"id":1,"amount":5},{"id":2,"amount":5},{"id":3,"amount":5},)"
    R"({"id":4,"amount":5},{"id":5,"amount":5},{"id":6,"amount":5},{"id":7,"amount":5},{"id":8,"amount":5},)"
    R"({"id":9,"amount":5}]})";

// Builds a foods list with ids 0 to n-1, all with the same amount: Foods(2, 3) gives
// [{"id":0,"amount":3},{"id":1,"amount":3}], and n = 0 gives [].
std::string Foods(int n, int amount = 5) {
    std::string s = "[";
    // The std::string around the first literal is needed, because the separator before it is a
    // plain char pointer and two of those cannot be added.
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"amount":)" + std::to_string(amount) + "}";
    return s + "]";
}

// The comparison is byte for byte, so an added space or a changed member order fails here even if
// the document would still read back.
TEST(StoreDataText, PrintDataIsTheCompactFreshShop) {
    EXPECT_EQ(StoreManager::PrintData(), kFresh);
    EXPECT_EQ(StoreData::Write(StoreData::Fresh()), kFresh);
}

TEST(StoreDataText, WriteKeepsMemberOrderAndReadsBack) {
    FarmData data{1234, {{0, 7}, {1, 0}, {2, 999999}}};
    const std::string text = StoreData::Write(data);
    EXPECT_EQ(text, R"({"coin":1234,"foods":[{"id":0,"amount":7},{"id":1,"amount":0},{"id":2,"amount":999999}]})");
    FarmData back;
    std::string why;
    // The count has to be 3 to match the document; three foods read against a count of 10 come
    // back as Short.
    ASSERT_EQ(StoreData::Read(text, 3, back, why), StoreData::ReadResult::Ok) << why;
    EXPECT_EQ(back, data);
}

TEST(StoreDataText, UnknownMembersAndWhiteSpaceAreFine) {
    FarmData back;
    std::string why;
    // Here foods stands before coin, the reverse of what Write produces, so reading must go by
    // member name and not by position.
    const std::string text = "{ \"version\": 2, \"foods\": " + Foods(10, 3) + ", \"coin\": 42, \"extra\": [1,2] }";
    ASSERT_EQ(StoreData::Read(text, 10, back, why), StoreData::ReadResult::Ok) << why;
    EXPECT_EQ(back.coin, 42);
    EXPECT_EQ(back.foods.size(), 10u);
    EXPECT_EQ(back.foods[9].amount, 3);
}

// Documents the shop must not use as they are.
TEST(StoreDataText, BrokenDocumentsAreRefusedWithAReason) {
    // The brackets are balanced, so this is valid JSON 100000 levels deep; a reader that recursed
    // without a limit could run out of stack on it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Several numbers are picked for what a careless conversion would do: id 4294967296 is 2 to
    // the power of 32 and would wrap to the valid id 0 in 32 bits.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"null", "null"},
        {"not json", "{coin:100"},
        {"cut short", kFresh.substr(0, kFresh.size() / 2)},
        {"a list", "[]"},
        {"a string", "\"StoreData\""},
        {"a number", "100"},
        {"negative coins", R"({"coin":-1,"foods":)" + Foods(10) + "}"},
        {"coins beyond the limit", R"({"coin":2000000000,"foods":)" + Foods(10) + "}"},
        {"coins beyond 64 bits", R"({"coin":99999999999999999999,"foods":)" + Foods(10) + "}"},
        {"coins as text", R"({"coin":"100","foods":)" + Foods(10) + "}"},
        {"coins as a fraction", R"({"coin":2.5,"foods":)" + Foods(10) + "}"},
        {"coins null", R"({"coin":null,"foods":)" + Foods(10) + "}"},
        {"foods not a list", R"({"coin":1,"foods":{"id":0}})"},
        {"foods null", R"({"coin":1,"foods":null})"},
        {"a food not an object", R"({"coin":1,"foods":[5]})"},
        {"negative stock", R"({"coin":1,"foods":[{"id":0,"amount":-3}]})"},
        {"stock beyond the limit", R"({"coin":1,"foods":[{"id":0,"amount":1000001}]})"},
        {"negative id", R"({"coin":1,"foods":[{"id":-1,"amount":3}]})"},
        {"id beyond 32 bits", R"({"coin":1,"foods":[{"id":4294967296,"amount":3}]})"},
        {"nested without end", deep},
        {"far too long", R"({"coin":1,"pad":")" + std::string(70000, 'a') + R"("})"},
    };
    for (const auto& c : cases) {
        FarmData out;
        std::string why;
        // Broken has to win over Short: the one-food cases also lack nine of the ten foods, and
        // the overlong text would be merely Short if its length were ignored, since unknown
        // members are accepted.
        EXPECT_EQ(StoreData::Read(c.text, 10, out, why), StoreData::ReadResult::Broken) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

// Missing parts are not errors: an absent coin reads as 0, and an entry without members still
// counts, so [{},{}] gives two foods.
TEST(StoreDataText, ShortDocumentsKeepWhatTheyHold) {
    const struct {
        const char* what;
        std::string text;
        int coin;
        size_t foods;
    } cases[] = {
        {"empty object", "{}", 0, 0},
        {"coins only", R"({"coin":5})", 5, 0},
        {"three foods", R"({"coin":70,"foods":)" + Foods(3, 2) + "}", 70, 3},
        {"empty list", R"({"coin":9,"foods":[]})", 9, 0},
        {"foods without members", R"({"coin":1,"foods":[{},{}]})", 1, 2},
    };
    for (const auto& c : cases) {
        FarmData out;
        std::string why;
        EXPECT_EQ(StoreData::Read(c.text, 10, out, why), StoreData::ReadResult::Short) << c.what;
        EXPECT_EQ(out.coin, c.coin) << c.what;
        EXPECT_EQ(out.foods.size(), c.foods) << c.what;
    }
}

TEST(StoreDataText, SumsStayWithinTheLimits) {
    // The last two arguments are multiplied before being added: 10 + 3 * 4 = 22.
    EXPECT_EQ(StoreData::AddCoins(10, 3, 4), 22);
    EXPECT_EQ(StoreData::AddCoins(StoreData::kMaxCoins - 1, 1000000, 1000000), StoreData::kMaxCoins);
    // The product is about 4.6e18, which fits in 64 bits but not in 32, so the sum must be formed
    // in the wide type before it is capped.
    EXPECT_EQ(StoreData::AddCoins(StoreData::kMaxCoins, 2147483647LL, 2147483647LL), StoreData::kMaxCoins);
    // 5 - 10 * 1 would be -5; the result stops at 0.
    EXPECT_EQ(StoreData::AddCoins(5, -10, 1), 0);
    EXPECT_EQ(StoreData::AddAmount(3, 4), 7);
    EXPECT_EQ(StoreData::AddAmount(StoreData::kMaxAmount, 5), StoreData::kMaxAmount);
    EXPECT_EQ(StoreData::AddAmount(2, -5), 0);
}

// ---- loading from the preferences ------------------------------------------------------

class StoreDataLoad : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so stored documents don't carry over; a loop inside
    // one test has to reset what it reuses.
    engine::PrefsStore prefs; // in memory
    engine::LogCapture logs;
    std::string Stored() const { return prefs.GetString(StoreData::kKey); }
};

TEST_F(StoreDataLoad, NothingStoredWritesTheDefault) {
    const FarmData data = StoreData::Load(prefs, kFresh, 10);
    EXPECT_EQ(data, StoreData::Fresh());
    EXPECT_EQ(Stored(), kFresh);
}

TEST_F(StoreDataLoad, ASoundDocumentIsUsedAsItIs) {
    // The coins and amounts differ from the default's 100 and 5, so the values checked below can
    // only come from the stored document.
    const std::string doc = R"({"coin":321,"foods":)" + Foods(10, 1) + "}";
    prefs.SetString(StoreData::kKey, doc);
    const FarmData data = StoreData::Load(prefs, kFresh, 10);
    EXPECT_EQ(data.coin, 321);
    EXPECT_EQ(data.foods[4].amount, 1);
    EXPECT_EQ(Stored(), doc);
    EXPECT_EQ(logs.CountAt(engine::LogLevel::Warning), 0);
}

// One bad value discards the whole document, including coins that are valid, as in the case with
// coin 1 and amount -2.
TEST_F(StoreDataLoad, BrokenStoredDocumentsAreReplacedByTheDefault) {
    for (const std::string bad : {"", "null", "{\"coin\":", R"({"coin":-5,"foods":[]})",
                                  R"({"coin":1,"foods":[{"id":0,"amount":-2}]})", "[1,2,3]"}) {
        prefs.SetString(StoreData::kKey, bad);
        // Without this, the message logged for an earlier document would satisfy the check for a
        // later one.
        logs.Clear();
        const FarmData data = StoreData::Load(prefs, kFresh, 10);
        EXPECT_EQ(data, StoreData::Fresh()) << bad;
        EXPECT_EQ(Stored(), kFresh) << bad;
        EXPECT_TRUE(logs.Contains("replaced by the default")) << bad;
    }
}

TEST_F(StoreDataLoad, AValueOfAnotherKindIsReplacedToo) {
    prefs.SetInt(StoreData::kKey, 7);
    EXPECT_EQ(StoreData::Load(prefs, kFresh, 10), StoreData::Fresh());
    // The key must change from an integer to a string, or the next launch would meet the wrong
    // kind again.
    EXPECT_EQ(prefs.KeyKind(StoreData::kKey), engine::PrefKind::String);
    EXPECT_EQ(Stored(), kFresh);
}

TEST_F(StoreDataLoad, AShortDocumentKeepsItsCoinsAndStockAndIsCompleted) {
    prefs.SetString(StoreData::kKey, R"({"coin":480,"foods":[{"id":0,"amount":0},{"id":1,"amount":9}]})");
    // Asking for 12 foods brings in all three sources: 0 and 1 from the stored text, 2 to 9 from
    // the default, 10 and 11 from the fresh shop.
    const FarmData data = StoreData::Load(prefs, kFresh, 12);
    EXPECT_EQ(data.coin, 480);
    ASSERT_EQ(data.foods.size(), 12u);
    // A stored amount of 0 means sold out and must not be refilled to 5.
    EXPECT_EQ(data.foods[0].amount, 0);
    EXPECT_EQ(data.foods[1].amount, 9);
    EXPECT_EQ(data.foods[2], (Food{2, 5}));  // from the default document
    EXPECT_EQ(data.foods[11], (Food{11, 5})); // past the default's end: fresh
    EXPECT_TRUE(logs.Contains("the missing foods come from the default document"));
    EXPECT_EQ(Stored(), StoreData::Write(data)); // repaired once, for good
}

TEST_F(StoreDataLoad, AnUnusableDefaultGivesWayToAFreshShop) {
    for (const std::string badDefault : {"", "not json", "{\"coin\":-100}"}) {
        // The previous pass left a sound document under the key, and with that in place the bad
        // default would not be needed.
        prefs.DeleteAll();
        logs.Clear();
        const FarmData data = StoreData::Load(prefs, badDefault, 10);
        EXPECT_EQ(data, StoreData::Fresh()) << badDefault;
        EXPECT_EQ(Stored(), kFresh) << badDefault;
        EXPECT_EQ(logs.CountAt(engine::LogLevel::Error), 1) << badDefault;
    }
}

// A short default is still used: its 50 coins and single food stay, and the other nine foods are
// filled in with 5 each.
TEST_F(StoreDataLoad, AShortDefaultIsCompleted) {
    const FarmData data = StoreData::Load(prefs, R"({"coin":50,"foods":[{"id":0,"amount":1}]})", 10);
    EXPECT_EQ(data.coin, 50);
    ASSERT_EQ(data.foods.size(), 10u);
    EXPECT_EQ(data.foods[0].amount, 1);
    EXPECT_EQ(data.foods[9], (Food{9, 5}));
}

TEST_F(StoreDataLoad, RemovingTheKeyRestoresTheDefault) {
    prefs.SetString(StoreData::kKey, R"({"coin":999,"foods":)" + Foods(10, 0) + "}");
    // This first load shows that the stored 999 is in use, so the default seen after the deletion
    // is a real change.
    EXPECT_EQ(StoreData::Load(prefs, kFresh, 10).coin, 999);
    prefs.DeleteKey(StoreData::kKey);
    EXPECT_EQ(StoreData::Load(prefs, kFresh, 10), StoreData::Fresh());
}

} // namespace
