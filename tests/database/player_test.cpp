/*
 * Checks the packed player records through their setters and getters: how a value is brought into
 * range, which bits it lands in and what a bad player number leads to. Players below
 * FullPlayerCount have a full record, those after them a short extra record, and both kinds have a
 * permanent record. Tables of setters, getters and expected values drive a few shared loops.
 * Further tests cover the walk over a club's players with its separate copy of the clubs, morale,
 * ageing and the exact bytes of filled records.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "database/gamedate.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "support/accessors.h"
#include "support/database.h"
#include "support/fatal.h"
#include "support/host.h"

namespace {

// Builds an expected message from the same format string for one or two numbers. Messages with a
// single %d are given a dummy second argument, which snprintf ignores.
std::string Format(const char* format, int a, int b) {
    char text[200];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

class PlayerRecordTest : public DatabaseTest {};

// Each setter's rule, on a full player with a wage.
const RuleCase kRuleCases[] = {
    {"sale status flag", SetPlayerSaleStatus, GetPlayerSaleStatus, 5, 1},
    {"sale status odd negative", SetPlayerSaleStatus, GetPlayerSaleStatus, -1, 1},
    {"sale status even negative", SetPlayerSaleStatus, GetPlayerSaleStatus, -2, 0},
    {"physical clamp low", SetPlayerPhysicalStats, GetPlayerPhysicalStats, -5, 0},
    {"physical clamp high", SetPlayerPhysicalStats, GetPlayerPhysicalStats, 250, 249},
    {"ability clamp high", SetPlayerAbilityStats, GetPlayerAbilityStats, 300, 249},
    {"ability split", SetPlayerAbilityStats, GetPlayerAbilityStats, 201, 201},
    {"ability clamp low", SetPlayerAbilityStats, GetPlayerAbilityStats, -1, 0},
    {"curve clamp", SetPlayerAbilityCurve, GetPlayerAbilityCurve, 250, 249},
    {"career goals clamp", SetPlayerCareerGoals, GetPlayerCareerGoals, 1024, 1023},
    {"career goals kept", SetPlayerCareerGoals, GetPlayerCareerGoals, 700, 700},
    {"age 0 outside", SetPlayerAge, GetPlayerAge, 64, 0},
    {"age negative", SetPlayerAge, GetPlayerAge, -1, 0},
    {"age top", SetPlayerAge, GetPlayerAge, 63, 63},
    {"career apps clamp", SetPlayerCareerApps, GetPlayerCareerApps, 2048, 2047},
    {"dispoints clamp", SetPlayerDisp, GetPlayerDispoints, 32, 31},
    {"initial 0 outside", SetPlayerInitial, GetPlayerInitial, 27, 0},
    {"initial top", SetPlayerInitial, GetPlayerInitial, 26, 26},
    {"brclause flag", SetPlayerBRClause, GetPlayerBRClause, 3, 1},
    {"rrclause odd negative", SetPlayerRRClause, GetPlayerRRClause, -3, 1},
    {"int duty flag", SetPlayerIntDuty, GetPlayerIntDuty, 5, 1},
    {"int duty even negative", SetPlayerIntDuty, GetPlayerIntDuty, -2, 0},
    {"perf halved", SetPlayerPerf, GetPlayerPerf, 99, 98},
    {"perf clamp", SetPlayerPerf, GetPlayerPerf, 300, 100},
    {"perf negative", SetPlayerPerf, GetPlayerPerf, -7, 0},
    {"perf odd low", SetPlayerPerf, GetPlayerPerf, 1, 0},
    {"txlist", SetPlayerTxList, GetPlayerTxList, 5, 1},
    {"txreq flag", SetPlayerTxReq, GetPlayerTxReq, 2, 1},
    {"goals clamp", SetPlayerGoals, GetPlayerGoals, 128, 127},
    {"tarrowby flag", SetPlayerTarrowby, GetPlayerTarrowby, 2, 1},
    {"apps clamp", SetPlayerApps, GetPlayerApps, -1, 0},
    {"manager flag", SetPlayerManager, GetPlayerManager, 7, 1},
    {"contract clamp", SetPlayerContract, GetPlayerContract, 61, 60},
    {"fatigue clamp", SetPlayerFatigue, GetPlayerFatigue, 100, 60},
    {"fitness clamp", SetPlayerFitness, GetPlayerFitness, -1, 0},
    {"caps clamp", SetPlayerCaps, GetPlayerCaps, 200, 127},
    {"int goals clamp", SetPlayerIntGoals, GetPlayerIntGoals, 128, 127},
    {"wage clamp", SetPlayerWage, GetPlayerWage, 2001, 2000},
    {"wage kept", SetPlayerWage, GetPlayerWage, 1500, 1500},
    {"shirt top", SetPlayerShirt, GetPlayerShirt, 16, 16},
    {"experience clamp", SetPlayerExp, GetPlayerExperience, 64, 63},
    {"morale clamp", SetPlayerMorale, GetPlayerMorale, 61, 60},
    {"loan list flag", SetPlayerLoanList, GetPlayerLoanList, 1, 1},
    {"suspension clamp", SetPlayerSuspension, GetPlayerSusp, 8, 7},
    {"club clamp high", SetPlayerClub, GetPlayerClub, 300, 255},
    {"club clamp low", SetPlayerClub, GetPlayerClub, -4, 0},
    {"reputation clamp", SetPlayerRep, GetPlayerReputation, 64, 63},
    {"recuring injury flag", SetPlayerRecuringInjury, GetPlayerRecuringInjury, 1, 1},
    {"caretaker flag", SetPlayerCaretaker, GetPlayerCaretaker, 9, 1},
    {"training clamp", SetPlayerTraining, GetPlayerTraining, 4096, 4095},
    {"loan flag", SetPlayerLoanFlag, GetPlayerOnLoan, 2, 1},
    {"banwait clamps rather than flags", SetPlayerBanwait, GetPlayerBanwait, -1, 0},
    {"banwait clamp high", SetPlayerBanwait, GetPlayerBanwait, 2, 1},
    {"captain odd negative", SetPlayerCaptain, GetPlayerCaptain, -1, 1},
    {"injury flag", SetPlayerInjFlag, GetPlayerInFlag, 4, 1},
    {"side 0 outside", SetPlayerSide, GetPlayerSide, 4, 0},
    {"side top", SetPlayerSide, GetPlayerSide, 3, 3},
    {"position 0 outside", SetPlayerPosition, GetPlayerPosition, 14, 0},
    {"position forward", SetPlayerPosition, GetPlayerPosition, 12, 12},
    {"bid count low bits", SetPlayerBidCount, GetPlayerBidCount, 512, 0},
    {"bid count wraps", SetPlayerBidCount, GetPlayerBidCount, 513, 1},
    {"bid count negative", SetPlayerBidCount, GetPlayerBidCount, -1, 511},
    {"nationality 0 outside", SetPlayerNationality, GetPlayerNationality, 103, 0},
    {"nationality named", SetPlayerNationality, GetPlayerNationality, 95, 95},
};

TEST_F(PlayerRecordTest, EachSetterBringsItsValueIntoRange) {
    // Four kinds of rule appear in the table. Clamped fields stop at their limits. Flags turn
    // values above 1 into 1 but keep the lowest bit of a negative one, so -1 gives 1 and -2 gives
    // 0. Age, initial, side, position and nationality fall back to 0 when out of range. The bid
    // count keeps nine bits, so 513 becomes 1 and -1 becomes 511. Performance is stored halved and
    // reads back even: 99 gives 98.
    ExpectSetterRules(kRuleCases, AddFullPlayer({.position = 7}));
}

// Flag setters warn about a value above 1 (before storing 1) with the value and the player.
struct WarningCase {
    Setter set;
    // Holds the value and the player number as its two placeholders, in that order.
    const char* warning; // null: a silent flag
};

// Banwait and the transfer list are missing here on purpose of their rules: the first clamps
// without being a flag, and the second has its own refusals, checked further down.
const WarningCase kFlagWarnings[] = {
    {SetPlayerSaleStatus, "Trying excessive Sale Status with player: '%d,%d'"},
    {SetPlayerBRClause, "Trying excessive brclause with player: '%d,%d'"},
    {SetPlayerRRClause, "Trying excessive rrclause with player: '%d,%d'"},
    {SetPlayerIntDuty, "Trying excessive int duty with player: '%d,%d'"},
    {SetPlayerTxReq, "Trying excessive txreq with player: '%d,%d'"},
    {SetPlayerLoanList, "Trying excessive loanlist with player: '%d,%d'"},
    {SetPlayerLoanFlag, "Trying excessive loanflag with player: '%d,%d'"},
    {SetPlayerInjFlag, "Trying excessive injflag with player: '%d,%d'"},
    {SetPlayerTarrowby, nullptr},
    {SetPlayerManager, nullptr},
    {SetPlayerRecuringInjury, nullptr},
    {SetPlayerCaretaker, nullptr},
    {SetPlayerCaptain, nullptr},
};

TEST_F(PlayerRecordTest, FlagSettersWarnAboutValuesAboveOne) {
    // Uses up number 0, so the player under test is 1 and a message that mixes up its two numbers,
    // or always prints 0, is noticed.
    AddFullPlayer();
    int16_t p = AddFullPlayer();
    for (const WarningCase& c : kFlagWarnings) {
        // The captured output ends in a newline that the format strings do not contain. For a
        // silent flag the expected output is empty.
        std::string expected = c.warning ? Format(c.warning, 5, p) + "\n" : "";
        EXPECT_EQ(CaptureOutput([&] { c.set(p, 5); }), expected);
        // A negative value is stored by its lowest bit without a warning; the warning is tied to
        // values above 1, not to all values that are changed.
        EXPECT_EQ(CaptureOutput([&] { c.set(p, -2); }), "");
        EXPECT_EQ(CaptureOutput([&] { c.set(p, 1); }), "");
    }
}

TEST_F(PlayerRecordTest, IntDutyWarnsThenSetsAndClearsQuietly) {
    int16_t p = AddFullPlayer();
    EXPECT_EQ(CaptureOutput([&] { SetPlayerIntDuty(p, 5); }),
              "Trying excessive int duty with player: '5,0'\n");
    EXPECT_EQ(GetPlayerIntDuty(p), 1);
    EXPECT_EQ(CaptureOutput([&] { SetPlayerIntDuty(p, -2); }), "");
    EXPECT_EQ(GetPlayerIntDuty(p), 0);
}

TEST_F(PlayerRecordTest, ReserveAndExtraPlayersStayOffTheTransferList) {
    // A wage of 0 is what makes a full player a reserve. The fixture's usual player has a wage, so
    // it is taken away here.
    int16_t reserve = AddFullPlayer({.wage = 0});
    int16_t extra = AddExtraPlayer();
    EXPECT_EQ(CaptureOutput([&] { SetPlayerTxList(reserve, 1); }),
              "Trying to put reserve player on tx list: '1,0'\n");
    EXPECT_EQ(GetPlayerTxList(reserve), 0);
    // Taking a reserve off the list is allowed without a word; the refusal concerns a value that
    // would put him on it.
    EXPECT_EQ(CaptureOutput([&] { SetPlayerTxList(reserve, 0); }), "");
    // The message shows 1 although 3 was passed: the flag rule runs before the refusal. The second
    // number is the extra player's own number, 1, because one full player precedes him.
    EXPECT_EQ(CaptureOutput([&] { SetPlayerTxList(extra, 3); }),
              "Trying to put fixed player on tx list: '1,1'\n");
    EXPECT_EQ(GetPlayerTxList(extra), 0);
}

TEST_F(PlayerRecordTest, NationalitiesWithoutANameAreKeptWithAWarning) {
    int16_t p = AddFullPlayer();
    EXPECT_EQ(CaptureOutput([&] { SetPlayerNationality(p, 95); }), "");
    // 96 and 102 are the ends of the range that is stored without having a name. The value is kept
    // and read back as given, unlike 103, which the setter replaces by 0.
    for (int n : {96, 102}) {
        EXPECT_EQ(CaptureOutput([&] { SetPlayerNationality(p, n); }),
                  "Warning: nationality " + std::to_string(n) + " of player 0 has no name\n");
        EXPECT_EQ(GetPlayerNationality(p), n);
    }
}

TEST_F(PlayerRecordTest, AManagerKeepsThePositionHePlayed) {
    int16_t full = AddFullPlayer({.position = 7});
    int16_t extra = AddExtraPlayer({.position = 3});
    // For a full player, position 13 is not stored as a position: it sets the manager flag and
    // leaves the 7 in place. Code that wants to know whether he manages must ask
    // GetPlayerPositionOrManager, since GetPlayerPosition still says 7.
    SetPlayerPosition(full, 13);
    EXPECT_EQ(GetPlayerManager(full), 1);
    EXPECT_EQ(GetPlayerPosition(full), 7);
    EXPECT_EQ(GetPlayerPositionOrManager(full), 13);
    // An extra record has no manager flag, so here 13 goes into the position field itself and the
    // old position 3 is lost. GetPlayerPositionOrManager hides the difference and answers 13 for
    // both.
    SetPlayerPosition(extra, 13);
    EXPECT_EQ(GetPlayerPosition(extra), 13);
    EXPECT_EQ(GetPlayerManager(extra), 0);
    EXPECT_EQ(GetPlayerPositionOrManager(extra), 13);
}

TEST_F(PlayerRecordTest, SuspensionCountsOnlyOnceTheBanHasStarted) {
    int16_t p = AddFullPlayer();
    int16_t extra = AddExtraPlayer();
    SetPlayerSuspension(p, 3);
    EXPECT_EQ(IsPlayerUnderSusp(p), 3);
    // With banwait set, the ban of 3 is still stored but has not begun, so the player counts as
    // available. An extra player cannot be banned and answers 0.
    SetPlayerBanwait(p, 1);
    EXPECT_EQ(IsPlayerUnderSusp(p), 0);
    EXPECT_EQ(IsPlayerUnderSusp(extra), 0);
}

TEST_F(PlayerRecordTest, CupTiedClubPerCup) {
    int16_t p = AddFullPlayer();
    int16_t extra = AddExtraPlayer({.club = 42});
    // The field is a full 16 bits wide, so 0xFFFF must come back unchanged. The cups not written
    // keep 255, the value a new player of the fixture starts with.
    SetPlayerCupTied(p, 12, 6);
    SetPlayerCupTied(p, 0xFFFF, 0);
    EXPECT_EQ(GetPlayerCupTied(p, 6), 12);
    EXPECT_EQ(GetPlayerCupTied(p, 0), 0xFFFF);
    for (int cup = 1; cup < 6; ++cup) EXPECT_EQ(GetPlayerCupTied(p, cup), 255);
    // An extra player has no cup fields: the write is dropped, and the getter answers with his
    // present club, 42, for the cup asked about.
    SetPlayerCupTied(extra, 3, 2);
    EXPECT_EQ(GetPlayerCupTied(extra, 2), 42);
}

TEST_F(PlayerRecordTest, LoanClubIsTheFirstLoanOfThePlayer) {
    int16_t p = AddFullPlayer();
    // Two loan entries name the same player. The lower one, 5, wins, so the club is 9 and the
    // entry at 7 is not reached.
    SetLoanPlayer(5, p);
    SetLoanClub(5, 9);
    SetLoanPlayer(7, p);
    SetLoanClub(7, 11);
    EXPECT_EQ(GetPlayerLoanClub(p), 9);
}

// Club 7's players sit among the first full players, at the end of them and among the extra players.
TEST_F(PlayerRecordTest, NextPlayerOfClubWalksFullThenExtraPlayers) {
    // The full players get numbers 0 to 20 and the extra ones 21 to 24, so club 7 is expected at
    // 0, 5, 10, 15, 17, 18, 20, 22 and 24. The uneven gaps, neighbours and a hit on the last full
    // player guard against a search that skips ahead in blocks.
    const int16_t fullClubs[] = {7, 8, 8, 8, 8, 7, 8, 8, 8, 8, 7, 8, 8, 8, 8, 7, 8, 7, 7, 8, 7};
    const int16_t extraClubs[] = {8, 7, 8, 7};
    std::vector<int16_t> expected;
    for (int16_t club : fullClubs) {
        const int16_t p = AddFullPlayer({.club = club});
        if (club == 7) expected.push_back(p);
    }
    for (int16_t club : extraClubs) {
        const int16_t p = AddExtraPlayer({.club = club});
        if (club == 7) expected.push_back(p);
    }
    std::vector<int16_t> walked;
    // The start number is itself examined, so the walk must go on from p + 1; passing p again
    // would return the same player for ever.
    for (int16_t p = NextPlayerOfClub(7, 0); p >= 0; p = NextPlayerOfClub(7, p + 1)) walked.push_back(p);
    EXPECT_EQ(walked, expected);
    // A negative start is treated as 0. The checks below start on a non-member, just before the
    // last full player, on the first extra player and behind the last player of all.
    EXPECT_EQ(NextPlayerOfClub(7, -5), 0);
    EXPECT_EQ(NextPlayerOfClub(7, 1), 5);
    EXPECT_EQ(NextPlayerOfClub(7, 19), 20);
    EXPECT_EQ(NextPlayerOfClub(7, 21), 22);
    EXPECT_EQ(NextPlayerOfClub(7, 25), -1);
    EXPECT_EQ(NextPlayerOfClub(9, 0), -1);
    // No player can have club -1, and the search says so with -1 rather than ending the run.
    EXPECT_EQ(NextPlayerOfClub(-1, 0), -1);
}

std::vector<int16_t> WalkClub(int32_t club) {
    std::vector<int16_t> walked;
    // Collects the whole membership of a club in rising player order. The comparisons that use it
    // therefore also check the order, not just the set of players.
    for (int16_t p = NextPlayerOfClub(club, 0); p >= 0; p = NextPlayerOfClub(club, p + 1))
        walked.push_back(p);
    return walked;
}

// Every writer of a club field, and what the walk then reads: the setter keeps the copy of the clubs
// in step, a raw write of the records needs the rebuild, and a change of the player counts (which
// moves players between the full and extra records) is seen by the walk itself.
TEST_F(PlayerRecordTest, TheClubWalkFollowsEveryWriterOfTheClubs) {
    const int16_t a = AddFullPlayer({.club = 7});
    const int16_t b = AddFullPlayer({.club = 8});
    const int16_t c = AddFullPlayer({.club = 8});
    const int16_t e = AddExtraPlayer({.club = 8});
    // The walk reads a separate copy of the club numbers, not the records. This check compares the
    // two, and the fixture's way of adding players must leave them equal.
    EXPECT_TRUE(PlayerClubShadowInStep());
    EXPECT_EQ(WalkClub(7), (std::vector<int16_t>{a}));

    SetPlayerClub(c, 7);
    SetPlayerClub(e, 7);
    EXPECT_EQ(WalkClub(7), (std::vector<int16_t>{a, c, e}));
    EXPECT_EQ(WalkClub(8), (std::vector<int16_t>{b}));
    // The clamped value has to reach the copy as well: a copy holding 300 would leave the player
    // out of the walk for club 255.
    SetPlayerClub(b, 300); // stored as 255
    EXPECT_EQ(WalkClub(255), (std::vector<int16_t>{b}));
    // Club 8 must come out empty: b has just moved to 255, and the ignored write for player -1
    // must not touch the copy either.
    SetPlayerClub(-1, 8); // ignored
    EXPECT_TRUE(WalkClub(8).empty());
    EXPECT_TRUE(PlayerClubShadowInStep());

    // Byte 30 of a full record and byte 2 of an extra record hold the club. Writing them directly
    // goes round SetPlayerClub, so the copy still has the old clubs until RebuildPlayerClubShadow
    // is called. Code that loads or edits records in bulk has to make that call.
    PlayerRecords[static_cast<size_t>(a)][30] = 9;
    ExtraPlayerRecords[0][2] = 9;
    EXPECT_FALSE(PlayerClubShadowInStep());
    RebuildPlayerClubShadow();
    EXPECT_TRUE(PlayerClubShadowInStep());
    EXPECT_EQ(WalkClub(9), (std::vector<int16_t>{a, e}));

    // Player c becomes the first extra player: his club is now the extra record's.
    FullPlayerCount = c;
    ExtraPlayerRecords[0][2] = 11;
    ExtraPlayerRecords[1][2] = 11;
    // No rebuild is called here: the walk itself notices the new count. It has to run before the
    // check below it, which then finds the copy up to date.
    EXPECT_EQ(WalkClub(11), (std::vector<int16_t>{c, e}));
    EXPECT_TRUE(PlayerClubShadowInStep());
    EXPECT_TRUE(WalkClub(7).empty());
}

// The squad fields read in one call are the getters' answers, for each kind of player a squad holds.
TEST_F(PlayerRecordTest, TheSquadFieldsAreTheGettersAnswers) {
    const int16_t plain = AddFullPlayer({.position = 7});
    const int16_t manager = AddFullPlayer({.position = 13});
    const int16_t playingManager = AddFullPlayer({.position = 4});
    // Marked as manager and as Tarrowby, this player has two answers: his role is 13, while his
    // position stays the 4 he plays in.
    SetPlayerManager(playingManager, 1);
    SetPlayerTarrowby(playingManager, 1);
    const int16_t injured = AddFullPlayer({.position = 0});
    SetPlayerInjFlag(injured, 1);
    const int16_t banned = AddFullPlayer();
    SetPlayerSuspension(banned, 3);
    const int16_t waiting = AddFullPlayer();
    SetPlayerSuspension(waiting, 2);
    SetPlayerBanwait(waiting, 1);
    // The reserve has no wage, and the extra player has no wage field at all; both must give 0.
    const int16_t reserve = AddFullPlayer({.wage = 0});
    const int16_t extra = AddExtraPlayer({.position = 9});
    for (int16_t p : {plain, manager, playingManager, injured, banned, waiting, reserve, extra}) {
        SCOPED_TRACE(p);
        const PlayerSquadFields f = GetPlayerSquadFields(p);
        EXPECT_EQ(f.role, GetPlayerPositionOrManager(p));
        // The position is the one played only for a player with the Tarrowby flag. Any other
        // manager gets 13 here too, even if a playing position is stored for him.
        EXPECT_EQ(f.position, GetPlayerTarrowby(p) ? GetPlayerPosition(p) : GetPlayerPositionOrManager(p));
        // For a manager who does not play, the remaining fields are not compared; callers should
        // not rely on them once the position is 13.
        if (f.position == 13) continue;
        EXPECT_EQ(f.injured, GetPlayerInFlag(p) != 0);
        EXPECT_EQ(f.suspension, IsPlayerUnderSusp(p));
        EXPECT_EQ(f.wage, p < FullPlayerCount ? GetPlayerWage(p) : 0);
    }
    EXPECT_EQ(GetPlayerSquadFields(manager).position, 13);
    EXPECT_EQ(GetPlayerSquadFields(playingManager).position, 4);
    EXPECT_EQ(GetPlayerSquadFields(banned).suspension, 3);
    EXPECT_EQ(GetPlayerSquadFields(waiting).suspension, 0);
    EXPECT_DATA_ERROR(GetPlayerSquadFields(-1), Format("Trying to get Position of neg player : '%d'", -1, 0));
}

TEST_F(PlayerRecordTest, NextPlayerOfClubBeyondTheRecordsEndsTheRun) {
    AddFullPlayer({.club = 1});
    // Claims one player more than the extra table can hold. Nobody has club 2, so the search runs
    // on to number FullPlayerCount + kMaxExtraPlayers, the first without a record, and must stop
    // there with an error instead of reading past the table.
    PlayerTotal = static_cast<uint16_t>(FullPlayerCount + kMaxExtraPlayers + 1);
    EXPECT_DATA_ERROR(NextPlayerOfClub(2, 0), Format("Trying to get Club of player beyond the last : '%d'",
                                                     FullPlayerCount + kMaxExtraPlayers, 0));
}

// Morale moves by a percentage of itself plus one, twice as far down for a player abroad.
struct MoraleCase {
    // Morale before the change, on the stored scale of 0 to 60.
    int32_t morale;
    int32_t percentage;
    int32_t nationality; // club 3 is of nation 4: nationality 15 shares its group, 3 does not
    int32_t expected;
};

TEST_F(PlayerRecordTest, MoraleChangesByPercentage) {
    AddClub(3, {.nation = 4});
    // The step is morale x percentage / 100 plus one. From 40, +10 percent gives 4 + 1, so 45, and
    // -10 percent gives 35. Abroad the percentage doubles for a fall: 8 + 1 makes 31. The extra
    // one lets a morale of 0 rise to 1. A percentage of 0 changes nothing, and the result is held
    // within 0 to 60.
    const MoraleCase cases[] = {
        {40, 10, 15, 45}, {40, -10, 15, 35}, {40, -10, 3, 31}, {0, 10, 15, 1},
        {60, 50, 15, 60}, {40, 0, 3, 40},    {0, -10, 15, 0},  {10, -100, 3, 0},
    };
    int16_t p = AddFullPlayer({.club = 3});
    for (const MoraleCase& c : cases) {
        SetPlayerNationality(p, c.nationality);
        SetPlayerMorale(p, c.morale);
        ChangePlayerMorale(p, c.percentage);
        EXPECT_EQ(GetPlayerMorale(p), c.expected) << c.morale << " " << c.percentage << " " << c.nationality;
    }
    // An extra player stores no morale. The change is ignored, and he keeps answering with the
    // fixed 60.
    int16_t extra = AddExtraPlayer();
    ChangePlayerMorale(extra, -50);
    EXPECT_EQ(GetPlayerMorale(extra), 60);
}

TEST_F(PlayerRecordTest, MoraleOfAClubWithoutARecordCountsAsNationZero) {
    // Club 255 has no club record, so its nation is taken as 0. Nationality 13 belongs to group 0
    // and counts as at home, which gives 40 - 5 = 35; counted as abroad he would fall to 31.
    int16_t p = AddFullPlayer({.club = 255, .nationality = 13, .morale = 40});
    ChangePlayerMorale(p, -10);
    EXPECT_EQ(GetPlayerMorale(p), 35);
}

TEST(NationalityGroups, CodesByGroup) {
    // Several nationalities can share one group, as 0, 13, 101 and 102 share group 0. A number
    // without a group of its own kind answers itself, and this holds even for 200, which is beyond
    // what a player record accepts.
    const std::pair<int, int> cases[] = {{0, 0},   {13, 0},  {101, 0}, {102, 0}, {10, 3},   {15, 4},
                                         {49, 9},  {33, 18}, {40, 25}, {60, 32}, {38, 36},  {58, 39},
                                         {51, 44}, {2, 2},   {45, 45}, {95, 95}, {200, 200}};
    for (auto [nationality, group] : cases) EXPECT_EQ(NationalityGroup(nationality), group) << nationality;
}

// What an extra player has of the full record.
struct ExtraCase {
    // Names the row in a failure message, since the getters run in a loop.
    const char* field;
    Getter get;
    int32_t expected;
};

TEST_F(PlayerRecordTest, ExtraPlayersAnswerFixedValues) {
    AddFullPlayer();
    int16_t e = AddExtraPlayer({.club = 99,
                                .position = 5,
                                .age = 12,
                                .physicalStats = 11,
                                .abilityStats = 222,
                                .abilityCurve = 33,
                                .initial = 7,
                                .shirt = 12});
    // The cases below are about extra players, so a fixture that numbered this one among the full
    // players would make them meaningless; the test stops at once in that case.
    ASSERT_EQ(e, FullPlayerCount); // the first extra player
    // The first rows are fields the extra record really has. Training is worked out from the age,
    // 12 x 208 = 2496. Contract 24, fitness 60, morale 60 and file id -1 are fixed answers, and
    // the other absent fields answer 0. Calculations that treat both kinds of player alike depend
    // on these values.
    const ExtraCase cases[] = {
        {"club", GetPlayerClub, 99},
        {"shirt", GetPlayerShirt, 12},
        {"initial", GetPlayerInitial, 7},
        {"physical", GetPlayerPhysicalStats, 11},
        {"ability", GetPlayerAbilityStats, 222},
        {"curve", GetPlayerAbilityCurve, 33},
        {"age", GetPlayerAge, 12},
        {"training", GetPlayerTraining, 12 * 208},
        {"contract", GetPlayerContract, 24},
        {"fitness", GetPlayerFitness, 60},
        {"morale", GetPlayerMorale, 60},
        {"file id", GetPlayerFileId, -1},
        {"sale status", GetPlayerSaleStatus, 0},
        {"career goals", GetPlayerCareerGoals, 0},
        {"career apps", GetPlayerCareerApps, 0},
        {"dispoints", GetPlayerDispoints, 0},
        {"perf", GetPlayerPerf, 0},
        {"txlist", GetPlayerTxList, 0},
        {"goals", GetPlayerGoals, 0},
        {"apps", GetPlayerApps, 0},
        {"manager", GetPlayerManager, 0},
        {"fatigue", GetPlayerFatigue, 0},
        {"caps", GetPlayerCaps, 0},
        {"int goals", GetPlayerIntGoals, 0},
        {"wage", GetPlayerWage, 0},
        {"experience", GetPlayerExperience, 0},
        {"susp", GetPlayerSusp, 0},
        {"reputation", GetPlayerReputation, 0},
        {"on loan", GetPlayerOnLoan, 0},
        {"in flag", GetPlayerInFlag, 0},
        {"position or manager", GetPlayerPositionOrManager, 5},
    };
    for (const ExtraCase& c : cases) EXPECT_EQ(c.get(e), c.expected) << c.field;
}

TEST_F(PlayerRecordTest, SettersOfFieldsAnExtraPlayerLacksChangeNothing) {
    AddFullPlayer();
    int16_t e = AddExtraPlayer({.club = 99, .age = 20, .shirt = 12});
    // Both records are saved, because a setter without the check for extra players could write
    // into either of them.
    ExtraPlayerRecord before = ExtraPlayerRecords[0];
    PlayerPermRecord permBefore = PlayerPermRecords[e];
    // SetPlayerTxList is not in this list because it does not stay quiet for an extra player: it
    // prints a refusal.
    const Setter setters[] = {
        SetPlayerSaleStatus,     SetPlayerCareerGoals, SetPlayerCareerApps, SetPlayerDisp,
        SetPlayerBRClause,       SetPlayerRRClause,    SetPlayerIntDuty,    SetPlayerPerf,
        SetPlayerTxReq,          SetPlayerGoals,       SetPlayerTarrowby,   SetPlayerApps,
        SetPlayerManager,        SetPlayerContract,    SetPlayerFatigue,    SetPlayerFitness,
        SetPlayerCaps,           SetPlayerIntGoals,    SetPlayerWage,       SetPlayerExp,
        SetPlayerMorale,         SetPlayerLoanList,    SetPlayerSuspension, SetPlayerRep,
        SetPlayerRecuringInjury, SetPlayerCaretaker,   SetPlayerTraining,   SetPlayerLoanFlag,
        SetPlayerBanwait,        SetPlayerCaptain,     SetPlayerInjFlag,    SetPlayerFileId,
    };
    // 1 is within range for all of these setters, so an unchanged record comes from the player's
    // kind and not from a value being corrected to 0.
    for (Setter set : setters) set(e, 1);
    EXPECT_EQ(ExtraPlayerRecords[0], before);
    EXPECT_EQ(PlayerPermRecords[e], permBefore);
    EXPECT_EQ(GetPlayerWage(e), 0);
    EXPECT_EQ(GetPlayerMorale(e), 60);
}

// An extra player's age runs through 3 .. 18 with the seasons; a manager's stands still.
struct AgeCase {
    // 13 marks a manager, whose age is left alone; any other position follows the seasons.
    int32_t position;
    int32_t age;
    // Number of seasons since the start; it is added to the stored age when the age is read, so
    // nothing in the record changes from year to year.
    int16_t season;
    int32_t expected;
};

TEST_F(PlayerRecordTest, ExtraPlayersAgeByTheSeasonAndNeverAgeOut) {
    AddFullPlayer();
    int16_t e = AddExtraPlayer();
    // The record stores age - 3 in six bits, and reading gives (stored + season) % 16 + 3. Age 10
    // in season 6 is (7 + 6) % 16 + 3 = 16; age 18 in season 1 is 16 % 16 + 3 = 3. Age 0 is stored
    // as 61, which reads as 13 + 3 = 16. Age 64 is first turned into 0 and ends the same way.
    const AgeCase cases[] = {
        {5, 18, 0, 18}, {5, 18, 1, 3},   {5, 3, 0, 3},  {5, 3, 15, 18},  {5, 10, 6, 16}, {5, 0, 0, 16},
        {5, 64, 0, 16}, {5, 5, 300, 17}, {5, 20, 0, 4}, {13, 40, 5, 40}, {13, 3, 9, 3},
    };
    for (const AgeCase& c : cases) {
        SetPlayerPosition(e, c.position);
        SetPlayerAge(e, c.age);
        SeasonCalendar.SeasonNumber = c.season;
        EXPECT_EQ(GetPlayerAge(e), c.expected) << c.position << " " << c.age << " " << c.season;
        // Training follows the age as read, not as stored, so it moves with the season too. It is
        // computed and never cut to the 4095 limit of a full player's field: a manager aged 40
        // gives 8320.
        EXPECT_EQ(GetPlayerTraining(e), c.expected * 208);
    }
}

// The bits a field owns: a setter changes these and nothing else of the player's records.
struct Bits {
    int record; // 0 PlayerRecord, 1 PlayerPermRecord, 2 ExtraPlayerRecord
    int byte;
    // Counted from the lowest bit of that byte and may exceed 7: byte 10, bit 13 is bit 5 of byte
    // 11.
    int bit;
    int width;
    // The raw bits, which differ from the value passed in when a field is scaled: performance 100
    // is stored as 50.
    uint32_t high; // stored by the high value
};

struct IsolationCase {
    const char* field;
    Setter set;
    // The largest value the field takes, or for the extra player's age the one whose code has all
    // bits set.
    int32_t highValue;
    int32_t lowValue; // stores 0
    // More than one entry when a setter touches separate places.
    std::vector<Bits> bits;
};

// Two rows own two places. Ability is split: 249 / 8 = 31 goes into the full record, and the
// remainder 1 into three bits of the permanent record, so both must be written together. Setting a
// wage also clears bit 1 of byte 4. Side, position, bid count and nationality lie in the permanent
// record, which is record 1.
const IsolationCase kFullIsolation[] = {
    {"sale status", SetPlayerSaleStatus, 1, 0, {{0, 4, 0, 1, 1}}},
    {"file id", SetPlayerFileId, 0xFFFF, 0, {{0, 8, 0, 16, 0xFFFF}}},
    {"physical", SetPlayerPhysicalStats, 249, 0, {{0, 10, 0, 8, 249}}},
    {"ability", SetPlayerAbilityStats, 249, 0, {{0, 10, 8, 5, 31}, {1, 0, 16, 3, 1}}},
    {"curve", SetPlayerAbilityCurve, 249, 0, {{0, 10, 13, 8, 249}}},
    {"career goals", SetPlayerCareerGoals, 1023, 0, {{0, 10, 21, 10, 1023}}},
    {"age", SetPlayerAge, 63, 0, {{0, 14, 0, 6, 63}}},
    {"career apps", SetPlayerCareerApps, 2047, 0, {{0, 14, 6, 11, 2047}}},
    {"dispoints", SetPlayerDisp, 31, 0, {{0, 14, 17, 5, 31}}},
    {"initial", SetPlayerInitial, 26, 0, {{0, 14, 22, 5, 26}}},
    {"brclause", SetPlayerBRClause, 1, 0, {{0, 14, 27, 1, 1}}},
    {"rrclause", SetPlayerRRClause, 1, 0, {{0, 14, 28, 1, 1}}},
    {"int duty", SetPlayerIntDuty, 1, 0, {{0, 14, 29, 1, 1}}},
    {"perf", SetPlayerPerf, 100, 0, {{0, 18, 0, 6, 50}}},
    {"txlist", SetPlayerTxList, 1, 0, {{0, 18, 6, 1, 1}}},
    {"txreq", SetPlayerTxReq, 1, 0, {{0, 18, 7, 1, 1}}},
    {"goals", SetPlayerGoals, 127, 0, {{0, 18, 8, 7, 127}}},
    {"tarrowby", SetPlayerTarrowby, 1, 0, {{0, 18, 15, 1, 1}}},
    {"apps", SetPlayerApps, 127, 0, {{0, 18, 16, 7, 127}}},
    {"manager", SetPlayerManager, 1, 0, {{0, 18, 23, 1, 1}}},
    {"contract", SetPlayerContract, 60, 0, {{0, 18, 24, 6, 60}}},
    {"fatigue", SetPlayerFatigue, 60, 0, {{0, 22, 0, 6, 60}}},
    {"fitness", SetPlayerFitness, 60, 0, {{0, 22, 6, 6, 60}}},
    {"caps", SetPlayerCaps, 127, 0, {{0, 22, 12, 7, 127}}},
    {"int goals", SetPlayerIntGoals, 127, 0, {{0, 22, 19, 7, 127}}},
    {"wage", SetPlayerWage, 2000, 0, {{0, 26, 0, 11, 2000}, {0, 4, 1, 1, 0}}}, // and clears a release's mark
    {"shirt", SetPlayerShirt, 16, 0, {{0, 26, 11, 5, 16}}},
    {"experience", SetPlayerExp, 63, 0, {{0, 26, 16, 6, 63}}},
    {"morale", SetPlayerMorale, 60, 0, {{0, 26, 22, 6, 60}}},
    {"loan list", SetPlayerLoanList, 1, 0, {{0, 26, 28, 1, 1}}},
    {"susp", SetPlayerSuspension, 7, 0, {{0, 26, 29, 3, 7}}},
    {"club", SetPlayerClub, 255, 0, {{0, 30, 0, 8, 255}}},
    {"reputation", SetPlayerRep, 63, 0, {{0, 30, 8, 6, 63}}},
    {"recuring injury", SetPlayerRecuringInjury, 1, 0, {{0, 30, 14, 1, 1}}},
    {"caretaker", SetPlayerCaretaker, 1, 0, {{0, 30, 15, 1, 1}}},
    {"training", SetPlayerTraining, 4095, 0, {{0, 30, 16, 12, 4095}}},
    {"on loan", SetPlayerLoanFlag, 1, 0, {{0, 30, 28, 1, 1}}},
    {"banwait", SetPlayerBanwait, 1, 0, {{0, 30, 29, 1, 1}}},
    {"captain", SetPlayerCaptain, 1, 0, {{0, 30, 30, 1, 1}}},
    {"in flag", SetPlayerInjFlag, 1, 0, {{0, 30, 31, 1, 1}}},
    {"side", SetPlayerSide, 3, 0, {{1, 0, 14, 2, 3}}},
    {"position", SetPlayerPosition, 12, 0, {{1, 0, 19, 4, 12}}},
    {"bid count", SetPlayerBidCount, 511, 0, {{1, 0, 23, 9, 511}}},
    {"nationality", SetPlayerNationality, 95, 0, {{1, 4, 0, 8, 95}}},
};

// The age code is age - 3 in six bits, so age 2 stores -1, which is 63, and age 3 stores 0; that
// is why the high value is the smaller number. Position is tried with 13, which an extra player
// stores directly, while a full player would turn it into the manager flag.
const IsolationCase kExtraIsolation[] = {
    {"initial", SetPlayerInitial, 26, 0, {{2, 0, 0, 5, 26}}},
    {"shirt", SetPlayerShirt, 16, 0, {{2, 0, 5, 5, 16}}},
    {"age code", SetPlayerAge, 2, 3, {{2, 0, 10, 6, 63}}},
    {"club", SetPlayerClub, 255, 0, {{2, 2, 0, 8, 255}}},
    {"physical", SetPlayerPhysicalStats, 249, 0, {{2, 3, 0, 8, 249}}},
    {"ability", SetPlayerAbilityStats, 249, 0, {{2, 4, 0, 8, 249}}},
    {"curve", SetPlayerAbilityCurve, 249, 0, {{2, 5, 0, 8, 249}}},
    {"side", SetPlayerSide, 3, 0, {{1, 0, 14, 2, 3}}},
    {"position", SetPlayerPosition, 13, 0, {{1, 0, 19, 4, 13}}},
};

// The player's records as one byte string: PlayerRecord (if any), PlayerPermRecord, ExtraPlayerRecord.
struct Snapshot {
    // Indexed like Bits::record. The record a player does not have stays an empty vector, so loops
    // over its bytes do nothing.
    std::array<std::vector<uint8_t>, 3> records;
};

Snapshot Take(int16_t p) {
    Snapshot s;
    if (p < FullPlayerCount) s.records[0].assign(PlayerRecords[p].begin(), PlayerRecords[p].end());
    s.records[1].assign(PlayerPermRecords[p].begin(), PlayerPermRecords[p].end());
    if (p >= FullPlayerCount) {
        // Extra players are numbered on from the full ones, so their table index is the player
        // number less FullPlayerCount.
        const ExtraPlayerRecord& e = ExtraPlayerRecords[p - FullPlayerCount];
        s.records[2].assign(e.begin(), e.end());
    }
    return s;
}

// Overwrites the whole player, including the fields the setters look at for their decisions, such
// as the wage and the manager flag. Nothing of what AddFullPlayer or AddExtraPlayer stored
// remains.
void Fill(int16_t p, uint8_t byte) {
    if (p < FullPlayerCount)
        PlayerRecords[p].fill(byte);
    else
        ExtraPlayerRecords[p - FullPlayerCount].fill(byte);
    PlayerPermRecords[p].fill(byte);
}

void CheckIsolation(int16_t p, const IsolationCase& c) {
    // Two passes are needed. On a background of zeros the high value shows bits that are wrongly
    // set; on a background of ones the low value shows bits that are wrongly cleared. One pass
    // alone would miss half of the stray writes.
    for (bool high : {true, false}) {
        Fill(p, high ? 0x00 : 0xFF);
        // A reserve player cannot be transfer-listed: give the zero background a wage.
        if (high && p < FullPlayerCount) PlayerRecords[p][26] = 1;
        // Taken after the wage is put in, so that this preparation does not count as a change made
        // by the setter.
        Snapshot before = Take(p);
        std::array<std::vector<uint8_t>, 3> owned = {std::vector<uint8_t>(before.records[0].size()),
                                                     std::vector<uint8_t>(before.records[1].size()),
                                                     std::vector<uint8_t>(before.records[2].size())};
        // Builds a mask of the bits the field may change. Bit k of an entry lies in byte b.byte +
        // k / 8 at position k % 8, so a field running over a byte boundary marks both bytes.
        for (const Bits& b : c.bits)
            for (int k = b.bit; k < b.bit + b.width; ++k)
                owned[b.record][b.byte + k / 8] |= uint8_t(1u << (k % 8));
        c.set(p, high ? c.highValue : c.lowValue);
        Snapshot after = Take(p);
        // XOR leaves a 1 wherever a bit changed, and the mask takes away the permitted ones.
        // Anything left is a write into a neighbouring field.
        for (int r = 0; r < 3; ++r)
            for (size_t i = 0; i < after.records[r].size(); ++i)
                EXPECT_EQ((after.records[r][i] ^ before.records[r][i]) & ~owned[r][i], 0)
                    << c.field << ": record " << r << " byte " << i;
        for (const Bits& b : c.bits) {
            // Puts up to four bytes together, lowest first, as the records store them. The size
            // check matters near a record's end: the extra player's curve at byte 5 has just three
            // bytes left to read.
            uint32_t word = 0;
            for (int k = 0; k < 4 && b.byte + k < static_cast<int>(after.records[b.record].size()); ++k)
                word |= uint32_t(after.records[b.record][b.byte + k]) << (8 * k);
            // Shifting a 32-bit 1 by 32 is undefined, so a full-width field needs its own mask.
            uint32_t mask = b.width == 32 ? 0xFFFFFFFFu : (1u << b.width) - 1u;
            EXPECT_EQ((word >> b.bit) & mask, high ? b.high : 0u) << c.field;
        }
    }
}

TEST_F(PlayerRecordTest, EachFieldOwnsOnlyItsBits) {
    // The player is reused for the whole table; CheckIsolation overwrites his records at the start
    // of each pass, so the order of the rows does not matter.
    int16_t p = AddFullPlayer();
    for (const IsolationCase& c : kFullIsolation) CheckIsolation(p, c);
    for (int cup = 0; cup < kCupCount; ++cup) {
        // The seven cup fields are 16-bit words from byte 34 on, so cup 6 takes bytes 46 and 47,
        // the last of the record. The setter is filled in below because SetPlayerCupTied takes a
        // third argument.
        IsolationCase c{"cup tied", nullptr, 0, 0, {{0, 34 + 2 * cup, 0, 16, 0xFFFF}}};
        // A static can be used by the lambda without a capture, which keeps the lambda convertible
        // to a plain function pointer. It is set again for every cup, since the initialisation of
        // a static happens once.
        static int s_cup;
        s_cup = cup;
        c.set = [](int16_t player, int32_t club) { SetPlayerCupTied(player, club, s_cup); };
        c.highValue = 0xFFFF;
        CheckIsolation(p, c);
    }
    int16_t e = AddExtraPlayer();
    for (const IsolationCase& c : kExtraIsolation) CheckIsolation(e, c);
}

TEST_F(PlayerRecordTest, GoldenImageOfAFullPlayer) {
    int16_t p = AddFullPlayer();
    // Clears the values the fixture gave the player, so the image below consists of nothing but
    // what is set here. Fields not set, such as the manager flag, must therefore show as 0.
    PlayerRecords[p] = {};
    PlayerPermRecords[p] = {};
    SetPlayerSaleStatus(p, 1);
    SetPlayerFileId(p, 0x1234);
    SetPlayerPhysicalStats(p, 165);
    SetPlayerAbilityStats(p, 179);
    SetPlayerAbilityCurve(p, 200);
    SetPlayerCareerGoals(p, 777);
    SetPlayerAge(p, 21);
    SetPlayerCareerApps(p, 1500);
    SetPlayerDisp(p, 19);
    SetPlayerInitial(p, 25);
    SetPlayerBRClause(p, 1);
    SetPlayerIntDuty(p, 1);
    SetPlayerPerf(p, 74);
    // The wage has to come before the transfer list: with the cleared record's wage of 0 the
    // player is a reserve, and SetPlayerTxList would refuse him.
    SetPlayerWage(p, 1999);
    SetPlayerTxList(p, 1);
    SetPlayerGoals(p, 99);
    SetPlayerTarrowby(p, 1);
    SetPlayerApps(p, 88);
    SetPlayerContract(p, 45);
    SetPlayerFatigue(p, 33);
    SetPlayerFitness(p, 59);
    SetPlayerCaps(p, 101);
    SetPlayerIntGoals(p, 77);
    SetPlayerShirt(p, 14);
    SetPlayerExp(p, 55);
    SetPlayerMorale(p, 44);
    SetPlayerLoanList(p, 1);
    SetPlayerSuspension(p, 5);
    SetPlayerClub(p, 201);
    SetPlayerRep(p, 50);
    SetPlayerRecuringInjury(p, 1);
    SetPlayerTraining(p, 3000);
    SetPlayerLoanFlag(p, 1);
    SetPlayerCaptain(p, 1);
    SetPlayerInjFlag(p, 1);
    // Cups 1, 4 and 6 get numbers of their own, so a word in the wrong place is visible: they
    // appear as 0x11, 0x1E and 0x64, with 0xFF between them.
    const int cups[kCupCount] = {255, 17, 255, 255, 30, 255, 100};
    for (int cup = 0; cup < kCupCount; ++cup) SetPlayerCupTied(p, cups[cup], cup);
    // Fields without a setter used here are written through their descriptors. The surname shares
    // its 16-bit word with the side: 12345 is 0x3039, and side 2 in the top two bits makes 0xB039.
    Write(PlayerPermRecords[p], kPermSurname, 12345);
    SetPlayerSide(p, 2);
    SetPlayerPosition(p, 9);
    SetPlayerBidCount(p, 300);
    SetPlayerNationality(p, 77);
    Write(PlayerPermRecords[p], kPermPersonalityStats, 0x66);
    Write(PlayerPermRecords[p], kPermSkinColour, 5);
    Write(PlayerPermRecords[p], kPermHairColour, 3);
    Write(PlayerPermRecords[p], kPermHairStyle, 6);
    Write(PlayerPermRecords[p], kPermTactic, 4);

    // Lowest byte first. Byte 12 shows how fields share a byte: the curve 200 leaves 25 in its low
    // five bits, and the career goals 777 put their lowest three bits, 1, above it, so 25 + 32 =
    // 0x39. The rest of the goals, 777 / 8 = 97, is the 0x61 that follows. Performance 74 is
    // stored as 37, and with the transfer list bit it becomes 0x65.
    const PlayerRecord record = {0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x34, 0x12, 0xA5, 0x16,
                                 0x39, 0x61, 0x15, 0x77, 0x67, 0x2E, 0x65, 0xE3, 0x58, 0x2D, 0xE1, 0x5E,
                                 0x6E, 0x02, 0xCF, 0x77, 0x37, 0xBB, 0xC9, 0x72, 0xB8, 0xDB, 0xFF, 0x00,
                                 0x11, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x1E, 0x00, 0xFF, 0x00, 0x64, 0x00};
    // Bytes 6 and 7 hold the looks and the tactic: 5 + 3 x 8 + 6 x 64 + 4 x 512 = 2461, which is
    // 0x099D. Byte 5 is the personality row number. Byte 2 joins the low ability bits, 3, with
    // position 9 shifted by three: 3 + 72 = 0x4B.
    const PlayerPermRecord perm = {0x39, 0xB0, 0x4B, 0x96, 0x4D, 0x66, 0x9D, 0x09, 0x00, 0x00};
    EXPECT_EQ(PlayerRecords[p], record);
    EXPECT_EQ(PlayerPermRecords[p], perm);
    // The image proves what is written; these lines prove that the getters find the same bits
    // again. Ability is included because it has to be joined from two records.
    EXPECT_EQ(GetPlayerSurname(p), 12345);
    EXPECT_EQ(GetPlayerPersonalityStats(p), 0x66);
    EXPECT_EQ(GetPlayerTactic(p), 4);
    EXPECT_EQ(GetPlayerAbilityStats(p), 179);
    EXPECT_EQ(GetPlayerFileId(p), 0x1234);
}

TEST_F(PlayerRecordTest, GoldenImageOfAnExtraPlayer) {
    AddFullPlayer();
    int16_t e = AddExtraPlayer({.club = 99,
                                .age = 20,
                                .physicalStats = 11,
                                .abilityStats = 222,
                                .abilityCurve = 33,
                                .initial = 7,
                                .shirt = 12});
    // The first word packs initial, shirt and age code: 7 + 12 x 32 + 17 x 1024 = 17799, which is
    // 0x4587, where 17 is age 20 less 3. Club, physical, ability and curve follow with a whole
    // byte each, so 222 is not split as it is for a full player.
    const ExtraPlayerRecord record = {0x87, 0x45, 0x63, 0x0B, 0xDE, 0x21, 0x00, 0x00};
    EXPECT_EQ(ExtraPlayerRecords[e - FullPlayerCount], record);
}

// Every getter ends the run on a negative player with its own message.
struct NegativeGet {
    Getter get;
    // One %d for the player number. The wording differs between getters, even in upper and lower
    // case, and is compared as it stands.
    const char* message;
};

// The last two rows are not plain fields: they combine several, and must still report the negative
// number themselves, with their own text or that of the position.
const NegativeGet kNegativeGets[] = {
    {GetPlayerSaleStatus, "Trying to get sale status of neg player : '%d'"},
    {GetPlayerPhysicalStats, "Trying to get PhysicalStats of neg player : '%d'"},
    {GetPlayerAbilityStats, "Trying to get AbilityStats of neg player : '%d'"},
    {GetPlayerAbilityCurve, "Trying to get Ability Curve of neg player : '%d'"},
    {GetPlayerCareerGoals, "Trying to get career goals of neg player : '%d'"},
    {GetPlayerAge, "Trying to get negative player age : '%d'"},
    {GetPlayerCareerApps, "Trying to get career apps of neg player : '%d'"},
    {GetPlayerDispoints, "Trying to get Dispoints of neg player : '%d'"},
    {GetPlayerInitial, "Trying to get Initial of neg player : '%d'"},
    {GetPlayerBRClause, "Trying to get BRClause of neg player : '%d'"},
    {GetPlayerRRClause, "Trying to get RRclause of neg player : '%d'"},
    {GetPlayerIntDuty, "Trying to get Int Duty of neg player : '%d'"},
    {GetPlayerPerf, "Trying to get perf of neg player : '%d'"},
    {GetPlayerTxList, "Trying to get TxList of neg player : '%d'"},
    {GetPlayerTxReq, "Trying to get txreq of neg player : '%d'"},
    {GetPlayerGoals, "Trying to get goals of neg player : '%d'"},
    {GetPlayerTarrowby, "Trying to get tarrowby of neg player : '%d'"},
    {GetPlayerApps, "Trying to get apps of neg player : '%d'"},
    {GetPlayerManager, "Trying to get Manager of neg player : '%d'"},
    {GetPlayerContract, "Trying to get Contract of neg player : '%d'"},
    {GetPlayerFatigue, "Trying to get Fatigue of neg player : '%d'"},
    {GetPlayerFitness, "Trying to get Fitness of neg player : '%d'"},
    {GetPlayerCaps, "Trying to get Caps of neg player : '%d'"},
    {GetPlayerIntGoals, "Trying to get int goals of neg player : '%d'"},
    {GetPlayerWage, "Trying to get Wage of neg player : '%d'"},
    {GetPlayerShirt, "Trying to get Shirt of neg player : '%d'"},
    {GetPlayerExperience, "Trying to get Experience of neg player : '%d'"},
    {GetPlayerMorale, "Trying to get Morale of neg player : '%d'"},
    {GetPlayerLoanList, "Trying to get loan list of neg player : '%d'"},
    {GetPlayerSusp, "Trying to get Susp of neg player : '%d'"},
    {GetPlayerClub, "Trying to get Club of neg player : '%d'"},
    {GetPlayerReputation, "Trying to get Reputation of neg player : '%d'"},
    {GetPlayerRecuringInjury, "Trying to get recuring injury of neg player : '%d'"},
    {GetPlayerCaretaker, "Trying to get caretaker of neg player : '%d'"},
    {GetPlayerTraining, "Trying to get Training of neg player : '%d'"},
    {GetPlayerOnLoan, "Trying to get OnLoan of neg player : '%d'"},
    {GetPlayerBanwait, "Trying to get banwait of neg player : '%d'"},
    {GetPlayerCaptain, "Trying to get captain of neg player : '%d'"},
    {GetPlayerInFlag, "Trying to get InFlag of neg player : '%d'"},
    {GetPlayerSurname, "Trying to get Surname of neg player : '%d'"},
    {GetPlayerSide, "Trying to get Side of neg player : '%d'"},
    {GetPlayerPosition, "Trying to get Position of neg player : '%d'"},
    {GetPlayerBidCount, "Trying to get negative player bidcount : '%d'"},
    {GetPlayerNationality, "Trying to get Nationality of neg player : '%d'"},
    {GetPlayerPersonalityStats, "Trying to get PersonalityStats of neg player : '%d'"},
    {GetPlayerTactic, "Trying to get tactic of neg player : '%d'"},
    {GetPlayerPositionOrManager, "Trying to get Position of neg player : '%d'"},
    {IsPlayerUnderSusp, "Trying to find if neg player is under susp : '%d'"},
};

TEST_F(PlayerRecordTest, GettersEndTheRunOnANegativePlayer) {
    AddFullPlayer();
    // A full player exists, so the error is caused by the negative number and not by an empty
    // database.
    for (const NegativeGet& c : kNegativeGets) EXPECT_DATA_ERROR(c.get(-3), Format(c.message, -3, 0));
    // Checked apart from the table because this getter also takes a cup.
    EXPECT_DATA_ERROR(GetPlayerCupTied(-1, 0), "Trying to get cup of neg player : '-1'");
}

// Setters print the value after their rule and the player.
struct NegativeSet {
    Setter set;
    int32_t value;
    // The value after the setter's rule, since that is what the message prints.
    int32_t shown;
    const char* message;
};

// Many rows pass a value outside the range to show that the rule runs first: 300 is reported as
// 249, an age of 70 as 0 and a bid count of 515 as 515 - 512 = 3. A setter that checked the player
// before its value would print the raw number.
const NegativeSet kNegativeSets[] = {
    {SetPlayerSaleStatus, 0, 0, "Trying to give negative player Sale status: '%d,%d'"},
    {SetPlayerPhysicalStats, 300, 249, "Trying to give negative player physical stats: '%d,%d'"},
    {SetPlayerAbilityStats, -5, 0, "Trying to give negative player ability stats: '%d,%d'"},
    {SetPlayerAbilityCurve, 7, 7, "Trying to give negative player ability curve: '%d,%d'"},
    {SetPlayerCareerGoals, 2000, 1023, "Trying to give negative player career goals: '%d,%d'"},
    {SetPlayerAge, 70, 0, "Trying to give negative player an age at club: '%d,%d'"},
    {SetPlayerCareerApps, 5, 5, "Trying to give negative player career apps: '%d,%d'"},
    {SetPlayerDisp, 40, 31, "Trying to give negative player disp: '%d,%d'"},
    {SetPlayerInitial, 30, 0, "Trying to give negative player an initial at club: '%d,%d'"},
    {SetPlayerBRClause, 1, 1, "Trying to give negative player brc: '%d,%d'"},
    {SetPlayerRRClause, -1, 1, "Trying to give negative player rrc: '%d,%d'"},
    {SetPlayerIntDuty, 0, 0, "Trying to give negative player int duty: '%d,%d'"},
    {SetPlayerTxList, 4, 1, "Trying to put negative player on txlist at club: '%d,%d'"},
    {SetPlayerTxReq, 1, 1, "Trying to give negative player Txreq: '%d,%d'"},
    {SetPlayerGoals, 130, 127, "Trying to give negative player goals: '%d,%d'"},
    {SetPlayerTarrowby, 1, 1, "Trying to set negative player to Tarrowby at club: '%d,%d'"},
    {SetPlayerApps, 3, 3, "Trying to give negative player apps: '%d,%d'"},
    {SetPlayerManager, 1, 1, "Trying to set negative player to Manager at club: '%d,%d'"},
    {SetPlayerContract, 70, 60, "Trying to give negative player contract: '%d,%d'"},
    {SetPlayerFatigue, 1, 1, "Trying to give negative player fatigue: '%d,%d'"},
    {SetPlayerFitness, 1, 1, "Trying to give negative player fitness: '%d,%d'"},
    {SetPlayerCaps, 1, 1, "Trying to give negative player caps: '%d,%d'"},
    {SetPlayerWage, 3000, 2000, "Trying to give negative player wage: '%d,%d'"},
    {SetPlayerExp, 1, 1, "Trying to give negative player exp: '%d,%d'"},
    {SetPlayerMorale, 61, 60, "Trying to give negative player morale: '%d,%d'"},
    {SetPlayerLoanList, 1, 1, "Trying to give negative player loanlist: '%d,%d'"},
    {SetPlayerSuspension, 9, 7, "Trying to give negative player suspension: '%d,%d'"},
    {SetPlayerRep, 1, 1, "Trying to give negative player rep: '%d,%d'"},
    {SetPlayerRecuringInjury, 1, 1, "Trying to set recuring injury to player: '%d,%d'"},
    {SetPlayerCaretaker, 1, 1, "Trying to set negative player to caretaker at club: '%d,%d'"},
    {SetPlayerTraining, 1, 1, "Trying to give negative player training: '%d,%d'"},
    {SetPlayerLoanFlag, 1, 1, "Trying to give negative player loan: '%d,%d'"},
    {SetPlayerBanwait, -4, 0, "Trying to give negative player banwait: '%d,%d'"},
    {SetPlayerCaptain, 1, 1, "Trying to make negative player a captain club: '%d,%d'"},
    {SetPlayerInjFlag, 1, 1, "Trying to give negative player injury: '%d,%d'"},
    {SetPlayerSide, 9, 0, "Trying to give negative player side: '%d,%d'"},
    {SetPlayerPosition, 13, 13, "Trying to give negative player an position at club: '%d,%d'"},
    {SetPlayerBidCount, 515, 3, "Trying to give negative player a bid count at club: '%d,%d'"},
    {SetPlayerNationality, 120, 0, "Trying to give negative player nation: '%d,%d'"},
};

TEST_F(PlayerRecordTest, SettersEndTheRunOnANegativePlayer) {
    AddFullPlayer();
    for (const NegativeSet& c : kNegativeSets)
        EXPECT_DATA_ERROR(c.set(-2, c.value), Format(c.message, c.shown, -2));
    // Here the raw percentage is printed, as a change has no range of its own.
    EXPECT_DATA_ERROR(ChangePlayerMorale(-1, 10), "Trying to change negative player morale: '10,-1'");
    EXPECT_DATA_ERROR(SetPlayerCupTied(-1, 5, 2), "Trying to give negative player cup tied: '5,-1'");
}

TEST_F(PlayerRecordTest, SilentSettersIgnoreANegativePlayer) {
    int16_t p = AddFullPlayer();
    // Player 0 is the first in the table, next to where an index of -1 would write. His record is
    // compared because these four setters return without a message, and output alone would not
    // show a stray write.
    PlayerRecord before = PlayerRecords[p];
    EXPECT_EQ(CaptureOutput([] {
                  SetPlayerPerf(-1, 50);
                  SetPlayerIntGoals(-1, 5);
                  SetPlayerClub(-1, 5);
                  SetPlayerFileId(-1, 5);
              }),
              "");
    EXPECT_EQ(PlayerRecords[p], before);
}

TEST_F(PlayerRecordTest, ShirtsOutsideTheSquadEndTheRun) {
    int16_t p = AddFullPlayer();
    // A shirt is neither clamped nor replaced by 0 when it is out of range. The isolation tables
    // store 0 and 16, so those two are accepted, and 17 and -1 are the first values outside.
    EXPECT_DATA_ERROR(SetPlayerShirt(p, 17), "Trying excessive shirt '17'");
    EXPECT_DATA_ERROR(SetPlayerShirt(p, -1), "Trying excessive shirt '-1'");
    // Both arguments are bad. The shirt is checked first, so the message is about the shirt; with
    // a valid shirt the player is reported instead.
    EXPECT_DATA_ERROR(SetPlayerShirt(-1, 20), "Trying excessive shirt '20'");
    EXPECT_DATA_ERROR(SetPlayerShirt(-1, 3), "Trying to give negative player a shirt '3'");
}

TEST_F(PlayerRecordTest, IllegalCupsEndTheRun) {
    int16_t p = AddFullPlayer();
    EXPECT_DATA_ERROR(SetPlayerCupTied(p, 5, 7), "Trying to give illegal cup: '7,0'");
    // The club is the bad argument in this call, yet the message names the cup and the player,
    // like the calls with a wrong cup. Cups run from 0 to 6.
    EXPECT_DATA_ERROR(SetPlayerCupTied(p, -1, 3), "Trying to give illegal cup: '3,0'");
    EXPECT_DATA_ERROR(SetPlayerCupTied(p, 5, -1), "Trying to give illegal cup: '-1,0'");
    EXPECT_DATA_ERROR(GetPlayerCupTied(p, 7), "Trying to get illegal cup: '7,0'");
}

TEST_F(PlayerRecordTest, ALoanFlagWithoutALoanEndsTheRun) {
    int16_t p = AddFullPlayer();
    // No loan entry names player 0, so the search ends without a club. There is no "none" answer:
    // callers must know that a loan exists before they ask.
    EXPECT_DATA_ERROR(GetPlayerLoanClub(p), "Player has loan flag set but no loan club: '0'");
}

// Numbers beyond the player total would read past the tables: a clear data error instead.
TEST_F(PlayerRecordTest, PlayersBeyondTheTotalEndTheRun) {
    AddFullPlayer();
    AddExtraPlayer();
    // The players are 0 and 1, so 2 is the first number beyond the total and catches a comparison
    // that is off by one.
    EXPECT_DATA_ERROR(GetPlayerAge(2), "Trying to get Age of player beyond the last : '2'");
    EXPECT_DATA_ERROR(GetPlayerMorale(9999), "Trying to get Morale of player beyond the last : '9999'");
    EXPECT_DATA_ERROR(GetPlayerNationality(20000),
                      "Trying to get Nationality of player beyond the last : '20000'");
    // As with negative players, the wage is clamped before the player is checked, which is why
    // 5000 is reported as 2000.
    EXPECT_DATA_ERROR(SetPlayerWage(2, 5000), "Trying to give Wage to player beyond the last: '2000,2'");
    EXPECT_DATA_ERROR(SetPlayerSide(32000, 1), "Trying to give Side to player beyond the last: '1,32000'");
}

} // namespace
