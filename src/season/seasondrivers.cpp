/*
 * Runs the long jobs at the start of a game and of each season as fixed sequences of named steps.
 * NewGameSetup clears the old state, loads the player and team files and runs kNewGameSteps;
 * NewSeason closes the old season and runs kNewSeasonSteps. Both go through RunSteps, which
 * publishes its progress in ProgressSteps. The steps share global tables and SeasonCalendar and
 * hand each other nothing directly, so their order is the only thing that makes one step's results
 * available to the next.
 */
#include "season/seasondrivers.h"

#include "database/career.h"
#include "database/club.h"
#include "database/dataerror.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/humanbusiness.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/teamnumbers.h"
#include "platform/bytes.h"
#include "platform/poll.h"
#include "season/awards.h"
#include "season/bids.h"
#include "season/calendar.h"
#include "season/clubbooks.h"
#include "season/clubform.h"
#include "season/clubnumbers.h"
#include "season/clubsquads.h"
#include "season/cups.h"
#include "season/european.h"
#include "season/finance.h"
#include "season/fixtures.h"
#include "season/friendlies.h"
#include "season/honours.h"
#include "season/leaguefixtures.h"
#include "season/leaguetable.h"
#include "season/managers.h"
#include "season/newgame.h"
#include "season/reserves.h"
#include "season/squadturnover.h"
#include "season/stadiums.h"
#include "season/staffmarket.h"
#include "season/textmess.h"
#include "season/training.h"
#include "season/traininghistory.h"

ProgressStepsRecord ProgressSteps{kNoProgress, kNoProgress};
int16_t ManagerJobChange = 0;

namespace {

// A step uses either run or runWith. When runWith is set it wins and receives argument, so run may
// then be null.
struct SequenceStep {
    const char* name;
    void (*run)();
    void (*runWith)(int16_t) = nullptr;
    int16_t argument = -1;
};

// The reserve pool is rebuilt before ManageAllClubSquads, the one step here that takes an
// argument.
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

// Sets the total and a count of 0 before any work, then calls afterStart, so whatever that resets
// is in place for the first step. Current counts finished steps: with 11 steps it goes from 0 to
// 11, with a Poll after each change.
void RunSteps(const SequenceStep* steps, uint16_t count, void (*afterStart)() = nullptr) {
    ProgressSteps = {count, 0};
    Poll();
    if (afterStart) afterStart();
    for (uint16_t step = 0; step < count; ++step) {
        const SequenceStep& s = steps[step];
        if (s.runWith)
            RunDayProcess(s.name, s.runWith, s.argument);
        else
            RunDayProcess(s.name, s.run);
        ProgressSteps.current = static_cast<uint16_t>(step + 1);
        Poll();
    }
}

constexpr int16_t kNoNation = 32;
constexpr int16_t kNoClubTeam = 255;
constexpr uint8_t kNoCupHolder = 255;

// Goes over club record slots, not club numbers, as InitialiseClubsAndDate gives these slots to
// the played nation's league clubs alone.
void ClearClubSeasonLists() {
    for (int16_t slot = 0; slot < kClubRecordSlots; ++slot) {
        ClearClubGoalList(slot);
        ClearClubBookings(slot);
        ClearClubMiscStats(slot);
    }
}

// Needs the player file still in its buffer, so it has to run between LoadPlayerAndTeamFiles and
// FreePlayerFileBuffer.
void CreateGameStep() {
    ClearClubSeasonLists();
    CreateGameDatabase();
}

// The quiet days before the first human day: the date only, and the cup draws they bring.
void WalkPreSeasonDays() {
    // Nations other than 0 to 2 have no entry in kPreSeasonDays and walk no days, which also keeps
    // the index in range.
    const int16_t nation = SeasonCalendar.PlayedNation;
    const int16_t days = nation >= 0 && nation < 3 ? kPreSeasonDays[nation] : 0;
    for (int16_t day = 0; day < days; ++day) {
        DailyStep(0);
        // The day number rises after DailyStep and before the cup work, so the draws see the new
        // day. With FirstLeagueDay 30, the step to day 30 adds nothing to DaysSinceLeagueStart and
        // the step to 31 adds the first 1.
        ++SeasonCalendar.DayNo;
        if (SeasonCalendar.DayNo > SeasonCalendar.FirstLeagueDay) ++SeasonCalendar.DaysSinceLeagueStart;
        DoDailyCupWork();
    }
}

void NothingToDo() {}

// InitialiseClubsAndDate comes ahead of the fixtures and tables because it sets each club's nation
// and division. CreateGameDatabase must precede RebuildReservePool, which fills the pool from the
// players it finds. PreSeasonDays has to follow the step that sets the starting date.
constexpr SequenceStep kNewGameSteps[] = {
    {"ResetTrainingHistory", ResetTrainingHistory},
    {"InitialiseClubsAndDate", InitialiseClubsAndDate},
    {"ClearFixturesAndStandings", ClearFixturesAndStandings},
    {"InitStaffMarket", InitStaffMarket},
    {"BuildSeasonFixtures", BuildSeasonFixtures},
    {"SortLeagueTables", SortLeagueTables},
    {"SeedHonoursRoll", SeedHonoursRoll},
    {"ShiftHonoursRoll", ShiftHonoursRoll},
    {"SelectEuropeanEntrants", SelectEuropeanEntrants},
    {"SeedEuropeanCups", SeedEuropeanCups},
    {"BuildDivisionClubLists", BuildDivisionClubLists},
    {"CreateGameDatabase", CreateGameStep},
    {"ClearStadiumPlans", ClearStadiumPlans},
    {"RebuildReservePool", RebuildReservePool},
    {"BuildClubStrengthTable", BuildClubStrengthTable},
    {"PreSeasonDays", WalkPreSeasonDays},
    {"Nothing", NothingToDo},
    {"ResetTeamTrainingWheels", ResetTeamTrainingWheels},
    {"StoreTeamTrainingSettings", StoreTeamTrainingSettings},
};
// The empty "Nothing" step counts towards these 19, and so towards the progress total.
static_assert(sizeof(kNewGameSteps) / sizeof(kNewGameSteps[0]) == 19);

// Last season's winner of a continental cup as a club of the played nation, else 255.
uint8_t SeededCupHolder(int cup) {
    const int nation = SeasonCalendar.PlayedNation;
    if (nation < 0 || nation >= kTeamTableNations) return kNoCupHolder;
    return SeedCupWinner(HonoursSeed[static_cast<size_t>(nation)].data(), cup);
}

} // namespace

