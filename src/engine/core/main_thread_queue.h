#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/log.h"

namespace Engine {

/// Work posted from any thread to run on the main thread. The scene drains the queue once per
/// frame, right after the input poll, so posted work always runs in a later frame than the
/// one that posted it from the main thread (never inside the posting call).
class MainThreadQueue {
  public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(work), generation_});
    }

    /// Runs the work posted before this call began. Work posted while draining waits for the next drain.
    void Drain() {
        std::vector<Item> items;
        {
            std::lock_guard lock(mutex_);
            ++generation_;
            if (queue_.empty())
                return;  // the common case allocates nothing
            items.swap(queue_);
        }
        // One failing item must not drop the ones after it.
        for (auto& item : items) {
            try {
                item.work();
            } catch (const std::exception& e) {
                Log::ErrorF("main-thread work failed: {}", e.what());
            } catch (...) {
                Log::Error("main-thread work failed");
            }
        }
    }

    std::size_t Pending() const {
        std::lock_guard lock(mutex_);
        return queue_.size();
    }

  private:
    struct Item {
        std::function<void()> work;
        unsigned long generation;
    };
    mutable std::mutex mutex_;
    std::vector<Item> queue_;
    unsigned long generation_ = 0;
};

}  // namespace Engine
