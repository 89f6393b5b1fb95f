#pragma once

#include <string>
#include <vector>

namespace Common::Emoji {

/// The emoji pictures to pick from, by sprite name.
class EmojiSpriteList {
  public:
    explicit EmojiSpriteList(std::vector<std::string> emojis) : emojis_(std::move(emojis)) {}

    const std::vector<std::string>& Emojis() const { return emojis_; }
    /// A uniformly drawn sprite name. Throws std::out_of_range for an empty list.
    const std::string& RandomEmoji() const;

  private:
    std::vector<std::string> emojis_;
};

}  // namespace Common::Emoji
