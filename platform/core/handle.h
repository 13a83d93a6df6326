#pragma once
// Weak handles to objects and components. A handle reads as empty once its
// target has been destroyed (destruction takes effect at the end of a frame),
// so static instance fields, stored callbacks and async completions hold these
// instead of raw pointers.
#include <cstddef>
#include <memory>
#include <type_traits>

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
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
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
