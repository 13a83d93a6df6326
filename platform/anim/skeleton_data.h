#pragma once
// The data of a skeletal character, shared by every Skeleton that shows it:
// bones (a tree of transforms), slots (a sprite attached to a bone, with a
// colour; the slot list is the drawing order, back to front) and named
// animations keyed per bone and per slot. Read once from JSON, never changed.
//
//   {"bones": [{"name": "root"},
//              {"name": "body", "parent": "root", "position": [0, 1], "rotation": 0, "scale": [1, 1]}],
//    "slots": [{"name": "body", "bone": "body", "attachment": {"shape": "ellipse", "size": [1, 1.2], "fill": "#7EC8E3"},
//               "color": "#FFFFFF", "position": [0, 0], "attachments": {"talk": "😮"}}],
//    "animations": {"idle": {"duration": 2,
//                            "bones": {"body": {"rotate": [[0, 0], [1, 3, "smooth"], [2, 0]],
//                                               "translate": [[0, [0, 0]], [1, [0, 0.05]]],
//                                               "scale": [[0, [1, 1]]]}},
//                            "slots": {"body": {"color": [[0, "#FFFFFF"]], "visible": [[0, true]],
//                                               "attachment": [[0, "talk"], [0.5, null]]}},
//                            "events": [{"time": 1, "op": "Step"}]}}}
//
// Bone keys are offsets from the bone's own setup: rotate adds degrees,
// translate adds to the position, scale multiplies. Slot colour keys replace
// the slot's colour; attachment keys name one of the slot's "attachments"
// ("default" is its own attachment, null hides it); visible keys show or
// hide the slot. "notes" (text for authors) may stand at the top and in each
// animation; it is ignored.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/anim_curve.h"
#include "platform/anim/anim_event.h"
#include "platform/anim/anim_problems.h"
#include "platform/render/sprite.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1; // index of the parent bone; -1: a root, under the skeleton's object
    Vec2 position{0, 0};
    float rotation = 0;
    Vec2 scale{1, 1};
};

struct SlotData {
    std::string name;
    int bone = 0;
    Sprite attachment;                        // what the slot shows in the setup pose
    std::vector<std::pair<std::string, Sprite>> attachments; // more it can swap to, by name
    Color color = Color::White();
    bool visible = true;
    // Where the attachment sits on its bone.
    Vec2 position{0, 0};
    float rotation = 0;
    Vec2 scale{1, 1};

    // -1: the slot's own attachment ("default"), -2: unknown, else an index into attachments.
    int FindAttachment(std::string_view name) const;
};

struct BoneTimeline {
    int bone = 0;
    KeyTrack<float> rotate;
    KeyTrack<Vec2> translate;
    KeyTrack<Vec2> scale;
};

struct SlotTimeline {
    int slot = 0;
    KeyTrack<Color> color;
    KeyTrack<bool> visible;
    KeyTrack<std::string> attachment; // names; "" hides
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0; // given, or the time of the last key or event
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<AnimationEvent> events;
};

class SkeletonData {
public:
    std::vector<BoneData> bones;  // parents come before their children
    std::vector<SlotData> slots;  // drawing order, back to front
    std::map<std::string, SkeletonAnimation, std::less<>> animations;
    std::shared_ptr<const nlohmann::json> source; // the document it was read from

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const SkeletonAnimation* FindAnimation(std::string_view name) const;
    std::vector<std::string> AnimationNames() const; // sorted

    // Reads a skeleton; what is broken is reported and left out (a broken
    // document gives an empty skeleton, never none).
    static std::shared_ptr<const SkeletonData> Read(const nlohmann::json& j, AnimProblems& problems);
    static std::shared_ptr<const SkeletonData> ReadText(std::string_view text, AnimProblems& problems);
};

using SkeletonDataRef = std::shared_ptr<const SkeletonData>;

} // namespace engine
