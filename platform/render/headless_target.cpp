#include "platform/render/headless_target.h"

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"
#include "platform/render/gl_backend.h"
#include "platform/render/headless_gl.h"
#include "platform/render/image_decode.h"
#include "platform/render/rasterizer.h"

namespace engine {

namespace {
constexpr int kMaxSide = 8192;
}

HeadlessTarget::HeadlessTarget(int w, int h) : HeadlessTarget(Options{w, h}) {}

HeadlessTarget::HeadlessTarget(const Options& o) : options(o) { Resize(o.width, o.height); }

HeadlessTarget::~HeadlessTarget() { ReleaseFramebuffer(); }

void HeadlessTarget::Resize(int w, int h) {
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        LogError("headless frame of " + std::to_string(w) + "x" + std::to_string(h) + " refused; using 1280x768");
        w = 1280;
        h = 768;
    }
    width = w;
    height = h;
    frame = Bitmap(w, h, 0xFF000000);
    frameStale = false;
}

const GlBackend* HeadlessTarget::Gpu() const {
    if (!onGpu) return nullptr;
    HeadlessGl* gl = HeadlessGl::Existing();
    return gl ? &gl->Backend() : nullptr;
}

// The framebuffer object the GPU draws this target's frames into.
bool HeadlessTarget::PrepareFramebuffer() {
    HeadlessGl* gl = HeadlessGl::Get();
    if (!gl) return false;
    if (gl->Backend().ContextLost()) {
        LogWarning("the headless GL context was lost; making a new one");
        HeadlessGl::Reset();
        if (!(gl = HeadlessGl::Get())) return false;
    }
    const GlApi& api = gl->Api();
    if (generation != gl->Generation()) framebuffer = colour = 0; // they went with the old context
    if (framebuffer && framebufferWidth == width && framebufferHeight == height) return true;
    if (!framebuffer) {
        api.GenFramebuffers(1, &framebuffer);
        api.GenRenderbuffers(1, &colour);
        generation = gl->Generation();
    }
    api.BindRenderbuffer(GL_RENDERBUFFER, colour);
    api.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    api.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    api.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    if (api.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        LogWarning("no GL framebuffer of " + std::to_string(width) + "x" + std::to_string(height) +
                   " for a headless frame; drawing it on the CPU");
        ReleaseFramebuffer();
        return false;
    }
    framebufferWidth = width;
    framebufferHeight = height;
    return true;
}

void HeadlessTarget::ReleaseFramebuffer() {
    if (framebuffer) {
        HeadlessGl* gl = HeadlessGl::Existing();
        if (gl && gl->Generation() == generation) {
            gl->Api().DeleteFramebuffers(1, &framebuffer);
            gl->Api().DeleteRenderbuffers(1, &colour);
        }
    }
    framebuffer = colour = 0;
    framebufferWidth = framebufferHeight = 0;
}

void HeadlessTarget::Draw(const DrawList& list) {
    if (options.backend == RenderBackend::Gpu && PrepareFramebuffer()) {
        HeadlessGl::Get()->Backend().Draw(list, framebuffer, width, height);
        onGpu = true;
        frameStale = true;
        return;
    }
    if (!cpu) cpu = std::make_unique<Rasterizer>(options.cpuThreads);
    cpu->Draw(list, frame);
    onGpu = false;
    frameStale = false;
}

// GL's rows go up from the bottom; the frame's go down from the top.
void HeadlessTarget::ReadBack() const {
    frameStale = false;
    HeadlessGl* gl = HeadlessGl::Existing();
    if (!gl || gl->Generation() != generation || !framebuffer) return; // the frame went with a lost context
    const GlApi& api = gl->Api();
    std::vector<std::uint32_t> rows(size_t(width) * size_t(height));
    api.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    api.PixelStorei(GL_PACK_ALIGNMENT, 4);
    api.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    for (int y = 0; y < height; ++y)
        std::memcpy(frame.Row(y), rows.data() + size_t(height - 1 - y) * size_t(width), size_t(width) * 4);
    frame.MarkAllChanged();
}

const Bitmap& HeadlessTarget::Frame() const {
    if (frameStale) ReadBack();
    return frame;
}

bool HeadlessTarget::ReadFrame(Bitmap& out) {
    out = Frame();
    return true;
}

Color32 HeadlessTarget::PixelAt(int x, int y) const {
    const Bitmap& f = Frame();
    if (x < 0 || y < 0 || x >= f.Width() || y >= f.Height()) return {};
    return UnpackPremultiplied(f.At(x, y));
}

bool HeadlessTarget::SaveScreenshot(const std::string& path) const {
    std::string error;
    if (SavePng(Frame(), path, error)) return true;
    LogError("screenshot not saved: " + error);
    return false;
}

} // namespace engine
