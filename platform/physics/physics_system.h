#pragma once
// Contact events between areas, once per fixed physics step (rule 7), and
// queries of the areas under a point.
//
// Each step (after every component's OnPhysicsStep) compares the live areas'
// overlaps with those of the step before:
//   - a pair that stopped overlapping, or of which one area stopped being live
//     (disabled, its object hidden, or queued for destruction) gets exit;
//   - a new pair gets enter, then stay; a continuing pair gets stay. So stay
//     comes on every step of a contact, the first one included.
// Exits come first, then enters and stays, each in creation order of the areas.
// An area disabled or hidden between two steps ends its contacts at the next
// step; one disabled and enabled again before that step keeps them. When an
// area or its object is destroyed, its contacts end at once with exit, while
// both areas are still in memory.
//
// Who hears it: for a pair (A, B), the components of A's object get the event
// with B, and those of B's object with A (never the components of parents).
// Enter and stay go to active and enabled components. Exit also goes to the
// enabled components of a hidden object, since the end of a contact is news
// for the side that was hidden too (a hot plate hides its steam when it is
// put away); components being destroyed get nothing.
// An area that a handler switches off or hides during a step gets no further
// enter or stay in that step, so one area cannot be taken twice in one step.
// Two areas on the same object never touch each other.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/area_shape.h"
#include "platform/physics/contact_area.h"
#include "platform/physics/sweep_and_prune.h"

namespace engine {

class PhysicsSystem : public System {
public:
    // The world's physics system, made on first use (the first area enabled).
    static PhysicsSystem& Of(World& world);

    void Run(Phase phase, World& world) override;
    void ObjectDestroyed(Object& obj) override;

    // ---- queries (live areas only, geometry as it is now)
    // Areas containing the point, the one drawn on top first.
    std::vector<ContactArea*> OverlapPoint(Vec2 worldPoint) const;
    // Whether the two areas overlap now (both live, on different objects).
    bool Overlaps(const ContactArea& a, const ContactArea& b) const;
    // Whether the two areas were in contact at the last step.
    bool Touching(const ContactArea& a, const ContactArea& b) const;
    // The areas in contact with this one at the last step.
    std::vector<ContactArea*> TouchingAreas(const ContactArea& area) const;
    size_t ContactCount() const { return contacts.size(); }

    // ---- draw order for "topmost"
    // The renderer says in which order objects are drawn: a larger key is
    // drawn later, on top. Without a provider every key is 0. Equal keys are
    // ordered by depth (a smaller world z is nearer the camera, on top), then
    // by creation (the newer area on top).
    using SortKeyProvider = std::function<int(const Object&)>;
    void SetSortKeyProvider(SortKeyProvider provider) { sortKey = std::move(provider); }
    // True when a is drawn above b.
    bool IsAbove(const ContactArea& a, const ContactArea& b) const;

    // ---- called by ContactArea
    void AreaEnabled(ContactArea& area);
    void AreaGone(ContactArea& area);

private:
    struct Contact {
        std::uint64_t first, second; // serials, first < second
        Handle<ContactArea> a, b;    // a has the serial first
    };
    struct LiveArea {
        ContactArea* area;
        AreaShape shape;
    };
    struct Hit {
        std::uint64_t first, second;
        int a, b; // indices into live; a has the smaller serial
    };
    enum class Kind { Enter, Stay, Exit };

    void Step();
    void CollectLive();
    void AddContact(Contact c);
    void Forget(const Contact& c);
    static void Send(ContactArea& self, ContactArea& other, Kind kind);
    static void SendBoth(const Contact& c, Kind kind);
    int KeyOf(const Object& o) const;
    const Contact* FindContact(const ContactArea& a, const ContactArea& b) const;

    std::vector<Handle<ContactArea>> areas;    // enabled areas (and some just switched off)
    std::vector<Contact> contacts;             // sorted by (first, second)
    SortKeyProvider sortKey;
    bool delivering = false;                   // contacts must not change under the step's loop
    std::vector<Handle<ContactArea>> goneWhileDelivering;
    // per-step scratch, kept to spare allocations
    std::vector<LiveArea> live;
    std::vector<Rect> bounds;
    std::vector<std::pair<int, int>> candidates;
    std::vector<Hit> hits;
    std::vector<Contact> previous, ended;
    std::vector<char> fresh;
    SweepAndPrune broadPhase;
};

} // namespace engine
