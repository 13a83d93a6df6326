/*
 * Handles the electrical repairs, where a touch or a call starts a short timed chain that includes
 * an m_OnFinish event. The plug and the drill are contact tools: they check Finished() and the tag
 * of what they touched, then leave the ending to FinishAfter(). The panel is not a tool;
 * FinishConnect() has to be called on it, and its routine then plays the closing steps.
 */
#include "games/car/repair_tools.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(DayDien)
ENGINE_DEFINE_COMPONENT(BangDien)
ENGINE_DEFINE_COMPONENT(MayKhoan)

void DayDien::Describe(engine::TypeBuilder<DayDien>& t) {
    t.Field("m_OnFinish", &DayDien::m_OnFinish).Field("m_Result", &DayDien::m_Result).Field("m_FinshFX", &DayDien::m_FinshFX);
}
void BangDien::Describe(engine::TypeBuilder<BangDien>& t) {
    t.Field("m_OnFinish", &BangDien::m_OnFinish)
        .Field("DenXe", &BangDien::DenXe)
        .Field("m_FinishFX", &BangDien::m_FinishFX)
        .Operation("FinishConnect", [](BangDien& b) { b.FinishConnect(); });
}
void MayKhoan::Describe(engine::TypeBuilder<MayKhoan>& t) {
    t.Field("m_OnFinish", &MayKhoan::m_OnFinish).Field("m_CleanFX", &MayKhoan::m_CleanFX);
}

void DayDien::OnContactEnter(engine::ContactArea& other) {
    if (Finished() || other.GetObject().Tag() != "DayDo") return;
    // Off at once, so the plug makes no further contact during the 0.2 s before it finishes.
    car::SetArea(&GetObject(), false);
    FinishAfter(kFinishDelay, [this] {
        m_OnFinish.Invoke();
        if (engine::Object* wire = m_Result.Get()) {
            wire->SetActive(true);
            engine::Tween::PunchScale(wire, {0.2f, 0.2f, 0.2f}, 0.5f, 1, 1).SetEase(engine::Ease::OutBack);
            car::SpawnAt(*this, m_FinshFX, wire);
        }
        GetObject().SetActive(false);
    });
}

void BangDien::FinishConnect() {
    if (connected) return;
    connected = true;
    engine::Log("FinishConnect");
    StartRoutine(Finish());
}

engine::Routine BangDien::Finish() {
    co_await engine::Wait(0.2f);
    // The shrink takes 0.5 s and the next wait 0.6 s, so the panel has been at zero size for 0.1 s
    // when the event fires, 0.8 s after the call.
    engine::Tween::Scale(&GetObject(), 0.0f, 0.5f).SetEase(engine::Ease::OutSine);
    co_await engine::Wait(0.6f);
    m_OnFinish.Invoke();
    if (engine::Object* lights = DenXe.Get()) {
        car::FadeTo(lights, 1, 0.5f, false);
        car::SpawnAt(*this, m_FinishFX, lights);
    }
    GetObject().SetActive(false);
}

void MayKhoan::OnContactEnter(engine::ContactArea& other) {
    if (Finished() || other.GetObject().Tag() != "Den") return;
    engine::Object* lamp = &other.GetObject();
    car::SpawnAt(*this, m_CleanFX, lamp);
    AnimBatVit = lamp->Find("AnimBatVit");
    if (engine::Object* screw = AnimBatVit.Get()) screw->SetActive(true);
    StartRoutine(HidenFX());
    FinishAfter(kFinishDelay, [this] {
        car::SetArea(&GetObject(), false);
        m_OnFinish.Invoke();
    });
}

engine::Routine MayKhoan::HidenFX() {
    // The routine keeps its own handle, so it hides the screw it started with even if AnimBatVit
    // is set again during the 2.5 s; a handle that is empty after the wait is skipped.
    engine::Handle<engine::Object> screw = AnimBatVit;
    co_await engine::Wait(kScrewSeconds);
    if (engine::Object* s = screw.Get()) s->SetActive(false);
}
