// Implemented: EGL display on the surfaceless platform (falling back to the default display), a
// GL ES 3 context without a surface, an RGBA8 + depth framebuffer object. Missing: multisampling.
#include "platform/backends/desktop/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

namespace platform {

// The empty starting values tell the destructor how far Create got.
struct OffscreenContext::Egl {
    EGLDisplay Display = EGL_NO_DISPLAY;
    EGLContext Context = EGL_NO_CONTEXT;
};

namespace {

// Returns a display that is already initialised, or EGL_NO_DISPLAY. The surfaceless platform needs
// no display server; its entry point belongs to an extension, so it is looked up at run time and
// may be absent.
EGLDisplay OpenDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr))
            return d;
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr))
        return d;
    return EGL_NO_DISPLAY;
}

} // namespace

// The object is built first and filled step by step. Each early return destroys it, and the
// destructor releases just what had been created by then.
std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, std::string& error) {
    std::unique_ptr<OffscreenContext> self(new OffscreenContext());
    self->_egl = std::make_unique<Egl>();
    Egl& egl = *self->_egl;
    egl.Display = OpenDisplay();
    if (egl.Display == EGL_NO_DISPLAY) {
        error = "no EGL display (install Mesa's EGL: scripts/setup.sh)";
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = "EGL has no GL ES";
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    if (!eglChooseConfig(egl.Display, configAttributes, &config, 1, &found) || found < 1)
        config = nullptr; // a context without a config, where the driver allows it
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    egl.Context = eglCreateContext(egl.Display, config, EGL_NO_CONTEXT, contextAttributes);
    if (egl.Context == EGL_NO_CONTEXT) {
        error = "no GL ES 3 context from EGL (error 0x" + std::to_string(eglGetError()) + ")";
        return nullptr;
    }
    // Passing no surfaces works only where the driver supports surfaceless contexts, so a context
    // that was created can still fail here.
    if (!eglMakeCurrent(egl.Display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl.Context)) {
        error = "the GL ES 3 context cannot be made current without a surface";
        return nullptr;
    }
    // Needs the context made current above, and leaves the framebuffer bound for the check that
    // follows.
    self->Resize(width, height);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is not complete";
        return nullptr;
    }
    return self;
}

OffscreenContext::~OffscreenContext() {
    if (!_egl || _egl->Display == EGL_NO_DISPLAY)
        return;
    if (_egl->Context != EGL_NO_CONTEXT) {
        // The GL objects belong to this context, so it must be current while they are deleted.
        // Names that are still 0 are ignored by GL.
        MakeCurrent();
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(1, &_color);
        glDeleteRenderbuffers(1, &_depth);
        // Released first, because EGL puts off destroying a context for as long as it is current.
        eglMakeCurrent(_egl->Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(_egl->Display, _egl->Context);
    }
    eglTerminate(_egl->Display);
}

// Also binds the framebuffer again: without a surface, the default framebuffer has nothing to draw
// into.
void OffscreenContext::MakeCurrent() {
    eglMakeCurrent(_egl->Display, EGL_NO_SURFACE, EGL_NO_SURFACE, _egl->Context);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

// Expects this context to be current. Sizes below 1 become 1, so the storage is never empty.
void OffscreenContext::Resize(int width, int height) {
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
    // The objects are created on the first call only. Later calls give the same names new storage,
    // so the earlier picture is lost and must be drawn again.
    if (!_framebuffer) {
        glGenFramebuffers(1, &_framebuffer);
        glGenRenderbuffers(1, &_color);
        glGenRenderbuffers(1, &_depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    // Depth and stencil share one buffer, attached below to both points at once.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
}

} // namespace platform
