#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/scene_system.h"

namespace Engine {

/// One request that tells whether a web host can be reached. It never blocks: `Poll` is called
/// once per frame until the answer is in.
class ConnectivityRequest {
  public:
    enum class State { Pending, Succeeded, Failed };
    virtual ~ConnectivityRequest() = default;
    virtual State Poll() = 0;
};

/// The scene's way to ask whether the network is there. The app adds it to the scene with the
/// platform's request maker (an HTTPS request); game code only asks it for requests. A scene
/// without it makes none (tests, tools).
class Connectivity : public SceneSystem {
  public:
    /// Makes a started request to `url`.
    using RequestMaker = std::function<std::unique_ptr<ConnectivityRequest>(const std::string& url)>;

    explicit Connectivity(RequestMaker makeRequest) : makeRequest_(std::move(makeRequest)) {}

    std::unique_ptr<ConnectivityRequest> Request(const std::string& url) const { return makeRequest_(url); }

  private:
    RequestMaker makeRequest_;
};

}  // namespace Engine
