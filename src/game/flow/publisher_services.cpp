/*
 * Counts set-up calls atomically, so calls from several threads are all counted.
 */
#include "game/flow/publisher_services.h"

#include <atomic>

namespace Game::Managers {
namespace {
std::atomic<int> setupCount{0};
}

void PublisherServices::Setup() {
    ++setupCount;
}
int PublisherServices::SetupCount() {
    return setupCount.load();
}

}  // namespace Game::Managers
