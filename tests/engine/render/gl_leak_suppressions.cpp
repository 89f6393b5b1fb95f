// Mesa's EGL and software rasteriser keep a few allocations for the life of the process. The
// driver libraries are kept loaded (so their frames have names) and those leaks are ignored;
// leaks in our own code are still reported.
#include <dlfcn.h>

#include <initializer_list>

namespace {
struct KeepDriversLoaded {
    KeepDriversLoaded() {
        for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libglapi.so.0", "libgbm.so.1",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
} keepDriversLoaded;
}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL\nleak:libEGL_mesa\nleak:libglapi\nleak:swrast_dri\nleak:kms_swrast_dri\nleak:"
           "libgallium\n"
           "leak:libLLVM\nleak:libgbm\nleak:libdrm\nleak:libSDL2\n";
}
