// The connectivity check in a browser: the page's fetch() instead of libcurl. The request is
// made without CORS ("no-cors"): an opaque answer still proves that the host was reached, and a
// network failure or the time-out rejects it.

#include <emscripten/emscripten.h>

#include <string>

#include "engine/platform/connectivity_check.h"

// Requests live in a table on the module, keyed by id; state 0 pending, 1 reached, 2 failed.
EM_JS(int, qf_fetch_start, (const char* url, int timeoutMs), {
    const table = Module.qfFetches || (Module.qfFetches = { next: 1, states: {} });
    const id = table.next++;
    table.states[id] = 0;
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), timeoutMs);
    fetch(UTF8ToString(url), { mode: 'no-cors', cache: 'no-store', method: 'HEAD', signal: abort.signal })
        .then(() => { if (id in table.states) table.states[id] = 1; },
              () => { if (id in table.states) table.states[id] = 2; })
        .finally(() => clearTimeout(timer));
    return id;
});

EM_JS(int, qf_fetch_state, (int id), {
    const table = Module.qfFetches;
    return table && id in table.states ? table.states[id] : 2;
});

EM_JS(void, qf_fetch_forget, (int id), {
    if (Module.qfFetches)
        delete Module.qfFetches.states[id];
});

namespace Engine::Platform {

struct ConnectivityCheck::Impl {
    int id = 0;
};

ConnectivityCheck::ConnectivityCheck() : ConnectivityCheck(Settings{}) {}

ConnectivityCheck::ConnectivityCheck(Settings settings)
    : impl_(std::make_unique<Impl>()), settings_(std::move(settings)) {}

ConnectivityCheck::~ConnectivityCheck() {
    Cancel();
}

void ConnectivityCheck::Cancel() {
    if (impl_->id) {
        qf_fetch_forget(impl_->id);
        impl_->id = 0;
    }
    state_ = State::Idle;
}

void ConnectivityCheck::Start() {
    Cancel();
    error_.clear();
    if (settings_.url.rfind("https://", 0) != 0) {
        state_ = State::Failed;
        error_ = "only https addresses are checked, not '" + settings_.url + "'";
        return;
    }
    impl_->id = qf_fetch_start(settings_.url.c_str(), static_cast<int>(settings_.totalTimeoutSeconds * 1000));
    state_ = State::Pending;
}

ConnectivityCheck::State ConnectivityCheck::Poll() {
    if (state_ != State::Pending)
        return state_;
    const int s = qf_fetch_state(impl_->id);
    if (s == 0)
        return state_;
    state_ = s == 1 ? State::Succeeded : State::Failed;
    if (state_ == State::Failed)
        error_ = "the host could not be reached from the page";
    qf_fetch_forget(impl_->id);
    impl_->id = 0;
    return state_;
}

}  // namespace Engine::Platform
