#include "engine/platform/connectivity_check.h"

#include <curl/curl.h>

#include <mutex>

namespace Engine::Platform {

struct ConnectivityCheck::Impl {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}
}  // namespace

ConnectivityCheck::ConnectivityCheck() : ConnectivityCheck(Settings{}) {}

ConnectivityCheck::ConnectivityCheck(Settings settings)
    : impl_(std::make_unique<Impl>()), settings_(std::move(settings)) {
    static std::once_flag global;
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    impl_->multi = curl_multi_init();
}

ConnectivityCheck::~ConnectivityCheck() {
    Cancel();
    if (impl_->multi)
        curl_multi_cleanup(impl_->multi);
}

void ConnectivityCheck::Cancel() {
    if (impl_->easy) {
        curl_multi_remove_handle(impl_->multi, impl_->easy);
        curl_easy_cleanup(impl_->easy);
        impl_->easy = nullptr;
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
    CURL* e = curl_easy_init();
    if (!e || !impl_->multi) {
        state_ = State::Failed;
        error_ = "the HTTP library could not start";
        if (e)
            curl_easy_cleanup(e);
        return;
    }
    curl_easy_setopt(e, CURLOPT_URL, settings_.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, settings_.connectTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, settings_.totalTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, impl_->errorBuffer);
    impl_->errorBuffer[0] = '\0';
    curl_multi_add_handle(impl_->multi, e);
    impl_->easy = e;
    state_ = State::Pending;
}

ConnectivityCheck::State ConnectivityCheck::Poll() {
    if (state_ != State::Pending)
        return state_;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int queued = 0;
    while (CURLMsg* m = curl_multi_info_read(impl_->multi, &queued)) {
        if (m->msg != CURLMSG_DONE || m->easy_handle != impl_->easy)
            continue;
        if (m->data.result == CURLE_OK) {
            state_ = State::Succeeded;
        } else {
            state_ = State::Failed;
            error_ = impl_->errorBuffer[0] ? impl_->errorBuffer : curl_easy_strerror(m->data.result);
        }
        curl_multi_remove_handle(impl_->multi, impl_->easy);
        curl_easy_cleanup(impl_->easy);
        impl_->easy = nullptr;
        break;
    }
    return state_;
}

}  // namespace Engine::Platform
