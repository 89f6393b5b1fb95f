/*
 * Runs coroutines in segments on the frame clock. Start and StartChild register a routine in
 * states_ and run its first segment at once; a co_await on one of the wait types then notes in the
 * RoutineState what the routine waits for, and ResumeDue later resumes those whose wait is over.
 * An awaited child holds up its parent until the child ends or is stopped. The scheduler owns the
 * coroutine frames, so a routine ends by having its frame destroyed and its state erased.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Engine {
namespace {
RoutineState& StateOf(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    if (!s)
        throw std::logic_error("a routine awaited outside of a scheduler (start it with StartRoutine)");
    return *s;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineState& s = StateOf(h);
    s.wait = RoutineState::Wait::Seconds;
    s.suspendFrame = s.scheduler->time().frameCount;
    // A wait of 0.5 begun at time 2.0 stores a wake time of 2.5, which IsDue compares with the
    // same clock on later frames.
    s.wakeTime = s.scheduler->time().time + static_cast<double>(seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineState& s = StateOf(h);
    s.wait = RoutineState::Wait::RealSeconds;
    s.suspendFrame = s.scheduler->time().frameCount;
    s.wakeTime = s.scheduler->time().unscaledTime + static_cast<double>(seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineState& s = StateOf(h);
    s.wait = RoutineState::Wait::Frame;
    s.suspendFrame = s.scheduler->time().frameCount;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineState& s = StateOf(h);
    s.wait = RoutineState::Wait::Until;
    s.suspendFrame = s.scheduler->time().frameCount;
    s.until = std::move(predicate);
}

// Returning false resumes the parent without suspending it. An exception from the child's first
// segment passes out of StartChild and, by the coroutine rules, is thrown in the parent at its
// co_await.
bool Routine::Awaiter::await_suspend(Handle parent) {
    RoutineState& s = StateOf(parent);
    bool finishedAtOnce = false;
    s.scheduler->StartChild(std::move(child), s, finishedAtOnce);
    // A child that finished within its first segment lets the parent go on at once.
    return !finishedAtOnce;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& [id, s] : states_)
        if (s->handle)
            s->handle.destroy();
}

std::uint64_t RoutineScheduler::Create(Routine routine, Behaviour* owner) {
    auto state = std::make_unique<RoutineState>();
    state->id = ++lastId_;
    state->handle = routine.Release();
    state->owner = owner;
    state->scheduler = this;
    // The promise keeps a raw pointer to the state; the state sits behind a unique_ptr, so its
    // address holds when states_ grows.
    state->handle.promise().state = state.get();
    const std::uint64_t id = state->id;
    states_.emplace(id, std::move(state));
    order_.push_back(id);
    return id;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
    const std::uint64_t id = Create(std::move(routine), owner);
    if (!states_.at(id)->handle) {
        Destroy(id);
        return RoutineHandle{};
    }
    Run(*states_.at(id), /*rethrow=*/true);
    // The handle stays meaningful: IsRunning answers false once the routine is gone.
    return RoutineHandle{id};
}

std::uint64_t RoutineScheduler::StartChild(Routine routine, RoutineState& parent, bool& finishedAtOnce) {
    const std::uint64_t parentId = parent.id;
    const std::uint64_t id = Create(std::move(routine), parent.owner);
    RoutineState& child = *states_.at(id);
    child.parent = parentId;
    // The parent waits on the child before the child's first segment, so a child that
    // finishes later resumes it; one that finishes at once is detached again here.
    RoutineState& p = *states_.at(parentId);
    p.wait = RoutineState::Wait::Child;
    p.child = id;
    const bool done = Run(child, /*rethrow=*/true);
    finishedAtOnce = done;
    if (done) {
        auto it = states_.find(parentId);
        if (it != states_.end()) {
            it->second->wait = RoutineState::Wait::None;
            it->second->child = 0;
        }
    }
    return id;
}

