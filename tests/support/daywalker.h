// A headless walk of the game calendar, day after day, with checks after every day. Later work adds
// what a day needs (its matches) and what must hold after it through the hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/database.h"
#include "support/host.h"

struct CivilDate {
    int year;
    int month; // 0 = January
    int day;
    bool operator==(const CivilDate&) const = default;
};

// Days since 1 January 1970 in the Gregorian calendar, worked out apart from the game's own tables.
int64_t DaysFromCivil(const CivilDate& date);
CivilDate CivilFromDays(int64_t days);
// 0 = Saturday, as the game counts.
int WeekdayOfDays(int64_t days);

struct WalkedSeason {
    int16_t number;
    CivilDate firstDay;
    int16_t firstWeekday;
    int days = 0; // days played so far
};

struct WalkedEvent {
    int16_t season;
    int16_t day; // DayNo when it happened
    std::string text;
    int16_t argument = -1;
};

class DayWalker {
public:
    using Check = std::function<bool(const DayWalker&)>;
    using Step = std::function<void(DayWalker&)>;

    // Starts from the calendar as it stands; sees every message box and every process of the day.
    DayWalker();
    ~DayWalker();
    DayWalker(const DayWalker&) = delete;
    DayWalker& operator=(const DayWalker&) = delete;

    // Runs after every day: false when it does not hold (EXPECTs inside may say why; they carry the day).
    void AddInvariant(std::string name, Check check);
    // Runs before each day's AdvanceOneDay (the day's matches, once they are played).
    void AddBeforeDay(Step step);
    // Runs at the first day walked and after every turn of the season.
    void AddSeasonStart(Step step);
    // Runs just before each of the day's processes (and the turn of the season's steps) starts.
    using ProcessWatch = std::function<void(DayWalker&, const char* process, int16_t argument)>;
    void AddProcessWatch(ProcessWatch watch);
    // What moves the game on one day after the before-day steps: AdvanceOneDay unless set (the query
    // layer's day entry, for one).
    void SetDayStep(std::function<void()> step) { dayStep_ = std::move(step); }

    void WalkDays(int64_t days);
    // Walks until the season number has moved on this many times.
    void WalkSeasons(int seasons);

    // The first failure stops the walk, so one fault does not flood the log.
    void Fail(const std::string& what);
    bool Failed() const { return failed_; }

    int64_t DaysWalked() const { return walked_; }
    CivilDate StartDate() const { return start_; }
    const std::vector<WalkedSeason>& Seasons() const { return seasons_; }
    const std::vector<WalkedEvent>& Messages() const { return messages_; }
    // Fixtures the match day has played in the season walked now.
    int MatchDayFixtures() const;
    // Recorded only while KeepProcesses(true).
    const std::vector<WalkedEvent>& Processes() const { return processes_; }
    void KeepProcesses(bool keep) { keepProcesses_ = keep; }

private:
    struct NamedCheck {
        std::string name;
        Check check;
    };
    void WalkOneDay();
    void StartSeason();
    void CheckDay();
    std::string Context() const;
    static void OnMessageBox(const char* text, int16_t flag);
    static void OnProcess(const char* name, int16_t argument);
    static void OnMatchPlayed(int16_t fixture);

    CivilDate start_{};
    int64_t startDays_ = 0;
    int startWeekday_ = 0;
    int64_t walked_ = 0;
    int16_t lastDayNo_ = 0;
    int16_t lastSeason_ = 0;
    int16_t matchDaySeason_ = 0;
    int matchDayFixtures_ = 0;
    bool started_ = false;
    bool failed_ = false;
    bool keepProcesses_ = false;
    std::vector<NamedCheck> checks_;
    std::vector<Step> beforeDay_;
    std::vector<Step> seasonStart_;
    std::vector<ProcessWatch> processWatches_;
    std::function<void()> dayStep_;
    std::vector<WalkedSeason> seasons_;
    std::vector<WalkedEvent> messages_;
    std::vector<WalkedEvent> processes_;
};

// A clean database with the headless window up, so that the season's long sequences can call Poll.
class SeasonTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ResetDatabaseState();
    }
    void TearDown() override {
        ResetDatabaseState();
        WindowTest::TearDown();
    }
};

// True when the table's days never fall and every empty record comes after the last used one.
bool FixtureTableIsDaySorted(std::string* why = nullptr);
