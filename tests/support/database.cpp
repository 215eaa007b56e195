/*
 * Builds the game database that the tests run on. ResetDatabaseState brings the shared globals to
 * a known start, after which the Add functions hand out player numbers and club slots in order and
 * fill the records. Full players must all be made before the first extra player. The profile
 * helpers write rows of shared tables, so players pointing at the same row change together.
 */
#include "support/database.h"

#include "database/attributes.h"
#include "database/career.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/handover.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/tactics.h"
#include "database/texts.h"
#include "menus/matchlaunch.h"
#include "menus/menucont.h"
#include "menus/screens/matchday.h"
#include "menus/screens/postmatch.h"
#include "menus/screens/shootouttakers.h"
#include "predict/menucalls.h"
#include "predict/predict.h"
#include "predict/scoreflash.h"
#include "query/fixtures.h"
#include "season/awards.h"
#include "season/clubnumbers.h"
#include "season/cups.h"
#include "season/finance.h"
#include "season/fixtures.h"
#include "season/honours.h"
#include "season/leaguefixtures.h"
#include "season/leaguetable.h"
#include "season/managers.h"
#include "season/matchday.h"
#include "season/matchprep.h"
#include "season/matchsides.h"
#include "season/nationalsquads.h"
#include "season/newgame.h"
#include "season/screenhooks.h"
#include "season/seasondrivers.h"
#include "season/squadlist.h"
#include "season/stadiums.h"
#include "season/staffmarket.h"
#include "season/textmess.h"
#include "season/training.h"
#include "season/traininghistory.h"
#include "season/transferlog.h"

namespace {

// The next free record in each club table; both go back to 0 with the database, or a long run of
// tests would use up the slots.
int g_nextClubSlot = 0;
int g_nextSmallSlot = 0;

} // namespace

// Clearing comes first, so that the starting values set below it stand.
void ResetDatabaseState() {
    // What a new game clears, then the rest of the state tests share.
    ClearGameDatabase();
    g_nextClubSlot = 0;
    g_nextSmallSlot = 0;

    SeasonCalendar = {};
    SeasonCalendar.DayOfMonth = 11;
    SeasonCalendar.Month = 6;
    SeasonCalendar.Year = 1998;
    // The holders start at 255 because 0 is a usable club number.
    SeasonCalendar.CupHolder = {255, 255, 255};
    SeasonCalendar.TxLevy = 17;
    SeasonCalendar.PoolTax = 17;
    SeasonCalendar.InterestRate = 1;

    StartDate = kGameStartDate;
    ProgressSteps = {kNoProgress, kNoProgress};

    FixtureTable.fill(EmptyFixtureRecord());
    ClubRankingList.fill(-1);
    for (HonoursEntry& e : HonoursRoll) {
        e.fill(0);
        // Bytes 0 to 2 x kHonoursTitleSlots, the last included, mean "no honour"; the rest of the
        // entry stays 0.
        for (int b = 0; b < 2 * kHonoursTitleSlots + 1; ++b) e[static_cast<size_t>(b)] = kNoHonour;
    }
    for (auto& round : RoundRobinTable) round.fill(-1);
    ClubsInDivision = 0;
    SquadList.fill(-1);
    SquadCount = SquadKeepers = SquadDefenders = SquadMidfielders = SquadForwards = 0;
    SquadManager = kNoClubManager;

    SurnameTable = {};
    SetNewsParams(-1, -1, -1, -1, -1, -1, -1, -1, -1);
    NewsFilter = {};

    TeamFile = {};
    StaffMarket = {};
    for (MonthAward& award : MonthAwardWinners) award = {0, 0};
    ResetTrainingHistory();
    for (TransferLogRecord& r : TransferLog) r = {};
    JobApplication.fill({-1, -1, -1});
    ClearStadiumPlans();
    ClearStadiumPlannerState();
    SetPieceChoice.fill(-1);
    TeamTrainingPlan = {};
    // As the program starts: a test that chose an empty custom tactic must not hand it to a later match.
    HumanTacticNumber = 0;
    HumanTacticOption = 0;
    CustomTactics = {};
    ResetTeamTrainingWheels();
    TeamTrainingFirstEntry = 1;
    TrainingWheelRoundRobin = 0;
    SquadTrainingTable.fill({0xFFFF, 0, 0});
    BusyPointerDepth = 0;
    HumanFixtureCompetition = -1;
    HumanFixtureDivision = -1;
    MatchHomeGoals = MatchAwayGoals = MatchHomeShootOutGoals = MatchAwayShootOutGoals = 0;
    FirstLegHomeGoals = FirstLegAwayGoals = MatchAggregateRule = 0;
    MatchExtraTimeRule = MatchPenaltyRule = 0;
    MatchAttendance = 0;
    HomeCrowdShare = 0;
    MatchPlayedIn3D = false;
    MatchPresentation = 0;
    PostMatchFlags = 0;
    TextMatchLive = 0;
    // The hooks are emptied before the install, so one that a test set does not survive where the
    // install leaves it alone.
    SetScreenHooks({});
    InstallScreenHooks();
    // A test's matches are quiet unless it installs the menu system's calls and the commentary file
    // the watched match needs.
    SetMatchMenuCalls({});
    InstallMatchDayScreen();
    InstallPostMatchScreens();
    InstallShootOutTakersScreen();
    MatchDayHomeClub = MatchDayAwayClub = MatchDayCompetition = -1;
    ManagerJobChange = 0;
    CurrentManager = 1;

    ResetEnterGameInfo();
    // -1 marks an empty place, since 0 is a real player number.
    for (auto& side : MatchLineUp) side.fill(-1);
    MatchTactics = {};
    ResetMatchState();
    ScoreFlashes = {};
    ScoreFlashCount = 0;
    TickerMatchCount = 0;
}

