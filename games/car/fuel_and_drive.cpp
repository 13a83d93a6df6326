/*
 * Runs the last jobs on the car: opening and filling the tank, starting the engine and driving
 * away. The cap's state is the shared gate: a press moves it from Ready to Open, the nozzle reads
 * that state before it calls DoXang(), and that leads to Finish(), which fires OnFinish. The
 * engine button needs Active() before a press counts, then reports through m_OnFinsh. The driving
 * component needs no call, since its animation starts from OnStart().
 */
#include "games/car/fuel_and_drive.h"

#include "platform/audio/audio_player.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/weak_call.h"
#include "platform/input/pointer_event.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "shell/con_troller_sound.h"

ENGINE_DEFINE_COMPONENT(NapXang)
ENGINE_DEFINE_COMPONENT(VoiXang)
ENGINE_DEFINE_COMPONENT(NoMay)
ENGINE_DEFINE_COMPONENT(OtoRun)

void NapXang::Describe(engine::TypeBuilder<NapXang>& t) {
    t.Field("Hand", &NapXang::Hand)
        .Field("napDong", &NapXang::napDong)
        .Field("napMo", &NapXang::napMo)
        .Field("ItemBomXang", &NapXang::ItemBomXang)
        .Field("Voi", &NapXang::Voi)
        .Field("OnFinish", &NapXang::OnFinish)
        .Field("m_FinishFX", &NapXang::m_FinishFX)
        .Field("sound", &NapXang::sound)
        .Field("clip", &NapXang::clip)
        .Operation("SetActive", [](NapXang& n) { n.SetActive(); })
        .Operation("DoXang", [](NapXang& n) { n.DoXang(); });
}
void VoiXang::Describe(engine::TypeBuilder<VoiXang>&) {}
void NoMay::Describe(engine::TypeBuilder<NoMay>& t) {
    t.Field("m_Hand", &NoMay::m_Hand)
        .Field("m_FinishFx", &NoMay::m_FinishFx)
        .Field("m_OnFinsh", &NoMay::m_OnFinsh)
        .Field("sound", &NoMay::sound)
        .Field("clip", &NoMay::clip)
        .Operation("Active", [](NoMay& n) { n.Active(); });
}
void OtoRun::Describe(engine::TypeBuilder<OtoRun>& t) {
    t.Field("wheelFont", &OtoRun::wheelFont)
        .Field("wheelBack", &OtoRun::wheelBack)
        .Field("body", &OtoRun::body)
        .Field("voxe", &OtoRun::voxe)
        .Field("car", &OtoRun::car)
        .Field("driveToX", &OtoRun::driveToX)
        .Field("driveDelay", &OtoRun::driveDelay)
        .Field("driveSeconds", &OtoRun::driveSeconds)
        .Field("hornSound", &OtoRun::hornSound);
}

void PlayUnlessPlaying(engine::AudioPlayer* player, const std::string& clip) {
    // A null player is accepted and does nothing. The clip is assigned only past this check, so a
    // sound that is still running keeps its clip and is not restarted.
    if (!player || player->IsPlaying()) return;
    player->clip = clip;
    player->Play();
}

// ---- fuel cap ------------------------------------------------------------------

void NapXang::OnCreate() { car::SetArea(&GetObject(), false); }

void NapXang::SetActive() {
    if (state != State::Closed) return;
    state = State::Ready;
    car::SetArea(&GetObject(), true);
    if (engine::Object* hint = Hand.Get()) hint->SetActive(true);
}

void NapXang::OnPointerDown(const engine::PointerEvent&) {
    // The area stays on after the press, because the nozzle still has to make contact with it; the
    // state check is what makes further presses do nothing.
    if (state != State::Ready) return;
    state = State::Open;
    PlayUnlessPlaying(sound.Get(), clip);
    if (engine::Object* hint = Hand.Get()) hint->SetActive(false);
    if (engine::Object* o = napDong.Get()) o->SetActive(false);
    if (engine::Object* o = napMo.Get()) o->SetActive(true);
    engine::Tween::PunchScale(&GetObject(), {0.2f, 0.2f, 0.2f}, kPunchSeconds, 1, 1).SetEase(engine::Ease::InBack);
    if (engine::Object* nozzle = ItemBomXang.Get()) nozzle->SetActive(true);
}

void NapXang::DoXang() {
    if (state != State::Open) return;
    // Moving on to Fuelling before anything else makes a second call return above, so the tank is
    // filled once.
    state = State::Fuelling;
    if (engine::Object* nozzle = ItemBomXang.Get()) nozzle->SetActive(false);
    car::SetArea(&GetObject(), false);
    engine::Object* inTank = Voi.Get();
    // Without a Voi object there is no animation to wait for, so closing starts at once and
    // OnFinish still fires.
    if (!inTank) {
        StartRoutine(Finish());
        return;
    }
    inTank->SetActive(true);
    // Three loops of one second each; the end of the last one starts Finish(). The callback is
    // bound weakly because the cap may be gone by then.
    engine::Tween::PunchScale(inTank, {0.06f, 0.06f, 0.06f}, kPunchSeconds, 1, 1)
        .SetEase(engine::Ease::InBack)
        .SetLoops(kFuelPunches)
        .OnComplete(engine::WeakCall(this, [](NapXang& n) { n.StartRoutine(n.Finish()); }));
}

