/*
 * Keeps one process-wide online flag up to date by polling connectivity requests. Update starts a
 * check once the cooldown has passed, StartCheck runs Check as a routine, and Check polls its
 * request once per frame until it settles. Results and timeouts both go through SetStatus, which
 * logs only changes.
 */
#include "game/flow/online_status.h"

#include "engine/core/connectivity.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace Game::Managers {
namespace {

bool isOnline = false;

}  // namespace

bool OnlineStatus::IsOnline() {
    return isOnline;
}

void OnlineStatus::Start() {
    // With the default cooldown of 10 this is -10, so the first update at a time above 0 already
    // checks.
    lastCheckTime = -static_cast<double>(checkCooldown);
    if (!requestFactory && !checkUrl.empty()) {
        // The scene owns its systems and outlives this component.
        const Engine::Connectivity* connectivity = scene().GetSystem<Engine::Connectivity>();
        if (!connectivity) {
            Engine::Log::Warning("OnlineStatus: the scene has no connectivity; '" + checkUrl +
                                 "' is not checked");
            return;
        }
        requestFactory = [connectivity, url = checkUrl] { return connectivity->Request(url); };
    }
}

void OnlineStatus::Update(float) {
    if (!requestFactory)
        return;
    if (scene().time().time > lastCheckTime + checkCooldown)
        StartCheck();
}

void OnlineStatus::StartCheck() {
    // A routine still running here has used up a whole cooldown, which therefore doubles as the
    // request's timeout.
    if (IsRoutineRunning(checkRoutine)) {
        StopRoutine(checkRoutine);
        if (currentlyChecking)
            SetStatus(false);  // no answer in time counts as offline
    }
    // A stopped routine does not reach its own reset of this flag.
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
