#pragma once

#include <memory>
#include <vector>

#include "game/base/attire.h"
#include "game/content/catalog_desc.h"
#include "game/flow/shop_item.h"

namespace Game::Content {

/// The catalog's "shop": the pieces the money buys, each `{"item", "attire" | "coat", "price"}`
/// where "attire" names a Head or Eyes attire of the catalog and "coat" is a colour.
void ReadShop(const JsonView& root, CatalogDesc& catalog);
/// Refuses an item listed twice, a name that is not one word, an unknown attire and one the
/// agent cannot wear from the shop (only Head, Eyes and Coat are sold).
void CheckShop(const CatalogDesc& catalog, ContentProblems& problems);

/// The shop's items built over the content's attire: a coat's attire is made here and kept in
/// `coats`, which must outlive the items.
std::vector<Managers::ShopItem> BuildShopItems(const CatalogDesc& catalog,
                                               const std::vector<std::unique_ptr<Actors::Attire>>& attire,
                                               std::vector<std::unique_ptr<Actors::Attire>>& coats);

}  // namespace Game::Content
