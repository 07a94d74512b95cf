/*
 * Checks the bookkeeping that a bot's save keeps about itself: what was earned or paid under which
 * cause, and how often a reward mark was used. Tests change values through the ledger, name the
 * current cause with setCause() and commit, then read the rows from disk and not from the open
 * object. Bookings and the changes they describe must reach the disk in the same commit. The first
 * value seen for a key is a baseline, and only later differences are booked.
 */
#include "tools/BotLedger.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/SavedCopy.h"
#include "support/StoreFile.h"

namespace {

// What a kill at this moment would leave: the rows on disk, read beside the open store.
std::map<std::string, std::string> onDisk(const std::filesystem::path& file) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(savedCopy(file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    // Takes the integer value where there is one and the text otherwise. Both are read as text,
    // which is why the tests compare numbers as strings.
    sqlite3_prepare_v2(db, "SELECT key, coalesce(int_value, text_value) FROM kv", -1, &select,
                       nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        // SQLite keeps this text only until the next step, so it is copied into the map at once. A
        // row with neither value becomes an empty string.
        const auto* value = sqlite3_column_text(select, 1);
        rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
            value != nullptr ? reinterpret_cast<const char*>(value) : "";
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

class BotLedgerTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return saveFile_.path(); }
    // Each call opens the same save file again, which lets a test close a ledger and carry on from
    // what it left.
    std::unique_ptr<BotLedger> open() const {
        return std::make_unique<BotLedger>(saveFile_.open());
    }

    StoreFile saveFile_{"bot-ledger"};
};

TEST_F(BotLedgerTest, EachCommitCarriesTheLedgerOfItsOwnChanges) {
    auto ledger = open();
    ledger->setInt("MONEY", 100);
    ledger->setInt("DIAMONDS", 5);
    ledger->commit();  // first seen: nothing was paid for them

    ledger->setCause("dice");
    ledger->setInt("MONEY", 250);
    ledger->commit();
    auto rows = onDisk(file());
    EXPECT_EQ(rows["MONEY"], "250");
    EXPECT_EQ(rows["BOTLEDGER_SEEN_MONEY"], "250");
    // From 100 to 250 is 150 earned under "dice". The opening 100 is not booked, and the next
    // check uses count() because indexing a missing key would add it as an empty row.
    EXPECT_EQ(rows["BOTLEDGER_dice_MONEY_EARNED"], "150");
    EXPECT_EQ(rows.count("BOTLEDGER_start_MONEY_EARNED"), 0u);

    ledger->setCause("panel");
    ledger->setInt("MONEY", 200);
    ledger->setInt("DIAMONDS", 0);
    // A kill now loses the change and its booking alike.
    rows = onDisk(file());
    EXPECT_EQ(rows["MONEY"], "250");
    EXPECT_EQ(rows.count("BOTLEDGER_panel_MONEY_PAID"), 0u);

    ledger->commit();
    rows = onDisk(file());
    EXPECT_EQ(rows["BOTLEDGER_panel_MONEY_PAID"], "50");
    EXPECT_EQ(rows["BOTLEDGER_panel_DIAMONDS_PAID"], "5");
    EXPECT_EQ(rows["BOTLEDGER_SEEN_DIAMONDS"], "0");
}

// The bot commits once a press, after doing several things: each change is booked under
// what the bot was doing when it came, not under what it does at the commit.
TEST_F(BotLedgerTest, ChangesBeforeANewCauseAreBookedUnderTheOldOne) {
    auto ledger = open();
    ledger->setInt("MONEY", 100);
    ledger->setInt("WarcraftCardData0", 4);
    ledger->commit();

    ledger->setCause("panel");
    ledger->setInt("MONEY", 40);
    ledger->setInt("WarcraftCardData0", 1);
    // Changing the cause has to settle the open differences first: money from 100 to 40 is 60 paid
    // and cards from 4 to 1 are 3 paid, both under "panel". Booking only at the commit would show
    // a single net payment of 30.
    ledger->setCause("dice");
    ledger->setInt("MONEY", 70);
    // Naming the same cause again before the commit must neither lose nor double the 30 earned
    // from 40 to 70.
    ledger->setCause("dice");
    ledger->commit();
    auto rows = onDisk(file());
    EXPECT_EQ(rows["BOTLEDGER_panel_MONEY_PAID"], "60");
    EXPECT_EQ(rows["BOTLEDGER_panel_CARDS_PAID"], "3");
    EXPECT_EQ(rows["BOTLEDGER_dice_MONEY_EARNED"], "30");
    EXPECT_EQ(rows.count("BOTLEDGER_dice_CARDS_PAID"), 0u);
    EXPECT_EQ(rows["BOTLEDGER_SEEN_MONEY"], "70");
}

TEST_F(BotLedgerTest, CountsEachUseOfARewardMarkSoThatASecondPayShows) {
    auto ledger = open();
    ledger->setString("LIFEREWARDTIME", "639346048663660000");
    ledger->commit();
    // The harvest paid and moved its mark on; then the same harvest paid once more.
    for (int pay = 0; pay < 2; ++pay) {
        // A mark counts as used when another value replaces it. The first round leaves the earlier
        // mark once. The second goes back to it, which uses the later mark once, and then leaves
        // it again, which makes two.
        ledger->setString("LIFEREWARDTIME", "639346048663660000");
        ledger->setString("LIFEREWARDTIME", "639346336663660000");
        ledger->commit();
    }
    ledger->setString("Mission2title", "解决商人耶梦的烦恼");
    ledger->setString("Mission2createTime", "639346000000000000");
    // Deleting the title claims the mission, counted under its creation time. That time therefore
    // has to be set before the title goes.
    ledger->deleteKey("Mission2title");
    ledger->deleteKey("Mission2title");  // nothing left to claim
    ledger->commit();

    auto rows = onDisk(file());
    EXPECT_EQ(rows["BOTLEDGER_MARK_LIFEREWARDTIME@639346048663660000"], "2");
    EXPECT_EQ(rows["BOTLEDGER_MARK_LIFEREWARDTIME@639346336663660000"], "1");
    EXPECT_EQ(rows["BOTLEDGER_MARK_Mission2@639346000000000000"], "1");
}

// Cards are booked as one total over the kinds: 7 before, 2 + 1 = 3 after, so 4 paid and not 5.
TEST_F(BotLedgerTest, CountsCardsSpent) {
    auto ledger = open();
    ledger->setInt("WarcraftCardData3", 7);
    ledger->commit();
    ledger->setCause("panel");
    ledger->setInt("WarcraftCardData3", 2);
    ledger->setInt("WarcraftCardData4", 1);
    ledger->commit();
    EXPECT_EQ(onDisk(file())["BOTLEDGER_panel_CARDS_PAID"], "4");
}

TEST_F(BotLedgerTest, ANewGameKeepsTheTotalsAndCountsItself) {
    auto ledger = open();
    ledger->setInt("MONEY", 10);
    ledger->commit();
    ledger->setCause("dice");
    ledger->setInt("MONEY", 30);
    ledger->commit();
    // Wipes the game's values but not the ledger's totals. The baselines have to start afresh, or
    // the 1000 below would be booked as 970 earned on top of the old 30.
    ledger->deleteAll();
    ledger->setInt("MONEY", 1000);  // the new game's start, not a reward
    ledger->commit();

    auto rows = onDisk(file());
    EXPECT_EQ(rows["BOTLEDGER_NEWGAMES"], "1");
    EXPECT_EQ(rows["BOTLEDGER_dice_MONEY_EARNED"], "20");
    EXPECT_EQ(rows["BOTLEDGER_SEEN_MONEY"], "1000");
}

// The first ledger books 1 to 4 as 3 and is closed before the save is opened again. The second
// adds 2 for 4 to 6, making 5. Without the stored baseline the 6 would count as first seen and the
// total would stay at 3.
TEST_F(BotLedgerTest, AReopenedSaveGoesOnFromItsLedger) {
    {
        auto ledger = open();
        ledger->setInt("DIAMONDS", 1);
        ledger->commit();
        ledger->setCause("panel");
        ledger->setInt("DIAMONDS", 4);
        ledger->commit();
    }
    auto ledger = open();
    ledger->setCause("panel");
    ledger->setInt("DIAMONDS", 6);
    ledger->commit();
    EXPECT_EQ(onDisk(file())["BOTLEDGER_panel_DIAMONDS_EARNED"], "5");
}

}  // namespace
