/*
 * Plays out the attacking side's moves in the last part of the pitch without showing them: who
 * receives or shoots, whether the pass arrives, what becomes of the shot, and the goal or the
 * restart that follows. A shot runs from QuietShot through an outcome code into QuietShotOutcome,
 * which hands over to QuietAwardGoal or QuietKeeperDistributes. Results are not returned to the
 * caller but left in the match globals, above all BallState, RestartType, BallHolder and the
 * possession flag. Scorer must be set before a goal is awarded, and BallState tells the caller
 * what has to be played next.
 */
#include "predict/quietattack.h"

#include <algorithm>
#include <array>

#include "platform/random.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/quietcross.h"
#include "predict/quietmatch.h"
#include "predict/quietreferee.h"
#include "predict/scoreflash.h"
#include "predict/sides.h"

namespace {

// Values of BallState, down to kShotState.
constexpr int kPlayOn = 10;
constexpr int kBallWon = 2;
constexpr int kCorner = 5;
constexpr int kShotState = 11;
// Results of QuietThroughPass, a numbering of their own that is not stored in BallState.
constexpr int kThroughBallArrives = 8;
constexpr int kThroughBallIntercepted = 9;
constexpr int kThroughBallLost = 13;
// Kinds of shot or goal; the kind is also what the goal list entry keeps.
constexpr int kPenaltyKind = 3;
constexpr int kOneOnOneKind = 4;
constexpr int kOwnGoalKind = 11;
// Where a repeated draw gives up and takes the first player who fits instead.
constexpr int kMaxDraws = 100;
// PickDefender and PickMidfielder ask for a player in the role up to this draw, then for the role of
// the place alone.
constexpr int kStrictDraws = 19;
// Ten outfield men less the one left out.
constexpr int kMaxReceivers = 9;
// The last line-up place PickShooter looks at, itself included, so its arrays hold one more than
// this.
constexpr int kMaxShooterPlace = 8;

using LineUp = std::array<uint8_t, kStarters>;

LineUp LineUpOf(int side) {
    LineUp lineUp{};
    FillLineUp(side, lineUp);
    return lineUp;
}

// An empty place, 0xFF, becomes -1, the value the slot tests treat as nobody.
int SlotAt(const LineUp& lineUp, int place) {
    const uint8_t slot = lineUp[static_cast<size_t>(place)];
    return slot == 0xFF ? -1 : slot;
}

const PredictTactic& EntryOf(int side, int entry) {
    return PredictTactics[static_cast<size_t>(side & 1)][static_cast<size_t>(entry)];
}

// Only for a man with a place in the line-up: LineUpSlot is -1 off the pitch, and EntryOf does not
// check its index.
int RoleOf(int side, int slot) {
    return EntryOf(side, SimSkill(side, slot, PP::LineUpSlot)).Get(PT::Role);
}

// A wide player: the second place of his entry lies in an outer fifth of the pitch.
bool IsWide(int side, int slot) {
    const int entry = SimSkill(side, slot, PP::LineUpSlot);
    if (entry < 0 || entry >= kStarters) return false;
    const int band = ColumnBand(EntryOf(side, entry).Get(PT::RunX));
    return band == 0 || band == 4;
}

int Other(int side) {
    return 1 - (side & 1);
}

int KeeperOf(int side) {
    return SimSide(side).Get(PS::Keeper);
}

int Tired(int side, int slot, int v) {
    return Fresh(side, slot, v);
}

// A race of a skill: the eff value, at least 1.
int Speed(int side, int slot, PP::F skill) {
    return std::max(1, Eff(side, slot, SimSkill(side, slot, skill)));
}

// Draws a slot among the weighted candidates, or -1 for none.
template <size_t N>
int DrawWeighted(const std::array<int, N>& slots, const std::array<int, N>& weights, int n) {
    // With weights 2, 8 and 16 the sum is 26; a pick of 9 becomes 7, then -1, and so takes the
    // second slot. A sum of 0 must return before the modulo.
    int sum = 0;
    for (int k = 0; k < n; ++k) sum += weights[static_cast<size_t>(k)];
    if (sum <= 0) return -1;
    int pick = GameRandom() % sum;
    for (int k = 0; k < n; ++k) {
        pick -= weights[static_cast<size_t>(k)];
        if (pick < 0) return slots[static_cast<size_t>(k)];
    }
    return slots[static_cast<size_t>(n - 1)];
}

// PickDefender and PickMidfielder: roles given by the two bounds.
int PickByRole(int side, int lowRole, int highRole) {
    // For the first 19 draws the man at the drawn place must himself be usable. From draw 20 on, a
    // place with a fitting role is enough and the man comes from PickOutfieldTeamMate, so he may
    // have another role. This ends the search when the men of that role are off the pitch.
    const LineUp lineUp = LineUpOf(side);
    for (int draw = 1; draw <= kMaxDraws; ++draw) {
        const int place = GameRandom() % kStarters;
        const int role = EntryOf(side, place).Get(PT::Role);
        const bool roleFits = role >= lowRole && role <= highRole;
        if (draw <= kStrictDraws) {
            const int slot = SlotAt(lineUp, place);
            if (roleFits && IsOutfieldOnPitch(side, slot)) return slot;
        } else if (roleFits) {
            return PickOutfieldTeamMate(side, -1);
        }
    }
    // Reached when none of the draws hit a place with a fitting role, as when the tactic has none.
    return AnyOutfieldOnPitch(side, -1);
}

int VariantOf3() {
    return GameRandom() % 3;
}

// A shot off target may still hit the woodwork: a roll on the skill, then one in twenty.
bool HitsWoodwork(int skill) {
    // A skill of 59 passes this roll for 60 values in 100, so about 3 in 100 such misses hit the
    // woodwork.
    if (GameRandom() % 100 >= skill + 1) return false;
    return GameRandom() % 20 == 0;
}

} // namespace

