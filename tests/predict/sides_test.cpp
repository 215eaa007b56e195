// Building the sides: the bench, empty slots, takers, national sides, the tactics on the grid, the skill
// scaling and the referee; then the ratings, work rates and the player of the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/humanclub.h"
#include "database/tactics.h"
#include "database/texts.h"
#include "matchtest.h"
#include "platform/random.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/sides.h"

namespace {

using SidesTest = MatchTest;

TEST_F(SidesTest, TheBenchIsClampedToFiveAndEmptyUpperSlotsStayEmpty) {
    FillSides();
    struct Case {
        uint16_t subs;
        int perSide;
    };
    for (const Case c : {Case{0, 11}, Case{3, 14}, Case{5, 16}, Case{6, 16}, Case{0xFFFF, 16}}) {
        StoreU16(info + kInfoNumAvailableSubs, c.subs);
        SetUpSides();
        EXPECT_EQ(PlayersPerSide, c.perSide) << c.subs;
        for (int slot = c.perSide; slot < kSlotsPerSide; ++slot) {
            EXPECT_EQ(SimPlayer(1, slot).Name, nullptr) << c.subs << " slot " << slot;
            EXPECT_EQ(SimPlayer(1, slot).Get(PP::PlayerId), -1);
            EXPECT_FALSE(IsFilledSlot(1, slot));
        }
        EXPECT_NE(SimPlayer(1, c.perSide - 1).Name, nullptr);
    }
}

TEST_F(SidesTest, AnEmptyStarterIsOffThePitchAndAnEmptyGoalGoesToTheBestKeeper) {
    FillSides();
    MatchLineUp[0][4] = -1;
    MatchLineUp[1][0] = -1;
    SetStat(1, 7, PlayerStat::Keeping, 80);
    SetUpSides();
    EXPECT_FALSE(IsFilledSlot(0, 4));
    EXPECT_FALSE(IsOnPitch(0, 4));
    EXPECT_EQ(SimPlayer(0, 4).Get(PP::LineUpSlot), -1);
    EXPECT_EQ(SimSide(0).Get(PS::OnPitch), 10);

    // Slot 7 was the best at Keeping: he takes place 0 and the goal, the empty slot his place.
    EXPECT_EQ(SimSide(1).Get(PS::OnPitch), 10);
    EXPECT_EQ(SimSide(1).Get(PS::Keeper), 7);
    EXPECT_EQ(SimPlayer(1, 7).Get(PP::FormationSlot), 0);
    EXPECT_EQ(SimPlayer(1, 7).Get(PP::LineUpSlot), 0);
    EXPECT_EQ(SimPlayer(1, 7).Get(PP::PlayedInGoal), 1);
    EXPECT_EQ(SimPlayer(1, 7).Get(PP::PlayedOutfield), 0);
    EXPECT_EQ(SimPlayer(1, 7).Get(PP::HomeY), 0);
    EXPECT_EQ(SimPlayer(1, 0).Get(PP::FormationSlot), 7);
    EXPECT_EQ(SimPlayer(1, 0).Get(PP::LineUpSlot), -1);
    EXPECT_FALSE(IsOnPitch(1, 0));
    std::array<uint8_t, kStarters> lineUp{};
    EXPECT_EQ(PredictGetLineUp(1, lineUp), 10);
    EXPECT_EQ(lineUp[0], 7);

    // Played out, the empty slots have no rating and nobody reads a name for them.
    Play();
    const uint8_t* away = GetMatchResultSide(1);
    EXPECT_EQ(LoadU16(away + kMatchResultPlayerResults + kPlayerResultRating), 0u);
    EXPECT_GE(LoadU16(away + kMatchResultPlayerResults + 7 * kPlayerResultSize + kPlayerResultRating), 10u);
}

TEST_F(SidesTest, TakersNameShirtsTwoToElevenOrTheAutomaticChoice) {
    FillSides();
    SetStat(0, 6, PlayerStat::Leadership, 90); // the best leader
    SetStat(0, 8, PlayerStat::Passing, 90);    // the best passer
    SetStat(0, 9, PlayerStat::Deadball, 90);   // the best at dead balls
    SetStat(0, 10, PlayerStat::Shooting, 90);  // the best shooter
    SetStat(0, 0, PlayerStat::Shooting, 99);   // a keeper never takes a penalty in play
    struct Case {
        int shirt;
        int nominated; // slot, or -1 for the automatic choice
    };
    const int16_t wearer = MatchLineUp[0][4];
    for (const Case c :
         {Case{2, 1}, Case{11, 10}, Case{1, -1}, Case{0, -1}, Case{12, -1}, Case{255, -1}, Case{5, -1}}) {
        MatchLineUp[0][4] = c.shirt == 5 ? int16_t{-1} : wearer; // shirt 5 worn by nobody
        for (size_t f : {kTeamCaptain, kTeamCornerTaker, kTeamPenaltyTaker, kTeamFreeKickTaker})
            SetTeamWord(0, f, c.shirt);
        SetUpSides();
        const PredictSide& s = SimSide(0);
        const auto expect = [&](PS::F f, int automatic, const char* what) {
            EXPECT_EQ(s.Get(f), c.nominated >= 0 ? c.nominated : automatic)
                << what << " for shirt " << c.shirt;
        };
        expect(PS::Captain, 6, "captain");
        expect(PS::CornerTaker, 8, "corner taker");
        expect(PS::FreeKickTaker, 8, "free-kick taker");
        expect(PS::DirectFreeKickTaker, 9, "direct free-kick taker");
        expect(PS::PenaltyTaker, 10, "penalty taker");
    }
}

TEST_F(SidesTest, NationalSidesAreNamedByTheirNumberAndNameTheirCaptainByShirt) {
    FillSides();
    clubs = {3, 7};
    SetTeamWord(1, kTeamCaptain, 10);
    SetTeamWord(0, kTeamCaptain, 1);
    SetUpSides(static_cast<int16_t>(kCompSpecial));
    EXPECT_STREQ(SimSide(0).TeamName(), GetText(307));
    EXPECT_STREQ(SimSide(1).TeamName(), GetText(311));
    EXPECT_EQ(SimSide(1).Get(PS::Captain), 9);
    EXPECT_EQ(SimSide(0).Get(PS::Captain), PredictPickCaptain(0)); // the goalkeeper's shirt names nobody

    // Outside code 118 a side is named after its club's team.
    clubs = {0, 1};
    SetUpSides(0);
    EXPECT_STRNE(SimSide(0).TeamName(), GetText(304));
}

TEST_F(SidesTest, TacticsGoOntoThePitchGridAndTurnRoundForTheOtherEnd) {
    FillSides();
    SetUpSides();
    // Standard tactic 0's right back (4-4-2 Wing Backs) stands at across 12, depth 5, at the front of
    // the defence.
    const PredictTactic& rightBack = PredictTactics[0][1];
    EXPECT_EQ(rightBack.Get(PT::X), 12 * 40 / 14 + 5);
    EXPECT_EQ(rightBack.Get(PT::Y), 5 * 30 / 17 + 15);
    EXPECT_EQ(rightBack.Get(PT::Role), 1);
    EXPECT_EQ(rightBack.Get(PT::Flank), 4);
    EXPECT_EQ(rightBack.Get(PT::Feed), 31);
    EXPECT_EQ(PredictTactics[0][0].Get(PT::Role), 6);
    EXPECT_EQ(PredictTactics[0][0].Get(PT::Y), 0);
    EXPECT_EQ(SimSide(0).Get(PS::DefenceCount), 4);
    EXPECT_EQ(SimSide(0).Get(PS::MidfieldCount), 4);
    EXPECT_EQ(SimSide(0).Get(PS::AttackCount), 2);
    EXPECT_EQ(SimPlayer(0, 1).Get(PP::HomeX), rightBack.Get(PT::X));
    // The grid's corners reach 5 .. 45 across and 15 .. 45 in depth.
    TacticRecord& live = *Football_GetTeamTactic(1);
    StoreU16(live.data() + kTacticEntrySize + kTacticRow, 14);
    StoreU16(live.data() + kTacticEntrySize + kTacticColumn, 17);
    StoreU16(live.data() + 2 * kTacticEntrySize + kTacticRow, 0xFFFF); // off the grid: its nearest edge
    StoreU16(live.data() + 2 * kTacticEntrySize + kTacticColumn, 0);
    BuildPredictTactics();
    EXPECT_EQ(PredictTactics[1][1].Get(PT::X), 45);
    EXPECT_EQ(PredictTactics[1][1].Get(PT::Y), 45);
    EXPECT_EQ(PredictTactics[1][2].Get(PT::X), 5);
    EXPECT_EQ(PredictTactics[1][2].Get(PT::Y), 15);

    MirrorPredictTactics(0);
    EXPECT_EQ(PredictTactics[0][1].Get(PT::X), 50 - (12 * 40 / 14 + 5));
    EXPECT_EQ(PredictTactics[0][1].Get(PT::Y), 60 - (5 * 30 / 17 + 15));
    EXPECT_EQ(PredictTactics[0][0].Get(PT::Y), 60);
    EXPECT_EQ(SimPlayer(0, 1).Get(PP::HomeX), PredictTactics[0][1].Get(PT::X));
    EXPECT_EQ(SimPlayer(0, 1).Get(PP::HomeY), PredictTactics[0][1].Get(PT::Y));
    EXPECT_EQ(PredictTactics[0][1].Get(PT::Flank), 4)
        << "the flank is the side's own, whichever end it attacks";
}

// Row 0 is the left touchline as the side attacks: shirt 3 (left back, across 2) is on flank 0, where a
// left-footed man plays in position and a right-footed one does not; shirt 2 (right back) the reverse.
TEST_F(SidesTest, TheLeftFlankSuitsTheLeftFoot) {
    FillSides();
    SetStat(0, 2, PlayerStat::Right, 0); // left foot only
    SetStat(0, 1, PlayerStat::Left, 0);  // right foot only
    SetStat(1, 2, PlayerStat::Left, 0);
    SetStat(1, 1, PlayerStat::Right, 0);
    SetUpSides();
    EXPECT_EQ(PredictTactics[0][2].Get(PT::Flank), 0);
    EXPECT_EQ(SimPlayer(0, 2).Get(PP::Foot), 1);
    EXPECT_EQ(SimPlayer(0, 1).Get(PP::Foot), 2);
    EXPECT_EQ(PlaysInPosition(0, 2), 1);
    EXPECT_EQ(PlaysInPosition(0, 1), 1);
    EXPECT_EQ(PlaysInPosition(1, 2), 0);
    EXPECT_EQ(PlaysInPosition(1, 1), 0);
    EXPECT_EQ(PlaysInPosition(1, 3), 1); // two-footed
}

// The tactics file's places as both engines read them: +5 Row across (0 the left touchline as the side
// attacks), +7 Column the depth from the own goal, the bands their thirds. The file's 4-4-2 left back
// (shirt 3) stands at rows 0-2: the quiet engine plays him on its left flank whichever end his side
// attacks, where his left foot is at home; the 3D match's foot factor (tests/mq) reads the same row.
TEST_F(SidesTest, TheFilesLeftBackPlaysOnTheLeftAsHisSideAttacks) {
    static_assert(kTacticColumnBand == 0 && kTacticRowBand == 1 && kTacticRow == 5 && kTacticColumn == 7 &&
                  kTacticRunRow == 9 && kTacticRunColumn == 11 && kTacticFeed == 13);
    TacticRecord file{};
    GetComputerTactics(file, 0);
    const auto word = [&file](int entry, size_t field) {
        return static_cast<int16_t>(
            LoadU16(file.data() + kTacticEntrySize * static_cast<size_t>(entry) + field));
    };
    const int16_t leftRow = word(2, kTacticRow), leftColumn = word(2, kTacticColumn);
    ASSERT_LE(leftRow, 2);
    ASSERT_GE(word(1, kTacticRow), 12) << "shirt 2, the right back";
    EXPECT_LE(leftColumn, 5) << "a back stands in the third nearest his own goal";
    EXPECT_EQ(file[kTacticEntrySize * 2 + kTacticColumnBand], leftColumn / 3);
    EXPECT_EQ(file[kTacticEntrySize * 2 + kTacticRowBand], leftRow / 3);
    // A wing back: he runs up his own touchline.
    EXPECT_EQ(word(2, kTacticRunRow), 0);
    EXPECT_GT(word(2, kTacticRunColumn), leftColumn);
    EXPECT_EQ(LoadU32(file.data() + kTacticEntrySize * 2 + kTacticFeed), 31u) << "no feed is 31, never 0";

    FillSides();
    for (int side = 0; side < 2; ++side) {
        SetStat(side, 2, PlayerStat::Right, 0); // left foot only
        SetStat(side, 1, PlayerStat::Left, 0);  // right foot only
    }
    // Side 1 kicks off towards row 60; side 0 attacks row 0, its tactic turned about.
    SetUpFacingEnds(0, 1);
    ASSERT_EQ(AttackDirection(1), 1);
    ASSERT_EQ(AttackDirection(0), -1);
    const int x = leftRow * 40 / 14 + 5;
    EXPECT_EQ(PredictTactics[1][2].Get(PT::X), x) << "attacking row 60 his left is the low side";
    EXPECT_EQ(PredictTactics[0][2].Get(PT::X), 50 - x) << "attacking row 0 it is the high side";
    EXPECT_LT(PredictTactics[1][2].Get(PT::Y), 30);
    EXPECT_GT(PredictTactics[0][2].Get(PT::Y), 30);
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(PredictTactics[static_cast<size_t>(side)][2].Get(PT::Flank), 0) << side;
        EXPECT_EQ(PlaysInPosition(side, 2), 1) << side;
        EXPECT_EQ(PlaysInPosition(side, 1), 1) << side;
    }
}

