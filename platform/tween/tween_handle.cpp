/*
 * Holds the handle operations that can be refused with a warning. A null from ControllableTween
 * makes the calling control do nothing, while the setters go through Set and return the handle
 * even when refused, so a chain carries on.
 */
#include "platform/tween/tween_handle.h"

#include "platform/core/log.h"

namespace engine {

std::shared_ptr<TweenBase> ControllableTween(const std::weak_ptr<TweenBase>& tween, const char* what) {
    auto t = tween.lock();
    // Tested before nesting, so a finished tween is ignored silently.
    if (!t || t->IsKilled()) return nullptr;
    if (t->IsNested()) {
        LogWarning(std::string(what) + " ignored: the " + t->kind + " tween plays inside a sequence; control the sequence");
        return nullptr;
    }
    return t;
}

TweenHandle& TweenHandle::SetRelative(bool on) {
    return Set([&](TweenBase& t) {
        if (!t.SetRelative(on)) LogWarning("SetRelative ignored: the " + t.kind + " tween has started or has no relative form");
    });
}

TweenHandle& TweenHandle::From() {
    return Set([&](TweenBase& t) {
        if (!t.MakeFrom()) LogWarning("From ignored: the " + t.kind + " tween has started, is already a from tween or has no from form");
    });
}

} // namespace engine
