#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/sprite.h"

namespace Engine::UI {

/// Sprites by name: every PNG file of a folder (by default `assets/sprites`) is a sprite
/// named after its file name without the extension. The registry owns the sprites.
class SpriteRegistry {
  public:
    /// Loads the folder's sprites (sizes only; pixels on first use). Throws
    /// std::runtime_error naming the folder or file when the folder is missing or a file is
    /// not a readable image.
    void LoadFolder(const std::filesystem::path& folder);
    /// The sprite of that name; throws std::out_of_range naming it when there is none.
    const Sprite& Get(std::string_view name) const;
    /// The sprite of that name, or null.
    const Sprite* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;

  private:
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites_;
    std::vector<std::filesystem::path> folders_;
};

}  // namespace Engine::UI
