/*
 * Plays a cross in the quiet match through to its end. QuietCross sets the ball's square, the
 * target and DeliveryKind, then hands over to the goalkeeper, a defender or the target, or leaves
 * the ball loose. Fouls in the duels go through PlayOnAfterFoul, which tells the caller whether to
 * carry on. DeliveryKind must be set before the later steps run, as Airborne reads it in them;
 * RestartType steers the draws and the statistics until a clearance kick or a miskick overwrites
 * it.
 */
#include "predict/quietcross.h"

#include <algorithm>

#include "platform/random.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/quietattack.h"
#include "predict/quietmatch.h"
#include "predict/quietreferee.h"

namespace {

// The first four are values of BallState, and kPlayOn is also the judged result of a foul let go;
// the kRestart values belong to RestartType.
constexpr int kLooseBall = 4;
constexpr int kCorner = 5;
constexpr int kPlayOn = 10;
constexpr int kOwnGoalState = 15;
constexpr int kRestartOpenPlayCross = 1;
constexpr int kRestartClearance = 2;
constexpr int kRestartCorner = 4;
constexpr int kRestartFreeKick = 5;
constexpr int kRestartMiskick = 16;
constexpr int kAirborne = 1;

int KeeperOf(int side) {
    return SimSide(side).Get(PS::Keeper);
}

bool Airborne() {
    return DeliveryKind == kAirborne;
}

// A race of a skill: the eff value, at least 1.
int Race(int side, int slot, PP::F skill) {
    return std::max(1, Eff(side, slot, SimSkill(side, slot, skill)));
}

// A draw below first out of first + second + 1: the first of the two gets there.
bool FirstGetsThere(int first, int second) {
    // The extra 1 keeps the divisor above zero and counts for the second: 50 against 50 gives the
    // first 50 chances in 101.
    return GameRandom() % (first + second + 1) < first;
}

bool Chance(int percent) {
    return GameRandom() % 100 < percent;
}

// QuietShot does not use the variant, but drawing it still advances GameRandom, so leaving it out
// would shift the draws that follow.
int VariantOf3() {
    return GameRandom() % 3;
}

int VariantOf2() {
    return GameRandom() % 2 + 1;
}

// A foul in a challenge for the cross, judged with the fouled side on the ball, so that a dive turns
// it over. A free kick or penalty becomes the next state. A foul let go leaves play as it was: true,
// and the caller plays on as if there had been none, unless the fouled man was carried off, when the
// ball is loose.
bool PlayOnAfterFoul(int zone, int kind, int foulSide, int fouler, int victim) {
    const int fouled = 1 - foulSide;
    // Only a foul let go puts this saved value back; when a decision is given, the flag stays as
    // the judging left it.
    const int possession = MatchFlag(MF::PossessionSide);
    SetMatchFlag(MF::PossessionSide, fouled);
    const int result = QuietJudgeFoul(zone, kind, foulSide, fouler, victim);
    // Runs whether or not the foul is given, and before the IsOnPitch test below, which has to see
    // whether the injury took the man off.
    QuietHurtPlayer(fouled, victim, kind, fouler);
    if (result != kPlayOn) {
        BallState = static_cast<uint8_t>(result);
        return false;
    }
    SetMatchFlag(MF::PossessionSide, possession);
    if (IsOnPitch(fouled, victim)) return true;
    BallState = kLooseBall;
    return false;
}

} // namespace

