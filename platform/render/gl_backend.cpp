/*
 * Turns a DrawList into GL calls in two stages: first it records vertices and ordered steps on the
 * CPU, then it plays the steps back once per region. Draw leads: Build walks the commands and
 * AddQuad appends vertices and merges neighbours into runs, Upload sends them, then FindHidden and
 * Replay run for each non-empty region. The vertices and steps vectors are shared by these stages
 * and hold one Draw's work, so the order is fixed. Init has to succeed first, because Draw returns
 * at once while the plain program's name is 0.
 */
#include "platform/render/gl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// aPos is in frame pixels with y down, so y is flipped for clip space: in a frame 200 high, y 0
// gives 1 and y 200 gives -1. The texture is two texels larger each way than uImageSize, so for an
// image 10 wide, texel 0 reads at 1/12 and texel 10 at 11/12.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aTexel;
layout(location = 2) in vec4 aTint;
layout(location = 3) in vec4 aRadial;
uniform vec2 uFrameSize;
uniform vec2 uImageSize;
out vec2 vUv;
out vec2 vTexel;
out vec4 vTint;
flat out vec4 vRadial;
void main() {
    vUv = (aTexel + 1.0) / (uImageSize + 2.0); // inside the texture's clear border
    vTexel = aTexel;
    vTint = aTint;
    vRadial = aRadial;
    gl_Position = vec4(aPos.x * 2.0 / uFrameSize.x - 1.0, 1.0 - aPos.y * 2.0 / uFrameSize.y, 0.0, 1.0);
}
)";

const char* kPlainShader = R"(#version 300 es
precision highp float;
uniform sampler2D uImage;
in vec2 vUv;
in vec4 vTint;
out vec4 outColor;
void main() { outColor = texture(uImage, vUv) * vTint; }
)";

// The radial fill measures angles in texels as the image shows them (0 up,
// 90 right); a negative sweep runs counter-clockwise. Masks: the coverage
// texture holds their union at each frame pixel. alphaOnly draws that union.
const char* kFullShader = R"(#version 300 es
precision highp float;
uniform sampler2D uImage;
uniform sampler2D uCover;
uniform int uMaskMode;
uniform int uAlphaOnly;
in vec2 vUv;
in vec2 vTexel;
in vec4 vTint;
flat in vec4 vRadial;
out vec4 outColor;
void main() {
    vec4 c = texture(uImage, vUv) * vTint;
    if (abs(vRadial.w) < 360.0) {
        vec2 d = vTexel - vRadial.xy;
        float angle = degrees(atan(d.x, -d.y));
        float rel = mod(vRadial.w > 0.0 ? angle - vRadial.z : vRadial.z - angle, 360.0);
        if (rel > abs(vRadial.w)) discard;
    }
    if (uMaskMode != 0) {
        float m = texelFetch(uCover, ivec2(gl_FragCoord.xy), 0).r;
        c *= uMaskMode == 1 ? m : 1.0 - m;
    }
    outColor = uAlphaOnly != 0 ? vec4(c.a) : c;
}
)";

// The sweep of 1000 is past the 360 that both AddQuad and the full shader test against, so no
// pixel is discarded and the quad may still use the plain shader.
constexpr float kNoRadial[4] = {0, 0, 0, 1000};

// Returns 0 on failure, with the shader object already deleted, so the caller has nothing to clean
// up for this one.
GLuint Compile(const GlApi& gl, GLenum kind, const char* source, std::string& error) {
    GLuint s = gl.CreateShader(kind);
    gl.ShaderSource(s, 1, &source, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("the GL driver refuses the shaders (") + log + ")";
        // Driver logs often span several lines; Init promises a reason of one line.
        std::replace(error.begin(), error.end(), '\n', ' ');
        gl.DeleteShader(s);
        return 0;
    }
    return s;
}

