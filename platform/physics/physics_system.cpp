/*
 * Run calls Step in the PhysicsStep phase: live areas are collected with their shapes, the broad
 * phase proposes pairs, the exact test confirms them, and the sorted hits are merged with the last
 * step's contacts to tell ended, new and continuing pairs apart. Handlers are called only after
 * that merge, while the contact list is held fixed. AreaGone ends the contacts of a destroyed area
 * outside the step's loop. The queries read the area list or the contacts and change neither.
 */
#include "platform/physics/physics_system.h"

#include <algorithm>
#include <exception>
#include <tuple>

#include "platform/core/log.h"

namespace engine {

namespace {

// Compares pairs of serials by the first, then the second: (2, 9) comes before (3, 1), and (2, 5)
// before (2, 9). The sort of the hits, the merge and FindContact must all use this same order.
bool KeyLess(std::uint64_t a1, std::uint64_t a2, std::uint64_t b1, std::uint64_t b2) {
    return a1 < b1 || (a1 == b1 && a2 < b2);
}

} // namespace

PhysicsSystem& PhysicsSystem::Of(World& world) {
    if (auto* existing = world.GetSystem<PhysicsSystem>()) return *existing;
    return *world.AddSystem(std::make_unique<PhysicsSystem>());
}

void PhysicsSystem::Run(Phase phase, World&) {
    if (phase == Phase::PhysicsStep) Step();
}

void PhysicsSystem::AreaEnabled(ContactArea& area) {
    if (area.listed) return; // switched off and on again between two steps
    area.listed = true;
    areas.emplace_back(&area);
}

// Drops areas that were switched off (OnEnable lists them again) and takes
// the shapes of the live ones.
void PhysicsSystem::CollectLive() {
    live.clear();
    // Compacts the list in place: keep is the slot of the next survivor, and areas that are freed
    // or switched off are simply not copied down.
    size_t keep = 0;
    for (size_t i = 0; i < areas.size(); ++i) {
        ContactArea* a = areas[i].Get();
        if (!a) continue;
        if (!a->IsActiveAndEnabled()) {
            // Without this, AreaEnabled would take the area for listed and never add it again.
            a->listed = false;
            continue;
        }
        if (keep != i) areas[keep] = areas[i];
        ++keep;
        // An area queued for destruction stays listed but gives no shape, so it makes no hits and
        // its contacts end in the merge.
        if (!a->IsLive()) continue;
        AreaShape shape = a->WorldShape();
        if (!shape.IsEmpty()) live.push_back({a, shape});
    }
    areas.resize(keep);
}

// The counts must rise and fall together with the contacts held, because AreaGone trusts a count
// of zero and returns without looking.
void PhysicsSystem::AddContact(Contact c) {
    c.a->contactCount++;
    c.b->contactCount++;
    contacts.push_back(std::move(c));
}

// Takes back the counting of AddContact; a side that is no longer in memory has no count to lower.
void PhysicsSystem::Forget(const Contact& c) {
    if (ContactArea* a = c.a.Get()) a->contactCount--;
    if (ContactArea* b = c.b.Get()) b->contactCount--;
}

void PhysicsSystem::Step() {
    CollectLive();
    bounds.resize(live.size());
    // Same index in bounds as in live, so the candidate pairs index live directly.
    for (size_t i = 0; i < live.size(); ++i) bounds[i] = live[i].shape.bounds;
    broadPhase.FindPairs(bounds, candidates);

    hits.clear();
    for (auto [i, j] : candidates) {
        const LiveArea& p = live[i];
        const LiveArea& q = live[j];
        if (&p.area->GetObject() == &q.area->GetObject()) continue;
        if (!ShapesOverlap(p.shape, q.shape)) continue;
        // Puts the smaller serial first and swaps the indices with it: p with serial 7 and q with
        // serial 4 give {4, 7, j, i}.
        if (p.area->Serial() < q.area->Serial()) hits.push_back({p.area->Serial(), q.area->Serial(), i, j});
        else hits.push_back({q.area->Serial(), p.area->Serial(), j, i});
    }
    std::sort(hits.begin(), hits.end(),
              [](const Hit& x, const Hit& y) { return KeyLess(x.first, x.second, y.first, y.second); });

    // Merge with the contacts of the last step; both lists are sorted.
    previous.clear();
    // Swapping leaves contacts empty but keeps the storage of both vectors for later steps.
    previous.swap(contacts);
    ended.clear();
    fresh.clear();
    // Example: previous (1,2), (3,4) and hits (1,2), (2,5). (1,2) is in both and continues; (2,5)
    // is smaller than (3,4), so it is new; then the hits are used up and (3,4) ends.
    size_t p = 0, h = 0;
    while (p < previous.size() || h < hits.size()) {
        bool takeOld = h == hits.size() ||
                       (p < previous.size() &&
                        KeyLess(previous[p].first, previous[p].second, hits[h].first, hits[h].second));
        if (takeOld) {
            Forget(previous[p]);
            ended.push_back(std::move(previous[p++]));
            continue;
        }
        bool same = p < previous.size() && previous[p].first == hits[h].first && previous[p].second == hits[h].second;
        if (same) {
            // A continuing contact keeps its counts, so AddContact is not called. fresh runs
            // parallel to contacts: 0 for continuing, 1 for new, 2 for dropped before its enter.
            contacts.push_back(std::move(previous[p++]));
            fresh.push_back(0);
        } else {
            AddContact({hits[h].first, hits[h].second, live[hits[h].a].area, live[hits[h].b].area});
            fresh.push_back(1);
        }
        ++h;
    }

    // While this is set, AreaGone only queues the area, so contacts keeps its elements and the
    // reference c below stays valid across handler calls.
    delivering = true;
    for (const Contact& c : ended)
        if (c.a && c.b) SendBoth(c, Kind::Exit); // an area freed unseen cannot be named; nothing to send

    // Handlers may switch areas off: a new pair found off before its enter is
    // dropped, an old one keeps its contact and gets its exit next step.
    bool anyDropped = false;
    for (size_t i = 0; i < contacts.size(); ++i) {
        Contact& c = contacts[i];
        ContactArea* a = c.a.Get();
        ContactArea* b = c.b.Get();
        if (!a || !b) continue;
        bool bothLive = a->IsLive() && b->IsLive();
        if (fresh[i]) {
            if (!bothLive) {
                fresh[i] = 2; // dropped below
                anyDropped = true;
                continue;
            }
            SendBoth(c, Kind::Enter);
            // An enter handler may have switched a side off. The stay is withheld, but the contact
            // is kept for the next step to settle.
            if (!(a->IsLive() && b->IsLive())) continue;
        } else if (!bothLive) {
            continue;
        }
        SendBoth(c, Kind::Stay);
    }
    delivering = false;

    if (anyDropped) {
        // Closing the gaps in order keeps contacts sorted, as the binary search in FindContact and
        // the next merge need.
        size_t keep = 0;
        for (size_t i = 0; i < contacts.size(); ++i) {
            if (fresh[i] == 2) {
                Forget(contacts[i]);
                continue;
            }
            if (keep != i) contacts[keep] = std::move(contacts[i]);
            ++keep;
        }
        contacts.resize(keep);
    }
    // Nothing frees an area during a step; should a destroy ever land here,
    // it is settled now that the loop is over.
    std::vector<Handle<ContactArea>> gone;
    // Emptied into a local list first, because AreaGone runs handlers and the member must not
    // change while it is walked.
    gone.swap(goneWhileDelivering);
    for (auto& g : gone)
        if (ContactArea* area = g.Get()) AreaGone(*area);
}

// The handles are resolved again for the second side, since the handlers of the first have run in
// between.
void PhysicsSystem::SendBoth(const Contact& c, Kind kind) {
    if (ContactArea* a = c.a.Get(); a && c.b) Send(*a, *c.b, kind);
    if (ContactArea* b = c.b.Get(); b && c.a) Send(*b, *c.a, kind);
}

namespace {

// World::Guard without building a std::function per call: stays come by the
// thousand in a busy scene. Same message on failure.
template <class Fn>
void Call(Component* c, const char* hook, Fn&& fn) {
    // A handler that throws is logged and the next one still runs. An exception let through would
    // leave Step with delivering still set.
    try {
        fn();
    } catch (const std::exception& e) {
        LogError(std::string(hook) + " of " + c->Type().name + " on " + c->GetObject().Path() + " failed: " + e.what());
    } catch (...) {
        LogError(std::string(hook) + " of " + c->Type().name + " on " + c->GetObject().Path() + " failed");
    }
}

} // namespace

void PhysicsSystem::Send(ContactArea& self, ContactArea& other, Kind kind) {
    Object& obj = self.GetObject();
    if (kind == Kind::Exit) {
        // Enabled components hear it even on a hidden object; those being
        // destroyed are left out (GetComponents skips them).
        for (Component* c : obj.GetComponents<Component>())
            if (c->Enabled()) Call(c, "OnContactExit", [&] { c->OnContactExit(other); });
        return;
    }
    // By index: a handler may add components; none are freed before the frame ends.
    for (size_t i = 0; i < obj.Components().size(); ++i) {
        Component* c = obj.Components()[i].get();
        // Asked when the component's turn comes, so one that an earlier handler has just disabled
        // is passed over.
        if (!c->IsActiveAndEnabled()) continue;
        if (kind == Kind::Enter) Call(c, "OnContactEnter", [&] { c->OnContactEnter(other); });
        else Call(c, "OnContactStay", [&] { c->OnContactStay(other); });
    }
}

void PhysicsSystem::AreaGone(ContactArea& area) {
    // Spares the scan of all contacts for an area that touches nothing, and makes a second call
    // for the same area harmless.
    if (area.contactCount <= 0) return;
    if (delivering) {
        goneWhileDelivering.emplace_back(&area);
        return;
    }
    const std::uint64_t s = area.Serial();
    // The contacts leave the list and the counts before any handler runs, so a handler that
    // destroys another area can enter here again without disturbing the loop.
    std::vector<Contact> ended;
    std::erase_if(contacts, [&](Contact& c) {
        if (c.first != s && c.second != s) return false;
        Forget(c);
        ended.push_back(c);
        return true;
    });
    for (const Contact& c : ended) SendBoth(c, Kind::Exit);
}

void PhysicsSystem::ObjectDestroyed(Object& obj) {
    // OnDestroy has ended these already unless the program is quitting.
    for (auto& c : obj.Components())
        if (auto* area = dynamic_cast<ContactArea*>(c.get()); area && area->contactCount > 0) AreaGone(*area);
}

// ---- queries ------------------------------------------------------------

int PhysicsSystem::KeyOf(const Object& o) const {
    if (!sortKey) return 0;
    try {
        return sortKey(o);
    } catch (const std::exception& e) {
        LogError(std::string("draw order of ") + o.Path() + " failed: " + e.what());
    } catch (...) {
        LogError("draw order of " + o.Path() + " failed");
    }
    // A provider that throws costs the object its key, not the whole query: it ranks as 0, as if
    // there were no provider.
    return 0;
}

// Key 5 is above key 2 at any depth; with equal keys z 1 is above z 3; with equal z serial 9 is
// above serial 4. OverlapPoint sorts by the same rules, so change both together.
bool PhysicsSystem::IsAbove(const ContactArea& a, const ContactArea& b) const {
    int ka = KeyOf(a.GetObject()), kb = KeyOf(b.GetObject());
    if (ka != kb) return ka > kb;
    float za = a.GetObject().Position().z, zb = b.GetObject().Position().z;
    if (za != zb) return za < zb;
    return a.Serial() > b.Serial();
}

std::vector<ContactArea*> PhysicsSystem::OverlapPoint(Vec2 worldPoint) const {
    struct Found {
        ContactArea* area;
        int key;
        float z;
    };
    // Key and depth are read once for each area found, so the sort does not call the provider at
    // every comparison.
    std::vector<Found> found;
    for (auto& h : areas) {
        ContactArea* a = h.Get();
        if (a && a->IsLive() && a->ContainsPoint(worldPoint))
            found.push_back({a, KeyOf(a->GetObject()), a->GetObject().Position().z});
    }
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
        if (x.key != y.key) return x.key > y.key;
        if (x.z != y.z) return x.z < y.z;
        return x.area->Serial() > y.area->Serial();
    });
    std::vector<ContactArea*> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.area);
    return out;
}

