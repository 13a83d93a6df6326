/*
 * Feeds the dance mode with bubbles and passes taps on to the dancer. Stream calls Spawn at a
 * steady pace; Spawn copies the template, picks a dance, places the copy at the bottom near a side
 * and starts its rise through MoveAnimation. From there a bubble ends in one of two ways: its
 * sequence completes and destroys it, or a tap reaches ItemClick, which asks the dancer for the
 * dance with the bubble's id. Pictures and dances are matched by index, so their lists must keep
 * the same order.
 */
#include "games/character/dance_mode_manager.h"

#include "games/character/dance_chapter_controller.h"
#include "games/character/dance_item.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/render/sprite_codec.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::dance {

ENGINE_DEFINE_COMPONENT(DanceModeManager)
void DanceModeManager::Describe(engine::TypeBuilder<DanceModeManager>& t) {
    t.Field("chapterController", &DanceModeManager::chapterController)
        .Field("danceItemPB", &DanceModeManager::danceItemPB)
        .Field("parentDanceItem", &DanceModeManager::parentDanceItem)
        .Field("sprites", &DanceModeManager::sprites)
        .Field("timeSwarm", &DanceModeManager::timeSwarm)
        .Field("minY", &DanceModeManager::minY)
        .Field("maxY", &DanceModeManager::maxY)
        .Field("minX", &DanceModeManager::minX)
        .Field("maxX", &DanceModeManager::maxX)
        .Field("maxStack", &DanceModeManager::maxStack)
        .Operation("PlayDance", [](DanceModeManager& m, int id) { m.PlayDance(id); });
}

void DanceModeManager::OnStart() {
    // A second manager must not start a stream of its own, or bubbles would come twice as often.
    if (IsDuplicate()) return;
    if (const DanceChapterController* dancer = chapterController.Get()) {
        // A picture without a dance behind it would pop and do nothing.
        if (sprites.size() > dancer->danceAnimation.size())
            engine::LogWarning("DanceModeManager: " + std::to_string(sprites.size()) + " pictures but " +
                               std::to_string(dancer->danceAnimation.size()) + " dances; the extra pictures are left out");
    } else {
        engine::LogError("DanceModeManager " + GetObject().Path() + " has no dancer");
    }
    StartRoutine(Stream());
}

engine::Routine DanceModeManager::Stream() {
    while (true) {
        // Spawning comes before the wait, so the first bubble doesn't take a second to appear.
        Spawn();
        co_await engine::Wait(kEvery);
    }
}

// Picks a side by an even draw, then a place within half the space from that side. With min -7,
// max 7 and space 3, the result lies between -7 and -5.5 or between 5.5 and 7, which leaves the
// middle free for the dancer.
float DanceModeManager::GetRandomWithSpace(float min, float max, float space) {
    const float r = engine::Rng().Range(0.0f, 1.0f);
    const float half = space / 2;
    return r > 0.5f ? engine::Rng().Range(min, min + half) : engine::Rng().Range(max - half, max);
}

// An index outside the list gives an empty sprite instead of reading past the end.
engine::Sprite DanceModeManager::GetSprite(int index) const {
    return index >= 0 && index < int(sprites.size()) ? sprites[size_t(index)] : engine::Sprite{};
}

DanceItem* DanceModeManager::Spawn() {
    int dances = int(sprites.size());
    // The smaller count is the limit, so a drawn id is valid in both lists: 6 pictures and 4
    // dances give ids 0 to 3. Without a dancer the pictures alone decide.
    if (const DanceChapterController* dancer = chapterController.Get())
        dances = std::min(dances, int(dancer->danceAnimation.size()));
    if (dances <= 0 || !danceItemPB) {
        // Told once only, since the stream comes back here each second.
        if (!warnedNoPictures) engine::LogWarning("DanceModeManager: no bubble or no dance picture; no bubbles come");
        warnedNoPictures = true;
        return nullptr;
    }
    engine::Object* copy = GetWorld()->Instantiate(*danceItemPB, parentDanceItem.Get());
    auto* bubble = copy->GetComponent<DanceItem>();
    if (!bubble) {
        engine::LogError("DanceModeManager: the bubble template has no DanceItem");
        // The copy already exists in the world, so it has to be removed before giving up.
        GetWorld()->Destroy(copy);
        return nullptr;
    }
    const int id = engine::Rng().Range(0, dances);
    bubble->Init(id, sprites[size_t(id)]);
    copy->SetPosition({GetRandomWithSpace(minX, maxX, kEdgeSpace), minY, 0});
    // Set before the bubble is offered for touch, so that a tap finds its callback in place.
    bubble->onClick = engine::WeakCall(this, [](DanceModeManager& m, DanceItem& item) { m.ItemClick(item); });
    MoveAnimation(*bubble, maxY);
    toolkit::NextTouch::Tap(*bubble, *copy);
    return bubble;
}

void DanceModeManager::MoveAnimation(DanceItem& item, float y) {
    engine::Object* o = &item.GetObject();
    o->SetActive(true);
    // The completion runs seconds later, when the object may be gone, so it keeps a handle and
    // tests it rather than a bare pointer.
    engine::Handle<engine::Object> h(o);
    // The upper bound is not included: 3 or 4.
    const int wobbles = engine::Rng().Range(3, 5);
    // With y at 4 the bubble stops somewhere between 2.5 and 4. Making the object the target of
    // the sequence is what lets a tapped bubble kill it by object.
    engine::Sequence::Create()
        .Append(engine::Tween::MoveY(o, engine::Rng().Range(y - kTopBand, y), engine::Rng().Range(kRiseMin, kRiseMax))
                    .SetEase(engine::Ease::Linear))
        .Append(engine::Tween::PunchScale(o, engine::Vec3{kWobble, 0, 0}, 1, 1, 1).SetLoops(wobbles))
        .SetTarget(o)
        .OnComplete([h] {
            // A bubble nobody tapped is gone, not kept hidden.
            if (h) h->GetWorld()->Destroy(h.Get());
        });
}

void DanceModeManager::ItemClick(DanceItem& item) {
    engine::Log(item.GetObject().Name());
    PlayDance(item.ItemId());
}

void DanceModeManager::PlayDance(int id) {
    // The dancer's answer is not used: a bubble tapped during a dance still pops, but its dance is
    // dropped.
    if (DanceChapterController* dancer = chapterController.Get()) dancer->PlayDance(id);
}

} // namespace com::wrenlet::mirel::dance