void QuietCross(int a, int c) {
    const int o = 1 - a;
    PlaceBallInPlay(BallX, AttackDirection(a) < 0 ? 5 : 55);
    // Squares 1 to 3 give x 15, 25 and 35. The row comes from the call above, so the order of the
    // two matters.
    const int square = GameRandom() % 3 + 1;
    PlaceBallInPlay(10 * square + 5, BallY);
    // The crosser is excluded, but a side with no other outfield man on the pitch can still get
    // him back from the fallback draw.
    const int target =
        RestartType == kRestartOpenPlayCross ? PickReceiver(a, c, 8) : PickOutfieldTeamMate(a, c);
    NoteKeyMove(a, c, 2, 0);
    const int delivery = Misplaced(a, c, Fresh(a, c, SimSkill(a, c, PP::Passing)));
    // In the air (1) when the target heads at least as well as he shoots, on the ground (0)
    // otherwise. If the crosser fails his Intelligence roll the choice is turned round: shooting
    // 60 and heading 70 give 1, which then becomes 0.
    DeliveryKind = SimSkill(a, target, PP::Shooting) <= SimSkill(a, target, PP::Heading) ? 1 : 0;
    if (!Chance(SimSkill(a, c, PP::Intelligence))) DeliveryKind ^= 1;
    // How the target finishes, 2 to 4: only 2 lets him lay the ball off, 3 makes an airborne ball
    // a header, and 4 weighs foot against head. On the ground 3 and 4 come to the same.
    const int k = GameRandom() % 3 + 2;
    const auto defender = [o]() {
        return RestartType == kRestartOpenPlayCross ? PickDefender(o) : PickOutfieldTeamMate(o, -1);
    };
    // Only the middle square is within the goalkeeper's reach; for the others no roll is drawn.
    const auto keeperReaches = [o, square]() {
        return square == 2 && Chance(BallControlValue(o, KeeperOf(o)));
    };
    if (Chance(delivery)) {
        SimPlayer(a, c).Add(PP::UsefulCrosses, 1);
        if (keeperReaches()) {
            QuietKeeperComesForCross(o, target);
        } else if (GameRandom() % 2 == 1) {
            const int d = defender();
            QuietChallengeForCross(o, d, target, k);
        } else {
            QuietFinishCross(a, target, k);
        }
        return;
    }
    // A poor cross never reaches the target: what neither goalkeeper nor defender takes goes to
    // the goalkeeper from a corner and runs loose otherwise.
    SimPlayer(a, c).Add(PP::PoorCrosses, 1);
    if (keeperReaches()) {
        QuietKeeperTakesCross(o, 0);
    } else if (GameRandom() % 2 == 1) {
        const int d = defender();
        QuietDefenderClears(o, d);
    } else if (RestartType == kRestartCorner) {
        QuietKeeperTakesCross(o, 0);
    } else {
        BallState = kLooseBall;
    }
}

void QuietFinishCross(int a, int t, int k) {
    PredictPlayer& target = SimPlayer(a, t);
    target.Add(PP::Touches, 1);
    const bool setPiece = RestartType == kRestartCorner || RestartType == kRestartFreeKick;
    target.Add(setPiece ? PP::CrossesReceivedSetPieces : PP::CrossesReceivedOpenPlay, 1);
    const auto shootsOverHeads = [a, t]() {
        const int shooting = SimSkill(a, t, PP::Shooting);
        return GameRandom() % (shooting + SimSkill(a, t, PP::Heading) + 1) < shooting;
    };
    if (k == 2) {
        // Drawn before the target decides, so these draws are spent even when he keeps the ball
        // and shoots.
        const int receiver = PickReceiver(a, t, 15);
        const int instinct = PassingInstinct(a, t);
        const int power = ShotPower(a, t);
        // The percentage chance that he finishes himself; weak power cuts it by up to half.
        // Instinct 60 and power 80 give 60 - 20 * 60 / 200 = 54, so he lays off 46 times in 100.
        const int x = instinct - (100 - power) * instinct / 200;
        if (GameRandom() % 100 >= x) {
            // Laid off: the receiver shoots at once.
            target.Add(PP::Touches, 1);
            target.Add(PP::CompletedPasses, 1);
            SetBallHolder(a, receiver);
            const int kind = GameRandom() % 2 == 1 ? 1 : 2;
            const int variant = VariantOf3();
            QuietShot(a, receiver, 0, kind, variant);
            return;
        }
        if (!Airborne()) {
            const int variant = VariantOf3();
            QuietShot(a, t, 0, 1, variant);
        } else if (Chance(SelfishnessValue(a, t))) {
            const int variant = VariantOf2();
            QuietShot(a, t, 0, 0, variant);
        } else if (shootsOverHeads()) {
            const int variant = VariantOf2();
            QuietShot(a, t, 0, 5, variant);
        } else {
            const int variant = VariantOf2();
            QuietShot(a, t, 1, 10, variant);
        }
        return;
    }
    if (!Airborne()) {
        const int variant = VariantOf3();
        QuietShot(a, t, 0, 1, variant);
    } else if (k == 3) {
        const int variant = VariantOf2();
        QuietShot(a, t, 1, 9, variant);
    } else if (shootsOverHeads()) {
        const int variant = VariantOf2();
        QuietShot(a, t, 0, 5, variant);
    } else {
        const int variant = VariantOf3();
        QuietShot(a, t, 1, 10, variant);
    }
}

