#pragma once
// A contact area: a box or circle on an object that reports enter, stay and
// exit to the components of its object while it overlaps another area, and
// that takes pointer presses. Offset, size and radius may change at any time;
// the next physics step sees them. The component's enabled flag switches the
// area on and off. See PhysicsSystem for when events are sent.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/physics/area_shape.h"

namespace engine {

class PhysicsSystem;

class ContactArea : public Component {
    ENGINE_COMPONENT(ContactArea, Component)
public:
    Vec2 offset;         // centre in the object's local space
    bool pointer = true; // false: presses pass through to what lies below (a pure contact zone)

    ContactArea();
    ContactArea(const ContactArea& other);

    // The shape in world space under the object's current transform.
    virtual AreaShape WorldShape() const = 0;
    Rect WorldBounds() const { return WorldShape().bounds; }
    bool ContainsPoint(Vec2 worldPoint) const { return WorldShape().Contains(worldPoint); }

    // Takes part in contacts and presses: enabled, on an active object, and
    // neither it nor its object (nor an ancestor) is queued for destruction.
    bool IsLive() const;
    // Creation order of areas; breaks ties so every run orders events alike.
    std::uint64_t Serial() const { return serial; }

    void OnEnable() final;
    void OnDestroy() final;

private:
    friend class PhysicsSystem;
    std::uint64_t serial;
    bool listed = false;  // in its world's PhysicsSystem list
    int contactCount = 0; // contacts the PhysicsSystem holds for it
};

// An axis-aligned box in the object's local space (rotated and scaled with it).
class BoxArea : public ContactArea {
    ENGINE_COMPONENT(BoxArea, ContactArea)
public:
    Vec2 size{1, 1};
    AreaShape WorldShape() const override;
};

// A circle in the object's local space; its radius scales with the larger axis scale.
class CircleArea : public ContactArea {
    ENGINE_COMPONENT(CircleArea, ContactArea)
public:
    float radius = 0.5f;
    AreaShape WorldShape() const override;
};

// Registers BoxArea and CircleArea so scene data can name them.
void RegisterPhysicsTypes();

} // namespace engine
