/*
 * Makes and keeps the one EGL context that headless drawing shares. Get creates it on the first
 * call through Create, which loads EGL, checks extensions, makes the context current, loads the GL
 * functions and only then starts the backend. Both Get and Existing make the context current again
 * before handing it out. Reset deletes it, while the loaded libraries and EGL function pointers
 * stay in a file-wide table for the next Create.
 */
#include "platform/render/headless_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "platform/core/log.h"

namespace engine {

namespace {

// EGL and GLES as loaded at run time.
struct Egl {
    void* library = nullptr;
    // May stay null: Create accepts that only when eglGetProcAddress answers for core functions
    // too.
    void* gles = nullptr;
    PFNEGLGETPROCADDRESSPROC getProcAddress = nullptr;
    PFNEGLQUERYSTRINGPROC queryString = nullptr;
    PFNEGLGETERRORPROC getError = nullptr;
    PFNEGLINITIALIZEPROC initialize = nullptr;
    PFNEGLTERMINATEPROC terminate = nullptr;
    PFNEGLBINDAPIPROC bindApi = nullptr;
    PFNEGLCHOOSECONFIGPROC chooseConfig = nullptr;
    PFNEGLCREATECONTEXTPROC createContext = nullptr;
    PFNEGLDESTROYCONTEXTPROC destroyContext = nullptr;
    PFNEGLMAKECURRENTPROC makeCurrent = nullptr;
    PFNEGLGETCURRENTCONTEXTPROC getCurrentContext = nullptr;
    // An extension function, so it is left out of the core check in Open and tested in Create.
    PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay = nullptr;

