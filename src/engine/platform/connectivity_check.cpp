/*
 * Makes one HTTPS request through libcurl's multi interface, a little at a time on the caller's
 * thread. `Start` checks the address, loads the library if needed, sets up an easy handle and adds
 * it to the multi handle. `Poll` then moves the transfer on and turns its final message into a
 * state, while `Cancel` drops it. An easy handle is held exactly while the state is Pending; the
 * multi handle is made by the first `Start` that gets that far and kept until destruction.
 */
#include "engine/platform/connectivity_check.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>
#include <string>

namespace Engine::Platform {
namespace {

// libcurl and the thirty-odd libraries it pulls in (TLS, Kerberos, LDAP, ...) are loaded on the
// first check, not at program start: they would add tens of milliseconds before the first frame.
struct CurlApi {
    // True once the functions below have all been found; until then none of the pointers may be
    // called, and `error` holds the reason.
    bool ok = false;
    std::string error;
    CURLcode (*global_init)(long);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);
};

// Takes the function type from the destination pointer, so the cast cannot drift from the
// declaration in `CurlApi`.
template <class F>
bool Resolve(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

// `call_once` keeps the outcome, good or bad: a failed load is not tried again in this process.
// The library is not closed, so the pointers stay valid.
const CurlApi& Curl() {
    static CurlApi api;
    static std::once_flag once;
    std::call_once(once, [] {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            api.error = std::string("libcurl.so.4 cannot be loaded: ") + (why ? why : "unknown reason");
            return;
        }
        // The chain stops at the first missing name, leaving the later pointers null.
        api.ok = Resolve(lib, "curl_global_init", api.global_init) &&
                 Resolve(lib, "curl_multi_init", api.multi_init) &&
                 Resolve(lib, "curl_multi_cleanup", api.multi_cleanup) &&
                 Resolve(lib, "curl_multi_add_handle", api.multi_add_handle) &&
                 Resolve(lib, "curl_multi_remove_handle", api.multi_remove_handle) &&
                 Resolve(lib, "curl_multi_perform", api.multi_perform) &&
                 Resolve(lib, "curl_multi_info_read", api.multi_info_read) &&
                 Resolve(lib, "curl_easy_init", api.easy_init) &&
                 Resolve(lib, "curl_easy_setopt", api.easy_setopt) &&
                 Resolve(lib, "curl_easy_cleanup", api.easy_cleanup) &&
                 Resolve(lib, "curl_easy_strerror", api.easy_strerror);
        if (!api.ok) {
            api.error = "libcurl.so.4 lacks a function the check needs";
            return;
        }
        // Must come before other libcurl calls; being inside `call_once` makes it run a single
        // time.
        api.global_init(CURL_GLOBAL_DEFAULT);
    });
    return api;
}

}  // namespace

// libcurl writes into `errorBuffer` during the transfer, so the buffer has to live as long as
// `easy` does.
struct ConnectivityCheck::Impl {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

// Reports the whole block as consumed; a smaller number would make libcurl abort the transfer with
// a write error.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

}  // namespace

ConnectivityCheck::ConnectivityCheck() : ConnectivityCheck(Settings{}) {}

ConnectivityCheck::ConnectivityCheck(Settings settings)
    : impl_(std::make_unique<Impl>()), settings_(std::move(settings)) {}

// The easy handle has to leave the multi handle before that is cleaned up. A non-null `multi` also
// implies that the library was loaded.
ConnectivityCheck::~ConnectivityCheck() {
    Cancel();
    if (impl_->multi)
        Curl().multi_cleanup(impl_->multi);
}

// Detaches the handle before freeing it, as libcurl requires. `error_` is left as it was.
void ConnectivityCheck::Cancel() {
    if (impl_->easy) {
        Curl().multi_remove_handle(impl_->multi, impl_->easy);
        Curl().easy_cleanup(impl_->easy);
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
    const CurlApi& curl = Curl();
    if (!curl.ok) {
        state_ = State::Failed;
        error_ = curl.error;
        return;
    }
    if (!impl_->multi)
        impl_->multi = curl.multi_init();
    CURL* e = curl.easy_init();
    // `impl_` does not own `e` yet, so the early exits from here on free it themselves.
    if (!e || !impl_->multi) {
        state_ = State::Failed;
        error_ = "the HTTP library could not start";
        if (e)
            curl.easy_cleanup(e);
        return;
    }
    curl.easy_setopt(e, CURLOPT_URL, settings_.url.c_str());
    // A libcurl that does not know these options returns an error; the check then fails rather
    // than run without the limit. The second option covers redirects.
    if (curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https") != CURLE_OK ||
        curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https") != CURLE_OK) {
        curl.easy_cleanup(e);
        state_ = State::Failed;
        error_ = "this libcurl cannot be limited to https";
        return;
    }
    curl.easy_setopt(e, CURLOPT_NOBODY, 1L);
    curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names the host; the line above checks who signed it.
    curl.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT, settings_.connectTimeoutSeconds);
    curl.easy_setopt(e, CURLOPT_TIMEOUT, settings_.totalTimeoutSeconds);
    curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, Discard);
    curl.easy_setopt(e, CURLOPT_ERRORBUFFER, impl_->errorBuffer);
    // Emptied so that `Poll` can tell whether this request left a message.
    impl_->errorBuffer[0] = '\0';
    curl.multi_add_handle(impl_->multi, e);
    impl_->easy = e;
    state_ = State::Pending;
}

ConnectivityCheck::State ConnectivityCheck::Poll() {
    if (state_ != State::Pending)
        return state_;
    const CurlApi& curl = Curl();
    int running = 0;
    // Does what is possible right now and returns without waiting for the network.
    curl.multi_perform(impl_->multi, &running);
    int queued = 0;
    while (CURLMsg* m = curl.multi_info_read(impl_->multi, &queued)) {
        if (m->msg != CURLMSG_DONE || m->easy_handle != impl_->easy)
            continue;
        // CURLE_OK means that an answer arrived, whatever its HTTP status: a 404 also counts as
        // reached.
        if (m->data.result == CURLE_OK) {
            state_ = State::Succeeded;
        } else {
            state_ = State::Failed;
            error_ = impl_->errorBuffer[0] ? impl_->errorBuffer : curl.easy_strerror(m->data.result);
        }
        // The message `m` does not survive the removal, so its result is read before this and the
        // loop ends right after.
        curl.multi_remove_handle(impl_->multi, impl_->easy);
        curl.easy_cleanup(impl_->easy);
        impl_->easy = nullptr;
        break;
    }
    return state_;
}

}  // namespace Engine::Platform
