/*
 * Moves the game on one day at a time, with SeasonCalendar as the state shared by the steps.
 * AdvanceOneDay does the work tied to DayNo, such as sorting tables and turning the season, and
 * calls DailyStep in between. DailyStep first moves the civil date and weekday, then runs the
 * daily, monthly and weekly processes in a fixed order. While it runs, DayNo still names the day
 * just played although Weekday, Month and DayOfMonth already belong to the next one. Named
 * processes go through RunDayProcess, so the hook can follow their order.
 */
#include "season/calendar.h"

#include "database/dataerror.h"
#include "database/funcs.h"
#include "database/texts.h"
#include "platform/random.h"
#include "season/awards.h"
#include "season/clubbooks.h"
#include "season/clubdaily.h"
#include "season/clubform.h"
#include "season/clubnumbers.h"
#include "season/clubsquads.h"
#include "season/cups.h"
#include "season/finance.h"
#include "season/honours.h"
#include "season/injuries.h"
#include "season/leaguetable.h"
#include "season/loanspells.h"
#include "season/managers.h"
#include "season/postpone.h"
#include "season/reserves.h"
#include "season/screenhooks.h"
#include "season/seasondrivers.h"
#include "season/staff.h"
#include "season/staffmarket.h"
#include "season/suspensions.h"
#include "season/textmess.h"
#include "season/weeklywages.h"
#include "season/youth.h"

namespace {

constexpr int16_t kNewsDeadlineInAWeek = 36;
constexpr int16_t kNewsDeadlineToday = 37;
constexpr int16_t kNewsDeadlinePassed = 38;
constexpr int16_t kTextMarketReopened = 1030;

DayProcessHook g_processHook = nullptr;

// Both ends are excluded: neither FirstLeagueDay nor Finalday itself counts as inside.
bool InsideLeagueSeason() {
    const SeasonCalendarRecord& c = SeasonCalendar;
    return c.FirstLeagueDay < c.DayNo && c.DayNo < c.Finalday;
}

// The first of the three kinds of reminder that today is due for; several deadlines on one day give
// one reminder.
int16_t DeadlineReminderKind() {
    const SeasonCalendarRecord& c = SeasonCalendar;
    // The offsets allow for DayNo lagging one day behind the civil date here. For a deadline on
    // day 100 the week's notice goes out at DayNo 92, when the date is already that of day 93, the
    // last-day notice at 99 and the closing notice at 100.
    struct {
        int offset;
        int16_t kind;
    } constexpr kReminders[] = {
        {-8, kNewsDeadlineInAWeek}, {-1, kNewsDeadlineToday}, {0, kNewsDeadlinePassed}};
    // The kinds form the outer loop, so an earlier kind wins whichever deadline it belongs to.
    for (auto reminder : kReminders)
        for (int16_t deadline : c.DeadlineDay)
            if (c.DayNo == deadline + reminder.offset) return reminder.kind;
    return -1;
}

void PostDeadlineReminders() {
    int16_t kind = DeadlineReminderKind();
    if (kind != -1) {
        SetNewsParams(-1, -1, -1, -1, -1, -1, -1, -1, -1);
        PostNews(ComposeNews(kind), 0, -1, -1);
        return;
    }
    // Reached only when no deadline reminder is due. Returning after the first match keeps equal
    // reopening days from showing the message twice.
    for (int16_t reopen : SeasonCalendar.ReopenDay) {
        if (SeasonCalendar.DayNo == reopen) {
            ShowMessageBox(GetText(kTextMarketReopened), 0);
            return;
        }
    }
}

void RunMonthlyAwards() {
    int16_t divisions = TBX_GetNumDivisions();
    for (int16_t d = 0; d < divisions; ++d) {
        RunDayProcess("AwardManagerOfMonth", AwardManagerOfMonth, d);
        RunDayProcess("ReportPromisingYoungster", ReportPromisingYoungster, d);
    }
}

} // namespace

// Months count from 0, so month 6 is July. A date before 11 July belongs to a season ending in the
// same year, a later one to a season ending in the next: 1 August 2023 and 1 March 2024 both give
// 2024, a leap year.
int16_t LastDayOfSeason() {
    const SeasonCalendarRecord& c = SeasonCalendar;
    const bool beforeTheStart = c.Month < 6 || (c.Month == 6 && c.DayOfMonth < 11);
    const int32_t endYear = beforeTheStart ? c.Year : c.Year + 1;
    return static_cast<int16_t>(IsLeapYear(endYear) ? kNewSeasonDay - 1 : kNewSeasonDay - 2);
}

void SetDayProcessHook(DayProcessHook hook) {
    g_processHook = hook;
}

void RunDayProcess(const char* name, void (*process)()) {
    if (g_processHook) g_processHook(name, -1);
    process();
}

