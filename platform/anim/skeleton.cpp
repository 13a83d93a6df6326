/*
 * Turns skeleton data into child objects with sprite renderers and poses them from animation
 * tracks. Calls that need the data go through EnsureBuilt, which rebuilds when the data fields
 * differ from what was last built. While the component is enabled it is registered with the
 * animation system; AnimationTick advances the playing tracks, sends their events and ends in
 * ApplyPose, which works out the whole pose afresh from the setup pose. Handlers run in the middle
 * of a tick and may replay, clear, rebuild or disable, so each play carries a generation number by
 * which a stale one is recognised.
 */
#include "platform/anim/skeleton.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/anim/anim_codecs.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Skeleton)
void Skeleton::Describe(TypeBuilder<Skeleton>& t) {
    t.Field("skeleton", &Skeleton::skeleton)
        .Field("skeletonData", &Skeleton::skeletonData)
        .Field("animation", &Skeleton::animation)
        .Field("loop", &Skeleton::loop)
        .Field("timeScale", &Skeleton::timeScale)
        .Field("color", &Skeleton::color)
        .Field("sortingLayer", &Skeleton::sortingLayer)
        .Field("sortingOrder", &Skeleton::sortingOrder)
        .Field("OnComplete", &Skeleton::OnComplete)
        .Operation("PlayAnimation", [](Skeleton& s, std::string name) { s.PlayAnimation(0, name, true); })
        .Operation("PlayAnimationOnce", [](Skeleton& s, std::string name) { s.PlayAnimation(0, name, false); })
        .Operation("ClearTracks", [](Skeleton& s) { s.ClearTracks(); })
        .Operation("SetSortingOrder", [](Skeleton& s, int order) { s.SetSortingOrder(order); })
        .Operation("SetAlpha", [](Skeleton& s, float a) { s.SetAlpha(a); });
}

// ---- building ---------------------------------------------------------

std::string Skeleton::Origin() const {
    std::string where = OwnerOrNull() ? GetObject().Path() : std::string("(no object)");
    return "skeleton on " + where + (skeleton.empty() || skeletonData ? "" : " (" + skeleton + ")");
}

// The key, not the message, decides what counts as a repeat. PlayAnimation and Duration share
// "animation " plus the name, so whichever fails first logs and the other stays quiet. A rebuild
// does not empty the set, so a name still missing from new data is not reported again.
void Skeleton::WarnOnce(const std::string& key, const std::string& message) {
    if (warned.insert(key).second) LogWarning(Origin() + ": " + message);
}

long long Skeleton::FrameCount() const {
    World* world = GetWorld();
    return world ? world->Time().frameCount : -1;
}

// Returns true when bones matching the current fields exist, building them if need be. The data is
// compared by pointer, so another SkeletonData causes a rebuild while setting the same one again
// does nothing. A changed path rebuilds even when inline data is in use.
bool Skeleton::EnsureBuilt() {
    if (built && builtData == skeletonData && builtPath == skeleton) return true;
    World* world = GetWorld();
    if (!world) return false; // a template: built once it is copied into a world
    SkeletonDataRef next;
    if (skeletonData) {
        if (!skeleton.empty()) WarnOnce("both", "has both skeleton and skeletonData; the inline one is used");
        next = skeletonData;
    } else if (!skeleton.empty()) {
        next = AnimationSystem::Of(*world).Library().Skeleton(skeleton);
    } else if (built) {
        next = std::make_shared<SkeletonData>(); // the data was taken away
    } else {
        return false; // nothing to build yet
    }
    // These copies and `built` must be set before PlayAnimation runs below. It calls EnsureBuilt
    // itself, which then finds the fields matching and returns at once instead of building again
    // without end.
    builtData = skeletonData;
    builtPath = skeleton;
    if (built) DestroyBones();
    data = std::move(next);
    built = true;
    Build();
    if (!animation.empty()) PlayAnimation(0, animation, loop);
    return true;
}

// Only bones still directly under the skeleton's object are destroyed here; deeper bones and slot
// objects go with them as descendants. A bone that game code has moved to another parent is let
// go, not destroyed.
void Skeleton::DestroyBones() {
    // Queued for destruction, the old bones are not taken over by the next build.
    for (auto& h : bones)
        if (Object* o = h.Get(); o && o->Parent() == &GetObject()) GetWorld()->Destroy(o);
    bones.clear();
    slots.clear();
}

