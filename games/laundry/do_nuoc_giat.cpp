/*
 * Drives a held bottle that pours over a tray until enough contact steps have been counted.
 * Pressed, Released and Home are hooks for the dragging that ChoresTool provides, while the
 * contact callbacks tip the bottle and raise Count. When Count reaches kPourSteps, bay ends the
 * tool's work: it locks the bottle, enables OnGiat on the button and sends the bottle back to the
 * position saved in OnStart.
 */
#include "games/laundry/do_nuoc_giat.h"

#include "games/chores/chores_steps.h"
#include "games/laundry/laundry_common.h"
#include "games/laundry/on_giat.h"
#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_codec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(DoNuocGiat)

void DoNuocGiat::Describe(engine::TypeBuilder<DoNuocGiat>& t) {
    t.Field("khaydong", &DoNuocGiat::khaydong)
        .Field("Lap", &DoNuocGiat::Lap)
        .Field("hd", &DoNuocGiat::hd)
        .Field("nuocgiat", &DoNuocGiat::nuocgiat)
        .Field("btOn", &DoNuocGiat::btOn)
        .Field("effect", &DoNuocGiat::effect);
}

namespace {
void ShowPart(const engine::Handle<engine::Object>& part, bool on) {
    if (engine::Object* o = part.Get()) o->SetActive(on);
}
} // namespace

void DoNuocGiat::OnStart() {
    // Awake now: no longer greyed.
    if (engine::SpriteRenderer* sprite = laundry::SpriteOf(&GetObject())) sprite->color = engine::Color::White();
    // The home position is read before SetArea lets the bottle be taken, and both Released and bay
    // send it back there.
    const engine::Vec3 p = GetObject().Position();
    posStart_x = p.x, posStart_y = p.y, posStart_z = p.z;
    ShowPart(hd, true);
    SetArea(true);
    SetWiggle(true);
}

void DoNuocGiat::SetWiggle(bool on) { chores::SetAnimator(&GetObject(), on); }

void DoNuocGiat::Pressed() {
    laundry::SetOrder(&GetObject(), kHeldOrder);
    SetWiggle(false);
    ShowPart(Lap, false);
    ShowPart(hd, false);
    chores::PlayGame(4);
}

void DoNuocGiat::Released(bool released) {
    ShowPart(nuocgiat, false);
    if (released) chores::PlayGame(3);
    GlideHome({posStart_x, posStart_y, posStart_z}, 0.3f, engine::Ease::Linear);
    engine::Tween::Rotate(&GetObject(), 0, 0.3f).SetEase(engine::Ease::Linear);
}

void DoNuocGiat::Home() {
    ShowPart(Lap, true);
    SetWiggle(true);
    laundry::SetOrder(&GetObject(), kRestOrder);
}

void DoNuocGiat::OnContactStay(engine::ContactArea& other) {
    // done stops the counting for good after bay, so contact that continues while the bottle flies
    // home does not tip it again.
    if (done || other.GetObject().Name() != laundry::kTrayName) return;
    ++Count;
    engine::Tween::Rotate(&GetObject(), kTipDegrees, 0.3f).SetEase(engine::Ease::Linear);
    ShowPart(nuocgiat, true);
    // OnContactExit leaves Count alone, so pouring may be split: 100 steps, a break and 50 more
    // also reach 150.
    if (Count == kPourSteps) {
        chores::Spawn(effect, other.GetObject().Position());
        bay(other.GetObject());
    }
}

void DoNuocGiat::OnContactExit(engine::ContactArea& other) {
    if (other.GetObject().Name() != laundry::kTrayName) return;
    engine::Tween::Rotate(&GetObject(), 0, 0.3f).SetEase(engine::Ease::Linear);
    ShowPart(nuocgiat, false);
}

void DoNuocGiat::bay(engine::Object& tray) {
    done = true;
    if (engine::SpriteRenderer* sprite = laundry::SpriteOf(&tray)) sprite->SetSprite(khaydong);
    chores::PlayGame(7);
    if (engine::Object* button = btOn.Get())
        if (OnGiat* power = button->GetComponent<OnGiat>()) power->SetEnabled(true);
    // This path uses a plain Move instead of GlideHome, so the sorting order and the cap, which
    // Home restores after an ordinary release, are put back here.
    laundry::SetOrder(&GetObject(), kRestOrder);
    Lock();
    chores::PlayGame(3);
    chores::Talk();
    laundry::Cheer();
    ShowPart(Lap, true);
    ShowPart(nuocgiat, false);
    engine::Object* o = &GetObject();
    engine::Tween::Move(o, {posStart_x, posStart_y, posStart_z}, 0.3f).SetEase(engine::Ease::Linear);
    engine::Tween::Rotate(o, 0, 0.3f).SetEase(engine::Ease::Linear);
}
