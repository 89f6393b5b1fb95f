#pragma once

// The one place that says where GL comes from: libepoxy on desktops (GL 3.3 core or GLES 3.0),
// the WebGL2 bindings (as GLES 3.0) in a browser. Only engine/render includes it.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine::Render::Gl {

/// Whether a GL context is current on this thread.
inline bool HasContext() {
#ifdef __EMSCRIPTEN__
    return glGetString(GL_VERSION) != nullptr;
#else
    return glGetString && glGetString(GL_VERSION);
#endif
}

/// Whether the context is desktop OpenGL rather than OpenGL ES / WebGL.
inline bool IsDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

/// The context's version times ten (33 for 3.3; WebGL2 counts as ES 3.0).
inline int Version() {
#ifdef __EMSCRIPTEN__
    return 30;
#else
    return epoxy_gl_version();
#endif
}

}  // namespace Engine::Render::Gl
