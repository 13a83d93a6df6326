/*
 * Reads the small values of animation documents, such as numbers, vectors, colours, sprites and
 * event lists, from JSON. On bad input a reader adds the reason to the caller's AnimProblems and
 * returns false, or in ReadEvents drops the event and goes on. Vectors, colours and sprites pass
 * through the scene-file codecs, with ProblemContext turning the codecs' reports into entries of
 * the same list.
 */
#include "platform/anim/anim_json.h"

#include <algorithm>
#include <cmath>

#include "platform/core/type_builder.h"
#include "platform/render/sprite_codec.h"

namespace engine::anim_json {

namespace {

// Lets the scene-file codecs report into a problem list. Animation documents
// hold no object references or templates.
class ProblemContext : public FieldContext {
public:
    // Holds only a reference, so it must not outlive the list; the readers create it as a local
    // for one codec call.
    explicit ProblemContext(AnimProblems& p) : problems(p) {}
    void Problem(const std::string& message) override { problems.Add(message); }
    void ResolveObject(const nlohmann::json&, std::function<void(Object*)> assign) override {
        problems.Add("object references are not allowed here");
        assign(nullptr);
    }
    std::shared_ptr<const Template> LoadTemplate(const std::string&) override {
        problems.Add("templates are not allowed here");
        return nullptr;
    }

private:
    AnimProblems& problems;
};

} // namespace

bool ReadFloat(const Json& j, float& out, AnimProblems& problems, const char* what) {
    if (!j.is_number()) {
        problems.Add(std::string(what) + ": expected a number");
        return false;
    }
    double v = j.get<double>();
    // Checked as a double, before the cast: 1e300 is finite here but doesn't fit a float. A
    // refused number leaves out as it was.
    if (!std::isfinite(v) || std::fabs(v) > 1e9) {
        problems.Add(std::string(what) + ": number out of range");
        return false;
    }
    out = float(v);
    return true;
}

bool ReadVec2(const Json& j, Vec2& out, AnimProblems& problems, bool numberMeansBoth) {
    if (numberMeansBoth && j.is_number()) {
        float n = 0;
        if (!ReadFloat(j, n, problems, "value")) return false;
        out = {n, n};
        return true;
    }
    ProblemContext ctx(problems);
    Vec2 v;
    if (!FieldCodec<Vec2>::Read(j, v, ctx)) return false;
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
        problems.Add("vector out of range");
        return false;
    }
    out = v;
    return true;
}

bool ReadColor(const Json& j, Color& out, AnimProblems& problems) {
    ProblemContext ctx(problems);
    Color c;
    if (!FieldCodec<Color>::Read(j, c, ctx)) return false;
    out = c;
    return true;
}

bool ReadSprite(const Json& j, Sprite& out, AnimProblems& problems) {
    ProblemContext ctx(problems);
    Sprite s;
    bool ok = FieldCodec<Sprite>::Read(j, s, ctx);
    out = std::move(s); // a partly broken sprite keeps what it read well
    // Also true for a sprite that had problems but isn't none, so a caller learns of those from
    // the list and not from the result.
    return ok || !out.IsNone();
}

bool ReadCurve(const Json& j, Curve& out, AnimProblems& problems) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "linear") { out = Curve::Linear; return true; }
        if (s == "smooth") { out = Curve::Smooth; return true; }
        if (s == "stepped") { out = Curve::Stepped; return true; }
    }
    problems.Add("curve: expected \"linear\", \"smooth\" or \"stepped\"");
    return false;
}

bool ReadArg(const Json& j, OpArg& out, AnimProblems& problems) {
    if (j.is_null()) { out = std::monostate{}; return true; }
    if (j.is_boolean()) { out = j.get<bool>(); return true; }
    if (j.is_string()) { out = j.get<std::string>(); return true; }
    // Has to come before is_number, which is also true for integers: 3 becomes an int, 3.0 a
    // float. 2147483648 is one past the int range and is refused.
    if (j.is_number_integer()) {
        auto v = j.get<long long>();
        if (v < -2147483648LL || v > 2147483647LL) {
            problems.Add("arg: number out of range");
            return false;
        }
        out = int(v);
        return true;
    }
    if (j.is_number()) {
        float f = 0;
        if (!ReadFloat(j, f, problems, "arg")) return false;
        out = f;
        return true;
    }
    problems.Add("arg: expected a number, a bool or a string");
    return false;
}

bool ValueReader::Read(const Json& j, bool& out, AnimProblems& p) const {
    if (!j.is_boolean()) {
        p.Add("value: expected true or false");
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool ValueReader::Read(const Json& j, std::string& out, AnimProblems& p) const {
    if (j.is_null()) { out.clear(); return true; }
    if (!j.is_string()) {
        p.Add("value: expected a name or null");
        return false;
    }
    out = j.get<std::string>();
    return true;
}

void ReadEvents(const Json& j, std::vector<AnimationEvent>& out, AnimProblems& problems) {
    out.clear();
    if (!j.is_array()) {
        problems.Add("events: expected a list");
        return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        // The number is the event's place in the document, which can differ from its place in out
        // once events are skipped or sorted.
        AnimProblems::Scope scope(problems, "event " + std::to_string(i));
        const Json& e = j[i];
        if (!e.is_object()) {
            problems.Add("expected {\"time\": t, \"op\": \"Name\"}");
            continue;
        }
        CheckMembers(e, {"time", "op", "arg"}, problems);
        AnimationEvent ev;
        const Json* time = Member(e, "time");
        const Json* op = Member(e, "op");
        if (!time || !ReadFloat(*time, ev.time, problems, "time")) {
            // ReadFloat has already reported a time that is present but bad, so only a missing one
            // is added here.
            if (!time) problems.Add("time is missing");
            continue;
        }
        if (ev.time < 0) {
            problems.Add("time must not be negative");
            continue;
        }
        if (!op || !op->is_string() || op->get_ref<const std::string&>().empty()) {
            problems.Add("op: expected the name of an operation");
            continue;
        }
        ev.operation = op->get<std::string>();
        // A bad arg drops the whole event, so its operation isn't sent without the argument the
        // document gave it.
        if (const Json* arg = Member(e, "arg"); arg && !ReadArg(*arg, ev.arg, problems)) continue;
        out.push_back(std::move(ev));
    }
    // ForEachEventIn stops at the first event past its range, so it relies on this order. The
    // stable sort keeps events of equal time in document order.
    std::stable_sort(out.begin(), out.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

const Json* Member(const Json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    // A null member counts as absent, so "time": null is reported as missing. The pointer returned
    // below leads into object and holds only while that lives unchanged.
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

void CheckMembers(const Json& object, std::initializer_list<const char*> known, AnimProblems& problems) {
    if (!object.is_object()) return;
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
        // This only reports, and the caller carries on. A misspelt "tme" in an event gives this
        // problem and then the one for the missing time.
        if (!found) problems.Add("unknown member \"" + it.key() + "\"");
    }
}

} // namespace engine::anim_json
