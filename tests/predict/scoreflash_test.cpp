// The day's score flashes: the record's fields, its minute, the late event held back from the ticker,
// and the end of the day's table.
#include <gtest/gtest.h>

#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "matchtest.h"
#include "platform/random.h"
#include "predict/predict.h"
#include "predict/scoreflash.h"

namespace {

// Sets up match state by hand, calls LogScoreFlash and reads the record it appends back field by
// field through Bits(). Records are addressed by index, so a test either counts them from 0 or
// takes ScoreFlashCount before a call as the index of the record that call will write. Whether a
// late event is hidden depends on a random draw, which Script() supplies, and ScriptedDrawsLeft()
// then tells whether the draw was taken. The last test looks at raw bytes and at the limit of the
// table.
class ScoreFlashTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        // Side 0 plays as club 40 and side 1 as club 41; the goal test reads them back as
        // OtherClub and Club.
        clubs = {40, 41};
        AddClub(40, {.division = 2});
        FillSides();
        SetUpSides();
        PeriodEndMinute = 91;
        MatchMinute = 60;
    }
    void TearDown() override {
        // The script is emptied before the base fixture goes, since some tests end with a scripted
        // value still unused.
        ScriptGameRandom({});
        MatchTest::TearDown();
    }
    uint32_t Bits(int record, ScoreFlashBits::F f) const {
        return Read(ScoreFlashes[static_cast<size_t>(record)], f);
    }
    void Script(std::vector<int> values) {
        // The values move into the fixture first, so the storage handed on lives as long as the
        // test does.
        script_ = std::move(values);
        ScriptGameRandom(script_);
    }

private:
    std::vector<int> script_;
};

using namespace ScoreFlashBits;

TEST_F(ScoreFlashTest, AGoalRecordsBothSidesOfTheMatch) {
    SimSide(1).Set(PS::Goals, 2);
    SimSide(0).Set(PS::Goals, 1);
    SimSide(1).Set(PS::FirstLegGoals, 3);
    MatchEventNumber = 4;
    // The arguments are kind, side and line-up slot. The two sides have different goal counts, so
    // a swap of the sides would show.
    LogScoreFlash(1, 1, 9);
    ASSERT_EQ(ScoreFlashCount, 1);
    EXPECT_EQ(Bits(0, Kind), 1u);
    EXPECT_EQ(Bits(0, Club), 41u);
    EXPECT_EQ(Bits(0, Goals), 2u);
    EXPECT_EQ(Bits(0, Minute), 61u);
    EXPECT_EQ(Bits(0, Event), 4u);
    EXPECT_EQ(Bits(0, Side), 1u);
    EXPECT_EQ(Bits(0, Player), static_cast<uint32_t>(MatchLineUp[1][9]));
    EXPECT_EQ(Bits(0, Special), 0u);
    EXPECT_EQ(Bits(0, OtherClub), 40u);
    EXPECT_EQ(Bits(0, OtherGoals), 1u);
    EXPECT_EQ(Bits(0, Competition), 0u);
    EXPECT_EQ(Bits(0, FirstLegGoals), 3u);
    EXPECT_EQ(Bits(0, Division), 2u) << "the home club's division";
    EXPECT_EQ(Bits(0, Cup), 0u);
}

TEST_F(ScoreFlashTest, TheMinuteIsTheNextUnlessThePeriodEnds) {
    SetMatchFlag2(MF2::LateEventHidden, 1); // nothing more is held back
    struct Case {
        int minute, periodEnd, stored;
    };
    // The stored minute is minute + 1 unless that reaches the period's end: 44 of 46 gives 45, and
    // 45 of 46 stays 45 because 46 would be the end itself.
    const Case cases[] = {{45, 46, 45}, {44, 46, 45}, {20, 46, 21},   {0, 46, 1},
                          {90, 91, 90}, {89, 91, 90}, {120, 121, 120}};
    for (const Case& c : cases) {
        MatchMinute = static_cast<uint8_t>(c.minute);
        PeriodEndMinute = static_cast<uint8_t>(c.periodEnd);
        const int k = ScoreFlashCount;
        LogScoreFlash(1, 0, 9);
        EXPECT_EQ(Bits(k, Minute), static_cast<uint32_t>(c.stored)) << c.minute << " of " << c.periodEnd;
    }
}

TEST_F(ScoreFlashTest, AnOwnGoalNamesTheDefenderAndAShootOutNobody) {
    SimSide(0).Set(PS::Goals, 1);
    // For kind 3 the side is the one credited with the goal, while slot 4 is looked up in the
    // other side's line-up.
    LogScoreFlash(3, 0, 4);
    EXPECT_EQ(Bits(0, Kind), 3u);
    EXPECT_EQ(Bits(0, Side), 0u);
    EXPECT_EQ(Bits(0, Club), 40u);
    EXPECT_EQ(Bits(0, Goals), 1u);
    EXPECT_EQ(Bits(0, Player), static_cast<uint32_t>(MatchLineUp[1][4]));

    SimSide(0).Set(PS::ShootOutGoals, 4);
    SimSide(1).Set(PS::ShootOutGoals, 3);
    LogScoreFlash(7, 0, -1);
    EXPECT_EQ(Bits(1, Kind), 7u);
    EXPECT_EQ(Bits(1, Side), 0u);
    EXPECT_EQ(Bits(1, ShootOutGoals), 4u);
    EXPECT_EQ(Bits(1, OtherShootOutGoals), 3u);
    // Slot -1 means no player. The field is 19 bits wide, so it reads back with all its bits set,
    // 524287.
    EXPECT_EQ(Bits(1, Player), (1u << 19) - 1);
}

