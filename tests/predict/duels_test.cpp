// Duels and fouls of the watched match: what each duel outcome does, how the referee judges each kind
// of foul (free kick, penalty, play on, a dive), the penalty limits, and the lines that tell of it.
#include "predict/duels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "handlertest.h"
#include "matchtest.h"
#include "platform/random.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/watchedstep.h"

namespace {

// Home attacks row 60: (25, 55) is the penalty area away defends, (25, 48) in front of it, (25, 30)
// the middle third.
constexpr int kBoxY = 55;
constexpr int kRangeY = 48;
constexpr int kMiddleY = 30;
constexpr int kHolder = 9;
constexpr int kChallenger = 4;

// The fixture fixes one duel, home's slot 9 against away's slot 4, so that the tests differ only
// in where the ball is, which outcome or foul is played and which random draws are scripted. Home
// is side 0 and away is side 1 throughout.
class DuelTest : public HandlerTest {
protected:
    // Home's slot 9 on the ball at (25, y), challenged by away's slot 4.
    void HolderAt(int y) {
        // The general set-up runs first, so nothing it sets can replace the holder, challenger and
        // state given below.
        SetUpHandlers(25, y);
        BallHolder = kHolder;
        Challenger = kChallenger;
        // None of the outcomes 0 to 4 ends in this state, so a row that still finds it afterwards
        // shows that ResolveDuel left the duel alone, as outcome 5 must.
        BallState = kMayBeChallenged;
        // The value 4 serves as a marker: the rows where play simply goes on expect it unchanged,
        // while a tackle or a foul must replace it with 10.
        RestartType = 4;
    }
};

// Each row plays one outcome from the same start and checks the state, the counters of both men
// and the lines spoken. Outcomes 3 and 4 run through the foul code as well: their codes "0183" and
// "0181" are those the commentary test below expects for kinds 1 and 3, followed by the line of
// the referee's decision.
TEST_F(DuelTest, EachOutcomeMovesPlayOn) {
    struct Case {
        const char* what;
        int outcome;
        int y;
        // Random results in the order the code asks for them. For outcome 2 the single draw
        // decides the injury: 0 hurts the holder and 99 does not. For outcome 3 the 0 makes the
        // referee see the foul and the 7 spares the fouler a card.
        std::vector<int> draws;
        int state, possession, restart;
        std::vector<std::string> codes;
        // All three belong to the holder. The injury points are integer quotients: 50 / 8 gives 6
        // for a tackle that hurts or an ordinary foul, and 50 / 2 gives 25 for the bad foul.
        // Neither foul row has a draw for the injury, so there it is certain.
        int kept, knocks, injuryPoints;
        PP::F counter; // of the challenger
        int counted;
    };
    const Case cases[] = {
        {"no contest: the holder plays on",
         0,
         kMiddleY,
         {},
         kHolderActs,
         0,
         4,
         {},
         0,
         0,
         0,
         PP::UnnecessaryFouls1,
         0},
        {"the holder beats his man",
         1,
         kMiddleY,
         {},
         kHolderActs,
         0,
         4,
         {},
         1,
         0,
         0,
         PP::UnnecessaryFouls1,
         0},
        {"a clean tackle that hurts",
         2,
         kMiddleY,
         {0},
         kBallWonInTackle,
         0,
         10,
         {"0180"},
         0,
         1,
         50 / 8,
         PP::UnnecessaryFouls1,
         0},
        {"a clean tackle",
         2,
         kMiddleY,
         {99},
         kBallWonInTackle,
         0,
         10,
         {"0180"},
         0,
         0,
         0,
         PP::UnnecessaryFouls1,
         0},
        {"a foul seen: a free kick, no card",
         3,
         kMiddleY,
         {0, 7},
         kFreeKickState,
         0,
         10,
         {"0183", "0152"},
         0,
         1,
         50 / 8,
         PP::UnnecessaryFouls1,
         1},
        {"a bad foul in the area: a free kick and a card",
         4,
         kBoxY,
         {7},
         kFreeKickState,
         0,
         10,
         {"0181", "0200"},
         0,
         1,
         50 / 2,
         PP::DirtyFouls,
         1},
        {"an outcome above 4 does nothing",
         5,
         kMiddleY,
         {},
         kMayBeChallenged,
         0,
         4,
         {},
         0,
         0,
         0,
         PP::UnnecessaryFouls1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The checks below compare totals, not increases, so each row needs a fresh match; a knock
        // or foul left from the row before would be counted again.
        HolderAt(c.y);
        {
            // The script is confined to this block, and the number of draws left is read while it
            // is still active.
            const ScriptScope script(c.draws);
            ResolveDuel(c.outcome);
            // Nothing may be left over. A decision that is skipped, such as the card draw after a
            // foul, would show here even if the final state happened to be right.
            EXPECT_EQ(ScriptedDrawsLeft(), 0);
        }
        EXPECT_EQ(BallState, c.state);
        EXPECT_EQ(MatchFlag(MF::PossessionSide), c.possession);
        // Slot 9 is still the recorded holder, and the possession side is still 0, even after a
        // lost tackle. ResolveDuel reports the loss through kBallWonInTackle alone, so code that
        // follows it must not read the holder as the winner of the ball.
        EXPECT_EQ(BallHolder, kHolder);
        EXPECT_EQ(RestartType, c.restart);
        EXPECT_EQ(PlainCodes(), c.codes);
        EXPECT_EQ(Of(0, kHolder, PP::KeptPossession), c.kept);
        // A duel won counts twice for the holder, as possession kept and as a challenge avoided,
        // so both counters share one expected value.
        EXPECT_EQ(Of(0, kHolder, PP::ChallengesAvoided), c.kept);
        EXPECT_EQ(Of(0, kHolder, PP::Knocks), c.knocks);
        EXPECT_EQ(Of(0, kHolder, PP::InjuryPoints), c.injuryPoints);
        EXPECT_EQ(Of(1, kChallenger, c.counter), c.counted);
        EXPECT_EQ(MatchFlag2(MF2::PlayStopped), c.state == kFreeKickState ? 1 : 0);
    }
    // The lines name the holder, then the challenger.
    HolderAt(kMiddleY);
    {
        const ScriptScope script({99});
        ResolveDuel(2);
    }
    EXPECT_EQ(Said(), std::vector<std::string>{Line("0180", Name(0, kHolder), Name(1, kChallenger))});
}

// A challenger of -1 means that nobody contests the ball. Tackle and foul outcomes must then fall
// back to the holder playing on, before any draw, line or use of -1 as a slot. The ball is in the
// area, where a foul would have the gravest results.
TEST_F(DuelTest, WithNobodyContestingTheHolderPlaysOn) {
    for (const int outcome : {2, 3, 4}) {
        HolderAt(kBoxY);
        Challenger = -1;
        // Comparing the generator's state before and after proves that no draw was taken. This
        // matters because an extra draw would shift the random results of the rest of the match.
        const uint32_t draws = GameRandomState();
        ResolveDuel(outcome);
        EXPECT_EQ(BallState, kHolderActs) << outcome;
        EXPECT_EQ(GameRandomState(), draws) << outcome;
        EXPECT_TRUE(Said().empty()) << outcome;
    }
}

// PunishFoul is called directly, without a duel before it, so the codes hold the referee's lines
// but not the "018x" line describing the foul. In the rows for kinds 1, 4 and 5 a draw of 0 gives
// the decision against the fouler and 7 lets it pass; where a card is possible after that, a
// further draw follows.
TEST_F(DuelTest, TheRefereeJudgesEachKindOfFoul) {
    struct Case {
        const char* what;
        int y, kind;
        int foulSide, fouler, victim;
        // Example for kind 1 in the middle third: {7, 0, 7} misses the foul at the first look,
        // sees it at the second and then shows no card. Kind 4 has a third look, so {7, 7, 0}
        // still gives a free kick, while kind 5 stops after two. Kind 7 takes no draw at all.
        std::vector<int> draws;
        int state, possession;
        PP::F counter;
        int counted;
        // The expected CardState of each man: 0 goes with no card line, 1 with "0200" and 3 with
        // "0203". Two columns are needed because a dive books the victim instead of the fouler.
        int foulerCard, victimCard;
        std::vector<std::string> codes;
    };
    // The usual foul is by away's slot 4 on home's slot 9. The two rows for an attacker's foul
    // turn this round with side 0 as the fouling side, and therefore expect possession to pass to
    // side 1.
    const int fs = 1, f = kChallenger, v = kHolder;
    // The longest script, {99, 99, 0, 0, 0, 7}, shows how the stages of kind 2 follow each other:
    // the first three draws make a contested fall, the next two have the penalty refused as a
    // dive, and the last goes to the diver's card. With {0, 7} the first draw already rules out
    // the fall, and the 7 turns the penalty down.
    const Case cases[] = {
        {"kind 3 in the area: a free kick, never a penalty",
         kBoxY,
         3,
         fs,
         f,
         v,
         {7},
         kFreeKickState,
         0,
         PP::DirtyFouls,
         1,
         1,
         0,
         {"0200"}},
        {"kind 1 in the area turned down: the fouler keeps the ball",
         kBoxY,
         1,
         fs,
         f,
         v,
         {7},
         kBallWonInTackle,
         0,
         PP::UnnecessaryFouls1,
         0,
         0,
         0,
         {"0140", "0142"}},
        {"kind 1 in the area given: a penalty",
         kBoxY,
         1,
         fs,
         f,
         v,
         {0, 0, 7},
         kPenaltyKickState,
         0,
         PP::UnnecessaryFouls1,
         1,
         0,
         0,
         {"0140", "0141"}},
        {"kind 1 elsewhere unseen: play on",
         kMiddleY,
         1,
         fs,
         f,
         v,
         {7, 7},
         kBallWonInTackle,
         0,
         PP::UnnecessaryFouls1,
         0,
         0,
         0,
         {"0158"}},
        {"kind 1 seen second: a free kick",
         kMiddleY,
         1,
         fs,
         f,
         v,
         {7, 0, 7},
         kFreeKickState,
         0,
         PP::UnnecessaryFouls1,
         1,
         0,
         0,
         {"0152"}},
        {"kind 4 elsewhere, a late call",
         kMiddleY,
         4,
         fs,
         f,
         v,
         {7, 7, 0},
         kFreeKickState,
         0,
         PP::UnnecessaryFouls2,
         1,
         0,
         0,
         {"0152"}},
        {"kind 4 elsewhere unseen",
         kMiddleY,
         4,
         fs,
         f,
         v,
         {7, 7, 7},
         kBallWonInTackle,
         0,
         PP::UnnecessaryFouls2,
         0,
         0,
         0,
         {"0158"}},
        {"kind 4 in the area given, never booked",
         kBoxY,
         4,
         fs,
         f,
         v,
         {0, 0},
         kPenaltyKickState,
         0,
         PP::UnnecessaryFouls2,
         1,
         0,
         0,
         {"0140", "0141"}},
        {"kind 5 has no late call: the ball runs loose",
         kMiddleY,
         5,
         fs,
         f,
         v,
         {7, 7},
         kLooseBallContest,
         0,
         PP::UnnecessaryFouls2,
         0,
         0,
         0,
         {"0158"}},
        {"kind 5 seen",
         kMiddleY,
         5,
         fs,
         f,
         v,
         {0},
         kFreeKickState,
         0,
         PP::UnnecessaryFouls2,
         1,
         0,
         0,
         {"0152"}},
        {"kind 7: always a free kick",
         kBoxY,
         7,
         fs,
         f,
         v,
         {},
         kFreeKickState,
         0,
         PP::UnnecessaryFouls2,
         1,
         0,
         0,
         {"0152"}},
        // An attacker of the side on the ball fouls a defender: the defending side takes the free kick.
        {"an attacker's foul on a defender",
         kBoxY,
         4,
         0,
         v,
         f,
         {0},
         kFreeKickState,
         1,
         PP::UnnecessaryFouls2,
         1,
         0,
         0,
         {"0152"}},
        {"an attacker's foul on the goalkeeper",
         kBoxY,
         7,
         0,
         v,
         0,
         {},
         kFreeKickState,
         1,
         PP::UnnecessaryFouls2,
         1,
         0,
         0,
         {"0152"}},
        // Kind 2: the fall is contested (past the victim's Outlook and the fouler's Tackling, under his
        // Aggression), or not (under the victim's Outlook).
        {"kind 2, a contested fall seen as a dive: the diver booked, possession over",
         kBoxY,
         2,
         fs,
         f,
         v,
         {99, 99, 0, 0, 0, 7},
         kFreeKickState,
         1,
         PP::UnnecessaryFouls1,
         0,
         0,
         1,
         {"0140", "0142", "0210", "0200"}},
        {"kind 2, a contested fall given",
         kBoxY,
         2,
         fs,
         f,
         v,
         {99, 99, 0, 7, 7},
         kPenaltyKickState,
         0,
         PP::UnnecessaryFouls1,
         1,
         3,
         0,
         {"0140", "0141", "0203"}},
        {"kind 2, no fall, turned down: the ball runs loose",
         kBoxY,
         2,
         fs,
         f,
         v,
         {0, 7},
         kLooseBallContest,
         0,
         PP::UnnecessaryFouls1,
         0,
         0,
         0,
         {"0140", "0142"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpHandlers(25, c.y);
        BallHolder = kHolder;
        RestartType = 4;
        BallState = kMayBeChallenged;
        // The sides are numbered 0 and 1, so the victim's side is the other one: 1 - 1 = 0 for the
        // usual foul and 1 - 0 = 1 when an attacker commits it.
        const int victimSide = 1 - c.foulSide;
        {
            const ScriptScope script(c.draws);
            // The zone is measured for side 0 in all rows, including those where side 0 commits
            // the foul. It describes where the ball is for the attack, not who is at fault.
            PunishFoul(ZoneForSide(0, BallX, BallY), c.kind, c.foulSide, c.fouler, c.victim);
            EXPECT_EQ(ScriptedDrawsLeft(), 0);
        }
        EXPECT_EQ(BallState, c.state);
        EXPECT_EQ(MatchFlag(MF::PossessionSide), c.possession);
        // Play stops for a free kick and for a penalty, but must run on after a tackle that stands
        // or a loose ball.
        EXPECT_EQ(MatchFlag2(MF2::PlayStopped), c.state == kFreeKickState || c.state == kPenaltyKickState);
        EXPECT_EQ(Of(c.foulSide, c.fouler, c.counter), c.counted);
        EXPECT_EQ(Of(c.foulSide, c.fouler, PP::CardState), c.foulerCard);
        EXPECT_EQ(Of(victimSide, c.victim, PP::CardState), c.victimCard);
        // Kind 5 takes the victim out of the move whether or not the referee sees the foul; both
        // rows of that kind expect 1, and the other kinds expect 0.
        EXPECT_EQ(Of(victimSide, c.victim, PP::OutOfMove), c.kind == 5 ? 1 : 0);
        EXPECT_EQ(PlainCodes(), c.codes);
    }
}

// The same foul is reported differently by place and by how it was called. At row 48 the code is
// "0151" and the live flag is set; at row 30 it is "0152" without the flag.
TEST_F(DuelTest, TheLinesOfAFreeKickNameTheFouledTeam) {
    struct Case {
        const char* what;
        int y, kind;
        std::vector<int> draws;
        std::string line;
        int live;
    };
    const Case cases[] = {
        {"within shooting range, shown at once", kRangeY, 1, {0, 7}, "0151", 1},
        {"elsewhere", kMiddleY, 1, {0, 7}, "0152", 0},
        {"a late call names one team only", kMiddleY, 4, {7, 7, 0}, "0152", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpHandlers(25, c.y);
        const ScriptScope script(c.draws);
        PunishFoul(ZoneForSide(0, BallX, BallY), c.kind, 1, kChallenger, kHolder);
        // The fouled team comes first and the fouling team second. After the late call of kind 4
        // the second name is empty, so the text for that case must not depend on it.
        EXPECT_EQ(Said(), std::vector<std::string>{Line(c.line, Team(0), c.kind == 4 ? "" : Team(1))});
        EXPECT_EQ(MatchFlag2(MF2::LiveCommentary), c.live);
    }
    // Play on: "0158" for the fouled team.
    SetUpHandlers(25, kMiddleY);
    const ScriptScope script({7, 7});
    // Both looks fail on a 7, so the function returns 0 and speaks the play-on line itself; the
    // caller has no need to add one.
    EXPECT_EQ(RefereeSeesFoul(1, 0), 0);
    EXPECT_EQ(Said(), std::vector<std::string>{Line("0158", Team(0))});
}

// The limits are checked before chance comes in. A side that already has two penalties gets no
// more, nor does either side once there have been three in the match or two have been missed. One
// each, a total of two, still leaves room for a third.
TEST_F(DuelTest, NoPenaltyBeyondTheMatchsLimitsOrSoonAfterAnother) {
    struct Case {
        const char* what;
        int awarded0, awarded1, missed0, missed1;
        int kind;
        int given;
        std::vector<std::string> codes;
        int drawn;
    };
    const Case cases[] = {
        {"none yet", 0, 0, 0, 0, 1, 1, {"0140", "0141"}, 2},
        {"one each", 1, 1, 0, 0, 1, 1, {"0140", "0141"}, 2},
        {"two to the side", 2, 0, 0, 0, 1, 0, {"0140", "0142"}, 0},
        {"three between the sides", 1, 2, 0, 0, 1, 0, {"0140", "0142"}, 0},
        {"two missed in the match", 0, 0, 1, 1, 1, 0, {"0140", "0142"}, 0},
        {"a suspected dive beyond the limits", 2, 0, 0, 0, 8, 0, {"0140", "0142"}, 0},
        {"a fall the clear view sees as a dive", 0, 0, 0, 0, 8, 0, {"0140", "0142"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpHandlers(25, kBoxY);
        SimSide(0).Set(PS::PenaltiesAwarded, c.awarded0);
        SimSide(1).Set(PS::PenaltiesAwarded, c.awarded1);
        SimSide(0).Set(PS::MissedPenalties, c.missed0);
        SimSide(1).Set(PS::MissedPenalties, c.missed1);
        // All rows get the same two draws, which would give a penalty for kind 1. A refusal
        // therefore comes from the limits or from kind 8, where the same zeros mean that the dive
        // is seen.
        const ScriptScope script({0, 0});
        EXPECT_EQ(DecidePenalty(c.kind, 0), c.given);
        // A refusal by the limits must leave both draws unused, 2 - 0 = 2, while a decision left
        // to the referee uses both, 2 - 2 = 0.
        EXPECT_EQ(ScriptedDrawsLeft(), 2 - c.drawn);
        EXPECT_EQ(Codes(), c.codes);
        EXPECT_EQ(Said().front(), Line("0140", Team(0)));
    }
    // A penalty of the side missed at minute 29 leaves none at minute 30, silently after "0140"; at
    // minute 33 there may be one again.
    for (const int minute : {30, 33}) {
        SetUpHandlers(25, kBoxY);
        SimSide(0).Set(PS::PenaltiesAwarded, 1);
        // The miss has to be recorded while the clock shows 29, and only then is the clock moved
        // on. One award keeps the side under its limit of two, so the refusal at minute 30 can
        // only come from the gap of one minute; at 33 the gap is four and a penalty is possible.
        MatchMinute = 29;
        RecordMissedPenalty(0, kHolder, 10);
        MatchMinute = static_cast<uint8_t>(minute);
        const ScriptScope script({0, 0});
        EXPECT_EQ(DecidePenalty(1, 0), minute == 33 ? 1 : 0) << minute;
        const std::vector<std::string> codes =
            minute == 33 ? std::vector<std::string>{"0140", "0141"} : std::vector<std::string>{"0140"};
        EXPECT_EQ(Codes(), codes) << minute;
    }
}

// FoulCommentary only picks and speaks a line, so it must leave the match's random state
// untouched. The code depends on the kind and, for kinds 1 and 4, on the zone too.
TEST_F(DuelTest, TheFoulIsToldWithTheFouledPlayerAndTheFouler) {
    struct Case {
        const char* what;
        int y, kind;
        std::string code;
    };
    const Case cases[] = {
        {"kind 1 in the area", kBoxY, 1, "0182"},
        {"kind 1 elsewhere", kMiddleY, 1, "0183"},
        {"kind 2", kBoxY, 2, "0186"},
        {"kind 3", kBoxY, 3, "0181"},
        {"kind 4 elsewhere", kMiddleY, 4, "0184"},
        {"kind 5", kBoxY, 5, "0185"},
        {"kind 7", kBoxY, 7, "0187"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpHandlers(25, c.y);
        BallHolder = kHolder;
        const uint32_t draws = GameRandomState();
        FoulCommentary(1, kChallenger, kHolder, ZoneForSide(0, BallX, BallY), c.kind);
        EXPECT_EQ(GameRandomState(), draws);
        EXPECT_EQ(Said(), std::vector<std::string>{Line(c.code, Name(0, kHolder), Name(1, kChallenger))});
    }
    // Kind 4 in the area: either of two lines, a choice of what is shown only.
    std::set<std::string> codes;
    // The choice between the two lines comes from a separate view generator, which is seeded here.
    // Sixteen fixed seeds are enough to meet both lines and keep the result repeatable, while the
    // game's own state must stay the same each time.
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        SetUpHandlers(25, kBoxY);
        SeedViewRandom(seed);
        const uint32_t draws = GameRandomState();
        FoulCommentary(1, kChallenger, kHolder, 4, 4);
        EXPECT_EQ(GameRandomState(), draws);
        codes.insert(Codes().at(0));
    }
    // Comparing whole sets demands that both lines turn up and that no third one does.
    EXPECT_EQ(codes, (std::set<std::string>{"0184", "0185"}));
    // At a cross the fouled defender is not the man on the ball: he is the one named.
    SetUpHandlers(25, kBoxY);
    BallHolder = kHolder;
    // Here the holder is himself the fouler, so a line built from BallHolder would name slot 9 as
    // his own victim. The victim passed in, slot 3 of side 1, has to come first.
    FoulCommentary(0, kHolder, 3, 4, 4);
    EXPECT_EQ(Said(), std::vector<std::string>{Line("0184", Name(1, 3), Name(0, kHolder))});
}

} // namespace