void RunDayProcess(const char* name, void (*process)(int16_t), int16_t argument) {
    if (g_processHook) g_processHook(name, argument);
    process(argument);
}

void DailyStep(int16_t mode) {
    SeasonCalendarRecord& c = SeasonCalendar;
    // A month outside the year would index past the month table.
    if (c.Month < 0 || c.Month > 11) DataError("DailyStep(): bad month '%d'", c.Month);
    const int16_t monthOnEntry = c.Month;
    int length = MonthLengths[static_cast<size_t>(c.Month)] + (c.Month == 1 && IsLeapYear(c.Year) ? 1 : 0);

    c.Weekday = static_cast<int16_t>(c.Weekday >= kDaysPerWeek - 1 ? 0 : c.Weekday + 1);
    if (c.DayOfMonth < length) {
        ++c.DayOfMonth;
    } else {
        // The awards must run before the month is raised, while Month and DayOfMonth still name
        // the last day of the month being judged.
        if (mode == 1 && InsideLeagueSeason()) RunMonthlyAwards();
        c.Month = static_cast<int16_t>(c.Month + 1);
        if (c.Month == 12) {
            c.Month = 0;
            ++c.Year;
        }
        c.DayOfMonth = 1;
    }
    if (mode == 0) return;

    // The draw is made on each mode 1 day, so the check comes about once a week but on no fixed
    // weekday.
    if (GameRandom() % 7 == 0) RunDayProcess("CheckSquadHarmony", CheckSquadHarmony);
    PostDeadlineReminders();

    RunDayProcess("ComputerClubsDaily", ComputerClubsDaily);
    RunDayProcess("ReviewClubManagers", ReviewClubManagers);
    RunDayProcess("HealInjuries", HealInjuries);
    RunDayProcess("ClearReservePicks", ClearReservePicks);
    RunDayProcess("ManageAllClubSquads", ManageAllClubSquads, 1);

    // True only when this step crossed into a new month, so these run once a month, with the date
    // already at the 1st.
    if (c.Month != monthOnEntry) {
        RunDayProcess("CountDownContracts", CountDownContracts);
        RunDayProcess("TurnOverStaffMarket", TurnOverStaffMarket);
        RunDayProcess("HireComputerClubStaff", HireComputerClubStaff);
        if (InsideLeagueSeason()) RunDayProcess("BoardFormReview", BoardFormReview);
    }

    // The weekday tested is the one just entered, not that of the matches just played.
    if (c.Weekday == kMonday) {
        RunDayProcess("BalanceMoneyPool", BalanceMoneyPool);
        RunDayProcess("BuildClubStrengthTable", BuildClubStrengthTable);
        RunDayProcess("ResetWeeklyFinances", ResetWeeklyFinances);
        RunDayProcess("PayPlayerWages", PayPlayerWages);
        RunDayProcess("CountDownLoans", CountDownLoans);
        RunDayProcess("DecayTeamSkills", DecayTeamSkills);
        RunDayProcess("YouthIntake", YouthIntake);
    }

    // Finds the day's fixtures by DayNo, so it depends on the caller raising DayNo only after this
    // step.
    RunDayProcess("DailyClubFinances", DailyClubFinances);

    if (c.Weekday == kSaturday) {
        RunDayProcess("AdjustLeviesAndDebts", AdjustLeviesAndDebts);
        RunDayProcess("StartPendingBans", StartPendingBans);
    }
}

void AdvanceOneDay() {
    SeasonCalendarRecord& c = SeasonCalendar;
    // Finalday is included, so the tables are in order before the end-of-season work below uses
    // the day.
    if (c.DayNo <= c.Finalday) RunDayProcess("SortLeagueTables", SortLeagueTables);
    if (c.DayNo == c.Finalday) {
        RunDayProcess("ReorderClubRankingList", ReorderClubRankingList);
        RunDayProcess("EndOfSeason", EndOfSeason);
    } else if (c.DayNo == c.Finalday + 17) {
        RunDayProcess("CreatePlayOffFinals", CreatePlayOffFinals);
    }
    DailyStep(1);
    ++c.DayNo;
    RunDayProcess("PostponeWaterloggedFixtures", PostponeWaterloggedFixtures);
    // Becomes 1 on the day after FirstLeagueDay, since DayNo has already been raised.
    if (c.DayNo > c.FirstLeagueDay) ++c.DaysSinceLeagueStart;
    RunDayProcess("DoDailyCupWork", DoDailyCupWork);
    // A season without a 29 February has no day 365.
    if (!IsLeapYear(c.Year) && c.DayNo == kNewSeasonDay - 1) c.DayNo = kNewSeasonDay;
    // In a common year day 364 is followed by 365, which the line above lifts to 366 at once, so
    // NewSeason runs in the same call. In a leap year day 365 is played first.
    if (c.DayNo >= kNewSeasonDay) RunDayProcess("NewSeason", NewSeason);
}
