#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/connectivity.h"
#include "engine/core/routine.h"

namespace Game::Managers {

/// Checks every few seconds whether a web host can be reached and logs every change of the
/// answer. The host is a setting: with no address no check is made (tests, offline runs).
class OnlineStatus : public Engine::Behaviour {
  public:
    /// One request in flight, polled once per frame.
    using Request = Engine::ConnectivityRequest;
    using RequestFactory = std::function<std::unique_ptr<Request>()>;

    float checkCooldown = 10.0f;  ///< seconds between two checks
    /// The address checked ("https://..."); empty: no checks at all.
    std::string checkUrl;
    /// Makes the requests; by default requests to `checkUrl` from the scene's
    /// `Engine::Connectivity` (the app's HTTPS requests). No connectivity on the scene: no checks.
    RequestFactory requestFactory;

    /// The last known connectivity; false at program start.
    static bool IsOnline();

  protected:
    void Start() override;
    void Update(float deltaTime) override;

  private:
    void StartCheck();
    Engine::Routine Check();
    void SetStatus(bool online);

    Engine::RoutineHandle checkRoutine;
    double lastCheckTime = 0.0;
    bool currentlyChecking = false;
};

}  // namespace Game::Managers