// Takes the first man in line-up order rather than a random one, so it always ends, and serves the
// random pickers as their last resort.
int AnyOutfieldOnPitch(int side, int exclude) {
    const LineUp lineUp = LineUpOf(side);
    for (int place = 0; place < kStarters; ++place) {
        const int slot = SlotAt(lineUp, place);
        if (slot != exclude && IsOutfieldOnPitch(side, slot)) return slot;
    }
    // Nobody else is left, so the excluded man is taken after all. With exclude -1 this test fails
    // and the keeper is returned.
    if (IsOnPitch(side, exclude)) return exclude;
    return KeeperOf(side);
}

void SetPlayerPlace(int side, int slot, int x, int y) {
    SimPlayer(side, slot).Set(PP::PosX, x);
    SimPlayer(side, slot).Set(PP::PosY, y);
}

int PickOutfieldTeamMate(int side, int exclude) {
    return PickOutfieldTeamMateIn(LineUpOf(side), side, exclude);
}

int PickDefender(int side) {
    return PickByRole(side, 0, 2);
}

int PickMidfielder(int side) {
    // Role 2 lies in both ranges, so such a man can be picked as defender and as midfielder.
    return PickByRole(side, 2, 3);
}

int PickReceiver(int side, int exclude, int mode) {
    const SideRoster& roster = RosterOf(side);
    // The outfield men on the pitch but the one left out, by slot: each has a place 1 .. 10.
    uint32_t open = roster.outfield;
    // The cast turns -1 into a huge number, so excluding nobody clears no bit and never shifts by
    // a negative count.
    if (static_cast<unsigned>(exclude) < kSlotsPerSide) open &= ~(1u << exclude);
    std::array<int, kMaxReceivers> slots{};
    std::array<int, kMaxReceivers> weights{};
    int n = 0;
    for (int place = 0; place < kStarters && n < kMaxReceivers; ++place) {
        const int slot = roster.lineUp[static_cast<size_t>(place)];
        // The range test must come first: an empty place reads 0xFF, too large a shift for the
        // mask.
        if (slot >= static_cast<int>(kSlotsPerSide) || ((open >> slot) & 1u) == 0) continue;
        const PredictTactic& entry = EntryOf(side, SimSkill(side, slot, PP::LineUpSlot));
        const int band = ColumnBand(entry.Get(PT::RunX));
        // Mode 8, the through ball, favours men in the middle three to one. The base then doubles
        // with each role step: a central man of role 3 weighs 3 << 3 = 24, a wide one 8.
        const int base = mode == 8 ? (band == 0 || band == 4 ? 1 : 3) : 2;
        const int role = entry.Get(PT::Role);
        slots[static_cast<size_t>(n)] = slot;
        weights[static_cast<size_t>(n)] = role >= 0 && role <= 5 ? base << role : 1;
        ++n;
    }
    const int slot = DrawWeighted(slots, weights, n);
    return slot >= 0 ? slot : AnyOutfieldOnPitch(side, exclude);
}

