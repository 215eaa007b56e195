#include "predict/openplay.h"

#include <algorithm>
#include <cstdlib>

#include "platform/random.h"
#include "predict/commentary.h"
#include "predict/crosses.h"
#include "predict/defenders.h"
#include "predict/duels.h"
#include "predict/goalkicks.h"
#include "predict/matchops.h"
#include "predict/passes.h"
#include "predict/placing.h"
#include "predict/predict.h"
#include "predict/receivers.h"
#include "predict/shots.h"
#include "predict/watchedstep.h"

namespace {

constexpr int16_t kKindRun = 4;
constexpr int16_t kKindThrough = 3;
// RestartType.
constexpr int kRestartRebound = 7;
constexpr int kRestartThroughBall = 8;
constexpr int kRestartClearanceError = 16;
// Key-move kinds.
constexpr int kKeyRun = 1;
constexpr int kKeyTackle = 3;
// A run passes at most this many men in its square.
constexpr int kMostChallenges = 2;
// A man of this dribbling may make a fool of the first man he beats.
constexpr int kTrickDribble = 80;
constexpr int kTrickOdds = 3;
// How near the ball the nearest man must be to go in on a run at goal, before and after it reaches the
// area.
constexpr int kRunAtGoalReach = 4;
constexpr int kInTheBoxReach = 2;
// The lines of the penalty areas, and the most a run carries the ball along the pitch.
constexpr int kAreaLineNear = 10;
constexpr int kAreaLineFar = 50;
constexpr int kRunRows = 10;
// RunWithBall looks for the emptiest column from a count above any square's.
constexpr int kNoCount = 10;
constexpr int kColumns = 5;

bool Shown() {
    return MatchFlag(MF::Shown) != 0;
}

// Pace lowered by tiredness.
int Speed(int side, int slot) {
    const int pace = SimSkill(side, slot, PP::Pace);
    return pace - SimSkill(side, slot, PP::Tiredness) * pace / (pace + 100);
}

// The column of an x, -1 left of the pitch; past the right touchline it runs on (5).
int ColumnOf(int x) {
    return x < 0 ? -1 : x / kZoneBandSize;
}

bool AfterLooseBall() {
    return RestartType == kRestartRebound || RestartType == kRestartClearanceError;
}

// A chance in 100 to do the first thing rather than the second, an instinct for passing lowered the
// less of the other skill the holder has.
int InstinctAgainst(int instinct, int skill) {
    return instinct - (100 - skill) * instinct / 200;
}

int ShootOrPass(int side, int holder) {
    if (MatchFlag(MF::ReboundChance) != 0) return kActionShoot;
    const int p = InstinctAgainst(PassingInstinct(side, holder), ShotPower(side, holder));
    return GameRandom() % 100 < p ? kActionShoot : kActionPass;
}

// On the wing: with team-mates in the middle of the goal's row a man without the sense to play it
// simply weighs a cross against carrying on.
int WingAction(int side, int holder) {
    const int row = AttackDirection(side) < 0 ? 0 : kPitchLength / kZoneBandSize - 1;
    int waiting = 0;
    for (int column = 1; column <= 3; ++column) waiting += CountPlayersInSquare(side, column, row);
    if (waiting == 0) return ChoosesToRun(side, holder);
    PredictPlayer& p = SimPlayer(side, holder);
    if (GameRandom() % 100 <= p.Get(PP::Intelligence)) return ChoosesToRun(side, holder);
    p.Add(PP::AttackingBalls, 1);
    const int runChance = InstinctAgainst(PassingInstinct(side, holder), RunningValue(side, holder));
    return GameRandom() % 100 < runChance ? kActionRun : kActionCross;
}

// The man beaten in a run: his line, told as the move's start.
void BeatManLine(int k, int side, int holder, int other, int challenger) {
    const char* name = PlayerNameText(side, holder);
    const char* beaten = PlayerNameText(other, challenger);
    if (k > 0) {
        Commentate("0124", kKindRun, name, beaten);
        return;
    }
    bool trick = false;
    if (SimSkill(side, holder, PP::Dribble) >= kTrickDribble) trick = ViewRandom() % kTrickOdds == 0;
    CurrentCommentary = PickCommentary(trick ? "0125" : "0123", CommentaryBuffer);
    SetMatchFlag2(MF2::RecordCommentary, 1);
    SetMatchFlag2(MF2::MoveStartMark, 1);
    SetMatchFlag2(MF2::LiveCommentary, 0);
    ShowCommentary(CurrentCommentary, name, beaten, kKindRun);
}

void Run(int side) {
    const int other = 1 - side;
    const int holder = BallHolder;
    const char* name = PlayerNameText(side, holder);
    if (MatchFlag2(MF2::RunAnnounced) == 0 && Shown()) {
        SetMatchFlag2(MF2::NoReplayMark, 1);
        Commentate("0121", kKindRun, name);
    }
    RunWithBall();
    MoveOffTheBall();
    PredictPlayer& p = SimPlayer(side, holder);
    const int n = std::min(
        kMostChallenges, CountPlayersInSquare(other, ColumnBand(p.Get(PP::PosX)), RowBand(p.Get(PP::PosY))));
    if (n == 0 && MatchFlag2(MF2::RunAnnounced) == 0) {
        if (Shown()) {
            SetMatchFlag2(MF2::NoReplayMark, 1);
            Commentate("0120", kKindRun, name);
        }
        SetMatchFlag2(MF2::RunAnnounced, 1);
    }
    int outcome = kHolderBeatsMan;
    for (int k = 0; k < n && outcome == kHolderBeatsMan; ++k) {
        const int challenger = NearestToBall(other);
        // Nobody left who can go in on him: he runs on unchallenged.
        if (challenger < 0) break;
        Challenger = static_cast<int8_t>(challenger);
        outcome = DuelTest(side, holder, challenger);
        ResolveDuel(outcome);
        if (MatchFlag2(MF2::PlayStopped) != 0) {
            SetMatchFlag2(MF2::PlayStopped, 0);
            return;
        }
        SimPlayer(other, challenger).Set(PP::OutOfMove, 1);
        if (outcome != kHolderBeatsMan) break;
        p.Add(PP::Touches, 1);
        if (side == MatchFlag(MF::AttackingSide)) SimSide(side).Add(PS::Possession, 1);
        if (Shown()) BeatManLine(k, side, holder, other, challenger);
    }
    if (outcome == kHolderBeatsMan) p.Add(PP::ProgressiveRuns, 1);
}

void Shoot(int side) {
    const int variant = ViewRandom() % 3;
    if (MatchFlag(MF::ReboundChance) != 0) {
        SetMatchFlag(MF::ReboundChance, 0);
        TakeShot(0, kShotRebound, variant);
        return;
    }
    TakeShot(0, IsCrossCandidate(side, BallHolder) != 0 ? kShotAlongGround : kShotFromDistance, variant);
}

// The nearest man goes in on a run at goal when he is within reach of the ball; false when the run
// ends there.
bool RunAtGoalChallenge(int side, int holder, int challenger, int reach) {
    const int other = 1 - side;
    if (challenger < 0) return true;
    if (DistanceToBall(SimSkill(other, challenger, PP::PosX), SimSkill(other, challenger, PP::PosY)) >= reach)
        return true;
    const int outcome = DuelTest(side, holder, challenger);
    ResolveDuel(outcome);
    if (outcome == kBallWonCleanly) NoteKeyMove(other, challenger, kKeyTackle, 1);
    if (MatchFlag2(MF2::PlayStopped) != 0) {
        SetMatchFlag2(MF2::PlayStopped, 0);
        return false;
    }
    return outcome == kHolderBeatsMan;
}

void RunAtGoal(int side) {
    const int other = 1 - side;
    const int holder = BallHolder;
    const int keeper = SimSide(other).Get(PS::Keeper);
    const bool keeperIn = IsOnPitch(other, keeper);
    const char* name = PlayerNameText(side, holder);
    const char* keeperName = keeperIn ? PlayerNameText(other, keeper) : SideNameText(other);
    if (MatchFlag2(MF2::RunAnnounced) == 0) {
        SetMatchFlag2(MF2::RunAnnounced, 1);
        if (Shown()) Commentate("0126", kKindThrough, name, keeperName);
    }
    const int zone = ZoneForSide(side, BallX, BallY);
    const int challenger = NearestToBall(other);
    Challenger = static_cast<int8_t>(challenger);
    if (!RunAtGoalChallenge(side, holder, challenger, kRunAtGoalReach)) return;
    if (zone == 3) {
        RunIntoBox(side, holder);
        if (!RunAtGoalChallenge(side, holder, challenger, kInTheBoxReach)) return;
    }
    if (GameRandom() % 100 < ShotPower(side, holder)) {
        TakeShot(0, kShotOnTheRun, ViewRandom() % 3);
        return;
    }
    // An empty goal needs no going round.
    const int result = keeperIn ? OneOnOneTest(side, holder) : kHolderBeatsMan;
    if (result == kHolderBeatsMan) {
        if (keeperIn && Shown()) Commentate("0127", kKindThrough, name, keeperName);
        TakeShot(0, kShotOpenPlay, ViewRandom() % 3);
        return;
    }
    if (result == kBallWonCleanly) {
        // The keeper has taken it off his feet: his ball, and he gives it out.
        SetBallHolder(other, keeper);
        SimPlayer(other, keeper).Add(PP::Touches, 1);
        KeeperDistributes(other);
        return;
    }
    // The keeper brought him down: a foul like any challenger's.
    Challenger = static_cast<int8_t>(keeper);
    ResolveDuel(kFoul);
    SetMatchFlag2(MF2::PlayStopped, 0);
}

} // namespace

