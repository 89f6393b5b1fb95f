/*
 * Hands hand-made SDL events to SdlInput and reads the outcome from Input after a Poll. Mouse and
 * finger events both arrive as touches, in drawable pixels counted from the bottom left, while SDL
 * counts from the top left. Handle is therefore given both the window size and the drawable size.
 */
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/platform/sdl_input.h"

namespace {

using namespace Engine;
using Engine::Platform::SdlInput;

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, and motion and button events keep their position in different members.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
    }
    return e;
}

TEST(SdlInput, MouseIsATouchWithTheOriginAtTheBottomLeft) {
    SdlInput sdl;
    Input input;
    const glm::ivec2 window(270, 480), drawable(540, 960);  // a high-density screen
    sdl.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 30), input, window, drawable);
    input.Poll();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].fingerId, SdlInput::MouseFingerId);
    // The drawable is twice the window in each direction: x is 10 * 2 = 20, and y is 30 * 2 = 60
    // from the top, so 900 from the bottom.
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(20, 960 - 60));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    sdl.Handle(Mouse(SDL_MOUSEMOTION, 20, 30), input, window, drawable);
    input.Poll();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
    sdl.Handle(Mouse(SDL_MOUSEBUTTONUP, 20, 30), input, window, drawable);
    input.Poll();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
}

TEST(SdlInput, FingersGetSmallIdsAndSynthesisedMouseEventsAreIgnored) {
    SdlInput sdl;
    Input input;
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 987654321;
    // SDL gives finger positions as fractions of the window: 0.25 * 100 = 25 across and, with y
    // flipped, (1 - 0.75) * 200 = 50 up.
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.75f;
    sdl.Handle(f, input, {100, 200}, {100, 200});
    // The same spot as the finger in window pixels, since 0.75 * 200 = 150 from the top. SDL marks
    // a mouse event made from a touch by the id set below.
    SDL_Event m = Mouse(SDL_MOUSEBUTTONDOWN, 25, 150);
    m.button.which = SDL_TOUCH_MOUSEID;
    sdl.Handle(m, input, {100, 200}, {100, 200});
    input.Poll();
    ASSERT_EQ(input.TouchCount(), 1) << "the mouse copy of a finger is not a second touch";
    EXPECT_EQ(input.Touches()[0].fingerId, 1);
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(25, 50));
}

TEST(SdlInput, KeysIncludingKeypadEnterMapAndRepeatsAreDropped) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    for (Case c :
         {Case{SDLK_KP_ENTER, Key::KeypadEnter}, Case{SDLK_RETURN, Key::Return}, Case{SDLK_w, Key::W},
          Case{SDLK_LEFT, Key::Left}, Case{SDLK_5, Key::Num5}, Case{SDLK_F12, Key::F12}})
        EXPECT_EQ(SdlInput::MapKey(c.sdl), c.key) << c.sdl;
    // A key without a counterpart maps to Unknown.
    EXPECT_EQ(SdlInput::MapKey(SDLK_CAPSLOCK), Key::Unknown);
    SdlInput sdl;
    Input input;
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_KP_ENTER;
    k.key.repeat = 1;
    sdl.Handle(k, input, {1, 1}, {1, 1});
    input.Poll();
    EXPECT_FALSE(input.GetKeyDown(Key::KeypadEnter));
    // The same event as a first press does arrive, so it was the repeat mark that held it back
    // above.
    k.key.repeat = 0;
    sdl.Handle(k, input, {1, 1}, {1, 1});
    input.Poll();
    EXPECT_TRUE(input.GetKeyDown(Key::KeypadEnter));
}

}  // namespace
