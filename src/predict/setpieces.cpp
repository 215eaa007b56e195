#include "predict/setpieces.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "platform/random.h"
#include "predict/commentary.h"
#include "predict/crosses.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/shootout.h"
#include "predict/shots.h"
#include "predict/watchedstep.h"

void (*SetPieceShot)(int mode, int kind, int variant) = TakeShot;
void (*SetPieceCross)(int setPiece) = DeliverCross;

namespace {

constexpr int kGoalMiddleX = 25;
constexpr int kWallDistance = 5;
constexpr int kWallMen = 5;
constexpr int kFarFlagX = 49;
constexpr int kNearFlagX = 0;
// RestartType.
constexpr int kRestartCorner = 4;
constexpr int kRestartShortFreeKick = 5;
constexpr int kRestartDirectFreeKick = 6;
constexpr int16_t kKindShort = 3;
constexpr int16_t kKindAnnounce = 7;

struct Spot {
    int x;
    int y;
};
// A point of a layout: x across, d from the goal line under attack.
struct Point {
    int8_t x;
    int8_t d;
};
using Layout = std::array<Point, kStarters>;
// By LineUpSlot.
constexpr Layout kPenaltyDefending = {{{25, 0},
                                       {13, 11},
                                       {15, 11},
                                       {18, 11},
                                       {24, 12},
                                       {23, 15},
                                       {27, 15},
                                       {26, 12},
                                       {32, 11},
                                       {35, 11},
                                       {37, 11}}};
constexpr Layout kPenaltyAttacking = {{{25, 60},
                                       {12, 11},
                                       {14, 11},
                                       {17, 11},
                                       {23, 12},
                                       {22, 15},
                                       {28, 15},
                                       {27, 12},
                                       {33, 11},
                                       {36, 11},
                                       {38, 11}}};
constexpr Layout kCrossDefending = {
    {{25, 1}, {10, 2}, {20, 1}, {25, 3}, {30, 1}, {20, 3}, {30, 3}, {25, 6}, {20, 10}, {30, 10}, {25, 29}}};
// The eleventh place has no point at a cross or a direct free kick.
constexpr int kUnplacedEntry = 10;
constexpr Layout kCrossAttacking = {
    {{25, 60}, {23, 29}, {27, 29}, {10, 2}, {25, 4}, {30, 2}, {20, 4}, {30, 4}, {20, 12}, {30, 12}, {0, 0}}};
// The direct free kick's fixed points; the others are worked out from the ball.
constexpr Point kFreeKickKeeper = {25, 1};
constexpr std::array<int8_t, 3> kCoverX = {20, 25, 30}; // defenders 6-8, between the wall and the line
constexpr int kDeepCoverDepth = 10;                     // defender 9
constexpr int kDeepCoverLeftX = 35, kDeepCoverRightX = 15;
constexpr Point kFreeKickSweeper = {25, 29}; // defender 10
constexpr Layout kFreeKickAttacking = {
    {{25, 60}, {23, 29}, {27, 29}, {30, 10}, {10, 11}, {11, 0}, {40, 0}, {25, 6}, {0, 0}, {25, 20}, {0, 0}}};
constexpr int kBesideCoverFirst = 5, kBesideCoverLast = 6; // one unit behind defenders 6-8
constexpr int kLevelWithBall = 8;

// The end the attacking side attacks.
struct Frame {
    int attack;
    int dir;
    int goalY;
    Spot At(int x, int d) const { return {x, goalY - d * dir}; }
    Spot At(Point p) const { return At(p.x, p.d); }
};

Frame AttackingFrame() {
    const int attack = MatchFlag(MF::AttackingSide);
    const int dir = AttackDirection(attack);
    return {attack, dir, dir > 0 ? kPitchLength : 0};
}

const char* ManName(int side, int slot) {
    const char* name = slot >= 0 && slot < kSlotsPerSide ? PlayerNameText(side, slot) : nullptr;
    return name != nullptr ? name : "";
}

// The nominated taker; failing him, the best the side has on the pitch for the kick; failing that
// anybody on the pitch, an outfield man first. -1 when the side has nobody on the pitch.
int TakerOf(int side, PS::F nominated, int (*pick)(int side)) {
    int slot = SimSide(side).Get(nominated);
    if (IsOnPitch(side, slot)) return slot;
    slot = pick(side);
    if (IsOnPitch(side, slot)) return slot;
    int anybody = -1;
    for (slot = 0; slot < PlayersPerSide; ++slot) {
        if (!IsOnPitch(side, slot)) continue;
        if (slot != SimSide(side).Get(PS::Keeper)) return slot;
        anybody = slot;
    }
    return anybody;
}

int PickPenaltyTaker(int side) {
    return PredictPickPenaltyTaker(side, 0);
}

void TakerOnBall(int side, int taker) {
    SetBallHolder(side, taker);
    MovePlayer(side, taker, BallX, BallY, 1);
}

// The taker's touch, and his side's possession while it attacks the half the ball is in.
void TakerTouches() {
    const int side = MatchFlag(MF::PossessionSide);
    SimPlayer(side, BallHolder).Add(PP::Touches, 1);
    if (side == MatchFlag(MF::AttackingSide)) SimSide(side).Add(PS::Possession, 1);
}

const char* TakerName() {
    return ManName(MatchFlag(MF::PossessionSide), BallHolder);
}

// Every man of the side without the ball at his defending point and every man of the side with it but
// the taker at his attacking point, by LineUpSlot; a point function answers nothing for a man who
// stays where he is.
template <class Defending, class Attacking>
void LineUp(const Frame& f, int taker, Defending defendingAt, Attacking attackingAt) {
    const int defend = 1 - f.attack;
    const auto place = [](int side, int slot, auto at, int most, int skip) {
        int placed = 0;
        for (; slot < PlayersPerSide && placed < most; ++slot) {
            if (slot == skip || !IsOnPitch(side, slot)) continue;
            const int entry = SimSkill(side, slot, PP::LineUpSlot);
            if (entry < 0 || entry >= kStarters) continue;
            if (const std::optional<Spot> s = at(entry)) MovePlayer(side, slot, s->x, s->y, 1);
            ++placed;
        }
    };
    place(defend, 0, defendingAt, kStarters, -1);
    place(f.attack, 0, attackingAt, kStarters - 1, taker);
}

// a / b to the nearer whole number, b > 0.
int RoundedQuotient(int a, int b) {
    return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b));
}