// The handle is tried first, so layer and order are copied into the group only when it is newly
// found or added. Later changes reach it through SetSortingOrder and SetSortingLayer.
SortingGroup* Skeleton::Group() {
    if (SortingGroup* g = group.Get()) return g;
    if (!OwnerOrNull()) return nullptr;
    SortingGroup* g = GetObject().GetComponent<SortingGroup>();
    if (!g) g = GetObject().AddComponent<SortingGroup>();
    g->sortingLayer = sortingLayer;
    g->sortingOrder = sortingOrder;
    group = g;
    return g;
}

void Skeleton::Build() {
    World& world = *GetWorld();
    const SkeletonData& d = *data;
    Group();
    bones.assign(d.bones.size(), Handle<Object>());
    for (size_t i = 0; i < d.bones.size(); ++i) {
        const BoneData& b = d.bones[i];
        // Parents come before children in the data, so bones[b.parent] is already filled. A
        // negative parent marks a root, which goes on the skeleton's own object, as does a bone
        // whose parent handle gives nothing.
        Object* parent = b.parent >= 0 ? bones[b.parent].Get() : &GetObject();
        if (!parent) parent = &GetObject();
        Object* o = parent->Find(b.name);
        if (!o) o = world.CreateObject(b.name, parent);
        bones[i] = o;
    }
    // A slot and a child bone may share a name under the same bone. Without this test the slot
    // would take over the bone's object and put its own placement and renderer on it.
    auto isBone = [&](const Object* o) {
        return std::any_of(bones.begin(), bones.end(), [o](const Handle<Object>& h) { return h.Get() == o; });
    };
    slots.assign(d.slots.size(), SlotState());
    for (size_t i = 0; i < d.slots.size(); ++i) {
        const SlotData& s = d.slots[i];
        SlotState& st = slots[i];
        st.color = s.color;
        Object* bone = bones[s.bone].Get();
        if (!bone) continue;
        Object* o = nullptr;
        for (auto& child : bone->Children())
            if (child->Name() == s.name && !child->DestroyQueued() && !isBone(child.get())) {
                o = child.get();
                break;
            }
        if (!o) o = world.CreateObject(s.name, bone);
        o->SetLocalPosition({s.position.x, s.position.y, o->LocalPosition().z});
        o->SetLocalRotation(s.rotation);
        o->SetLocalScale({s.scale.x, s.scale.y, 1});
        SpriteRenderer* r = o->GetComponent<SpriteRenderer>();
        if (!r) r = o->AddComponent<SpriteRenderer>();
        r->sortingLayer = sortingLayer;
        r->sortingOrder = int(i);
        st.object = o;
        st.renderer = r;
    }
    // The old tracks point at animations in the previous data, so they are emptied before
    // ApplyPose can read them. Their generation falls back to 0, while plays are numbered from 1,
    // so an AdvanceTrack under way sees that its play is over.
    tracks.assign(kMaxTracks, Track());
    ++playCount;
    ApplyPose();
}

void Skeleton::SetSkeletonData(SkeletonDataRef d) {
    skeletonData = std::move(d);
    EnsureBuilt();
}

const SkeletonData* Skeleton::Data() {
    if (!EnsureBuilt()) {
        static const SkeletonData empty;
        return &empty;
    }
    return data.get();
}

void Skeleton::OnCreate() { EnsureBuilt(); }

void Skeleton::OnEnable() {
    EnsureBuilt();
    if (World* world = GetWorld()) AnimationSystem::Of(*world).Add(*this, *this);
}

void Skeleton::OnDisable() {
    if (World* world = GetWorld())
        if (auto* system = world->GetSystem<AnimationSystem>()) system->Remove(*this);
}

// ---- playing ----------------------------------------------------------

