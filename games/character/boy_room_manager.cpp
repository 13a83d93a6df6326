/*
 * Hands out the uniform pieces in batches and ends the mode once no spot is left unfilled. OnStart
 * checks the scene's lists, then FirstBatch calls ShowStackItem, which moves pieces from
 * itemUniformBase to stackItem and sets them in the bar. UpdateActivedItem takes a piece out of
 * stackItem; when that leaves it empty, NextBatch refills the bar and looks at the spots. A
 * piece's ItemId doubles as its index in boxUniforms, so the order of that list matters.
 */
#include "games/character/boy_room_manager.h"

#include <algorithm>

#include "games/character/chapter_uniform.h"
#include "games/character/character_sound.h"
#include "games/character/item_drag.h"
#include "games/character/item_uniform.h"
#include "games/character/mode_fade.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/render/sprite_renderer.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(BoyRoomManager)
void BoyRoomManager::Describe(engine::TypeBuilder<BoyRoomManager>& t) {
    t.Field("chapterUniform", &BoyRoomManager::chapterUniform)
        .Field("itemPosition", &BoyRoomManager::itemPosition)
        .Field("itemUniformBase", &BoyRoomManager::itemUniformBase)
        .Field("boxUniforms", &BoyRoomManager::boxUniforms)
        .Field("nextMode", &BoyRoomManager::nextMode)
        .Field("loading", &BoyRoomManager::loading)
        .Operation("ShowStackItem", [](BoyRoomManager& m) { m.ShowStackItem(); })
        .Operation("DisActiveAllBox", [](BoyRoomManager& m) { m.DisActiveAllBox(); });
}

void BoyRoomManager::OnStart() {
    if (IsDuplicate()) return;
    if (itemPosition.empty() && !itemUniformBase.empty())
        engine::LogError("BoyRoomManager " + GetObject().Path() + ": the bar has no places, so its " +
                         std::to_string(itemUniformBase.size()) + " pieces can never be offered");
    // BoxOf finds a spot by index alone: if boxUniforms[2] carried another ItemId, piece 2 would
    // still be given that spot.
    for (size_t i = 0; i < boxUniforms.size(); ++i)
        if (boxUniforms[i] && boxUniforms[i]->ItemId() != int(i))
            engine::LogError("BoyRoomManager " + GetObject().Path() + ": boxUniforms[" + std::to_string(i) +
                             "] is the spot of piece " + std::to_string(boxUniforms[i]->ItemId()));
    for (auto& piece : itemUniformBase)
        if (piece && !BoxOf(piece->ItemId())) engine::LogError("BoyRoomManager: piece " + piece->GetObject().Name() + " has no spot; it is left out");
    StartRoutine(FirstBatch());
}

engine::Routine BoyRoomManager::FirstBatch() {
    co_await engine::Wait(kFirstBatch);
    ShowStackItem();
}

// Returns nullptr both for an id outside the list and for an entry whose handle is empty, so
// callers need only one test.
BoxUniform* BoyRoomManager::BoxOf(int id) const {
    if (id < 0 || id >= int(boxUniforms.size())) return nullptr;
    return boxUniforms[size_t(id)].Get();
}

void BoyRoomManager::ShowStackItem() {
    // A piece without a spot could never be put on; it is not offered.
    std::erase_if(itemUniformBase, [this](const engine::Handle<ItemUniform>& p) { return !p || !BoxOf(p->ItemId()); });
    // The smaller of pieces left and places: 5 pieces with 3 places give batches of 3, then 2,
    // then none.
    const size_t n = std::min(itemUniformBase.size(), itemPosition.size());
    if (n == 0) return;
    // Copy before erasing, since the erase drops these handles from the waiting list. The assign
    // replaces whatever stackItem held, so a call in mid-batch would stop counting the pieces
    // still in the bar.
    stackItem.assign(itemUniformBase.begin(), itemUniformBase.begin() + long(n));
    itemUniformBase.erase(itemUniformBase.begin(), itemUniformBase.begin() + long(n));
    for (size_t k = 0; k < n; ++k) {
        ItemUniform* piece = stackItem[k].Get();
        // Without a place in this slot the piece is shown where it already stands.
        if (itemPosition[k]) piece->GetObject().SetPosition(itemPosition[k]->Position());
        piece->GetObject().SetActive(true);
        piece->Actived();
    }
}

void BoyRoomManager::UpdateActivedItem(ItemUniform& itemUniform) {
    // Handles that have gone empty are dropped too, or a destroyed piece would keep the batch open
    // for good.
    std::erase_if(stackItem, [&](const engine::Handle<ItemUniform>& p) { return !p || p.Get() == &itemUniform; });
    if (CheckReloadItemBar()) StartRoutine(NextBatch());
}

engine::Routine BoyRoomManager::NextBatch() {
    co_await engine::Wait(kNextBatch);
    ShowStackItem();
    // The end is looked for only here, after the refill. The flag keeps a second NextBatch from
    // starting the fade again.
    if (CheckFinsihUniform() && !finishing) {
        finishing = true;
        StartRoutine(Finish());
    }
}

// Empty entries are passed over, so they cannot hold up the end of the mode.
bool BoyRoomManager::CheckFinsihUniform() const {
    for (const auto& box : boxUniforms)
        if (box && !box->IsActived()) return false;
    return true;
}

engine::Routine BoyRoomManager::Finish() {
    co_await engine::Wait(kFinishAfter);
    sound::Play(sound::kFanfare);
    FadeToNextMode(GetObject(), loading.Get(), nextMode.Get());
}

void BoyRoomManager::ActiveItemBox(int id) {
    if (BoxUniform* box = BoxOf(id)) box->SetCollider(true);
    else engine::LogWarning("BoyRoomManager: no spot for piece " + std::to_string(id));
}

void BoyRoomManager::DisActiveAllBox() {
    for (auto& box : boxUniforms)
        if (box) box->SetCollider(false);
}

void BoyRoomManager::SetItemActive(ItemUniform& item) {
    if (ChapterUniform* boy = chapterUniform.Get()) boy->ShowItem(item.ItemId());
}

} // namespace com::wrenlet::mirel::dance