// The wall: its middle man on the line from the ball to the middle of the goal, 5 units from the ball;
// the others beside him across that line, a unit apart along whichever axis the row runs more nearly
// along, so that no two share a point.
struct Wall {
    Spot middle;
    int acrossX, acrossY; // the direction across the line
    Spot Man(int k) const {
        if (std::abs(acrossX) >= std::abs(acrossY))
            return {middle.x + (acrossX > 0 ? k : -k),
                    middle.y + RoundedQuotient(k * acrossY, std::abs(acrossX))};
        return {middle.x + RoundedQuotient(k * acrossX, std::abs(acrossY)),
                middle.y + (acrossY > 0 ? k : -k)};
    }
};

Wall BuildWall(const Frame& f) {
    int dx = kGoalMiddleX - BallX;
    int dy = f.goalY - BallY;
    int length = IntSqrtRounded(dx * dx + dy * dy);
    if (length <= 0) {
        dx = 0;
        dy = f.dir;
        length = 1;
    }
    const Spot middle = {BallX + RoundedQuotient(kWallDistance * dx, length),
                         BallY + RoundedQuotient(kWallDistance * dy, length)};
    return {middle, -dy, dx};
}

bool PlaceForPenalty() {
    const Frame f = AttackingFrame();
    const int taker = TakerOf(f.attack, PS::PenaltyTaker, PickPenaltyTaker);
    if (taker < 0) return false;
    TakerOnBall(f.attack, taker);
    LineUp(
        f, taker, [&](int e) { return std::optional<Spot>(f.At(kPenaltyDefending[size_t(e)])); },
        [&](int e) { return std::optional<Spot>(f.At(kPenaltyAttacking[size_t(e)])); });
    return true;
}

bool PlaceForDirectFreeKick() {
    const Frame f = AttackingFrame();
    const int taker = TakerOf(f.attack, PS::DirectFreeKickTaker, PredictPickBestDeadBall);
    if (taker < 0) return false;
    TakerOnBall(f.attack, taker);
    const Wall wall = BuildWall(f);
    const int cover = std::abs(f.goalY - wall.middle.y) / 2;
    const bool right = BallX >= kGoalMiddleX;
    const auto defendingAt = [&](int e) -> std::optional<Spot> {
        if (e == 0) return f.At(kFreeKickKeeper);
        if (e <= kWallMen) return wall.Man(e - 1 - kWallMen / 2);
        if (e <= kWallMen + 3) return f.At(kCoverX[size_t(e - kWallMen - 1)], cover);
        if (e == kWallMen + 4) return f.At(right ? kDeepCoverRightX : kDeepCoverLeftX, kDeepCoverDepth);
        return f.At(kFreeKickSweeper);
    };
    const auto attackingAt = [&](int e) -> std::optional<Spot> {
        if (e == kUnplacedEntry) return std::nullopt;
        if (e == kLevelWithBall) return Spot{kPitchWidth - BallX, BallY};
        const Point p = kFreeKickAttacking[size_t(e)];
        const int x = right ? kPitchWidth - p.x : p.x;
        if (e >= kBesideCoverFirst && e <= kBesideCoverLast) return f.At(x, cover + 1);
        return f.At(x, p.d);
    };
    LineUp(f, taker, defendingAt, attackingAt);
    return true;
}

