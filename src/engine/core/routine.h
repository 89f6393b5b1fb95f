#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

class Behaviour;
class RoutineScheduler;
struct Time;
struct RoutineState;

/// A routine: a C++20 coroutine that continues over later frames.
///
/// Write one as a function returning `Routine` and start it with `Behaviour::StartRoutine`.
/// Inside, `co_await WaitForSeconds{s}`, `co_await NextFrame{}`, `co_await WaitUntil{pred}`
/// or `co_await` another `Routine` (it runs to its end before this one goes on).
class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_)
                handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    struct Awaiter;
    Awaiter operator co_await() &&;

  private:
    Handle handle_ = nullptr;
};

/// Awaiting a routine starts it as a child; the parent goes on when the child has ended.
struct Routine::Awaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};
inline Routine::Awaiter Routine::operator co_await() && {
    return Awaiter{std::move(*this)};
}

/// Wait this many seconds of scaled game time (at least until the next frame).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Wait this many seconds of real time (at least until the next frame).
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Continue in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Continue as soon as the predicate holds: at once when it holds already, otherwise at the
/// first routine phase of a later frame in which it does.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Names a started routine. Empty handles are valid and refer to nothing.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t Id() const { return id_; }
    bool IsEmpty() const { return id_ == 0; }
    explicit operator bool() const { return id_ != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

  private:
    std::uint64_t id_ = 0;
};

/// Internal record of a running routine.
struct RoutineState {
    enum class Wait { None, Frame, Seconds, RealSeconds, Until, Child };
    std::uint64_t id = 0;
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    Wait wait = Wait::None;
    long suspendFrame = 0;
    double wakeTime = 0.0;
    std::function<bool()> until;
    std::uint64_t child = 0;
    std::uint64_t parent = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

/// Runs the routines of one scene. The scene resumes due routines once per frame, after `Update`.
///
/// A routine's first segment runs inside `Start`; an exception thrown there reaches the caller
/// of `Start`. An exception thrown in a later segment is logged as an error and ends the routine.
/// Stopping a routine that is running right now (it deactivated its own object, say) ends it
/// as soon as its current segment suspends.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, Behaviour* owner);
    void Stop(RoutineHandle handle);
    void StopAll(Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const { return states_.size(); }

    /// Resumes every routine whose wait is over. Called once per frame by the scene.
    void ResumeDue();

    const Time& time() const { return time_; }

  private:
    friend struct Routine::Awaiter;
    std::uint64_t StartChild(Routine routine, RoutineState& parent, bool& finishedAtOnce);
    std::uint64_t Create(Routine routine, Behaviour* owner);
    /// Runs one segment; returns true if the routine has finished (or was stopped).
    bool Run(RoutineState& s, bool rethrow);
    void Finish(std::uint64_t id);
    void Destroy(std::uint64_t id);
    bool IsDue(const RoutineState& s) const;

    const Time& time_;
    std::unordered_map<std::uint64_t, std::unique_ptr<RoutineState>> states_;
    std::vector<std::uint64_t> order_;
    std::uint64_t lastId_ = 0;
};

}  // namespace Engine
