/*
 * Gives the car tools a finish that fires once, and small helpers for areas, sprites and effects.
 * A tool's finish is recorded at once while its event may follow later, and the default test for a
 * wanted target reads the same contact areas that SetArea switches. The pointer helpers accept
 * null and then do nothing or return an empty result.
 */
#include "games/car/car_tool.h"

#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/contact_area.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"

ENGINE_DEFINE_COMPONENT(CarTool)

void CarTool::Describe(engine::TypeBuilder<CarTool>&) {}

bool CarTool::Wants(const engine::Object& target) const { return car::AreaOn(target); }

bool CarTool::MarkFinished() {
    if (finished) return false;
    finished = true;
    return true;
}

// finished is set now, not after the delay, so a second call made during the wait is dropped
// together with its callback.
void CarTool::FinishAfter(float delay, std::function<void()> fire) {
    if (MarkFinished()) StartRoutine(Delayed(delay, std::move(fire)));
}

// Both parameters are taken by value: the routine outlives its caller, and a reference could
// dangle by the time it resumes.
engine::Routine CarTool::Delayed(float delay, std::function<void()> fire) {
    co_await engine::Wait(delay);
    fire();
}

namespace car {

void SetArea(engine::Object* o, bool on) {
    if (!o) return;
    for (auto* area : o->GetComponents<engine::ContactArea>()) area->SetEnabled(on);
}

bool AreaOn(const engine::Object& o) {
    for (auto* area : o.GetComponents<engine::ContactArea>())
        if (area->Enabled()) return true;
    return false;
}

void ShowChild(engine::Object* o, const char* name, bool shown) {
    if (engine::Object* child = o ? o->Find(name) : nullptr) child->SetActive(shown);
}

void SpawnAt(engine::Component& owner, const engine::TemplateRef& fx, const engine::Object* at) {
    if (fx && at) owner.GetWorld()->Instantiate(*fx, at->Position());
}

engine::SpriteRenderer* OwnSprite(engine::Object* o) { return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr; }

// An object without a sprite reads as 0, the same as a fully transparent one.
float Alpha(engine::Object* o) {
    engine::SpriteRenderer* s = OwnSprite(o);
    return s ? s->color.a : 0.0f;
}

// The setter clamps each step to 0..1, so 1.1 from an overshooting ease is stored as 1.
void FadeTo(engine::Object* o, float alpha, float seconds, bool linear) {
    engine::SpriteRenderer* s = OwnSprite(o);
    if (!s) return;
    auto t = engine::Tween::To<float>(
        s, [s] { return s->color.a; }, [s](const float& a) { s->color.a = a < 0 ? 0 : (a > 1 ? 1 : a); }, alpha, seconds);
    if (linear) t.SetEase(engine::Ease::Linear);
    // Exactly the value asked for at the end: the cloth compares with it.
    t.OnComplete([s, alpha] { s->color.a = alpha; });
}

engine::Object* Foam(engine::Object* spot) { return spot ? spot->Find("XaPhong") : nullptr; }

engine::Object* DropLook(engine::Object* drop) { return drop && drop->ChildCount() > 0 ? drop->Child(0) : nullptr; }

} // namespace car
