#pragma once

#include <memory>
#include <string>

#include "engine/core/connectivity.h"

namespace Engine::Platform {

/// One HTTPS request that tells whether a host can be reached. It never blocks: `Poll` does a
/// little of the transfer each frame (no threads), so it also suits targets without threads.
///
/// Only https addresses are accepted and the server's certificate is verified; anything else
/// fails at once. A request that outlives its time-outs fails.
class ConnectivityCheck {
  public:
    enum class State { Idle, Pending, Succeeded, Failed };

    struct Settings {
        std::string url = "https://www.google.com/generate_204";  ///< any always-reachable host
        long connectTimeoutSeconds = 5;
        long totalTimeoutSeconds = 8;
    };

    ConnectivityCheck();
    explicit ConnectivityCheck(Settings settings);
    ~ConnectivityCheck();
    ConnectivityCheck(const ConnectivityCheck&) = delete;
    ConnectivityCheck& operator=(const ConnectivityCheck&) = delete;

    /// Starts a request (cancelling one in flight).
    void Start();
    /// Advances the transfer without waiting; returns the state after it.
    State Poll();
    /// Drops a request in flight; the state becomes Idle.
    void Cancel();
    State GetState() const { return state_; }
    /// Why the last request failed ("" after a success).
    const std::string& Error() const { return error_; }
    const Settings& GetSettings() const { return settings_; }

    /// A started check of `url` with the default time-outs, as the scene's `Connectivity` makes
    /// them: `scene.AddSystem<Engine::Connectivity>(&ConnectivityCheck::StartRequest)`.
    static std::unique_ptr<Engine::ConnectivityRequest> StartRequest(const std::string& url);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Settings settings_;
    State state_ = State::Idle;
    std::string error_;
};

}  // namespace Engine::Platform
