#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace PersistenceSystem::Core {

/// One background thread that runs posted jobs in order, for asynchronous saves.
/// Destroying it runs the jobs still queued, then joins the thread.
class PersistenceWorker {
  public:
    PersistenceWorker();
    ~PersistenceWorker();
    PersistenceWorker(const PersistenceWorker&) = delete;
    PersistenceWorker& operator=(const PersistenceWorker&) = delete;

    /// Queues `job` to run on the worker thread.
    void Post(std::function<void()> job);
    /// Blocks until every job posted so far has run (for tests and shutdown).
    void WaitIdle();

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace PersistenceSystem::Core