engine::Routine NapXang::Finish() {
    if (engine::Object* o = Voi.Get()) o->SetActive(false);
    if (engine::Object* o = napDong.Get()) o->SetActive(true);
    if (engine::Object* o = napMo.Get()) o->SetActive(false);
    engine::Tween::PunchScale(&GetObject(), {0.2f, 0.2f, 0.2f}, kPunchSeconds, 1, 1).SetEase(engine::Ease::InBack);
    // The state stays Fuelling during this wait and becomes Done before the event, so listeners of
    // OnFinish already see a finished cap.
    co_await engine::Wait(0.1f);
    state = State::Done;
    car::SpawnAt(*this, m_FinishFX, &GetObject());
    OnFinish.Invoke();
}

// ---- fuel nozzle ---------------------------------------------------------------

bool VoiXang::Wants(const engine::Object& target) const {
    const NapXang* cap = target.GetComponent<NapXang>();
    // Tests the same state as OnContactEnter(), but without using up the nozzle, so it can be
    // asked every frame for the touch marks.
    return !Finished() && cap && cap->GetState() == NapXang::State::Open;
}

void VoiXang::OnContactEnter(engine::ContactArea& other) {
    if (Finished() || other.GetObject().Tag() != "NapXang") return;
    NapXang* cap = other.GetObject().GetComponent<NapXang>();
    // MarkFinished() must stay last in this chain: the earlier tests return first when the cap is
    // not open, so touching a closed cap does not use up the nozzle.
    if (!cap || cap->GetState() != NapXang::State::Open || !MarkFinished()) return;
    cap->DoXang();
}

// ---- engine --------------------------------------------------------------------

// Faint until its turn: only what can be touched now shows in full colour.
void NoMay::OnCreate() {
    car::SetArea(&GetObject(), false);
    if (engine::SpriteRenderer* key = car::OwnSprite(&GetObject())) key->color.a = kWaitingAlpha;
}

void NoMay::Active() {
    if (started) return;
    if (engine::SpriteRenderer* key = car::OwnSprite(&GetObject())) key->color.a = 1;
    car::SetArea(&GetObject(), true);
    if (engine::Object* hint = m_Hand.Get()) hint->SetActive(true);
    engine::Tween::PunchScale(&GetObject(), {0.05f, 0.05f, 0.05f}, 1, 1, 1).SetEase(engine::Ease::InBack);
}

void NoMay::OnPointerDown(const engine::PointerEvent&) {
    // The area test rejects a press that arrives before Active() has run; started rejects a second
    // one.
    if (started || !car::AreaOn(GetObject())) return;
    started = true;
    if (engine::Object* hint = m_Hand.Get()) hint->SetActive(false);
    car::SetArea(&GetObject(), false);
    car::SpawnAt(*this, m_FinishFx, &GetObject());
    engine::Tween::PunchScale(&GetObject(), {0, 0.06f, 0}, 0.5f, 5, 1).SetEase(engine::Ease::OutBounce).SetLoops(-1);
    PlayUnlessPlaying(sound.Get(), clip);
    StartRoutine(Finish());
}

engine::Routine NoMay::Finish() {
    co_await engine::Wait(kRunSeconds);
    m_OnFinsh.Invoke();
}

// ---- driving -------------------------------------------------------------------

void OtoRun::OnStart() { RunAnim(); }

void OtoRun::RunAnim() {
    // Each loop adds another 180 degrees in 0.6 s, so a wheel makes a full turn every 1.2 s
    // without jumping back.
    for (engine::Object* wheel : {wheelFont.Get(), wheelBack.Get()})
        if (wheel)
            engine::Tween::LocalRotate(wheel, 180, 0.6f)
                .SetRelative()
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
    engine::Object* b = body.Get();
    engine::Object* shell = voxe.Get();
    // One round lasts 0.34 s: the body stretches and returns (2 x 0.06 s), the shell rises by 0.1
    // and returns (2 x 0.06 s), then 0.1 s of rest. If either object is absent the whole bounce is
    // left out.
    if (b && shell) {
        engine::Sequence::Create()
            .Append(engine::Tween::ScaleY(b, 1.06f, 0.06f).SetEase(engine::Ease::Linear).SetLoops(2, engine::LoopType::Yoyo))
            .Append(engine::Tween::LocalMoveY(shell, shell->LocalPosition().y + 0.1f, 0.06f)
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(2, engine::LoopType::Yoyo))
            .AppendInterval(0.1f)
            .SetTarget(&GetObject())
            .SetLoops(-1);
    }
    if (ConTrollerSound* s = ConTrollerSound::Sound(); s && hornSound >= 0) s->callSoundGame(hornSound);
    // With the default values the car waits 1 s, drives for 2.5 s and reaches local x 14 after 3.5
    // s.
    if (engine::Object* c = car.Get())
        engine::Tween::LocalMoveX(c, driveToX, driveSeconds).SetEase(engine::Ease::InQuad).SetDelay(driveDelay);
}