// Opening cash grows with rep except in division 4, where it is flat. A rep of 10 gives 5,000,000
// in division 0 and 2,250,000 in division 1; a division above 4 gives 0.
int32_t InitialClubBalance(int16_t division, int16_t rep) {
    switch (division) {
        case 0: return rep * 500000;
        case 1: return rep * 100000 + 1250000;
        case 2: return rep * 75000 + 200000;
        case 3: return rep * 50000 + 120000;
        case 4: return 60000;
        default: return 0;
    }
}

// SeasonCalendar.PlayedNation must hold the chosen nation by the time the cup holders are seeded,
// and the later steps read it too.
void NewGameSetup() {
    // Nothing of an earlier game in this run may reach the new one.
    ClearGameDatabase();

    // ClearJobApplication takes no argument, so each manager is made current in turn;
    // CurrentManager is left at the last one.
    for (int16_t m = 1; m <= kHumanManagers; ++m) {
        CurrentManager = m;
        ClearJobApplication();
    }
    ProgressSteps.current = kNoProgress;
    NewsFilter.fill(0);
    SeasonCalendar.PoolTax = kPoolTaxAtStart;
    SeasonCalendar.TxLevy = kTxLevyAtStart;
    SeasonCalendar.InterestRate = kInterestRateAtStart;
    SeasonCalendar.SeasonNumber = 0;
    StartDate = kGameStartDate;
    ProgressSteps.total = kNoProgress;

    // Holder slot n takes cup n + 4 of the nation's honours seed.
    SeasonCalendar.CupHolder[2] = SeededCupHolder(6);
    SeasonCalendar.CupHolder[1] = SeededCupHolder(5);
    SeasonCalendar.CupHolder[0] = SeededCupHolder(4);

    // Has to come before RunSteps: InitialiseClubsAndDate reads the team file and CreateGameStep
    // the player file.
    LoadPlayerAndTeamFiles();

    for (MonthAward& award : MonthAwardWinners) award = {-1, 0xFFFF};
    SetPieceChoice.fill(-1);
    ClearStadiumPlannerState();

    SeedClubRankingList();

    RunSteps(kNewGameSteps, sizeof(kNewGameSteps) / sizeof(kNewGameSteps[0]));

    // These two run outside the counted sequence, so progress stands at 19 of 19 until
    // ResetProgressSteps.
    RunDayProcess("ResetSeasonFinances", ResetSeasonFinances);
    RunDayProcess("CarryBalanceForward", CarryBalanceForward);
    ResetProgressSteps();
    ClearCareerHistory();
    FreePlayerFileBuffer();
}

