#pragma once
// Describing a component type: fields with their codecs and named operations.
// Include this (it brings in the JSON library) only in the .cpp file that
// defines a component:
//
//   ENGINE_DEFINE_COMPONENT(Plot)
//   void Plot::Describe(engine::TypeBuilder<Plot>& t) {
//       t.Field("digTime", &Plot::digTime)
//        .Field("tree", &Plot::tree)
//        .Operation("Dig", [](Plot& p, int n) { p.Dig(n); });
//   }
//
// Codecs (FieldCodec<M>) exist for bool, int, float, double, std::string,
// Vec2, Vec3, Color, enums with ENGINE_ENUM_NAMES, Handle<Object>,
// Handle<SomeComponent>, TemplateRef, Event<...> and std::vector of any of
// these. A module adds a codec for its own value types by specialising it.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace engine {

using Json = nlohmann::json;

template <class M, class = void>
struct FieldCodec; // no codec: a compile error names the member type

template <class E>
struct EnumNames; // specialise with ENGINE_ENUM_NAMES

// Text a value type reads from in messages, e.g. "expected a number".
bool ReadNumber(const Json& j, double& out, FieldContext& ctx);

template <> struct FieldCodec<bool> {
    static constexpr const char* name = "bool";
    static bool Read(const Json& j, bool& out, FieldContext& ctx);
    static Json Write(const bool& v) { return v; }
};
template <> struct FieldCodec<int> {
    static constexpr const char* name = "int";
    static bool Read(const Json& j, int& out, FieldContext& ctx);
    static Json Write(const int& v) { return v; }
};
template <> struct FieldCodec<float> {
    static constexpr const char* name = "float";
    static bool Read(const Json& j, float& out, FieldContext& ctx);
    static Json Write(const float& v) { return v; }
};
template <> struct FieldCodec<double> {
    static constexpr const char* name = "float";
    static bool Read(const Json& j, double& out, FieldContext& ctx) { return ReadNumber(j, out, ctx); }
    static Json Write(const double& v) { return v; }
};
template <> struct FieldCodec<std::string> {
    static constexpr const char* name = "string";
    static bool Read(const Json& j, std::string& out, FieldContext& ctx);
    static Json Write(const std::string& v) { return v; }
};
// [x, y] or {"x":..,"y":..}
template <> struct FieldCodec<Vec2> {
    static constexpr const char* name = "vec2";
    static bool Read(const Json& j, Vec2& out, FieldContext& ctx);
    static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
};
// [x, y] or [x, y, z] or {"x":..,"y":..,"z":..}
template <> struct FieldCodec<Vec3> {
    static constexpr const char* name = "vec3";
    static bool Read(const Json& j, Vec3& out, FieldContext& ctx);
    static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};
// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1
template <> struct FieldCodec<Color> {
    static constexpr const char* name = "color";
    static bool Read(const Json& j, Color& out, FieldContext& ctx);
    static Json Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* name = "enum";
    static bool Read(const Json& j, E& out, FieldContext& ctx) {
        if (j.is_string()) {
            for (auto& [value, text] : EnumNames<E>::values)
                if (j.get<std::string>() == text) { out = value; return true; }
            std::string known;
            for (auto& [value, text] : EnumNames<E>::values) known += std::string(known.empty() ? "" : ", ") + text;
            ctx.Problem("unknown value \"" + j.get<std::string>() + "\" (known: " + known + ")");
            return false;
        }
        if (j.is_number_integer()) { out = E(j.get<int>()); return true; }
        ctx.Problem("expected a name");
        return false;
    }
    static Json Write(const E& v) {
        for (auto& [value, text] : EnumNames<E>::values)
            if (value == v) return text;
        return int(v);
    }
};

// An object reference: whatever the loader accepts (a path string).
template <> struct FieldCodec<Handle<Object>> {
    static constexpr const char* name = "object";
    static bool Read(const Json& j, Handle<Object>& out, FieldContext& ctx) {
        if (j.is_null()) { out = nullptr; return true; }
        ctx.ResolveObject(j, [&out](Object* o) { out = o; });
        return true;
    }
    static Json Write(const Handle<Object>& v) { return v ? Json(v->Path()) : Json(); }
    static void Remap(Handle<Object>& v, const CloneMap& map) { if (v) v = map.Map(v.Get()); }
};

