/*
 * Reads a skeleton document from JSON into the bones, slots and animations that Skeleton builds
 * and plays, and looks these up by name. Bones are read first, then slots, then animations,
 * because the later parts name earlier ones and store their indices. A faulty entry is reported to
 * AnimProblems and left out or given a default, and reading goes on with the rest. Names that
 * cannot be resolved are not stored as indices of slots or timelines, which is why building and
 * posing can use those indices without checking them.
 */
#include "platform/anim/skeleton_data.h"

#include <algorithm>

#include "platform/anim/anim_json.h"
#include "platform/core/scene_file_reader.h"

namespace engine {

using anim_json::Json;
using anim_json::Member;

// The result codes are the ones ApplyPose works with: -1 for the slot's own attachment, which goes
// by "default", 0 and up for an entry in `attachments`, -2 for no match. With entries "open" and
// "closed", "closed" gives 1 and "shut" gives -2.
int SlotData::FindAttachment(std::string_view n) const {
    if (n == "default") return -1;
    for (size_t i = 0; i < attachments.size(); ++i)
        if (attachments[i].first == n) return int(i);
    return -2;
}

// The index is what a bone's parent, a slot's bone and a bone timeline store. ReadBones refuses
// repeated names, so for data read from a document the first match is the only one.
int SkeletonData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return int(i);
    return -1;
}

// The pointer leads into this object's own map, so whoever holds on to it, as a playing track
// does, must keep the data alive too.
const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : &it->second;
}

std::vector<std::string> SkeletonData::AnimationNames() const {
    std::vector<std::string> names;
    for (auto& [name, anim] : animations) names.push_back(name);
    return names;
}