TEST_F(ScoreFlashTest, CupsRoundsReplaysAndNationalSides) {
    struct Case {
        int code;
        uint32_t cup, round, replay, division, special;
    };
    const Case cases[] =
        {
            {CupCode(2, 0, 3), 2, 3, 0, 0, 0},
            {CupCode(2, 1, 3), 2, 3, 1, 0, 0}, // a second match of a round that is not two-legged: a replay
            {CupCode(6, 1, 7), 6, 7, 1, 0, 0},
            {CupCode(1, 1, 0), 1, 0, 0, 0, 0}, // the second leg of a two-legged round
            {CupCode(1, 0, 0), 1, 0, 0, 0, 0},
            {kCompPlayOffFinal, 0, 0, 0, 2, 0},
            {kCompFriendly, 0, 0, 0, 0, 0},
            {kCompSpecial, 0, 0, 0, 0, 1},
        };
    // The flag stays set for all the cases, so the SecondLeg bit is expected even for the
    // friendly: it follows the flag and not the competition code.
    SetMatchFlag(MF::SecondLeg, 1);
    for (const Case& c : cases) {
        MatchCompetitionCode = static_cast<uint8_t>(c.code);
        const int k = ScoreFlashCount;
        LogScoreFlash(4, 0, 5);
        EXPECT_EQ(Bits(k, Competition), static_cast<uint32_t>(c.code));
        EXPECT_EQ(Bits(k, Cup), c.cup) << c.code;
        EXPECT_EQ(Bits(k, Round), c.round) << c.code;
        EXPECT_EQ(Bits(k, Replay), c.replay) << c.code;
        EXPECT_EQ(Bits(k, Division), c.division) << c.code;
        EXPECT_EQ(Bits(k, Special), c.special) << c.code;
        EXPECT_EQ(Bits(k, SecondLeg), 1u);
    }
}

TEST_F(ScoreFlashTest, OneLateEventIsHeldBackFromTheTicker) {
    // Before the late minutes nothing is drawn and nothing held back, an injury included.
    SimPlayer(0, 3).Set(PP::InjuryType, 10);
    LogScoreFlash(6, 0, 3);
    EXPECT_EQ(Bits(0, HideInTicker), 0u);
    // Minute 87 counts as late against a period end of 91. From here on a draw of 0 spares the
    // event and a draw of 1 hides it.
    MatchMinute = 87;
    Script({0});
    LogScoreFlash(1, 0, 9);
    EXPECT_EQ(Bits(1, HideInTicker), 0u) << "the roll spared it";
    EXPECT_EQ(MatchFlag2(MF2::LateEventHidden), 0);
    Script({1});
    LogScoreFlash(1, 0, 9);
    EXPECT_EQ(Bits(2, HideInTicker), 1u);
    EXPECT_EQ(MatchFlag2(MF2::LateEventHidden), 1);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    // Once one is held back no other is, but injuries other than types 14, 25 and 36.
    Script({1});
    LogScoreFlash(1, 0, 9);
    EXPECT_EQ(Bits(3, HideInTicker), 0u);
    EXPECT_EQ(ScriptedDrawsLeft(), 1) << "no further roll";
    LogScoreFlash(6, 0, 3);
    EXPECT_EQ(Bits(4, HideInTicker), 1u);
    // The same player now has an exempt injury type, so the same call leaves the event in the
    // ticker.
    SimPlayer(0, 3).Set(PP::InjuryType, 25);
    LogScoreFlash(6, 0, 3);
    EXPECT_EQ(Bits(5, HideInTicker), 0u);
}

TEST_F(ScoreFlashTest, WithExtraTimeOnlyItsLastMinutesAreLate) {
    SetMatchFlag(MF::ExtraTimeRule, 1);
    MatchMinute = 89;
    LogScoreFlash(1, 0, 9);
    // Minute 117 is not yet late here. After the extra time flag is set below, the same minute
    // takes a draw.
    MatchMinute = 117;
    LogScoreFlash(1, 0, 9);
    EXPECT_EQ(MatchFlag2(MF2::LateEventHidden), 0) << "extra time has not begun";
    SetMatchFlag(MF::ExtraTimeBegun, 1);
    PeriodEndMinute = 121;
    Script({1});
    LogScoreFlash(1, 0, 9);
    EXPECT_EQ(Bits(2, HideInTicker), 1u);
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
}

TEST_F(ScoreFlashTest, TheDaysTableEndsAtItsLastRecordAndKeepsWhatItDoesNotWrite) {
    // With all bits set beforehand, any bit that the call leaves alone still reads 1. The mask
    // 0xFA then picks out the untouched bits of byte 13.
    ScoreFlashes[0].fill(0xFF);
    LogScoreFlash(1, 0, 9);
    EXPECT_EQ(ScoreFlashes[0][13] & 0xFA, 0xFA) << "bits 1 and 3-7 of byte 13 are not written";
    EXPECT_EQ(ScoreFlashes[0][14], 0xFF);
    EXPECT_EQ(ScoreFlashes[0][16], 0xFF);

    // The count is moved to one short of the limit, so a single call fills the last record without
    // logging all the others.
    ScoreFlashCount = kScoreFlashRecords - 1;
    LogScoreFlash(1, 0, 9);
    EXPECT_EQ(ScoreFlashCount, kScoreFlashRecords);
    const auto full = ScoreFlashes;
    // A late minute with a draw at hand: if the full table were noticed only after the roll, the
    // scripted value would be gone.
    MatchMinute = 88;
    Script({1});
    LogScoreFlash(1, 1, 9);
    EXPECT_EQ(ScoreFlashCount, kScoreFlashRecords) << "the 225th is dropped";
    EXPECT_EQ(ScoreFlashes, full);
    EXPECT_EQ(ScriptedDrawsLeft(), 1);
}

} // namespace