bool Skeleton::PlayAnimation(int track, const std::string& name, bool looping) {
    // The tests all come before the track is touched, so a refused call leaves the current play
    // running.
    if (track < 0 || track >= kMaxTracks) {
        WarnOnce("track " + std::to_string(track), "has no track " + std::to_string(track) + " (0 to " +
                                                       std::to_string(kMaxTracks - 1) + "); PlayAnimation ignored");
        return false;
    }
    if (!EnsureBuilt()) {
        WarnOnce("unbuilt", "has no skeleton data (or is not in a world); PlayAnimation(\"" + name + "\") ignored");
        return false;
    }
    const SkeletonAnimation* anim = data->FindAnimation(name);
    if (!anim) {
        WarnOnce("animation " + name, "has no animation \"" + name + "\"; PlayAnimation ignored");
        return false;
    }
    Track& t = tracks[track];
    t.animation = anim;
    t.name = name;
    t.clock.Start(anim->duration, looping);
    t.startFrame = FrameCount();
    // The new number ends an AdvanceTrack in progress even when a handler restarts the very same
    // animation, where comparing animation pointers would show no change.
    t.generation = ++playCount;
    ApplyPose();
    return true;
}

bool Skeleton::HasAnimation(const std::string& name) { return EnsureBuilt() && data->FindAnimation(name); }

float Skeleton::Duration(const std::string& name) {
    if (!EnsureBuilt()) return 0;
    if (const SkeletonAnimation* a = data->FindAnimation(name)) return a->duration;
    WarnOnce("animation " + name, "has no animation \"" + name + "\"; its duration reads as 0");
    return 0;
}

std::vector<std::string> Skeleton::AnimationNames() {
    return EnsureBuilt() ? data->AnimationNames() : std::vector<std::string>();
}

// Does not build. `tracks` is empty until the first build, so testing against its size rather than
// kMaxTracks covers that case too.
std::string Skeleton::CurrentAnimation(int track) const {
    if (track < 0 || track >= int(tracks.size()) || !tracks[track].animation) return {};
    return tracks[track].name;
}

float Skeleton::TrackTime(int track) const {
    if (track < 0 || track >= int(tracks.size()) || !tracks[track].animation) return 0;
    return float(tracks[track].clock.TotalTime());
}

bool Skeleton::TrackComplete(int track) const {
    if (track < 0 || track >= int(tracks.size()) || !tracks[track].animation) return false;
    return tracks[track].clock.Finished();
}

void Skeleton::ClearTrack(int track) {
    if (track < 0 || track >= int(tracks.size())) return;
    tracks[track] = Track();
    // A cleared track is numbered as well, so clearing it from an event or OnComplete handler ends
    // the play being advanced.
    tracks[track].generation = ++playCount;
    ApplyPose();
}

void Skeleton::ClearTracks() {
    for (int i = 0; i < int(tracks.size()); ++i) {
        tracks[i] = Track();
        tracks[i].generation = ++playCount;
    }
    ApplyPose();
}

// The caller must keep the data alive for the whole call: `anim` points into it, and its events
// are still being walked after a handler returns, even if that handler replaced the skeleton.
void Skeleton::AdvanceTrack(int index, double dt) {
    const unsigned gen = tracks[index].generation;
    const SkeletonAnimation* anim = tracks[index].animation;
    // The track is looked up by index each time because a handler may rebuild, which refills
    // `tracks`. It keeps kMaxTracks entries, so the index stays valid.
    auto stillHere = [&] { return tracks[index].generation == gen && IsActiveAndEnabled(); };
    tracks[index].clock.Advance(
        dt,
        [&](double from, double to, bool includeFrom) {
            bool go = true;
            ForEachEventIn(anim->events, from, to, includeFrom, [&](const AnimationEvent& e) {
                if (SendTo(GetObject(), e.operation, e.arg) == 0)
                    WarnOnce("event " + e.operation, "no component of the object declares the event " + e.operation);
                go = stillHere();
                return go;
            });
            return go;
        },
        [&] {
            std::string name = anim->name; // a handler may start another animation
            try {
                OnComplete.Invoke(name);
            } catch (const std::exception& e) {
                LogError(Origin() + ": an OnComplete handler failed: " + e.what());
            } catch (...) {
                LogError(Origin() + ": an OnComplete handler failed");
            }
            return stillHere();
        });
}

