#pragma once
// Weak callbacks: a stored callback that calls into an object or component
// only while it lives. The pattern every subscription, tween completion and
// async answer needs, written once:
//
//   drag->onStartDrag.Add(engine::WeakCall(this, &BinhTuoi::StartDrag));
//   tween.OnComplete(engine::WeakCall(this, [](Guest& g) { g.ActivedBuy(); }));
//
// The callable is a member function of T or anything invocable with T& first;
// the callback's own arguments follow. Once the target is gone the callback
// does nothing and returns a default value (for callbacks that return one).
// A callback that must still act when its target is gone (finish a request,
// tell a caller) is not a weak call: hold a Handle and write it out.
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/handle.h"

namespace engine {

template <class T, class F>
auto WeakCall(T* target, F fn) {
    return [target = Handle<T>(target), fn = std::move(fn)](auto&&... args) {
        using Result = std::invoke_result_t<const F&, T&, decltype(args)...>;
        T* live = target.Get();
        if constexpr (std::is_void_v<Result>) {
            if (live) std::invoke(fn, *live, std::forward<decltype(args)>(args)...);
        } else {
            if (!live) return Result{};
            return std::invoke(fn, *live, std::forward<decltype(args)>(args)...);
        }
    };
}

} // namespace engine