void QuietKeeperComesForCross(int s, int t) {
    const int a = 1 - s;
    const int k = KeeperOf(s);
    PredictPlayer& keeper = SimPlayer(s, k);
    PredictPlayer& target = SimPlayer(a, t);
    keeper.Add(PP::TackleAttempts, 1);
    target.Add(PP::TackleAttempts, 1);
    keeper.Add(PP::WorkDone, 20);
    const int keeperValue = Race(s, k, PP::Heading);
    const int targetValue = Race(a, t, Airborne() ? PP::Heading : PP::Pace);
    if (FirstGetsThere(keeperValue, targetValue)) {
        keeper.Add(PP::Touches, 1);
        int aggression = target.Get(PP::Aggression);
        // On the ground a booked man, or one whose side is short of players, holds back:
        // aggression 60 becomes 30, and 15 if his Intelligence roll also succeeds.
        if (!Airborne() && (target.Get(PP::CardState) == 1 || SimSide(a).Get(PS::OnPitch) < kStarters)) {
            aggression /= 2;
            if (Chance(target.Get(PP::Intelligence))) aggression /= 2;
        }
        // The target runs into the goalkeeper.
        if (Chance(aggression)) {
            if (PlayOnAfterFoul(0, Airborne() ? 7 : 3, a, t, k)) QuietKeeperTakesCross(s, 1);
            return;
        }
        QuietKeeperTakesCross(s, 1);
        return;
    }
    // The goalkeeper brings the target down.
    if (Chance(keeper.Get(PP::Aggression))) {
        // False means the next state is already set or the target has gone off, so he must not
        // shoot; a foul let go falls through to his finish.
        if (!PlayOnAfterFoul(4, Airborne() ? 7 : 2, s, k, t)) return;
    }
    QuietFinishCross(a, t, 4);
}

void QuietKeeperTakesCross(int s, int punch) {
    const int k = KeeperOf(s);
    PredictPlayer& keeper = SimPlayer(s, k);
    keeper.Add(PP::WorkDone, 20);
    // One draw serves both Composure tests below, so a goalkeeper who fails it for the catch
    // cannot punch either. With Composure 70 and q 40, a catch missed on Control can still become
    // a punch.
    const int q = GameRandom() % 100;
    if (Chance(keeper.Get(PP::Control)) && keeper.Get(PP::Composure) > q) {
        keeper.Add(PP::CrossesHeld, 1);
        QuietKeeperDistributes(s);
        return;
    }
    if (Airborne() && punch == 1 && keeper.Get(PP::Composure) > q && Chance(keeper.Get(PP::Power))) {
        keeper.Add(PP::SafeClearances1, 1);
        PlaceBallInPlay(BallX, BallY + AttackDirection(s) * 10);
        const int possession = GameRandom() % 2;
        SetMatchFlag(MF::PossessionSide, possession);
        UpdateBallHalf();
        UpdateTerritory();
        BallState = kPlayOn;
        return;
    }
    keeper.Add(PP::ClearanceMistakes, 1);
    keeper.Add(PP::CrossesFumbled, 1);
    if (k == SimSide(s).Get(PS::Captain)) AddTeamSpirit(s, -1);
    BallState = kPlayOn;
}

