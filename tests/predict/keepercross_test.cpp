// The goalkeeper at a cross: his race with the target and the fouls either way, the catch, the punch
// and the fumble.
#include "predict/keepercross.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crosstest.h"
#include "matchtest.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/watchedstep.h"

namespace {

// Plays a cross between one attacker and the opposing keeper, with the random draws scripted and
// the calls that follow recorded as hand-offs instead of being judged by their own effects. Scene
// builds the position and must run first in a case, since it resets the skills, the restart type
// and the keeper's slot that later lines change or read. The tests then follow the keeper's
// choices in turn: what he does with a ball he reaches, where a punch lands, and who fouls or
// shoots after the race.
constexpr int kTarget = 9;

class KeeperCrossTest : public CrossTest {
protected:
    // The attacking side's slot 9 has the cross near the goal it attacks, the other side's keeper on his
    // line; the keeper's heading 60 against the target's pace and heading 40, so a race draw of 59
    // goes to the keeper and 60 to the target.
    void Scene(int attacking = 0, bool air = false) {
        Fresh();
        const int defending = 1 - attacking;
        SendAway(0);
        SendAway(1);
        // The attacked goal decides the rows: target on 55 and keeper on 58 when attacking
        // upwards, mirrored to 5 and 2 otherwise.
        const bool up = AttackDirection(attacking) > 0;
        Place(attacking, kTarget, 25, up ? 55 : 5);
        keeper = SimSide(defending).Get(PS::Keeper);
        Place(defending, keeper, 25, up ? 58 : 2);
        SetMatchFlag(MF::PossessionSide, attacking);
        BallHolder = kTarget;
        BallAt(25, up ? 55 : 5);
        DeliveryKind = air ? 1 : 0;
        // A default only; a case that needs another restart type must set it after Scene.
        RestartType = 14;
        Skill(defending, keeper, PP::Heading, 60);
        // The limit for the keeper's foul roll: a draw of 29 fouls and 30 does not.
        Skill(defending, keeper, PP::Aggression, 30);
        // These three skills at 50 set the limits for composure, hands and strength in the draw
        // tables, where 0 succeeds and 50 or more fails.
        for (PP::F f : {PP::Control, PP::Composure, PP::Power}) Skill(defending, keeper, f, 50);
        SimSide(defending).Set(PS::Captain, keeper);
        Skill(attacking, kTarget, PP::Pace, 40);
        Skill(attacking, kTarget, PP::Heading, 40);
        // The target's foul limit: 80 in full, 40 when halved, 20 when quartered. The tables try
        // the draw just below each limit and the limit itself.
        Skill(attacking, kTarget, PP::Aggression, 80);
        // Decides whether a man at risk thinks before fouling: a draw of 0 is under 50 and he
        // does, 99 is not and he does not.
        Skill(attacking, kTarget, PP::Intelligence, 50);
    }
    // Filled in by Scene with the defending side's keeper, so it means nothing before Scene has
    // run.
    int keeper = 0;
};

TEST_F(KeeperCrossTest, AKeeperCatchesPunchesOnlyAContestedHighBallOrFumbles) {
    enum Result { kCatch, kPunch, kFumble };
    struct Case {
        const char* what;
        int contested;
        bool air, captain;
        int restart;
        // Composure first, then hands, then strength if a punch is possible. A catch needs the
        // first two to succeed. A punch needs composure, failed hands, a contested high ball and
        // strength, and then uses three more draws for the landing place.
        std::vector<int> draws;
        Result result;
    };
    const Case cases[] = {
        {"sure hands and composure: caught", 1, true, true, 14, {0, 0}, kCatch},
        {"sure hands, no composure: fumbled", 1, true, true, 14, {50, 0}, kFumble},
        {"contested in the air: punched", 1, true, true, 14, {0, 99, 0, 0, 0, 0}, kPunch},
        {"contested in the air, not strong enough: fumbled", 1, true, true, 14, {0, 99, 50}, kFumble},
        {"contested in the air without composure: fumbled", 1, true, true, 14, {50, 99}, kFumble},
        {"uncontested in the air: never punched", 0, true, true, 14, {0, 99}, kFumble},
        {"contested along the ground: never punched", 1, false, true, 14, {0, 99}, kFumble},
        {"a fumble after a corner: a loose ball too", 0, false, true, 4, {0, 99}, kFumble},
        {"a fumble by a keeper who is not captain", 0, false, false, 14, {0, 99}, kFumble},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene(0, c.air);
        RestartType = uint8_t(c.restart);
        // Moves the captaincy to slot 5, so the fumble no longer costs the side its spirit.
        if (!c.captain) SimSide(1).Set(PS::Captain, 5);
        // Starts from a state other than the loose ball, so that the change made by a punch or a
        // fumble can be seen.
        BallState = kMayBeChallenged;
        // Read before the call because the check is on the increase, which is 10 whether he
        // catches, punches or fumbles.
        const int work = Of(1, keeper, PP::WorkDone);
        Scripted([&] { KeeperTakesCross(c.contested); }, c.draws);
        EXPECT_EQ(Of(1, keeper, PP::WorkDone), work + 10);
        EXPECT_EQ(Of(1, keeper, PP::CrossesHeld), c.result == kCatch ? 1 : 0);
        EXPECT_EQ(Of(1, keeper, PP::SafeClearances1), c.result == kPunch ? 1 : 0);
        EXPECT_EQ(Of(1, keeper, PP::CrossesFumbled), c.result == kFumble ? 1 : 0);
        // A fumble is counted twice, as a fumbled cross and as a clearance mistake; a catch or a
        // punch adds to neither.
        EXPECT_EQ(Of(1, keeper, PP::ClearanceMistakes), c.result == kFumble ? 1 : 0);
        // The keeper is the captain: his side's spirit falls by 7 for his fumble.
        EXPECT_EQ(Of(1, 6, PP::Spirit), c.result == kFumble && c.captain ? 43 : 50);
        switch (c.result) {
            case kCatch:
                EXPECT_EQ(handOffs, (std::vector<HandOff>{{"KeeperDistributes", {1}}}));
                EXPECT_EQ(MatchFlag(MF::PossessionSide), 1);
                EXPECT_EQ(BallHolder, keeper);
                break;
            case kPunch:
                EXPECT_EQ(BallState, kLooseBallContest);
                EXPECT_EQ(RestartType, 2);
                EXPECT_EQ(PassLength, 100);
                // An assertion, since the next check reads shown[0] and needs a line to be there.
                ASSERT_EQ(Codes(), std::vector<std::string>{"0044"});
                EXPECT_TRUE(Names(shown[0], {NameOf(1, keeper), NameOf(0, kTarget)})) << shown[0].text;
                break;
            case kFumble:
                EXPECT_EQ(BallState, kLooseBallContest);
                // A fumble keeps the restart type it came with, 14 or 4, whereas a punch sets it
                // to 2. Possession stays with the attackers although the ball is loose.
                EXPECT_EQ(RestartType, c.restart);
                EXPECT_EQ(MatchFlag(MF::PossessionSide), 0);
                EXPECT_TRUE(handOffs.empty());
                break;
        }
    }
}

TEST_F(KeeperCrossTest, APunchLandsInTheSquareOfTheRowInFrontOfTheKeepersBox) {
    struct Case {
        int attacking;
        // The expected columns fit square 1 + draw modulo 3: draw 4 gives square 2, and 9 within
        // it gives 29; draw 5 gives square 3 and 39.
        std::vector<int> draws; // column, then the ball's row and its column within the square
        int x, y;
    };
    const Case cases[] = {
        {0, {0, 0, 0}, 10, 40}, // the keeper defends row 60: row 4
        {0, {4, 9, 9}, 29, 49},
        {1, {2, 0, 0}, 30, 10}, // the keeper defends row 0: row 1
        {1, {5, 9, 9}, 39, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("side " + std::to_string(c.attacking) + " attacking, column draw " +
                     std::to_string(c.draws[0]));
        Scene(c.attacking, true);
        Scripted([] { KeeperPunchesClear(); }, c.draws);
        EXPECT_EQ(BallX, c.x);
        EXPECT_EQ(BallY, c.y);
        EXPECT_EQ(BallState, kLooseBallContest);
        EXPECT_EQ(RestartType, 2);
    }
}

TEST_F(KeeperCrossTest, TheTargetFoulsTheKeeperWhoGotThereFirstLessOftenOnACardOnlyAlongTheGround) {
    struct Case {
        const char* what;
        bool air, booked, shortOfMen;
        // A clean record goes straight to the foul roll. A man booked or short of men first draws
        // for thinking, which turns 80 into 80 / 4 = 20 if it succeeds and 80 / 2 = 40 if not. In
        // the air that draw is skipped. The two zeros after a missed foul let the keeper catch the
        // ball.
        std::vector<int> draws; // the race (59: the keeper first), then the target's
        bool fouls;
    };
    const Case cases[] = {
        {"a clean record: the whole aggression", false, false, false, {59, 79}, true},
        {"a clean record, the foul roll missed", false, false, false, {59, 80, 0, 0}, false},
        {"booked: half of it", false, true, false, {59, 99, 39}, true},
        {"booked, half missed", false, true, false, {59, 99, 40, 0, 0}, false},
        {"booked and thinking: a quarter", false, true, false, {59, 0, 19}, true},
        {"booked and thinking, a quarter missed", false, true, false, {59, 0, 20, 0, 0}, false},
        {"short of men: half of it", false, false, true, {59, 99, 39}, true},
        {"in the air, booked: the whole aggression", true, true, false, {59, 79}, true},
        {"in the air, booked, the foul roll missed", true, true, false, {59, 80, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene(0, c.air);
        if (c.booked) Skill(0, kTarget, PP::CardState, 1);
        if (c.shortOfMen) SimSide(0).Set(PS::OnPitch, 10);
        // Cleared so that a foul is seen to name the target as challenger, and a missed roll to
        // leave it alone.
        Challenger = -1;
        Scripted([] { KeeperComesForCross(1); }, c.draws);
        // Both men are credited with an attempt whether or not the race ends in a foul.
        EXPECT_EQ(Of(1, keeper, PP::TackleAttempts), 1);
        EXPECT_EQ(Of(0, kTarget, PP::TackleAttempts), 1);
        EXPECT_EQ(Of(1, keeper, PP::Touches), 2);
        EXPECT_EQ(SimSide(1).Get(PS::Possession), 1)
            << "the keeper's side, as the attackers were on the ball";
        if (c.fouls) {
            const int kind = c.air ? 7 : 3;
            EXPECT_EQ(Challenger, kTarget);
            // The three calls take the same men in different positions: the first two name the
            // fouler's side, then fouler and victim, while the injury call starts with the
            // victim's side and ends with the fouler. Their order is checked too.
            EXPECT_EQ(handOffs, (std::vector<HandOff>{{"FoulCommentary", {0, kTarget, keeper, 4, kind}},
                                                      {"PunishFoul", {4, kind, 0, kTarget, keeper}},
                                                      {"HurtPlayerInPlay", {1, keeper, kind, kTarget}}}));
            EXPECT_EQ(Codes(), c.air ? (std::vector<std::string>{"0047", "0048"})
                                     : (std::vector<std::string>{"0045", "0046"}));
            for (const ShownLine& l : shown)
                EXPECT_TRUE(Names(l, {NameOf(0, kTarget), NameOf(1, keeper)})) << l.text;
            // The flags are compared after the foul's two lines: live commentary is off again,
            // recording is on, and both marks are left set.
            EXPECT_EQ(MatchFlag2(MF2::LiveCommentary), 0);
            EXPECT_EQ(MatchFlag2(MF2::RecordCommentary), 1);
            EXPECT_EQ(MatchFlag2(MF2::MoveStartMark), 1);
            EXPECT_EQ(MatchFlag2(MF2::NoReplayMark), 1);
        } else {
            EXPECT_EQ(Challenger, -1);
            EXPECT_EQ(handOffs, (std::vector<HandOff>{{"KeeperDistributes", {1}}}));
            // He reached the ball first and was not fouled, so the same catch follows as in the
            // first test.
            EXPECT_EQ(Of(1, keeper, PP::CrossesHeld), 1);
            EXPECT_TRUE(shown.empty());
        }
    }
}

TEST_F(KeeperCrossTest, BeatenToTheBallTheKeeperMayFoulTheTargetWhoElseFinishes) {
    struct Case {
        const char* what;
        bool air;
        // A foul roll of 29 against aggression 30 ends the move. At 30 the target finishes, and in
        // the air a third draw picks the shot: 0 gives a volley, 100 a header.
        std::vector<int> draws; // the race (60: the target first), the keeper's foul roll
        // The -1 stands for the keeper's slot, which is not known until Scene runs; the foul
        // branch compares with the real slot and takes only the kind from here.
        HandOff first;
    };
    const Case cases[] = {
        {"along the ground: a foul with the keeper",
         false,
         {60, 29},
         {"FoulCommentary", {1, -1, kTarget, 4, 2}}},
        {"in the air: a foul in the air", true, {60, 29}, {"FoulCommentary", {1, -1, kTarget, 4, 7}}},
        {"no foul along the ground: a low shot", false, {60, 30}, {"TakeShot", {0, 1}}},
        {"no foul in the air: a volley", true, {60, 30, 0}, {"TakeShot", {0, 5}}},
        {"no foul in the air: a header", true, {60, 30, 100}, {"TakeShot", {1, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene(0, c.air);
        Skill(0, kTarget, PP::Shooting, 60);
        Challenger = -1;
        const int touches = Of(0, kTarget, PP::Touches);
        Scripted([] { KeeperComesForCross(1); }, c.draws);
        EXPECT_EQ(Of(1, keeper, PP::Touches), 1) << "the keeper did not reach it";
        EXPECT_EQ(Of(1, keeper, PP::WorkDone), 11);
        // Guards the reads of handOffs[0] that follow.
        ASSERT_FALSE(handOffs.empty());
        EXPECT_EQ(handOffs[0].what, c.first.what);
        if (c.first.what == "FoulCommentary") {
            const int kind = c.first.args[4];
            EXPECT_EQ(Challenger, keeper) << "the fouler, though the keeper did the fouling";
            EXPECT_EQ(handOffs, (std::vector<HandOff>{{"FoulCommentary", {1, keeper, kTarget, 4, kind}},
                                                      {"PunishFoul", {4, kind, 1, keeper, kTarget}},
                                                      {"HurtPlayerInPlay", {0, kTarget, kind, keeper}}}));
            // A fouled target gets no touch; only one who goes on to shoot has it counted,
            // together with the cross received.
            EXPECT_EQ(Of(0, kTarget, PP::Touches), touches);
        } else {
            EXPECT_EQ(Challenger, -1);
            ASSERT_EQ(handOffs.size(), 1u);
            // Only the first two arguments of the shot are compared; the table does not fix
            // others.
            EXPECT_EQ(handOffs[0].args[0], c.first.args[0]);
            EXPECT_EQ(handOffs[0].args[1], c.first.args[1]);
            EXPECT_EQ(Of(0, kTarget, PP::Touches), touches + 1);
            EXPECT_EQ(Of(0, kTarget, PP::CrossesReceivedOpenPlay), 1);
        }
        // Unlike the target's foul on the keeper, neither outcome shows a line of its own here.
        EXPECT_TRUE(shown.empty());
    }
}

} // namespace
