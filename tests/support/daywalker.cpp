/*
 * Moves the game calendar on a day at a time and compares it after each step with date arithmetic
 * that does not use the game's own tables. A walker notes the calendar when it is made, so the
 * database must be set up first. Each day runs the before-day steps, the day itself and then the
 * checks, and a turned season starts its own steps last. The game's hooks report messages,
 * processes and matches to the walker through one shared pointer. The first failure sets a flag
 * that ends the walk.
 */
#include "support/daywalker.h"

#include <gtest/gtest.h>

#include <sstream>

#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "menus/messagebox.h"
#include "season/calendar.h"
#include "season/matchday.h"

namespace {

// The hooks are plain functions with no object of their own, so they find the walker here. One
// walker may live at a time, as making or destroying another replaces or clears the pointer and
// the hooks.
DayWalker* g_walker = nullptr;

std::string DateText(const CivilDate& d) {
    std::ostringstream text;
    text << d.day << "/" << d.month + 1 << "/" << d.year;
    return text.str();
}

CivilDate GameDate() {
    return {SeasonCalendar.Year, SeasonCalendar.Month, SeasonCalendar.DayOfMonth};
}

} // namespace

// Counts years from 1 March, so that a leap day is the last day of its year. For 1 January 1970
// the year becomes 1969, the era 4, the year of the era 369 and the day of the year 306. That
// makes 135080 days in the era and 584388 before it, which less 719468 is 0.
int64_t DaysFromCivil(const CivilDate& date) {
    int64_t y = date.year;
    int64_t m = date.month + 1;
    y -= m <= 2 ? 1 : 0;
    // Division rounds towards zero, so negative years are shifted first to round down.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yearOfEra = y - era * 400;
    // The term (153 * months + 2) / 5 gives the days before a month counted from March: 0, 31, 61,
    // 92 and so on.
    int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(int64_t days) {
    days += 719468;
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    int64_t dayOfEra = days - era * 146097;
    // The corrections take out leap days, so that the last day of a leap year does not spill into
    // the next: day 1460 gives 1459 / 365 = 3, not 4.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t mp = (5 * dayOfYear + 2) / 153;
    int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    int64_t month = mp < 10 ? mp + 3 : mp - 9;
    int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month - 1), static_cast<int>(day)};
}

// The second remainder keeps days before 1970 in 0 to 6: -6 gives -1, then 6, a Friday.
int WeekdayOfDays(int64_t days) {
    // 1 January 1970 was a Thursday, weekday 5 when Saturday is 0.
    return static_cast<int>(((days + 5) % 7 + 7) % 7);
}

bool FixtureTableIsDaySorted(std::string* why) {
    int32_t previous = 0;
    for (int i = 0; i < kFixtureCount; ++i) {
        auto day = static_cast<int32_t>(Read(FixtureTable[static_cast<size_t>(i)], FixtureBits::DayNo));
        if (day < previous) {
            if (why)
                *why = "record " + std::to_string(i) + " has day " + std::to_string(day) + " after day " +
                       std::to_string(previous);
            return false;
        }
        previous = day;
    }
    return true;
}

// The calendar noted here is the base of every later expected date, so moving it other than by
// walking makes the next check fail.
DayWalker::DayWalker() {
    start_ = GameDate();
    startDays_ = DaysFromCivil(start_);
    startWeekday_ = SeasonCalendar.Weekday;
    lastDayNo_ = SeasonCalendar.DayNo;
    lastSeason_ = SeasonCalendar.SeasonNumber;
    matchDaySeason_ = SeasonCalendar.SeasonNumber;
    g_walker = this;
    SetMessageBoxHook(OnMessageBox);
    SetDayProcessHook(OnProcess);
    SetMatchPlayedHook(OnMatchPlayed);
}

DayWalker::~DayWalker() {
    SetMessageBoxHook(nullptr);
    SetDayProcessHook(nullptr);
    SetMatchPlayedHook(nullptr);
    g_walker = nullptr;
}

// After a turn of the season the count still belongs to the old one until a match is played, hence
// 0.
int DayWalker::MatchDayFixtures() const {
    return SeasonCalendar.SeasonNumber == matchDaySeason_ ? matchDayFixtures_ : 0;
}

void DayWalker::OnMatchPlayed(int16_t) {
    if (!g_walker) return;
    if (SeasonCalendar.SeasonNumber != g_walker->matchDaySeason_) {
        g_walker->matchDaySeason_ = SeasonCalendar.SeasonNumber;
        g_walker->matchDayFixtures_ = 0;
    }
    ++g_walker->matchDayFixtures_;
}

