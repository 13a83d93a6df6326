/*
 * Keeps the shop's coins and stock as JSON text in the preferences and repairs what it finds
 * there. Load puts the default document and then the stored text through Read, and the result
 * decides whether the text is used, completed or replaced; a repair is saved at once. AddCoins and
 * AddAmount clamp to the same limits that Read enforces, so their results can be stored and read
 * again.
 */
#include "games/farm/store/store_data.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"

namespace com::wrenlet::mirel::farm {

namespace {

// A shop document is a few hundred bytes; anything far larger, or nested
// deeper than an object of a list of objects, is not one (and is refused
// before the recursive parser sees it).
constexpr size_t kMaxTextBytes = 64 * 1024;
constexpr int kMaxDepth = 8;

// Counts open brackets in a plain loop, so deep nesting costs no stack. Brackets inside strings
// are skipped: {"a":"[[["} has depth 1. Whether the brackets match is left to the parser.
bool TooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') --depth;
    }
    return false;
}

// A whole number of 32 bits within [low, high]; why says what is wrong.
bool ReadInt(const nlohmann::json& j, const char* what, std::int64_t low, std::int64_t high, std::int32_t& out,
             std::string& why) {
    // The test looks at the kind of number, not its value: 5.0 is parsed as a floating point
    // number and refused.
    if (!j.is_number_integer()) {
        why = std::string(what) + " is not a whole number";
        return false;
    }
    std::int64_t v = 0;
    // The parser keeps non-negative whole numbers as unsigned. One above the signed 64-bit maximum
    // has to be caught before the cast, which would turn 2^64 - 1 into -1.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
            why = std::string(what) + " is out of range";
            return false;
        }
        v = std::int64_t(u);
    } else {
        v = j.get<std::int64_t>();
    }
    if (v < low || v > high) {
        why = std::string(what) + " " + std::to_string(v) + " is outside " + std::to_string(low) + ".." +
              std::to_string(high);
        return false;
    }
    // The callers' bounds all lie within 32 bits, so after the range test the cast loses nothing.
    out = std::int32_t(v);
    return true;
}

} // namespace

// The ordered JSON type keeps members as inserted; the plain one sorts them by name and would put
// amount before id.
std::string StoreData::Write(const FarmData& data) {
    nlohmann::ordered_json foods = nlohmann::ordered_json::array();
    for (const Food& f : data.foods) {
        nlohmann::ordered_json food;
        food["id"] = f.id;
        food["amount"] = f.amount;
        foods.push_back(std::move(food));
    }
    nlohmann::ordered_json doc;
    doc["coin"] = data.coin;
    doc["foods"] = std::move(foods);
    return doc.dump();
}

FarmData StoreData::Fresh(int foods) {
    FarmData data;
    data.coin = kFreshCoins;
    for (int i = 0; i < foods; ++i) data.foods.push_back({i, kFreshAmount});
    return data;
}

// Checks run from cheap to detailed: size, depth, syntax, shape, then members. The first fault
// ends the reading, so why names one problem and out may be left partly filled.
StoreData::ReadResult StoreData::Read(std::string_view text, int minFoods, FarmData& out, std::string& why) {
    out = {};
    if (text.empty()) {
        why = "the document is empty";
        return ReadResult::Broken;
    }
    if (text.size() > kMaxTextBytes) {
        why = "the document is " + std::to_string(text.size()) + " bytes long";
        return ReadResult::Broken;
    }
    if (TooDeep(text)) {
        why = "the document is nested too deeply";
        return ReadResult::Broken;
    }
    // The last argument turns exceptions off; text that does not parse gives a discarded value,
    // tested next.
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        why = "the document is not JSON";
        return ReadResult::Broken;
    }
    if (!doc.is_object()) {
        why = std::string("the document is ") + doc.type_name() + ", not an object";
        return ReadResult::Broken;
    }
    if (auto coin = doc.find("coin"); coin != doc.end())
        if (!ReadInt(*coin, "coin", 0, kMaxCoins, out.coin, why)) return ReadResult::Broken;
    if (auto foods = doc.find("foods"); foods != doc.end()) {
        if (!foods->is_array()) {
            why = "foods is not a list";
            return ReadResult::Broken;
        }
        for (size_t i = 0; i < foods->size(); ++i) {
            const nlohmann::json& entry = (*foods)[i];
            const std::string where = "foods[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                why = where + " is not an object";
                return ReadResult::Broken;
            }
            // An absent id or amount keeps the value a new Food starts with. Ids are checked for
            // range alone, not for order or duplicates, because the list position is the produce
            // index.
            Food food;
            if (auto id = entry.find("id"); id != entry.end())
                if (!ReadInt(*id, (where + ".id").c_str(), 0, std::numeric_limits<std::int32_t>::max(), food.id, why))
                    return ReadResult::Broken;
            if (auto amount = entry.find("amount"); amount != entry.end())
                if (!ReadInt(*amount, (where + ".amount").c_str(), 0, kMaxAmount, food.amount, why))
                    return ReadResult::Broken;
            out.foods.push_back(food);
        }
    }
    // This test comes last, so Short guarantees that what was read is sound and worth keeping.
    // Foods beyond minFoods are kept as well.
    if (int(out.foods.size()) < minFoods) {
        why = "the document holds " + std::to_string(out.foods.size()) + " of the " + std::to_string(minFoods) +
              " foods the shop needs";
        return ReadResult::Short;
    }
    return ReadResult::Ok;
}

