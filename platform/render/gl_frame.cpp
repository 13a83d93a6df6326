#include "platform/render/gl_frame.h"

#include <cstring>

namespace engine {

bool GlFrame::Fit(const GlApi& gl, int w, int h) {
    if (framebuffer && target == framebuffer && w == width && h == height) return true;
    if (!framebuffer) {
        gl.GenFramebuffers(1, &framebuffer);
        gl.GenRenderbuffers(1, &colour);
    }
    gl.BindRenderbuffer(GL_RENDERBUFFER, colour);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    damage.Reset(); // new storage holds nothing yet
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Release(gl);
        return false;
    }
    width = w;
    height = h;
    target = framebuffer;
    return true;
}

bool GlFrame::Draw(const GlApi& gl, GlBackend& backend, const DrawList& list, int w, int h) {
    changed.clear();
    if (!Fit(gl, w, h)) return false;
    changed = damage.Next(list, w, h);
    if (!changed.empty()) backend.Draw(list, framebuffer, w, h, &changed);
    return true;
}

void GlFrame::DrawInto(GLuint fb, GlBackend& backend, const DrawList& list, int w, int h) {
    if (fb != target) damage.Reset(); // another framebuffer: nothing of this frame is there yet
    target = fb;
    width = w;
    height = h;
    changed = damage.Next(list, w, h);
    if (!changed.empty()) backend.Draw(list, fb, w, h, &changed);
}

// GL's rows go up from the bottom; the frame's go down from the top.
void GlFrame::Read(const GlApi& gl, Bitmap& out) const {
    if (width <= 0 || height <= 0) return;
    std::vector<std::uint32_t> rows(size_t(width) * size_t(height));
    gl.BindFramebuffer(GL_FRAMEBUFFER, target);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (out.Width() != width || out.Height() != height) out = Bitmap(width, height);
    for (int y = 0; y < height; ++y)
        std::memcpy(out.Row(y), rows.data() + size_t(height - 1 - y) * size_t(width), size_t(width) * 4);
    out.MarkAllChanged();
}

void GlFrame::Release(const GlApi& gl) {
    if (framebuffer) gl.DeleteFramebuffers(1, &framebuffer);
    if (colour) gl.DeleteRenderbuffers(1, &colour);
    Abandon();
}

void GlFrame::Abandon() {
    framebuffer = colour = target = 0;
    width = height = 0;
    damage.Reset();
    changed.clear();
}

} // namespace engine
