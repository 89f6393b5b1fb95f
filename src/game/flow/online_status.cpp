#include "game/flow/online_status.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/connectivity_check.h"

namespace Game::Managers {
namespace {

bool isOnline = false;

class HttpsRequest : public OnlineStatus::Request {
  public:
    explicit HttpsRequest(const std::string& url)
        : check_([&] {
              Engine::Platform::ConnectivityCheck::Settings s;
              s.url = url;
              return s;
          }()) {
        check_.Start();
    }
    State Poll() override {
        switch (check_.Poll()) {
            case Engine::Platform::ConnectivityCheck::State::Succeeded:
                return State::Succeeded;
            case Engine::Platform::ConnectivityCheck::State::Pending:
                return State::Pending;
            default:
                return State::Failed;
        }
    }

  private:
    Engine::Platform::ConnectivityCheck check_;
};

}  // namespace

bool OnlineStatus::IsOnline() {
    return isOnline;
}

void OnlineStatus::Start() {
    lastCheckTime = -static_cast<double>(checkCooldown);
    if (!requestFactory && !checkUrl.empty()) {
        const std::string url = checkUrl;
        requestFactory = [url] { return std::make_unique<HttpsRequest>(url); };
    }
}

void OnlineStatus::Update(float) {
    if (!requestFactory)
        return;
    if (scene().time().time > lastCheckTime + checkCooldown)
        StartCheck();
}

void OnlineStatus::StartCheck() {
    if (IsRoutineRunning(checkRoutine)) {
        StopRoutine(checkRoutine);
        if (currentlyChecking)
            SetStatus(false);  // no answer in time counts as offline
    }
    currentlyChecking = false;
    lastCheckTime = scene().time().time;
    checkRoutine = StartRoutine(Check());
}

Engine::Routine OnlineStatus::Check() {
    currentlyChecking = true;
    std::unique_ptr<Request> request = requestFactory();
    Request::State state = request->Poll();
    while (state == Request::State::Pending) {
        co_await Engine::NextFrame{};
        state = request->Poll();
    }
    currentlyChecking = false;
    SetStatus(state == Request::State::Succeeded);
}

void OnlineStatus::SetStatus(bool online) {
    if (online != isOnline)
        Engine::Log::Info(std::string("New online status: ") + (online ? "True" : "False"));
    isOnline = online;
}

}  // namespace Game::Managers
