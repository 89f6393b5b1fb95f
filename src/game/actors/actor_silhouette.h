#pragma once

#include <functional>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/actors/actor_component.h"
#include "game/base/actor_skin_data.h"
#include "game/base/skin.h"

namespace Engine::Render {
class MeshRenderer;
}  // namespace Engine::Render

namespace Game::Actors {

class ActorSkinChanger;

/// How an actor's model reads in a dim level: it shows through the walls that hide it, as a
/// flat silhouette of `color`, and looks darker while it stands in the dark. Follows the
/// model through skin changes; a dead actor no longer shows through walls.
class ActorSilhouette : public ActorComponent {
  public:
    /// The silhouette's colour; its alpha is how strongly it shows (0: never).
    glm::vec4 color{0.0f};
    /// The model's brightness in the dark (1: as in the light), reached over `fadeTime` seconds.
    float darkBrightness = 0.6f;
    float fadeTime = 0.3f;
    /// Whether the actor stands in the dark now; the template wires it to the actor's areas.
    /// Empty: never.
    std::function<bool()> inDark;

    /// The brightness the model has now (1 in the light).
    float Brightness() const { return brightness; }

    /// Takes a piece put on the model after the model was taken (a hat, a coat) into the
    /// figure: it shows through walls and dims in the dark with the rest, and the parts it
    /// covers no longer show through it.
    void Adopt(Engine::GameObject& worn);

    void Init() override;
    void OnStartGame() override;
    void OnUpdate(float deltaTime) override;
    void OnDeath() override;

  protected:
    void OnDestroy() override;

  private:
    // One part of the worn model and its material's own colour.
    struct Part {
        Engine::Ref<Engine::Render::MeshRenderer> renderer;
        glm::vec4 baseColor{1.0f};
    };
    /// Flags the worn model's parts and notes their colours.
    void TakeModel();
    void Tint();
    void Unsubscribe();

    Engine::Ref<ActorSkinChanger> skinChanger;
    Engine::Ref<Skin> model;  // the model whose parts are noted
    Engine::Event<const ActorSkinData*>::Id subscription = 0;
    std::vector<Part> parts;
    float brightness = 1.0f;
    bool shows = true;
};

}  // namespace Game::Actors
