#pragma once

#include <optional>
#include <string_view>

#include "game/flow/records.h"
#include "game/flow/wardrobe.h"

namespace Game::Managers {

/// The wardrobe's part of the records file, its "[wardrobe]" section:
///
///     owned = cap aviators
///     worn = cap
///     nextPurchase = 3
///     charge 2 = aviators 80 300
///
/// one "charge" line for each purchase whose money may not have been taken (id = item price
/// money-before). Kept among the records' other sections, so the records reader needs no part
/// of it. Reading is lenient: an unknown key or a line that does not read is skipped, so a
/// damaged line costs that line only (a lost charge line means the piece counts as paid).
class WardrobeSection {
  public:
    static constexpr std::string_view kName = "wardrobe";

    /// The wardrobe the records hold; an empty one when they have no such section.
    static Wardrobe Read(const Records& records);
    /// Puts `wardrobe` into `records` in place of the section they had (added at the end when
    /// none), leaving every other section as it was.
    static void Write(const Wardrobe& wardrobe, Records& records);

    static Wardrobe FromSection(const RecordsSection& section);
    static RecordsSection ToSection(const Wardrobe& wardrobe);
};

}  // namespace Game::Managers
