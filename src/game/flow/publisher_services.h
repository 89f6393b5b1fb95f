#pragma once

namespace Game::Managers {

/// The publisher's services (advertising, analytics, consent). This build has none; the one
/// set-up call exists so the orchestrator's start-up order stays as the game expects.
class PublisherServices {
  public:
    static void Setup();
    /// How many times `Setup` ran in this process.
    static int SetupCount();
};

}  // namespace Game::Managers
