#pragma once

namespace Game::Actors {

/// A one-shot prop of the level (a chandelier's rope) that can be used up: once spent it can
/// take out nobody any more, which may leave a level that can no longer be won.
class ISpendable {
  public:
    /// True once the prop has been used and has done whatever it was going to do.
    virtual bool IsSpent() const = 0;

  protected:
    ISpendable() = default;
    ~ISpendable() = default;
    ISpendable(const ISpendable&) = default;
    ISpendable& operator=(const ISpendable&) = default;
};

}  // namespace Game::Actors
