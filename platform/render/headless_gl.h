#pragma once
// The GL context of headless runs: OpenGL ES 3 on EGL's surfaceless platform
// (Mesa), with no window and no display; frames go into framebuffer objects
// of the headless targets. One per process, shared by every headless target
// (and so one texture cache), made on the first frame drawn: a run that
// never draws never loads GL. EGL is opened at run time, so a machine
// without it falls back to the CPU rasteriser (one log line). Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/gl_api.h"
#include "platform/render/gl_backend.h"

namespace engine {

class HeadlessGl {
public:
    // The context, current on this thread; nullptr when none can be made
    // (said once in the log; later calls do not try again).
    static HeadlessGl* Get();
    // The context when one has been made (current on this thread), else nullptr; makes none.
    static HeadlessGl* Existing();
    // Drops the context and everything in it, as a lost context goes; the
    // next Get makes a new one. Targets see it in Generation.
    static void Reset();

    const GlApi& Api() const { return api; }
    GlBackend& Backend() { return *backend; }
    // Counts the contexts made: a framebuffer made under another one is gone.
    std::uint64_t Generation() const { return generation; }

    ~HeadlessGl();

private:
    HeadlessGl() = default;
    bool Create(std::string& error);
    bool MakeCurrent();

    GlApi api;
    std::unique_ptr<GlBackend> backend;
    void* display = nullptr;
    void* context = nullptr;
    std::uint64_t generation = 0;
};

} // namespace engine