TEST_F(SidesTest, TheHumanSideTakesItsFlanksFromThePlaces) {
    FillSides();
    CurrentManager = 2;
    AddClub(0);
    SetClubControl(0, 2);
    // A custom tactic whose stored row bands say nothing about the places.
    TacticRecord custom{};
    GetComputerTactics(custom, 0);
    for (int e = 1; e < 11; ++e) custom[kTacticEntrySize * e + kTacticRowBand] = 2;
    std::memcpy(GetTeamInfo(info, 0) + kTeamCustomTactics, custom.data(), custom.size());
    std::memcpy(GetTeamInfo(info, 1) + kTeamCustomTactics, custom.data(), custom.size());
    SetTeamWord(0, kTeamTactic, 96);
    SetTeamWord(1, kTeamTactic, 96);
    Football_LoadTeamTactic(0);
    Football_LoadTeamTactic(1);
    SetMatchFlag(MF::HumanPlays, 1);
    SetMatchFlag(MF::HumanAway, 0);
    BuildSideRecords(0, 1);
    BuildPredictTactics();
    EXPECT_EQ(SimSide(0).Get(PS::HumanSide), 1);
    EXPECT_EQ(SimSide(1).Get(PS::HumanSide), 0);
    EXPECT_EQ(PredictTactics[0][1].Get(PT::Flank), 12 / 3);
    EXPECT_EQ(PredictTactics[0][2].Get(PT::Flank), 2 / 3);
    EXPECT_EQ(PredictTactics[1][1].Get(PT::Flank), 2);
}

