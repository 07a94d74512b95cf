#include "time/TimeController.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Rng.h"
#include "engine/clock/ManualDeviceClock.h"
#include "engine/store/Store.h"
#include "support/Harness.h"
#include "support/SavedCopy.h"
#include "time/StoredTimestamp.h"

namespace {

constexpr std::int64_t kUtcPlus8 = 8 * 3600;

// The Local kind matters: StoredTimestamp encodes such a time as its UTC instant and marks it, so
// it reads back as local.
DateTime local(int year, int month, int day, int hour = 0, int minute = 0) {
    return DateTime(year, month, day, hour, minute, 0, 0, DateTimeKind::Local);
}

// Controllers live in the persistent world, as the game keeps them.
class TimeControllerTest : public ::testing::Test {
protected:
    // The store is a parameter so that a derived fixture can run the same controller over a file.
    explicit TimeControllerTest(std::unique_ptr<Store> store = Store::inMemory())
        : h_(std::move(store)) {}

    TimeController& create(const char* name) {
        Object& host = h_.screens().persistent().root().addChild(name);
        TimeController& controller = host.addComponent<TimeController>(h_.store(), device_, rng_);
        // Handlers go on before the first frame, so events raised in it are counted.
        controller.ondayreward.add([this] { ++dayRewards_; });
        controller.onAwak.add([this] { ++awakes_; });
        return controller;
    }
    void storePreviousStart(const DateTime& time) {
        h_.store().setString(TimeController::kEnergyClockKey,
                             StoredTimestamp::encode(time, device_));
    }

    Harness h_;
    ManualDeviceClock device_{local(2027, 1, 5, 10), kUtcPlus8};
    Rng rng_{7};
    int dayRewards_ = 0;
    int awakes_ = 0;
};

TEST_F(TimeControllerTest, NewDayByTheDeviceClocksLocalDate) {
    struct Case {
        std::optional<DateTime> previous;
        DateTime now;
        bool newDay;
    };
    const Case cases[] = {
        {local(2027, 1, 30, 12), local(2027, 2, 2, 9), true},
        {local(2027, 1, 5, 8), local(2027, 1, 5, 22), false},
        {local(2027, 12, 31, 23), local(2028, 1, 1, 1), true},
        // Same UTC date (15:30 and 16:10), but past local midnight.
        {local(2027, 1, 5, 23, 30), local(2027, 1, 6, 0, 10), true},
        {std::nullopt, local(2027, 1, 5, 9), false},
    };
    for (const Case& c : cases) {
        h_.store().deleteAll();
        dayRewards_ = awakes_ = 0;
        if (c.previous) {
            storePreviousStart(*c.previous);
        }
        device_.set(c.now, kUtcPlus8);
        TimeController& controller = create("time_controller");
        h_.frame();
        EXPECT_EQ(dayRewards_, c.newDay ? 1 : 0) << c.now;
        EXPECT_EQ(awakes_, 1);
        EXPECT_EQ(TimeController::Instance, &controller);
        EXPECT_EQ(controller.getTime(TimeController::kEnergyClockKey), c.now);
        EXPECT_EQ(h_.store().getString(TimeController::kEnergyClockKey).front(), '-')
            << "a local time is stored with its kind bit set";
        // Instance must be cleared before the next case, or the new controller would count as a
        // second one and destroy itself.
        controller.object().destroy();
        h_.frame();
        EXPECT_EQ(TimeController::Instance, nullptr);
    }
}

TEST_F(TimeControllerTest, AnUnreadablePreviousStartCountsAsTodayWithOneLine) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so it is taken off at the end, before they go
    // out of scope.
    Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    for (const char* stored : {"", "garbage"}) {
        lines.clear();
        dayRewards_ = 0;
        h_.store().setString(TimeController::kEnergyClockKey, stored);
        TimeController& controller = create("time_controller");
        h_.frame();
        EXPECT_EQ(dayRewards_, 0) << '"' << stored << '"';
        EXPECT_EQ(controller.getTime(TimeController::kEnergyClockKey), device_.now());
        EXPECT_EQ(lines, std::vector<std::string>{"TimeController: PREGAMETTIME is not a readable "
                                                  "time; this start counts as the same day"})
            << '"' << stored << '"';
        controller.object().destroy();
        h_.frame();
    }
    Log::setSink({});
}

