#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/flow/a_manager.h"
#include "game/flow/shop_item.h"
#include "game/flow/wardrobe.h"

namespace Game::Managers {

/// The shop and what the agent wears of it. The pieces are bought with the progress record's
/// money and kept, with what is worn, in the records file's wardrobe section; the agent puts
/// them on in every world. Cosmetic only: the skin alone decides where the agent is admitted.
///
/// A purchase writes the owned piece and a note of its charge to the records first, then takes
/// the money and saves the progress, then drops the note. A run stopped between the writes
/// leaves the note, which the next start settles against the saved money: taken then when the
/// money is still what it was, dropped when it is already lower by the price, and in doubt
/// (the money moved otherwise) the piece counts as paid. So nothing bought is lost, nothing is
/// charged twice and the money never goes below zero.
///
/// Comes after the progress and the records managers (it uses both) and after the player
/// manager (it dresses the actor that one spawns).
class WardrobeManager : public AManager {
  public:
    enum class BuyResult { Bought, Unknown, AlreadyOwned, TooExpensive, NotSaved };

    /// Authored: what the shop sells, in its order.
    std::vector<ShopItem> items;

    /// Raised after every purchase, wear and take-off.
    Engine::Event<> Changed;

    const Wardrobe& Data() const { return wardrobe; }
    const ShopItem* Find(const std::string& item) const;
    /// The piece worn in `slot`, or null.
    const ShopItem* WornIn(Actors::AttireType slot) const;

    /// Buys `item` when the money covers its price; it is not worn yet.
    BuyResult Buy(const std::string& item);
    /// Wears an owned piece in place of the one in its slot; false for a piece not owned, or
    /// when the records could not be saved (nothing changes then).
    bool Wear(const std::string& item);
    /// Takes a worn piece off; false when it was not worn or the records could not be saved.
    bool TakeOff(const std::string& item);

    /// Reads the wardrobe and settles the charges a stopped run left.
    void OnInitGame() override;
    /// Dresses the spawned agent in what is worn.
    void OnPrepareWorld() override;

  private:
    void SettlePending();
    /// Puts the wardrobe into the records the records manager keeps (and saves after a win).
    void Put();
    /// Writes the wardrobe into the records and saves them; false when the save failed.
    bool Save();
    /// Puts `item` on the agent of the running world, if there is one.
    void Dress(const ShopItem& item) const;

    Wardrobe wardrobe;
};

}  // namespace Game::Managers