namespace {

// Far beyond any character; a document past these is broken or hostile.
constexpr size_t kMaxBones = 500;
// Both limits are tested against the entries kept so far, so ones dropped for an error do not
// count.
constexpr size_t kMaxSlots = 500;

// On false the caller drops the whole entry. "arm/left" is refused because, read as a path, it
// would mean an object "left" below an object "arm".
bool ReadName(const Json& j, std::string& out, AnimProblems& problems) {
    const Json* name = Member(j, "name");
    if (!name || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        problems.Add("name: expected a string");
        return false;
    }
    out = name->get<std::string>();
    if (out.find('/') != std::string::npos) {
        problems.Add("a name cannot hold \"/\" (it separates object paths)");
        return false;
    }
    return true;
}

// position / rotation / scale members shared by bones and slots.
void ReadPlacement(const Json& j, Vec2& position, float& rotation, Vec2& scale, AnimProblems& problems) {
    // A missing member leaves the caller's value as it was, which is how the defaults of BoneData
    // and SlotData come through.
    if (const Json* p = Member(j, "position")) {
        AnimProblems::Scope scope(problems, "position");
        anim_json::ReadVec2(*p, position, problems);
    }
    if (const Json* r = Member(j, "rotation")) anim_json::ReadFloat(*r, rotation, problems, "rotation");
    if (const Json* s = Member(j, "scale")) {
        AnimProblems::Scope scope(problems, "scale");
        anim_json::ReadVec2(*s, scale, problems, true);
    }
}

// Works in three passes: collect the valid entries, turn parent names into indices and cut loops,
// then write the bones out with parents ahead of children. Names are resolved only once all
// entries are in, so a bone may be listed before its parent.
void ReadBones(const Json& list, SkeletonData& data, AnimProblems& problems) {
    if (!list.is_array()) {
        problems.Add("bones: expected a list");
        return;
    }
    struct Entry { BoneData bone; std::string parentName; };
    std::vector<Entry> entries;
    auto indexOf = [&](const std::string& n) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].bone.name == n) return int(i);
        return -1;
    };
    for (size_t i = 0; i < list.size(); ++i) {
        if (entries.size() >= kMaxBones) {
            problems.Add("more than " + std::to_string(kMaxBones) + " bones; the rest are left out");
            break;
        }
        const Json& b = list[i];
        const Json* nm = Member(b, "name");
        AnimProblems::Scope scope(problems, nm && nm->is_string() ? "bone \"" + nm->get<std::string>() + "\""
                                                                  : "bone " + std::to_string(i));
        if (!b.is_object()) {
            problems.Add("expected an object");
            continue;
        }
        anim_json::CheckMembers(b, {"name", "parent", "position", "rotation", "scale"}, problems);
        Entry e;
        if (!ReadName(b, e.bone.name, problems)) continue;
        if (indexOf(e.bone.name) >= 0) {
            problems.Add("declared twice; the first is kept");
            continue;
        }
        if (const Json* p = Member(b, "parent")) {
            // With a parent of the wrong type parentName stays empty, which makes the bone a root.
            if (p->is_string()) e.parentName = p->get<std::string>();
            else problems.Add("parent: expected a bone name");
        }
        ReadPlacement(b, e.bone.position, e.bone.rotation, e.bone.scale, problems);
        entries.push_back(std::move(e));
    }
    // Resolve parents; a missing parent or a loop makes the bone a root.
    std::vector<int> parent(entries.size(), -1);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].parentName.empty()) continue;
        int p = indexOf(entries[i].parentName);
        if (p < 0) problems.Add("bone \"" + entries[i].bone.name + "\": unknown parent \"" + entries[i].parentName + "\"; it hangs from the skeleton itself");
        parent[i] = p;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        // A chain that enters a loop not through i is cut when one of the loop's own bones comes up.
        size_t steps = 0;
        // Say bone 0 has parent 1, bone 1 has 2 and bone 2 has 0. From i = 0 the walk visits 1, 2
        // and 0, meets i on the third step and makes bone 0 a root; the walks from 1 and 2 then
        // end at -1. So one bone per loop is cut. The step limit stops a walk that circles in a
        // loop i is not part of.
        for (int p = parent[i]; p >= 0 && ++steps <= entries.size(); p = parent[p])
            if (p == int(i)) {
                problems.Add("bone \"" + entries[i].bone.name + "\": its parents loop back to it; it hangs from the skeleton itself");
                parent[i] = -1;
                break;
            }
    }
    // Parents before children, keeping the written order among siblings.
    std::vector<std::vector<int>> kids(entries.size());
    std::vector<int> stack;
    // Going backwards and inserting at the front leaves each list of kids in written order, and
    // puts the first root on top of the stack.
    for (size_t i = entries.size(); i-- > 0;) {
        if (parent[i] >= 0) kids[parent[i]].insert(kids[parent[i]].begin(), int(i));
        else stack.push_back(int(i));
    }
    std::vector<int> newIndex(entries.size(), -1);
    // A depth-first walk from the roots. Bones still in a loop would hang from no root and be
    // lost, so the cutting above must come first. Written as hip, arm, leg, hand, with arm and leg
    // under hip and hand under arm, the bones come out as hip, arm, hand, leg.
    while (!stack.empty()) {
        int i = stack.back();
        stack.pop_back();
        newIndex[i] = int(data.bones.size());
        BoneData b = entries[i].bone;
        // A bone is pushed only after its parent has been numbered, so newIndex already holds the
        // parent's place. Skeleton::Build depends on this order, as it looks up the parent's
        // object while still filling its own list.
        b.parent = parent[i] >= 0 ? newIndex[parent[i]] : -1;
        data.bones.push_back(std::move(b));
        for (size_t k = kids[i].size(); k-- > 0;) stack.push_back(kids[i][k]);
    }
}