TEST_F(SidesTest, SkillsAreStretchedSoTheBestReachesNinety) {
    FillSides(40);
    for (int s = 0; s < 2; ++s)
        for (int slot = 0; slot < 16; ++slot) {
            SetStat(s, slot, PlayerStat::Heading, 0);
            SetStat(s, slot, PlayerStat::Tackling, 99);
        }
    SetStat(1, 5, PlayerStat::Passing, 80);
    SetUpSides();
    EXPECT_EQ(SimPlayer(1, 5).Get(PP::Passing), 91); // 80 x 90/80 + 1, in single precision
    EXPECT_EQ(SimPlayer(0, 5).Get(PP::Passing), 46); // 40 x 1.125 + 1
    EXPECT_EQ(SimPlayer(0, 3).Get(PP::Tackling), 91);
    EXPECT_EQ(SimPlayer(0, 3).Get(PP::Heading), 0) << "a skill nobody has is left unscaled";
    EXPECT_EQ(SimPlayer(0, 3).Get(PP::Pace), 40) << "Pace is not scaled";
    EXPECT_EQ(SimPlayer(0, 3).Get(PP::Resilience), 40 / 2 + 45);
}

TEST_F(SidesTest, SkillsStretchedAllAtOnceAgreeWithTheRecordByRecordForm) {
    SeedGameRandom(11);
    PlayersPerSide = kSlotsPerSide;
    for (const int mask : {1, 2, 3}) {
        for (int round = 0; round < 20; ++round) {
            for (auto& side : PredictPlayers)
                for (PredictPlayer& p : side) {
                    p = PredictPlayer{};
                    const int filled = GameRandom() % 8 != 0 ? 1 : 0;
                    for (size_t at = 0; at < 24; ++at) {
                        // Small values, the largest and nought all come up.
                        const int kind = GameRandom() % 4;
                        const int value = GameRandom() % 256;
                        p.Data[at] = static_cast<uint8_t>(kind == 0 ? 0 : (kind == 1 ? value % 8 : value));
                    }
                    p.Set(PP::Filled, filled);
                }
            // In one round nobody has a Heading at all.
            if (round == 3)
                for (auto& side : PredictPlayers)
                    for (PredictPlayer& p : side) p.Set(PP::Heading, 0);
            const auto before = PredictPlayers;
            ScaleSkillsByRecords(mask);
            const auto plain = PredictPlayers;
            PredictPlayers = before;
            ScaleSkills(mask);
            for (size_t side = 0; side < 2; ++side)
                for (size_t slot = 0; slot < kSlotsPerSide; ++slot) {
                    EXPECT_EQ(PredictPlayers[side][slot].Data, plain[side][slot].Data)
                        << "mask " << mask << " round " << round << " side " << side << " slot " << slot;
                }
        }
    }
}

