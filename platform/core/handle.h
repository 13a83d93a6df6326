#pragma once
// Weak handles to objects and components. A handle reads as empty once its
// target has been destroyed (destruction takes effect at the end of a frame),
// so static instance fields, stored callbacks and async completions hold these
// instead of raw pointers.
//
// Two handles are equal when they were made for the same target, alive or
// gone; an expired handle also equals an empty one (both read as nullptr),
// but never a handle to another target that has gone too. Dereferencing an
// empty or expired handle is a programmer error and asserts: test with
// Get() or operator bool first.
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include "platform/core/assert.h"

namespace engine {

// Everything a handle can point at carries a shared "gone" flag; the flag
// outlives the target for as long as any handle holds it.
class Trackable {
public:
    Trackable() : gone(std::make_shared<bool>(false)) {}
    Trackable(const Trackable&) : gone(std::make_shared<bool>(false)) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { *gone = true; }

    const std::shared_ptr<bool>& GoneFlag() const { return gone; }
    void MarkGone() { *gone = true; }
    bool IsGone() const { return *gone; }

private:
    std::shared_ptr<bool> gone;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : ptr(other.ptr), gone(other.gone) {}

    // The target, or nullptr when it was never set or has been destroyed.
    T* Get() const { return (gone && !*gone) ? ptr : nullptr; }
    T* operator->() const {
        T* target = Get();
        ENGINE_ASSERT(target, "Handle used after its target was destroyed, or before it was set");
        return target;
    }
    T& operator*() const {
        T* target = Get();
        ENGINE_ASSERT(target, "Handle dereferenced after its target was destroyed, or before it was set");
        if (!target) std::abort(); // there is no object to hand out, even in a shipped build
        return *target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const {
        if (gone == o.gone) return ptr == o.ptr;        // the same target, or both empty
        return !Get() && !o.Get() && (!gone || !o.gone); // an expired handle and an empty one
    }
    bool operator==(const T* p) const { return Get() == p; }

    void Reset(T* target = nullptr) {
        ptr = target;
        if (target) gone = static_cast<const Trackable*>(target)->GoneFlag();
        else gone.reset();
    }

private:
    template <class U> friend class Handle;
    T* ptr = nullptr;
    std::shared_ptr<bool> gone;
};

} // namespace engine
