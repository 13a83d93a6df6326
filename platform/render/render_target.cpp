/*
 * Chooses the drawing backend from an environment variable, read again on every call; an unset,
 * empty or unknown value gives the GPU.
 */
#include "platform/render/render_target.h"

#include <cstdlib>
#include <string>

#include "platform/core/log.h"

namespace engine {

RenderBackend PreferredBackend() {
    const char* v = std::getenv("MIREL_RENDERER");
    std::string choice = v ? v : "";
    if (choice == "cpu") return RenderBackend::Cpu;
    if (!choice.empty() && choice != "gpu") {
        static bool said = false;
        // Said once per process, however often the backend is asked for.
        if (!said) LogWarning("MIREL_RENDERER=" + choice + " is neither gpu nor cpu; drawing on the GPU");
        said = true;
    }
    return RenderBackend::Gpu;
}

} // namespace engine