TEST_F(SidesTest, EveryByteSkillTakesItsOwnStatBroughtIntoAByte) {
    FillSides();
    struct FromStat {
        PP::F field;
        PlayerStat stat;
    };
    const FromStat fields[] = {
        {PP::Shirt, PlayerStat::Shirt},
        {PP::Control, PlayerStat::Control},
        {PP::Dribble, PlayerStat::Dribble},
        {PP::Greed, PlayerStat::Greed},
        {PP::Vision, PlayerStat::Vision},
        {PP::Passing, PlayerStat::Passing},
        {PP::Pace, PlayerStat::Pace},
        {PP::Agility, PlayerStat::Agility},
        {PP::Composure, PlayerStat::Composure},
        {PP::Power, PlayerStat::Power},
        {PP::Shooting, PlayerStat::Shooting},
        {PP::Heading, PlayerStat::Heading},
        {PP::Deadball, PlayerStat::Deadball},
        {PP::Keeping, PlayerStat::Keeping},
        {PP::Tackling, PlayerStat::Tackling},
        {PP::Aggression, PlayerStat::Aggression},
        {PP::Intelligence, PlayerStat::Intelligence},
        {PP::Stamina, PlayerStat::Stamina},
        {PP::Experience, PlayerStat::Experience},
        {PP::Leadership, PlayerStat::Leadership},
        {PP::Outlook, PlayerStat::Outlook},
        {PP::Spirit, PlayerStat::Spirit},
    };
    // The edges of a byte and of an i16, spread so that each field of a player has another value.
    const int edges[] = {-32768, -256, -1, 0, 1, 7, 127, 128, 200, 254, 255, 256, 1000, 32767};
    const auto valueOf = [&](int side, int slot, size_t field) {
        return edges[(field * 5 + static_cast<size_t>(slot) * 3 + static_cast<size_t>(side)) %
                     std::size(edges)];
    };
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < kSlotsPerSide; ++slot)
            for (size_t f = 0; f < std::size(fields); ++f)
                SetStat(side, slot, fields[f].stat, valueOf(side, slot, f));
    SetUpSides();
    const auto built = PredictPlayers;
    // The same bytes, each clamped into 0 .. 255 one by one, then stretched as the set-up stretches them.
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < PlayersPerSide; ++slot)
            for (size_t f = 0; f < std::size(fields); ++f)
                SimPlayer(side, slot).Set(fields[f].field, std::clamp(valueOf(side, slot, f), 0, 255));
    // Undo nothing else: the stretch of the built records is worked out again from the clamped bytes.
    ScaleSkillsByRecords(3);
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < PlayersPerSide; ++slot)
            for (const FromStat& f : fields) {
                EXPECT_EQ(SimPlayer(side, slot).Get(f.field),
                          built[static_cast<size_t>(side)][static_cast<size_t>(slot)].Get(f.field))
                    << "side " << side << " slot " << slot << " byte " << f.field.bits.byte;
            }
}

