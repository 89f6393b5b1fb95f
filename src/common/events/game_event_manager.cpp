/*
 * Registers authored event assets under their dynamic type, the same key GetOrCreateEvent looks up
 * with typeid(T), so a later request finds the asset instead of creating a second object.
 */
#include "common/events/game_event_manager.h"

#include <cstdlib>

#include <cxxabi.h>

namespace GameEvents {
namespace {

std::string ReadableName(const std::type_index& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

}  // namespace

void GameEventManager::Awake() {
    instance_ = this;
    activeEvents_.clear();
    for (AGameEvent* asset : eventAssets_) {
        if (!asset)
            throw std::invalid_argument("GameEventManager: an event asset is missing");
        const std::type_index type(typeid(*asset));
        if (!activeEvents_.emplace(type, asset).second)
            throw std::invalid_argument("GameEventManager: two event assets of type " + ReadableName(type));
    }
}

void GameEventManager::OnDestroy() {
    // Another manager may have become the instance in its own Awake; destroying this one must then
    // leave that newer reference alone.
    if (instance_.Get() == this)
        instance_.Reset();
}

}  // namespace GameEvents
