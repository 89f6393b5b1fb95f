#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace GameEvents {

/// Identifies one subscription; the same handler subscribed twice gets two ids.
using SubscriptionId = std::uint64_t;

/// Handlers of one event, raised from the last subscribed to the first.
///
/// Changes during a raise are safe: a handler removed during a raise is not called any more,
/// a handler added during a raise first runs at the next raise.
template <class... Args>
class SubscriberList {
  public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        const SubscriptionId id = ++lastId_;
        entries_.push_back({id, std::move(handler)});
        return id;
    }

    /// Removes that subscription; an unknown id changes nothing. Returns whether one was removed.
    bool Unsubscribe(SubscriptionId id) {
        for (auto& e : entries_) {
            if (e.id == id && e.handler) {
                e.handler = nullptr;
                Compact();
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& e : entries_)
            e.handler = nullptr;
        Compact();
    }

    void Invoke(Args... args) {
        ++raising_;
        struct Guard {
            SubscriberList* self;
            ~Guard() {
                --self->raising_;
                self->Compact();
            }
        } guard{this};
        // Removal during the walk only empties slots, so indices stay valid however many
        // handlers a handler removes.
        for (std::size_t i = entries_.size(); i-- > 0;) {
            if (!entries_[i].handler)
                continue;
            Handler h = entries_[i].handler;  // the handler may unsubscribe itself while it runs
            h(args...);
        }
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& e : entries_)
            n += e.handler ? 1 : 0;
        return n;
    }

  private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    void Compact() {
        if (raising_ == 0)
            std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
    }

    std::vector<Entry> entries_;
    SubscriptionId lastId_ = 0;
    int raising_ = 0;
};

}  // namespace GameEvents