int ChooseAction(int zone) {
    const int side = MatchFlag(MF::PossessionSide);
    const int holder = BallHolder;
    if (RestartType == kRestartThroughBall) return kActionRunAtGoal;
    if (zone != 1 && IsOffsidePosition(side, holder) != 0) return kActionRunAtGoal;
    switch (zone) {
        case 0:
            if (AfterLooseBall() && side == MatchFlag(MF::DefendingSide)) return kActionHoof;
            return ChoosesToRun(side, holder);
        case 2: return WingAction(side, holder);
        case 3: return ShootOrPass(side, holder);
        case 4:
            if (AfterLooseBall() && side == MatchFlag(MF::AttackingSide)) return kActionShoot;
            return ShootOrPass(side, holder);
        default: return ChoosesToRun(side, holder);
    }
}

void OpenPlayStep(int action, int zone) {
    const int side = MatchFlag(MF::PossessionSide);
    switch (action) {
        case kActionRun: Run(side); break;
        case kActionPass: PassBall(1, zone); break;
        case kActionShoot: Shoot(side); break;
        case kActionCross: DeliverCross(0); break;
        case kActionRunAtGoal: RunAtGoal(side); break;
        case kActionHoof: HoofUpfield(); break;
        default: break;
    }
}

void RunWithBall() {
    const int side = MatchFlag(MF::PossessionSide);
    const int other = 1 - side;
    const int holder = BallHolder;
    PredictPlayer& p = SimPlayer(side, holder);
    const int dir = AttackDirection(side);
    const int speed = Speed(side, holder);
    const int x = p.Get(PP::PosX), y = p.Get(PP::PosY);
    int column;
    if (GameRandom() % 100 < p.Get(PP::Intelligence)) {
        const int look = (p.Get(PP::Vision) * 2 / 10) / 10;
        const int ahead = RowBand(BallY) + dir;
        // Only the pitch's columns are weighed; with none of them in sight he keeps to his own.
        column = std::clamp(ColumnOf(x), 0, kColumns - 1);
        int fewest = kNoCount;
        for (int c = ColumnOf(x - look); c <= ColumnOf(x + look); ++c) {
            if (c < 0 || c >= kColumns) continue;
            const int n = CountPlayersInSquare(other, c, ahead);
            if (n < fewest) {
                fewest = n;
                column = c;
            }
        }
    } else {
        const int drift = GameRandom() % 3;
        column = ColumnOf(x) + drift - 1;
    }
    const int tx = std::clamp(column * kZoneBandSize, 0, kPitchWidth);
    const int ty = std::clamp(y + (kRunRows - p.Get(PP::Tiredness) * kRunRows / 60) * dir, 0, kPitchLength);
    NoteKeyMove(side, holder, kKeyRun, 0);
    MovePlayer(side, holder, tx, ty, 0);
    SetPassLength(speed);
    MoveBall(tx, ty, 0);
}