// Needs data.bones filled, since bone names become indices here. The order of the kept slots
// matters: Skeleton::Build uses the index as the sorting order, so a later slot gets a higher one.
void ReadSlots(const Json& list, SkeletonData& data, AnimProblems& problems) {
    if (!list.is_array()) {
        problems.Add("slots: expected a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (data.slots.size() >= kMaxSlots) {
            problems.Add("more than " + std::to_string(kMaxSlots) + " slots; the rest are left out");
            break;
        }
        const Json& s = list[i];
        const Json* nm = Member(s, "name");
        AnimProblems::Scope scope(problems, nm && nm->is_string() ? "slot \"" + nm->get<std::string>() + "\""
                                                                  : "slot " + std::to_string(i));
        if (!s.is_object()) {
            problems.Add("expected an object");
            continue;
        }
        anim_json::CheckMembers(s, {"name", "bone", "attachment", "attachments", "color", "visible", "position",
                                    "rotation", "scale"}, problems);
        SlotData slot;
        if (!ReadName(s, slot.name, problems)) continue;
        if (data.FindSlot(slot.name) >= 0) {
            problems.Add("declared twice; the first is kept");
            continue;
        }
        const Json* bone = Member(s, "bone");
        slot.bone = bone && bone->is_string() ? data.FindBone(bone->get<std::string>()) : -1;
        // Skeleton::Build indexes its bones with this number unchecked, so a slot without a valid
        // bone cannot be kept.
        if (slot.bone < 0) {
            problems.Add("bone: expected the name of a bone; the slot is left out");
            continue;
        }
        if (const Json* a = Member(s, "attachment")) {
            AnimProblems::Scope scope(problems, "attachment");
            anim_json::ReadSprite(*a, slot.attachment, problems);
        }
        if (const Json* more = Member(s, "attachments")) {
            if (!more->is_object()) problems.Add("attachments: expected {\"name\": sprite, ...}");
            else
                for (auto it = more->begin(); it != more->end(); ++it) {
                    AnimProblems::Scope as(problems, "attachment \"" + it.key() + "\"");
                    // FindAttachment answers "default" with -1 before it looks at the list, and an
                    // empty name in a key hides the slot, so an entry under either name could not
                    // be shown.
                    if (it.key() == "default" || it.key().empty()) {
                        problems.Add("this name is taken by the slot's own attachment");
                        continue;
                    }
                    Sprite sprite;
                    anim_json::ReadSprite(it.value(), sprite, problems);
                    slot.attachments.emplace_back(it.key(), std::move(sprite));
                }
        }
        if (const Json* c = Member(s, "color")) {
            AnimProblems::Scope scope(problems, "color");
            anim_json::ReadColor(*c, slot.color, problems);
        }
        if (const Json* v = Member(s, "visible")) {
            if (v->is_boolean()) slot.visible = v->get<bool>();
            else problems.Add("visible: expected true or false");
        }
        ReadPlacement(s, slot.position, slot.rotation, slot.scale, problems);
        data.slots.push_back(std::move(slot));
    }
}

// The latest end among the timelines and events. Timelines ending at 0.8 and an event at 1.2 give
// 1.2, so an event after the last key still lies within the animation.
float EndTime(const SkeletonAnimation& a) {
    float end = 0;
    for (auto& b : a.bones) end = std::max({end, b.rotate.EndTime(), b.translate.EndTime(), b.scale.EndTime()});
    for (auto& s : a.slots) end = std::max({end, s.color.EndTime(), s.visible.EndTime(), s.attachment.EndTime()});
    for (auto& e : a.events) end = std::max(end, e.time);
    return end;
}

