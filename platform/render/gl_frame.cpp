/*
 * Keeps a frame from one draw to the next and repaints just the areas that damage reports as
 * changed. Draw paints into a framebuffer owned here and DrawInto into the caller's; both go
 * through Paint, and target remembers which one holds the frame for Read. For lists without masks,
 * Paint may also keep a second framebuffer, under, with the stable first commands already drawn,
 * so that a partial repaint copies them and draws only the rest. Whenever the target's content is
 * lost or belongs elsewhere, damage must be reset.
 */
#include "platform/render/gl_frame.h"

#include <climits>
#include <cstring>

namespace engine {

namespace {
// Gives a framebuffer (made on first use) RGBA8 storage of w x h; false when incomplete.
bool SizeColourFramebuffer(const GlApi& gl, GLuint& fb, GLuint& colour, int w, int h) {
    // The names are made once; later calls only give the same renderbuffer new storage, which
    // discards its pixels.
    if (!fb) {
        gl.GenFramebuffers(1, &fb);
        gl.GenRenderbuffers(1, &colour);
    }
    gl.BindRenderbuffer(GL_RENDERBUFFER, colour);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    gl.BindFramebuffer(GL_FRAMEBUFFER, fb);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    return gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}
} // namespace

bool GlFrame::Fit(const GlApi& gl, int w, int h) {
    // The target test matters after DrawInto: the size may match while the last frame went to
    // another framebuffer, so the damage history says nothing about this one.
    if (framebuffer && target == framebuffer && w == width && h == height) return true;
    bool complete = SizeColourFramebuffer(gl, framebuffer, colour, w, h);
    damage.Reset(); // new storage holds nothing yet
    if (!complete) {
        Release(gl);
        return false;
    }
    width = w;
    height = h;
    target = framebuffer;
    return true;
}

bool GlFrame::Draw(const GlApi& gl, GlBackend& backend, const DrawList& list, int w, int h) {
    // Cleared first so that a failed Fit does not leave the previous frame's areas in place.
    changed.clear();
    if (!Fit(gl, w, h)) return false;
    Paint(gl, backend, list, framebuffer, w, h);
    return true;
}

void GlFrame::DrawInto(GLuint fb, GlBackend& backend, const DrawList& list, int w, int h) {
    if (fb != target) damage.Reset(); // another framebuffer: nothing of this frame is there yet
    target = fb;
    width = w;
    height = h;
    Paint(backend.Api(), backend, list, fb, w, h);
}

void GlFrame::Paint(const GlApi& gl, GlBackend& backend, const DrawList& list, GLuint into, int w, int h) {
    changed = damage.Next(list, w, h);
    if (changed.empty()) return;
    // Counts only frames that changed something, as the return above skips the rest.
    ++framesSinceUnder;
    const IntRect frame{0, 0, w, h};
    bool partial = !(changed.size() == 1 && changed[0] == frame);
    // Masked commands read a coverage built from every mask of the list: those lists are drawn whole.
    if (partial && list.masks.empty()) {
        // The kept picture is usable only at the same size and while the list still begins with
        // the commands it was drawn from.
        bool kept = underKept && underWidth == w && underHeight == h && damage.Begins(underKeys, underCommands);
        // Made again when it no longer fits, or when more of the list now lies under the changes.
        int stable = damage.StableCommands();
        // The wait spreads out the cost of redrawing under. If it has not passed, a picture that
        // still fits is used even though it holds fewer commands than it could.
        if ((!kept || stable > underCommands) && stable > 0 && framesSinceUnder >= kUnderWait)
            kept = PaintUnder(gl, backend, list, stable, w, h);
        if (kept) {
            // Starts at the first command not in under, which the backend copies into each changed
            // area beforehand.
            backend.Draw(list, into, w, h, &changed, {underCommands, INT_MAX, under});
            return;
        }
    }
    backend.Draw(list, into, w, h, &changed);
}

bool GlFrame::PaintUnder(const GlApi& gl, GlBackend& backend, const DrawList& list, int commands, int w, int h) {
    // Cleared before anything can fail, so a half-made picture is not used. The counter restarts
    // on failure too, which delays the next attempt.
    underKept = false;
    framesSinceUnder = 0;
    if (!under || underWidth != w || underHeight != h) {
        if (!SizeColourFramebuffer(gl, under, underColour, w, h)) {
            ReleaseUnder(gl);
            return false;
        }
        underWidth = w;
        underHeight = h;
    }
    // Draws the fills and the first commands over the whole frame, since later changes may fall
    // anywhere. The Draw that follows in Paint resets the backend's statistics, so this pass does
    // not show in them.
    backend.Draw(list, under, w, h, nullptr, {0, commands, 0});
    underKeys = damage.KeysBefore(commands);
    underCommands = commands;
    underKept = true;
    return true;
}

void GlFrame::ReleaseUnder(const GlApi& gl) {
    if (under) gl.DeleteFramebuffers(1, &under);
    if (underColour) gl.DeleteRenderbuffers(1, &underColour);
    under = underColour = 0;
    underWidth = underHeight = underCommands = 0;
    underKeys.clear();
    underKept = false;
}

// GL's rows go up from the bottom; the frame's go down from the top.
void GlFrame::Read(const GlApi& gl, Bitmap& out) const {
    if (width <= 0 || height <= 0) return;
    std::vector<std::uint32_t> rows(size_t(width) * size_t(height));
    gl.BindFramebuffer(GL_FRAMEBUFFER, target);
    // Four bytes per pixel always meet an alignment of 4, so the rows arrive without padding and
    // fit the vector exactly.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (out.Width() != width || out.Height() != height) out = Bitmap(width, height);
    // In a frame 3 high, row 0 of the bitmap comes from GL's row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(out.Row(y), rows.data() + size_t(height - 1 - y) * size_t(width), size_t(width) * 4);
    out.MarkAllChanged();
}

// Deletes the objects, then lets Abandon clear the names and the history; the context must be
// current.
void GlFrame::Release(const GlApi& gl) {
    if (framebuffer) gl.DeleteFramebuffers(1, &framebuffer);
    if (colour) gl.DeleteRenderbuffers(1, &colour);
    ReleaseUnder(gl);
    Abandon();
}

void GlFrame::Abandon() {
    framebuffer = colour = target = 0;
    width = height = 0;
    damage.Reset();
    changed.clear();
    under = underColour = 0;
    underWidth = underHeight = underCommands = 0;
    underKeys.clear();
    underKept = false;
    // Starts with the wait already served, so the first suitable partial repaint may build under
    // at once.
    framesSinceUnder = kUnderWait;
}

} // namespace engine