void RunIntoBox(int side, int player) {
    PredictPlayer& runner = SimPlayer(side, player);
    runner.Add(PP::ProgressiveRuns, 1);
    const int dir = AttackDirection(side);
    const int line = dir < 0 ? kAreaLineNear : kAreaLineFar;
    const int runnerX = runner.Get(PP::PosX);
    const int d = std::abs(line - runner.Get(PP::PosY));
    const int v = std::max(1, Speed(side, player));
    for (int s = 0; s < 2; ++s) {
        const int keeper = SimSide(s).Get(PS::Keeper);
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            if (!IsOnPitch(s, slot) || slot == keeper || (s == side && slot == player)) continue;
            PredictPlayer& man = SimPlayer(s, slot);
            const int m = Speed(s, slot) * d / v;
            int x = man.Get(PP::PosX);
            int step = m;
            if (s != side && slot == Challenger) {
                const int across = x - runnerX;
                step = IntSqrtRounded(m * m - across * across);
                x = runnerX;
            }
            int y = man.Get(PP::PosY) + step * dir;
            // A quick man would overrun the goal line; he stops on the grid as every move does.
            if (y < 0) y = 1;
            if (y > kPitchLength) y = kPitchLength - 1;
            MovePlayer(s, slot, x, y, 0);
        }
    }
    MovePlayer(side, player, runnerX, line, 0);
    MoveBall(BallX, line, 0);
}