bool Contains(const IntRect& outer, const IntRect& inner) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// The frame pixels a quad paints fully opaque: those whose every sample lies
// inside an opaque image, drawn without turning, levels, see-through tint,
// radial fill or masks. Empty when that cannot be said.
IntRect OpaquePart(const Bitmap& image, const Affine& m, float u0, float u1, float v0, float v1, std::uint32_t tint) {
    // Only an upright scale, possibly mirrored, keeps an axis-aligned image rectangle axis-aligned
    // in the frame, and a tint alpha below 255 would let the background through.
    if ((tint >> 24) != 0xFF || m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0) return {};
    int inset = image.OpaqueInset();
    if (inset < 0) return {};
    float in = float(inset) + 0.5f; // bilinear samples reach half a texel out
    // For an image 10 wide with inset 0, drawn at scale 1 and tx 5, ua is 0.5 and ub 9.5, which
    // land at 5.5 and 14.5 in the frame. lo gives 6 and hi gives 14, so pixels 6 to 13 are
    // claimed; the borderline pixels 5 and 14 are left out by e.
    float ua = std::max(u0, in), ub = std::min(u1, float(image.Width()) - in);
    float va = std::max(v0, in), vb = std::min(v1, float(image.Height()) - in);
    if (!(ub >= ua) || !(vb >= va)) return {};
    float xa = m.a * ua + m.tx, xb = m.a * ub + m.tx, ya = m.d * va + m.ty, yb = m.d * vb + m.ty;
    // A negative scale mirrors the image and puts its left or top edge last.
    if (xa > xb) std::swap(xa, xb);
    if (ya > yb) std::swap(ya, yb);
    // Pixels whose centres lie inside, with a little room for rounding.
    const float e = 1e-3f;
    // The clamp to a million comes before the cast, since converting a float outside int's range
    // is undefined in C++.
    auto lo = [&](float v) { return int(std::ceil(std::max(v - 0.5f + e, -1e6f))); };
    auto hi = [&](float v) { return int(std::floor(std::min(v - 0.5f - e, 1e6f))) + 1; };
    return {lo(xa), lo(ya), hi(xb), hi(yb)};
}

// Frame rectangle (rows from the top) as GL's scissor box (rows from the bottom).
void Scissor(const GlApi& gl, const IntRect& r, int height) { gl.Scissor(r.x0, height - r.y1, r.Width(), r.Height()); }

} // namespace

// textures is built from the member gl, not from the parameter, so gl must stay declared before
// textures: members are initialised in declaration order.
GlBackend::GlBackend(const GlApi& api) : gl(api), textures(gl) {}

GlBackend::~GlBackend() { Release(); }

