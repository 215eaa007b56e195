#include "season/seasondrivers.h"

#include "database/humanbusiness.h"
#include "platform/poll.h"
#include "season/calendar.h"
#include "season/clubbooks.h"
#include "season/clubform.h"
#include "season/clubsquads.h"
#include "season/european.h"
#include "season/finance.h"
#include "season/fixtures.h"
#include "season/friendlies.h"
#include "season/honours.h"
#include "season/leaguefixtures.h"
#include "season/reserves.h"
#include "season/squadturnover.h"
#include "season/stadiums.h"

ProgressStepsRecord ProgressSteps{kNoProgress, kNoProgress};

namespace {

struct SequenceStep {
    const char* name;
    void (*run)();
    void (*runWith)(int16_t) = nullptr;
    int16_t argument = -1;
};

constexpr SequenceStep kNewSeasonSteps[] = {
    {"ShiftHonoursRoll", ShiftHonoursRoll},
    {"CarryOverEuropeanHolders", CarryOverEuropeanHolders},
    {"SelectEuropeanEntrants", SelectEuropeanEntrants},
    {"ClearFixturesAndStandings", ClearFixturesAndStandings},
    {"BuildSeasonFixtures", BuildSeasonFixtures},
    {"RebuildReservePool", RebuildReservePool},
    {"ManageAllClubSquads", nullptr, ManageAllClubSquads, 0},
    {"SeedEuropeanCups", SeedEuropeanCups},
    {"BuildClubStrengthTable", BuildClubStrengthTable},
    {"BuildDivisionClubLists", BuildDivisionClubLists},
    {"ArrangePreSeasonFriendlies", ArrangePreSeasonFriendlies},
};

} // namespace

void NewSeason() {
    ++SeasonCalendar.SeasonNumber;
    RunDayProcess("SkimRichClubs", SkimRichClubs);
    RunDayProcess("PaySponsorship", PaySponsorship);
    RunDayProcess("UpdateClubStadiums", UpdateClubStadiums);
    RunDayProcess("EndOfSeasonSquads", EndOfSeasonSquads);

    SeasonCalendar.PoolTax = kPoolTaxAtStart;
    SeasonCalendar.TxLevy = kTxLevyAtStart;
    SeasonCalendar.InterestRate = kInterestRateAtStart;
    MoneyPool = kMoneyPoolAtStart;

    RunDayProcess("TBX_ClearHumanSales", TBX_ClearHumanSales);
    RunDayProcess("TBX_ClearHumanOffers", TBX_ClearHumanOffers);
    RunDayProcess("TBX_ClearTodaysBids", TBX_ClearTodaysBids);

    constexpr uint16_t kSteps = sizeof(kNewSeasonSteps) / sizeof(kNewSeasonSteps[0]);
    ProgressSteps = {kSteps, 0};
    Poll();
    SeasonCalendar.DayNo = 0;
    for (uint16_t step = 0; step < kSteps; ++step) {
        const SequenceStep& s = kNewSeasonSteps[step];
        if (s.runWith)
            RunDayProcess(s.name, s.runWith, s.argument);
        else
            RunDayProcess(s.name, s.run);
        ProgressSteps.current = static_cast<uint16_t>(step + 1);
        Poll();
    }

    ResetProgressSteps();
    RunDayProcess("ResetSeasonFinances", ResetSeasonFinances);
    RunDayProcess("CarryBalanceForward", CarryBalanceForward);
}
