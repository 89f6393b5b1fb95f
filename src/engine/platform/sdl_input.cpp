/*
 * Translates SDL events into touches, mouse input and keys queued on the engine's input. `Handle`
 * chooses by event type, takes touch ids from `FingerId` and keys from `MapKey`, and converts
 * positions to drawable pixels counted from the bottom. The finger table and the mouse-held flag
 * last from one call to the next, so events have to pass through the same object in the order they
 * happened.
 */
#include "engine/platform/sdl_input.h"

#include <SDL2/SDL.h>

namespace Engine::Platform {

Engine::Key SdlInput::MapKey(std::int32_t k) {
    using Engine::Key;
    switch (k) {
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_KP_ENTER:
            return Key::KeypadEnter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_s:
            return Key::S;
        case SDLK_w:
            return Key::W;
        case SDLK_e:
            return Key::E;
        case SDLK_f:
            return Key::F;
        case SDLK_p:
            return Key::P;
        case SDLK_r:
            return Key::R;
        case SDLK_q:
            return Key::Q;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F12:
            return Key::F12;
        default:
            break;
    }
    // SDL's digit codes are consecutive, so SDLK_7 becomes `Num0` + 7; this needs `Num0` to `Num9`
    // to be consecutive as well. Keypad digits have other codes and end up as `Unknown`.
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    return Key::Unknown;
}

// Keeps one small id per finger from first contact to release. With A down (1), B down (2) and A
// up, a new finger C gets 3; once B and C are up too, numbering starts again at 1.
int SdlInput::FingerId(std::int64_t sdlFinger, bool release) {
    auto it = fingers_.find(sdlFinger);
    int id = 0;
    // A motion of a finger not seen before registers it like a press. A release of one gets an id
    // but is not stored, as nothing would remove it later.
    if (it == fingers_.end()) {
        id = nextFinger_++;
        if (!release)
            fingers_[sdlFinger] = id;
    } else {
        id = it->second;
        if (release)
            fingers_.erase(it);
    }
    // Only with no finger down: an earlier reset could give a new finger the id of one still
    // touching.
    if (fingers_.empty())
        nextFinger_ = 1;
    return id;
}

bool SdlInput::Handle(const SDL_Event& e, Engine::Input& input, glm::ivec2 windowSize,
                      glm::ivec2 drawableSize) {
    // Pixels per window unit: a window 800 wide with 1600 pixels gives 2. A window of size zero
    // gives 1 instead of a division by zero.
    const float sx =
        windowSize.x > 0 ? static_cast<float>(drawableSize.x) / static_cast<float>(windowSize.x) : 1.0f;
    const float sy =
        windowSize.y > 0 ? static_cast<float>(drawableSize.y) / static_cast<float>(windowSize.y) : 1.0f;
    // SDL counts y from the top. In an 800 x 600 window with 1600 x 1200 pixels, (100, 50) becomes
    // (200, 1100).
    auto fromWindow = [&](int x, int y) {
        return glm::vec2(static_cast<float>(x) * sx,
                         static_cast<float>(drawableSize.y) - static_cast<float>(y) * sy);
    };
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool up = e.type == SDL_FINGERUP;
            // Finger positions arrive as fractions of the window, so they scale by the drawable
            // size directly.
            const glm::vec2 p(e.tfinger.x * static_cast<float>(drawableSize.x),
                              (1.0f - e.tfinger.y) * static_cast<float>(drawableSize.y));
            const int id = FingerId(e.tfinger.fingerId, up);
            const auto phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : up                     ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            input.QueueTouch(id, phase, p);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID)
                return true;  // already seen as a finger
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const glm::vec2 p = fromWindow(e.button.x, e.button.y);
            // The middle button and any further ones all count as 2.
            const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                               : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                     : 2;
            input.QueueMouseButton(button, down, p);
            input.SetMouseMirroredAsTouch(true);
            if (button == 0) {
                input.QueueTouch(MouseFingerId, down ? TouchPhase::Began : TouchPhase::Ended, p);
                mouseDown_ = down;
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                return true;
            const glm::vec2 p = fromWindow(e.motion.x, e.motion.y);
            input.QueueMouseMove(p);
            // A touch moves only between its press and release; a hovering mouse queues just the
            // mouse move.
            if (mouseDown_)
                input.QueueTouch(MouseFingerId, TouchPhase::Moved, p);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeats are dropped, so a held key queues a single press, yet they still count
            // as handled.
            if (e.key.repeat)
                return true;
            const Engine::Key k = MapKey(e.key.keysym.sym);
            if (k != Engine::Key::Unknown)
                input.QueueKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace Engine::Platform
