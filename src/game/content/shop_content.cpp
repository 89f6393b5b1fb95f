/*
 * Reads the catalog's shop entries, checks them and turns them into items for sale. An entry
 * offers either an existing attire by name or a coat colour, for which a new attire is made.
 * Reading judges each entry alone; checking needs the whole catalog, as it looks for repeated
 * items and resolves attire names.
 */
#include "game/content/shop_content.h"

#include <algorithm>
#include <set>
#include <string>

#include "game/content/attire_models.h"

namespace Game::Content {
namespace {

bool IsWord(const std::string& name) {
    // The unsigned char parameter matters: std::isalnum is undefined for negative values, which a
    // plain char may hold.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char ch) {
        return std::isalnum(ch) || ch == '-' || ch == '_';
    });
}

// The result points into the catalog's own list and is null when no name matches.
const AttireDesc* FindAttire(const CatalogDesc& c, const std::string& name) {
    for (const AttireDesc& a : c.attire)
        if (a.name == name)
            return &a;
    return nullptr;
}

}  // namespace

void ReadShop(const JsonView& root, CatalogDesc& c) {
    for (const JsonView& s : root.Array("shop")) {
        ShopEntryDesc entry;
        entry.pointer = s.Pointer();
        entry.item = s.String("item");
        entry.price = s.Int("price");
        if (entry.price < 0)
            s.Problem("price", "a price cannot be negative");
        const bool hasAttire = s.Has("attire"), hasCoat = s.Has("coat");
        // Equal flags mean both keys or neither, and either case is a problem.
        if (hasAttire == hasCoat)
            s.Problem("a shop item names either an \"attire\" or a \"coat\" colour");
        if (hasAttire)
            entry.attire = s.String("attire");
        if (hasCoat)
            entry.coat = s.Color("coat", glm::vec4(1.0f));
        // Must follow every read above; a new key has to be read before this call.
        s.RejectUnread();
        c.shop.push_back(entry);
    }
}

void CheckShop(const CatalogDesc& c, ContentProblems& problems) {
    std::set<std::string> items;
    for (const ShopEntryDesc& e : c.shop) {
        // A malformed name never enters the set, so its repeats are reported as malformed, not as
        // duplicates.
        if (!IsWord(e.item))
            problems.Add(c.file, e.pointer + "/item",
                         "shop item '" + e.item + "' must be one word of letters, digits, '-' or '_'");
        else if (!items.insert(e.item).second)
            problems.Add(c.file, e.pointer + "/item", "shop item '" + e.item + "' is listed twice");
        if (e.coat)
            continue;
        const AttireDesc* attire = FindAttire(c, e.attire);
        if (!attire)
            problems.Add(c.file, e.pointer + "/attire", "unknown attire '" + e.attire + "'");
        else if (attire->type != Actors::AttireType::Head && attire->type != Actors::AttireType::Eyes)
            problems.Add(c.file, e.pointer + "/attire",
                         "attire '" + e.attire + "' is worn on " +
                             std::string(Actors::ToString(attire->type)) +
                             ": the shop sells Head and Eyes attire and coats");
    }
}

std::vector<Managers::ShopItem> BuildShopItems(const CatalogDesc& c,
                                               const std::vector<std::unique_ptr<Actors::Attire>>& attire,
                                               std::vector<std::unique_ptr<Actors::Attire>>& coats) {
    std::vector<Managers::ShopItem> items;
    for (const ShopEntryDesc& e : c.shop) {
        const Actors::Attire* worn = nullptr;
        glm::vec4 color = e.coat.value_or(glm::vec4(1.0f));
        // A coat skips the lookup and keeps its own colour; an unknown attire leaves white.
        if (const AttireDesc* desc = e.coat ? nullptr : FindAttire(c, e.attire))
            color = desc->color;
        if (e.coat) {
            // `coats` owns the new attire while the item holds a plain pointer, so it must outlive
            // the items. Growth of the vector moves only the owning pointers, so earlier items
            // stay valid.
            coats.push_back(MakeAttire(AttireDesc{e.item, *e.coat, Actors::AttireType::Coat, ""}));
            worn = coats.back().get();
        } else {
            const auto it = std::find_if(attire.begin(), attire.end(),
                                         [&](const auto& a) { return a->Name == e.attire; });
            // An unmatched name yields a null attire, but the item is still added, keeping one
            // item per entry in catalog order.
            worn = it == attire.end() ? nullptr : it->get();
        }
        items.push_back({e.item, worn, e.price, color});
    }
    return items;
}

}  // namespace Game::Content