bool GlBackend::Init(std::string& error) {
    const char* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    int major = 0, minor = 0;
    // A desktop string such as "4.6.0" does not match the pattern and is refused as well, as is a
    // null string, which GL gives when no context is current.
    if (!version || std::sscanf(version, "OpenGL ES %d.%d", &major, &minor) != 2 || major < 3) {
        error = std::string("the GL context is ") + (version ? version : "of no known version") +
                "; OpenGL ES 3.0 is needed";
        return false;
    }
    const char* extensions = reinterpret_cast<const char*>(gl.GetString(GL_EXTENSIONS));
    bool robust = major > 3 || minor >= 2 ||
                  (extensions && (std::strstr(extensions, "GL_KHR_robustness") || std::strstr(extensions, "GL_EXT_robustness")));
    // A loader may hand out a pointer for a function the context does not support, so the pointer
    // is kept only from ES 3.2 on or with a robustness extension. ContextLost takes null to mean
    // that the driver cannot tell.
    if (!robust) gl.GetGraphicsResetStatus = nullptr;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    // The floor of 64 gives the texture cache a usable limit even if the query left the value at
    // 0.
    textures.SetMaxSize(std::max(maxTextureSize, 64));

    if (!Link(plain, kPlainShader, error) || !Link(full, kFullShader, error)) {
        // Release also clears plain.name, so after a failed Init a call to Draw does nothing.
        Release();
        return false;
    }

    // A bound sampler object overrides the filter and wrap settings stored in the texture, so
    // Replay can choose the filter for each step without changing the texture.
    gl.GenSamplers(1, &smooth);
    gl.GenSamplers(1, &mipmapped);
    for (GLuint sampler : {smooth, mipmapped}) {
        gl.SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    gl.SamplerParameteri(smooth, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.SamplerParameteri(mipmapped, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);

    gl.GenVertexArrays(1, &vao);
    gl.GenBuffers(1, &vbo);
    gl.GenBuffers(1, &ibo);
    // The vertex array must be bound before the index buffer, because it records that binding. The
    // vertex buffer is recorded differently: each VertexAttribPointer call captures the one bound
    // at that moment.
    gl.BindVertexArray(vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    const auto stride = GLsizei(sizeof(Vertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    gl.EnableVertexAttribArray(2);
    // Normalised bytes reach the shader as 0 to 1, so a tint byte of 255 multiplies by exactly 1.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex, tint)));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, radial)));
    gl.BindVertexArray(0);
    return true;
}

// On a failed link p keeps the program's name, and Init's call to Release deletes it. Failed
// compiles leave p untouched.
bool GlBackend::Link(Program& p, const char* fragment, std::string& error) {
    GLuint vs = Compile(gl, GL_VERTEX_SHADER, kVertexShader, error);
    if (!vs) return false;
    GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        gl.DeleteShader(vs);
        return false;
    }
    p.name = gl.CreateProgram();
    gl.AttachShader(p.name, vs);
    gl.AttachShader(p.name, fs);
    gl.LinkProgram(p.name);
    // GL keeps an attached shader alive until its program goes, so deleting both here leaves their
    // lifetime to the program.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint linked = 0;
    gl.GetProgramiv(p.name, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[512] = {};
        gl.GetProgramInfoLog(p.name, sizeof log, nullptr, log);
        error = std::string("the GL driver cannot link the shaders (") + log + ")";
        std::replace(error.begin(), error.end(), '\n', ' ');
        return false;
    }
    p.frameSize = gl.GetUniformLocation(p.name, "uFrameSize");
    p.imageSize = gl.GetUniformLocation(p.name, "uImageSize");
    p.maskMode = gl.GetUniformLocation(p.name, "uMaskMode");
    p.alphaOnly = gl.GetUniformLocation(p.name, "uAlphaOnly");
    // Uniform calls act on the program in use. The texture units, 0 for the image and 1 for the
    // coverage, are stored in the program and need setting only once.
    gl.UseProgram(p.name);
    gl.Uniform1i(gl.GetUniformLocation(p.name, "uImage"), 0);
    // The plain shader has no uCover, for which GL returns -1.
    if (GLint cover = gl.GetUniformLocation(p.name, "uCover"); cover >= 0) gl.Uniform1i(cover, 1);
    return true;
}

// The frame size is sent only when the program changes, so current must be cleared whenever the
// size may differ or other code may have bound a program; Draw does that before replaying.
void GlBackend::Use(const Program& p, int width, int height) {
    if (current == &p) return;
    current = &p;
    gl.UseProgram(p.name);
    gl.Uniform2f(p.frameSize, float(width), float(height));
}

std::string GlBackend::Renderer() const {
    // A nonzero plain.name stands for a finished Init, so an unready backend gives an empty string
    // without asking GL.
    const char* name = plain.name ? reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)) : nullptr;
    return name ? name : "";
}

bool GlBackend::ContextLost() const { return gl.GetGraphicsResetStatus && gl.GetGraphicsResetStatus() != GL_NO_ERROR; }

// No GL delete is issued, since the names mean nothing once the context is gone. Zeroing
// indexQuads and the coverage size makes Upload and EnsureCover build their storage anew after the
// next Init.
void GlBackend::Abandon() {
    textures.Abandon();
    plain = full = {};
    current = nullptr;
    vao = vbo = ibo = coverTexture = coverFbo = smooth = mipmapped = 0;
    indexQuads = coverWidth = coverHeight = 0;
}

// Each name is tested, so this also works after an Init that stopped halfway, and zeroing them
// afterwards makes a second call harmless.
void GlBackend::Release() {
    if (plain.name) gl.DeleteProgram(plain.name);
    if (full.name) gl.DeleteProgram(full.name);
    if (vao) gl.DeleteVertexArrays(1, &vao);
    if (vbo) gl.DeleteBuffers(1, &vbo);
    if (ibo) gl.DeleteBuffers(1, &ibo);
    if (coverFbo) gl.DeleteFramebuffers(1, &coverFbo);
    if (coverTexture) gl.DeleteTextures(1, &coverTexture);
    if (smooth) gl.DeleteSamplers(1, &smooth);
    if (mipmapped) gl.DeleteSamplers(1, &mipmapped);
    plain = full = {};
    current = nullptr;
    vao = vbo = ibo = coverTexture = coverFbo = smooth = mipmapped = 0;
}

// Works out the quad's corners and clip, fetches its texture, appends four vertices and either
// extends the last step or starts a new one. False means nothing was queued: the quad was empty,
// not finite, outside the clip or without a texture.
bool GlBackend::AddQuad(const Bitmap& image, const Affine& m, const Rect& crop, std::uint32_t tint,
                        const float radial[4], bool border, int width, int height, const IntRect& clip, int maskMode) {
    const float w = float(image.Width()), h = float(image.Height());
    float u0, u1, v0, v1;
    if (border) { // a mask reaches half a texel past its edge, fading: its whole texture
        // Texel -1 maps to texture coordinate 0 and w + 1 maps to 1, so the clear border is drawn
        // too and supplies the fade.
        u0 = v0 = -1;
        u1 = w + 1;
        v1 = h + 1;
    } else {
        u0 = std::clamp(crop.x, 0.0f, 1.0f) * w;
        u1 = std::clamp(crop.x + crop.w, 0.0f, 1.0f) * w;
        v0 = std::clamp(crop.y, 0.0f, 1.0f) * h;
        v1 = std::clamp(crop.y + crop.h, 0.0f, 1.0f) * h;
        // Written as a negated comparison so that a NaN in the crop is rejected along with an
        // empty one.
        if (!(u1 > u0) || !(v1 > v0)) return false;
    }
    // Top left, top right, bottom left, bottom right: the index pattern in Upload depends on this
    // order.
    const Vec2 texel[4] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
    Vec2 corner[4];
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        corner[i] = m.Apply(texel[i]);
        minX = std::min(minX, corner[i].x); maxX = std::max(maxX, corner[i].x);
        minY = std::min(minY, corner[i].y); maxY = std::max(maxY, corner[i].y);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) return false;
    // Rounded outwards, so that the box holds each pixel the quad can touch: an extent of 2.3 to
    // 7.1 becomes 2 to 8.
    IntRect box{int(std::floor(std::max(minX, -1e6f))), int(std::floor(std::max(minY, -1e6f))),
                int(std::ceil(std::min(maxX, 1e6f))), int(std::ceil(std::min(maxY, 1e6f)))};
    IntRect scissor = clip.Intersect({0, 0, width, height});
    // Comes before the texture lookup, so an image wholly outside the clip costs no texture and is
    // not counted as skipped.
    if (box.Intersect(scissor).Empty()) return false;

    // Sampled from its smaller levels when a frame pixel steps over two texels
    // or more, as the rasteriser does; bilinear from the image itself above.
    Affine inv = m.Inverse();
    // The inverse tells how many texels one frame pixel steps over. Drawn at scale 0.5 the step is
    // 2 and the levels are used; at 0.6 it is about 1.67 and the image itself is sampled.
    bool useLevels = std::max(std::hypot(inv.a, inv.b), std::hypot(inv.c, inv.d)) >= 2.0f;
    const GlTextures::Texture* tex = textures.Get(image, useLevels);
    if (!tex) {
        ++last.skipped;
        return false;
    }
    Step::Kind kind = border ? Step::CoverQuad : Step::Quads;
    // Mask quads need the full shader even without a radial fill, because uAlphaOnly exists only
    // there.
    bool needsFull = border || maskMode != 0 || std::fabs(radial[3]) < 360;
    box = box.Intersect(scissor);
    // Smaller levels average texels from a wider area, so the half-texel margin in OpaquePart
    // would not hold for them; such quads claim nothing.
    IntRect opaque = needsFull || useLevels ? IntRect{} : OpaquePart(image, m, u0, u1, v0, v1, tint).Intersect(scissor);
    int quad = int(vertices.size() / 4);
    for (int i = 0; i < 4; ++i)
        vertices.push_back({corner[i].x, corner[i].y, texel[i].x, texel[i].y, tint,
                            {radial[0], radial[1], radial[2], radial[3]}});
    Step* prev = steps.empty() ? nullptr : &steps.back();
    // Only the last step is a candidate, which keeps the painting order: textures A, B, A give
    // three steps. Tint and radial values travel in the vertices and so do not split a run.
    // Coverage steps have another kind, so masked quads do not merge across a rebuilt coverage.
    if (prev && prev->kind == kind && prev->full == needsFull && prev->mipmapped == useLevels && prev->texture == tex->name &&
        prev->scissor == scissor && prev->maskMode == maskMode && prev->first + prev->count == quad) {
        ++prev->count;
        prev->box = prev->box.Union(box);
        prev->opaque = {}; // said for a single quad only
    } else {
        Step s;
        s.kind = kind;
        s.full = needsFull;
        s.mipmapped = useLevels;
        s.box = box;
        s.opaque = opaque;
        s.texture = tex->name;
        s.texWidth = tex->width;
        s.texHeight = tex->height;
        s.scissor = scissor;
        s.maskMode = maskMode;
        s.first = quad;
        s.count = 1;
        steps.push_back(s);
    }
    return true;
}

// Makes or resizes the coverage target, and does nothing when it already fits. On failure the
// stored size becomes 0, so the next masked command tries again.
bool GlBackend::EnsureCover(int width, int height) {
    if (coverFbo && coverWidth == width && coverHeight == height) return true;
    if (!coverTexture) gl.GenTextures(1, &coverTexture);
    gl.BindTexture(GL_TEXTURE_2D, coverTexture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmap levels, and without them this single-level
    // texture would be incomplete and could not be read properly.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (!coverFbo) gl.GenFramebuffers(1, &coverFbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, coverFbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, coverTexture, 0);
    bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    coverWidth = complete ? width : 0;
    coverHeight = complete ? height : 0;
    return complete;
}

void GlBackend::BuildCover(const DrawList& list, int first, int count, int width, int height) {
    // CoverBegin is queued even if no mask turns out visible, so the coverage is still cleared:
    // quads inside the masks then vanish and those outside show in full.
    Step begin;
    begin.kind = Step::CoverBegin;
    steps.push_back(begin);
    for (int k = 0; k < count; ++k) {
        const MaskRef& mask = list.masks[size_t(first + k)];
        // A mask maps frame pixels to its texels, while AddQuad needs the opposite direction,
        // hence the inverse.
        AddQuad(*mask.image, mask.toTexel.Inverse(), {0, 0, 1, 1}, 0xFFFFFFFF, kNoRadial, true, width, height,
                {0, 0, width, height}, 0);
    }
}

// Records steps without drawing them. A masked command queues its coverage steps ahead of its own
// quad, because Replay runs them in that order.
void GlBackend::Build(const DrawList& list, int width, int height, const Span& span) {
    vertices.clear();
    steps.clear();
    int coverFirst = -1, coverCount = 0; // the masks whose union the coverage texture will hold
    // Limits the span to the commands that exist: with 10 commands, the default INT_MAX ends at
    // 10, and a negative end draws none.
    const int end = int(std::min(list.cmds.size(), size_t(std::max(span.to, 0))));
    for (int index = std::max(span.from, 0); index < end; ++index) {
        const DrawCmd& cmd = list.cmds[size_t(index)];
        if (!cmd.image || cmd.image->Empty() || (cmd.tint >> 24) == 0) continue;
        // An empty sweep shows nothing; it has to go here because the sign of the sweep later
        // carries the direction.
        if (cmd.radial.on && cmd.radial.sweepDegrees <= 0) continue;
        int maskMode = 0;
        if (cmd.maskCount > 0) {
            // The range is checked before any mask is touched, and the loop stops at the first
            // null image. A command with a bad range or a missing mask image is left out rather
            // than drawn unmasked.
            bool known = cmd.maskFirst >= 0 && size_t(cmd.maskFirst) + size_t(cmd.maskCount) <= list.masks.size();
            for (int k = 0; known && k < cmd.maskCount; ++k) known = list.masks[size_t(cmd.maskFirst + k)].image != nullptr;
            if (!known || !EnsureCover(width, height)) continue;
            maskMode = cmd.maskOutside ? 2 : 1;
            // The coverage stays valid until another range replaces it, so consecutive commands
            // with masks 4 and 5 build it once, even with unmasked quads between them.
            if (cmd.maskFirst != coverFirst || cmd.maskCount != coverCount) {
                BuildCover(list, cmd.maskFirst, cmd.maskCount, width, height);
                coverFirst = cmd.maskFirst;
                coverCount = cmd.maskCount;
            }
        }
        float radial[4] = {kNoRadial[0], kNoRadial[1], kNoRadial[2], kNoRadial[3]};
        // A sweep of 360 or more is a full image and keeps the no-radial values, which leaves it
        // free to use the plain shader.
        if (cmd.radial.on && cmd.radial.sweepDegrees < 360) {
            // The centre is a fraction of the image and becomes texels: 0.5 of a width of 64 is
            // 32.
            radial[0] = cmd.radial.center.x * float(cmd.image->Width());
            radial[1] = cmd.radial.center.y * float(cmd.image->Height());
            radial[2] = cmd.radial.startDegrees;
            // With start 0 and sweep -90, a pixel straight left has angle -90, so the shader gets
            // 90 and keeps it; one straight right gets 270 and is discarded.
            radial[3] = cmd.radial.clockwise ? cmd.radial.sweepDegrees : -cmd.radial.sweepDegrees;
        }
        if (AddQuad(*cmd.image, cmd.toTarget, cmd.crop, cmd.tint, radial, false, width, height, cmd.clip, maskMode))
            ++last.quads;
    }
}

void GlBackend::Upload() {
    int quads = int(vertices.size() / 4);
    // Bound first because the index upload below goes to the buffer recorded in this vertex array.
    // It stays bound for the draws in Replay.
    gl.BindVertexArray(vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    if (quads > indexQuads) {
        // The indices do not depend on the frame, so they are rewritten only on growth, at least
        // doubling: from 256, a need for 300 quads gives 512.
        indexQuads = std::max({quads, 2 * indexQuads, 256});
        std::vector<GLuint> indices;
        indices.reserve(size_t(indexQuads) * 6);
        // Two triangles per quad sharing the diagonal between corners 1 and 2; quad 1 gets 4, 5,
        // 6, 6, 5, 7.
        for (GLuint q = 0; q < GLuint(indexQuads); ++q)
            for (GLuint i : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(4 * q + i);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
    }
}

// The steps inside one region of the frame. Coverage steps run whole: the
// masked quads after them read what they made.
void GlBackend::FindHidden(const DrawList& list, const IntRect& region, std::vector<bool>& hidden,
                           std::vector<bool>& hiddenFills) const {
    // Walks the steps from last to first, so cover holds just the opaque areas painted later than
    // the step in hand. The test wants one rectangle containing the whole area: two that cover it
    // only together do not hide it, which costs a draw but not a wrong pixel.
    hidden.assign(steps.size(), false);
    hiddenFills.assign(list.fills.size(), false);
    std::vector<IntRect> cover; // painted over by the steps after the one looked at
    auto covered = [&](const IntRect& r) {
        return std::any_of(cover.begin(), cover.end(), [&](const IntRect& c) { return Contains(c, r); });
    };
    for (size_t i = steps.size(); i-- > 0;) {
        const Step& s = steps[i];
        // Coverage steps keep hidden at false and, since they paint no frame pixels, add nothing
        // to cover.
        if (s.kind != Step::Quads) continue;
        IntRect drawn = s.box.Intersect(region);
        if (drawn.Empty() || covered(drawn)) {
            hidden[i] = true;
            continue;
        }
        if (IntRect c = s.opaque.Intersect(region); !c.Empty()) cover.push_back(c);
    }
    // Fills lie beneath the quads, so by now the complete cover list applies to each. Marking
    // those that miss the region also keeps empty rectangles from reaching the scissor call in
    // Draw.
    for (size_t i = 0; i < list.fills.size(); ++i) {
        IntRect f = list.fills[i].rect.Intersect(region);
        hiddenFills[i] = f.Empty() || covered(f);
    }
}

void GlBackend::Replay(GLuint framebuffer, int width, int height, const IntRect& region,
                       const std::vector<bool>& hidden) {
    bool inCover = false;
    // Neither -1 nor sampler 0 matches a real setting, so the first use in each region sends the
    // value instead of relying on what an earlier pass left.
    int maskMode = -1;
    GLuint sampler = 0;
    // Restores everything a coverage pass changes: target, blending, alphaOnly and the coverage
    // texture on unit 1. The full program must be in use before its alphaOnly is set, and unit 0
    // is made active again for the image textures.
    auto toFrame = [&] {
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.BlendEquation(GL_FUNC_ADD);
        gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        Use(full, width, height);
        gl.Uniform1i(full.alphaOnly, 0);
        gl.ActiveTexture(GL_TEXTURE1);
        gl.BindTexture(GL_TEXTURE_2D, coverTexture);
        gl.ActiveTexture(GL_TEXTURE0);
        inCover = false;
    };
    toFrame();
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (s.kind == Step::CoverBegin) {
            gl.ActiveTexture(GL_TEXTURE1);
            gl.BindTexture(GL_TEXTURE_2D, 0); // it is drawn into, not read
            gl.ActiveTexture(GL_TEXTURE0);
            gl.BindFramebuffer(GL_FRAMEBUFFER, coverFbo);
            // Clear obeys the scissor, so it is opened to the frame first; otherwise old coverage
            // would survive outside the last clip.
            gl.Scissor(0, 0, width, height);
            gl.ClearColor(0, 0, 0, 0);
            gl.Clear(GL_COLOR_BUFFER_BIT);
            // Maximum keeps overlapping masks from adding up: 0.5 over 0.5 stays 0.5. GL ignores
            // the blend factors in this mode.
            gl.BlendEquation(GL_MAX);
            gl.BlendFunc(GL_ONE, GL_ONE);
            Use(full, width, height);
            gl.Uniform1i(full.alphaOnly, 1);
            gl.Uniform1i(full.maskMode, 0);
            maskMode = 0;
            inCover = true;
            continue;
        }
        IntRect scissor = s.kind == Step::CoverQuad ? s.scissor : s.scissor.Intersect(region);
        if (s.kind == Step::Quads) {
            if (hidden[i]) continue;
            // Switching back waits for the first quad that is really drawn, so consecutive
            // coverage passes do not bounce between targets.
            if (inCover) toFrame();
        }
        // Painting over everything it touches here: nothing to blend with.
        bool replaces = s.kind == Step::Quads && !s.opaque.Empty() && Contains(s.opaque, s.box.Intersect(region));
        // opaque is empty for runs of several quads, so this applies to a single quad whose
        // touched pixels in the region are all covered fully. Blending would give the same colour
        // at the cost of reading the target.
        if (replaces) gl.Disable(GL_BLEND);
        const Program& p = s.full ? full : plain;
        Use(p, width, height);
        // maskMode mirrors the uniform of the full program only; plain steps leave both alone.
        if (s.full && s.maskMode != maskMode) {
            maskMode = s.maskMode;
            gl.Uniform1i(full.maskMode, maskMode);
        }
        Scissor(gl, scissor, height);
        if (GLuint want = s.mipmapped ? mipmapped : smooth; want != sampler) gl.BindSampler(0, sampler = want);
        gl.BindTexture(GL_TEXTURE_2D, s.texture);
        gl.Uniform2f(p.imageSize, float(s.texWidth), float(s.texHeight));
        // The last argument is a byte offset into the index buffer: a run starting at quad 3
        // begins at 3 * 6 * 4 = 72.
        gl.DrawElements(GL_TRIANGLES, s.count * 6, GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(size_t(s.first) * 6 * sizeof(GLuint)));
        if (replaces) gl.Enable(GL_BLEND);
        // Counted per region, so a step drawn in two regions adds two.
        if (s.kind == Step::Quads) ++last.drawCalls;
    }
}

void GlBackend::Draw(const DrawList& list, GLuint framebuffer, int width, int height,
                     const std::vector<IntRect>* regions, const Span& span) {
    // Cleared before the early returns, so LastFrame reports zeros for a call that drew nothing.
    last = {};
    if (!plain.name || width <= 0 || height <= 0) return;
    const IntRect frame{0, 0, width, height};
    const std::vector<IntRect> whole{frame};
    if (!regions) regions = &whole;
    // An empty list of regions means nothing changed, unlike a null pointer, which means the whole
    // frame.
    if (regions->empty()) return;
    textures.Sweep();
    Build(list, width, height, span);
    if (!vertices.empty()) Upload();
    // Init or other code may have left another program bound, and the frame size may be new, so
    // the first Use must send both.
    current = nullptr;
    gl.Viewport(0, 0, width, height);
    gl.Disable(GL_DITHER);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    gl.Enable(GL_SCISSOR_TEST);
    std::vector<bool> hidden, hiddenFills;
    for (const IntRect& region : *regions) {
        IntRect r = region.Intersect(frame);
        if (r.Empty()) continue;
        FindHidden(list, r, hidden, hiddenFills);
        if (span.under) { // what lies under the commands drawn, as it was drawn before
            // The scissor test limits blits as well, and a box left from earlier drawing would cut
            // the copy.
            gl.Disable(GL_SCISSOR_TEST);
            gl.BindFramebuffer(GL_READ_FRAMEBUFFER, span.under);
            gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
            gl.BlitFramebuffer(r.x0, height - r.y1, r.x1, height - r.y0, r.x0, height - r.y1, r.x1, height - r.y0,
                               GL_COLOR_BUFFER_BIT, GL_NEAREST);
            gl.Enable(GL_SCISSOR_TEST);
        }
        // Sets both the read and the draw binding again after the blit split them.
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        for (size_t i = 0; i < list.fills.size(); ++i) {
            // When drawing starts past command 0, the fills are already part of what was copied
            // from under.
            if (hiddenFills[i] || span.from > 0) continue;
            const SolidRect& f = list.fills[i];
            IntRect fill = f.rect.Intersect(r);
            Scissor(gl, fill, height);
            // The lowest byte is red and the highest alpha: 0xFF0000FF is opaque red.
            auto channel = [&](int shift) { return float((f.color >> shift) & 0xFF) / 255.0f; };
            gl.ClearColor(channel(0), channel(8), channel(16), channel(24));
            gl.Clear(GL_COLOR_BUFFER_BIT);
        }
        if (!vertices.empty()) Replay(framebuffer, width, height, r, hidden);
    }
    // Unbound so that later index buffer bindings elsewhere do not alter this vertex array.
    gl.BindVertexArray(0);
}

} // namespace engine
