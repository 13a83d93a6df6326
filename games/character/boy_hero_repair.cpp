/*
 * Leads a hero through a list of problems, one repair at a time. ActiveStep picks the next problem
 * present and Offer shows its bubble and makes it tappable. TakeMessage turns the problem's
 * message into a repair kind, and Start lets it through only for the problem on its turn.
 * RepairRoutine then plays the repair, moves curStep on and calls ActiveStep again, until the list
 * runs out and Win fades to the next mode. curStep and repairing together decide which tap is
 * accepted.
 */
#include "games/character/boy_hero_repair.h"

#include <array>
#include <utility>

#include "games/character/chapter_bubble.h"
#include "games/character/character_sound.h"
#include "games/character/mode_fade.h"
#include "games/character/repair_item.h"
#include "platform/anim/skeleton.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "toolkit/next_touch.h"

namespace com::wrenlet::mirel::dance {

namespace {

// Both IsRepairName and TakeMessage search this table, so the start-up check reports just the
// names that would fall back to Plain. The size must match the entries: a larger one would leave
// null names, which cannot be compared with a string.
constexpr std::array<std::pair<const char*, BoyHeroRepair::Repair>, 6> kRepairs{{
    {"PlayFire", BoyHeroRepair::Repair::Fire},
    {"PlayHydrant", BoyHeroRepair::Repair::Hydrant},
    {"PlayHole", BoyHeroRepair::Repair::Hole},
    {"PlayThungRac", BoyHeroRepair::Repair::Rubbish},
    {"PlayXenoi", BoyHeroRepair::Repair::Pram},
    {"PlayCat", BoyHeroRepair::Repair::Cat},
}};

// Lifting and carrying take 1 + 1.5 = 2.5 s together, the same as the wait at the end of the Cat
// repair. Change them together, or the hero rests before the cat has landed or stands waiting
// after it.
constexpr float kCarryUp = 1;
constexpr float kCarryUpSeconds = 1;
constexpr float kCarrySeconds = 1.5f;

void Show(engine::Object* obj, bool on) {
    if (obj) obj->SetActive(on);
}

} // namespace

ENGINE_DEFINE_COMPONENT(BoyHeroRepair)
void BoyHeroRepair::Describe(engine::TypeBuilder<BoyHeroRepair>& t) {
    t.Field("boyChapter", &BoyHeroRepair::boyChapter)
        .Field("boySkeleton", &BoyHeroRepair::boySkeleton)
        .Field("targetTo", &BoyHeroRepair::targetTo)
        .Field("iconSprites", &BoyHeroRepair::iconSprites)
        .Field("repairItems", &BoyHeroRepair::repairItems)
        .Field("chapterBubble", &BoyHeroRepair::chapterBubble)
        .Field("loading", &BoyHeroRepair::loading)
        .Field("nextMode", &BoyHeroRepair::nextMode)
        .Field("catMove", &BoyHeroRepair::catMove)
        .Operation("ActiveStep", [](BoyHeroRepair& b) { b.ActiveStep(); })
        .Operation("PlaySkill", [](BoyHeroRepair& b) { b.PlaySkill(); });
}

void BoyHeroRepair::OnStart() {
    if (IsDuplicate()) return;
    CheckItems();
    StartRoutine(FirstOffer());
}

// Reports setup mistakes before the first offer and repairs just one of them, the early tappable
// state. Problems are numbered from 1 in the log.
void BoyHeroRepair::CheckItems() const {
    for (size_t i = 0; i < repairItems.size(); ++i) {
        RepairItem* item = repairItems[i].Get();
        const std::string which = "BoyHeroRepair: problem " + std::to_string(i + 1);
        if (!item) {
            engine::LogError(which + " is missing; it is passed over");
            continue;
        }
        // A problem tappable before its turn would run its repair out of order.
        if (item->collider2d && item->collider2d->Enabled()) {
            engine::LogWarning(which + " (" + item->GetObject().Name() + ") starts tappable; it waits for its turn");
            item->collider2d->SetEnabled(false);
        }
        if (!IsRepairName(item->methodMessage))
            engine::LogError(which + " (" + item->GetObject().Name() + ") asks for \"" + item->methodMessage +
                             "\", which is no repair; it gets the plain one");
    }
}

engine::Routine BoyHeroRepair::FirstOffer() {
    co_await engine::Wait(kFirstOffer);
    ActiveStep();
}

void BoyHeroRepair::ActiveStep() {
    // Cleared here and not in RepairRoutine, so taps stay refused through the rest after a repair.
    repairing = false;
    while (curStep < int(repairItems.size()) && !repairItems[size_t(curStep)]) ++curStep;
    // With problems A, missing, C, the step after A moves from 1 to 2 and offers C, whose icon is
    // also the one at index 2. An empty list goes straight to Win.
    if (curStep >= int(repairItems.size())) {
        StartRoutine(Win());
        return;
    }
    StartRoutine(Offer(curStep));
}

engine::Routine BoyHeroRepair::Offer(int step) {
    co_await engine::Wait(kBubbleAfter);
    ChapterBubble* asker = chapterBubble.Get();
    if (asker) asker->PlayAnimation("textbox", true);
    if (asker && asker->bubble) asker->bubble->Show(GetIconSprite());
    // The problem can be tapped only once its bubble shows: a tap before
    // would hide a bubble that then opens over the whole repair.
    if (RepairItem* item = step < int(repairItems.size()) ? repairItems[size_t(step)].Get() : nullptr) {
        item->Active();
        toolkit::NextTouch::Tap(*this, item->GetObject());
    }
    co_await engine::Wait(kTalkSeconds);
    // The bubble's owner is fetched again because it may have gone during the wait. The problem
    // can be tapped while the talk still runs, and the return to idle happens either way.
    if (ChapterBubble* a = chapterBubble.Get()) a->PlayAnimation("idle", true);
}

bool BoyHeroRepair::IsRepairName(const std::string& method) {
    for (auto& [name, kind] : kRepairs)
        if (method == name) return true;
    return false;
}

// The result tells the caller whether a repair really began; a problem tapped out of turn gets
// false, whatever its name.
bool BoyHeroRepair::TakeMessage(const std::string& method, RepairItem& item) {
    for (auto& [name, kind] : kRepairs)
        if (method == name) return Start(kind, item);
    // A problem with no known repair still gets one, so the game goes on.
    engine::LogError("BoyHeroRepair: \"" + method + "\" is no repair; " + item.GetObject().Name() + " gets the plain one");
    return Start(Repair::Plain, item);
}

bool BoyHeroRepair::Start(Repair kind, RepairItem& item) {
    // curStep still points at this problem while it is being repaired, so repairing is what
    // refuses a second tap on it.
    const bool itsTurn = !repairing && curStep < int(repairItems.size()) && repairItems[size_t(curStep)] == &item;
    if (!itsTurn) {
        engine::LogWarning("BoyHeroRepair: " + item.GetObject().Name() + " is not the problem on its turn; ignored");
        return false;
    }
    // Set before the routine starts, so no other repair can begin during its first wait.
    repairing = true;
    toolkit::NextTouch::Clear(*this);
    StartRoutine(RepairRoutine(kind, &item));
    if (ChapterBubble* asker = chapterBubble.Get(); asker && asker->bubble) asker->bubble->Hiden();
    return true;
}

// The item is held by handle and checked again after the waits, as it may go away in between. The
// waits and the step forward run without it, so the game does not stall on a lost item.
engine::Routine BoyHeroRepair::RepairRoutine(Repair kind, engine::Handle<RepairItem> item) {
    engine::Log("Object :" + (item ? item->GetObject().Name() : std::string("(gone)")));
    co_await engine::Wait(0.1f);
    PlayAnimation("skill", true);
    co_await engine::Wait(kSkillSeconds);
    if (item) Show(item->EffectRepair(), true);
    // The cases differ in their animations and in how long they hold the skill pose: Fire waits 1
    // + 1 = 2 s in all, Hydrant 1 + 1.2 + 0.2 = 2.4 s and Hole 0.3 + 4 = 4.3 s.
    switch (kind) {
    case Repair::Fire:
        co_await engine::Wait(1);
        if (item) item->PlayAnimation("damchay_end", false);
        co_await engine::Wait(1);
        break;
    case Repair::Hydrant:
        co_await engine::Wait(1);
        if (item) item->PlayAnimation("win", false);
        co_await engine::Wait(1.2f);
        if (item) {
            item->PlayAnimation("idle_win", false);
            Show(item->EffectRepair(), false);
        }
        co_await engine::Wait(0.2f);
        break;
    case Repair::Hole:
        co_await engine::Wait(0.3f);
        if (item) item->PlayAnimation();
        co_await engine::Wait(4);
        break;
    case Repair::Rubbish:
        if (item) item->PlayAnimation();
        co_await engine::Wait(5);
        break;
    case Repair::Pram:
        co_await engine::Wait(0.5f);
        if (item) item->PlayAnimation("babywin", true);
        co_await engine::Wait(1.7f);
        break;
    case Repair::Cat: {
        co_await engine::Wait(0.5f);
        engine::Object* holder = item ? item->SubItem() : nullptr;
        // The thing to carry is the first child of the sub-item; without one the error is logged
        // and the rest of the repair still plays.
        engine::Object* cat = holder && holder->ChildCount() > 0 ? holder->Child(0) : nullptr;
        if (!cat) engine::LogError("BoyHeroRepair: " + (item ? item->GetObject().Name() : std::string("the cat")) +
                                   " has nothing to carry down");
        if (cat && targetTo) {
            // Detached first, so that the cat no longer follows its holder while the tweens move
            // it.
            cat->SetParent(nullptr, true);
            MoveTrashAnimation(*cat, *targetTo);
        }
        if (item) item->PlayAnimation("idle_win", true);
        co_await engine::Wait(2.5f);
        break;
    }
    case Repair::Plain: co_await engine::Wait(1); break;
    }
    sound::Play(sound::kSuccess);
    // Hydrant has hidden its effect already; for the other kinds this is where it ends.
    if (item) Show(item->EffectRepair(), false);
    PlayAnimation("hero_idle", true);
    co_await engine::Wait(kRestSeconds);
    // The step moves on before ActiveStep looks at it; the other way round the same problem would
    // be offered again.
    ++curStep;
    ActiveStep();
}

engine::Routine BoyHeroRepair::Win() {
    co_await engine::Wait(0.3f);
    if (ChapterBubble* a = chapterBubble.Get()) a->PlayAnimation("victory", true);
    PlayAnimation("victory", true);
    sound::Play(sound::kFanfare);
    co_await engine::Wait(1);
    // The callback keeps its own handle, so hiding the cat does not need this component to be
    // there when the fade calls it.
    engine::Handle<engine::Object> cat = catMove;
    FadeToNextMode(GetObject(), loading.Get(), nextMode.Get(), [cat] {
        if (cat) cat->SetActive(false);
    });
}

void BoyHeroRepair::PlayAnimation(const std::string& anim, bool loop) {
    if (engine::Skeleton* s = boySkeleton.Get()) s->PlayAnimation(0, anim, loop);
}

engine::Sprite BoyHeroRepair::GetIconSprite() const {
    // A list with fewer icons than problems gives an empty sprite for the later ones instead of
    // reading past its end.
    return curStep >= 0 && curStep < int(iconSprites.size()) ? iconSprites[size_t(curStep)] : engine::Sprite{};
}

// Both end points are worked out when the sequence is built: from y 2 the object rises to y 3,
// then goes to where the target stood at that moment. A target that moves later is not followed.
void BoyHeroRepair::MoveTrashAnimation(engine::Object& trash, engine::Object& target) {
    engine::Sequence::Create()
        .Append(engine::Tween::Move(&trash, trash.Position() + engine::Vec3{0, kCarryUp, 0}, kCarryUpSeconds))
        .Append(engine::Tween::Move(&trash, target.Position(), kCarrySeconds))
        .SetTarget(&trash);
}

// Plays the skill pose once, outside the repair order: it touches neither curStep nor repairing.
// If it runs during a repair, its closing hero_idle replaces the repair's pose, because both play
// on track 0.
void BoyHeroRepair::PlaySkill() { StartRoutine(Skill()); }

engine::Routine BoyHeroRepair::Skill() {
    co_await engine::Wait(0.1f);
    PlayAnimation("skill", false);
    co_await engine::Wait(1.8f);
    PlayAnimation("hero_idle", true);
}

} // namespace com::wrenlet::mirel::dance