TEST_F(SidesTest, TheRefereeIsDrawnInRange) {
    FillSides();
    const int script[] = {13, 7, 6, 5, 13, 7, 6, 5};
    ScriptGameRandom(script);
    RollMatchConditions(static_cast<int16_t>(kCompFriendly), 0);
    EXPECT_EQ(RefereeValue(0), 13 % 8);
    EXPECT_EQ(RefereeValue(1), 7);
    EXPECT_EQ(RefereeValue(2), 4 - 6 % 4);
    EXPECT_EQ(RefereeValue(3), 5 % 3 + 5);
    RollMatchConditions(0, 0);
    EXPECT_EQ(RefereeValue(2), 6 % 7);
    EXPECT_EQ(RefereeValue(3), 5 % 6 + 2);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
}

// The record's PlayerType is the Position code; the simulator keeps its kind of player.
TEST_F(SidesTest, PositionsBecomeKeepersDefendersMidfieldersAndForwards) {
    const int types[14] = {0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 2};
    for (int position = 0; position < 14; ++position) EXPECT_EQ(PositionTypeOf(position), types[position]);
    FillSides();
    for (int slot = 1; slot < 11; ++slot)
        GetPlayerInfo(info, 0, slot)[kPlayerInfoType] = static_cast<uint8_t>(slot + 2);
    SetUpSides();
    EXPECT_EQ(SimPlayer(0, 2).Get(PP::PlayerType), 1) << "a centre back of position 4 is no goalkeeper";
    EXPECT_EQ(SimPlayer(0, 6).Get(PP::PlayerType), 2);
    EXPECT_EQ(SimPlayer(0, 10).Get(PP::PlayerType), 3);
    EXPECT_EQ(SimPlayer(0, 0).Get(PP::PlayerType), 0);
}

