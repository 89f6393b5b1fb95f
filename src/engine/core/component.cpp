/*
 * Both calls go through `owner_`, which is null until `GameObject::Attach` sets it.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"

namespace Engine {

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}

}  // namespace Engine
