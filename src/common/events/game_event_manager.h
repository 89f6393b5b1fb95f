#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "common/events/game_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace GameEvents {

/// Hands out the one event object of each event type: the authored assets it was given, or
/// an object it creates (and owns) on first request.
class GameEventManager : public Engine::Component {
  public:
    /// `eventAssets`: authored events, owned by the content that made them (not by this).
    explicit GameEventManager(std::vector<AGameEvent*> eventAssets = {})
        : eventAssets_(std::move(eventAssets)) {}

    /// The manager of the running scene, or null.
    static GameEventManager* Instance() { return instance_.Get(); }

    /// The event object of type T, registered or created now; every caller gets the same one.
    /// Throws std::logic_error when there is no manager.
    template <class T>
    static T& GetOrCreateEvent() {
        static_assert(std::is_base_of_v<AGameEvent, T>, "GetOrCreateEvent needs an event type");
        GameEventManager* manager = Instance();
        if (!manager)
            throw std::logic_error("GameEventManager::GetOrCreateEvent: there is no GameEventManager");
        const std::type_index type(typeid(T));
        if (auto it = manager->activeEvents_.find(type); it != manager->activeEvents_.end())
            return static_cast<T&>(*it->second);
        auto made = std::make_unique<T>();
        T& ref = *made;
        manager->activeEvents_.emplace(type, &ref);
        manager->created_.push_back(std::move(made));
        return ref;
    }

    std::size_t RegisteredCount() const { return activeEvents_.size(); }

  protected:
    /// Becomes the instance and registers the authored assets by their exact type. Two assets
    /// of one type throw std::invalid_argument; the ones before stay registered.
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline Engine::Ref<GameEventManager> instance_;
    std::vector<AGameEvent*> eventAssets_;
    std::unordered_map<std::type_index, AGameEvent*> activeEvents_;
    std::vector<std::unique_ptr<AGameEvent>> created_;
};

}  // namespace GameEvents