TEST(RatingMap, SumsBecomeMatchRatings) {
    struct Case {
        int sum, rating;
    };
    for (const Case c : {Case{-20, 10}, Case{9, 10}, Case{10, 10}, Case{97, 97}, Case{98, 97}, Case{100, 97},
                         Case{101, 98}, Case{120, 98}, Case{121, 99}})
        EXPECT_EQ(MapMatchRating(c.sum), c.rating) << c.sum;
}

TEST_F(SidesTest, RatingsCountTheirEventsAndTheResultBonus) {
    FillSides();
    SetUpSides();
    SimPlayer(0, 9).Set(PP::Goals, 2);      // 45 + 16
    SimPlayer(0, 0).Set(PP::ShotsHeld, 3);  // 45 + 24
    SimPlayer(1, 4).Set(PP::DirtyFouls, 1); // 45 - 4
    SimSide(0).Set(PS::Goals, 2);
    RatePlayers(0);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::MatchRating), 61);
    EXPECT_EQ(SimPlayer(0, 0).Get(PP::MatchRating), 69);
    EXPECT_EQ(SimPlayer(1, 4).Get(PP::MatchRating), 41);
    EXPECT_EQ(SimPlayer(0, 12).Get(PP::MatchRating), 0) << "a substitute who never came on";
    RatePlayers(1);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::MatchRating), 66);
    EXPECT_EQ(SimPlayer(1, 4).Get(PP::MatchRating), 41);
    SimSide(1).Set(PS::Goals, 2); // a draw: nobody's bonus
    RatePlayers(1);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::MatchRating), 61);
}

TEST_F(SidesTest, WorkRateAndInvolvementAreShares) {
    FillSides();
    SetUpSides();
    MatchMinute = 90;
    SimPlayer(0, 5).Set(PP::WorkDone, 900); // 900 / 9 = 100, the most
    SimPlayer(0, 6).Set(PP::WorkDone, 450);
    SimPlayer(1, 5).Set(PP::Touches, 40);
    SimPlayer(1, 6).Set(PP::Touches, 20);
    int side = 0, slot = 0;
    SumSideTotals(0, &side, &slot);
    EXPECT_EQ(SimPlayer(0, 5).Get(PP::Workrate), 95);
    EXPECT_EQ(SimPlayer(0, 6).Get(PP::Workrate), 47);
    EXPECT_EQ(SimPlayer(0, 0).Get(PP::Workrate), 1) << "the goalkeeper has not played outfield";
    EXPECT_EQ(SimPlayer(0, 12).Get(PP::Workrate), 1) << "nor has a substitute who never came on";
    EXPECT_EQ(SimPlayer(1, 5).Get(PP::Involvement), 95);
    EXPECT_EQ(SimPlayer(1, 6).Get(PP::Involvement), 47);
    EXPECT_EQ(SimPlayer(1, 7).Get(PP::Involvement), 2);
    EXPECT_EQ(SimPlayer(0, 9).Get(PP::TimeOff), 90);
}

