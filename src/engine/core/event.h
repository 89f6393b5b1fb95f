#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

/// Multicast notification. Handlers run in subscription order.
///
/// Subscribing or unsubscribing while the event is being raised is safe: a handler added
/// during a raise first runs at the next raise, a handler removed during a raise is not
/// called any more (also not later in the same raise).
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    /// Adds a handler; the returned id removes it again.
    Id Subscribe(Handler handler) {
        Id id = ++lastId_;
        entries_.push_back({id, std::move(handler)});
        return id;
    }

    /// Removes the handler with this id; unknown ids change nothing. Returns whether one was removed.
    bool Unsubscribe(Id id) {
        for (auto& e : entries_) {
            if (e.id == id && e.handler) {
                e.handler = nullptr;
                dirty_ = true;
                if (raising_ == 0)
                    Compact();
                return true;
            }
        }
        return false;
    }

    void Invoke(Args... args) {
        ++raising_;
        struct Guard {
            Event* self;
            ~Guard() {
                if (--self->raising_ == 0 && self->dirty_)
                    self->Compact();
            }
        } guard{this};
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copy: the handler may unsubscribe itself while it runs.
            if (!entries_[i].handler)
                continue;
            Handler h = entries_[i].handler;
            h(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

    std::size_t HandlerCount() const {
        std::size_t n = 0;
        for (auto& e : entries_)
            n += e.handler ? 1 : 0;
        return n;
    }
    void Clear() {
        for (auto& e : entries_)
            e.handler = nullptr;
        dirty_ = true;
        if (raising_ == 0)
            Compact();
    }

  private:
    struct Entry {
        Id id;
        Handler handler;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    Id lastId_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace Engine
