/*
 * Turns JSON values into typed fields and event bindings, and writes bindings back. Number, vector
 * and colour readers build on ReadNumber and ReadComponents, which report a fault through ctx and
 * return false. Those codecs assign out only once the value is accepted, so a refused one leaves
 * the field as it was.
 */
#include <cmath>

#include "platform/core/type_builder.h"

namespace engine {

bool ReadNumber(const Json& j, double& out, FieldContext& ctx) {
    if (!j.is_number()) {
        ctx.Problem("expected a number, got " + std::string(j.type_name()));
        return false;
    }
    double v = j.get<double>();
    if (!std::isfinite(v)) {
        ctx.Problem("number is not finite");
        return false;
    }
    out = v;
    return true;
}

bool FieldCodec<bool>::Read(const Json& j, bool& out, FieldContext& ctx) {
    if (j.is_boolean()) { out = j.get<bool>(); return true; }
    // Whole numbers pass as flags, but 1.0 is a floating-point number to the JSON library and is
    // refused.
    if (j.is_number_integer()) { out = j.get<long long>() != 0; return true; }
    ctx.Problem("expected true or false, got " + std::string(j.type_name()));
    return false;
}

bool FieldCodec<int>::Read(const Json& j, int& out, FieldContext& ctx) {
    double v;
    if (!ReadNumber(j, v, ctx)) return false;
    // A double holds each int exactly, so the range can be checked before the cast, where an
    // out-of-range value would be undefined. 3.0 passes as 3, while 3.5 differs from its floor and
    // is refused.
    if (v < -2147483648.0 || v > 2147483647.0 || v != std::floor(v)) {
        ctx.Problem("expected a whole number in range, got " + j.dump());
        return false;
    }
    out = int(v);
    return true;
}

bool FieldCodec<float>::Read(const Json& j, float& out, FieldContext& ctx) {
    double v;
    if (!ReadNumber(j, v, ctx)) return false;
    out = float(v);
    return true;
}

bool FieldCodec<std::string>::Read(const Json& j, std::string& out, FieldContext& ctx) {
    if (j.is_string()) { out = j.get<std::string>(); return true; }
    ctx.Problem("expected text, got " + std::string(j.type_name()));
    return false;
}

// The caller presets parts: a short list or an absent key leaves its entry alone. keys gives one
// letter per entry, in order. A fault can leave parts half written, so callers pass a scratch
// array.
static bool ReadComponents(const Json& j, float* parts, size_t minCount, size_t maxCount, const char* keys,
                           FieldContext& ctx) {
    if (j.is_array()) {
        if (j.size() < minCount || j.size() > maxCount) {
            ctx.Problem("expected " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " numbers");
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            double v;
            if (!ReadNumber(j[i], v, ctx)) return false;
            parts[i] = float(v);
        }
        return true;
    }
    if (j.is_object()) {
        for (size_t i = 0; keys[i]; ++i) {
            std::string k(1, keys[i]);
            if (j.contains(k)) {
                double v;
                if (!ReadNumber(j[k], v, ctx)) return false;
                parts[i] = float(v);
            }
        }
        return true;
    }
    ctx.Problem("expected a list of numbers, got " + std::string(j.type_name()));
    return false;
}

bool FieldCodec<Vec2>::Read(const Json& j, Vec2& out, FieldContext& ctx) {
    // Starting from the current value makes {"x": 3} over (1, 2) give (3, 2).
    float p[2] = {out.x, out.y};
    if (!ReadComponents(j, p, 2, 2, "xy", ctx)) return false;
    out = {p[0], p[1]};
    return true;
}

bool FieldCodec<Vec3>::Read(const Json& j, Vec3& out, FieldContext& ctx) {
    float p[3] = {out.x, out.y, 0};
    // Two numbers set x and y and keep the old z: [1, 2] over (0, 0, 5) gives (1, 2, 5).
    if (j.is_array() && j.size() == 2) p[2] = out.z;
    if (!ReadComponents(j, p, 2, 3, "xyz", ctx)) return false;
    out = {p[0], p[1], p[2]};
    return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, FieldContext& ctx) {
    if (j.is_string()) {
        Color c;
        if (Color::FromHex(j.get<std::string>().c_str(), c)) { out = c; return true; }
        ctx.Problem("expected a colour like \"#RRGGBB\", got " + j.dump());
        return false;
    }
    // The preset makes a missing alpha opaque: [1, 0, 0] reads as (1, 0, 0, 1).
    float p[4] = {1, 1, 1, 1};
    if (!ReadComponents(j, p, 3, 4, "rgba", ctx)) return false;
    out = {p[0], p[1], p[2], p[3]};
    return true;
}

bool FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& out, FieldContext& ctx) {
    if (j.is_null()) { out = nullptr; return true; }
    if (!j.is_string()) {
        ctx.Problem("expected a template name");
        return false;
    }
    out = ctx.LoadTemplate(j.get<std::string>());
    // If LoadTemplate yields nothing, out is empty by now and the read counts as failed.
    return out != nullptr;
}

static OpArg ArgFromJson(const Json& j) {
    if (j.is_boolean()) return j.get<bool>();
    // is_number is true for integers as well, so this test has to come first or 3 would arrive as
    // a float.
    if (j.is_number_integer()) return int(j.get<long long>());
    if (j.is_number()) return float(j.get<double>());
    if (j.is_string()) return j.get<std::string>();
    return {};
}

static Json ArgToJson(const OpArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return nullptr;
}

bool ReadEventBindings(const Json& j, std::vector<EventBinding>& out, FieldContext& ctx) {
    if (!j.is_array()) {
        ctx.Problem("expected a list of event bindings");
        return false;
    }
    out.clear();
    out.reserve(j.size());
    bool ok = true;
    // This pass creates all the elements before a reference to one is taken. The second hands
    // ResolveObject a callback that holds b by reference, and growing out in between could move
    // the elements.
    for (auto& item : j) {
        if (!item.is_object() || !item.contains("target") || !item.contains("op") || !item["op"].is_string()) {
            ctx.Problem("an event binding needs \"target\" and \"op\"");
            ok = false;
            continue;
        }
        out.emplace_back();
    }
    size_t k = 0;
    for (auto& item : j) {
        // The same test as above keeps k in step: if the second of three items is malformed, the
        // third fills out[1].
        if (!item.is_object() || !item.contains("target") || !item.contains("op") || !item["op"].is_string()) continue;
        EventBinding& b = out[k++];
        b.operation = item["op"].get<std::string>();
        if (item.contains("component") && item["component"].is_string()) b.component = item["component"].get<std::string>();
        if (item.contains("arg")) b.arg = ArgFromJson(item["arg"]);
        ctx.ResolveObject(item["target"], [&b](Object* o) { b.target = o; });
    }
    return ok;
}

Json WriteEventBindings(const std::vector<EventBinding>& bindings) {
    Json a = Json::array();
    for (auto& b : bindings) {
        // A target that is gone is written as null, since it has no path to ask for.
        Json o = {{"target", b.target ? Json(b.target->Path()) : Json()}, {"op", b.operation}};
        if (!b.component.empty()) o["component"] = b.component;
        if (!std::holds_alternative<std::monostate>(b.arg)) o["arg"] = ArgToJson(b.arg);
        a.push_back(std::move(o));
    }
    return a;
}

void RemapEventBindings(std::vector<EventBinding>& bindings, const CloneMap& map) {
    for (auto& b : bindings)
        if (b.target) b.target = map.Map(b.target.Get());
}

} // namespace engine