void QuietChallengeForCross(int s, int q, int t, int k) {
    const int a = 1 - s;
    PredictPlayer& defender = SimPlayer(s, q);
    PredictPlayer& target = SimPlayer(a, t);
    defender.Add(PP::TackleAttempts, 1);
    target.Add(PP::TackleAttempts, 1);
    const PP::F race = Airborne() ? PP::Heading : PP::Pace;
    // Both men race on the same skill here, while a goalkeeper coming for the ball uses Heading
    // even on the ground.
    if (FirstGetsThere(Race(s, q, race), Race(a, t, race))) {
        defender.Add(PP::Touches, 1);
        if (Chance(target.Get(PP::Aggression))) {
            if (!PlayOnAfterFoul(0, Airborne() ? 5 : 4, a, t, q)) return;
        }
        QuietDefenderClears(s, q);
        return;
    }
    if (Chance(defender.Get(PP::Aggression))) {
        if (!PlayOnAfterFoul(4, Airborne() ? 4 : 1, s, q, t)) return;
    }
    QuietFinishCross(a, t, k);
}

void QuietDefenderClears(int s, int p) {
    PredictPlayer& defender = SimPlayer(s, p);
    int length;
    bool clean;
    if (!Airborne()) {
        // A value of 80 gives 80 / 5 + 10 = 26 with the foot; the header below gives 80 / 9 + 10 =
        // 18.
        length = Misplaced(s, p, Fresh(s, p, defender.Get(PP::Power))) / 5 + 10;
        clean = Chance(defender.Get(PP::Control));
    } else {
        // A header goes as far as the man heads it.
        length = Fresh(s, p, defender.Get(PP::Heading)) / 9 + 10;
        clean = Chance(defender.Get(PP::Heading));
    }
    // With the clean roll above, these settle the clearance: all three give mode 0, calm with one
    // other mode 2, reads and clean without calm mode 1, none a mistake, and a single success a
    // corner. All are drawn before the branches, so each outcome costs the same rolls up to here.
    const bool reads = Chance(defender.Get(PP::Intelligence));
    const bool calm = Chance(defender.Get(PP::Composure));
    if (clean && reads && calm) {
        defender.Add(PP::SafeClearances1, 1);
        QuietClearanceKick(s, p, 0, length);
    } else if (calm && (reads || clean)) {
        defender.Add(PP::SafeClearances1, 1);
        QuietClearanceKick(s, p, 2, length);
    } else if (reads && clean) {
        defender.Add(PP::SafeClearances1, 1);
        QuietClearanceKick(s, p, 1, length);
    } else if (!clean && !reads && !calm) {
        defender.Add(PP::ClearanceMistakes, 1);
        if (GameRandom() % 50 == 0) {
            // Scorer holds a slot of the defending side here; the own goal state tells it from an
            // ordinary scorer.
            Scorer = static_cast<int8_t>(p);
            BallState = kOwnGoalState;
            return;
        }
        if (p == SimSide(s).Get(PS::Captain)) AddTeamSpirit(s, -1);
        BallState = kPlayOn;
        RestartType = kRestartMiskick;
        const int possession = GameRandom() % 2;
        SetMatchFlag(MF::PossessionSide, possession);
    } else {
        // Put behind: a corner to the side on the ball.
        defender.Add(PP::SafeClearances1, 1);
        BallState = kCorner;
    }
}

void QuietClearanceKick(int s, int p, int mode, int length) {
    const int d = AttackDirection(s);
    NoteKeyMove(s, p, 5, 1);
    const int from = RowBand(BallY);
    int row = RowBand(BallY + length * d);
    // A kick too short to leave its row is moved on by one, so a clearance always changes the row.
    if (row == from) row = from + d;
    // Mode 0 finds a midfielder of the clearing side; the others leave possession to an even draw.
    // Mode 2 also drops a row where it can: from row 0 with d 1, row 3 becomes 2 but row 1 stays.
    if (mode == 0) {
        SetBallHolder(s, PickMidfielder(s));
    } else {
        // A shorter ball still leaves the row it was cleared from, away from the side's own goal.
        if (mode == 2 && d * (row - d - from) > 0) row -= d;
        const int possession = GameRandom() % 2;
        SetMatchFlag(MF::PossessionSide, possession);
    }
    // The middle of the row, which mirrors between the two directions of play.
    MoveBall(25, 10 * row + 5, 0);
    BallState = kPlayOn;
    RestartType = kRestartClearance;
}
