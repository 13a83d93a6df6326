/*
 * Runs coroutines on behalf of components, one segment at a time. Start runs a routine up to its
 * first wait; RunFrame and RunEndOfFrame later resume those whose wait is over. Each entry keeps
 * top, the outermost frame that the scheduler destroys, and leaf, the innermost one to resume,
 * which moves down when a routine awaits another and back up when that one ends. Entries with an
 * empty top are dead and are erased once no pass or Start is in progress.
 */
#include "platform/core/routine.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace engine {

// Returning normally sends the routine to its final suspend, so a parent awaiting it is resumed as
// after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("a routine stopped on an error: ") + e.what());
    } catch (...) {
        LogError("a routine stopped on an unknown error");
    }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(HandleType h) noexcept {
    promise_type& p = h.promise();
    p.finished = true;
    if (p.parent) {
        // The parent becomes the frame to resume from now on, and its Child wait is cleared
        // because Ready never lets that kind through.
        if (p.entry) p.entry->leaf = p.parent;
        p.parent.promise().wait = WaitKind::None;
        return p.parent;
    }
    // A top routine has nobody to continue, so control goes back to the scheduler, which sees
    // done() and destroys the frame.
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = std::exchange(o.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

// Puts the child in the awaiter's entry, makes it the leaf and returns its handle, so it starts at
// once within the same resume instead of a frame later.
std::coroutine_handle<> Routine::await_suspend(HandleType awaiting) noexcept {
    promise_type& child = handle.promise();
    child.parent = awaiting;
    child.entry = awaiting.promise().entry;
    awaiting.promise().wait = WaitKind::Child;
    if (child.entry) child.entry->leaf = handle;
    return handle;
}

// ---- awaitables -------------------------------------------------------

bool WaitAwaiter::await_ready() const {
    if (kind == WaitKind::Until) {
        try {
            // A condition that already holds, or an empty one, does not suspend at all; the other
            // kinds do, even for 0 seconds.
            return !until || until();
        } catch (...) {
            LogError("a routine's wait condition failed; it counts as met");
            return true;
        }
    }
    return false;
}

void WaitAwaiter::await_suspend(Routine::HandleType h) const {
    auto& p = h.promise();
    p.wait = kind;
    p.waitSeconds = seconds;
    p.until = until;
    if (World* w = World::CurrentOrNull()) {
        p.waitStart = kind == WaitKind::RealSeconds ? w->Time().unscaledTime : w->Time().time;
        p.waitFrame = w->Time().frameCount;
    }
}

WaitAwaiter Wait(float seconds) { return {WaitKind::Seconds, seconds, {}}; }
WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
WaitAwaiter Until(std::function<bool()> condition) { return {WaitKind::Until, 0, std::move(condition)}; }

// ---- scheduler --------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (auto& e : entries)
        if (e->top) {
            e->top.destroy();
            e->top = {};
        }
    entries.clear();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId++;
    entry->owner = &owner;
    entry->ownerRaw = &owner;
    entry->top = h;
    entry->leaf = h;
    h.promise().entry = entry.get();
    // Entries are held by pointer, so e stays valid when the first segment starts more routines
    // and the vector grows.
    RoutineEntry& e = *entry;
    entries.push_back(std::move(entry));
    ++depth;
    Resume(e); // the first segment runs now
    --depth;
    // Copied before Compact, which may free the entry. The id can therefore name a routine that
    // has already ended.
    RoutineId id = e.id;
    if (e.top && (e.top.done() || e.stopped)) {
        e.top.destroy();
        e.top = {};
    }
    if (depth == 0) Compact();
    return id;
}

// While running is set, Stop only marks the entry, since destroying a frame in the middle of its
// execution is not allowed; the caller destroys it once resume returns.
void RoutineScheduler::Resume(RoutineEntry& e) {
    e.running = true;
    e.leaf.resume();
    e.running = false;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries)
        if (e->id == id && e->top) {
            e->stopped = true;
            if (!e->running) {
                e->top.destroy();
                e->top = {};
            }
        }
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (auto& e : entries)
        if (e->ownerRaw == owner && e->top) {
            e->stopped = true;
            if (!e->running) {
                e->top.destroy();
                e->top = {};
            }
        }
}

void RoutineScheduler::KillOwnedBy(const Component* c) { StopAllOf(c); }

bool RoutineScheduler::Ready(const Routine::promise_type& p, bool endOfFrame, double scaledTime, double realTime,
                             long long frame) const {
    switch (p.wait) {
    case WaitKind::None: return !endOfFrame;
    // At least one frame has to pass, even for 0 seconds. The slack absorbs rounding: for 0.5
    // seconds begun at 1.0, a clock of 1.4999995 is enough.
    case WaitKind::Seconds: return !endOfFrame && frame > p.waitFrame && scaledTime - p.waitStart + 1e-6 >= p.waitSeconds;
    case WaitKind::RealSeconds: return !endOfFrame && frame > p.waitFrame && realTime - p.waitStart + 1e-6 >= p.waitSeconds;
    case WaitKind::NextFrame: return !endOfFrame && frame > p.waitFrame;
    // No frame check here, so a wait begun earlier in a frame can end in that same frame's closing
    // pass.
    case WaitKind::EndOfFrame: return endOfFrame;
    case WaitKind::Until:
        if (endOfFrame) return false;
        try {
            return !p.until || p.until();
        } catch (...) {
            LogError("a routine's wait condition failed; it counts as met");
            return true;
        }
    case WaitKind::Child: return false;
    }
    return false;
}

void RoutineScheduler::Run(bool endOfFrame, double scaledTime, double realTime, long long frame) {
    ++depth;
    size_t n = entries.size(); // routines started now wait for the next pass
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *entries[i];
        if (!e.top) continue;
        // Checked before resuming, so a routine never runs on after its owner reads as empty.
        if (e.stopped || !e.owner) {
            e.top.destroy();
            e.top = {};
            continue;
        }
        if (!Ready(e.leaf.promise(), endOfFrame, scaledTime, realTime, frame)) continue;
        Resume(e);
        if (e.top && (e.top.done() || e.stopped)) {
            e.top.destroy();
            e.top = {};
        }
    }
    --depth;
    // Only the outermost call erases entries; a Start made from inside a routine would otherwise
    // shift the indexes of the loop above and could free entries still in use.
    if (depth == 0) Compact();
}

void RoutineScheduler::RunFrame(double s, double r, long long f) { Run(false, s, r, f); }
void RoutineScheduler::RunEndOfFrame(double s, double r, long long f) { Run(true, s, r, f); }

void RoutineScheduler::Compact() {
    std::erase_if(entries, [](const std::unique_ptr<RoutineEntry>& e) { return !e->top; });
}

// Dead entries can stay in the list until Compact, so only those with a live top are counted.
size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries) n += e->top ? 1 : 0;
    return n;
}

} // namespace engine