int PickShooter(int side) {
    // Indexed by role. Man for man, role 3 is drawn sixteen times as often as role 0 or 1; a role
    // outside the table weighs 1.
    static constexpr std::array<int, 6> kRoleWeight = {4, 4, 8, 64, 32, 16};
    const SideRoster& roster = RosterOf(side);
    std::array<int, kMaxShooterPlace + 1> slots{};
    std::array<int, kMaxShooterPlace + 1> weights{};
    int n = 0;
    for (int place = 0; place <= kMaxShooterPlace; ++place) {
        const int slot = roster.lineUp[static_cast<size_t>(place)];
        if (slot >= static_cast<int>(kSlotsPerSide) || ((roster.outfield >> slot) & 1u) == 0) continue;
        const int role = RoleOf(side, slot);
        slots[static_cast<size_t>(n)] = slot;
        weights[static_cast<size_t>(n)] = role >= 0 && role <= 5 ? kRoleWeight[static_cast<size_t>(role)] : 1;
        ++n;
    }
    const int slot = DrawWeighted(slots, weights, n);
    return slot >= 0 ? slot : AnyOutfieldOnPitch(side, -1);
}

int ChooseFinalThirdAction(int side, int p) {
    const int instinct = PassingInstinct(side, p);
    if (IsWide(side, p)) {
        const int running = RunningValue(side, p);
        // The better the runner, the more of his instinct counts, from half at 0 to all at 100.
        // Instinct 60 and running 50 give 60 - 50 * 60 / 200 = 45, so he runs in 45 of 100 cases
        // and crosses otherwise.
        const int t = instinct - (100 - running) * instinct / 200;
        return GameRandom() % 100 < t ? kActionRun : kActionCross;
    }
    const int power = ShotPower(side, p);
    // The same scaling with shot power: above the threshold he plays the through ball instead of
    // shooting.
    const int t = instinct - (100 - power) * instinct / 200;
    return GameRandom() % 100 < t ? kActionShot : kActionThroughBall;
}

void QuietAttackingAction(int a, int h, int action) {
    const int o = Other(a);
    switch (action) {
        case kActionRun:
            // The ball is moved before the two updates, since BallHalf follows from BallY.
            PlaceBallInPlay(BallX, BallY + AttackDirection(a) * 10);
            UpdateBallHalf();
            UpdateTerritory();
            break;
        case kActionThroughBall: {
            // Chosen before the pass is tried, so this draw is spent even when the pass fails.
            const int receiver = PickReceiver(a, h, 8);
            const int result = QuietThroughPass(a, h);
            if (result == kThroughBallArrives) {
                SetBallHolder(a, receiver);
                const int defender = PickDefender(o);
                const bool first = GameRandom() % 2 == 0;
                // The ball lands 5 or 15 short of the goal line attacked, at even odds: y 5 or 15
                // going down the pitch, 55 or 45 going up.
                const int y = AttackDirection(a) < 0 ? (first ? 15 : 5) : (first ? 55 : 45);
                SetPlayerPlace(a, receiver, 25, y);
                PlaceBallInPlay(25, y);
                UpdateBallHalf();
                UpdateTerritory();
                const int duel = DuelTest(a, receiver, defender);
                // The duel decides what follows: play on lets the receiver finish, ball won gives
                // it to the defender, and any other state is left for the caller.
                BallState = static_cast<uint8_t>(QuietDuelOutcome(a, receiver, defender, duel));
                if (BallState == kPlayOn) {
                    QuietThroughBallFinish(a, BallHolder, y);
                    // After the finish, ball won can only mean that the keeper won the one-on-one.
                    // His distribution also sets BallState back to play on.
                    if (BallState == kBallWon) QuietKeeperDistributes(o);
                } else if (BallState == kBallWon) {
                    SetBallHolder(o, defender);
                    NoteKeyMove(o, defender, 3, 1);
                    BallState = kPlayOn;
                }
            } else if (result == kThroughBallIntercepted) {
                const int defender = PickDefender(o);
                SetBallHolder(o, defender);
                NoteKeyMove(o, defender, 4, 1);
                BallState = kPlayOn;
            } else {
                // A lost ball changes only the side in possession; no new holder is named.
                SetMatchFlag(MF::PossessionSide, o);
                BallState = kPlayOn;
            }
            break;
        }
        // The shot is not taken here; the state asks the caller for it.
        case kActionShot: BallState = kShotState; break;
        case kActionCross:
            RestartType = 1;
            QuietCross(a, h);
            break;
        default: break;
    }
}

