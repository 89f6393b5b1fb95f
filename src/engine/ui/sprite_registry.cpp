/*
 * Indexes the PNG files of a folder by name and decodes each picture only when its pixels are
 * first asked for. Loading reads just the image headers, so a bad header stops the load at once,
 * while damage further into a file shows up at the first pixel request. Lookups share one ordered
 * map that owns the sprites, and the list of loaded folders serves the error message of a failed
 * lookup.
 */
#include "engine/ui/sprite_registry.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

// The image decoder stays private to this file (other modules may embed their own copy).
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Engine::UI {

const std::vector<std::uint8_t>& Sprite::Pixels() const {
    // The cache is filled from a const method with no locking, so first calls on one sprite must
    // not run concurrently.
    if (!pixels_.empty())
        return pixels_;
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(1);
    // The final 4 forces RGBA whatever the file holds, so the buffer size uses 4 and not the
    // file's own channel count in n. A 512 by 256 picture gives 524288 bytes.
    stbi_uc* data = stbi_load(path_.string().c_str(), &w, &h, &n, 4);
    if (!data)
        throw std::runtime_error("Sprite \"" + name_ + "\": cannot decode " + path_.string() + ": " +
                                 stbi_failure_reason());
    pixels_.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return pixels_;
}

void SpriteRegistry::LoadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error-code overload does not throw, so a path that cannot be examined also ends in the
    // message below.
    if (!std::filesystem::is_directory(folder, ec))
        throw std::runtime_error("Sprite folder " + folder.string() + " does not exist");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".png")
            files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes it repeatable which file wins when two share a
    // stem.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        int w = 0, h = 0, n = 0;
        if (!stbi_info(file.string().c_str(), &w, &h, &n))
            throw std::runtime_error("Sprite file " + file.string() +
                                     " is not a readable PNG: " + stbi_failure_reason());
        const std::string name = file.stem().string();
        // A name already present gets a new Sprite and the old one is destroyed, so references and
        // pointers handed out earlier for that name become invalid. Sprites stored before a later
        // file throws stay registered.
        sprites_[name] = std::make_unique<Sprite>(name, file, w, h);
    }
    folders_.push_back(folder);
}

const Sprite* SpriteRegistry::Find(std::string_view name) const {
    // The map's transparent comparator accepts the string_view directly, without building a
    // temporary string.
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

const Sprite& SpriteRegistry::Get(std::string_view name) const {
    if (const Sprite* s = Find(name))
        return *s;
    std::string where;
    for (const auto& f : folders_)
        where += (where.empty() ? "" : ", ") + f.string();
    throw std::out_of_range("Sprite \"" + std::string(name) +
                            "\" is not in the sprite registry (loaded from: " +
                            (where.empty() ? std::string("nothing") : where) + ")");
}

std::vector<std::string> SpriteRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [name, s] : sprites_)
        out.push_back(name);
    return out;
}

}  // namespace Engine::UI
