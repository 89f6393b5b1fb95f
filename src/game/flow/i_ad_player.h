#pragma once

namespace Game::Managers {

/// Advert players of the platform; nothing in the game implements or calls it.
class IAdPlayer {
  public:
    virtual ~IAdPlayer() = default;
    virtual bool IsInterstitialReady() = 0;
    virtual void PlayInterstitial() = 0;
    virtual bool IsRewardedReady() = 0;
    virtual void PlayRewarded() = 0;
};

}  // namespace Game::Managers
