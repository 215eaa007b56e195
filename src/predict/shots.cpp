/*
 * Settles one attempt at goal, from the man on the ball to the state play goes on from. TakeShot
 * notes the shooter and both sides, has ResolveShot or ResolveHeader work out an outcome, and
 * turns it into keeper statistics, commentary and the next BallState. The resolvers count the
 * attempt, test its accuracy and pass one on target to the keeper or, in open play, to the last
 * defender. They may already move the ball and change its holder, so whatever TakeShot needs about
 * the shooter is read before they run.
 */
#include "predict/shots.h"

#include <algorithm>

#include "platform/random.h"
#include "predict/commentary.h"
#include "predict/goalkicks.h"
#include "predict/matchops.h"
#include "predict/matchscreen.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "predict/watchedstep.h"

namespace {

// Commentary kinds, by how long the line stays.
constexpr int16_t kKind0 = 0, kKind1 = 1, kKind2 = 2, kKind3 = 3, kKind4 = 4, kKind5 = 5, kKind7 = 7;
constexpr int kKeyClearance = 5;
// The two RestartType values set here go with kLooseBallContest: this one after a clearance off
// the line, the next after a ball that came off the keeper or the woodwork.
constexpr int kRestartCleared = 1;
constexpr int kRestartRebound = 7;
constexpr int kGoalMouthX = 25;
// One in twenty of the shots off target that were close enough hit the woodwork.
constexpr int kWoodworkOdds = 20;

// How a save spreads the ball: a shot's spills go further than a header's, and a fumbled shot leaves
// the keeper out of the next save.
struct SaveSpread {
    // A player's value divided by this gives the distance the ball moves, in whole units: Keeping
    // 80 pushes a parried shot 80 / 10 = 8 units aside and a parried header 80 / 15 = 5.
    int divisor;
    // Fixed part of a fumble's sideways move, to which the random part is added or from which it
    // is taken. For a shot and Control 50 the ball ends 11 - 5 = 6 or 11 + 5 = 16 units from the
    // keeper's x.
    int fumbleReach;
    bool fumbleLeavesKeeperOut;
};
constexpr SaveSpread kShotSpread{10, 11, true};
constexpr SaveSpread kHeaderSpread{15, 7, false};

bool Shown() {
    return MatchFlag(MF::Shown) != 0;
}

int KeeperOf(int side) {
    return SimSide(side).Get(PS::Keeper);
}

// A goal left without a man in it is beaten by anything on target.
bool HasKeeper(int side) {
    return IsOnPitch(side, KeeperOf(side));
}

// The keeper's name, or his side's when the goal is empty.
const char* KeeperName(int side) {
    return HasKeeper(side) ? PlayerNameText(side, KeeperOf(side)) : SideNameText(side);
}

// The commentary marks of the next line.
void Mark() {
    SetMatchFlag2(MF2::ReplayMark, 1);
}
// Unlike Mark, this leaves both flags alone while live commentary is on, and otherwise asks for
// recording as well as the replay mark.
void MarkIfFree() {
    if (MatchFlag2(MF2::LiveCommentary) != 0) return;
    SetMatchFlag2(MF2::RecordCommentary, 1);
    SetMatchFlag2(MF2::ReplayMark, 1);
}
void Recorded() {
    SetMatchFlag2(MF2::RecordCommentary, 1);
    SetMatchFlag2(MF2::LiveCommentary, 0);
}
void Panel() {
    DrawScoreboard(1);
}

// A shot off target that was close: the post or the bar. The second number is drawn only after the
// first test passes.
bool HitsWoodwork(int value) {
    // The better the attempt's skill value, the likelier a miss was close: with 60 the draws 0 to
    // 60 pass, 61 in 100, and one in twenty of those leaves about 3 in 100 hitting the frame.
    if (GameRandom() % 100 >= value + 1) return false;
    return GameRandom() % kWoodworkOdds == 0;
}

// Uses up one game draw, so it is called only in the save cases that move the ball sideways;
// calling it for the others would shift the draws that follow.
int SpillSign() {
    return GameRandom() % 2 == 0 ? 1 : -1;
}

// The keeper of the defending side against an attempt on target; where his save leaves the ball and
// who has it.
ShotOutcome KeeperSaves(int defending, int kind, int power, int quality, const SaveSpread& spread) {
    // Checked before the keeper's slot is used for anything, so an empty goal runs no contest and
    // touches no player.
    if (!HasKeeper(defending)) return kKeeperBeaten;
    const int k = KeeperOf(defending);
    PredictPlayer& keeper = SimPlayer(defending, k);
    // Header kinds pass through this test too, and through the same one in TakeShot, so no header
    // kind may share its number with kShotPenalty.
    const bool penalty = kind == kShotPenalty;
    const int save = KeeperSaveContest(defending, kind, power, quality);
    const int x = keeper.Get(PP::PosX), y = keeper.Get(PP::PosY);
    switch (save) {
        case 0:
            MoveBall(x, y, 0);
            SetBallHolder(defending, k);
            return penalty ? kPenaltyHeld : kShotHeld;
        // The keeper stays the recorded holder although the ball lies beside him; it is TakeShot
        // that then declares it loose.
        case 1: {
            const int s = SpillSign();
            MoveBall(x + s * (keeper.Get(PP::Keeping) / spread.divisor), y, 0);
            SetBallHolder(defending, k);
            return penalty ? kPenaltyParried : kShotParried;
        }
        // Neither the ball nor its holder changes here, since TakeShot stops play for a corner.
        case 2: return penalty ? kPenaltyTipped : kShotTipped;
        // A fumble counts as a mistake of the keeper's and, when he is the captain, also costs his
        // side a point of team spirit.
        case 3: {
            keeper.Add(PP::ClearanceMistakes, 1);
            if (SimSide(defending).Get(PS::Captain) == k) AddTeamSpirit(defending, -1);
            const int s = SpillSign();
            // Control sets the sideways spill and the power of the attempt how far the ball runs
            // out in the defending side's direction of attack: power 70 gives 7 units for a shot
            // and 4 for a header.
            MoveBall(x + spread.fumbleReach - s * (keeper.Get(PP::Control) / spread.divisor),
                     y + (power / spread.divisor) * AttackDirection(defending), 0);
            SetBallHolder(defending, k);
            if (spread.fumbleLeavesKeeperOut) keeper.Set(PP::OutOfMove, 1);
            return penalty ? kPenaltyFumbled : kShotFumbled;
        }
        default: return kKeeperBeaten;
    }
}

// Through on goal past the keeper: the last man gets back to the line when he is as quick as the
// shooter, and the goal is beaten when there is nobody to get back.
ShotOutcome RaceWithLastMan(int shooting, int shooter) {
    const int defending = 1 - shooting;
    const int last = LastDefender(defending);
    if (last < 0) return kKeeperBeaten;
    const auto speed = [](int side, int slot) {
        // The floor of 1 makes two men with nothing left equal, and a tie goes to the defender.
        return std::max(1, Eff(side, slot, SimSkill(side, slot, PP::Pace)));
    };
    // Only a strictly slower defender is beaten: at 60 against 60 he gets back and clears, at 59
    // against 60 it is a goal.
    if (speed(defending, last) < speed(shooting, shooter)) return kKeeperBeaten;
    // A side attacking in the negative direction shoots at the line y = 0, the other at y =
    // kPitchLength.
    const int goalLine = AttackDirection(shooting) < 0 ? 0 : kPitchLength;
    MovePlayer(defending, last, kGoalMouthX, goalLine, 0);
    MoveBall(kGoalMouthX, goalLine, 0);
    // From here BallHolder is the defender, which the kClearedOffLine case of TakeShot relies on
    // to name him and credit the clearance.
    SetBallHolder(defending, last);
    return kClearedOffLine;
}

// The attempt's own line; the shot kinds without one go unannounced.
void AttemptLine(int kind, int variant, int shooting, int shooter) {
    const char* name = PlayerNameText(shooting, shooter);
    const char* keeper = KeeperName(1 - shooting);
    switch (kind) {
        case kShotFirstTimeWide: Commentate("0085", kKind2, name); break;
        case kShotAlongGround: {
            // The wording is drawn from the view's generator because this runs only in a shown
            // match; a game draw here would make shown and unshown matches go different ways.
            const int coin = ViewRandom() % 2;
            if (variant == 0)
                Commentate(coin == 1 ? "0083" : "0084", kKind0, name, keeper);
            else
                Commentate(coin == 1 ? "0081" : "0082", kKind0, name, keeper);
            break;
        }
        case kShotPenalty:
        case kShotDirectFreeKick:
            // The flags are set before the line is given, so that they already hold when
            // Commentate runs.
            SetMatchFlag2(MF2::RecordCommentary, 1);
            SetMatchFlag2(MF2::MoveStartMark, 1);
            SetMatchFlag2(MF2::LiveCommentary, 0);
            Commentate(kind == kShotPenalty ? "0144" : "0155", kKind3, name);
            break;
        case kShotOpenPlay: Commentate("0128", kKind3, name, keeper); break;
        case kShotVolley: Commentate("0086", kKind1, name, keeper); break;
        default: break;
    }
}

// Counterpart of AttemptLine for headers; a kind other than these two gets no line.
void HeaderLine(int kind, int shooting, int shooter) {
    const char* name = PlayerNameText(shooting, shooter);
    if (kind == kHeaderEdgeOfArea) Commentate("0088", kKind2, name);
    if (kind == kHeaderInBox) Commentate("0087", kKind1, name);
}

// What the keeper's side does with a save in his hands: he gives it out.
void KeeperHasIt() {
    // PossessionSide is the keeper's side by now, as KeeperSaves has made him the holder; called
    // before that, this would have the shooting side distribute.
    KeeperDistributes(MatchFlag(MF::PossessionSide));
}

void LooseAfterSave() {
    BallState = kLooseBallContest;
    RestartType = kRestartRebound;
}

void StopFor(uint8_t state) {
    BallState = state;
    SetMatchFlag2(MF2::PlayStopped, 1);
}

// A penalty not scored goes on the side's list before anything is said of it; a save puts the keeper
// on it.
void RecordPenalty(int shooting, int taker, int outcome, bool saved) {
    SetMatchFlag(MF::PenaltySaved, saved ? 1 : 0);
    RecordMissedPenalty(shooting, taker, outcome);
}

// Where a ball cleared off the line lands: anywhere in the row and the column it lies in.
void PlaceClearance() {
    // The band's index times its size gives its near edge, and the draw adds 0 to kZoneBandSize -
    // 1, so the ball stays within its band. The row is drawn before the column; swapping the two
    // would change where a given sequence of draws puts the ball.
    const int y = RowBand(BallY) * kZoneBandSize + GameRandom() % kZoneBandSize;
    const int x = ColumnBand(BallX) * kZoneBandSize + GameRandom() % kZoneBandSize;
    MoveBall(x, y, 0);
}

} // namespace

