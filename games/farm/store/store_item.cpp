/*
 * Shows a shelf's stock and plays the arrival of new pieces. AddEFfect counts the pieces in
 * AddList as pending, which lowers the label, and starts EffectIE, which sends them off one by
 * one. Each Land takes one off pending, so the label climbs back to the stock.
 */
#include "games/farm/store/store_item.h"

#include <algorithm>

#include "games/farm/farm_sound.h"
#include "games/farm/food_codec.h"
#include "games/farm/store/store_text.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"

namespace com::wrenlet::mirel::farm {

namespace {
constexpr int kLandSound = 11;
constexpr float kPieceGoneSeconds = 5;
} // namespace

ENGINE_DEFINE_COMPONENT(StoreItem)
void StoreItem::Describe(engine::TypeBuilder<StoreItem>& t) {
    t.Field("AmountText", &StoreItem::AmountText);
}

void StoreItem::OnStart() { mapTranform = Label()->Position(); }

void StoreItem::Init(const Food& data) { SetData(data); }

void StoreItem::SetData(const Food& data) {
    _data = data;
    DataChangle();
}

void StoreItem::DataChangle() {
    // A stock of 7 with 3 pieces in flight shows 4, then 5, 6 and 7 as they land.
    _amount = std::max(0, _data.amount - pending);
    ShowAmount();
}

void StoreItem::ShowAmount() { StoreText::Set(Label(), StoreText::Count(_amount)); }

void StoreItem::AddEFfect() {
    if (AddList.empty()) return;
    pending += int(AddList.size());
    DataChangle();
    StartRoutine(EffectIE());
}

engine::Routine StoreItem::EffectIE() {
    std::vector<engine::Handle<engine::Object>> pieces;
    // Pieces added to AddList after this swap wait for the next AddEFfect call.
    pieces.swap(AddList);
    for (size_t i = 0; i < pieces.size(); ++i) {
        engine::Object* piece = pieces[i].Get();
        // A piece that is already gone will not land, so it leaves pending here; otherwise the
        // label would stay one short.
        if (!piece) {
            pending = std::max(0, pending - 1);
            DataChangle();
            continue;
        }
        piece->SetParent(nullptr, true);
        startPos = piece->Position();
        highPos = startPos + engine::Vec3(0, kRise, 0);
        mapTranform = Label()->Position();
        endPos = mapTranform + engine::Vec3(-kLabelGap, 0, 0);
        const float d = engine::Rng().Range(0.8f, 1.2f);
        // The callback keeps a handle because the piece may vanish in flight. Land accepts null
        // and still updates the count.
        engine::Handle<engine::Object> pieceHandle(piece);
        engine::Tween::Path(piece, {{startPos.XY(), highPos.XY(), endPos.XY()}}, d)
            .OnComplete(engine::WeakCall(this, [pieceHandle](StoreItem& self) { self.Land(pieceHandle.Get()); }));
        engine::Tween::Scale(piece, kLandScale, d).SetEase(engine::Ease::OutSine);
        if (i + 1 < pieces.size()) co_await engine::Wait(engine::Rng().Range(0.2f, 0.5f));
    }
}

void StoreItem::Land(engine::Object* piece) {
    FarmSound::PlaySoundUI(kLandSound);
    pending = std::max(0, pending - 1);
    DataChangle();
    engine::Object* label = Label();
    // Landings can be closer together than the 0.3 s punch. The running one is finished first, so
    // the next starts from the label's resting scale.
    engine::Tween::Kill(label, true);
    engine::Tween::PunchScale(label, {0.05f, 0.05f, 0.05f}, {.seconds = 0.3f, .vibrato = 1});
    if (piece) {
        piece->SetActive(false);
        GetWorld()->Destroy(piece, kPieceGoneSeconds);
    }
}

} // namespace com::wrenlet::mirel::farm
