#include "games/laundry/do_nuoc_giat.h"

#include "games/laundry/laundry_common.h"
#include "games/laundry/on_giat.h"
#include "platform/anim/animator.h"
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
    backEase = engine::Ease::Linear;
    SpringBackItem::OnStart();
    ShowPart(hd, true);
    SetAreaEnabled(true);
    SetWiggle(true);
}

void DoNuocGiat::SetWiggle(bool on) {
    if (auto* animator = GetObject().GetComponent<engine::Animator>()) animator->SetEnabled(on);
}

void DoNuocGiat::Picked() {
    SetSortingOrder(kHeldOrder);
    SetWiggle(false);
    ShowPart(Lap, false);
    ShowPart(hd, false);
    laundry::GameSound(4);
}

void DoNuocGiat::OnPointerUp(const engine::PointerEvent& e) {
    if (isMove) {
        ShowPart(nuocgiat, false);
        laundry::GameSound(3);
    }
    SpringBackItem::OnPointerUp(e);
}

void DoNuocGiat::FlyingHome(float seconds) {
    engine::Tween::Rotate(&GetObject(), 0, seconds).SetEase(engine::Ease::Linear);
}

void DoNuocGiat::Home() {
    ShowPart(Lap, true);
    SetWiggle(true);
    SetSortingOrder(kRestOrder);
}

void DoNuocGiat::OnContactStay(engine::ContactArea& other) {
    if (done || other.GetObject().Name() != laundry::kTrayName) return;
    ++Count;
    engine::Tween::Rotate(&GetObject(), kTipDegrees, 0.3f).SetEase(engine::Ease::Linear);
    ShowPart(nuocgiat, true);
    if (Count == kPourSteps) {
        laundry::Spawn(effect, other.GetObject().Position());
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
    laundry::GameSound(7);
    if (engine::Object* button = btOn.Get())
        if (OnGiat* power = button->GetComponent<OnGiat>()) power->SetEnabled(true);
    SetSortingOrder(kRestOrder);
    isMove = false;
    laundry::GameSound(3);
    laundry::Talk();
    laundry::Cheer();
    ShowPart(Lap, true);
    ShowPart(nuocgiat, false);
    SetAreaEnabled(false);
    engine::Object* o = &GetObject();
    engine::Tween::LocalMove(o, startPos, 0.3f).SetEase(engine::Ease::Linear);
    engine::Tween::Rotate(o, 0, 0.3f).SetEase(engine::Ease::Linear);
}
