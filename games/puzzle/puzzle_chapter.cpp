/*
 * Plays the character's reactions on track 0 of one skeleton and brings it back to idle. A
 * reaction goes through PlayAnimationRandom, which picks a name, plays it once and starts
 * IdleAfter for the length of that animation; idleTimer holds that one wait. Sounds are asked for
 * separately, even when there is no skeleton. The calling reaction also starts SpellAfter, a
 * second wait that leads to SpellShoot and is not tied to idleTimer.
 */
#include "games/puzzle/puzzle_chapter.h"

#include "platform/anim/skeleton.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/tween/ease_names.h"
#include "platform/tween/tween.h"
#include "shell/con_troller_sound.h"

namespace com::wrenlet::mirel::puzzle {

ENGINE_DEFINE_COMPONENT(PuzzleChapter)
void PuzzleChapter::Describe(engine::TypeBuilder<PuzzleChapter>& t) {
    t.Field("spine", &PuzzleChapter::spine)
        .Field("spellFX", &PuzzleChapter::spellFX)
        .Field("spellTaget", &PuzzleChapter::spellTaget)
        .Field("spellExport", &PuzzleChapter::spellExport)
        .Field("easeSpell", &PuzzleChapter::easeSpell)
        .Operation("PlayThaManhGhep", [](PuzzleChapter& c) { c.PlayThaManhGhep(); })
        .Operation("PlayDung", [](PuzzleChapter& c) { c.PlayDung(); })
        .Operation("PlaySai", [](PuzzleChapter& c) { c.PlaySai(); })
        .Operation("PlayFinish", [](PuzzleChapter& c) { c.PlayFinish(); })
        .Operation("BackToIdle", [](PuzzleChapter& c) { c.BackToIdle(); });
}

void PuzzleChapter::OnStart() { PlayAnimationSpine("idle", true); }

void PuzzleChapter::OnUpdate() {
#ifndef NDEBUG
    // A developer's shortcut, in debug builds only.
    if (engine::Input().KeyDown("T")) PlayThaManhGhep();
#endif
}

std::string PuzzleChapter::CurrentAnimation() const {
    engine::Skeleton* s = spine.Get();
    return s ? s->CurrentAnimation(0) : std::string();
}

void PuzzleChapter::PlayAnimationSpine(const std::string& name, bool loop) {
    if (engine::Skeleton* s = spine.Get()) s->PlayAnimation(0, name, loop);
}

void PuzzleChapter::BackToIdle() { PlayAnimationSpine("idle", true); }

engine::Routine PuzzleChapter::IdleAfter(float seconds) {
    co_await engine::Wait(seconds);
    // This wait is over, so its id is dropped first; the next reaction then has no finished
    // routine to stop.
    idleTimer = 0;
    BackToIdle();
}

void PuzzleChapter::PlayAnimationRandom(const std::vector<std::string>& names) {
    engine::Skeleton* s = spine.Get();
    // An empty list is turned away before the draw, which would have no index to give. Three names
    // draw from 0 to 2.
    if (names.empty() || !s) return;
    const std::string& name = names[size_t(engine::Rng().Range(0, int(names.size())))];
    // A missing name leaves both the running animation and its idleTimer as they are, so an
    // earlier reaction still ends in idle on time.
    if (!s->HasAnimation(name)) {
        engine::Log("PuzzleChapter: the character has no animation \"" + name + "\"; it keeps what it plays");
        return;
    }
    s->PlayAnimation(0, name, false);
    const float duration = s->Duration(name);
    engine::Log("Time " + std::to_string(duration));
    // The newest reaction decides when the character rests again.
    StopRoutine(idleTimer);
    idleTimer = StartRoutine(IdleAfter(duration));
}

void PuzzleChapter::PlayThaManhGhep() {
    PlayAnimationRandom({"goimanhghep"});
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundNhanVatRa(kCallVoice);
    // Started even if the animation could not play, and not kept in idleTimer, so a reaction that
    // follows within 1.2 s does not cancel the sparks.
    StartRoutine(SpellAfter(kSpellDelay));
}

engine::Routine PuzzleChapter::SpellAfter(float seconds) {
    co_await engine::Wait(seconds);
    SpellShoot();
}

void PuzzleChapter::SpellShoot() {
    engine::Object* from = spellExport.Get();
    engine::Object* to = spellTaget.Get();
    if (!spellFX || !from || !to) return;
    auto& rng = engine::Rng();
    for (int i = 0; i < kSpellCount; ++i) {
        engine::Object* spark = GetWorld()->Instantiate(*spellFX, from->Position());
        // Hidden until its tween starts; otherwise a delayed spark would already show at the start
        // point.
        spark->SetActive(false);
        const engine::Vec3 aim = to->Position();
        // The end points are spread more in height than in width: a target at (2, 3) gives x from
        // 1.9 to 2.1 and y from 2 to 4.
        const engine::Vec3 target{aim.x + rng.Range(-0.1f, 0.1f), aim.y + rng.Range(-1.0f, 1.0f), aim.z};
        // The index scales the delay and so keeps the order: spark 0 starts at once, spark 1 after
        // 0.2 to 0.4 s, spark 2 after 0.4 to 0.8 s.
        timeDelay = rng.Range(0.2f, 0.4f) * float(i);
        engine::Tween::Move(spark, target, rng.Range(1.5f, 2.0f))
            .SetEase(easeSpell)
            .SetDelay(timeDelay)
            .OnStart(engine::WeakCall(spark, [](engine::Object& o) { o.SetActive(true); }))
            .OnComplete(engine::WeakCall(spark, [](engine::Object& o) { o.GetWorld()->Destroy(&o); }));
    }
}

void PuzzleChapter::PlayDung() {
    PlayAnimationRandom({"xepdung1", "xepdung3", "xepdung2"});
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundNhanVatSingle();
}

void PuzzleChapter::PlaySai() {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(kWrongSound);
    PlayAnimationRandom({"xepsai1", "xepsai2"});
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->HuManCuoiRand();
}

void PuzzleChapter::PlayFinish() {
    PlayAnimationRandom({"finish"});
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->HuManCuoiRand();
}

} // namespace com::wrenlet::mirel::puzzle
