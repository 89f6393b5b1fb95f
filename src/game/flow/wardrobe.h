#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Game::Managers {

/// A purchase whose money may not have been taken yet. It is written with the bought item,
/// before the money is taken, and removed once the progress record holds the lower money.
struct PendingCharge {
    std::int32_t id = 0;
    std::string item;
    std::int32_t price = 0;
    std::int32_t moneyBefore = 0;  ///< the money the charge was taken from

    bool operator==(const PendingCharge&) const = default;
};

/// What the agent owns and wears of the shop's pieces, as the records file keeps it.
struct Wardrobe {
    std::set<std::string> owned;
    /// The names of the pieces worn, at most one a slot (the shop knows the slots).
    std::set<std::string> worn;
    /// The id the next purchase takes; ids are never reused, so a charge is settled once.
    std::int32_t nextPurchase = 1;
    std::vector<PendingCharge> pending;

    bool Owns(const std::string& item) const { return owned.contains(item); }
    bool Wears(const std::string& item) const { return worn.contains(item); }

    bool operator==(const Wardrobe&) const = default;
};

/// How a pending charge is settled against the money the progress record holds now.
enum class ChargeSettlement {
    Take,          ///< the money is still what it was before: the charge was never taken
    AlreadyTaken,  ///< the money is lower by the price: it was taken, only the note was left
    KeepAsPaid,    ///< the money moved otherwise: in doubt the piece counts as paid, never charged twice
};

ChargeSettlement Settle(const PendingCharge& charge, std::int32_t moneyNow);

}  // namespace Game::Managers