// A component reference: the object reference, then its first component of C.
template <class C>
struct FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr const char* name = "component";
    static bool Read(const Json& j, Handle<C>& out, FieldContext& ctx) {
        if (j.is_null()) { out = nullptr; return true; }
        ctx.ResolveObject(j, [&out, &ctx](Object* o) {
            out = o ? o->GetComponent<C>() : nullptr;
            if (o && !out) ctx.Problem("object " + o->Path() + " has no " + C::StaticType().name);
        });
        return true;
    }
    static Json Write(const Handle<C>& v) { return v ? Json(v->GetObject().Path()) : Json(); }
    static void Remap(Handle<C>& v, const CloneMap& map) {
        if (v) v = static_cast<C*>(map.Map(static_cast<Component*>(v.Get())));
    }
};

template <> struct FieldCodec<TemplateRef> {
    static constexpr const char* name = "template";
    static bool Read(const Json& j, TemplateRef& out, FieldContext& ctx);
    static Json Write(const TemplateRef& v) { return v ? Json(v->Name()) : Json(); }
};

// Wiring: [{"target": ref, "component": "Type", "op": "Name", "arg": value}]
bool ReadEventBindings(const Json& j, std::vector<EventBinding>& out, FieldContext& ctx);
Json WriteEventBindings(const std::vector<EventBinding>& bindings);
void RemapEventBindings(std::vector<EventBinding>& bindings, const CloneMap& map);

template <class... A> struct FieldCodec<Event<A...>> {
    static constexpr const char* name = "event";
    static bool Read(const Json& j, Event<A...>& out, FieldContext& ctx) { return ReadEventBindings(j, out.bindings, ctx); }
    static Json Write(const Event<A...>& v) { return WriteEventBindings(v.bindings); }
    static void Remap(Event<A...>& v, const CloneMap& map) { RemapEventBindings(v.bindings, map); }
};

