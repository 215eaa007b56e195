// Choosing a receiver in the watched match: the ranking of team-mates by the pass (forward ones first),
// the opponents by them, the passer's vision and sense, the preferred receiver, the random team-mate
// when none fits, and the target of a cross with the way the ball is delivered.
#include "predict/receivers.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "matchtest.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "watchedtest.h"

namespace {

constexpr int kPasser = 9;

class ReceiversTest : public WatchedTest {
protected:
    void SetUp() override {
        WatchedTest::SetUp();
        Fresh();
    }
    // The side on the ball with its passer at (25, 30); every team-mate but the given ones out of the
    // move, every opponent at (5, 5), clear of them all.
    void Fresh(int side = 0, std::initializer_list<int> free = {}) {
        SetUpWatched();
        SetMatchFlag(MF::PossessionSide, side);
        BallHolder = kPasser;
        MoveBall(25, 30, 1);
        Place(side, kPasser, 25, 30);
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            SimPlayer(side, slot).Set(PP::OutOfMove, 1);
            Place(1 - side, slot, 5, 5);
        }
        for (int slot : free) SimPlayer(side, slot).Set(PP::OutOfMove, 0);
        PredictPlayer& p = SimPlayer(side, kPasser);
        p.Set(PP::Vision, 50);
        p.Set(PP::Intelligence, 50);
    }
    // y as the side sees it: rows from its own goal line.
    static int Ahead(int side, int y) { return AttackDirection(side) > 0 ? y : 60 - y; }
    static int Choose(const std::vector<int>& draws, int preferred = -1, int maxLength = 60) {
        const ScriptScope script(draws);
        const int chosen = ChooseReceiver(preferred, maxLength);
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
        return chosen;
    }
    static int Of(int side, int slot, PP::F f) { return SimSkill(side, slot, f); }
};

TEST_F(ReceiversTest, TheWantedNumberOfOpponentsComesBeforeTheRank) {
    // Ranked by length: 5 (no opponent by him), 6 (two), 7 (one).
    struct Case {
        const char* what;
        std::vector<int> draws; // the wanted pressure (Intelligence), then the lowest rank (Vision)
        bool sevenOut;
        int chosen;
    };
    const Case cases[] = {
        {"nobody pressed wanted: the best ranked", {0, 0}, false, 5},
        {"one opponent wanted: never the free man", {99, 0}, false, 7},
        {"one wanted, none with one: two", {99, 0}, true, 6},
        {"nobody pressed wanted past rank 0: the search widens to one", {0, 99, 0}, false, 7},
    };
    for (const Case& c : cases) {
        Fresh(0, {5, 6, 7});
        Place(0, 5, 15, 35);
        Place(0, 6, 35, 45);
        Place(0, 7, 25, 55);
        Place(1, 1, 35, 45);
        Place(1, 2, 36, 46);
        Place(1, 3, 25, 52);
        if (c.sevenOut) SimPlayer(0, 7).Set(PP::OutOfMove, 1);
        EXPECT_EQ(Choose(c.draws), c.chosen) << c.what;
    }
}

TEST_F(ReceiversTest, ForwardTeamMatesRankFirstShortestFirstThenTheNearestBehindWhicheverEndTheSideAttacks) {
    // Slots 5 .. 8: far behind, just behind, far ahead, just ahead.
    const int depths[] = {10, 27, 50, 36};
    struct Case {
        const char* what;
        int vision;
        std::vector<int> draws; // the lowest rank
        int maxLength;
        int chosen;
    };
    const Case cases[] = {
        {"rank 0: just ahead", 50, {0}, 60, 8},
        {"rank 1: far ahead", 50, {99, 0}, 60, 7},
        {"rank 2: the nearest behind", 50, {99, 99}, 60, 6},
        {"too far ahead: the next rank", 50, {99, 0}, 10, 6},
        {"Vision 99 sees the best ranked", 99, {98}, 60, 8},
        {"Vision 99 may still miss it", 99, {99, 99}, 60, 6},
        {"Vision 0 never sees rank 0", 0, {0, 0}, 60, 6},
    };
    for (int side : {0, 1})
        for (const Case& c : cases) {
            Fresh(side, {5, 6, 7, 8});
            for (int k = 0; k < 4; ++k) Place(side, 5 + k, 25, Ahead(side, depths[k]));
            Place(side, kPasser, 25, Ahead(side, 30));
            SimPlayer(side, kPasser).Set(PP::Vision, c.vision);
            EXPECT_EQ(Choose(c.draws, -1, c.maxLength), c.chosen) << c.what << ", side " << side;
        }
}

TEST_F(ReceiversTest, APreferredReceiverIsTakenOnlyAmongTheFiveBestRanked) {
    struct Case {
        const char* what;
        int preferred; // a formation place: here the slot
        std::vector<int> draws;
        int maxLength;
        bool pressed; // an opponent by the preferred man
        int chosen;
    };
    // Slots 3 .. 8 ranked 0 .. 5, by length.
    const Case cases[] = {
        {"none", -1, {0}, 60, false, 3},
        {"ranked 4", 7, {0}, 60, false, 7},
        {"ranked 5: only the search, which takes rank 0", 8, {0}, 60, false, 3},
        {"ranked below the lowest rank allowed", 3, {99, 0}, 60, false, 4},
        {"too far", 7, {0}, 5, false, 3},
        {"not with the wanted opponents", 7, {0, 0}, 60, true, 3},
        {"out of the move", 2, {0}, 60, false, 3},
    };
    for (const Case& c : cases) {
        Fresh(0, {3, 4, 5, 6, 7, 8});
        for (int slot = 3; slot <= 8; ++slot) Place(0, slot, 25, 32 + 2 * (slot - 3));
        if (c.pressed) Place(1, 1, 24, 45);
        EXPECT_EQ(Choose(c.draws, c.preferred, c.maxLength), c.chosen) << c.what;
    }
}

