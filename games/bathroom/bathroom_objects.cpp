#include "games/bathroom/bathroom_objects.h"

#include "games/bathroom/bathroom_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/pointer_event.h"
#include "platform/physics/contact_area.h"
#include "shell/con_troller_sound.h"
#include "toolkit/next_touch.h"

namespace bathroom {

void Grip(const engine::Object& o, const engine::PointerEvent& e, float& offsetX, float& offsetY) {
    const engine::Vec3 p = o.Position();
    offsetX = p.x - e.world.x;
    offsetY = p.y - e.world.y;
}

void Carry(engine::Object& o, const engine::PointerEvent& e, float offsetX, float offsetY) {
    o.SetPosition({e.world.x + offsetX, e.world.y + offsetY, kHeldDepth});
}

void Show(const engine::Handle<engine::Object>& o, bool on) {
    if (engine::Object* obj = o.Get()) obj->SetActive(on);
}

void Remove(const engine::Handle<engine::Object>& o) {
    if (engine::Object* obj = o.Get(); obj && !obj->DestroyQueued()) obj->GetWorld()->Destroy(obj);
}

void SetAreas(engine::Object& o, bool on) {
    for (auto* area : o.GetComponents<engine::ContactArea>()) area->SetEnabled(on);
}

bool AreaOn(const engine::Object& o) {
    const auto* area = o.GetComponent<engine::ContactArea>();
    return area && area->Enabled();
}

void SetAnimator(engine::Object& o, bool on) {
    if (auto* animator = o.GetComponent<engine::Animator>()) animator->SetEnabled(on);
}

void EffectAt(engine::World& world, const engine::TemplateRef& effect, engine::Vec3 at) {
    if (effect) world.Instantiate(*effect, at);
}

void EffectAt(const engine::TemplateRef& effect, const engine::Handle<engine::Object>& at) {
    if (engine::Object* place = at.Get()) EffectAt(*place->GetWorld(), effect, place->Position());
}

void GameSound(int index) {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundGame(index);
}

void TalkSound() {
    if (ConTrollerSound* sound = ConTrollerSound::Sound()) sound->callSoundNhanVat();
}

void Cheer() {
    if (BathroomManager* manager = BathroomManager::Instance.Get()) manager->Cheer();
}

bool Waiting(const engine::Object& target) { return target.ActiveInHierarchy() && !target.DestroyQueued() && AreaOn(target); }

void NextTarget::Follow(engine::Component& owner, engine::Object& tool, const std::vector<engine::Handle<engine::Object>>& targets,
                        engine::Object* tip) {
    Follow(owner, tool, targets, tip, [](const engine::Object& t) { return Waiting(t); });
}

void NextTarget::MarkOn(engine::Component& owner, engine::Object& tool, engine::Object* target, engine::Object* tip) {
    if (marked && current.Get() == target) return;
    toolkit::NextTouch::Clear(owner);
    current = target;
    marked = target != nullptr;
    if (target) toolkit::NextTouch::Drag(owner, tool, *target, {.tip = tip});
}

void NextTarget::Stop(engine::Component& owner) {
    toolkit::NextTouch::Clear(owner);
    current.Reset();
    marked = false;
}

} // namespace bathroom
