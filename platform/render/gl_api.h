/*
 * Builds a table of GL function pointers from a single macro list, so the members, the names
 * looked up and the error text cannot drift apart. The list is expanded once in GlApi to declare
 * null pointers and once in GlApi::Load to fill them. Load has to return true, with a lookup that
 * belongs to the context in use, before anything is called through the table; from then on
 * api.Clear(mask) stands for glClear(mask). The reset query is kept out of the list because its
 * absence must not make Load fail.
 */
#pragma once
// The OpenGL ES 3.0 functions the GPU backend calls, looked up at run time
// from whatever made the context (SDL for the window, EGL headless), so the
// program starts and falls back to the CPU on a machine without any GL.
// ES 3.0 rather than desktop GL 3.3 core: it is what phones and tablets
// have, desktop drivers (Mesa, and the others through their ES profiles)
// offer it too, and one shader dialect then serves everywhere.
#include <string>

// Has to stand before the include: gl3.h declares its functions only when this is not 0, and takes
// 1 when nothing is set. With 0 it gives just the types and constants, so a direct glClear call
// finds no declaration there and the program needs no GL library at link time. A source file that
// includes gl3.h ahead of this header gets the prototypes after all.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace engine {

// Each row is the return type, the name without its gl prefix, and the parameter types. X(void,
// Clear, GLbitfield) becomes the member Clear, a pointer to a function taking GLbitfield, and in
// Load a lookup of "glClear". A function without parameters passes void, so the variable part is
// not left empty. The types must match the GL declaration exactly, because Load casts the
// looked-up address and the compiler cannot check it. Adding a row makes that function required:
// Load then fails wherever the lookup does not find it. Every row except the last ends in a
// backslash.
#define MIREL_GL_FUNCTIONS(X)                                                                               \
    X(GLenum, GetError, void)                                                                               \
    X(const GLubyte*, GetString, GLenum)                                                                    \
    X(void, GetIntegerv, GLenum, GLint*)                                                                    \
    X(void, Enable, GLenum)                                                                                 \
    X(void, Disable, GLenum)                                                                                \
    X(void, BlendFunc, GLenum, GLenum)                                                                      \
    X(void, BlendEquation, GLenum)                                                                          \
    X(void, Viewport, GLint, GLint, GLsizei, GLsizei)                                                       \
    X(void, Scissor, GLint, GLint, GLsizei, GLsizei)                                                        \
    X(void, ClearColor, GLfloat, GLfloat, GLfloat, GLfloat)                                                 \
    X(void, Clear, GLbitfield)                                                                              \
    X(void, Finish, void)                                                                                   \
    X(void, PixelStorei, GLenum, GLint)                                                                     \
    X(void, ReadPixels, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*)                              \
    X(void, GenTextures, GLsizei, GLuint*)                                                                  \
    X(void, DeleteTextures, GLsizei, const GLuint*)                                                         \
    X(void, BindTexture, GLenum, GLuint)                                                                    \
    X(void, ActiveTexture, GLenum)                                                                          \
    X(void, TexImage2D, GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)         \
    X(void, TexSubImage2D, GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)      \
    X(void, TexParameteri, GLenum, GLenum, GLint)                                                           \
    X(void, GenerateMipmap, GLenum)                                                                         \
    X(void, GenSamplers, GLsizei, GLuint*)                                                                  \
    X(void, DeleteSamplers, GLsizei, const GLuint*)                                                         \
    X(void, BindSampler, GLuint, GLuint)                                                                    \
    X(void, SamplerParameteri, GLuint, GLenum, GLint)                                                       \
    X(void, GenFramebuffers, GLsizei, GLuint*)                                                              \
    X(void, DeleteFramebuffers, GLsizei, const GLuint*)                                                     \
    X(void, BindFramebuffer, GLenum, GLuint)                                                                \
    X(void, FramebufferTexture2D, GLenum, GLenum, GLenum, GLuint, GLint)                                    \
    X(void, FramebufferRenderbuffer, GLenum, GLenum, GLenum, GLuint)                                        \
    X(void, BlitFramebuffer, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum)     \
    X(GLenum, CheckFramebufferStatus, GLenum)                                                               \
    X(void, GenRenderbuffers, GLsizei, GLuint*)                                                             \
    X(void, DeleteRenderbuffers, GLsizei, const GLuint*)                                                    \
    X(void, BindRenderbuffer, GLenum, GLuint)                                                               \
    X(void, RenderbufferStorage, GLenum, GLenum, GLsizei, GLsizei)                                          \
    X(GLuint, CreateShader, GLenum)                                                                         \
    X(void, ShaderSource, GLuint, GLsizei, const GLchar* const*, const GLint*)                              \
    X(void, CompileShader, GLuint)                                                                          \
    X(void, GetShaderiv, GLuint, GLenum, GLint*)                                                            \
    X(void, GetShaderInfoLog, GLuint, GLsizei, GLsizei*, GLchar*)                                           \
    X(void, DeleteShader, GLuint)                                                                           \
    X(GLuint, CreateProgram, void)                                                                          \
    X(void, AttachShader, GLuint, GLuint)                                                                   \
    X(void, BindAttribLocation, GLuint, GLuint, const GLchar*)                                              \
    X(void, LinkProgram, GLuint)                                                                            \
    X(void, GetProgramiv, GLuint, GLenum, GLint*)                                                           \
    X(void, GetProgramInfoLog, GLuint, GLsizei, GLsizei*, GLchar*)                                          \
    X(void, DeleteProgram, GLuint)                                                                          \
    X(void, UseProgram, GLuint)                                                                             \
    X(GLint, GetUniformLocation, GLuint, const GLchar*)                                                     \
    X(void, Uniform1i, GLint, GLint)                                                                        \
    X(void, Uniform2f, GLint, GLfloat, GLfloat)                                                             \
    X(void, GenBuffers, GLsizei, GLuint*)                                                                   \
    X(void, DeleteBuffers, GLsizei, const GLuint*)                                                          \
    X(void, BindBuffer, GLenum, GLuint)                                                                     \
    X(void, BufferData, GLenum, GLsizeiptr, const void*, GLenum)                                            \
    X(void, GenVertexArrays, GLsizei, GLuint*)                                                              \
    X(void, DeleteVertexArrays, GLsizei, const GLuint*)                                                     \
    X(void, BindVertexArray, GLuint)                                                                        \
    X(void, EnableVertexAttribArray, GLuint)                                                                \
    X(void, VertexAttribPointer, GLuint, GLint, GLenum, GLboolean, GLsizei, const void*)                    \
    X(void, DrawElements, GLenum, GLsizei, GLenum, const void*)