// Mode 0 is a shot and mode 1 a header; any other mode does nothing at all. Variant picks among
// commentary lines and does not affect the header's result.
void TakeShot(int mode, int kind, int variant) {
    if (mode != 0 && mode != 1) return;
    const int shooting = MatchFlag(MF::PossessionSide);
    const int defending = 1 - shooting;
    // Must be read before the outcome is resolved: a save or a clearance off the line replaces the
    // holder, and the scorer and the missed penalty's taker would then be the wrong man.
    const int shooter = BallHolder;
    const int k = KeeperOf(defending);
    const ShotOutcome outcome = mode == 0 ? ResolveShot(kind, variant) : ResolveHeader(kind);
    const bool shown = Shown();
    const char* keeper = KeeperName(defending);
    const bool penalty = kind == kShotPenalty;
    switch (outcome) {
        case kShotHeld:
            // The save outcomes come only from KeeperSaves, after it has found a keeper on the
            // pitch, so k is a real player in each of these cases.
            SimPlayer(defending, k).Add(PP::ShotsHeld, 1);
            if (shown) {
                MarkIfFree();
                Commentate("0100", kKind5, keeper);
            }
            KeeperHasIt();
            break;
        case kShotParried:
            SimPlayer(defending, k).Add(PP::ShotsParried, 1);
            if (shown) {
                Mark();
                Commentate(variant == 2 ? "0101" : "0119", kKind3, keeper);
                GoLive();
            }
            LooseAfterSave();
            break;
        case kShotTipped:
            SimPlayer(defending, k).Add(PP::ShotsTipped, 1);
            if (shown) {
                MarkIfFree();
                Commentate("0104", kKind1, keeper);
                GoLive();
                Commentate(variant == 0 ? "0102" : "0103", kKind4, keeper);
            }
            StopFor(kCornerKick);
            break;
        case kShotFumbled:
            SimPlayer(defending, k).Add(PP::ShotsFumbled, 1);
            if (shown) {
                Mark();
                Recorded();
                Commentate("0105", kKind1, keeper);
                GoLive();
                Commentate("0106", kKind0, keeper);
            }
            LooseAfterSave();
            break;
        case kPenaltyParried:
            // A stopped penalty counts twice for the keeper, once under the kind of save and once
            // as a penalty saved.
            SimPlayer(defending, k).Add(PP::ShotsParried, 1);
            SimPlayer(defending, k).Add(PP::PenaltiesSaved, 1);
            RecordPenalty(shooting, shooter, outcome, true);
            if (shown) {
                Mark();
                Commentate("0113", kKind1, keeper);
                Panel();
                GoLive();
            }
            LooseAfterSave();
            break;
        case kPenaltyHeld:
            SimPlayer(defending, k).Add(PP::ShotsHeld, 1);
            SimPlayer(defending, k).Add(PP::PenaltiesSaved, 1);
            RecordPenalty(shooting, shooter, outcome, true);
            if (shown) {
                Commentate("0113", kKind1, keeper);
                Mark();
                Commentate("0260", kKind5, keeper);
                Panel();
            }
            KeeperHasIt();
            break;
        case kPenaltyTipped:
            SimPlayer(defending, k).Add(PP::ShotsTipped, 1);
            SimPlayer(defending, k).Add(PP::PenaltiesSaved, 1);
            RecordPenalty(shooting, shooter, outcome, true);
            if (shown) {
                Commentate("0113", kKind1, keeper);
                Commentate("0260", kKind7, keeper);
                Mark();
                Commentate("0241", kKind7, SideNameText(shooting));
                Panel();
            }
            StopFor(kCornerKick);
            break;
        case kPenaltyFumbled:
            SimPlayer(defending, k).Add(PP::ShotsFumbled, 1);
            SimPlayer(defending, k).Add(PP::PenaltiesSaved, 1);
            RecordPenalty(shooting, shooter, outcome, false);
            if (shown) {
                Commentate("0113", kKind1, keeper);
                Mark();
                Commentate("0114", kKind0, keeper);
                Panel();
                GoLive();
            }
            LooseAfterSave();
            break;
        // Only the scorer's slot, the kind of goal and the state are left behind here; the goal is
        // neither added to the score nor announced at this point.
        case kKeeperBeaten:
            Scorer = static_cast<int8_t>(shooter);
            GoalKind = static_cast<uint8_t>(kind);
            BallState = kBallInNet;
            break;
        // The ball is not moved by this code, so the contest for the rebound starts from where it
        // lay.
        case kShotWoodwork:
            if (penalty) RecordPenalty(shooting, shooter, outcome, false);
            if (shown) {
                MarkIfFree();
                if (penalty)
                    Commentate(variant == 0 ? "0117" : "0118", kKind1);
                else
                    Commentate(variant == 0 ? "0107" : "0108", kKind1);
                if (penalty) Panel();
                GoLive();
            }
            RestartType = kRestartRebound;
            BallState = kLooseBallContest;
            break;
        case kShotWide:
            if (penalty) RecordPenalty(shooting, shooter, outcome, false);
            if (shown) {
                Mark();
                if (penalty)
                    Commentate(variant == 0 ? "0115" : "0116", kKind2);
                else
                    Commentate(variant == 0 ? "0109" : "0110", kKind2);
                if (penalty) Panel();
            }
            StopFor(kGoalKickState);
            break;
        case kClearedOffLine: {
            // Read afresh instead of using shooting, because the man to be named and credited is
            // the last defender, who now has the ball.
            const int side = MatchFlag(MF::PossessionSide);
            if (shown) {
                Commentate("0112", kKind1, PlayerNameText(side, BallHolder));
                SetMatchFlag2(MF2::RecordCommentary, 1);
                SetMatchFlag2(MF2::ReplayMark, 1);
                SetMatchFlag2(MF2::LiveCommentary, 0);
                Commentate("0129", kKind5);
            }
            NoteKeyMove(side, BallHolder, kKeyClearance, 1);
            // Starts from the spot on the goal line where RaceWithLastMan left the ball, so
            // nothing may move it in between.
            PlaceClearance();
            BallState = kLooseBallContest;
            RestartType = kRestartCleared;
            break;
        }
        case kOpenPlayShotOffTarget:
            if (shown) {
                Mark();
                Commentate("0177", kKind2);
            }
            StopFor(kGoalKickState);
            break;
    }
}