namespace {

// Sets only the fields that full and extra players share; AddFullPlayer adds the rest itself.
void FillPlayer(int16_t p, const PlayerShape& want) {
    Write(PlayerPermRecords[p], kPermSurname, static_cast<uint32_t>(want.surname));
    SetPlayerInitial(p, want.initial);
    SetPlayerPosition(p, want.position);
    SetPlayerAge(p, want.age);
    SetPlayerClub(p, want.club);
    SetPlayerNationality(p, want.nationality);
    SetPlayerPhysicalStats(p, want.physicalStats);
    SetPlayerAbilityStats(p, want.abilityStats);
    SetPlayerAbilityCurve(p, want.abilityCurve);
    SetPlayerShirt(p, want.shirt);
}

} // namespace

int16_t AddFullPlayer(const PlayerShape& want) {
    // With 5 full players and 1 extra, a new full player would get number 5, which the extra
    // already holds. The check only reports this; the function still goes on.
    EXPECT_EQ(FullPlayerCount, PlayerTotal) << "full players are made before extra players";
    auto p = static_cast<int16_t>(FullPlayerCount);
    FullPlayerCount = static_cast<uint16_t>(p + 1);
    PlayerTotal = FullPlayerCount;
    // Each cup gets 255, because a 0 would name club 0.
    for (int cup = 0; cup < kCupCount; ++cup) SetPlayerCupTied(p, 255, cup);
    FillPlayer(p, want);
    SetPlayerWage(p, want.wage);
    SetPlayerMorale(p, want.morale);
    SetPlayerFitness(p, want.fitness);
    SetPlayerContract(p, want.contract);
    SetPlayerRep(p, want.reputation);
    return p;
}

// The number follows the last player of either kind, and FullPlayerCount stays as it is. Wage,
// morale, fitness, contract and reputation in the shape are ignored here.
int16_t AddExtraPlayer(const PlayerShape& want) {
    auto p = static_cast<int16_t>(PlayerTotal);
    PlayerTotal = static_cast<uint16_t>(p + 1);
    FillPlayer(p, want);
    return p;
}

namespace {

void FillClub(int16_t club, const ClubShape& want) {
    SetClubNation(club, want.nation);
    SetClubDivision(club, want.division);
    SetClubRep(club, want.rep);
    SetClubBalance(club, want.balance);
}

} // namespace

void AddClub(int16_t club, const ClubShape& want) {
    // A failed assertion returns at once, so the club stays unmapped and no slot beyond the table
    // is used.
    ASSERT_LT(g_nextClubSlot, kClubRecordSlots);
    // The map entry must exist before FillClub, whose setters are given the club number and not
    // the slot. Slots go by order of adding: clubs 10, 11 and 200, added first, take 0, 1 and 2.
    ClubMap[club] = static_cast<int16_t>(g_nextClubSlot++);
    FillClub(club, want);
}

void AddSmallClub(int16_t club, const ClubShape& want) {
    ASSERT_LT(g_nextSmallSlot, kSmallClubSlots);
    // Small clubs share ClubMap with the others; adding kSmallClubMapBase to the slot tells the
    // two tables apart.
    ClubMap[club] = static_cast<int16_t>(kSmallClubMapBase + g_nextSmallSlot++);
    FillClub(club, want);
}

// Fills the same row of both tables, so a player whose physical and ability rows are this one has
// every such stat equal to the value.
void SetFlatProfile(int32_t row, uint8_t value) {
    AbilityProfileTable[static_cast<size_t>(row)].fill(value);
    PhysicalProfileTable[static_cast<size_t>(row)].fill(value);
}

// Replaces the whole row and points the player at it. Any other player on that row changes too, so
// callers that need distinct personalities must pass distinct rows.
void GivePersonality(int16_t player, int32_t row, const std::array<uint8_t, 7>& stats) {
    PersonalityProfileTable[static_cast<size_t>(row)] = stats;
    Write(PlayerPermRecords[static_cast<size_t>(player)], kPermPersonalityStats, static_cast<uint32_t>(row));
}

void GiveTemper(int16_t player, int32_t row, uint8_t greed, uint8_t loyalty, uint8_t spirit) {
    // Greed, loyalty and spirit are entries 1 to 3; the other four become 0, which wipes a
    // leadership or outlook given to that row earlier.
    GivePersonality(player, row, {0, greed, loyalty, spirit, 0, 0, 0});
}
