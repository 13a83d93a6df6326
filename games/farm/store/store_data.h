#pragma once
// The shop's stored state: FarmData (coins and the stock of each produce)
// and its document under the preference "StoreData", a compact JSON text
//   {"coin":100,"foods":[{"id":0,"amount":5},{"id":1,"amount":5},...]}
// with the members in that order and no white space.
//
// Reading is strict about what would hurt the shop and lenient about what
// would not: text that does not parse, is not an object, holds a value of
// the wrong kind, a negative count or one beyond the limits below is
// broken; unknown members are ignored; a missing "coin" reads as 0 and a
// missing or short "foods" list is short (the shop completes it from its
// default document, so the coins and stock it does hold are kept).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "games/farm/food.h"

namespace engine {
class PrefsStore;
}

namespace com::wrenlet::mirel::farm {

struct FarmData {
    std::int32_t coin = 0;
    std::vector<Food> foods; // the list position is the produce index
    bool operator==(const FarmData&) const = default;
};

// Price of one piece of a produce.
struct Agricultural {
    std::int32_t id = 0;
    std::int32_t price = 0;
};

class StoreData {
public:
    StoreData() = delete;

    static constexpr const char* kKey = "StoreData";
    // Customers ask for produce 0..9, so a document holds at least ten foods.
    static constexpr int kProduceKinds = 10;
    // Limits well inside 32 bits: sums of a sale or an unloading never wrap.
    static constexpr std::int32_t kMaxCoins = 1'000'000'000;
    static constexpr std::int32_t kMaxAmount = 1'000'000;
    static constexpr std::int32_t kFreshCoins = 100;
    static constexpr std::int32_t kFreshAmount = 5;

    enum class ReadResult { Ok, Short, Broken };

    // The compact document text.
    static std::string Write(const FarmData& data);
    // A fresh shop: 100 coins and `foods` produce (ids 0..) of 5 pieces each.
    static FarmData Fresh(int foods = kProduceKinds);
    // Parses text into out. Broken (why says what) leaves out unusable;
    // Short means fewer than minFoods foods, the rest being sound.
    static ReadResult Read(std::string_view text, int minFoods, FarmData& out, std::string& why);
    // Appends fallback's entries (or fresh ones past its end) until data
    // holds minFoods foods.
    static void Complete(FarmData& data, const FarmData& fallback, int minFoods);

    // The shop's load. The default document (scene data) is checked first;
    // an unusable one gives way to Fresh(minFoods). Then the stored value:
    // absent, the default is written; broken (or not text), it is deleted
    // and the default written; short, it is completed and written back.
    // Every replacement or repair is logged. Always returns a document of
    // at least minFoods sound foods.
    static FarmData Load(engine::PrefsStore& prefs, std::string_view defaultText, int minFoods);
    static bool Save(engine::PrefsStore& prefs, const FarmData& data);

    // coins + sold * price, kept within 0..kMaxCoins.
    static std::int32_t AddCoins(std::int32_t coins, std::int64_t sold, std::int64_t price);
    // amount + added, kept within 0..kMaxAmount.
    static std::int32_t AddAmount(std::int32_t amount, std::int64_t added);
};

} // namespace com::wrenlet::mirel::farm