TEST_F(TimeControllerTest, ASecondInstanceDestroysItselfAndRaisesNothing) {
    storePreviousStart(local(2027, 1, 1));
    TimeController& first = create("time_controller");
    h_.frame();
    ASSERT_EQ(dayRewards_, 1);
    const std::string firstStart = h_.store().getString(TimeController::kEnergyClockKey);

    // Three days on, a second instance that ran the check would raise the day reward and change
    // the stored start; the values below show it did neither.
    device_.advance(86400.0 * 3);
    dayRewards_ = awakes_ = 0;
    create("time_controller_again");
    h_.frame();
    EXPECT_EQ(dayRewards_, 0);
    EXPECT_EQ(awakes_, 0);
    EXPECT_EQ(TimeController::Instance, &first);
    EXPECT_EQ(h_.screens().persistent().root().find("time_controller_again"), nullptr);
    EXPECT_EQ(h_.store().getString(TimeController::kEnergyClockKey), firstStart);
}

TEST_F(TimeControllerTest, GetRandomRewardIsUniformOverTwentyToFifty) {
    TimeController& controller = create("time_controller");
    std::map<int, int> counts;
    // Twenty to fifty is 31 values, so each is expected 400 times in 12400 draws.
    constexpr int kDraws = 31 * 400;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[controller.GetRandomReward()];
    }
    ASSERT_EQ(counts.begin()->first, 20);
    ASSERT_EQ(counts.rbegin()->first, 50);
    // A value never drawn has no entry in the map, and the sum below would miss its term; this
    // count rules that out.
    ASSERT_EQ(counts.size(), 31u) << "every value from 20 to 50 appears";
    double chiSquared = 0;
    for (const auto& [value, count] : counts) {
        // A value drawn 420 times adds 20 * 20 / 400 = 1.
        chiSquared += (count - 400.0) * (count - 400.0) / 400.0;
    }
    EXPECT_LT(chiSquared, 59.7) << "30 degrees of freedom, p = 0.001";
}

TEST_F(TimeControllerTest, RewardTimeCountsDownOnTheDeviceClock) {
    TimeController& controller = create("time_controller");
    h_.frame();
    EXPECT_EQ(controller.NextRewardTime(), device_.now()) << "absent reads as now";
    EXPECT_TRUE(controller.CanRewardNow());

    // The hours keep their default, which the expected 6:30:05 shows to be 6; from 10:00:00 the
    // reward falls due at 16:30:05.
    controller.rewardIntervalMinutes = 30;
    controller.rewardIntervalSeconds = 5;
    controller.ResetNextRewardTime();
    EXPECT_EQ(controller.TimeUntilReward(), TimeSpan(6, 30, 5));
    EXPECT_FALSE(controller.CanRewardNow());

    // One second short, at 16:30:04, the reward is still held back; with exactly zero left it can
    // be taken.
    device_.advance(6 * 3600 + 30 * 60 + 4);
    EXPECT_FALSE(controller.CanRewardNow());
    device_.advance(1);
    EXPECT_EQ(controller.TimeUntilReward(), TimeSpan());
    EXPECT_TRUE(controller.CanRewardNow());
}

// A store file of its own, removed afterwards.
struct TempSave {
    // A random folder name keeps test runs going on at the same time out of each other's files.
    TempSave()
        : dir(std::filesystem::temp_directory_path() /
              ("herodice-timecontroller-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(dir);
    }
    ~TempSave() {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path file() const { return dir / "save.db"; }

    std::filesystem::path dir;
};

// TempSave comes first among the bases, so the file's folder exists when the store opens.
class TimeControllerFileTest : protected TempSave, public TimeControllerTest {
protected:
    // Bases are destroyed in reverse order, so the harness and its store go before TempSave
    // removes the folder.
    TimeControllerFileTest() : TimeControllerTest(Store::open(file())) {}
};

TEST_F(TimeControllerFileTest, StoreNextRewardTimeReachesTheDiskAtOnce) {
    TimeController& controller = create("time_controller");
    h_.frame();
    const DateTime next = local(2027, 1, 5, 16);
    controller.StoreNextRewardTime(next);
    EXPECT_EQ(controller.GetNextRewardTime(), next);

    // No frame has ended since: only the controller's own commit can have written it. The
    // file is read as a kill would leave it, past the store's own lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(savedCopy(file()).c_str(), &other, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(other, "SELECT text_value FROM kv WHERE key = ?1", -1, &select, nullptr);
    const std::string key(TimeController::kNextRewardKey);
    sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string text;
    if (sqlite3_step(select) == SQLITE_ROW) {
        text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    }
    sqlite3_finalize(select);
    sqlite3_close(other);
    const auto onDisk = StoredTimestamp::decode(text, device_);
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(*onDisk, next);
}

}  // namespace