TEST_F(ReceiversTest, WithNobodyFoundTheBallGoesToARandomTeamMateAndNeverNobody) {
    struct Case {
        const char* what;
        bool allOut;            // every team-mate out of the move
        bool nobody;            // nobody but the passer and the keeper on the pitch
        std::vector<int> draws; // the lowest rank, then the random team-mate
        int chosen;
    };
    const Case cases[] = {
        {"every pass too long: one draw among the three", false, false, {0, 4}, 6},
        {"every team-mate out of the move: the marks cleared, one draw among all", true, false, {0, 0}, 1},
        {"nobody else on the pitch", false, true, {0}, -1},
    };
    for (const Case& c : cases) {
        if (c.allOut)
            Fresh(0, {});
        else
            Fresh(0, {5, 6, 7});
        if (c.nobody)
            for (int slot = 1; slot < PlayersPerSide; ++slot)
                if (slot != kPasser && IsOnPitch(0, slot)) SimPlayer(0, slot).Set(PP::Status, kSentOff);
        for (int slot : {5, 6, 7}) Place(0, slot, 25, 45);
        EXPECT_EQ(Choose(c.draws, -1, c.allOut ? 60 : 1), c.chosen) << c.what;
        if (c.allOut) {
            for (int slot = 0; slot < PlayersPerSide; ++slot)
                EXPECT_EQ(Of(0, slot, PP::OutOfMove), 0) << slot;
        }
    }
}

class CrossTargetTest : public ReceiversTest {
protected:
    // Three team-mates in the area side 0 attacks: 5 a shooter, 6 a header of the ball (the best
    // finisher), 7 as good with both, and an opponent by 7.
    void Box() {
        Fresh(0, {});
        const int skills[3][2] = {{80, 40}, {30, 90}, {50, 50}};
        for (int k = 0; k < 3; ++k) {
            PredictPlayer& p = SimPlayer(0, 5 + k);
            p.Set(PP::Shooting, skills[k][0]);
            p.Set(PP::Heading, skills[k][1]);
            Place(0, 5 + k, 15 + 10 * k, 55);
        }
        Place(1, 4, 36, 56);
        DeliveryKind = 0;
    }
    static int Target(const std::vector<int>& draws) {
        const ScriptScope script(draws);
        const int chosen = ChooseCrossTarget();
        EXPECT_EQ(ScriptedDrawsLeft(), 0);
        return chosen;
    }
};

TEST_F(CrossTargetTest, TheBestFinisherInTheAreaWithTheWantedOpponentsAndHisWayOfFinishing) {
    struct Case {
        const char* what;
        std::vector<int> draws; // wanted pressure (Vision), lowest rank (Intelligence), delivery
        int chosen, delivery;
    };
    const Case cases[] = {
        {"the best finisher, in the air for his head", {0, 0, 0}, 6, 1},
        {"the best finisher, but along the ground", {0, 0, 99}, 6, 0},
        {"rank 1: the shooter, along the ground", {0, 99, 0, 0}, 5, 0},
        {"one opponent wanted: the man marked, in the air on equal skills", {99, 0, 0}, 7, 1},
    };
    for (const Case& c : cases) {
        Box();
        EXPECT_EQ(Target(c.draws), c.chosen) << c.what;
        EXPECT_EQ(DeliveryKind, c.delivery) << c.what;
    }
}

TEST_F(CrossTargetTest, NobodyInTheAreaButTheCrosserGivesNoTarget) {
    Box();
    for (int slot : {5, 6, 7}) Place(0, slot, 25, 45);
    Place(0, kPasser, 25, 55);
    DeliveryKind = 1;
    EXPECT_EQ(Target({0, 0}), -1);
    EXPECT_EQ(DeliveryKind, 1) << "unchanged";
}

TEST_F(CrossTargetTest, ACandidateIsAnOutfieldManOnThePitchInTheAreaHisSideAttacks) {
    struct Case {
        const char* what;
        int side, slot, x, y;
        bool off;
        int result;
    };
    const Case cases[] = {
        {"in the area", 0, 5, 25, 55, false, 1},
        {"out of the move still counts", 0, 8, 25, 55, false, 1},
        {"in front of it", 0, 5, 25, 44, false, 0},
        {"wide of it", 0, 5, 45, 55, false, 0},
        {"in his own area", 0, 5, 25, 5, false, 0},
        {"off the pitch", 0, 5, 25, 55, true, 0},
        {"the keeper", 0, 0, 25, 55, false, 0},
        {"the other end for the other side", 1, 5, 25, 5, false, 1},
    };
    for (const Case& c : cases) {
        Fresh(c.side, {});
        Place(c.side, c.slot, c.x, c.y);
        if (c.off) SimPlayer(c.side, c.slot).Set(PP::Status, kSubstituted);
        EXPECT_EQ(IsCrossCandidate(c.side, c.slot), c.result) << c.what;
    }
}

} // namespace