void DayWalker::OnMessageBox(const char* text, int16_t) {
    if (g_walker)
        g_walker->messages_.push_back({SeasonCalendar.SeasonNumber, SeasonCalendar.DayNo, text ? text : ""});
}

void DayWalker::OnProcess(const char* name, int16_t argument) {
    if (!g_walker) return;
    if (g_walker->keepProcesses_)
        g_walker->processes_.push_back({SeasonCalendar.SeasonNumber, SeasonCalendar.DayNo, name, argument});
    // A watch must not add another watch, since growing the vector would invalidate this loop.
    for (ProcessWatch& watch : g_walker->processWatches_) watch(*g_walker, name, argument);
}

void DayWalker::AddProcessWatch(ProcessWatch watch) {
    processWatches_.push_back(std::move(watch));
}

void DayWalker::AddInvariant(std::string name, Check check) {
    checks_.push_back({std::move(name), std::move(check)});
}

void DayWalker::AddBeforeDay(Step step) {
    beforeDay_.push_back(std::move(step));
}

void DayWalker::AddSeasonStart(Step step) {
    seasonStart_.push_back(std::move(step));
}

// ADD_FAILURE does not leave the caller, so the walking loops test failed_ themselves.
void DayWalker::Fail(const std::string& what) {
    if (failed_) return;
    failed_ = true;
    ADD_FAILURE() << what << " " << Context();
}

std::string DayWalker::Context() const {
    return "(after " + std::to_string(walked_) + " days: season " +
           std::to_string(SeasonCalendar.SeasonNumber) + " day " + std::to_string(SeasonCalendar.DayNo) +
           ", " + DateText(GameDate()) + ")";
}

void DayWalker::StartSeason() {
    seasons_.push_back({SeasonCalendar.SeasonNumber, GameDate(), SeasonCalendar.Weekday});
    for (Step& step : seasonStart_) step(*this);
}

void DayWalker::WalkDays(int64_t days) {
    for (int64_t i = 0; i < days && !failed_; ++i) WalkOneDay();
}

void DayWalker::WalkSeasons(int seasons) {
    // Fixed before the walk, so one season from mid-season ends on the first day of the next.
    const int target = SeasonCalendar.SeasonNumber + seasons;
    while (!failed_ && SeasonCalendar.SeasonNumber < target) WalkOneDay();
}

void DayWalker::WalkOneDay() {
    // The first season starts here rather than in the constructor, so that steps added in between
    // still run for it.
    if (!started_) {
        started_ = true;
        StartSeason();
    }
    for (Step& step : beforeDay_) step(*this);
    if (dayStep_)
        dayStep_();
    else
        AdvanceOneDay();
    ++walked_;
    // The day counts for the season it began in, as a new season's entry is added only after the
    // checks.
    ++seasons_.back().days;
    CheckDay();
    if (SeasonCalendar.SeasonNumber != lastSeason_) StartSeason();
    // Updated last, because CheckDay and the season test compare against the day before.
    lastDayNo_ = SeasonCalendar.DayNo;
    lastSeason_ = SeasonCalendar.SeasonNumber;
}

void DayWalker::CheckDay() {
    const SeasonCalendarRecord& c = SeasonCalendar;
    CivilDate expected = CivilFromDays(startDays_ + walked_);
    if (!(GameDate() == expected)) Fail("the date is not " + DateText(expected));
    if (c.Weekday != (startWeekday_ + walked_) % kDaysPerWeek) Fail("the weekday has lost count");
    if (c.SeasonNumber == lastSeason_) {
        // Within a season the day number rises by exactly one. Otherwise the season must rise by
        // one and begin at day 0.
        if (c.DayNo != lastDayNo_ + 1)
            Fail("day " + std::to_string(c.DayNo) + " follows day " + std::to_string(lastDayNo_));
    } else if (c.SeasonNumber != lastSeason_ + 1 || c.DayNo != 0) {
        Fail("the season turned to season " + std::to_string(c.SeasonNumber) + " on day " +
             std::to_string(c.DayNo));
    }
    std::string why;
    if (!FixtureTableIsDaySorted(&why)) Fail("fixture table: " + why);
    for (NamedCheck& check : checks_) {
        if (failed_) break;
        ::testing::ScopedTrace trace(__FILE__, __LINE__, "invariant '" + check.name + "' " + Context());
        if (!check.check(*this)) Fail("invariant '" + check.name + "' broken");
    }
}