int QuietThroughPass(int a, int p) {
    // With e = 75 the pass arrives for 100 values in 125, or 80%. Of the other 20%, three quarters
    // are intercepted and the rest run loose: 15% and 5% overall. Even e = 0 leaves a 20% chance.
    const int e = Misplaced(a, p, Tired(a, p, SimSkill(a, p, PP::Passing)));
    if (GameRandom() % 125 < e + 25) {
        SimPlayer(a, p).Add(PP::CompletedPasses, 1);
        NoteKeyMove(a, p, 0, 0);
        return kThroughBallArrives;
    }
    SimPlayer(a, p).Add(PP::PoorPasses, 1);
    return GameRandom() % 100 < e ? kThroughBallIntercepted : kThroughBallLost;
}

void QuietThroughBallFinish(int a, int h, int y) {
    // Outside zone 3 there is no finish, and the receiver simply plays on with the ball.
    if (ZoneForSide(a, 25, y) != 3) return;
    // He first may shoot at once, as kind 6. Failing that he takes on the keeper: a result of 1
    // gives a one-on-one shot, and anything else is settled as a duel with the keeper.
    if (GameRandom() % 100 < ShotPower(a, h)) {
        const int variant = VariantOf3();
        QuietShot(a, h, 0, 6, variant);
        return;
    }
    const int v = OneOnOneTest(a, h);
    if (v == 1) {
        const int variant = VariantOf3();
        QuietShot(a, h, 0, kOneOnOneKind, variant);
        return;
    }
    BallState = static_cast<uint8_t>(QuietDuelOutcome(a, h, KeeperOf(Other(a)), v));
}

// Returns the code QuietShotOutcome acts on: 0 to 3 the keeper's saves, 4 to 7 the same for a
// penalty, 8 a goal, 9 woodwork, 10 wide, 11 stopped by a defender, 15 a one-on-one put wide. The
// shot is counted before its accuracy is known, so misses count too.
int QuietShotAtGoal(int a, int s, int kind) {
    const int o = Other(a);
    const int shooting = Tired(a, s, SimSkill(a, s, PP::Shooting));
    SimSide(a).Add(PS::Shots, 1);
    int quality = 0;
    PredictPlayer& shooter = SimPlayer(a, s);
    if (ShotAccuracyTest(a, s, shooting, kind, &quality) == 0) {
        shooter.Add(PP::ShotsOffTarget, 1);
        if (kind == kOneOnOneKind) {
            shooter.Add(PP::WideShots, 1);
            return 15;
        }
        if (HitsWoodwork(shooting)) return 9;
        if (kind == 1 || kind == 6 || kind == 7) shooter.Add(PP::WideShots, 1);
        if (kind == kPenaltyKind) shooter.Add(PP::PenaltiesWide, 1);
        return 10;
    }
    SimSide(a).Add(PS::ShotsOnTarget, 1);
    shooter.Add(PP::ShotsOnTarget, 1);
    if (kind == kOneOnOneKind) {
        // A defender races back.
        const int k = PickDefender(o);
        // Equal pace goes to the defender. He must become the holder here, because outcome 11
        // credits BallHolder with the key move.
        if (Speed(o, k, PP::Pace) >= Speed(a, s, PP::Pace)) {
            SetBallHolder(o, k);
            return 11;
        }
        // The keeper is already beaten, so there is no save contest.
        return 8;
    }
    const int power = Misplaced(a, s, Tired(a, s, SimSkill(a, s, PP::Power)));
    const int save = KeeperSaveContest(o, kind, power, quality);
    if (kind != kPenaltyKind) return save;
    // Turns held, parried, tipped and fumbled into their penalty codes; a result outside 0 to 3,
    // such as a goal, passes unchanged.
    static constexpr std::array<int, 4> kPenaltySave = {5, 4, 6, 7};
    return save >= 0 && save <= 3 ? kPenaltySave[static_cast<size_t>(save)] : save;
}

int QuietHeaderAtGoal(int a, int h, int kind) {
    const int o = Other(a);
    const int heading = Tired(a, h, SimSkill(a, h, PP::Heading));
    SimSide(a).Add(PS::Shots, 1);
    int quality = 0;
    if (ShotAccuracyTest(a, h, heading, kind, &quality) != 0) {
        SimPlayer(a, h).Add(PP::ShotsOnTarget, 1);
        SimSide(a).Add(PS::ShotsOnTarget, 1);
        // Unlike a shot, a header uses the power without Misplaced and has no one-on-one or
        // penalty branch.
        return KeeperSaveContest(o, kind, Tired(a, h, SimSkill(a, h, PP::Power)), quality);
    }
    SimPlayer(a, h).Add(PP::ShotsOffTarget, 1);
    if (HitsWoodwork(heading)) return 9;
    return 10;
}

