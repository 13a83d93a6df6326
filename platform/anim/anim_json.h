#pragma once
// Readers shared by the animation documents (controllers and skeletons):
// values, keyframe lists and events. Include in .cpp files only (it brings
// in the JSON library).
//
// A key is [time, value], [time, value, "curve"] or
// {"time": t, "value": v, "curve": "linear" | "smooth" | "stepped"}; a list
// of keys may be given in any order (it is sorted by time). Values: numbers,
// [x, y] vectors (a single number n reads as [n, n] where a scale is meant),
// colours ("#RRGGBB", "#RRGGBBAA", [r, g, b(, a)]), booleans, sprites (as
// scene files write them) and names.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/anim_curve.h"
#include "platform/anim/anim_event.h"
#include "platform/anim/anim_problems.h"
#include "platform/render/sprite.h"

namespace engine::anim_json {

using Json = nlohmann::json;

// A number that is finite, else a problem.
bool ReadFloat(const Json& j, float& out, AnimProblems& problems, const char* what);
bool ReadVec2(const Json& j, Vec2& out, AnimProblems& problems, bool numberMeansBoth = false);
bool ReadColor(const Json& j, Color& out, AnimProblems& problems);
bool ReadSprite(const Json& j, Sprite& out, AnimProblems& problems);
bool ReadCurve(const Json& j, Curve& out, AnimProblems& problems);
// An event argument: nothing, a number (a whole number is an int), a bool or a string.
bool ReadArg(const Json& j, OpArg& out, AnimProblems& problems);

// How a key's value is read, by value type.
struct ValueReader {
    bool numberMeansBoth = false; // Vec2: a lone number is [n, n]
    bool Read(const Json& j, float& out, AnimProblems& p) const { return ReadFloat(j, out, p, "value"); }
    bool Read(const Json& j, Vec2& out, AnimProblems& p) const { return ReadVec2(j, out, p, numberMeansBoth); }
    bool Read(const Json& j, Color& out, AnimProblems& p) const { return ReadColor(j, out, p); }
    bool Read(const Json& j, Sprite& out, AnimProblems& p) const { return ReadSprite(j, out, p); }
    bool Read(const Json& j, bool& out, AnimProblems& p) const;
    bool Read(const Json& j, std::string& out, AnimProblems& p) const; // a name; null reads as ""
};

// Reads a list of keys; broken keys are reported and left out.
template <class V>
bool ReadKeys(const Json& j, KeyTrack<V>& track, Curve defaultCurve, AnimProblems& problems,
              ValueReader reader = {}) {
    track.keys.clear();
    if (!j.is_array()) {
        problems.Add("keys: expected a list of keys");
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        AnimProblems::Scope scope(problems, "key " + std::to_string(i));
        const Json& k = j[i];
        const Json* time = nullptr;
        const Json* value = nullptr;
        const Json* curve = nullptr;
        if (k.is_array() && (k.size() == 2 || k.size() == 3)) {
            time = &k[0];
            value = &k[1];
            if (k.size() == 3) curve = &k[2];
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            time = &k["time"];
            value = &k["value"];
            if (k.contains("curve")) curve = &k["curve"];
        } else {
            problems.Add("expected [time, value] or {\"time\": t, \"value\": v}");
            continue;
        }
        Key<V> key;
        key.curve = defaultCurve;
        if (!ReadFloat(*time, key.time, problems, "time")) continue;
        if (key.time < 0) {
            problems.Add("time must not be negative");
            continue;
        }
        if (!reader.Read(*value, key.value, problems)) continue;
        if (curve && !ReadCurve(*curve, key.curve, problems)) key.curve = defaultCurve;
        track.keys.push_back(std::move(key));
    }
    track.SortKeys();
    return !track.keys.empty();
}

// [{"time": t, "op": "Name", "arg": value}, ...], sorted by time.
void ReadEvents(const Json& j, std::vector<AnimationEvent>& out, AnimProblems& problems);

// The object's member when present and not null, else nullptr.
const Json* Member(const Json& object, const char* name);
// Reports members not in known (a misspelt name would otherwise be ignored silently).
void CheckMembers(const Json& object, std::initializer_list<const char*> known, AnimProblems& problems);

} // namespace engine::anim_json
