#pragma once

#include <vector>

#include "engine/core/prefab.h"
#include "game/base/holdable_object_type.h"
#include "game/bots/state_dictionary.h"

namespace Engine::UI {
class Sprite;
}  // namespace Engine::UI

namespace Game::Actors {

/// The values a bot's template is made of. The assets it points to are owned by the caller and
/// must outlive every copy of the template.
struct BotTemplateDesc {
    float moveSpeed = 0.0f;
    /// The view cone: radius (world units), full angle (degrees), detection timer (seconds).
    float visionRange = 0.0f;
    float visionAngle = 0.0f;
    float detectionTime = 0.0f;
    /// Angular steps of the drawn view cone.
    int coneSteps = 0;
    /// The named states the bot's machine switches between; never null.
    const AI::StateDictionary* states = nullptr;
    /// The templates of the objects a bot can hold; never null.
    const DropableTemplatesDictionary* holdables = nullptr;
    /// The images the mood marker picks from (either list may be empty).
    std::vector<const Engine::UI::Sprite*> happySprites;
    std::vector<const Engine::UI::Sprite*> angrySprites;
};

/// A bot's template: a kinematic capsule on the "Enemy" layer walking the path finder's
/// paths, with the AI state machine, animation, held objects, death visuals, the mood marker
/// above its head, its vision and the view cone drawn on the ground.
Engine::Prefab BuildBotTemplate(const BotTemplateDesc& desc);

}  // namespace Game::Actors
