// The farm shop's stored "StoreData": any text reads as broken, short or
// sound; what reads as sound writes back to text that reads the same; and
// the shop's load always ends with a sound document of every produce,
// whether the bytes came as the stored value or as the scene's default.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "games/farm/store/store_data.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"

using namespace com::wrenlet::mirel::farm;

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

// A sound document: enough foods, counts within the shop's limits.
void RequireSound(const FarmData& d, int minFoods) {
    Require(int(d.foods.size()) >= minFoods);
    Require(d.coin >= 0 && d.coin <= StoreData::kMaxCoins);
    for (const Food& f : d.foods) Require(f.amount >= 0 && f.amount <= StoreData::kMaxAmount);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static bool quiet = (engine::SetLogToStderr(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int minFoods = StoreData::kProduceKinds;

    FarmData read;
    std::string why;
    StoreData::ReadResult r = StoreData::Read(text, minFoods, read, why);
    if (r != StoreData::ReadResult::Broken) {
        // Nothing is lost on the way back to text.
        FarmData again;
        std::string againWhy;
        Require(StoreData::Read(StoreData::Write(read), 0, again, againWhy) != StoreData::ReadResult::Broken);
        Require(again == read);
        if (r == StoreData::ReadResult::Short) {
            StoreData::Complete(read, StoreData::Fresh(), minFoods);
            RequireSound(read, minFoods);
        }
    }

    // As the stored value, with a sound default document.
    engine::PrefsStore stored;
    stored.SetString(StoreData::kKey, text);
    FarmData loaded = StoreData::Load(stored, StoreData::Write(StoreData::Fresh()), minFoods);
    RequireSound(loaded, minFoods);
    FarmData kept;
    Require(StoreData::Read(stored.GetString(StoreData::kKey), minFoods, kept, why) == StoreData::ReadResult::Ok);
    Require(kept == loaded);
    if (r == StoreData::ReadResult::Ok) Require(loaded == read); // a sound value is never replaced

    // As the scene's default document, with nothing stored yet.
    engine::PrefsStore empty;
    RequireSound(StoreData::Load(empty, text, minFoods), minFoods);
    return 0;
}