template <class M> struct FieldCodec<std::vector<M>> {
    static inline const std::string typeName = std::string("list<") + FieldCodec<M>::name + ">";
    static constexpr const char* name = "list";
    static bool Read(const Json& j, std::vector<M>& out, FieldContext& ctx) {
        if (!j.is_array()) { ctx.Problem("expected a list"); return false; }
        out.clear();
        out.resize(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) ok = FieldCodec<M>::Read(j[i], out[i], ctx) && ok;
        return ok;
    }
    static Json Write(const std::vector<M>& v) {
        Json a = Json::array();
        for (auto& item : v) a.push_back(FieldCodec<M>::Write(item));
        return a;
    }
    static void Remap(std::vector<M>& v, const CloneMap& map) {
        if constexpr (requires(M& m) { FieldCodec<M>::Remap(m, map); })
            for (auto& item : v) FieldCodec<M>::Remap(item, map);
    }
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info(info) {}

    template <class M, class Owner>
    TypeBuilder& Field(const char* fieldName, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo f;
        f.name = fieldName;
        if constexpr (requires { FieldCodec<M>::typeName; }) f.typeName = FieldCodec<M>::typeName;
        else f.typeName = FieldCodec<M>::name;
        f.read = [member](Component& c, const Json& j, FieldContext& ctx) {
            return FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        f.write = [member](const Component& c, Json& out) {
            out = FieldCodec<M>::Write(static_cast<const T&>(c).*member);
        };
        f.copy = [member](const Component& from, Component& to) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        f.remap = [member](Component& c, const CloneMap& map) {
            if constexpr (requires(M& m) { FieldCodec<M>::Remap(m, map); })
                FieldCodec<M>::Remap(static_cast<T&>(c).*member, map);
            else
                (void)c, (void)map, (void)member;
        };
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            T probe;
            f.defaultText = FieldCodec<M>::Write(probe.*member).dump();
        }
        for (auto& existing : info.fields)
            if (existing.name == f.name) { existing = std::move(f); return *this; }
        info.fields.push_back(std::move(f));
        return *this;
    }

    // A named operation, given as a lambda taking (T&) or (T&, A) with A one
    // of int, float, bool, std::string or OpArg.
    template <class Fn>
    TypeBuilder& Operation(const char* opName, Fn fn) {
        using Args = LambdaArgs<decltype(&Fn::operator())>;
        OperationFn op;
        if constexpr (Args::arity == 1) {
            op = [fn](Component& c, const OpArg&) { fn(static_cast<T&>(c)); };
        } else {
            using A = typename Args::Second;
            if constexpr (std::is_same_v<A, OpArg>) op = [fn](Component& c, const OpArg& a) { fn(static_cast<T&>(c), a); };
            else if constexpr (std::is_same_v<A, int>) op = [fn](Component& c, const OpArg& a) { fn(static_cast<T&>(c), OpArgInt(a)); };
            else if constexpr (std::is_same_v<A, float>) op = [fn](Component& c, const OpArg& a) { fn(static_cast<T&>(c), OpArgFloat(a)); };
            else if constexpr (std::is_same_v<A, bool>) op = [fn](Component& c, const OpArg& a) { fn(static_cast<T&>(c), OpArgBool(a)); };
            else if constexpr (std::is_same_v<A, std::string>) op = [fn](Component& c, const OpArg& a) { fn(static_cast<T&>(c), OpArgString(a)); };
            else static_assert(sizeof(A) == 0, "unsupported operation argument");
        }
        info.operations[opName] = std::move(op);
        return *this;
    }

private:
    template <class P> struct LambdaArgs;
    template <class R, class C, class X> struct LambdaArgs<R (C::*)(X) const> { static constexpr int arity = 1; };
    template <class R, class C, class X, class Y> struct LambdaArgs<R (C::*)(X, Y) const> {
        static constexpr int arity = 2;
        using Second = std::decay_t<Y>;
    };
    TypeInfo& info;
};

namespace detail {
// "../games/farm/tree.cpp" as the compiler saw it -> "games/farm/tree.cpp".
std::string SourceFileShown(const char* file);

template <class T>
TypeInfo BuildType(const char* name, const char* space, const char* file) {
    TypeInfo info;
    info.name = name;
    // ENGINE_DEFINE_COMPONENT(ns::T) outside the namespace: the class name is T
    if (size_t colon = info.name.rfind("::"); colon != std::string::npos) info.name.erase(0, colon + 2);
    info.space = space;
    info.fullName = info.space.empty() ? info.name : info.space + "." + info.name;
    info.definedIn = SourceFileShown(file);
    using Base = typename T::BaseComponent;
    const TypeInfo& base = Base::StaticType();
    info.base = &base;
    info.fields = base.fields;
    info.operations = base.operations;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> builder(info);
    T::Describe(builder);
    return info;
}
} // namespace detail

// Adds T to the global registry so scene data can name it.
template <class T>
void RegisterType() { TypeRegistry::Global().Add(T::StaticType()); }

} // namespace engine

// A game library's build gives its type space (mirel_game(... TYPES farm)):
// every component defined in it is named "farm.<Class>" in the registry.
#ifndef ENGINE_TYPE_SPACE
#define ENGINE_TYPE_SPACE ""
#endif

#define ENGINE_DEFINE_COMPONENT(T)                                             \
    const ::engine::TypeInfo& T::StaticType() {                                \
        static const ::engine::TypeInfo info =                                 \
            ::engine::detail::BuildType<T>(#T, ENGINE_TYPE_SPACE, __FILE__);   \
        return info;                                                           \
    }

// ENGINE_ENUM_NAMES(Ease, {Ease::Linear, "Linear"}, {Ease::OutQuad, "OutQuad"})
#define ENGINE_ENUM_NAMES(E, ...)                                              \
    template <> struct engine::EnumNames<E> {                                  \
        static constexpr std::pair<E, const char*> values[] = {__VA_ARGS__};   \
    };
