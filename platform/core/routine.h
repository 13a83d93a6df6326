#pragma once
// Timed routines: C++20 coroutines owned by a component, started with
// component->StartRoutine(Grow()). docs/engine.md shows one; the example is
// the test DocsExamples.ARoutine (tests/platform/core/docs_examples_test.cpp).
//
// The first segment runs synchronously inside StartRoutine.
//
// Beware (g++ 12): a lambda with owning captures written inside a co_await
// expression, e.g. co_await Until([ptr = std::move(p)] { ... }), is destroyed
// twice. Capture by reference, or build the awaiter in a variable first. Waits resume on
// the first frame whose routine phase sees the time elapsed (rule 5). A
// routine stops when its owner component or object is destroyed; hiding the
// object does not stop it.
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/component.h"

namespace engine {

class RoutineScheduler;
struct RoutineEntry;

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

class Routine {
public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(HandleType h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double waitStart = 0;   // clock value when the wait began
        double waitSeconds = 0;
        long long waitFrame = 0;  // frame on which the wait began
        std::function<bool()> until;
        HandleType parent;        // the routine awaiting this one
        RoutineEntry* entry = nullptr;
        bool finished = false;

        Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(HandleType h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return bool(handle); }
    bool Done() const { return !handle || handle.promise().finished; }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(HandleType awaiting) noexcept;
    void await_resume() const noexcept {}

    HandleType Release() { return std::exchange(handle, {}); }

private:
    HandleType handle;
};

// ---- awaitables -------------------------------------------------------

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> until;
    bool await_ready() const;
    void await_suspend(Routine::HandleType h) const;
    void await_resume() const noexcept {}
};

// Scaled game time (the game-time scale applies).
WaitAwaiter Wait(float seconds);
// Real time, unaffected by the game-time scale.
WaitAwaiter WaitRealtime(float seconds);
WaitAwaiter NextFrame();
// Resumes at the end of this frame, after physics and before destruction.
WaitAwaiter EndOfFrame();
// Checked in the routine phase of every frame; continues at once when already true.
WaitAwaiter Until(std::function<bool()> condition);
// Waits for anything with IsDone() (async loads, downloads, remote results).
template <class Op>
WaitAwaiter WaitFor(std::shared_ptr<Op> op) {
    return Until([op] { return !op || op->IsDone(); });
}

// ---- scheduler --------------------------------------------------------

struct RoutineEntry {
    RoutineId id = 0;
    Handle<Component> owner;
    Component* ownerRaw = nullptr; // for killing before the owner's memory goes
    Routine::HandleType top;
    Routine::HandleType leaf;
    bool stopped = false;
    bool running = false;
};

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAllOf(const Component* owner);
    // Destroys the frames of every routine owned by c (its memory is about to go).
    void KillOwnedBy(const Component* c);
    // Resumes the routines whose waits are over (not EndOfFrame ones).
    void RunFrame(double scaledTime, double realTime, long long frame);
    void RunEndOfFrame(double scaledTime, double realTime, long long frame);
    size_t Count() const;
    void Clear();

private:
    void Run(bool endOfFrame, double scaledTime, double realTime, long long frame);
    bool Ready(const Routine::promise_type& p, bool endOfFrame, double scaledTime, double realTime,
               long long frame) const;
    void Resume(RoutineEntry& e);
    void Compact();
    std::vector<std::unique_ptr<RoutineEntry>> entries;
    RoutineId nextId = 1;
    int depth = 0;
};

} // namespace engine