TEST_F(SidesTest, ThePlayerOfTheMatchBreaksTiesByTheScore) {
    FillSides();
    struct Case {
        const char* name;
        void (*arrange)();
        int side, slot, rating;
    };
    const Case cases[] = {
        {"one best", [] { SimPlayer(1, 3).Set(PP::Interceptions, 9); }, 1, 3, 54},
        {"the hat-trick wins a tie and ends a point above",
         [] {
             SimPlayer(0, 9).Set(PP::Goals, 3);    // 45 + 24
             SimPlayer(1, 10).Set(PP::Goals, 2);   // 45 + 16
             SimPlayer(1, 10).Set(PP::KeyRuns, 2); // + 6
             SimPlayer(1, 10).Set(PP::Assists, 1); // + 2: 69 too
         },
         0, 9, 70},
        {"no positive score: the first found, raised all the same",
         [] {
             SimPlayer(1, 2).Set(PP::TacklesWon, 5);
             SimPlayer(1, 8).Set(PP::TacklesWon, 5);
         },
         1, 2, 56},
        {"possession kept decides",
         [] {
             SimPlayer(0, 6).Set(PP::CompletedPasses, 10);
             SimPlayer(1, 7).Set(PP::CompletedPasses, 10);
             SimPlayer(1, 7).Set(PP::KeptPossession, 1);
         },
         1, 7, 56},
    };
    for (const Case& c : cases) {
        SetUpSides();
        c.arrange();
        int side = -1, slot = -1;
        SumSideTotals(1, &side, &slot);
        EXPECT_EQ(side, c.side) << c.name;
        EXPECT_EQ(slot, c.slot) << c.name;
        EXPECT_EQ(SimPlayer(side & 1, slot & 15).Get(PP::MatchRating), c.rating) << c.name;
    }
    // Nobody played: no player of the match.
    SetUpSides();
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < PlayersPerSide; ++k) {
            SimPlayer(s, k).Set(PP::PlayedInGoal, 0);
            SimPlayer(s, k).Set(PP::PlayedOutfield, 0);
        }
    int side = 0, slot = 0;
    SumSideTotals(1, &side, &slot);
    EXPECT_EQ(side, -1);
    EXPECT_EQ(slot, -1);
}

TEST_F(SidesTest, SideTotalsSumThePlayers) {
    FillSides();
    SetUpSides();
    SimPlayer(0, 9).Set(PP::ShotsOnTarget, 3);
    SimPlayer(0, 10).Set(PP::ShotsOffTarget, 2);
    SimPlayer(0, 4).Set(PP::UnnecessaryFouls1, 1);
    SimPlayer(0, 4).Set(PP::UnnecessaryFouls2, 1);
    SimPlayer(0, 5).Set(PP::CynicalFouls, 1);
    SimPlayer(0, 5).Set(PP::OtherFouls, 4);
    SimPlayer(0, 6).Set(PP::CardState, 1);
    SimPlayer(0, 7).Set(PP::CardState, 2);
    SimPlayer(0, 8).Set(PP::CardState, 3);
    SimPlayer(0, 3).Set(PP::InjuryState, 1);
    // Two sent off so far, one for two bookings: a count in the match keeps the list's two entries.
    SimSide(0).Set(PS::Dismissals, 2);
    int side = 0, slot = 0;
    SumSideTotals(0, &side, &slot);
    EXPECT_EQ(SimSide(0).Get(PS::Dismissals), 2);
    SumSideTotals(1, &side, &slot);
    const PredictSide& s = SimSide(0);
    EXPECT_EQ(s.Get(PS::ShotsOnTarget), 3);
    EXPECT_EQ(s.Get(PS::Shots), 5);
    EXPECT_EQ(s.Get(PS::Fouls), 3);
    EXPECT_EQ(s.Get(PS::OtherFoulTotal), 4);
    EXPECT_EQ(s.Get(PS::Bookings), 2);
    EXPECT_EQ(s.Get(PS::Dismissals), 1);
    EXPECT_EQ(s.Get(PS::Injuries), 1);
    EXPECT_EQ(s.Get(PS::Possession), 16) << "every player starts with a touch";
}

} // namespace
