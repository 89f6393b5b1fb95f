/*
 * Picks the data folder: the caller's override, created if needed, else a fixed folder in a
 * browser or SDL's per-user path elsewhere.
 */
#include "engine/platform/pref_path.h"

#include <SDL2/SDL.h>

#include <string>
#include <system_error>

#include "engine/platform/platform_error.h"

namespace Engine::Platform {

std::filesystem::path PrefPath::Resolve(const std::optional<std::filesystem::path>& override,
                                        const char* organisation, const char* application) {
    if (override) {
        std::error_code ec;
        std::filesystem::create_directories(*override, ec);
        // The folder's presence decides, not `ec`, so one that already exists passes. The system's
        // reason is added when there is one.
        if (!std::filesystem::is_directory(*override))
            throw PlatformError("data directory '" + override->string() + "' cannot be created" +
                                (ec ? ": " + ec.message() : std::string()));
        return *override;
    }
#ifdef __EMSCRIPTEN__
    // The page keeps this folder in IndexedDB (web_storage.js mounts and loads it before main).
    (void)organisation;
    (void)application;
    return "/data";
#else
    char* p = SDL_GetPrefPath(organisation, application);
    if (!p)
        throw PlatformError(std::string("no per-user data directory: ") + SDL_GetError());
    // SDL allocated the string, so it is copied before being handed back to `SDL_free`.
    std::filesystem::path out(p);
    SDL_free(p);
    return out;
#endif
}

}  // namespace Engine::Platform