void QuietShot(int a, int s, int mode, int kind, int /*variant*/) {
    QuietShotOutcome(a, s, kind, mode == 0 ? QuietShotAtGoal(a, s, kind) : QuietHeaderAtGoal(a, s, kind));
}

void QuietShotOutcome(int a, int s, int kind, int outcome) {
    const int o = Other(a);
    const int k = KeeperOf(o);
    PredictPlayer& keeper = SimPlayer(o, k);
    const auto looseBall = [](int restart) {
        // Either side gets the loose ball at even odds. The restart values passed here, 7 and 1,
        // are not among those that earn an assist in QuietAwardGoal.
        const int possession = GameRandom() % 2;
        SetMatchFlag(MF::PossessionSide, possession);
        BallState = kPlayOn;
        RestartType = static_cast<uint8_t>(restart);
    };
    const auto penaltySaved = [&](int reason, PP::F counter) {
        // A fumbled penalty, reason 7, does not raise the flag, yet it still counts below as
        // missed and as saved.
        if (reason != 7) SetMatchFlag(MF::PenaltySaved, 1);
        RecordMissedPenalty(a, s, reason);
        keeper.Add(counter, 1);
        keeper.Add(PP::PenaltiesSaved, 1);
    };
    switch (outcome) {
        case 0:
            keeper.Add(PP::ShotsHeld, 1);
            QuietKeeperDistributes(o);
            break;
        case 1:
            keeper.Add(PP::ShotsParried, 1);
            looseBall(7);
            break;
        case 2:
            keeper.Add(PP::ShotsTipped, 1);
            BallState = kCorner;
            break;
        case 3:
            keeper.Add(PP::ShotsFumbled, 1);
            keeper.Add(PP::ClearanceMistakes, 1);
            // A fumble by a keeper who is also captain costs his team spirit; the fumbled penalty
            // in case 7 does not.
            if (k == SimSide(o).Get(PS::Captain)) AddTeamSpirit(o, -1);
            looseBall(7);
            break;
        case 4:
            penaltySaved(4, PP::ShotsParried);
            looseBall(7);
            break;
        case 5:
            penaltySaved(5, PP::ShotsHeld);
            QuietKeeperDistributes(o);
            break;
        case 6:
            penaltySaved(6, PP::ShotsTipped);
            BallState = kCorner;
            break;
        case 7:
            keeper.Add(PP::ClearanceMistakes, 1);
            penaltySaved(7, PP::ShotsFumbled);
            looseBall(7);
            break;
        case 8:
            // QuietAwardGoal reads the scorer from this global and resets it to -1.
            Scorer = static_cast<int8_t>(s);
            QuietAwardGoal(a, kind);
            break;
        case 9:
            SimSide(a).Add(PS::WoodworkHits, 1);
            if (kind == kPenaltyKind) RecordMissedPenalty(a, s, 9);
            looseBall(7);
            break;
        case 10:
            if (kind == kPenaltyKind) RecordMissedPenalty(a, s, 10);
            QuietKeeperDistributes(o);
            break;
        case 11:
            NoteKeyMove(o, BallHolder, 5, 1);
            looseBall(1);
            break;
        case 15: QuietKeeperDistributes(o); break;
        default: break;
    }
}

