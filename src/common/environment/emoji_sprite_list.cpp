/*
 * Draws one name from the stored list and returns a reference into it, valid while the list object
 * lives unchanged.
 */
#include "common/environment/emoji_sprite_list.h"

#include <stdexcept>

#include "engine/core/random.h"

namespace Common::Emoji {

const std::string& EmojiSpriteList::RandomEmoji() const {
    if (emojis_.empty())
        throw std::out_of_range("EmojiSpriteList::RandomEmoji: the list holds no emoji");
    return emojis_[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(emojis_.size())))];
}

}  // namespace Common::Emoji
