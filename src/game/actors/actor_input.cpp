/*
 * Copies the play-time joystick's axes into the actor's movement pair each frame, for other code
 * to read through the accessors. `Init` must find the joystick first; without one, `OnUpdate`
 * leaves the pair as it was. Blocking sets a flag and takes an update lock on the actor under this
 * component's name.
 */
#include "game/actors/actor_input.h"

#include <cmath>
#include <stdexcept>

#include "engine/anim/animator.h"
#include "engine/ui/joystick.h"
#include "game/actors/actor.h"
#include "game/actors/actor_skin_changer.h"
#include "game/base/joystick_view.h"
#include "game/base/skin.h"
#include "game/base/window_names.h"
#include "windowed_ui/core/root_ui.h"
#include "windowed_ui/core/ui_window.h"

namespace Game::Actors {

void ActorInput::Init() {
    auto* root = WindowedUI::Core::RootUI::MainUI();
    if (!root)
        throw std::logic_error("the player's input needs the main root UI");
    auto* window = root->GetWindow(UI::Windows::PlayTime.Name());
    if (!window)
        throw std::logic_error("the main root UI has no window \"PlayTimeWindow\"");
    auto* view = window->GetView<UI::JoystickView>();
    if (!view)
        throw std::logic_error("the window \"PlayTimeWindow\" has no JoystickView");
    joystick = view->Joystick;
}

void ActorInput::OnUpdate(float) {
    Engine::UI::Joystick* stick = joystick.Get();
    if (!stick)
        return;
    xMovement = stick->GetAxis("horizontal");
    yMovement = stick->GetAxis("vertical");
}

// Clears the last sample so that readers of the pair see no deflection after the game stops.
void ActorInput::OnFinish(Managers::GameResult) {
    xMovement = 0.0f;
    yMovement = 0.0f;
}

void ActorInput::BlockPlayer() {
    locked = true;
    MainBehaviour()->LockUpdate(this);
    if (auto* skins = MainBehaviour()->Components()->GetDirect<ActorSkinChanger>())
        if (Skin* skin = skins->CurrentSkin())
            if (Engine::Anim::Animator* animator = skin->Animator.Get())
                animator->SetTrigger("handsUp");
}

// Two axes at 1 give about 1.41, so a caller that needs at most 1 must clamp.
float ActorInput::GetSpeedPercentage() const {
    return std::sqrt(xMovement * xMovement + yMovement * yMovement);
}

}  // namespace Game::Actors