bool PlaceForCross() {
    const Frame f = AttackingFrame();
    const int taker = TakerOf(f.attack, PS::CornerTaker, PredictPickBestPasser);
    if (taker < 0) return false;
    SetBallHolder(f.attack, taker);
    // The corner flag across the pitch from where the ball was; the points count from its touchline.
    const bool far = BallX < kGoalMiddleX;
    MoveBall(far ? kFarFlagX : kNearFlagX, BallY, 1);
    MoveBall(BallX, f.goalY, 1);
    MovePlayer(f.attack, taker, BallX, BallY, 1);
    const auto from = [&](const Layout& layout, int e) -> std::optional<Spot> {
        const Point p = layout[size_t(e)];
        return f.At(far ? kFarFlagX - p.x : p.x, p.d);
    };
    LineUp(
        f, taker, [&](int e) { return from(kCrossDefending, e); },
        [&](int e) { return e == kUnplacedEntry ? std::nullopt : from(kCrossAttacking, e); });
    return true;
}

} // namespace

void PlacePlayersForPenalty() {
    PlaceForPenalty();
}

void PlacePlayersForDirectFreeKick() {
    PlaceForDirectFreeKick();
}

void PlacePlayersForCross() {
    PlaceForCross();
}

void TakePenaltyKick(int side) {
    if (!PlaceForPenalty()) {
        BallState = kHolderActs;
        return;
    }
    TakerTouches();
    const int other = 1 - side;
    const int keeper = SimSide(other).Get(PS::Keeper);
    if (IsOnPitch(other, keeper)) SimPlayer(other, keeper).Add(PP::PenaltiesFaced, 1);
    SimSide(side).Add(PS::PenaltiesAwarded, 1);
    SetMatchFlag2(MF2::LiveCommentary, 0);
    SetMatchFlag2(MF2::RecordCommentary, 1);
    SetMatchFlag2(MF2::ReplayMark, 1);
    Commentate("0143", kKindAnnounce, TakerName(), ManName(other, keeper));
    SetMatchFlag(MF::PenaltySaved, 0);
    const int variant = ViewRandom() % 3;
    SetPieceShot(0, kShotPenalty, variant);
}

void TakeDirectFreeKick(int side) {
    if (!PlaceForDirectFreeKick()) {
        BallState = kHolderActs;
        return;
    }
    TakerTouches();
    Commentate("0153", kKindAnnounce, TakerName(), SideNameText(side));
    const int variant = ViewRandom() % 3;
    SetPieceShot(0, kShotDirectFreeKick, variant);
    RestartType = kRestartDirectFreeKick;
}

void TakeFreeKickIntoBox(int side) {
    // The free-kick taker takes it as if he took the corners.
    PredictSide& s = SimSide(side);
    const int cornerTaker = s.Get(PS::CornerTaker);
    s.Set(PS::CornerTaker, s.Get(PS::FreeKickTaker));
    const bool placed = PlaceForCross();
    s.Set(PS::CornerTaker, cornerTaker);
    if (!placed) {
        BallState = kHolderActs;
        return;
    }
    TakerTouches();
    Commentate("0156", kKindAnnounce, TakerName());
    SetPieceCross(1);
}

void TakeShortFreeKick(int side) {
    const int taker = TakerOf(side, PS::FreeKickTaker, PredictPickBestPasser);
    if (taker >= 0) {
        TakerOnBall(side, taker);
        TakerTouches();
        Commentate("0154", kKindAnnounce, TakerName(), SideNameText(side));
        RestartType = kRestartShortFreeKick;
        SetMatchFlag2(MF2::RecordCommentary, 1);
        SetMatchFlag2(MF2::MoveStartMark, 1);
        SetMatchFlag2(MF2::LiveCommentary, 0);
    }
    BallState = kHolderActs;
}

void TakeCornerKick(int side) {
    SimSide(side).Add(PS::Corners, 1);
    if (!PlaceForCross()) {
        BallState = kHolderActs;
        return;
    }
    TakerTouches();
    Commentate("0242", kKindAnnounce, TakerName(), SideNameText(side));
    Commentate("0243", kKindShort, TakerName(), SideNameText(side));
    RestartType = kRestartCorner;
    SetPieceCross(1);
}
