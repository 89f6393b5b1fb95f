/*
 * Runs queued jobs one at a time, in posting order, on a single thread. The mutex guards the queue
 * and both flags.
 */
#include "persistence/persistence_worker.h"

namespace PersistenceSystem::Core {

// thread_ is declared last, so everything Run uses exists before it starts.
PersistenceWorker::PersistenceWorker() : thread_([this] { Run(); }) {}

PersistenceWorker::~PersistenceWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void PersistenceWorker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void PersistenceWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    // The running job has already left the queue, so an empty queue alone does not mean idle.
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void PersistenceWorker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty())
            return;  // stopping with nothing left
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        // Unlocked so that other threads, and the job itself, can post meanwhile.
        lock.unlock();
        job();
        lock.lock();
        running_ = false;
        if (jobs_.empty())
            idle_.notify_all();
    }
}

}  // namespace PersistenceSystem::Core
