#include <gtest/gtest.h>

#include "game/flow/records_file.h"
#include "game/flow/wardrobe_section.h"

namespace {
using namespace Game::Managers;

// The wardrobe goes through the records file's text with the level records and a section of a
// newer game, each coming back as it was.
TEST(WardrobeSection, RoundTripsThroughTheRecordsFileBesideOtherSections) {
    Records records;
    records.levels[2] = {{}, 31.5f};
    records.otherSections.push_back({"future", {"x = 1"}});
    Wardrobe w;
    w.owned = {"fedora", "navy_coat"};
    w.worn = {"fedora"};
    w.nextPurchase = 5;
    w.pending = {{4, "navy_coat", 90, 300}};
    WardrobeSection::Write(w, records);
    const Records back = RecordsFile::FromText(RecordsFile::ToText(records));
    EXPECT_EQ(WardrobeSection::Read(back), w);
    EXPECT_EQ(back.levels, records.levels);
    ASSERT_EQ(back.otherSections.size(), 2u);
    EXPECT_EQ(back.otherSections[0], (RecordsSection{"future", {"x = 1"}}));

    // Written again, the section is replaced where it stands, never added twice.
    w.worn.clear();
    Records again = back;
    WardrobeSection::Write(w, again);
    ASSERT_EQ(again.otherSections.size(), 2u);
    EXPECT_EQ(WardrobeSection::Read(again).worn.size(), 0u);
}

// A damaged line costs that line only; what is worn must be owned; a noted charge's piece is
// owned and its id is never handed out again.
TEST(WardrobeSection, ReadsLenientlyAndKeepsItsRules) {
    struct Case {
        const char* why;
        std::vector<std::string> lines;
        Wardrobe expected;
    } cases[] = {
        {"nothing", {}, {}},
        {"worn but not owned", {"owned = cap", "worn = cap fedora"}, {{"cap"}, {"cap"}, 1, {}}},
        {"a bad charge line is left out",
         {"owned = cap", "charge x = cap 10 20", "charge 2 = cap -5 20", "charge 3 = cap 10"},
         {{"cap"}, {}, 1, {}}},
        {"a charge owns its piece and moves the next id on",
         {"nextPurchase = 2", "charge 6 = fedora 100 300"},
         {{"fedora"}, {}, 7, {{6, "fedora", 100, 300}}}},
        {"a bad next id and unknown keys",
         {"nextPurchase = 0", "colour = red", "owned = a b"},
         {{"a", "b"}, {}, 1, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(WardrobeSection::FromSection({"wardrobe", c.lines}), c.expected);
    }
}

TEST(WardrobeSection, AChargeIsTakenOnlyFromTheMoneyItWasNotedAgainst) {
    const PendingCharge charge{1, "fedora", 100, 300};
    struct Case {
        int moneyNow;
        ChargeSettlement expected;
    } cases[] = {
        {300, ChargeSettlement::Take},       {200, ChargeSettlement::AlreadyTaken},
        {250, ChargeSettlement::KeepAsPaid}, {400, ChargeSettlement::KeepAsPaid},
        {100, ChargeSettlement::KeepAsPaid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Settle(charge, c.moneyNow), c.expected) << c.moneyNow;
    // Money below the price is never charged, even when it matches the note.
    EXPECT_EQ(Settle({2, "top_hat", 150, 50}, 50), ChargeSettlement::KeepAsPaid);
}

}  // namespace
