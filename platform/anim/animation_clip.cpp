/*
 * Turns a clip's JSON into an AnimationClip: first the tracks and events, then the duration, which
 * depends on both. One table maps property names, and the property decides which key type the
 * variant holds; the code that poses objects relies on that pairing. A broken track is reported
 * and dropped, while a bad optional setting is reported and keeps its default, so one mistake does
 * not cost the whole clip.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>

#include "platform/anim/anim_json.h"

namespace engine {

namespace {

struct PropertyName {
    ClipProperty property;
    const char* name;
};

// Serves both directions, name to property and back, and the list in the error message. A property
// without a row here cannot be read from data and is named "?".
constexpr PropertyName kProperties[] = {
    {ClipProperty::PositionX, "position.x"}, {ClipProperty::PositionY, "position.y"},
    {ClipProperty::Position, "position"},    {ClipProperty::Rotation, "rotation"},
    {ClipProperty::ScaleX, "scale.x"},       {ClipProperty::ScaleY, "scale.y"},
    {ClipProperty::Scale, "scale"},          {ClipProperty::Alpha, "alpha"},
    {ClipProperty::Color, "color"},          {ClipProperty::Sprite, "sprite"},
    {ClipProperty::Active, "active"},        {ClipProperty::Fill, "fill"},
};

// Compares exactly, case included, and writes out only on a match.
bool FindProperty(const std::string& name, ClipProperty& out) {
    for (auto& p : kProperties)
        if (name == p.name) { out = p.property; return true; }
    return false;
}

std::string KnownProperties() {
    std::string s;
    for (auto& p : kProperties) s += std::string(s.empty() ? "" : ", ") + p.name;
    return s;
}

// Reads the keys of a track in the value type its property takes.
bool ReadTrackKeys(const nlohmann::json& keys, ClipProperty p, Curve curve, ClipKeys& out, AnimProblems& problems) {
    using anim_json::ReadKeys;
    // The alternative put in out must fit the property: Animator::ApplyPose branches on the key
    // type first and treats a Vec2 track that is not Position as a scale.
    switch (p) {
    case ClipProperty::Position: {
        KeyTrack<Vec2> t;
        bool ok = ReadKeys(keys, t, curve, problems);
        out = std::move(t);
        return ok;
    }
    case ClipProperty::Scale: {
        KeyTrack<Vec2> t;
        // The flag lets a lone number stand for both axes, 1.1 as [1.1, 1.1].
        bool ok = ReadKeys(keys, t, curve, problems, anim_json::ValueReader{true});
        out = std::move(t);
        return ok;
    }
    case ClipProperty::Color: {
        KeyTrack<Color> t;
        bool ok = ReadKeys(keys, t, curve, problems);
        out = std::move(t);
        return ok;
    }
    case ClipProperty::Sprite: {
        KeyTrack<Sprite> t;
        // The track's own curve is not passed on: there is no halfway value between two sprites,
        // so keys hold by default.
        bool ok = ReadKeys(keys, t, Curve::Stepped, problems);
        out = std::move(t);
        return ok;
    }
    case ClipProperty::Active: {
        KeyTrack<bool> t;
        bool ok = ReadKeys(keys, t, Curve::Stepped, problems);
        out = std::move(t);
        return ok;
    }
    // The single-number properties end here: position.x, position.y, rotation, scale.x, scale.y,
    // alpha and fill.
    default: {
        KeyTrack<float> t;
        bool ok = ReadKeys(keys, t, curve, problems);
        out = std::move(t);
        return ok;
    }
    }
}

float EndTimeOf(const ClipKeys& keys) {
    return std::visit([](const auto& t) { return t.EndTime(); }, keys);
}

} // namespace

const char* ClipPropertyName(ClipProperty p) {
    for (auto& n : kProperties)
        if (n.property == p) return n.name;
    return "?";
}

// A document that is not an object gives an empty clip of length 0 that does not loop.
AnimationClip AnimationClip::Read(const nlohmann::json& j, AnimProblems& problems) {
    using namespace anim_json;
    AnimationClip clip;
    if (!j.is_object()) {
        problems.Add("clip: expected an object");
        return clip;
    }
    CheckMembers(j, {"duration", "loop", "tracks", "events"}, problems);
    if (const Json* loop = Member(j, "loop")) {
        if (loop->is_boolean()) clip.loop = loop->get<bool>();
        else problems.Add("loop: expected true or false");
    }
    if (const Json* tracks = Member(j, "tracks")) {
        if (!tracks->is_array()) problems.Add("tracks: expected a list");
        else
            for (size_t i = 0; i < tracks->size(); ++i) {
                AnimProblems::Scope scope(problems, "track " + std::to_string(i));
                const Json& t = (*tracks)[i];
                if (!t.is_object()) {
                    problems.Add("expected an object");
                    continue;
                }
                CheckMembers(t, {"path", "property", "relative", "curve", "keys"}, problems);
                ClipTrack track;
                if (const Json* path = Member(t, "path")) {
                    if (path->is_string()) track.path = path->get<std::string>();
                    else problems.Add("path: expected a string");
                }
                const Json* prop = Member(t, "property");
                // The order of the tests matters: a missing property is a null pointer, and
                // get<std::string> throws on a value of another type.
                if (!prop || !prop->is_string() || !FindProperty(prop->get<std::string>(), track.property)) {
                    problems.Add("property: expected one of " + KnownProperties());
                    continue;
                }
                if (track.property == ClipProperty::Active && track.path.empty()) {
                    // Hiding its own object would stop the animator for good.
                    problems.Add("active needs a path: an animator cannot show or hide its own object");
                    continue;
                }
                if (const Json* rel = Member(t, "relative")) {
                    if (rel->is_boolean()) track.relative = rel->get<bool>();
                    else problems.Add("relative: expected true or false");
                }
                // Serves keys that name no curve; a key's own curve wins over it.
                Curve curve = Curve::Linear;
                if (const Json* c = Member(t, "curve")) ReadCurve(*c, curve, problems);
                const Json* keys = Member(t, "keys");
                if (!keys) {
                    problems.Add("keys are missing");
                    continue;
                }
                // Fails when keys is not a list or no key in it was usable; a track with some good
                // keys stays with those.
                if (!ReadTrackKeys(*keys, track.property, curve, track.keys, problems)) continue;
                clip.tracks.push_back(std::move(track));
            }
    }
    if (const Json* events = Member(j, "events")) ReadEvents(*events, clip.events, problems);

    // Computed from what was kept, so dropped tracks do not count: keys ending at 0.5 and 0.8 with
    // an event at 1.2 give 1.2.
    float end = 0;
    for (auto& t : clip.tracks) end = std::max(end, EndTimeOf(t.keys));
    for (auto& e : clip.events) end = std::max(end, e.time);
    clip.duration = end;
    // A given duration replaces the computed one even when it is shorter than the last key. A
    // negative one is refused and the computed end stays.
    if (const Json* d = Member(j, "duration")) {
        float given = 0;
        if (ReadFloat(*d, given, problems, "duration")) {
            if (given < 0) problems.Add("duration must not be negative");
            else clip.duration = given;
        }
    }
    // Can apply only when a given duration cuts events off, such as 1 with an event at 1.5. The
    // event is reported but stays in the list.
    for (auto& e : clip.events)
        if (e.time > clip.duration)
            problems.Add("event " + e.operation + " at " + std::to_string(e.time) + " s comes after the end of the clip and never fires");
    return clip;
}

} // namespace engine
