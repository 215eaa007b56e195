// The skill roll and the foot factor, the skills' change during a match, the time on the pitch, the
// touch's bookkeeping of passes, interceptions and shots, the own-area counters, and the counters and
// fatigue staying within their types.
#include <gtest/gtest.h>

#include <vector>

#include "database/bitfield.h"
#include "database/tactics.h"
#include "mq/sim/skills.h"
#include "mqtest.h"
#include "platform/random.h"
#include "support/tactics.h"

namespace {

// The tests work on match globals rather than on objects of their own: they write MatchState,
// MatchPlayer and MatchTactics, fix the random draws by a script, call one routine and read the
// globals back. The tests here can leave scripted draws and tactics behind, so both are cleared
// after each test, ahead of the base class's own clean-up.
class SkillsTest : public MatchStateTest {
protected:
    void TearDown() override {
        // Needed because some tests end with a draw deliberately unused, which would otherwise be
        // the first one the next test gets.
        ScriptGameRandom({});
        MatchTactics = {};
        MatchStateTest::TearDown();
    }
};

TEST_F(SkillsTest, TheSkillRollSucceedsForTwiceTheSkillLessAHundredOfItsDraws) {
    for (int16_t s = 1; s <= 100; ++s) {
        int successes = 0;
        // The draws tried run from 0 to s inclusive, s + 1 of them. For s = 60 that is 61 draws,
        // of which 2 * 60 - 100 = 20 must succeed; for s = 51 only 2 succeed, and from 50 down
        // none.
        for (int draw = 0; draw <= s; ++draw) {
            ScriptGameRandom(std::vector<int>{draw});
            if (SkillDraw(s, 100) < s) ++successes;
            // One roll takes exactly one draw. A second draw would shift every later draw of a
            // match.
            ASSERT_EQ(ScriptedDrawsLeft(), 0);
        }
        EXPECT_EQ(successes, s > 50 ? 2 * s - 100 : 0) << s;
    }
    // One draw is offered to three calls that must not take it, so a single draw is left at the
    // end.
    ScriptGameRandom(std::vector<int>{7});
    EXPECT_EQ(SkillDraw(0, 100), 0);
    EXPECT_EQ(SkillDraw(40, 0), 0);
    EXPECT_EQ(SkillDraw(-3, 100), 0);
    EXPECT_EQ(ScriptedDrawsLeft(), 1) << "no draw without a skill or a top";
}

// Lateral place 0 is the left touchline as the side attacks.
TEST_F(SkillsTest, TheFootFactorHalvesOnAFlankTheFigureIsNotAtHomeOn) {
    struct Case {
        int16_t row;
        uint8_t left, right;
        int16_t factor;
    };
    std::vector<Case> cases;
    for (int16_t row = 0; row <= 14; ++row)
        for (uint8_t left : {0, 1})
            for (uint8_t right : {0, 1}) {
                // Rows 0-3 need the left foot and rows 12-14 the right; rows 4-11 ask for neither.
                // A halved 60 becomes 60 / 2 + 1 = 31. All 15 rows are crossed with the four pairs
                // of feet, which gives 60 cases.
                const bool halves = (row <= 3 && left != 1) || (row >= 12 && right != 1);
                cases.push_back({row, left, right, static_cast<int16_t>(halves ? 31 : 60)});
            }
    for (int k = 0; k < kSquadFigures; ++k) {
        MatchState.SlotFigure[0][static_cast<size_t>(k)] = static_cast<int16_t>(k);
        MatchState.SlotFigure[1][static_cast<size_t>(k)] = static_cast<int16_t>(kSquadFigures + k);
    }
    for (const Case& c : cases) {
        // Slot 6 of side 1 holds figure 20 after a substitution.
        MatchState.SlotFigure[1][6] = 20;
        MatchState.SlotFigure[1][4] = 22;
        // The row is written to the entry of slot 6, the slot figure 20 now holds. The factor
        // therefore has to find the figure in SlotFigure first; working the slot out from the
        // figure's number would read another entry.
        StoreU16(MatchTactics[1].data() + kTacticEntrySize * 6 + kTacticRow, static_cast<uint16_t>(c.row));
        MatchPlayer[20].Left = c.left;
        MatchPlayer[20].Right = c.right;
        EXPECT_EQ(FootFactor(20, 60), c.factor) << c.row << " " << int{c.left} << int{c.right};
    }
    MatchPlayer[20].Left = 0;
    StoreU16(MatchTactics[1].data() + kTacticEntrySize * 6 + kTacticRow, 1);
    // Integer division comes before the added one, so an odd 7 gives 3 + 1 = 4.
    EXPECT_EQ(FootFactor(20, 7), 7 / 2 + 1);
    // Row 7 lies between the two flanks, so figure 22 keeps the full 60 whichever foot he has,
    // while slot 6 still stands on row 1.
    StoreU16(MatchTactics[1].data() + kTacticEntrySize * 4 + kTacticRow, 7);
    EXPECT_EQ(FootFactor(22, 60), 60) << "his own slot's place, in the middle";
    // A figure in no slot, or only in a bench slot, plays no flank; nor does an official.
    MatchState.SlotFigure[1][6] = 26;
    EXPECT_EQ(FootFactor(20, 60), 60);
    // Slot 6 still holds 26, so slot 12 is the only slot where figure 20 can be found, and its row
    // must not be used.
    MatchState.SlotFigure[1][12] = 20;
    EXPECT_EQ(FootFactor(20, 60), 60);
    EXPECT_EQ(FootFactor(kReferee, 60), 60);
}

// The tactics file's 4-4-2 left back (shirt 3, rows 0-2) and right back (shirt 2, rows 12-14) are at
// home on their own foot and off it on the other, as the quiet engine has them (tests/predict).
TEST_F(SkillsTest, TheFilesFullBacksAreAtHomeOnTheirOwnFoot) {
    const StandardTacticsScope tactics;
    // The rows come from the tactics data here instead of being written by hand, so this checks
    // the slot order and the direction of the rows as well as the halving.
    GetComputerTactics(MatchTactics[0], 0);
    for (int k = 0; k < kSquadFigures; ++k)
        MatchState.SlotFigure[0][static_cast<size_t>(k)] = static_cast<int16_t>(k);
    struct Case {
        int16_t figure;
        uint8_t left, right;
        int16_t factor;
    };
    // Each back is tried with only his own side's foot and then with only the other: 60, then 60 /
    // 2 + 1 = 31.
    for (const Case& c : {Case{2, 1, 0, 60}, Case{2, 0, 1, 31}, Case{1, 0, 1, 60}, Case{1, 1, 0, 31}}) {
        MatchPlayer[static_cast<size_t>(c.figure)].Left = c.left;
        MatchPlayer[static_cast<size_t>(c.figure)].Right = c.right;
        EXPECT_EQ(FootFactor(c.figure, 60), c.factor)
            << "shirt " << c.figure + 1 << " " << int{c.left} << int{c.right};
    }
}

class VarySkillsTest : public SkillsTest {
protected:
    // Also called by the tests themselves to start afresh between steps. Figures start equal and
    // away from the limits, so a change of one point shows in either direction. The reset of
    // Fatigue is left to the base class, and the cases rely on it: the first ends at 1 and the
    // next expects 0.
    void SetUp() override {
        SkillsTest::SetUp();
        for (int k = 0; k < kPlayerFigures; ++k) {
            MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(k)];
            f.Stamina = 60;
            f.Spirit = 50;
            f.Pace = f.Passing = f.Shooting = f.Tackling = f.Heading = f.Dribble = f.Power = f.Agility = 60;
            f.Aggression = 50;
            f.Position = 3;
            f.OffPitch = 0;
        }
        // Figure 3 captains side 0, the side of figure 5. Only his Leadership is set, because only
        // figure 5 is given draws that lead to the captain's roll.
        MatchState.CaptainFig = {3, 19};
        MatchPlayer[3].Leadership = 60;
    }
    // Two neutral draws for every figure but 5 (no tiring, no heart), his own draws in his turn, and one
    // more that must be left.
    static void Script(const std::vector<int>& fiveDraws) {
        std::vector<int> script(10, 0);
        script.insert(script.end(), fiveDraws.begin(), fiveDraws.end());
        script.insert(script.end(), 2 * (kPlayerFigures - 6), 0);
        script.push_back(12345);
        ScriptGameRandom(script);
    }
};