// Resumes the routine up to its next suspension and returns true when it is gone from states_,
// false when it is still waiting. The running flag spans the resume so that Stop and IsDue leave
// an executing frame alone.
bool RoutineScheduler::Run(RoutineState& s, bool rethrow) {
    const std::uint64_t id = s.id;
    s.wait = RoutineState::Wait::None;
    s.running = true;
    s.handle.resume();
    // The state may have been asked to stop while it ran; it is still in the map.
    RoutineState& st = *states_.at(id);
    st.running = false;
    // The exception and the parent id are copied out first, because Finish destroys the promise
    // and the state that hold them.
    std::exception_ptr error = st.handle.promise().exception;
    const bool done = st.handle.done() || st.stopRequested || error;
    if (done) {
        const std::uint64_t parent = st.parent;
        Finish(id);
        if (error) {
            if (rethrow)
                std::rethrow_exception(error);
            // Only a first segment rethrows to whoever started the routine. A later failure ends
            // as a log line, and a waiting parent goes on as if the child had ended normally.
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::ErrorF("routine ended by an exception: {}", e.what());
            } catch (...) {
                Log::Error("routine ended by an unknown exception");
            }
        }
        // A parent waiting on this child continues in the same frame.
        auto it = states_.find(parent);
        // During the child's first segment the parent is still inside its co_await with running
        // set, so it is not resumed here; StartChild tells it through finishedAtOnce instead.
        if (parent != 0 && it != states_.end() && it->second->wait == RoutineState::Wait::Child &&
            it->second->child == id && !it->second->running) {
            Run(*it->second, false);
        }
        return true;
    }
    // A routine whose object is inactive does not go on after its first segment.
    if (st.owner && !st.owner->gameObject().ActiveInHierarchy()) {
        // The check follows each segment that ends in a wait, so a routine that switches its own
        // object off is stopped here too.
        Stop(RoutineHandle{id});
        return true;
    }
    return false;
}

void RoutineScheduler::Finish(std::uint64_t id) {
    auto it = states_.find(id);
    if (it == states_.end())
        return;
    RoutineState& s = *it->second;
    s.finished = true;
    // A finished parent takes its waiting child with it.
    if (s.wait == RoutineState::Wait::Child && s.child != 0)
        Stop(RoutineHandle{s.child});
    Destroy(id);
}

void RoutineScheduler::Destroy(std::uint64_t id) {
    auto it = states_.find(id);
    if (it == states_.end())
        return;
    if (it->second->handle)
        it->second->handle.destroy();
    states_.erase(it);
    // order_ is compacted lazily in ResumeDue.
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = states_.find(handle.Id());
    if (it == states_.end())
        return;
    RoutineState& s = *it->second;
    // Destroying a coroutine frame while it executes is undefined behaviour, so the request is
    // only noted, and Run finishes the routine once control comes back.
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    const std::uint64_t child = (s.wait == RoutineState::Wait::Child) ? s.child : 0;
    const std::uint64_t parent = s.parent;
    // The routine goes before its child, so that stopping the child finds no parent left to wake.
    Destroy(handle.Id());
    if (child)
        Stop(RoutineHandle{child});
    // A parent waiting on a stopped child goes on as if the child had ended.
    auto p = states_.find(parent);
    if (parent != 0 && p != states_.end() && p->second->wait == RoutineState::Wait::Child &&
        p->second->child == handle.Id()) {
        // With the current frame stored, a child stopped in frame 100 lets its parent go on in
        // frame 101 at the earliest.
        p->second->wait = RoutineState::Wait::Frame;
        p->second->suspendFrame = time_.frameCount;
        p->second->child = 0;
    }
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    if (states_.empty())
        return;
    // Stop erases from states_, so the ids are collected before anything is stopped. Sorting gives
    // creation order, and Stop ignores an id that already went along with its parent.
    std::vector<std::uint64_t> ids;
    for (auto& [id, s] : states_)
        if (s->owner == owner)
            ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    for (auto id : ids)
        Stop(RoutineHandle{id});
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    auto it = states_.find(handle.Id());
    return it != states_.end() && !it->second->stopRequested;
}

bool RoutineScheduler::IsDue(const RoutineState& s) const {
    if (s.running || s.stopRequested)
        return false;
    if (s.owner && s.owner->IsDestroyed())
        return false;  // ends with the frame's teardown
    // Whatever the wait, a routine suspended in frame 10 is not due before frame 11, so even a
    // stored wait of zero seconds lasts into a later frame.
    if (s.suspendFrame >= time_.frameCount)
        return false;
    switch (s.wait) {
        case RoutineState::Wait::None:
        case RoutineState::Wait::Frame:
            return true;
        case RoutineState::Wait::Seconds:
            // The margin absorbs rounding: with a wake time of 2.5, a clock at 2.499995 already
            // counts instead of costing another frame.
            return time_.time >= s.wakeTime - 1e-5;
        case RoutineState::Wait::RealSeconds:
            return time_.unscaledTime >= s.wakeTime - 1e-5;
        case RoutineState::Wait::Until:
            return s.until && s.until();
        // Run or Stop wakes the parent when the child ends, so polling must not.
        case RoutineState::Wait::Child:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeDue() {
    std::erase_if(order_, [this](std::uint64_t id) { return !states_.contains(id); });
    // Routines started during the pass append to order_, so the loop walks a copy and leaves the
    // new ones for a later pass.
    const std::vector<std::uint64_t> snapshot = order_;
    for (std::uint64_t id : snapshot) {
        auto it = states_.find(id);
        if (it == states_.end())
            continue;
        if (!IsDue(*it->second))
            continue;
        Run(*it->second, /*rethrow=*/false);
    }
}

}  // namespace Engine
