#include "platform/render/gl_sub_copy.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>

namespace engine {

namespace {
constexpr int kGlxScreen = 0x800C; // GLX_SCREEN, for glXQueryContext
constexpr std::int64_t kCopyCallPixels = 256 * 256;
}

bool GlSubCopy::Find() {
    copy = nullptr;
    auto currentDisplay = reinterpret_cast<void* (*)()>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    auto currentDrawable = reinterpret_cast<unsigned long (*)()>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    auto currentContext = reinterpret_cast<void* (*)()>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    auto queryContext = reinterpret_cast<int (*)(void*, void*, int, int*)>(SDL_GL_GetProcAddress("glXQueryContext"));
    auto extensions = reinterpret_cast<const char* (*)(void*, int)>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto copySubBuffer = reinterpret_cast<void (*)(void*, unsigned long, int, int, int, int)>(
        SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!currentDisplay || !currentDrawable || !currentContext || !queryContext || !extensions || !copySubBuffer)
        return false;
    void* context = currentContext();
    display = currentDisplay();
    drawable = currentDrawable();
    if (!context || !display || !drawable) return false; // not a GLX context (EGL, or no X)
    int screen = 0;
    if (queryContext(display, context, kGlxScreen, &screen) != 0) return false;
    const char* list = extensions(display, screen);
    if (!list) return false;
    const char* word = "GLX_MESA_copy_sub_buffer";
    for (const char* p = list; (p = std::strstr(p, word)) != nullptr; p += std::strlen(word)) {
        char after = p[std::strlen(word)];
        if ((p == list || p[-1] == ' ') && (after == ' ' || after == '\0')) {
            copy = copySubBuffer;
            return true;
        }
    }
    return false;
}

// Each copy flushes the drawing, waits for it and makes a round trip to the
// X server, which costs about as much as copying kCopyCallPixels more: the
// rectangles are shown as their bounds in one copy unless that copies
// more than the calls would cost. The back buffer holds the whole frame, so
// what is shown is the same either way.
void GlSubCopy::Show(const std::vector<IntRect>& rects, int height) const {
    if (!copy) return;
    IntRect bounds;
    std::int64_t area = 0;
    int count = 0;
    for (const IntRect& r : rects) {
        if (r.Empty()) continue;
        bounds = count++ == 0 ? r : bounds.Union(r);
        area += std::int64_t(r.Width()) * r.Height();
    }
    if (count == 0) return;
    auto show = [&](const IntRect& r) { copy(display, drawable, r.x0, height - r.y1, r.Width(), r.Height()); };
    if (std::int64_t(bounds.Width()) * bounds.Height() <= area + kCopyCallPixels * (count - 1)) {
        show(bounds);
        return;
    }
    for (const IntRect& r : rects)
        if (!r.Empty()) show(r);
}

} // namespace engine