// Works in two passes: the first gives each club number its place in ClubMap, the second fills in
// the clubs' fields from the team file. Running out of either kind of record is a data error,
// raised before the map entry is written.
void InitialiseClubsAndDate() {
    const int16_t nation = SeasonCalendar.PlayedNation;
    // The map is made anew, so no record keeps anything of the clubs it held before.
    ClubRecords = {};
    SmallClubRecords = {};
    int16_t nextRecord = 0;
    int16_t nextSmall = 0;
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        const bool league = GetTeamFileNation(club) == nation && GetTeamFileDivision(club) < 5;
        if (league && nextRecord >= kClubRecordSlots)
            DataError("Error: InitialiseClubsAndDate(): club %d is more than the %d club records", club,
                      kClubRecordSlots);
        if (!league && nextSmall >= kSmallClubSlots)
            DataError("Error: InitialiseClubsAndDate(): club %d is more than the %d small club records", club,
                      kSmallClubSlots);
        // Each kind is numbered by its own counter. If clubs 0 and 2 are in the league and club 1
        // is not, they map to 0, 1 and kSmallClubMapBase + 0.
        ClubMap[static_cast<size_t>(club)] =
            league ? nextRecord++ : static_cast<int16_t>(kSmallClubMapBase + nextSmall++);
    }

    for (int16_t club = 0; club < kClubNumbers; ++club) {
        ClearClubBids(club);
        SetClubRep(club, GetTeamFileRep(club));
        const bool noClub = GetTeamFileTeamNumber(club) == kNoClubTeam;
        SetClubNation(club, noClub ? kNoNation : GetTeamFileNation(club));
        SetClubTeamwork(club, 60);
        SetClubSetPieces1(club, 60);
        SetClubSetPieces2(club, 60);
        SetClubSetPieces3(club, 60);
        SetClubContractClause(club, 0);
        SetClubFinancialClause(club, 0);
        SetClubHiringClause(club, 0);
        SetClubStadiumClause(club, 0);
        SetClubTarrowbyClause(club, 0);
        SetClubTrainingClause(club, 0);
        SetClubControl(club, 0);
// Each use sets a staff role and its contract to 0 for this club; ## pastes the role into both
// setter names.
#define TB_CLEAR_ROLE(Role)                                                                                  \
    SetClub##Role(club, 0);                                                                                  \
    SetClub##Role##Contract(club, 0);
        TB_CLEAR_ROLE(Coach)
        TB_CLEAR_ROLE(CoachGK)
        TB_CLEAR_ROLE(CoachDF)
        TB_CLEAR_ROLE(CoachMD)
        TB_CLEAR_ROLE(CoachFW)
        TB_CLEAR_ROLE(CoachYouth)
        TB_CLEAR_ROLE(YDO)
        TB_CLEAR_ROLE(Physio)
        TB_CLEAR_ROLE(Psycho)
        TB_CLEAR_ROLE(Dietition)
        TB_CLEAR_ROLE(Faith)
#undef TB_CLEAR_ROLE
        SetClubXcoord(club, GetTeamFileMapX(club));
        SetClubYcoord(club, GetTeamFileMapY(club));

        // An empty club number is a club of nation 32 whatever nation its record names (the nation
        // field cannot hold 32), so it never joins a league division nor gets a league balance.
        if (noClub) {
            SetClubBalance(club, 0);
            SetClubDivision(club, 6);
        } else if (GetTeamFileNation(club) == nation) {
            SetClubDivision(club, GetTeamFileDivision(club));
            // Division and rep are read back from the club, so both must be stored before this
            // line.
            SetClubBalance(club, InitialClubBalance(static_cast<int16_t>(GetClubDivision(club)),
                                                    static_cast<int16_t>(GetClubRep(club))));
        } else {
            SetClubBalance(club, 0);
            // Division 0 is used in the played nation as well, so a club's division means
            // something only together with its nation.
            SetClubDivision(club, 0);
        }
        SetDefaultStands(club);
    }

    ResetHonoursRoll();
    InitClubHistories();
    ResetWeeklyFinances();

    // Months count from 0, so this is Saturday 11 July 1998. Weekday is stored separately and must
    // agree with the date.
    SeasonCalendar.DayOfMonth = 11;
    SeasonCalendar.Month = 6;
    SeasonCalendar.Year = 1998;
    SeasonCalendar.Weekday = kSaturday;
}

