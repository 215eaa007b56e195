// The match hand-over records: every offset, the reset, the clearing of the result, the tactics of
// both kinds of side and the console dump.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "database/attributes.h"
#include "database/bitfield.h"
#include "database/funcs.h"
#include "database/handover.h"
#include "database/player.h"
#include "database/tactics.h"
#include "season/managers.h"
#include "season/squadlist.h"
#include "support/database.h"
#include "support/host.h"

namespace {

TEST(HandOverLayout, EveryOffsetOfTheFourRecords) {
    struct Case {
        const char* name;
        size_t offset, expected;
    };
    // The rows check each other. Team B starts at 42 + 4264 = 4306, and 4306 + 4264 = 8570 is the
    // size of EnterGameInfo. Inside a team, twelve custom tactics of 220 bytes fill 93 to 2733,
    // and seventeen players of 89 bytes fill 2751 to 4264. Widening one field therefore makes many
    // later rows fail; the first failing row is the one to look at.
    const Case cases[] = {
        {"EnterGameInfo", kEnterGameInfoSize, 8570},
        {"TeamInfo A", kTeamInfoOffsets[0], 42},
        {"TeamInfo B", kTeamInfoOffsets[1], 4306},
        {"ExtraTime", kInfoExtraTime, 0},
        {"Penalties", kInfoPenalties, 1},
        {"GoldenGoals", kInfoGoldenGoals, 2},
        {"DurationMinutes", kInfoDurationMinutes, 3},
        {"AwayGoalsRule", kInfoAwayGoalsRule, 5},
        {"Offsides", kInfoOffsides, 6},
        {"Fouls", kInfoFouls, 7},
        {"Injuries", kInfoInjuries, 8},
        {"PitchCondition", kInfoPitchCondition, 9},
        {"HighlightsOnly", kInfoHighlightsOnly, 10},
        {"NumAvailableSubs", kInfoNumAvailableSubs, 11},
        {"NumSubstitutionsAllowed", kInfoNumSubstitutionsAllowed, 13},
        {"PitchPattern", kInfoPitchPattern, 15},
        {"Weather", kInfoWeather, 16},
        {"StadiumLevel", kInfoStadiumLevel, 17},
        {"UnderConstruction", kInfoUnderConstruction, 25},
        {"EffectsVolume", kInfoEffectsVolume, 29},
        {"CrowdVolume", kInfoCrowdVolume, 31},
        {"DisplayNamesOrNumbers", kInfoDisplayNamesOrNumbers, 33},
        {"DisplayAsNames", kInfoDisplayAsNames, 34},
        {"AutoReplayMode", kInfoAutoReplayMode, 35},
        {"GameSpeed", kInfoGameSpeed, 40},
        {"TeamInfo", kTeamInfoSize, 4264},
        {"Name", kTeamName, 0},
        {"Kit", kTeamKit, 40},
        {"HumanManaged", kTeamHumanManaged, 88},
        {"Tactic", kTeamTactic, 89},
        {"TacticOption", kTeamTacticOption, 91},
        {"CustomTactics", kTeamCustomTactics, 93},
        {"OldGoals", kTeamOldGoals, 2733},
        {"Captain", kTeamCaptain, 2735},
        {"CornerTaker", kTeamCornerTaker, 2737},
        {"PenaltyTaker", kTeamPenaltyTaker, 2739},
        {"FreeKickTaker", kTeamFreeKickTaker, 2741},
        {"SetPieces1", kTeamSetPieces1, 2743},
        {"SetPieces2", kTeamSetPieces2, 2745},
        {"SetPieces3", kTeamSetPieces3, 2747},
        {"Teamwork", kTeamTeamwork, 2749},
        {"PlayerInfo", kTeamPlayerInfo, 2751},
        {"PlayerInfo size", kPlayerInfoSize, 89},
        {"PlayerType", kPlayerInfoType, 20},
        {"PhysLook", kPlayerInfoLook, 21},
        {"Stats", kPlayerInfoStats, 31},
        {"Outlook", StatOffset(PlayerStat::Outlook), 73},
        {"Experience", StatOffset(PlayerStat::Experience), 75},
        {"Shirt", kPlayerInfoShirt, 79},
        {"RecInjury", StatOffset(PlayerStat::RecInjury), 85},
        {"PlayerId", kPlayerInfoId, 87},
        {"MatchResult side", kMatchResultSideSize, 1770},
        {"Goals", kMatchResultGoals, 0},
        {"ShootOutGoals", kMatchResultShootOutGoals, 2},
        {"shots on target", kMatchResultShotsOnTarget, 4},
        {"fouls", kMatchResultFouls, 12},
        {"PossessionPercent", kMatchResultPossession, 14},
        {"PlayerResults", kMatchResultPlayerResults, 16},
        {"PlayerOfTheMatch", kMatchResultPlayerOfMatch, 1546},
        {"GoalList", kMatchResultGoalList, 1548},
        {"BookingList", kMatchResultBookingList, 1708},
        {"MiscCounters", kMatchResultCounters, 1750},
        {"PlayerResult", kPlayerResultSize, 90},
        {"Rating", kPlayerResultRating, 0},
        {"Discipline", kPlayerResultCards, 4},
        {"Fatigue", kPlayerResultFatigue, 6},
        {"Injury", kPlayerResultInjury, 8},
        {"MatchStats PlayerId", kPlayerResultStats + kStatsPlayerId, 10},
        {"Touches", kPlayerResultStats + kStatsTouches, 22},
        {"Assists", kPlayerResultStats + kStatsKeyCounters, 24},
        {"KeptPossession", kPlayerResultStats + kStatsKeptPossession, 31},
        {"TackledOff", kPlayerResultStats + kStatsByteCounters, 33},
        {"ClearanceMistakes", kPlayerResultStats + kStatsByteCounters + kByteCounterCount - 1, 73},
        {"Knocks", kPlayerResultStats + kStatsKnocks, 74},
        {"TimeOn", kPlayerResultStats + kStatsTimeOn, 78},
        {"TimeOff", kPlayerResultStats + kStatsTimeOff, 79},
        {"Status", kPlayerResultStats + kStatsStatus, 81},
        {"PlayedInGoal", kPlayerResultStats + kStatsPlayedInGoal, 83},
        {"PlayedOutfield", kPlayerResultStats + kStatsPlayedOutfield, 85},
        {"flags", kPlayerResultStats + kStatsFlags, 86},
    };
    // A side of the result closes in the same way: 16 + 17 x 90 = 1546 for the player of the
    // match, goals from 1548 to 1708, bookings to 1750 and ten counter words to 1770. The name is
    // printed because a failure in this loop would otherwise not tell which row it was.
    for (const Case& c : cases) EXPECT_EQ(c.offset, c.expected) << c.name;
}

TEST(HandOver, TheResetFillsEveryByteAndMatchResultLiesBehind) {
    // Stamps the result first, so that the check further down can tell whether the reset ran on
    // into the memory behind EnterGameInfo.
    std::memset(GetMatchResult(), 0x11, kMatchResultSize);
    uint8_t* info = ResetEnterGameInfo();
    EXPECT_EQ(info, GetEnterGameInfo());
    // ASSERT stops at the first wrong byte; EXPECT could print thousands of failures for one bad
    // fill.
    for (size_t k = 0; k < kEnterGameInfoSize; ++k) ASSERT_EQ(info[k], 0xFF) << k;
    EXPECT_EQ(GetMatchResult(), info + kEnterGameInfoSize);
    EXPECT_EQ(GetMatchResult()[0], 0x11) << "the reset stops at EnterGameInfo";
    EXPECT_EQ(GetMatchResultSide(1), GetMatchResult() + kMatchResultSideSize);
    // Player 16 is the last of side 1: 4306 + 2751 + 16 x 89 = 8481, and 89 more bytes reach 8570,
    // exactly where the match result begins.
    EXPECT_EQ(GetPlayerInfo(info, 1, 16) + kPlayerInfoSize, info + kEnterGameInfoSize);
}

TEST(HandOver, TheResultIsClearedWithItsEndMarkers) {
    // A pattern that is neither 0 nor 0xFF shows up any checked field that the clearing leaves
    // alone.
    std::memset(GetMatchResult(), 0x5A, kMatchResultSize);
    ClearMatchResult();
    for (int side = 0; side < 2; ++side) {
        const uint8_t* s = GetMatchResultSide(side);
        EXPECT_EQ(LoadU16(s + kMatchResultGoals), 0u);
        EXPECT_EQ(LoadU16(s + kMatchResultPlayerOfMatch), 0xFFFFu);
        // Two kinds of empty are in use. Ratings, goals and counters go to 0, but fields that hold
        // a player number go to 0xFFFF, because 0 is the number of a real player.
        for (int k = 0; k < kMatchResultPlayers; ++k) {
            const uint8_t* p = s + kMatchResultPlayerResults + kPlayerResultSize * k;
            EXPECT_EQ(LoadU16(p + kPlayerResultRating), 0u);
            EXPECT_EQ(LoadU16(p + kPlayerResultInjury), 0xFFFFu);
            EXPECT_EQ(LoadU16(p + kPlayerResultStats + kStatsPlayerId), 0xFFFFu);
        }
        for (int g = 0; g < kMatchResultGoalEvents; ++g)
            EXPECT_EQ(LoadU16(s + kMatchResultGoalList + kGoalEventSize * g), 0xFFFFu);
        for (int b = 0; b < 2 * kMatchResultBookings; ++b) EXPECT_EQ(s[kMatchResultBookingList + b], 0xFF);
        // Offset 18 is the tenth and last counter word, so a clearing that stops too early is seen
        // here.
        EXPECT_EQ(LoadU16(s + kMatchResultCounters + 18), 0u);
    }
}

class HandOverTactics : public DatabaseTest {};

TEST_F(HandOverTactics, HumanSidesTakeTheirTacticsComputerSidesTheirManagers) {
    for (int16_t club = 0; club < 2; ++club) AddClub(club);
    const int16_t manager = AddFullPlayer({.club = 1, .position = 13});
    SetPlayerManager(manager, 1);
    // The formation a computer side plays is read from its manager's permanent record, so the club
    // needs a player marked as manager before TBX_GetFormation is asked.
    Write(PlayerPermRecords[static_cast<size_t>(manager)], kPermTactic, 3);
    EXPECT_EQ(TBX_GetFormation(1), 3);
    EXPECT_EQ(TBX_GetClubManagerStyle(1), GetPlayerPersonalityGrade(manager));
    // The grade is the personality stat 21 in whole steps of 20, so a stat of 65 is grade 3.
    EXPECT_EQ(GetPlayerPersonalityGrade(manager), GetPlayerPersonalityStat(manager, 21) / 20);
    HumanTacticNumber = 101;
    HumanTacticOption = 7;
    // The last byte of the last custom tactic. It lands at 93 + 11 x 220 + 219 = 2732, right
    // before the old goals at 2733, so a copy one byte short is caught.
    CustomTactics[11][219] = 0x42;
    uint8_t* info = ResetEnterGameInfo();
    // The flags are written after the reset, which would overwrite them with 0xFF, and before
    // SetMatchTactics, which chooses by them where a side's tactics come from.
    GetTeamInfo(info, 0)[kTeamHumanManaged] = 1;
    GetTeamInfo(info, 1)[kTeamHumanManaged] = 0;
    SetMatchTactics(info, 0, 1);
    const uint8_t* human = GetTeamInfo(info, 0);
    EXPECT_EQ(LoadU16(human + kTeamTactic), 101u);
    EXPECT_EQ(LoadU16(human + kTeamTacticOption), 7u);
    EXPECT_EQ(human[kTeamCustomTactics + 11 * kTacticRecordSize + 219], 0x42);
    const uint8_t* computer = GetTeamInfo(info, 1);
    // Formation and manager style are packed into one number, formation x 12 + grade. With
    // formation 3 and grade 3 that is 39. The human side passes its tactic number through
    // unchanged.
    EXPECT_EQ(LoadU16(computer + kTeamTactic),
              static_cast<uint32_t>(3 * 12 + GetPlayerPersonalityGrade(manager)));
    EXPECT_EQ(LoadU16(computer + kTeamTacticOption), 0u);
    EXPECT_EQ(computer[kTeamCustomTactics], 0xFF) << "a computer side's custom tactics are not written";
    // These are globals that the test has changed, so they are set back to zero for whatever runs
    // next.
    CustomTactics = {};
    HumanTacticNumber = 0;
    HumanTacticOption = 0;
}

TEST(HandOver, TheDumpOfAResetRecordStaysWithinItsNames) {
    const uint8_t* info = ResetEnterGameInfo();
    const std::string dump = CaptureOutput([&] { DumpEnterGameInfo(info); });
    // rfind with position 0 matches at the very start or not at all, so this is a "begins with"
    // check on the heading and the first option.
    EXPECT_EQ(dump.rfind("\n\nEnterGameInfo\n-------------\n\n PlayOptions->\n  ExtraTime=255\n", 0), 0u);
    // The reset bytes show how each field is printed: a single byte as 255, a signed 16-bit word
    // as -1, the looks as 65535.
    EXPECT_NE(dump.find("  DurationMinutes=-1\n"), std::string::npos);
    EXPECT_NE(dump.find("   StadiumLevel[3]=-1,  UnderConstruction[3]=255\n"), std::string::npos);
    // A reset name is all 0xFF and has no terminating zero. The dump has to stop after
    // kTeamNameSize characters instead of reading on into the kit.
    EXPECT_NE(dump.find("  Name[] = '" + std::string(kTeamNameSize, '\xFF') + "'\n"), std::string::npos);
    EXPECT_NE(dump.find("    SkinColour=65535\n"), std::string::npos) << "looks print unsigned";
    // Stats are printed four to a line, each followed by a tab, and the fifth starts a new line.
    EXPECT_NE(dump.find("    Pace= -1\tStamina= -1\tPower= -1\tAgility= -1\t\n    Resilience="),
              std::string::npos);
    EXPECT_EQ(dump.find("Experience"), std::string::npos);
    EXPECT_NE(dump.find("  PlayerInfo[16].\n"), std::string::npos);
}

} // namespace
