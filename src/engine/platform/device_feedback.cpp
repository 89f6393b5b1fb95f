#include "engine/platform/device_feedback.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The page side (web_device.js) keeps the wake lock's state; these only pass the wish on.
EM_JS(void, qf_vibrate, (int milliseconds), {
    if (Module.quietfoxDevice)
        Module.quietfoxDevice.vibrate(milliseconds);
});

EM_JS(void, qf_keep_screen_on, (int on), {
    if (Module.quietfoxDevice)
        Module.quietfoxDevice.keepScreenOn(!!on);
});
#endif

namespace Engine::Platform {

#ifdef __EMSCRIPTEN__
void DeviceFeedback::Vibrate(int milliseconds) {
    qf_vibrate(milliseconds);
}

void DeviceFeedback::KeepScreenOn(bool on) {
    qf_keep_screen_on(on ? 1 : 0);
}
#else
void DeviceFeedback::Vibrate(int) {}

void DeviceFeedback::KeepScreenOn(bool) {}
#endif

}  // namespace Engine::Platform
