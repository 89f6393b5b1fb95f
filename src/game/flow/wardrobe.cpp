/*
 * Settles a pending charge by comparing the money now with the money before it.
 */
#include "game/flow/wardrobe.h"

namespace Game::Managers {

ChargeSettlement Settle(const PendingCharge& charge, std::int32_t moneyNow) {
    if (charge.price > 0 && moneyNow == charge.moneyBefore && moneyNow >= charge.price)
        return ChargeSettlement::Take;
    // Widened so the subtraction cannot overflow.
    if (static_cast<std::int64_t>(moneyNow) == static_cast<std::int64_t>(charge.moneyBefore) - charge.price)
        return ChargeSettlement::AlreadyTaken;
    return ChargeSettlement::KeepAsPaid;
}

}  // namespace Game::Managers