TEST_F(VarySkillsTest, DrawsAndChangesByTheScoreAndTheCaptain) {
    struct Case {
        const char* what;
        int16_t goals0, goals1;
        uint8_t captainOff;
        // In order: the tiring draw (199 tires, 0 and 50 do not), the heart draw (99 acts, 0 and
        // 50 do not), the captain's draw if the score is not level and he is on the pitch, then
        // eleven for the nine skills, Spirit and Aggression. Among the eleven, a 0 moves the value
        // by one and a 1 leaves it.
        std::vector<int> draws;
        int skill;              // Pace and the eight others after
        int spirit, aggression; // after
        int8_t fatigue;
    };
    const std::vector<int> eleven(11, 0);
    const auto with = [](std::initializer_list<int> head, const std::vector<int>& tail) {
        std::vector<int> v(head);
        v.insert(v.end(), tail.begin(), tail.end());
        return v;
    };
    // Figure 5 is on side 0, so goals 0-1 mean losing and 2-1 winning. With Leadership 60, a
    // losing side's captain steadies him on 59 but fails on 60; a winning side's captain holds him
    // back on 61 but not on 60. Losing then takes a point off the skills and adds one to Spirit
    // and Aggression; winning does the reverse.
    const Case cases[] = {
        {"level, tired and low: only tiring", 1, 1, 0, {199, 99}, 59, 50, 50, 1},
        {"fresh and steady", 0, 1, 0, {50, 50}, 60, 50, 50, 0},
        {"losing, the captain steadies him", 0, 1, 0, {0, 99, 59}, 60, 50, 50, 0},
        {"losing, the captain fails", 0, 1, 0, with({0, 99, 60}, eleven), 59, 51, 51, 0},
        {"losing, the captain off the pitch", 0, 1, 1, with({0, 99}, eleven), 59, 51, 51, 0},
        {"winning, the captain holds him back", 2, 1, 0, {0, 99, 61}, 60, 50, 50, 0},
        {"winning, the captain lets him", 2, 1, 0, with({0, 99, 60}, eleven), 61, 49, 49, 0},
        {"winning, the captain off the pitch", 2, 1, 1, with({0, 99}, eleven), 61, 49, 49, 0},
        {"winning, no draw comes up 0", 2, 1, 1, with({0, 99}, std::vector<int>(11, 1)), 60, 50, 50, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        MatchState.Goals = {c.goals0, c.goals1};
        MatchPlayer[3].OffPitch = c.captainOff;
        Script(c.draws);
        VarySkills();
        // This is what shows that a level score or a captain's success ends the figure's turn
        // early, and that a captain off the pitch costs no draw.
        EXPECT_EQ(ScriptedDrawsLeft(), 1) << c.what;
        const MatchPlayerRecord& f = MatchPlayer[5];
        for (int skill :
             {f.Pace, f.Passing, f.Shooting, f.Tackling, f.Heading, f.Dribble, f.Power, f.Agility, f.Stamina})
            EXPECT_EQ(skill, c.skill) << c.what;
        EXPECT_EQ(f.Spirit, c.spirit) << c.what;
        EXPECT_EQ(f.Aggression, c.aggression) << c.what;
        EXPECT_EQ(f.Fatigue, c.fatigue) << c.what;
        // The next figure had neutral draws, so any change in him would mean that the draws had
        // slipped out of step.
        EXPECT_EQ(MatchPlayer[6].Pace, 60) << c.what;
    }
}

TEST_F(VarySkillsTest, BoundsKeeperAndTheTiredLimit) {
    MatchPlayerRecord& f = MatchPlayer[5];
    // At the bounds every draw is still made.
    f.Pace = 10;
    f.Spirit = 99;
    f.Stamina = 10;
    // Tiring takes a point from each skill on its own: Pace and Stamina stay at 10 while Passing
    // still goes from 60 to 59.
    Script({199, 0});
    VarySkills();
    EXPECT_EQ(ScriptedDrawsLeft(), 1);
    EXPECT_EQ(f.Pace, 10);
    EXPECT_EQ(f.Stamina, 10);
    EXPECT_EQ(f.Passing, 59);
    // Losing at the floor and the ceiling: nothing moves past them.
    MatchState.Goals = {0, 1};
    MatchPlayer[3].OffPitch = 1;
    f.Passing = 30;
    f.Aggression = 99;
    f.Spirit = 40;
    // With the captain off there is no draw for him, so the count is 2 + 11 = 13. The leading 0
    // keeps tiring out of it, and Passing stays at 30 although its own draw is 0.
    Script({0, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    VarySkills();
    EXPECT_EQ(ScriptedDrawsLeft(), 1);
    EXPECT_EQ(f.Passing, 30);
    EXPECT_EQ(f.Aggression, 99);
    EXPECT_EQ(f.Spirit, 41);
    // A goalkeeper tires without gaining fatigue; Fatigue at Pace / 3 stops the tiring.
    SetUp();
    f.Position = 0;
    Script({199, 0});
    VarySkills();
    EXPECT_EQ(f.Fatigue, 0);
    EXPECT_EQ(f.Pace, 59);
    f.Position = 3;
    // The division drops the remainder: 59 / 3 = 19, so a Fatigue of 19 has already reached the
    // limit. Pace is 59 from the step before, as there is no new SetUp in between.
    f.Fatigue = 19; // Pace 59 / 3
    Script({199, 0});
    VarySkills();
    EXPECT_EQ(f.Pace, 59);
    EXPECT_EQ(f.Fatigue, 19);
    // Off the pitch: the two draws and nothing else.
    f.OffPitch = 1;
    // Fatigue goes back to 0 so that the tiring limit cannot be what holds him. Both draws would
    // act on a figure on the pitch, and the losing score would then call for further draws.
    f.Fatigue = 0;
    MatchState.Goals = {0, 1};
    Script({199, 99});
    VarySkills();
    EXPECT_EQ(ScriptedDrawsLeft(), 1);
    EXPECT_EQ(f.Pace, 59);
}

TEST_F(SkillsTest, TimeOnThePitchRunsOnTheMatchClock) {
    MatchPlayerStats& st = MatchPlayer[4].Stats;
    MatchState.MatchClock = 0;
    RecordTimeOnPitch(4);
    // A FirstStep of 0 also stands for "not yet recorded", so a call at clock 0 leaves the next
    // call to set it.
    EXPECT_EQ(st.FirstStep, 0u);
    MatchState.MatchClock = 7;
    RecordTimeOnPitch(4);
    EXPECT_EQ(st.FirstStep, 7u);
    // The call that sets FirstStep does not touch LastStep; later calls overwrite LastStep and
    // leave FirstStep alone.
    EXPECT_EQ(st.LastStep, 0u);
    MatchState.MatchClock = 1000;
    RecordTimeOnPitch(4);
    // The second half: the period's clock starts again, the match's does not.
    MatchState.Period = 1;
    MatchState.PeriodClock = 3;
    // The two clocks differ widely here, so taking the period's would give 3. The value is also
    // above 65535, more than a 16-bit counter could hold.
    MatchState.MatchClock = 135003;
    RecordTimeOnPitch(4);
    EXPECT_EQ(st.FirstStep, 7u);
    EXPECT_EQ(st.LastStep, 135003u);
}

TEST_F(SkillsTest, ATouchSettlesTheFirstPassItCompletesOrIntercepts) {
    struct Records {
        // Each kind of pass is a pair of passer and receiver. A From of -1 means nothing is
        // pending; settling clears the From and leaves the To standing.
        int8_t passFrom, passTo, longFrom, longTo, crossFrom, crossTo;
    };
    struct Case {
        const char* what;
        Records before;
        int16_t lastToucher, figure;
        Records after;
        int passer;                              // whose count rose, -1 none
        uint16_t MatchPlayerStats::*passerCount; // and which
        uint16_t MatchPlayerStats::*figureCount; // the toucher's
    };
    using S = MatchPlayerStats;
    // A pass is completed when the receiver touches right after the passer, or when the receiver
    // was the last toucher and another figure touches next. Otherwise a touch by someone not named
    // intercepts it, team-mate or not. One touch settles one pass: completion looks at the ground
    // pass before the cross, interception at the long pass, then the cross, then the ground pass.
    const Case cases[] = {
        {"the receiver plays the pass",
         {4, 7, -1, -1, -1, -1},
         4,
         7,
         {-1, 7, -1, -1, -1, -1},
         4,
         &S::PassesCompleted,
         &S::PassesReceived},
        {"after the receiver, the next touch settles it",
         {4, 7, -1, -1, -1, -1},
         7,
         9,
         {-1, 7, -1, -1, -1, -1},
         4,
         &S::PassesCompleted,
         &S::PassesReceived},
        {"the long pass",
         {-1, -1, 4, 7, -1, -1},
         4,
         7,
         {-1, -1, -1, 7, -1, -1},
         4,
         &S::KeyPasses,
         &S::SetPieceCrossesReceived},
        {"the cross",
         {-1, -1, -1, -1, 4, 7},
         4,
         7,
         {-1, -1, -1, -1, -1, 7},
         4,
         &S::KeyCrosses,
         &S::OpenPlayCrossesReceived},
        {"the ground pass before the cross",
         {4, 7, -1, -1, 4, 7},
         4,
         7,
         {-1, 7, -1, -1, 4, 7},
         4,
         &S::PassesCompleted,
         &S::PassesReceived},
        {"intercepted: the long pass first",
         {6, 9, 4, 7, 5, 8},
         12,
         20,
         {6, 9, -1, 7, 5, 8},
         -1,
         nullptr,
         &S::Interceptions},
        {"intercepted: the cross before the ground pass",
         {6, 9, -1, -1, 5, 8},
         12,
         20,
         {6, 9, -1, -1, -1, 8},
         -1,
         nullptr,
         &S::Interceptions},
        {"a team-mate not named takes it: his interception",
         {4, 7, -1, -1, -1, -1},
         4,
         9,
         {-1, 7, -1, -1, -1, -1},
         -1,
         nullptr,
         &S::Interceptions},
        {"the one named, after another touched it: nothing",
         {4, 7, -1, -1, -1, -1},
         12,
         7,
         {4, 7, -1, -1, -1, -1},
         -1,
         nullptr,
         nullptr},
        {"nothing pending", {-1, 7, -1, -1, -1, -1}, 12, 7, {-1, 7, -1, -1, -1, -1}, -1, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        for (MatchPlayerRecord& f : MatchPlayer) f.Stats = MatchPlayerStats{};
        MatchStateRecord& m = MatchState;
        m.PassFrom = c.before.passFrom;
        m.PassTo = c.before.passTo;
        m.LongPassFrom = c.before.longFrom;
        m.LongPassTo = c.before.longTo;
        m.CrossFrom = c.before.crossFrom;
        m.CrossTo = c.before.crossTo;
        m.LastToucher = c.lastToucher;
        // A place outside both areas, so that an interception here adds nothing to
        // KeyInterceptions, which is part of the total below.
        MatchPlayer[static_cast<size_t>(c.figure)].X = 800;
        MatchPlayer[static_cast<size_t>(c.figure)].Y = 1000;
        RecordBallTouch(c.figure);
        const Records after{m.PassFrom, m.PassTo, m.LongPassFrom, m.LongPassTo, m.CrossFrom, m.CrossTo};
        EXPECT_EQ(after.passFrom, c.after.passFrom) << c.what;
        EXPECT_EQ(after.longFrom, c.after.longFrom) << c.what;
        EXPECT_EQ(after.crossFrom, c.after.crossFrom) << c.what;
        EXPECT_EQ(after.passTo, c.after.passTo) << c.what;
        EXPECT_EQ(m.LastToucher, c.figure) << c.what;
        const MatchPlayerStats& mine = MatchPlayer[static_cast<size_t>(c.figure)].Stats;
        EXPECT_EQ(mine.Touches, 1) << c.what;
        // Without a passer the member pointer is null and must not be followed.
        if (c.passer >= 0) {
            EXPECT_EQ(MatchPlayer[static_cast<size_t>(c.passer)].Stats.*c.passerCount, 1) << c.what;
        }
        if (c.figureCount != nullptr) {
            EXPECT_EQ(mine.*c.figureCount, 1) << c.what;
        }
        // The sum over all figures catches a count given to the wrong figure or a second pass
        // settled by the same touch. A completed pass gives 2, an interception 1 and no settlement
        // 0.
        int total = 0;
        for (const MatchPlayerRecord& f : MatchPlayer)
            total += f.Stats.PassesCompleted + f.Stats.KeyPasses + f.Stats.KeyCrosses +
                     f.Stats.PassesReceived + f.Stats.SetPieceCrossesReceived +
                     f.Stats.OpenPlayCrossesReceived + f.Stats.Interceptions + f.Stats.KeyInterceptions;
        EXPECT_EQ(total, (c.passer >= 0 ? 1 : 0) + (c.figureCount != nullptr ? 1 : 0)) << c.what;
    }
}

TEST_F(SkillsTest, AnInterceptionInTheOwnAreaIsAKeyOne) {
    const PitchGeometryRecord& g = PitchGeometry;
    struct Case {
        int16_t figure, x, y;
        uint8_t openingSide;
        bool key;
    };
    // With OpeningSide 0, side 0 owns the area above BoxTopY and side 1 the one below BoxBottomY;
    // OpeningSide 1 swaps them. The edges are outside: y = BoxBottomY and x = BoxLeftX do not
    // count, one step further in does.
    const Case cases[] = {
        {20, 800, static_cast<int16_t>(g.BoxBottomY + 1), 0, true},
        {20, 800, g.BoxBottomY, 0, false},
        {20, 800, static_cast<int16_t>(g.BoxTopY - 1), 0, false},
        {20, 800, static_cast<int16_t>(g.BoxTopY - 1), 1, true},
        {4, 800, static_cast<int16_t>(g.BoxTopY - 1), 0, true},
        {4, g.BoxLeftX, static_cast<int16_t>(g.BoxTopY - 1), 0, false},
        {4, static_cast<int16_t>(g.BoxRightX - 1), static_cast<int16_t>(g.BoxTopY - 1), 0, true},
    };
    for (const Case& c : cases) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(c.figure)];
        f.Stats = MatchPlayerStats{};
        f.X = c.x;
        f.Y = c.y;
        MatchState.OpeningSide = c.openingSide;
        // The contact step calls this outside the figure's handler: his own place counts, not the
        // current figure's.
        MatchState.CurrentX = 0;
        MatchState.CurrentY = 0;
        MatchState.CurrentTeam = static_cast<uint8_t>(1 - SideOf(c.figure));
        // Neither 4 nor 20 is named in this pass, so the touch is an interception in every case
        // and only the place decides whether it is a key one.
        MatchState.PassFrom = 12;
        MatchState.PassTo = 13;
        MatchState.LastToucher = 12;
        RecordBallTouch(c.figure);
        EXPECT_EQ(f.Stats.Interceptions, 1);
        EXPECT_EQ(f.Stats.KeyInterceptions, c.key ? 1 : 0) << c.figure << " " << c.x << " " << c.y;
        // The return value and KeyClearances must agree. The counter at exactly 1 also shows that
        // RecordBallTouch before it left KeyClearances alone.
        EXPECT_EQ(CountOwnBoxTouch(c.figure), c.key ? 1 : 0);
        EXPECT_EQ(f.Stats.KeyClearances, c.key ? 1 : 0);
    }
    // The tackle's count reads the current figure's place and side.
    MatchState.OpeningSide = 0;
    MatchState.CurrentX = 800;
    MatchState.CurrentY = 300;
    MatchState.CurrentTeam = 0;
    CountOwnBoxTackle(7);
    EXPECT_EQ(MatchPlayer[7].Stats.KeyTackles, 1);
    MatchState.CurrentTeam = 1;
    // Only the side has changed, so the same place is now in the other side's area and the count
    // stays at 1.
    CountOwnBoxTackle(7);
    EXPECT_EQ(MatchPlayer[7].Stats.KeyTackles, 1);
}

TEST_F(SkillsTest, AGoalkeepersTouchKeepsTheShotForTheShooter) {
    struct Case {
        int16_t figure;
        int16_t shotFromAfter;
    };
    // ShotFrom outlasts a touch by either goalkeeper, 0 or 16, and one by the shooter, who is
    // already the last toucher. An outfield player of either side clears it to -1.
    for (const Case& c : {Case{0, 9}, Case{16, 9}, Case{9, 9}, Case{20, -1}, Case{10, -1}}) {
        MatchState.ShotFrom = 9;
        MatchState.LastToucher = 9;
        RecordBallTouch(c.figure);
        EXPECT_EQ(MatchState.ShotFrom, c.shotFromAfter) << c.figure;
    }
    // His own second touch is no new touch.
    MatchPlayer[10].Stats.Touches = 0;
    MatchState.LastToucher = 10;
    RecordBallTouch(10);
    EXPECT_EQ(MatchPlayer[10].Stats.Touches, 0);
}

TEST_F(SkillsTest, CountersAndFatigueStayWithinTheirTypes) {
    MatchPlayerStats st;
    // The first call reaches the top of the type and the second must stay there; plain addition
    // would wrap an unsigned 255 to 0.
    st.Touches = 254;
    CountUp(st.Touches);
    CountUp(st.Touches);
    EXPECT_EQ(st.Touches, 255);
    // Goals stops at 127, not 255: the limit follows the type of the counter passed in.
    st.Goals = 126;
    CountUp(st.Goals);
    CountUp(st.Goals);
    EXPECT_EQ(st.Goals, 127);
    st.Clearances = 65535;
    CountUp(st.Clearances);
    EXPECT_EQ(st.Clearances, 65535);
    st.OpenPlaySteps = 0xFFFFFFFFu;
    CountUp(st.OpenPlaySteps);
    EXPECT_EQ(st.OpenPlaySteps, 0xFFFFFFFFu);
    // The touch's counter too, as the statistics sheet shows it.
    MatchPlayer[4].Stats.Touches = 255;
    // Someone else must have touched last, or the touch would not be counted at all and the 255
    // would prove nothing.
    MatchState.LastToucher = 5;
    RecordBallTouch(4);
    EXPECT_EQ(MatchPlayer[4].Stats.Touches, 255);
    MatchPlayerRecord& f = MatchPlayer[4];
    // Values are held to 0-127, the lower end being 0 although the type could go below it. The
    // last pair works out to 120 * 13 / 10 = 156, which is kept as 127.
    const std::pair<int, int> fatigues[] = {{50, 50}, {-5, 0}, {127, 127}, {200, 127}, {120 * 13 / 10, 127}};
    for (const auto& [value, kept] : fatigues) {
        SetFatigue(f, value);
        EXPECT_EQ(f.Fatigue, kept) << value;
    }
}

} // namespace
