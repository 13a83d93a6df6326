/*
 * Fills the function table by name through the caller's lookup, the required entries first and
 * then the optional reset query under whichever of its names is found first.
 */
#include "platform/render/gl_api.h"

namespace engine {

bool GlApi::Load(Lookup lookup, std::string& error) {
    *this = GlApi();
#define MIREL_GL_LOAD(ret, name, ...)                                                                       \
    name = reinterpret_cast<ret(GL_APIENTRY*)(__VA_ARGS__)>(lookup("gl" #name));                           \
    if (!name) {                                                                                            \
        error = "the GL function gl" #name " is missing";                                                   \
        return false;                                                                                       \
    }
    // A null entry returns from Load itself, with the earlier entries set and the later ones null,
    // so the table is usable only after true.
    MIREL_GL_FUNCTIONS(MIREL_GL_LOAD)
#undef MIREL_GL_LOAD
    for (const char* name : {"glGetGraphicsResetStatus", "glGetGraphicsResetStatusKHR", "glGetGraphicsResetStatusEXT"})
        if (void* f = lookup(name)) {
            GetGraphicsResetStatus = reinterpret_cast<GLenum(GL_APIENTRY*)(void)>(f);
            break;
        }
    return true;
}

} // namespace engine
