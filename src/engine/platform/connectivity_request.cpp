// The engine's connectivity request on top of a `ConnectivityCheck`, whichever backend
// (libcurl or the browser's fetch) makes the check.

#include <memory>
#include <string>
#include <utility>

#include "engine/platform/connectivity_check.h"

namespace Engine::Platform {
namespace {

// One check seen through the engine's request interface, started when made.
class CheckRequest : public Engine::ConnectivityRequest {
  public:
    explicit CheckRequest(ConnectivityCheck::Settings settings) : check_(std::move(settings)) { check_.Start(); }
    State Poll() override {
        switch (check_.Poll()) {
            case ConnectivityCheck::State::Succeeded:
                return State::Succeeded;
            case ConnectivityCheck::State::Pending:
                return State::Pending;
            default:
                return State::Failed;
        }
    }

  private:
    ConnectivityCheck check_;
};

}  // namespace

std::unique_ptr<Engine::ConnectivityRequest> ConnectivityCheck::StartRequest(const std::string& url) {
    Settings settings;
    settings.url = url;
    return std::make_unique<CheckRequest>(std::move(settings));
}

}  // namespace Engine::Platform
