#pragma once
// A clip of an animator state: keyframed tracks on the animator's object or
// on objects below it, events, a duration and whether it loops.
//
// In data (see docs/engine.md, "Animation"):
//   {"duration": 1, "loop": true,
//    "tracks": [{"path": "Lid", "property": "rotation", "keys": [[0, 0], [0.5, -40, "smooth"]]},
//               {"property": "scale", "relative": true, "curve": "smooth", "keys": [[0, 1], [0.25, 1.1], [0.5, 1]]}],
//    "events": [{"time": 0.5, "op": "PlayPop", "arg": 1}]}
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/anim_curve.h"
#include "platform/anim/anim_event.h"
#include "platform/anim/anim_problems.h"
#include "platform/render/sprite.h"

namespace engine {

// What a track animates. Position, rotation and scale are the object's local
// transform (z is left alone); alpha, colour and sprite belong to its
// SpriteRenderer, or to its interface graphic when it has no SpriteRenderer;
// fill is an interface image's fill amount; active shows or hides the object.
enum class ClipProperty { PositionX, PositionY, Position, Rotation, ScaleX, ScaleY, Scale, Alpha, Color, Sprite, Active, Fill };

// The data name of a property ("position.x", "scale", "sprite", ...).
const char* ClipPropertyName(ClipProperty p);

using ClipKeys = std::variant<KeyTrack<float>, KeyTrack<Vec2>, KeyTrack<Color>, KeyTrack<Sprite>, KeyTrack<bool>>;

struct ClipTrack {
    std::string path; // below the animator's object; empty: the object itself
    ClipProperty property = ClipProperty::Rotation;
    // Offsets from the value the object had when the animator was enabled:
    // added for position and rotation, multiplied for scale, alpha and colour.
    bool relative = false;
    ClipKeys keys;
};

struct AnimationClip {
    float duration = 0; // given, or the time of the last key or event
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<AnimationEvent> events; // by time

    // Reads a clip; what is broken is reported and left out.
    static AnimationClip Read(const nlohmann::json& j, AnimProblems& problems);
};

} // namespace engine