// Side a is the one that gains the goal, also for an own goal, where Scorer is a slot of the other
// side.
void QuietAwardGoal(int a, int g) {
    const int o = Other(a);
    if (MatchFlag(MF::ExtraTimeBegun) != 0 && MatchFlag(MF::GoldenGoalRule) != 0) {
        // A golden goal ends the match at once, so the penalty rule is dropped as well.
        SetMatchFlag(MF::PenaltiesRule, 0);
        SetMatchFlag(MF::MatchOver, 1);
    }
    NoteKeyMove(-1, -1, -1, 1);
    SetMatchFlag(MF::ScoringSide, a);
    SimPlayer(o, KeeperOf(o)).Add(PP::GoalsConceded, 1);

    PredictSide& side = SimSide(a);
    const int n = side.Get(PS::Goals);
    // Goals beyond the twentieth still count in the score but have no entry, hence the null tests
    // here and at the assist.
    uint8_t* entry = n < kGoalListEntries ? side.GoalEntry(n) : nullptr;
    if (entry != nullptr) {
        entry[0] = static_cast<uint8_t>(Scorer);
        entry[1] = static_cast<uint8_t>(MatchMinute == 0 ? 1 : MatchMinute);
        entry[2] = static_cast<uint8_t>(g);
        entry[3] = 0xFF;
        entry[4] = static_cast<uint8_t>(MatchEventNumber & 0xFF);
    }
    // The score is one byte; it stops at 255 instead of wrapping to 0.
    if (n < 0xFF) side.Set(PS::Goals, n + 1);
    const bool ownGoal = g == kOwnGoalKind;
    PredictPlayer& scorer = SimPlayer(ownGoal ? o : a, Scorer);
    scorer.Add(ownGoal ? PP::OwnGoals : PP::Goals, 1);
    AfterGoalMorale(a);
    // A run that led to the scorer's own goal; an own goal is nobody's run.
    if (!ownGoal && KeyMoveKind() == 1 && PackedSide(KeyMove) == a && PackedSlot(KeyMove) == Scorer)
        scorer.Add(PP::GoalsFromRuns, 1);

    // PrevHolder packs side and slot: 11 is side 1, slot 5. The assist needs a previous holder of
    // the scoring side other than the scorer, and one of the listed restart types.
    const int prevSide = PackedSide(PrevHolder);
    const int prevSlot = PackedSlot(PrevHolder);
    if (prevSide == a && prevSlot >= 0 && prevSlot != Scorer &&
        (RestartType == 5 || RestartType == 8 || RestartType == 12 || RestartType == 14 ||
         RestartType == 15)) {
        const int keySlot = PackedSlot(KeyMove);
        if (keySlot != -1 && PackedSide(KeyMove) == a && keySlot != prevSlot) NoteKeyMove(a, prevSlot, 0, 1);
        if (entry != nullptr) entry[3] = static_cast<uint8_t>(prevSlot);
        SimPlayer(a, prevSlot).Add(PP::Assists, 1);
    }
    if (MatchFlag(MF::TickerMatch) != 0) {
        const ScoreFlashKind flash = g == kPenaltyKind ? ScoreFlashKind::PenaltyGoal
                                     : ownGoal         ? ScoreFlashKind::OwnGoal
                                                       : ScoreFlashKind::Goal;
        // Must come before Scorer is cleared.
        LogScoreFlash(static_cast<int>(flash), a, Scorer);
    }
    Scorer = -1;
    ++MatchEventNumber;
    SetMatchFlag(MF::PossessionSide, o);
    // The conceding side restarts with the ball five past the halfway line in its own attacking
    // direction.
    PlaceBallInPlay(BallX, 30 + 5 * AttackDirection(o));
    BallState = kPlayOn;
}

void QuietKeeperDistributes(int s) {
    const int k = KeeperOf(s);
    const int power = Tired(s, k, SimSkill(s, k, PP::Power));
    // Power 80 gives a kick of 36, measured from the keeper's own PosY rather than from the ball.
    const int length = power / 5 + 20;
    const int passing = SimSkill(s, k, PP::Passing);
    const int d = AttackDirection(s);
    PredictPlayer& keeper = SimPlayer(s, k);
    PlaceBallInPlay(25, BallY);
    PlaceBallInPlay(25, d < 0 ? 50 : 10);
    const int keeperY = keeper.Get(PP::PosY);
    const int row = RowBand(d * length + keeperY);
    const auto kick = [](int landingRow, int possession) {
        // Puts the ball in the middle of the ten-deep row where it lands: row 4 gives y 35. The
        // half and the territory are updated after that.
        PlaceBallInPlay(25, 10 * landingRow - 5);
        SetMatchFlag(MF::PossessionSide, possession);
        UpdateBallHalf();
        UpdateTerritory();
    };
    // Each test is tried only if the one before failed. With passing 70 and power 80, 70% reach
    // his own side, 21% go to either side, about 7% to the opponents, and the rest fall at half
    // length, again to either side.
    if (GameRandom() % 100 < passing) {
        keeper.Add(PP::CompletedPasses, 1);
        kick(row, s);
    } else if (GameRandom() % 100 < passing) {
        keeper.Add(PP::PoorPasses, 1);
        kick(row, GameRandom() % 2);
    } else if (GameRandom() % 100 < power) {
        keeper.Add(PP::PoorPasses, 1);
        kick(row, 1 - s);
    } else {
        keeper.Add(PP::PoorPasses, 1);
        kick(RowBand(d * (length / 2) + keeperY), GameRandom() % 2);
    }
    BallState = kPlayOn;
}
