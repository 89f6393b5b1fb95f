#pragma once

#include <string>

#include "engine/anim/humanoid_builder.h"
#include "engine/core/prefab.h"

namespace Game::Actors {

/// A character model template for a skin asset: the procedural humanoid of `look` below a root
/// carrying a `Skin` wired to the humanoid's animator and right-hand bone. Its ragdoll parts
/// are made inert by the skin changer when the model is put on.
Engine::Prefab SkinModelPrefab(std::string name, Engine::Anim::HumanoidLook look);

}  // namespace Game::Actors