// A plain table that owns no GL object and may be copied; the addresses are good for the context
// they were looked up for. Load starts by resetting all of it, so loading again for a new context
// leaves nothing of the old one behind. Lookup is a bare function pointer: a lambda without
// captures fits, one with captures does not. GetGraphicsResetStatus has to be tested for null
// before each use, even after Load has returned true.
struct GlApi {
// GL_APIENTRY is the calling convention the platform's GL uses (stdcall on Windows), so it has to
// be part of the pointer's type or calls could corrupt the stack. The nullptr initialiser is what
// makes a fresh GlApi wholly null, which the reset in Load relies on.
#define MIREL_GL_MEMBER(ret, name, ...) ret(GL_APIENTRY* name)(__VA_ARGS__) = nullptr;
    // The member macro goes away right after this use, while MIREL_GL_FUNCTIONS stays defined for
    // Load to expand again.
    MIREL_GL_FUNCTIONS(MIREL_GL_MEMBER)
#undef MIREL_GL_MEMBER
    // Optional: tells a lost context (ES 3.2, or KHR/EXT robustness); may stay null.
    GLenum(GL_APIENTRY* GetGraphicsResetStatus)(void) = nullptr;

    using Lookup = void* (*)(const char* name);
    // Fills the table; false with the first missing name in error.
    bool Load(Lookup lookup, std::string& error);
};

} // namespace engine
