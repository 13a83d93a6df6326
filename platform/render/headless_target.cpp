/*
 * Draws a list on the shared headless GL context when the options ask for the GPU, and with the
 * CPU rasteriser when they do not or when the GPU attempt fails. A GPU draw only marks the bitmap
 * stale; Frame reads the pixels back on the first look, and ReadFrame, PixelAt and SaveScreenshot
 * all go through it. The generation stored with the GPU frame tells whether its GL names still
 * belong to the present context.
 */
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


// A bad size is replaced whole, not clamped: 9000x100 becomes 1280x768. The bitmap turns opaque
// black and is no longer stale, so an earlier GPU frame is not read into it; the GPU frame gets
// the new size at the next Draw.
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

bool HeadlessTarget::DrawOnGpu(const DrawList& list) {
    HeadlessGl* gl = HeadlessGl::Get();
    if (!gl) return false;
    if (gl->Backend().ContextLost()) {
        LogWarning("the headless GL context was lost; making a new one");
        HeadlessGl::Reset();
        // Reset deleted the object gl pointed to, so it must be fetched again.
        if (!(gl = HeadlessGl::Get())) return false;
    }
    // Must come before Draw: the same numbers may name other objects in the new context. When
    // another target's reset moves the generation from 1 to 2, this one notices here.
    if (generation != gl->Generation()) gpuFrame.Abandon(); // it went with the old context
    generation = gl->Generation();
    if (!gpuFrame.Draw(gl->Api(), gl->Backend(), list, width, height)) {
        if (!saidNoFramebuffer)
            LogWarning("no GL framebuffer of " + std::to_string(width) + "x" + std::to_string(height) +
                       " for a headless frame; drawing it on the CPU");
        saidNoFramebuffer = true;
        return false;
    }
    return true;
}

void HeadlessTarget::ReleaseFramebuffer() {
    // Existing, not Get, so that destroying a target never makes a context.
    HeadlessGl* gl = HeadlessGl::Existing();
    if (gl && gl->Generation() == generation) gpuFrame.Release(gl->Api());
    gpuFrame.Abandon();
}

void HeadlessTarget::Draw(const DrawList& list) {
    if (options.backend == RenderBackend::Gpu && DrawOnGpu(list)) {
        onGpu = true;
        frameStale = true;
        return;
    }
    // Made at the first CPU draw and kept; a later Draw still tries the GPU first if the options
    // ask for it.
    if (!cpu) cpu = std::make_unique<Rasterizer>(options.cpuThreads);
    cpu->Draw(list, frame);
    onGpu = false;
    frameStale = false;
}

void HeadlessTarget::ReadBack() const {
    // Cleared even when the context is gone: the bitmap then keeps its older pixels and later
    // looks do not try again.
    frameStale = false;
    HeadlessGl* gl = HeadlessGl::Existing();
    if (!gl || gl->Generation() != generation) return; // the frame went with a lost context
    gpuFrame.Read(gl->Api(), frame);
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
    // Only the first probe after a GPU draw pays for the read back.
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