bool PhysicsSystem::Overlaps(const ContactArea& a, const ContactArea& b) const {
    if (&a.GetObject() == &b.GetObject() || !a.IsLive() || !b.IsLive()) return false;
    return ShapesOverlap(a.WorldShape(), b.WorldShape());
}

const PhysicsSystem::Contact* PhysicsSystem::FindContact(const ContactArea& a, const ContactArea& b) const {
    // Contacts are stored with the smaller serial first, so asking for (8, 3) or (3, 8) searches
    // for (3, 8).
    std::uint64_t first = std::min(a.Serial(), b.Serial()), second = std::max(a.Serial(), b.Serial());
    auto it = std::lower_bound(contacts.begin(), contacts.end(), std::make_pair(first, second),
                               [](const Contact& c, const std::pair<std::uint64_t, std::uint64_t>& k) {
                                   return KeyLess(c.first, c.second, k.first, k.second);
                               });
    // lower_bound stops at the first pair not less than the key, which may be a larger one, so
    // equality is still to be checked.
    if (it == contacts.end() || it->first != first || it->second != second) return nullptr;
    return &*it;
}

bool PhysicsSystem::Touching(const ContactArea& a, const ContactArea& b) const { return FindContact(a, b) != nullptr; }

std::vector<ContactArea*> PhysicsSystem::TouchingAreas(const ContactArea& area) const {
    std::vector<ContactArea*> out;
    // A full scan: the list is sorted by the first serial, and the area may be the second of any
    // pair.
    for (const Contact& c : contacts) {
        if (c.first == area.Serial()) {
            if (ContactArea* o = c.b.Get()) out.push_back(o);
        } else if (c.second == area.Serial()) {
            if (ContactArea* o = c.a.Get()) out.push_back(o);
        }
    }
    return out;
}

} // namespace engine