    bool Open(std::string& error) {
        if (library) return true;
        library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            error = "no EGL library (libEGL.so.1)";
            return false;
        }
        auto sym = [&](const char* name) { return dlsym(library, name); };
        getProcAddress = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(sym("eglGetProcAddress"));
        queryString = reinterpret_cast<PFNEGLQUERYSTRINGPROC>(sym("eglQueryString"));
        getError = reinterpret_cast<PFNEGLGETERRORPROC>(sym("eglGetError"));
        initialize = reinterpret_cast<PFNEGLINITIALIZEPROC>(sym("eglInitialize"));
        terminate = reinterpret_cast<PFNEGLTERMINATEPROC>(sym("eglTerminate"));
        bindApi = reinterpret_cast<PFNEGLBINDAPIPROC>(sym("eglBindAPI"));
        chooseConfig = reinterpret_cast<PFNEGLCHOOSECONFIGPROC>(sym("eglChooseConfig"));
        createContext = reinterpret_cast<PFNEGLCREATECONTEXTPROC>(sym("eglCreateContext"));
        destroyContext = reinterpret_cast<PFNEGLDESTROYCONTEXTPROC>(sym("eglDestroyContext"));
        makeCurrent = reinterpret_cast<PFNEGLMAKECURRENTPROC>(sym("eglMakeCurrent"));
        getCurrentContext = reinterpret_cast<PFNEGLGETCURRENTCONTEXTPROC>(sym("eglGetCurrentContext"));
        if (!getProcAddress || !queryString || !getError || !initialize || !terminate || !bindApi || !chooseConfig ||
            !createContext || !destroyContext || !makeCurrent || !getCurrentContext) {
            error = "the EGL library lacks a core function";
            return false;
        }
        getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(getProcAddress("eglGetPlatformDisplayEXT"));
        // Core GL functions come from eglGetProcAddress only where EGL says so; else from the library.
        gles = dlopen("libGLESv2.so.2", RTLD_NOW | RTLD_LOCAL);
        return true;
    }
};

Egl egl;

// Matches whole names only. Looking for "EGL_A" in "EGL_AB EGL_A", the hit at 0 is followed by B
// and passed over; the one at 7 has a space before it and the end after it. A null list has no
// words.
bool HasWord(const char* list, const char* word) {
    if (!list) return false;
    size_t n = std::strlen(word);
    for (const char* p = list; (p = std::strstr(p, word)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

bool allProcAddresses = false; // eglGetProcAddress answers core functions too

// Depends on allProcAddresses, so Create sets that before api.Load. Without the extension the
// library is asked first, because eglGetProcAddress may return a non-null pointer for a function
// it does not really provide.
void* LookUpGl(const char* name) {
    if (allProcAddresses)
        if (void* f = reinterpret_cast<void*>(egl.getProcAddress(name))) return f;
    if (egl.gles)
        if (void* f = dlsym(egl.gles, name)) return f;
    return reinterpret_cast<void*>(egl.getProcAddress(name));
}

// eglGetError also resets the error, so this has to run straight after the failing call, before
// any other EGL call.
std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", unsigned(egl.getError()));
    return std::string(what) + " (EGL error " + code + ")";
}

HeadlessGl* instance = nullptr; // kept to the end of the process: drivers tidy up at exit themselves
// Set when Create fails and not cleared by Reset: from then on Get returns nullptr at once.
bool failed = false;
// The first context gets generation 1, so a target still at 0 matches none.
std::uint64_t contexts = 0;

} // namespace

HeadlessGl* HeadlessGl::Get() {
    // Failing to make an existing context current does not set failed; the next call tries again.
    if (instance) return instance->MakeCurrent() ? instance : nullptr;
    if (failed) return nullptr;
    // The constructor is private, out of make_unique's reach. If Create fails, the unique_ptr runs
    // the destructor on whatever was made so far.
    auto gl = std::unique_ptr<HeadlessGl>(new HeadlessGl());
    std::string error;
    if (!gl->Create(error)) {
        failed = true;
        LogWarning("no GL context for headless drawing (" + error + "); drawing on the CPU");
        return nullptr;
    }
    instance = gl.release();
    return instance;
}

HeadlessGl* HeadlessGl::Existing() { return instance && instance->MakeCurrent() ? instance : nullptr; }

// Pointers from Get and GL names made in the old context are invalid after this; holders notice by
// comparing Generation.
void HeadlessGl::Reset() {
    if (!instance) return;
    instance->backend->Abandon(); // its objects go with the context
    delete instance;
    instance = nullptr;
}

HeadlessGl::~HeadlessGl() {
    // The backend goes first, while there is still a current context for its GL calls.
    if (backend && context && MakeCurrent()) backend.reset();
    if (context) {
        // Unbound first, since EGL puts off destroying a context that is still current.
        egl.makeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        egl.destroyContext(display, context);
    }
}

bool HeadlessGl::Create(std::string& error) {
    if (!egl.Open(error)) return false;
    // Client extensions are asked for without a display, as they decide whether the surfaceless
    // one can be opened at all. An EGL without them returns null, which HasWord takes as absent.
    const char* client = egl.queryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!egl.getPlatformDisplay || !HasWord(client, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform";
        return false;
    }
    display = egl.getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    // The destructor does not terminate the display; initialising it again after a Reset is
    // allowed and has no further effect.
    if (!display || !egl.initialize(display, &major, &minor)) {
        error = EglError("EGL cannot open the surfaceless display");
        return false;
    }
    const char* extensions = egl.queryString(display, EGL_EXTENSIONS);
    if (!HasWord(extensions, "EGL_KHR_surfaceless_context")) {
        error = "EGL cannot draw without a surface";
        return false;
    }
    // Selects the API that createContext makes a context for, so it must come before it.
    if (!egl.bindApi(EGL_OPENGL_ES_API)) {
        error = EglError("EGL has no OpenGL ES");
        return false;
    }
    EGLConfig config = EGL_NO_CONFIG_KHR;
    if (!HasWord(extensions, "EGL_KHR_no_config_context")) {
        const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        EGLint count = 0;
        // The call can succeed with no matching configuration, hence the check of count as well.
        if (!egl.chooseConfig(display, wanted, &config, 1, &count) || count < 1) {
            error = EglError("EGL offers no OpenGL ES 3 configuration");
            return false;
        }
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    context = egl.createContext(display, config, EGL_NO_CONTEXT, attributes);
    if (!context) {
        error = EglError("EGL cannot make an OpenGL ES 3 context");
        return false;
    }
    // Loading the functions and starting the backend below need a current context.
    if (!MakeCurrent()) {
        error = EglError("EGL cannot make the context current");
        return false;
    }
    allProcAddresses = HasWord(extensions, "EGL_KHR_get_all_proc_addresses") ||
                       HasWord(client, "EGL_KHR_client_get_all_proc_addresses");
    if (!allProcAddresses && !egl.gles) {
        error = "no OpenGL ES library (libGLESv2.so.2)";
        return false;
    }
    if (!api.Load(LookUpGl, error)) return false;
    backend = std::make_unique<GlBackend>(api);
    if (!backend->Init(error)) return false;
    // Numbered last, so a failed attempt uses up no generation.
    generation = ++contexts;
    return true;
}

bool HeadlessGl::MakeCurrent() {
    // Skips the switch when nothing would change, as Get and Existing come through here on each
    // call.
    if (egl.getCurrentContext() == context) return true;
    return egl.makeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
}

} // namespace engine
