/*
 * Keeps the player's wardrobe in memory and copies it into the records on each change, so the two
 * are meant to agree whenever a method returns. Start-up reads the wardrobe and then settles
 * leftover charges; after that, buying, wearing and taking off each change the memory first, save,
 * and undo the change when the records save fails. Money lives in a separate progress save, so a
 * purchase needs two saves that can fail independently, with a pending charge bridging them. The
 * spawned actor is dressed from this state and never feeds back into it.
 */
#include "game/flow/wardrobe_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/actors/actor.h"
#include "game/actors/actor_attire_controller.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data_manager.h"
#include "game/flow/player_manager.h"
#include "game/flow/records_manager.h"
#include "game/flow/wardrobe_section.h"

namespace Game::Managers {

const ShopItem* WardrobeManager::Find(const std::string& item) const {
    const auto it =
        std::find_if(items.begin(), items.end(), [&](const ShopItem& i) { return i.name == item; });
    // The pointer leads into `items`, so it holds only while that vector is not resized or
    // reordered.
    return it == items.end() ? nullptr : &*it;
}

const ShopItem* WardrobeManager::WornIn(Actors::AttireType slot) const {
    for (const ShopItem& i : items)
        if (i.Slot() == slot && wardrobe.Wears(i.name))
            return &i;
    return nullptr;
}

void WardrobeManager::OnInitGame() {
    wardrobe = WardrobeSection::Read(GameManager::Manager<RecordsManager>().Data());
    // Needs the wardrobe just read, since the pending charges are part of it.
    SettlePending();
}

void WardrobeManager::SettlePending() {
    if (wardrobe.pending.empty())
        return;
    auto& progress = GameManager::Manager<PlayerDataManager>();
    std::vector<PendingCharge> left;
    for (const PendingCharge& charge : wardrobe.pending) {
        // The money is asked for anew on each turn, because a charge taken earlier in the loop has
        // already lowered it. With 300 saved, a note of 80 from 300 is taken and the next note is
        // judged against 220.
        switch (Settle(charge, progress.GetCurrentMoney())) {
            case ChargeSettlement::Take:
                progress.AddMoney(-charge.price);
                if (!progress.Save()) {
                    // Not taken after all: the note stays for the next start.
                    progress.AddMoney(charge.price);
                    left.push_back(charge);
                }
                break;
            case ChargeSettlement::AlreadyTaken:
                break;
            case ChargeSettlement::KeepAsPaid:
                Engine::Log::WarningF(
                    "the charge of '{}' ({} from {}) cannot be matched with the saved money {}; it "
                    "counts as paid",
                    charge.item, charge.price, charge.moneyBefore, progress.GetCurrentMoney());
                break;
        }
    }
    // Only charges whose progress save failed are left, in their old order.
    wardrobe.pending = std::move(left);
    Save();
}

WardrobeManager::BuyResult WardrobeManager::Buy(const std::string& name) {
    const ShopItem* item = Find(name);
    if (!item)
        return BuyResult::Unknown;
    if (wardrobe.Owns(name))
        return BuyResult::AlreadyOwned;
    auto& progress = GameManager::Manager<PlayerDataManager>();
    const std::int32_t money = progress.GetCurrentMoney();
    // A price equal to the money passes: 300 for a piece at 300 leaves 0.
    if (item->price > money)
        return BuyResult::TooExpensive;

    // First the piece and the note of its charge...
    const Wardrobe before = wardrobe;
    // Takes the current number before it is advanced below, and the money as it was before the
    // charge, which settling later compares with the saved money.
    const PendingCharge charge{wardrobe.nextPurchase, name, item->price, money};
    wardrobe.owned.insert(name);
    ++wardrobe.nextPurchase;
    wardrobe.pending.push_back(charge);
    if (!Save()) {
        // Save() has already put the changed wardrobe into the records held in memory, so
        // restoring the member alone is not enough: a later save of the records would still write
        // the purchase. Put() overwrites it with the old state.
        wardrobe = before;
        Put();
        return BuyResult::NotSaved;
    }
    // ...then the money, then the note goes.
    progress.AddMoney(-item->price);
    if (!progress.Save()) {
        // The saved money is still the old one: give it back here too, and leave the note for
        // the next start to settle.
        progress.AddMoney(item->price);
    } else {
        std::erase(wardrobe.pending, charge);
        // The result is not needed for the purchase: if this fails, the saved note still says 80
        // from 300 while the saved money is 220, which settles as already taken.
        Save();
    }
    Changed.Invoke();
    return BuyResult::Bought;
}

bool WardrobeManager::Wear(const std::string& name) {
    const ShopItem* item = Find(name);
    if (!item || !wardrobe.Owns(name))
        return false;
    const Wardrobe before = wardrobe;
    // Looked up before the new name goes in, as WornIn could otherwise return the new piece
    // itself. Wearing a piece that is already on just erases it and inserts it again.
    if (const ShopItem* old = WornIn(item->Slot()))
        wardrobe.worn.erase(old->name);
    wardrobe.worn.insert(name);
    if (!Save()) {
        wardrobe = before;
        Put();
        return false;
    }
    // Comes after the save, so the actor never shows a piece that was refused. Without a spawned
    // actor the call still succeeds, and OnPrepareWorld dresses the next one.
    Dress(*item);
    Changed.Invoke();
    return true;
}

bool WardrobeManager::TakeOff(const std::string& name) {
    if (!wardrobe.Wears(name))
        return false;
    wardrobe.worn.erase(name);
    if (!Save()) {
        // Enough to undo the change, since the check at the top proved the piece was worn.
        wardrobe.worn.insert(name);
        Put();
        return false;
    }
    Changed.Invoke();
    return true;
}

void WardrobeManager::Put() {
    WardrobeSection::Write(wardrobe, GameManager::Manager<RecordsManager>().Edit());
}

bool WardrobeManager::Save() {
    Put();
    return GameManager::Manager<RecordsManager>().Save();
}

void WardrobeManager::OnPrepareWorld() {
    // Goes through the shop's items rather than the worn names, so a worn name the shop no longer
    // sells is passed over.
    for (const ShopItem& item : items)
        if (wardrobe.Wears(item.name))
            Dress(item);
}

void WardrobeManager::Dress(const ShopItem& item) const {
    // Each step may yield null, for instance when no actor is spawned yet; then there is nobody to
    // dress and nothing is done.
    auto* players = GameManager::Managers().Get<PlayerManager>();
    Actors::Actor* agent = players ? players->SpawnedActor() : nullptr;
    auto* attire = agent ? agent->Components()->GetDirect<Actors::ActorAttireController>() : nullptr;
    if (!attire || !item.attire)
        return;
    // A piece that cannot be put on is logged and skipped, so it neither stops the remaining
    // pieces in OnPrepareWorld nor breaks off Wear after its save.
    try {
        attire->WearAttire(*item.attire);
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("'{}' could not be put on: {}", item.name, e.what());
    }
}

}  // namespace Game::Managers