// Each attempt, header or shot, adds one to the side's Shots and then one to the player's
// on-target or off-target count, never both; woodwork counts as off target, while goals, saves and
// clearances off the line count as on target.
ShotOutcome ResolveShot(int kind, int variant) {
    const int shooting = MatchFlag(MF::PossessionSide);
    const int defending = 1 - shooting;
    const int shooter = BallHolder;
    PredictPlayer& p = SimPlayer(shooting, shooter);
    const int s = Fresh(shooting, shooter, p.Get(PP::Shooting));
    if (Shown()) AttemptLine(kind, variant, shooting, shooter);
    SimSide(shooting).Add(PS::Shots, 1);
    int quality = 0;
    // Zero means off target. Quality is filled in for the keeper's contest, which weighs it
    // together with the power.
    if (ShotAccuracyTest(shooting, shooter, s, kind, &quality) == 0) {
        p.Add(PP::ShotsOffTarget, 1);
        // Returns before the woodwork test, so an open-play miss can't hit the frame and uses none
        // of its draws.
        if (kind == kShotOpenPlay) {
            p.Add(PP::WideShots, 1);
            return kOpenPlayShotOffTarget;
        }
        if (HitsWoodwork(s)) return kShotWoodwork;
        // Reached only when the woodwork was missed, so a shot against the post or bar adds to
        // neither of these two counts.
        if (kind == kShotAlongGround) p.Add(PP::WideShots, 1);
        if (kind == kShotPenalty) p.Add(PP::PenaltiesWide, 1);
        return kShotWide;
    }
    SimSide(shooting).Add(PS::ShotsOnTarget, 1);
    p.Add(PP::ShotsOnTarget, 1);
    // An open-play shot on target never meets the keeper: the last defender's pace alone decides
    // between a goal and a clearance.
    if (kind == kShotOpenPlay) return RaceWithLastMan(shooting, shooter);
    const int power = Misplaced(shooting, shooter, Fresh(shooting, shooter, p.Get(PP::Power)));
    return KeeperSaves(defending, kind, power, quality, kShotSpread);
}

// Follows the steps of ResolveShot with Heading in place of Shooting, but has no race with the
// last man and no separate counts for wide attempts.
ShotOutcome ResolveHeader(int kind) {
    const int shooting = MatchFlag(MF::PossessionSide);
    const int defending = 1 - shooting;
    const int header = BallHolder;
    PredictPlayer& p = SimPlayer(shooting, header);
    const int h = Fresh(shooting, header, p.Get(PP::Heading));
    if (Shown()) HeaderLine(kind, shooting, header);
    SimSide(shooting).Add(PS::Shots, 1);
    int quality = 0;
    if (ShotAccuracyTest(shooting, header, h, kind, &quality) == 0) {
        p.Add(PP::ShotsOffTarget, 1);
        return HitsWoodwork(h) ? kShotWoodwork : kShotWide;
    }
    SimSide(shooting).Add(PS::ShotsOnTarget, 1);
    p.Add(PP::ShotsOnTarget, 1);
    // Heading power is taken without the Misplaced adjustment that a shot's power goes through.
    const int power = Fresh(shooting, header, p.Get(PP::Power));
    return KeeperSaves(defending, kind, power, quality, kHeaderSpread);
}
