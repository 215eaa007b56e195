// Cards, sendings-off and injuries of the watched match: the card each kind of foul earns, what a
// booking and a sending-off say and do, a goalkeeper replaced after leaving, the knocks of a foul and
// the injuries they bring, and the human side's changes while its team menu only stands in.
#include "predict/cards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "handlertest.h"
#include "matchtest.h"
#include "platform/random.h"
#include "predict/duels.h"
#include "predict/matchops.h"
#include "predict/predict.h"

namespace {

constexpr int kSide = 1;
constexpr int kPlayer = 4;
constexpr int kFouler = 9; // of the other side
constexpr int kBenchKeeper = 11;
// Comes to 70. The 50 is the same figure as the Stamina the injury test gives him, so the two have
// to change together.
constexpr int kResilience = 50 / 2 + 45;

// The helpers write straight into the simulated match, so whatever a case sets stays there until
// SetUpHandlers is called again. That is why each loop below starts with that call.
class CardsTest : public HandlerTest {
protected:
    // Sets the count, it does not add to it: 1 makes the foul about to be judged his first, 2
    // makes it a repeat.
    static void HasFouled(int side, int slot, int fouls) {
        SimPlayer(side, slot).Set(PP::UnnecessaryFouls1, fouls);
    }
    static void SubstitutionsMade(int side, int n) { SimSide(side).Set(PS::SubstitutionsUsed, n); }
    static int KeeperOf(int side) { return SimSide(side).Get(PS::Keeper); }
    // The side's men on the pitch, counted.
    static int OnThePitch(int side) {
        int n = 0;
        for (int slot = 0; slot < PlayersPerSide; ++slot) n += IsOnPitch(side, slot) ? 1 : 0;
        return n;
    }
};

TEST_F(CardsTest, EachKindOfFoulEarnsItsCard) {
    // The first fields are the state before the foul, draws the random numbers fed to the decision
    // in order, and card the expected return: 0 for none, 1 for yellow, 3 for red.
    struct Case {
        const char* what;
        int kind;
        int fouls, serious, cardState, dismissals;
        std::vector<int> draws;
        int card;
    };
    // The length of draws matters as much as the values. Kind 2 stops at the roll that settles it:
    // {7} is red after one draw, {0, 0} after two, and only {0, 7, 7} gets through all three to a
    // yellow.
    const Case cases[] = {
        {"kind 1: yellow", 1, 2, 0, 0, 0, {0, 7}, 1},
        {"kind 1: never for a man already booked", 1, 2, 0, 1, 0, {0, 7}, 0},
        {"kind 1: never for a first foul", 1, 1, 0, 0, 0, {0, 7}, 0},
        {"kind 1: the referee lets it go", 1, 2, 0, 0, 0, {7}, 0},
        {"kind 1: the referee lets it go, second look", 1, 2, 0, 0, 0, {0, 0}, 0},
        {"kind 2: yellow when all five hold", 2, 2, 0, 0, 0, {0, 7, 7}, 1},
        {"kind 2: red at the first roll", 2, 2, 0, 0, 0, {7}, 3},
        {"kind 2: red at the second", 2, 2, 0, 0, 0, {0, 0}, 3},
        {"kind 2: red at the third", 2, 2, 0, 0, 0, {0, 7, 0}, 3},
        {"kind 2: red for a first foul", 2, 1, 0, 0, 0, {0, 7, 7}, 3},
        {"kind 2: always red with two of the side sent off", 2, 2, 0, 0, 2, {0, 7, 7}, 3},
        {"kind 3: red", 3, 2, 0, 0, 0, {0, 7}, 3},
        {"kind 3: yellow at the first roll", 3, 2, 0, 0, 0, {7}, 1},
        {"kind 3: yellow for a first foul", 3, 1, 0, 0, 0, {0, 7}, 1},
        {"kind 3: yellow with two of the side sent off", 3, 2, 0, 0, 2, {0, 7}, 1},
        {"kind 6: yellow at once", 6, 1, 0, 0, 0, {0, 0}, 1},
        {"kind 6: yellow at the second look", 6, 1, 0, 0, 0, {0, 7, 0}, 1},
        {"kind 6: red after two serious fouls", 6, 0, 2, 0, 0, {7, 0}, 3},
        {"kind 6: red", 6, 1, 0, 0, 0, {7, 7}, 3},
        {"kind 6: yellow with two of the side sent off", 6, 1, 0, 0, 2, {7, 7}, 1},
        {"kind 8: let go", 8, 0, 0, 0, 0, {0}, 0},
        {"kind 8: yellow", 8, 0, 0, 0, 0, {7}, 1},
        {"kind 4: never booked", 4, 2, 0, 0, 0, {}, 0},
        {"kind 5: never booked", 5, 2, 0, 0, 0, {}, 0},
        {"kind 7: never booked", 7, 2, 0, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have sent this man off, and a man off the pitch is not booked, so
        // the match is set up afresh.
        SetUpHandlers();
        HasFouled(kSide, kPlayer, c.fouls);
        SimPlayer(kSide, kPlayer).Set(PP::DirtyFouls, c.serious);
        SimPlayer(kSide, kPlayer).Set(PP::CardState, c.cardState);
        SimSide(kSide).Set(PS::Dismissals, c.dismissals);
        {
            // The script lives only inside this block, so the checks after it run with the
            // scripted draws gone.
            const ScriptScope script(c.draws);
            EXPECT_EQ(BookPlayer(kSide, kPlayer, c.kind), c.card);
            // A leftover draw would mean the decision ended sooner than the case says, even if the
            // card happened to be right.
            EXPECT_EQ(ScriptedDrawsLeft(), 0);
        }
        // A red puts the state at 3 whatever it was, while a yellow adds one. He is off from 2
        // upwards, so a second yellow (1 + 1 = 2) and a straight red (3) both count as a
        // dismissal.
        const int state = c.card == 3 ? 3 : c.cardState + c.card;
        EXPECT_EQ(Of(kSide, kPlayer, PP::CardState), state);
        EXPECT_EQ(Of(kSide, kPlayer, PP::Status), state >= 2 ? kSentOff : kOnPitch);
        EXPECT_EQ(SimSide(kSide).Get(PS::Dismissals), c.dismissals + (state >= 2 ? 1 : 0));
    }
    // A man off the pitch is not booked, and nothing is drawn for him.
    SetUpHandlers();
    TakePlayerOff(kSide, kPlayer, kSubstituted);
    // Comparing the generator's state before and after catches a draw whose result is thrown away,
    // which the return value of 0 would not show.
    const uint32_t draws = GameRandomState();
    EXPECT_EQ(BookPlayer(kSide, kPlayer, 3), 0);
    EXPECT_EQ(GameRandomState(), draws);
}

TEST_F(CardsTest, ABookingAndASendingOffAreTold) {
    // codes are the lines said whatever the seed, in order; reason is the line that may or may not
    // follow them.
    struct Case {
        const char* what;
        int kind, cardState;
        std::vector<int> draws;
        std::vector<std::string> codes;
        std::string reason;
    };
    // A second yellow is a yellow decision on a man at state 1: kind 3 with a first roll of 7
    // gives card 1, the state becomes 2, and both the booking and the sending-off are told.
    const Case cases[] = {
        {"a first yellow", 1, 0, {0, 7}, {"0200"}, "0206"},
        {"a second yellow", 3, 1, {7}, {"0201", "0203"}, "0204"},
        {"a red card", 3, 0, {0, 7}, {"0203"}, "0207"},
        {"a second yellow for a dive", 8, 1, {7}, {"0201", "0203"}, "0206"},
        {"a yellow for a fall at a penalty", 6, 0, {0, 0}, {"0200"}, "0208"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gather, over all the seeds, whether each optional line was said. A set holding both
        // false and true proves that the line is really optional.
        std::set<bool> menLeftSaid, reasonSaid;
        for (uint32_t seed = 1; seed <= 24; ++seed) {
            SetUpHandlers();
            // The card comes from the scripted draws, so changing this seed alters only what is
            // said about it and never the card itself.
            SeedViewRandom(seed);
            HasFouled(kSide, kPlayer, 2);
            SimPlayer(kSide, kPlayer).Set(PP::CardState, c.cardState);
            const ScriptScope script(c.draws);
            BookPlayer(kSide, kPlayer, c.kind);
            // Has to hold for each seed although the optional lines come and go, so those must not
            // be among the plain codes.
            EXPECT_EQ(PlainCodes(), c.codes);
            const std::vector<std::string> said = Said();
            EXPECT_EQ(said.front(), Line(c.codes.front(), Name(kSide, kPlayer)));
            bool menLeft = false, reason = false;
            for (const std::string& line : said) {
                if (line.starts_with("[0209]")) {
                    // The men left once he has gone.
                    EXPECT_EQ(line, Line("0209", Team(kSide), "10"));
                    menLeft = true;
                } else if (line.starts_with("[020") && !line.starts_with("[0200]") &&
                           !line.starts_with("[0201]") && !line.starts_with("[0203]")) {
                    EXPECT_EQ(line, Line(c.reason, Name(kSide, kPlayer)));
                    EXPECT_EQ(line, said.back()) << "the reason comes last";
                    reason = true;
                }
            }
            menLeftSaid.insert(menLeft);
            reasonSaid.insert(reason);
        }
        const bool sentOff = c.codes.back() == "0203";
        // The men left are mentioned only after a sending-off, and then not on all seeds; after a
        // mere booking the line must not turn up on any of the 24.
        const std::set<bool> menLeftWays = sentOff ? std::set<bool>{false, true} : std::set<bool>{false};
        EXPECT_EQ(menLeftSaid, menLeftWays);
        EXPECT_EQ(reasonSaid, (std::set<bool>{false, true}));
    }
}

TEST_F(CardsTest, ASendingOffIsListedAndTheManLeavesAtOnce) {
    // Minute 0 is the edge case: the list must show 1 for it, while 70 is listed as it stands.
    for (const int minute : {0, 70}) {
        SCOPED_TRACE(minute);
        SetUpHandlers();
        MatchMinute = static_cast<uint8_t>(minute);
        // The number moves on by one with each dismissal: slot 2 is listed under 5 and leaves it
        // at 6, then kPlayer is listed under 6 and leaves it at 7.
        MatchEventNumber = 5;
        SimSide(kSide).Set(PS::PenaltyTaker, kPlayer);
        // An earlier dismissal of the side.
        GiveCard(kSide, 2, 3);
        CheckSendingOff(kSide, 2);
        EXPECT_EQ(MatchEventNumber, 6);
        GiveCard(kSide, kPlayer, 1);
        // The result follows the card state: 1 after one booking, 2 after the second, and still 2
        // when asked again about a man already gone.
        EXPECT_EQ(CheckSendingOff(kSide, kPlayer), 1) << "one booking: he stays";
        EXPECT_EQ(Of(kSide, kPlayer, PP::Status), kOnPitch);
        GiveCard(kSide, kPlayer, 1);
        EXPECT_EQ(CheckSendingOff(kSide, kPlayer), 2);
        EXPECT_EQ(Of(kSide, kPlayer, PP::Status), kSentOff);
        EXPECT_EQ(Of(kSide, kPlayer, PP::LineUpSlot), -1);
        // Eleven less slot 2 and kPlayer.
        EXPECT_EQ(SimSide(kSide).Get(PS::OnPitch), 9);
        EXPECT_EQ(SimSide(kSide).Get(PS::Dismissals), 2);
        // Entry 0 belongs to the earlier dismissal, so index 1 also shows that the list is added
        // to and not overwritten.
        const uint8_t* entry = SimSide(kSide).DismissalEntry(1);
        EXPECT_EQ(entry[0], kPlayer);
        EXPECT_EQ(entry[1], minute == 0 ? 1 : minute);
        EXPECT_EQ(entry[2], 6);
        EXPECT_EQ(MatchEventNumber, 7);
        EXPECT_NE(SimSide(kSide).Get(PS::PenaltyTaker), kPlayer) << "a new penalty taker";
        EXPECT_TRUE(IsOnPitch(kSide, SimSide(kSide).Get(PS::PenaltyTaker)));
        // A repeated call must have no further effect, or the side would lose another man from its
        // count and gain a false entry in the list.
        EXPECT_EQ(CheckSendingOff(kSide, kPlayer), 2) << "not sent off twice";
        EXPECT_EQ(SimSide(kSide).Get(PS::Dismissals), 2);
    }
}

TEST_F(CardsTest, ADismissedGoalkeeperIsReplacedInGoal) {
    // reserveComesOn tells the two ways out apart: the bench goalkeeper comes on and costs a
    // substitution, or a man already on the pitch goes in goal and costs none.
    struct Case {
        const char* what;
        bool human;
        int substitutionsMade;
        bool benchKeeper;
        bool reserveComesOn;
    };
    const Case cases[] = {
        {"a computer side brings on its reserve goalkeeper", false, 0, true, true},
        {"a computer side without substitutions left", false, 3, true, false},
        {"a computer side without a goalkeeper on the bench", false, 0, false, false},
        {"the human side: the team screen, then the same as a computer side", true, 0, true, true},
    };
    constexpr int kBestHands = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpHandlers();
        if (c.human) MakeHuman(kSide);
        SubstitutionsMade(kSide, c.substitutionsMade);
        // Any type other than a goalkeeper's will do; with it the bench has nobody to bring on in
        // goal.
        if (!c.benchKeeper) SimPlayer(kSide, kBenchKeeper).Set(PP::PlayerType, 1);
        // Makes slot 6 the clear choice when an outfield player has to go in goal, so the expected
        // Keeper does not depend on the squad's other figures.
        SimPlayer(kSide, kBestHands).Set(PP::Keeping, 99);
        SimSide(kSide).Set(PS::CornerTaker, kBestHands);
        GiveCard(kSide, 0, 3);
        CheckSendingOff(kSide, 0);
        EXPECT_EQ(TeamScreens(), c.human ? 1 : 0);
        const int keeper = KeeperOf(kSide);
        EXPECT_EQ(keeper, c.reserveComesOn ? kBenchKeeper : kBestHands);
        EXPECT_TRUE(IsOnPitch(kSide, keeper));
        // The new man must take over place 0 in both the formation and the line-up, and the lookup
        // by place must lead back to him.
        EXPECT_EQ(Of(kSide, keeper, PP::FormationSlot), 0);
        EXPECT_EQ(Of(kSide, keeper, PP::LineUpSlot), 0);
        EXPECT_EQ(Of(kSide, keeper, PP::PlayedInGoal), 1);
        EXPECT_EQ(PredictGetFormationSlot(kSide, 0), keeper);
        EXPECT_EQ(Of(kSide, 0, PP::Status), kSentOff);
        EXPECT_EQ(SimSide(kSide).Get(PS::SubstitutionsUsed),
                  c.substitutionsMade + (c.reserveComesOn ? 1 : 0));
        // Ten in both branches. With the reserve it is 11 - 1 sent off - 1 forward taken off + 1
        // coming on; without him it is simply 11 - 1.
        EXPECT_EQ(SimSide(kSide).Get(PS::OnPitch), 10);
        EXPECT_EQ(OnThePitch(kSide), 10);
        if (c.reserveComesOn) {
            // A forward made way for him.
            int substituted = 0;
            // The dismissed goalkeeper has status kSentOff, so this search finds only the man who
            // gave up his place, and there must be exactly one.
            for (int slot = 0; slot < PlayersPerSide; ++slot)
                if (Of(kSide, slot, PP::Status) == kSubstituted) {
                    ++substituted;
                    EXPECT_EQ(Of(kSide, slot, PP::PlayerType), 3);
                }
            EXPECT_EQ(substituted, 1);
        } else {
            EXPECT_NE(SimSide(kSide).Get(PS::CornerTaker), kBestHands)
                << "the new goalkeeper takes no corners";
        }
    }
}

TEST_F(CardsTest, AFoulKnocksTheFouledPlayerByItsKind) {
    // The knock adds the fouler's Aggression divided by one of these, so a smaller divisor hurts
    // more; an old injury picks the second column.
    struct Case {
        int kind;
        int divisor, oldInjuryDivisor; // 0: no knock
    };
    // With Aggression 60, kind 1 adds 60 / 8 = 7 points, or 60 / 6 = 10 on an old injury. Kind 3
    // is the hardest, 30 or 60, and 60 is still under the resilience of 70.
    const Case cases[] = {{1, 8, 6}, {2, 0, 0}, {3, 2, 1}, {4, 0, 0}, {5, 0, 0}, {6, 8, 6}, {7, 10, 8}};
    for (const Case& c : cases)
        for (const bool oldInjury : {false, true}) {
            SCOPED_TRACE(c.kind);
            SCOPED_TRACE(oldInjury);
            SetUpHandlers();
            SimPlayer(kSide, kPlayer).Set(PP::OldInjury, oldInjury);
            // Below his resilience even at the hardest knock.
            SimPlayer(1 - kSide, kFouler).Set(PP::Aggression, 60);
            // While the points stay below his resilience no injury is drawn, so the game's random
            // sequence must come out untouched.
            const uint32_t draws = GameRandomState();
            HurtPlayerInPlay(kSide, kPlayer, c.kind, kFouler);
            EXPECT_EQ(GameRandomState(), draws);
            const int d = oldInjury ? c.oldInjuryDivisor : c.divisor;
            EXPECT_EQ(Of(kSide, kPlayer, PP::Knocks), d > 0 ? 1 : 0);
            EXPECT_EQ(Of(kSide, kPlayer, PP::InjuryPoints), d > 0 ? 60 / d : 0);
            EXPECT_EQ(Of(kSide, kPlayer, PP::InjuryState), 0);
            EXPECT_TRUE(Said().empty());
        }
    // Knocks stop at 7.
    SetUpHandlers();
    // A kind 1 foul does add a knock, as the table above shows, so without the cap the count would
    // reach 8.
    SimPlayer(kSide, kPlayer).Set(PP::Knocks, 7);
    HurtPlayerInPlay(kSide, kPlayer, 1, kFouler);
    EXPECT_EQ(Of(kSide, kPlayer, PP::Knocks), 7);
}

TEST_F(CardsTest, KnocksPastHisResilienceInjureHim) {
    // knocks, injuryState and injuries are what he and the match have before the foul; type and
    // state are what is expected after it, with type 0xFF for no injury.
    struct Case {
        const char* what;
        int knocks, injuryState, injuries, substitutionsMade;
        bool oldInjury;
        std::vector<int> draws;
        int type, state;
        std::vector<std::string> codes;
        bool replaced;
    };
    const Case cases[] = {
        // Knocks + 1 is the severity: 6 finds types 8, 9, 10 (he plays on), 1 finds 25, 14, 36, 30.
        {"he plays on", 5, 0, 0, 0, false, {0}, 8, 1, {"0220", "0221"}, false},
        {"he must leave", 0, 0, 0, 0, false, {0}, 25, 2, {"0220", "0222", "0223", "0230", "0231"}, true},
        {"an empty entry is drawn again",
         2,
         0,
         0,
         0,
         false,
         {3, 1},
         22,
         2,
         {"0220", "0222", "0223", "0230", "0231"},
         true},
        {"hurt again", 3, 1, 1, 0, false, {0}, 15, 2, {"0224", "0222", "0223", "0230", "0231"}, true},
        {"an old injury is not risked", 5, 0, 0, 0, true, {0}, 8, 2, {"0220", "0221", "0230", "0231"}, true},
        {"an old injury risked without a substitution left",
         5,
         0,
         0,
         3,
         true,
         {0},
         8,
         1,
         {"0220", "0221"},
         false},
        {"no substitution left: the side plays on a man short",
         0,
         0,
         0,
         3,
         false,
         {0},
         25,
         2,
         {"0220", "0222", "0223", "0232", "0233"},
         false},
        {"never a fourth injury", 0, 0, 3, 0, false, {}, 0xFF, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpHandlers();
        PredictPlayer& p = SimPlayer(kSide, kPlayer);
        // Already past the resilience of 70, so the next knock decides at once and the case
        // depends on knocks, state and draws alone.
        p.Set(PP::InjuryPoints, 100);
        p.Set(PP::Knocks, c.knocks);
        p.Set(PP::InjuryState, c.injuryState);
        p.Set(PP::OldInjury, c.oldInjury);
        // Set explicitly because the last case expects it to be left alone when the match already
        // has its three injuries.
        p.Set(PP::InjuryType, 0xFF);
        p.Set(PP::Stamina, 50);
        SimSide(kSide).Set(PS::PenaltyTaker, kPlayer);
        SetMatchInjuryCount(c.injuries);
        SubstitutionsMade(kSide, c.substitutionsMade);
        {
            const ScriptScope script(c.draws);
            HurtPlayerInPlay(kSide, kPlayer, 1, kFouler);
            // For the empty entry this proves the redraw: 3 finds nothing and 1 gives type 22, so
            // both draws are used. For the fourth injury it shows that none was wanted.
            EXPECT_EQ(ScriptedDrawsLeft(), 0);
        }
        EXPECT_GE(Of(kSide, kPlayer, PP::InjuryPoints), kResilience);
        EXPECT_EQ(Of(kSide, kPlayer, PP::InjuryType), c.type);
        EXPECT_EQ(Of(kSide, kPlayer, PP::InjuryState), c.state);
        EXPECT_EQ(Codes(), c.codes);
        if (!c.codes.empty()) {
            EXPECT_EQ(Said().front(), Line(c.codes.front(), Name(kSide, kPlayer), Name(1 - kSide, kFouler)));
        }
        // Only a new injury counts towards the match's total. The man hurt again starts at state 1
        // with one injury counted, and the total stays at 1.
        EXPECT_EQ(MatchInjuryCount(), c.injuries + (c.type != 0xFF && c.injuryState == 0 ? 1 : 0));
        // State 1 is a hurt man who plays on, state 2 one who leaves.
        const bool off = c.state == 2;
        EXPECT_EQ(Of(kSide, kPlayer, PP::Status), off ? kCarriedOff : kOnPitch);
        EXPECT_EQ(MatchFlag2(MF2::PlayStopped), off ? 1 : 0);
        // Set only for the man taken off because of his old injury; one whose new injury forces
        // him off leaves it clear.
        EXPECT_EQ(MatchFlag2(MF2::PrecautionOff), c.oldInjury && off ? 1 : 0);
        // Playing on hurt costs 8 stamina, 50 to 42. The precaution case pays it too, since he
        // draws the same type 8 injury as the man who plays on; a man forced off keeps his 50.
        EXPECT_EQ(Of(kSide, kPlayer, PP::Stamina), c.state == 1 || (c.oldInjury && off) ? 42 : 50);
        EXPECT_EQ(SimSide(kSide).Get(PS::SubstitutionsUsed), c.substitutionsMade + (c.replaced ? 1 : 0));
        // A substitute keeps the count at 11; it falls to 10 only when the man leaves and nobody
        // can come on.
        EXPECT_EQ(SimSide(kSide).Get(PS::OnPitch), off && !c.replaced ? 10 : 11);
        EXPECT_EQ(OnThePitch(kSide), off && !c.replaced ? 10 : 11);
        // Applies to state 1 as well: a man playing on hurt gives up the penalties although he is
        // still on the pitch.
        if (c.state != 0) {
            EXPECT_NE(SimSide(kSide).Get(PS::PenaltyTaker), kPlayer) << "a hurt man takes no penalties";
        }
    }
}

TEST_F(CardsTest, AGoalkeeperCarriedOffIsAlwaysReplacedInGoal) {
    struct Case {
        const char* what;
        bool human;
        int substitutionsMade;
        // The slot expected in goal afterwards: the bench goalkeeper while a substitution is left,
        // otherwise the outfield player given the best Keeping below.
        int keeper;
    };
    constexpr int kBestHands = 6;
    const Case cases[] = {
        {"a substitute comes on in goal", false, 0, kBenchKeeper},
        {"no substitution left: the best goalkeeper on the pitch", false, 3, kBestHands},
        {"the human side: the team screen, then a substitute", true, 0, kBenchKeeper},
        {"the human side without a substitution left", true, 3, kBestHands},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpHandlers();
        if (c.human) MakeHuman(kSide);
        SubstitutionsMade(kSide, c.substitutionsMade);
        SimPlayer(kSide, kBestHands).Set(PP::Keeping, 99);
        SimPlayer(kSide, 0).Set(PP::InjuryPoints, 100);
        {
            const ScriptScope script({0}); // type 25: he must leave
            HurtPlayerInPlay(kSide, 0, 1, kFouler);
        }
        // The screen is shown even with all three substitutions used, since the last case expects
        // it too.
        EXPECT_EQ(TeamScreens(), c.human ? 1 : 0);
        EXPECT_EQ(Of(kSide, 0, PP::Status), kCarriedOff);
        EXPECT_EQ(KeeperOf(kSide), c.keeper);
        EXPECT_TRUE(IsOnPitch(kSide, c.keeper)) << "the Keeper keeps goal on the pitch";
        EXPECT_EQ(PredictGetFormationSlot(kSide, 0), c.keeper);
        EXPECT_EQ(Of(kSide, c.keeper, PP::LineUpSlot), 0);
        EXPECT_EQ(Of(kSide, c.keeper, PP::PlayedInGoal), 1);
        // Three substitutions are the limit, so a side starting at 3 cannot replace the injured
        // man and one of its ten goes in goal.
        const int onPitch = c.substitutionsMade == 3 ? 10 : 11;
        EXPECT_EQ(SimSide(kSide).Get(PS::OnPitch), onPitch);
        EXPECT_EQ(OnThePitch(kSide), onPitch);
    }
}

TEST_F(CardsTest, TheHumanSidesInjuredManIsReplacedUnlessTheManagerChose) {
    for (const bool managerChooses : {false, true}) {
        SCOPED_TRACE(managerChooses);
        SetUpHandlers();
        MakeHuman(kSide);
        // The manager brings on slot 14 himself, or leaves the menu at once.
        handler_test::changes =
            managerChooses ? [] { MakeSubstitution(kSide, 14, kPlayer); } : std::function<void()>{};
        SimPlayer(kSide, kPlayer).Set(PP::InjuryPoints, 100);
        // Has to be read before the foul: it is the only link to the successor, who is looked up
        // by this place once the injured man has left.
        const int place = Of(kSide, kPlayer, PP::FormationSlot);
        {
            const ScriptScope script({0});
            HurtPlayerInPlay(kSide, kPlayer, 1, kFouler);
        }
        EXPECT_EQ(TeamScreens(), 1);
        // Both ways must fill the vacated place. Only the manager's own choice is known
        // beforehand; the automatic one may be anybody but the injured man.
        const int now = PredictGetFormationSlot(kSide, place);
        EXPECT_TRUE(IsOnPitch(kSide, now));
        EXPECT_NE(now, kPlayer);
        if (managerChooses) {
            EXPECT_EQ(now, 14);
        }
        // One in both cases: after the manager has made the change himself, the automatic
        // replacement must not make a second.
        EXPECT_EQ(SimSide(kSide).Get(PS::SubstitutionsUsed), 1);
        EXPECT_EQ(SimSide(kSide).Get(PS::OnPitch), 11);
        EXPECT_EQ(OnThePitch(kSide), 11);
    }
}

} // namespace

namespace {

// Fouls one after another all over the attacking halves, until a side has fewer than seven men left: the
// match's limits hold after every one.
TEST_F(CardsTest, AMatchOfFoulsKeepsItsLimits) {
    for (const bool human : {false, true}) {
        SCOPED_TRACE(human ? "side 1 the human manager's" : "two computer sides");
        SetUpHandlers();
        if (human) MakeHuman(1);
        // A referee slow to show cards, so that the match lasts.
        SetReferee(5, 5, 1, 6);
        // A fixed seed for each variant makes the whole run repeatable, because the situations
        // below draw from the same generator as the game.
        SeedGameRandom(human ? 7 : 20240611);
        int fouls = 0, penalties = 0, injuries = 0, dismissals = 0;
        // The upper bound only guards against a run that never ends; it also keeps the minute
        // below 150, which fits its eight bits.
        for (int n = 0; n < 3000 && OnThePitch(0) >= 7 && OnThePitch(1) >= 7; ++n) {
            SCOPED_TRACE(n);
            MatchMinute = static_cast<uint8_t>(n / 20);
            const int side = GameRandom() % 2;
            // Rebuilt for each foul, as men leave and goalkeepers change. The loop needs seven men
            // a side and one of them is the Keeper, so at least six remain and the remainder below
            // never divides by zero.
            std::vector<int> outfield[2];
            for (int s = 0; s < 2; ++s)
                for (int slot = 0; slot < PlayersPerSide; ++slot)
                    if (IsOnPitch(s, slot) && slot != KeeperOf(s)) outfield[s].push_back(slot);
            SetMatchFlag(MF::PossessionSide, side);
            BallHolder = static_cast<int8_t>(
                outfield[side][static_cast<size_t>(GameRandom()) % outfield[side].size()]);
            const int other = 1 - side;
            Challenger = static_cast<int8_t>(
                outfield[other][static_cast<size_t>(GameRandom()) % outfield[other].size()]);
            // In the half the side attacks; one foul in eight a bad one.
            const int x = GameRandom() % 49 + 1;
            const int depth = GameRandom() % 30;
            // depth runs from 0 to 29, which puts the ball at 30 to 59 for a side attacking
            // upwards and at 1 to 30 for one attacking downwards.
            BallAt(x, AttackDirection(side) > 0 ? 59 - depth : 1 + depth);
            RestartType = 4;
            BallState = kMayBeChallenged;
            ResolveDuel(GameRandom() % 8 == 0 ? kBadFoul : kFoul);
            ++fouls;
            // The penalty is counted as it is taken.
            if (BallState == kPenaltyKickState) {
                // The kick itself is not played here, so its count is added by hand. The side is
                // read back from the match after the duel, and the next pass sets BallState anew.
                SimSide(MatchFlag(MF::PossessionSide)).Add(PS::PenaltiesAwarded, 1);
                ++penalties;
            }
            const int a0 = SimSide(0).Get(PS::PenaltiesAwarded), a1 = SimSide(1).Get(PS::PenaltiesAwarded);
            // ASSERT and not EXPECT, so that the run stops at the first foul to break a limit,
            // with its number in the trace, and does not repeat the failure for the rest of the
            // match.
            ASSERT_LE(a0, 2);
            ASSERT_LE(a1, 2);
            ASSERT_LE(a0 + a1, 3);
            ASSERT_LE(MatchInjuryCount(), 3);
            injuries = MatchInjuryCount();
            dismissals = SimSide(0).Get(PS::Dismissals) + SimSide(1).Get(PS::Dismissals);
            for (int s = 0; s < 2; ++s) {
                const PredictSide& sd = SimSide(s);
                ASSERT_LE(sd.Get(PS::SubstitutionsUsed), 3);
                // Sendings-off, injuries and substitutions all change this stored count by their
                // own routes; checking it against a fresh count after each foul shows which one
                // got it wrong.
                ASSERT_EQ(sd.Get(PS::OnPitch), OnThePitch(s));
                // Together with the next check this means that goal is never left empty: the
                // Keeper is on the pitch and is also the man in place 0.
                ASSERT_TRUE(IsOnPitch(s, KeeperOf(s))) << "side " << s << "'s Keeper on the pitch";
                ASSERT_EQ(PredictGetFormationSlot(s, 0), KeeperOf(s));
                // -1 stands for no taker and is allowed; a slot that is named must belong to a man
                // still playing.
                for (const PS::F taker :
                     {PS::PenaltyTaker, PS::DirectFreeKickTaker, PS::FreeKickTaker, PS::CornerTaker})
                    ASSERT_TRUE(sd.Get(taker) == -1 || IsOnPitch(s, sd.Get(taker))) << "side " << s;
            }
        }
        // Every man carried off was replaced.
        for (int s = 0; s < 2; ++s) {
            int carriedOff = 0;
            for (int slot = 0; slot < PlayersPerSide; ++slot)
                carriedOff += Of(s, slot, PP::Status) == kCarriedOff;
            // At least, not exactly, because a dismissed goalkeeper's reserve and the manager's
            // own changes use substitutions too. The minimum caps the demand at the three a side
            // may make.
            EXPECT_GE(SimSide(s).Get(PS::SubstitutionsUsed), std::min(carriedOff, 3)) << "side " << s;
        }
        EXPECT_GT(fouls, 100);
        // Reaching exactly three penalties and three injuries shows that the fouls pushed both
        // limits to the full, so the checks in the loop were not passed for want of trying.
        EXPECT_EQ(penalties, 3);
        EXPECT_EQ(injuries, 3);
        EXPECT_GT(dismissals, 0);
        // Works in both directions: the human match must open the team screen at least once, and
        // the match of two computer sides must not open it at all.
        EXPECT_EQ(TeamScreens() > 0, human) << "the human manager made his changes";
    }
}

} // namespace