// Appends by position and leaves the existing entries alone. With 7 foods in data, 8 in fallback
// and 10 needed, position 7 is copied from fallback, while 8 and 9 become fresh foods of 5 pieces.
void StoreData::Complete(FarmData& data, const FarmData& fallback, int minFoods) {
    while (int(data.foods.size()) < minFoods) {
        const size_t i = data.foods.size();
        data.foods.push_back(i < fallback.foods.size() ? fallback.foods[i] : Food{std::int32_t(i), kFreshAmount});
    }
}

FarmData StoreData::Load(engine::PrefsStore& prefs, std::string_view defaultText, int minFoods) {
    minFoods = std::max(minFoods, 0);
    FarmData fallback;
    std::string why;
    switch (Read(defaultText, minFoods, fallback, why)) {
    case ReadResult::Ok: break;
    case ReadResult::Short:
        engine::LogWarning("StoreData: the default document is short (" + why + "); fresh foods complete it");
        Complete(fallback, Fresh(minFoods), minFoods);
        break;
    case ReadResult::Broken:
        engine::LogError("StoreData: the default document is unusable (" + why + "); a fresh shop is used");
        // A fresh shop gets at least ten kinds, even when minFoods is 3.
        fallback = Fresh(std::max(minFoods, int(kProduceKinds)));
        break;
    }

    // From here on fallback holds at least minFoods foods, whatever the default document was like,
    // so each branch below can return it or complete from it.
    if (!prefs.HasKey(kKey)) {
        engine::Log("StoreData: nothing stored yet; the default document is written");
        Save(prefs, fallback);
        return fallback;
    }
    if (prefs.KeyKind(kKey) != engine::PrefKind::String) {
        engine::LogWarning("StoreData: the stored value is not text; it is replaced by the default document");
        prefs.DeleteKey(kKey);
        Save(prefs, fallback);
        return fallback;
    }
    const std::string text = prefs.GetString(kKey);
    FarmData data;
    switch (Read(text, minFoods, data, why)) {
    // A sound document is not written back. Unknown members stay in the stored text until the next
    // Save, which drops them.
    case ReadResult::Ok:
        engine::Log("StoreData: the stored shop is used");
        return data;
    case ReadResult::Short:
        engine::LogWarning("StoreData: " + why + "; the missing foods come from the default document");
        Complete(data, fallback, minFoods);
        Save(prefs, data);
        return data;
    case ReadResult::Broken:
        engine::LogWarning("StoreData: the stored document is broken (" + why + "); it is replaced by the default");
        prefs.DeleteKey(kKey);
        Save(prefs, fallback);
        return fallback;
    }
    return fallback;
}

// Load does not look at this result: if the write fails, the shop still runs on the data returned.
bool StoreData::Save(engine::PrefsStore& prefs, const FarmData& data) { return prefs.SetString(kKey, Write(data)); }

// With 999,999,990 coins, 3 pieces sold at 5 would give 1,000,000,005 and are cut to
// 1,000,000,000. A negative total ends at 0.
std::int32_t StoreData::AddCoins(std::int32_t coins, std::int64_t sold, std::int64_t price) {
    // Each factor is far below 2^31, so the product fits in 64 bits.
    const std::int64_t gained = std::clamp<std::int64_t>(sold, -kMaxAmount, kMaxAmount) *
                                std::clamp<std::int64_t>(price, -kMaxCoins, kMaxCoins);
    return std::int32_t(std::clamp<std::int64_t>(std::int64_t(coins) + gained, 0, kMaxCoins));
}

// The addend is clamped before the sum, so even an extreme 64-bit value cannot overflow it. An
// amount of 5 with -8 added gives 0.
std::int32_t StoreData::AddAmount(std::int32_t amount, std::int64_t added) {
    const std::int64_t sum = std::int64_t(amount) + std::clamp<std::int64_t>(added, -kMaxAmount, kMaxAmount);
    return std::int32_t(std::clamp<std::int64_t>(sum, 0, kMaxAmount));
}

} // namespace com::wrenlet::mirel::farm
