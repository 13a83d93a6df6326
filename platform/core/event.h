#pragma once
// Multicast events with zero or one argument. Handlers come from code (Add) or
// from scene data (bindings: a target object, a component type and a named
// operation, with an optional fixed argument).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/op_arg.h"

namespace engine {

class Object;

struct EventBinding {
    Handle<Object> target;
    std::string component; // type name; empty: every component that declares the operation
    std::string operation;
    OpArg arg;             // monostate: pass the event's own argument, if any
};

// Calls the operation on every matching component of target; returns how many ran.
int InvokeBinding(const EventBinding& binding, const OpArg& eventArg);

template <class... Args>
class Event {
    static_assert(sizeof...(Args) <= 1, "events carry zero or one argument");

public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler h) {
        handlers.push_back({nextId, std::move(h)});
        return nextId++;
    }
    void Remove(int id) {
        std::erase_if(handlers, [id](auto& p) { return p.first == id; });
    }
    // Drops code handlers; bindings from data stay.
    void Clear() { handlers.clear(); }
    bool Empty() const { return handlers.empty() && bindings.empty(); }

    void Invoke(Args... args) const {
        auto snapshot = handlers; // handlers may add or remove others
        for (auto& [id, h] : snapshot)
            if (h) h(args...);
        OpArg a;
        if constexpr (sizeof...(Args) == 1) a = ToArg(args...);
        for (const EventBinding& b : bindings) InvokeBinding(b, a);
    }

    std::vector<EventBinding> bindings;

private:
    template <class A>
    static OpArg ToArg(const A& v) {
        if constexpr (std::is_same_v<A, bool>) return OpArg(v);
        else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) return OpArg(int(v));
        else if constexpr (std::is_floating_point_v<A>) return OpArg(float(v));
        else if constexpr (std::is_convertible_v<A, std::string>) return OpArg(std::string(v));
        else return OpArg();
    }
    std::vector<std::pair<int, Handler>> handlers;
    int nextId = 1;
};

// Sends a named operation with one argument to every component of obj and of
// each of its parents that declares it; ignored where none does (rule 10).
// Returns how many components received it.
int SendUpwards(Object& obj, const std::string& operation, const OpArg& arg = {});
// Sends a named operation to the components of obj alone.
int SendTo(Object& obj, const std::string& operation, const OpArg& arg = {});

} // namespace engine
