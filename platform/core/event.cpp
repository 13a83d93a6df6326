/*
 * Carries a named operation to the components of an object, for data bindings and for direct
 * sends. InvokeBinding, SendTo and SendUpwards all go through CallOn, which looks the operation up
 * in each component's type and returns how many had it.
 */
#include "platform/core/event.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace engine {

static int CallOn(Object& obj, const std::string& component, const std::string& operation, const OpArg& arg) {
    int count = 0;
    // copy: an operation may add or remove components
    std::vector<Handle<Component>> targets;
    for (auto& c : obj.Components()) targets.emplace_back(c.get());
    for (auto& h : targets) {
        Component* c = h.Get();
        // An earlier operation may have destroyed this component or moved it to another object;
        // either way it is passed over.
        if (!c || c->OwnerOrNull() != &obj) continue;
        const TypeInfo& t = c->Type();
        if (!component.empty()) {
            bool match = false;
            // Going up the base types lets a binding that names a base class reach components
            // derived from it.
            for (const TypeInfo* x = &t; x; x = x->base)
                if (x->fullName == component || x->name == component) { match = true; break; }
            if (!match) continue;
        }
        if (const OperationFn* op = t.FindOperation(operation)) {
            World::Guard(c, operation.c_str(), [&] { (*op)(*c, arg); });
            ++count;
        }
    }
    return count;
}

int InvokeBinding(const EventBinding& b, const OpArg& eventArg) {
    Object* target = b.target.Get();
    if (!target) {
        Log("event binding to " + b.operation + " skipped: its target is gone");
        return 0;
    }
    const OpArg& arg = std::holds_alternative<std::monostate>(b.arg) ? eventArg : b.arg;
    int n = CallOn(*target, b.component, b.operation, arg);
    if (n == 0) Log("event binding: no " + (b.component.empty() ? std::string("component") : b.component) +
                    " on " + target->Path() + " declares " + b.operation);
    return n;
}

int SendTo(Object& obj, const std::string& operation, const OpArg& arg) {
    return CallOn(obj, "", operation, arg);
}

int SendUpwards(Object& obj, const std::string& operation, const OpArg& arg) {
    int n = 0;
    Handle<Object> cur(&obj);
    while (Object* o = cur.Get()) {
        // The parent is noted before the call, so an operation that reparents o does not change
        // the route.
        Handle<Object> next(o->Parent());
        n += CallOn(*o, "", operation, arg);
        cur = next;
    }
    return n;
}

} // namespace engine