void Skeleton::AnimationTick(float dt) {
    if (!EnsureBuilt()) return;
    SkeletonDataRef keep = data; // a handler may replace the data
    const long long frame = FrameCount();
    // A NaN, infinite, zero or negative scale counts as 0 and holds the pose. At scale 1.5 a frame
    // of 0.02 seconds advances the track by 0.03.
    const double scaled = std::isfinite(timeScale) && timeScale > 0 ? double(dt) * timeScale : 0.0;
    for (int i = 0; i < int(tracks.size()); ++i) {
        if (!tracks[i].animation) continue;
        AdvanceTrack(i, tracks[i].startFrame == frame ? 0.0 : scaled);
        // Once a handler has disabled the component or swapped the data, the remaining tracks are
        // not advanced. No pose is written either: a rebuild has already applied its own, and a
        // disabled skeleton stays frozen.
        if (!IsActiveAndEnabled() || data != keep) return;
    }
    ApplyPose();
}

// ---- the pose -----------------------------------------------------------

void Skeleton::ApplyPose() {
    if (!built || !data) return;
    const SkeletonData& d = *data;
    struct BonePose { Vec2 position; float rotation; Vec2 scale; };
    struct SlotPose { Color color; bool visible; int attachment; };
    // Kept between calls so that posing reuses the memory. The loops below fill each entry again,
    // so nothing carries over from another skeleton on the same thread.
    thread_local std::vector<BonePose> bonePose;
    thread_local std::vector<SlotPose> slotPose;
    bonePose.resize(d.bones.size());
    slotPose.resize(d.slots.size());
    for (size_t i = 0; i < d.bones.size(); ++i) bonePose[i] = {d.bones[i].position, d.bones[i].rotation, d.bones[i].scale};
    for (size_t i = 0; i < d.slots.size(); ++i)
        slotPose[i] = {i < slots.size() ? slots[i].color : d.slots[i].color, d.slots[i].visible, -1};

    for (const Track& tr : tracks) {
        if (!tr.animation) continue;
        const float t = float(tr.clock.LocalTime());
        for (const BoneTimeline& tl : tr.animation->bones) {
            const BoneData& setup = d.bones[tl.bone];
            BonePose& p = bonePose[tl.bone];
            // Keys are relative to the setup pose, not to lower tracks: rotation and position add,
            // scale multiplies. With a setup rotation of 30, track 0 sampling 15 and track 1
            // sampling -10, the result is 20, because the later track starts from 30 again.
            if (!tl.rotate.Empty()) p.rotation = setup.rotation + tl.rotate.Sample(t);
            if (!tl.translate.Empty()) p.position = setup.position + tl.translate.Sample(t);
            if (!tl.scale.Empty()) {
                Vec2 s = tl.scale.Sample(t);
                p.scale = {setup.scale.x * s.x, setup.scale.y * s.y};
            }
        }
        for (const SlotTimeline& tl : tr.animation->slots) {
            SlotPose& p = slotPose[tl.slot];
            if (!tl.color.Empty()) p.color = tl.color.Sample(t);
            if (!tl.visible.Empty()) p.visible = tl.visible.Sample(t);
            if (!tl.attachment.Empty()) {
                const std::string& n = tl.attachment.KeyAt(t).value;
                // FindAttachment answers in the codes used here: -2 shows nothing, -1 is the
                // slot's own attachment, 0 and up an index into `attachments`. An unknown name
                // therefore hides the slot, as an empty one does.
                p.attachment = n.empty() ? -2 : d.slots[tl.slot].FindAttachment(n);
            }
        }
    }

    for (size_t i = 0; i < d.bones.size() && i < bones.size(); ++i) {
        Object* o = bones[i].Get();
        if (!o) continue;
        const BonePose& p = bonePose[i];
        o->SetLocalPosition({p.position.x, p.position.y, o->LocalPosition().z});
        o->SetLocalRotation(p.rotation);
        o->SetLocalScale({p.scale.x, p.scale.y, o->LocalScale().z});
    }
    for (size_t i = 0; i < d.slots.size() && i < slots.size(); ++i) {
        SlotState& st = slots[i];
        SpriteRenderer* r = st.renderer.Get();
        if (!r) continue;
        const SlotPose& p = slotPose[i];
        r->color = color * p.color;
        int shown = p.visible ? p.attachment : -2;
        if (shown == st.shownAttachment) continue;
        // Only changes are written, so game code may still hide a slot's renderer itself.
        bool wasHiddenOrNew = st.shownAttachment == -2 || st.shownAttachment == -3;
        st.shownAttachment = shown;
        if (shown == -2) {
            r->SetEnabled(false);
            continue;
        }
        const SlotData& s = d.slots[i];
        r->sprite = shown >= 0 ? s.attachments[shown].second : s.attachment;
        // Going from attachment 0 to 1 changes only the sprite, so a renderer that game code
        // switched off stays off. Coming from -2 or -3 it is switched on.
        if (wasHiddenOrNew) r->SetEnabled(true);
    }
}

