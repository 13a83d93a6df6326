/*
 * Areas join their world's PhysicsSystem when enabled and end their contacts through it when
 * destroyed. In between, the system asks for WorldShape and IsLive at each step, so a changed
 * offset, size or radius needs no notice. Serials come from one counter shared by the whole
 * process.
 */
#include "platform/physics/contact_area.h"

#include <atomic>

#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextSerial{1};
}

ENGINE_DEFINE_COMPONENT(ContactArea)
void ContactArea::Describe(TypeBuilder<ContactArea>& t) {
    t.Field("offset", &ContactArea::offset).Field("pointer", &ContactArea::pointer);
}

ENGINE_DEFINE_COMPONENT(BoxArea)
void BoxArea::Describe(TypeBuilder<BoxArea>& t) { t.Field("size", &BoxArea::size); }

ENGINE_DEFINE_COMPONENT(CircleArea)
void CircleArea::Describe(TypeBuilder<CircleArea>& t) { t.Field("radius", &CircleArea::radius); }

void RegisterPhysicsTypes() {
    RegisterType<BoxArea>();
    RegisterType<CircleArea>();
}

ContactArea::ContactArea() : serial(nextSerial++) {}

// A copy is a new area: its own serial, not listed, no contacts.
ContactArea::ContactArea(const ContactArea& other)
    : Component(other), offset(other.offset), pointer(other.pointer), serial(nextSerial++) {}

bool ContactArea::IsLive() const {
    if (!IsActiveAndEnabled()) return false;
    // Starts at the area's own object and climbs to the root, so a destroy queued on any ancestor
    // counts too.
    for (const Object* o = &GetObject(); o; o = o->Parent())
        if (o->DestroyQueued()) return false;
    return true;
}

void ContactArea::OnEnable() {
    if (World* w = GetWorld()) PhysicsSystem::Of(*w).AreaEnabled(*this);
}

// Contacts end here, while both areas are still in memory (rule 7).
void ContactArea::OnDestroy() {
    // GetSystem instead of Of: a dying area must not create a physics system just to leave it.
    if (World* w = GetWorld())
        if (auto* physics = w->GetSystem<PhysicsSystem>()) physics->AreaGone(*this);
}

AreaShape BoxArea::WorldShape() const { return AreaShape::Box(GetObject().WorldMatrix(), offset, size); }

AreaShape CircleArea::WorldShape() const { return AreaShape::Circle(GetObject().WorldMatrix(), offset, radius); }

} // namespace engine