// Managers count from 1 but their player records from 0, so manager 1 is player 0. Any other
// manager number is ignored. The club is found by its Control field, which must already name the
// manager; if none does, nothing changes.
void InstallHumanManager(int16_t manager, int16_t oldManager) {
    if (manager < 1 || manager > kHumanManagers) return;
    const auto own = static_cast<int16_t>(manager - 1);
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        if (GetClubNation(club) == kNoNation || GetClubControl(club) != manager) continue;
        SetPlayerAge(own, 14);
        if (GetClubTarrowbyClause(club)) {
            SetPlayerPosition(own, 5);
            SetPlayerTarrowby(own, 1);
        }
        SetPlayerManager(own, 1);
        SetPlayerNationality(own, SeasonCalendar.PlayedNation);
        SetPlayerClub(own, club);
        SetPlayerBRClause(own, 0);
        SetPlayerRRClause(own, 0);
        // A manager who is changing jobs keeps his training and experience. Otherwise training
        // starts from the age just set: 14 * 208 = 2912.
        if (ManagerJobChange != 1) {
            SetPlayerTraining(own, GetPlayerAge(own) * 208);
            SetPlayerExp(own, 15);
        }
        // A negative oldManager means there is nobody to release, and a manager must not release
        // his own record, which was attached to the club just above.
        if (oldManager < 0 || oldManager == own) continue;
        SetPlayerClub(oldManager, 255);
        SetPlayerCaretaker(oldManager, 0);
        SetPlayerTarrowby(oldManager, 0);
        // An unattached manager's wage names the club that let him go.
        SetPlayerReleasedBy(oldManager, club);
    }
}

// Closes the old season first, while DayNo still holds its last value, and then builds the new one
// through RunSteps.
void NewSeason() {
    // A final that was never played would leave one division a club short and another a club over.
    RunDayProcess("SettleUnplayedPlayOffFinals", SettleUnplayedPlayOffFinals);
    ++SeasonCalendar.SeasonNumber;
    RunDayProcess("SkimRichClubs", SkimRichClubs);
    RunDayProcess("PaySponsorship", PaySponsorship);
    RunDayProcess("UpdateClubStadiums", UpdateClubStadiums);
    RunDayProcess("EndOfSeasonSquads", EndOfSeasonSquads);

    RunDayProcess("ResetMoneyPool", ResetMoneyPool);

    RunDayProcess("TBX_ClearHumanSales", TBX_ClearHumanSales);
    RunDayProcess("TBX_ClearHumanOffers", TBX_ClearHumanOffers);
    RunDayProcess("TBX_ClearTodaysBids", TBX_ClearTodaysBids);

    // DayNo goes back to 0 only after the progress total is set and polled, but before
    // ShiftHonoursRoll, so all the steps work with the new season's day 0.
    RunSteps(kNewSeasonSteps, sizeof(kNewSeasonSteps) / sizeof(kNewSeasonSteps[0]),
             [] { SeasonCalendar.DayNo = 0; });

    ResetProgressSteps();
    RunDayProcess("ResetSeasonFinances", ResetSeasonFinances);
    RunDayProcess("CarryBalanceForward", CarryBalanceForward);
}
