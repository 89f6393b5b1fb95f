/*
 * Converts between the wardrobe and the text lines of its records section. Reading finds the
 * section by name, splits each line into key and value, and then repairs the relations between the
 * sets and the charges; writing rebuilds all lines from the wardrobe and swaps the section in.
 * Both directions share one format, so a change to ToSection needs its match in FromSection and
 * ReadCharge.
 */
#include "game/flow/wardrobe_section.h"

#include <charconv>
#include <limits>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "game/flow/kept_file.h"

namespace Game::Managers {
namespace {

// Accepts a number only when it fills the whole text: "80" reads, while "80x", an empty text and a
// value too large for 32 bits give nothing.
std::optional<std::int32_t> ReadInt(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Splits at any run of white space. An item name must therefore contain none: "red cap" would come
// back as two pieces.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Puts a space before each word, so the caller's "owned =" becomes "owned = aviators cap", or
// stays "owned =" for an empty set. The set's sorting keeps the output the same for the same
// content.
std::string Joined(const std::set<std::string>& words) {
    std::string text;
    for (const std::string& w : words)
        text += " " + w;
    return text;
}

// "charge ID = item price moneyBefore"
std::optional<PendingCharge> ReadCharge(std::string_view key, std::string_view value) {
    const std::vector<std::string> words = Words(value);
    // The caller has checked that the key starts with "charge", so the cut stays in range: "charge
    // 2" leaves " 2", trimmed to "2".
    const auto id = ReadInt(KeptFile::Trim(key.substr(std::string_view("charge").size())));
    if (!id || words.size() != 3)
        return std::nullopt;
    const auto price = ReadInt(words[1]), before = ReadInt(words[2]);
    // A negative price is refused because settling adds the negated price, which would pay the
    // player money.
    if (!price || !before || *price < 0)
        return std::nullopt;
    return PendingCharge{*id, words[0], *price, *before};
}

}  // namespace

Wardrobe WardrobeSection::FromSection(const RecordsSection& section) {
    Wardrobe w;
    for (const std::string& raw : section.lines) {
        const std::string_view line = KeptFile::Trim(raw);
        const auto setting = KeptFile::SplitSetting(line);
        if (line.empty() || line.front() == '#' || !setting)
            continue;
        const std::string_view key = setting->key, value = setting->value;
        // Stays true for a key that no branch knows, so such a line is ignored without an error in
        // the log.
        bool read = true;
        if (key == "owned") {
            for (std::string& item : Words(value))
                w.owned.insert(std::move(item));
        } else if (key == "worn") {
            for (std::string& item : Words(value))
                w.worn.insert(std::move(item));
        } else if (key == "nextPurchase") {
            const auto next = ReadInt(value);
            // Purchase numbers start at 1; for anything lower the wardrobe keeps the value it had.
            read = next && *next >= 1;
            if (read)
                w.nextPurchase = *next;
        } else if (key.starts_with("charge")) {
            const auto charge = ReadCharge(key, value);
            read = charge.has_value();
            if (read)
                w.pending.push_back(*charge);
        }
        if (!read)
            Engine::Log::ErrorF("the wardrobe's line '{}' in the records does not read and is left out",
                                std::string(line));
    }
    // A worn piece is an owned one; a charge's item is owned (it was written with it).
    std::erase_if(w.worn, [&](const std::string& item) { return !w.Owns(item); });
    // Moves the next number past every pending one, so a new purchase does not reuse an id: a
    // charge 5 beside "nextPurchase = 3" gives 6. The limit check keeps the addition from
    // overflowing.
    for (const PendingCharge& c : w.pending) {
        w.owned.insert(c.item);
        if (c.id >= w.nextPurchase && c.id < std::numeric_limits<std::int32_t>::max())
            w.nextPurchase = c.id + 1;
    }
    return w;
}

RecordsSection WardrobeSection::ToSection(const Wardrobe& w) {
    RecordsSection section{std::string(kName), {}};
    section.lines.push_back("owned =" + Joined(w.owned));
    section.lines.push_back("worn =" + Joined(w.worn));
    section.lines.push_back("nextPurchase = " + std::to_string(w.nextPurchase));
    // Charges keep their order, which is the order they are settled in at the next start.
    for (const PendingCharge& c : w.pending)
        section.lines.push_back("charge " + std::to_string(c.id) + " = " + c.item + " " +
                                std::to_string(c.price) + " " + std::to_string(c.moneyBefore));
    return section;
}

Wardrobe WardrobeSection::Read(const Records& records) {
    for (const RecordsSection& section : records.otherSections)
        if (section.name == kName)
            return FromSection(section);
    return Wardrobe{};
}

// The whole section is replaced by freshly built lines, so comments and unknown keys that
// FromSection skipped are not carried over.
void WardrobeSection::Write(const Wardrobe& wardrobe, Records& records) {
    RecordsSection section = ToSection(wardrobe);
    for (RecordsSection& other : records.otherSections)
        if (other.name == kName) {
            other = std::move(section);
            // Must leave here, as `section` has been moved from and would otherwise be added a
            // second time.
            return;
        }
    records.otherSections.push_back(std::move(section));
}

}  // namespace Game::Managers
