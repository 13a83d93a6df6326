#pragma once
// Draws a DrawList with OpenGL ES 3 on the context that is current: the
// fills as scissored clears, then the quads in their order, one draw call
// for each run of quads that share a texture, a clip and masks. Clips are
// scissor rectangles; the radial fill is worked out in the fragment shader;
// the masks of a run are first drawn into a frame-sized coverage texture
// (their union, with max blending) that the masked quads read at their
// pixel. Plain quads, nearly all of them, go through a shader that only
// samples and tints. Textures come from GlTextures. Sampling, blending
// (premultiplied source-over) and edges follow the CPU rasteriser, so the
// two agree to a few levels per channel. Main thread only, with the context
// current.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_textures.h"

namespace engine {

class GlBackend {
public:
    explicit GlBackend(const GlApi& gl);
    // Deletes its GL objects: the context must be current (or Abandon first).
    ~GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    // Builds the shaders and buffers; false with a one-line reason when the
    // context cannot draw (too old a version, a shader refused).
    bool Init(std::string& error);
    // Which of a list's commands to draw, and what lies under them.
    struct Span {
        int from = 0;       // the first command drawn; the fills only from 0
        int to = INT_MAX;   // past the last
        GLuint under = 0;   // a framebuffer of the same size holding the fills and
                            // commands before `from`, copied into each region first
    };
    // Draws list into framebuffer (0: the window's), width x height pixels,
    // the list's row 0 at the top; only inside regions, when given (what
    // FrameDamage found changed), leaving the rest as it is.
    void Draw(const DrawList& list, GLuint framebuffer, int width, int height,
              const std::vector<IntRect>* regions = nullptr) {
        Draw(list, framebuffer, width, height, regions, Span());
    }
    void Draw(const DrawList& list, GLuint framebuffer, int width, int height, const std::vector<IntRect>* regions,
              const Span& span);
    const GlApi& Api() const { return gl; }
    // The driver says the context was lost (only where it can tell).
    bool ContextLost() const;
    // The context went with every object in it: forget them without deleting.
    void Abandon();

    struct FrameStats {
        int quads = 0;
        int drawCalls = 0; // for quads (coverage passes for masks not counted)
        int skipped = 0;   // quads whose texture could not be made
    };
    const FrameStats& LastFrame() const { return last; }
    const GlTextures& Textures() const { return textures; }
    int MaxTextureSize() const { return maxTextureSize; }
    std::string Renderer() const; // the driver's name for itself

private:
    struct Vertex {
        float x, y;           // frame pixels
        float u, v;           // texels of the image (without its border)
        std::uint32_t tint;   // premultiplied RGBA8
        float radial[4];      // centre u, v; start degrees; signed sweep (cw > 0; 1000: none)
    };
    // One thing to do in order: a run of quads, or a step of building a mask coverage.
    struct Step {
        enum Kind { Quads, CoverBegin, CoverQuad } kind = Quads;
        bool full = false;      // needs the shader with radial fills and masks
        bool mipmapped = false; // drawn at less than half its size: sampled from its levels
        GLuint texture = 0;
        int texWidth = 0, texHeight = 0;
        IntRect scissor;
        IntRect box;    // the pixels its quads can touch
        IntRect opaque; // the pixels its one quad paints over fully (empty for most)
        int maskMode = 0; // 0 none, 1 inside the masks, 2 outside
        int first = 0, count = 0;
    };
    struct Program {
        GLuint name = 0;
        GLint frameSize = -1, imageSize = -1, maskMode = -1, alphaOnly = -1;
    };
    bool Link(Program& p, const char* fragment, std::string& error);
    void Use(const Program& p, int width, int height);
    void Build(const DrawList& list, int width, int height, const Span& span);
    bool AddQuad(const Bitmap& image, const Affine& toTarget, const Rect& crop, std::uint32_t tint,
                 const float radial[4], bool border, int width, int height, const IntRect& clip, int maskMode);
    void BuildCover(const DrawList& list, int first, int count, int width, int height);
    bool EnsureCover(int width, int height);
    void Upload();
    void Replay(GLuint framebuffer, int width, int height, const IntRect& region, const std::vector<bool>& hidden);
    // Steps (and fills) inside region that later opaque quads paint over.
    void FindHidden(const DrawList& list, const IntRect& region, std::vector<bool>& hidden,
                    std::vector<bool>& hiddenFills) const;
    void Release();

    GlApi gl;
    GlTextures textures;
    Program plain, full;
    const Program* current = nullptr;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint smooth = 0, mipmapped = 0; // samplers: bilinear, and trilinear over the levels
    int indexQuads = 0; // quads the index buffer holds
    GLuint coverTexture = 0, coverFbo = 0;
    int coverWidth = 0, coverHeight = 0;
    int maxTextureSize = 0;
    std::vector<Vertex> vertices;
    std::vector<Step> steps;
    FrameStats last;
};

} // namespace engine