// An unknown bone or slot loses only its own timeline and the rest of the animation is still
// stored. Just an animation that is not an object is skipped whole.
void ReadAnimation(const std::string& name, const Json& j, SkeletonData& data, AnimProblems& problems) {
    using anim_json::ReadKeys;
    AnimProblems::Scope scope(problems, "animation \"" + name + "\"");
    if (!j.is_object()) {
        problems.Add("expected an object");
        return;
    }
    anim_json::CheckMembers(j, {"notes", "duration", "bones", "slots", "events"}, problems);
    SkeletonAnimation anim;
    anim.name = name;
    if (const Json* bones = Member(j, "bones")) {
        if (!bones->is_object()) problems.Add("bones: expected {\"bone\": {...}, ...}");
        else
            for (auto it = bones->begin(); it != bones->end(); ++it) {
                AnimProblems::Scope bs(problems, "bone \"" + it.key() + "\"");
                BoneTimeline tl;
                tl.bone = data.FindBone(it.key());
                if (tl.bone < 0) {
                    problems.Add("no such bone");
                    continue;
                }
                const Json& b = it.value();
                if (!b.is_object()) {
                    problems.Add("expected {\"rotate\": keys, \"translate\": keys, \"scale\": keys}");
                    continue;
                }
                anim_json::CheckMembers(b, {"rotate", "translate", "scale"}, problems);
                if (const Json* k = Member(b, "rotate")) { AnimProblems::Scope s(problems, "rotate"); ReadKeys(*k, tl.rotate, Curve::Linear, problems); }
                if (const Json* k = Member(b, "translate")) { AnimProblems::Scope s(problems, "translate"); ReadKeys(*k, tl.translate, Curve::Linear, problems); }
                if (const Json* k = Member(b, "scale")) { AnimProblems::Scope s(problems, "scale"); ReadKeys(*k, tl.scale, Curve::Linear, problems, anim_json::ValueReader{true}); }
                if (!tl.rotate.Empty() || !tl.translate.Empty() || !tl.scale.Empty()) anim.bones.push_back(std::move(tl));
            }
    }
    if (const Json* slots = Member(j, "slots")) {
        if (!slots->is_object()) problems.Add("slots: expected {\"slot\": {...}, ...}");
        else
            for (auto it = slots->begin(); it != slots->end(); ++it) {
                AnimProblems::Scope ss(problems, "slot \"" + it.key() + "\"");
                SlotTimeline tl;
                tl.slot = data.FindSlot(it.key());
                if (tl.slot < 0) {
                    problems.Add("no such slot");
                    continue;
                }
                const Json& s = it.value();
                if (!s.is_object()) {
                    problems.Add("expected {\"color\": keys, \"visible\": keys, \"attachment\": keys}");
                    continue;
                }
                anim_json::CheckMembers(s, {"color", "visible", "attachment"}, problems);
                if (const Json* k = Member(s, "color")) { AnimProblems::Scope c(problems, "color"); ReadKeys(*k, tl.color, Curve::Linear, problems); }
                // A flag cannot be blended, so the curve passed is Stepped; attachment names below
                // take the same, while colours take Linear.
                if (const Json* k = Member(s, "visible")) { AnimProblems::Scope c(problems, "visible"); ReadKeys(*k, tl.visible, Curve::Stepped, problems); }
                if (const Json* k = Member(s, "attachment")) {
                    AnimProblems::Scope c(problems, "attachment");
                    ReadKeys(*k, tl.attachment, Curve::Stepped, problems);
                    const SlotData& slot = data.slots[tl.slot];
                    // An empty name stays because it hides the slot on purpose. An unknown one
                    // would give -2 in ApplyPose and hide it too, so its key is removed and the
                    // key before it stays in force.
                    std::erase_if(tl.attachment.keys, [&](const Key<std::string>& key) {
                        if (key.value.empty() || slot.FindAttachment(key.value) != -2) return false;
                        problems.Add("no attachment \"" + key.value + "\" in this slot");
                        return true;
                    });
                }
                if (!tl.color.Empty() || !tl.visible.Empty() || !tl.attachment.Empty()) anim.slots.push_back(std::move(tl));
            }
    }
    if (const Json* e = Member(j, "events")) anim_json::ReadEvents(*e, anim.events, problems);
    // Worked out first, so that a missing, unreadable or negative duration falls back on it. A
    // given one wins even when it is shorter: with keys up to 1.2, a duration of 1 is kept as 1.
    anim.duration = EndTime(anim);
    if (const Json* d = Member(j, "duration")) {
        float given = 0;
        if (anim_json::ReadFloat(*d, given, problems, "duration")) {
            if (given < 0) problems.Add("duration must not be negative");
            else anim.duration = given;
        }
    }
    // Late events are reported but stay in the list. One exactly at the end is not reported.
    for (auto& e : anim.events)
        if (e.time > anim.duration) problems.Add("event " + e.operation + " comes after the end and never fires");
    data.animations.emplace(name, std::move(anim));
}

} // namespace

// Never returns null. A document that is not an object gives data without bones, slots or
// animations, yet with `source` set, since the copy is taken before the check.
std::shared_ptr<const SkeletonData> SkeletonData::Read(const Json& j, AnimProblems& problems) {
    auto data = std::make_shared<SkeletonData>();
    data->source = std::make_shared<const Json>(j);
    if (!j.is_object()) {
        problems.Add("expected an object with \"bones\", \"slots\" and \"animations\"");
        return data;
    }
    anim_json::CheckMembers(j, {"name", "notes", "bones", "slots", "animations"}, problems);
    if (const Json* b = Member(j, "bones")) ReadBones(*b, *data, problems);
    if (const Json* s = Member(j, "slots")) ReadSlots(*s, *data, problems);
    if (const Json* a = Member(j, "animations")) {
        if (!a->is_object()) problems.Add("animations: expected {\"name\": {...}, ...}");
        else
            for (auto it = a->begin(); it != a->end(); ++it) ReadAnimation(it.key(), it.value(), *data, problems);
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::ReadText(std::string_view text, AnimProblems& problems) {
    Json j;
    std::string error;
    if (!ParseContentJson(text, j, error)) {
        // Text that does not parse gives empty data, not null, and `source` is not filled in as it
        // is by Read.
        problems.Add(error);
        return std::make_shared<SkeletonData>();
    }
    return Read(j, problems);
}

} // namespace engine
