#pragma once
// Assertions on our own invariants. A broken invariant of the engine or the
// game code (a programmer error) is an assertion; bad content is not: it gets
// a log line and a safe default where it is read.
//
//   ENGINE_ASSERT(gCurrent, "World::Current() before any World");
//
// A failed assertion logs "assertion failed: <message> (<condition>, file:line)"
// at error level. Then, in a build whose assertions stop, the program aborts
// at once; in a shipped build it goes on, so the code after an assertion
// still leaves things safe (a fallback, an early return).
//
// Which builds stop is set when configuring (MIREL_ASSERTS): by default every
// build but CMake's Release and MinSizeRel, so debug builds and the test
// build (RelWithDebInfo with the sanitizers) stop, and the app as shipped
// (Release) logs and goes on. MIREL_ASSERTS=ON or OFF forces either.
#include <string_view>

namespace engine {

[[gnu::cold]] void AssertFailed(const char* condition, std::string_view message, const char* file, int line);

// Whether a failed assertion stops the program. Tests of what a shipped
// build does after an assertion switch it off inside a child process.
bool AssertsStop();
void SetAssertsStop(bool stop);

} // namespace engine

#define ENGINE_ASSERT(condition, message)                                          \
    do {                                                                           \
        if (!(condition)) [[unlikely]]                                             \
            ::engine::AssertFailed(#condition, (message), __FILE__, __LINE__);     \
    } while (0)