// ---- colours, order, parts ------------------------------------------------

void Skeleton::SetColor(Color c) {
    color = c;
    ApplyPose();
}

void Skeleton::SetAlpha(float a) {
    color.a = a;
    ApplyPose();
}

bool Skeleton::SetSlotColor(const std::string& slot, Color c) {
    if (!EnsureBuilt()) return false;
    int i = data->FindSlot(slot);
    if (i < 0) {
        WarnOnce("slot " + slot, "has no slot \"" + slot + "\"");
        return false;
    }
    return SetSlotColor(i, c);
}

bool Skeleton::SetSlotColor(int i, Color c) {
    if (!EnsureBuilt()) return false;
    if (i < 0 || i >= int(slots.size())) {
        WarnOnce("slot index " + std::to_string(i), "has no slot " + std::to_string(i));
        return false;
    }
    slots[i].color = c;
    ApplyPose();
    return true;
}

// Gives the slot's own colour, not the one an animation is showing. An unknown slot reads as
// white, without a log line.
Color Skeleton::SlotColor(const std::string& slot) {
    if (!EnsureBuilt()) return Color::White();
    int i = data->FindSlot(slot);
    return i >= 0 && i < int(slots.size()) ? slots[i].color : Color::White();
}

void Skeleton::ResetSlotColors() {
    if (!EnsureBuilt()) return;
    for (size_t i = 0; i < slots.size(); ++i) slots[i].color = data->slots[i].color;
    ApplyPose();
}

int Skeleton::SlotCount() { return EnsureBuilt() ? int(data->slots.size()) : 0; }

std::string Skeleton::SlotName(int i) {
    if (!EnsureBuilt() || i < 0 || i >= int(data->slots.size())) return {};
    return data->slots[i].name;
}

void Skeleton::SetSortingOrder(int order) {
    sortingOrder = order;
    if (SortingGroup* g = group.Get()) g->sortingOrder = order;
}

int Skeleton::SortingOrder() const {
    if (SortingGroup* g = group.Get()) return g->sortingOrder;
    return sortingOrder;
}

// Build copied the layer into each slot's renderer, so those need the new one as well as the
// group.
void Skeleton::SetSortingLayer(const std::string& layer) {
    sortingLayer = layer;
    if (SortingGroup* g = group.Get()) g->sortingLayer = layer;
    for (auto& s : slots)
        if (SpriteRenderer* r = s.renderer.Get()) r->sortingLayer = layer;
}

Object* Skeleton::Bone(const std::string& name) {
    if (!EnsureBuilt()) return nullptr;
    int i = data->FindBone(name);
    if (i < 0) {
        WarnOnce("bone " + name, "has no bone \"" + name + "\"");
        return nullptr;
    }
    return bones[i].Get();
}

Object* Skeleton::SlotObject(const std::string& slot) {
    if (!EnsureBuilt()) return nullptr;
    int i = data->FindSlot(slot);
    if (i < 0) {
        WarnOnce("slot " + slot, "has no slot \"" + slot + "\"");
        return nullptr;
    }
    return slots[i].object.Get();
}

SpriteRenderer* Skeleton::SlotRenderer(const std::string& slot) {
    // SlotObject comes first because it may rebuild; the index is then looked up in the data that
    // `slots` now matches.
    Object* o = SlotObject(slot);
    int i = data ? data->FindSlot(slot) : -1;
    return o && i >= 0 ? slots[i].renderer.Get() : nullptr;
}

} // namespace engine
