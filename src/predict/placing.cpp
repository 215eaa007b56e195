/*
 * Lays both sides out for a kick-off and moves the men off the ball after an action.
 * SetStartingPlaces works out home places from the line counts and tactic roles, then puts the men
 * there. MoveOffTheBall gives a man with a tactic entry a target through MoveOnTheBall or
 * MoveOffIt, depending on whether his side has the ball, and MoveTowards cuts the way there down
 * to what his speed allows. It relies on the ball's present and previous place and on PassLength,
 * which must be up to date before the call. Rows are compared after multiplying by the attack
 * direction, so that larger means further forward for either side.
 */
#include "predict/placing.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "predict/goalkicks.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/sides.h"

namespace {

constexpr int kNoPlace = -1;
constexpr int kHalfway = 30;
constexpr int kCentreColumn = 2;
constexpr int kCentreRow = 2;
constexpr int kPulledBackRow = 20;
constexpr int kKeeperX = 25;
constexpr int kKeeperY = 1;
// Indexed by line: defence, midfield, attack. All three lie short of the halfway row, so a side
// starts in its own half.
constexpr int kLineRows[3] = {10, 20, 29};
// A line of this many or more spreads from 5 in from each touchline.
constexpr int kWideLine = 4;
constexpr int kWideLineInset = 5;
constexpr int kNearArea = 5;
constexpr int kFallBackGap = 5;
constexpr int kSlowChaseGap = 10;

// The tactic entry the man fills, or null when he fills none.
const PredictTactic* EntryOf(int side, int slot) {
    const int entry = SimSkill(side, slot, PP::LineUpSlot);
    if (entry < 0 || entry >= kStarters) return nullptr;
    return &PredictTactics[static_cast<size_t>(side & 1)][static_cast<size_t>(entry)];
}

int LineOfRole(int role) {
    return role <= 5 ? role / 2 : -1;
}

bool InSquareBand(int v, int band) {
    // Band 2 takes 21 to 29; a man on 20 or 30 is in no square and is missed by the searches and
    // counts below.
    return v >= band * 10 + 1 && v <= band * 10 + 9;
}

bool InSquare(int side, int slot, int column, int row) {
    return IsOnPitch(side, slot) && InSquareBand(SimSkill(side, slot, PP::PosX), column) &&
           InSquareBand(SimSkill(side, slot, PP::PosY), row);
}

// The row of the other side's last defender, or -1 when it has none.
int LastDefenderRow(int side) {
    const int last = LastDefender(side);
    return last < 0 ? -1 : SimSkill(side, last, PP::PosY);
}

// ry brought up to the row when it lies short of it in dir; a missing row (-1) changes nothing.
int UpTo(int ry, int row, int dir) {
    // With dir 1, a run to 35 and a row of 42 give 42. With dir -1, a run to 25 and a row of 18
    // give 18, as -25 is less than -18.
    return row >= 0 && ry * dir < row * dir ? row : ry;
}

bool StandsAt(int side, int slot, int x, int y) {
    return SimSkill(side, slot, PP::PosX) == x && SimSkill(side, slot, PP::PosY) == y;
}

// For the side in possession. ldRow is the row of the opponents' last defender, or -1, and a case
// that finds nothing to do leaves the man where he stands.
void MoveOnTheBall(int s, int p, const PredictTactic& e, int dir, int ldRow, int time) {
    const int px = e.Get(PT::X), py = e.Get(PT::Y), ry = e.Get(PT::RunY);
    const auto beyond = [dir](int row) { return row * dir > BallY * dir; };
    switch (e.Get(PT::Role)) {
        case 0:
        case 1:
            if (IsBehindBall(s, p) != 0) {
                // The target is the further forward of the ball and a run stretched at least to
                // halfway. With dir 1 and a run to 25, a ball on row 20 sends him to 30 and a ball
                // on row 40 to 40.
                const int ryUp = UpTo(ry, kHalfway, dir);
                MoveTowards(s, p, px, beyond(ryUp) ? ryUp : BallY, time);
            } else {
                MoveTowards(s, p, px, BallY - kFallBackGap * dir, time);
            }
            break;
        case 2:
        case 3: {
            const int ryUp = UpTo(ry, ldRow, dir);
            // Offside is tested first, so such a man comes back behind the ball before a forward
            // run is considered.
            if (IsOffside(s, p) != 0) {
                MoveTowards(s, p, px, BallY - dir, time);
            } else if (IsBehindBall(s, p) != 0) {
                // When even the stretched run ends level with the ball or short of it, he holds
                // his place.
                if (beyond(ryUp)) MoveTowards(s, p, px, ryUp, time);
            } else if (IsBeyondBallAndRun(s, p) != 0) {
                MoveTowards(s, p, px, BallY + dir, time);
            } else {
                MoveTowards(s, p, px, ryUp, time);
            }
            break;
        }
        case 4:
        case 5:
            if (IsOffside(s, p) != 0) {
                MoveTowards(s, p, px, ldRow, time);
            } else if (IsBehindBall(s, p) != 0) {
                // An attacker left behind the ball heads for the goal line he attacks; his speed
                // decides how far he gets.
                MoveTowards(s, p, px, dir < 0 ? 0 : kPitchLength, time);
            } else if (ZoneForSide(s, BallX, BallY) == 2 || StandsAt(s, p, px, py)) {
                // Stays.
            } else {
                MoveTowards(s, p, px, py, time);
            }
            break;
        case 6: MovePlayer(s, p, SimSkill(s, p, PP::HomeX), SimSkill(s, p, PP::HomeY), 1); break;
        default: break;
    }
}

// For the side without the ball. A man whose area holds the ball goes straight at it, whatever
// else his role would ask.
void MoveOffIt(int s, int p, const PredictTactic& e, int dir, int ldRow, int time) {
    const int px = e.Get(PT::X), py = e.Get(PT::Y), rx = e.Get(PT::RunX), ry = e.Get(PT::RunY);
    switch (e.Get(PT::Role)) {
        case 0:
        case 1:
        case 2:
        case 3:
            if (BallInPlayerArea(s, p) != 0) {
                MoveTowards(s, p, BallX, BallY, time);
            } else if (IsBehindBall(s, p) != 0) {
                // He falls back no further forward than the ball: with dir 1, a place on row 35
                // and the ball on row 25, he makes for row 25.
                const int lessAdvanced = BallY * dir < py * dir ? BallY : py;
                if (!StandsAt(s, p, px, py)) MoveTowards(s, p, px, lessAdvanced, time);
            } else {
                // Caught ahead of the ball, he drops to five rows behind it in his own column
                // instead of returning to his tactic place.
                MoveTowards(s, p, SimSkill(s, p, PP::PosX), BallY - kFallBackGap * dir, time);
            }
            break;
        case 4:
        case 5: {
            const int ryUp = UpTo(ry, ldRow, dir);
            if (BallInPlayerArea(s, p) != 0) {
                MoveTowards(s, p, BallX, BallY, time);
            } else if (IsBehindBall(s, p) != 0) {
                // An attacker starts his run only from his exact tactic place and only when the
                // run ends ahead of the ball; otherwise he waits.
                if (StandsAt(s, p, px, py) && ryUp * dir > BallY * dir) MoveTowards(s, p, rx, ryUp, time);
            } else if (IsOffside(s, p) != 0) {
                MoveTowards(s, p, px, ldRow, time);
            }
            break;
        }
        case 6: MovePlayer(s, p, SimSkill(s, p, PP::HomeX), SimSkill(s, p, PP::HomeY), 1); break;
        default: break;
    }
}

} // namespace

// *entry is left on the entry found, not past it, so a caller must step it on or get the same man
// again. Once it reaches kStarters, later calls return -1.
int NextPlayerOfLine(int side, int line, int* entry) {
    if (*entry < 0 || *entry >= kStarters) return -1;
    const auto& tactic = PredictTactics[static_cast<size_t>(side & 1)];
    while (*entry < kStarters && LineOfRole(tactic[static_cast<size_t>(*entry)].Get(PT::Role)) != line)
        ++*entry;
    if (*entry >= kStarters) return -1;
    for (int slot = 0; slot < PlayersPerSide; ++slot)
        if (IsFilledSlot(side, slot) && SimSkill(side, slot, PP::LineUpSlot) == *entry) return slot;
    return -1;
}

void SetStartingPlaces() {
    for (auto& team : PredictPlayers)
        for (PredictPlayer& p : team) {
            // Cleared first, so a man who gets no place below keeps -1 and is later put off the
            // pitch.
            p.Set(PP::HomeX, kNoPlace);
            p.Set(PP::HomeY, kNoPlace);
        }
    for (int side = 0; side < 2; ++side) {
        const PredictSide& s = SimSide(side);
        const int counts[3] = {s.Get(PS::DefenceCount), s.Get(PS::MidfieldCount), s.Get(PS::AttackCount)};
        for (int line = 0; line < 3; ++line) {
            const int n = counts[line];
            if (n <= 0) continue;
            // On a width of 50, three men have a step of 12 and start 12 in. Four also have 12 but
            // start 5 in: two even and two odd entries then stand at 45, 33, 5 and 17.
            const int step = n < kWideLine ? kPitchWidth / (n + 1) : kPitchWidth / n;
            int right = n < kWideLine ? step : kWideLineInset;
            int left = right;
            int entry = 0;
            for (int k = 0; k < n; ++k) {
                const int p = NextPlayerOfLine(side, line, &entry);
                if (p != -1) {
                    int x;
                    // Even entries fill the line from the high x side and odd ones from the low
                    // side, each side with its own running offset.
                    if (entry % 2 == 0) {
                        x = kPitchWidth - right;
                        right += step;
                    } else {
                        x = left;
                        left += step;
                    }
                    // The offset has already moved on, so a man who is off the pitch leaves a gap
                    // in the line.
                    if (IsOnPitch(side, p)) {
                        SimPlayer(side, p).Set(PP::HomeX, x);
                        SimPlayer(side, p).Set(PP::HomeY, kLineRows[line]);
                    }
                }
                // Steps past the entry just used, which NextPlayerOfLine does not do itself.
                ++entry;
            }
        }
        const int keeper = s.Get(PS::Keeper);
        if (IsFilledSlot(side, keeper)) {
            SimPlayer(side, keeper).Set(PP::HomeX, kKeeperX);
            SimPlayer(side, keeper).Set(PP::HomeY, kKeeperY);
        }
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            PredictPlayer& p = SimPlayer(side, slot);
            // Keeps the centre square clear: a lone attacker at (25, 29) drops to (25, 20). This
            // has to come before the turn below, after which row 29 would be 31 and no longer in
            // the centre row.
            if (ColumnBand(p.Get(PP::HomeX)) == kCentreColumn && RowBand(p.Get(PP::HomeY)) == kCentreRow)
                p.Set(PP::HomeY, kPulledBackRow);
        }
        // The places so far face row 60.
        if (AttackDirection(side) < 0)
            for (int slot = 0; slot < PlayersPerSide; ++slot) {
                PredictPlayer& p = SimPlayer(side, slot);
                // A man whose line had no room for him keeps no place rather than one off the grid.
                if (!IsOnPitch(side, slot) || p.Get(PP::HomeX) == kNoPlace) continue;
                // Both axes are turned, so a man's left and right stay the same as seen from his
                // own goal: (12, 10) becomes (38, 50).
                p.Set(PP::HomeX, kPitchWidth - p.Get(PP::HomeX));
                p.Set(PP::HomeY, kPitchLength - p.Get(PP::HomeY));
            }
    }
    // Runs over all slots, not just PlayersPerSide, so that the unused ones are put at (-1, -1) as
    // well.
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < kSlotsPerSide; ++slot)
            MovePlayer(side, slot, SimSkill(side, slot, PP::HomeX), SimSkill(side, slot, PP::HomeY), 1);
}

namespace {

// A man who would run past a line stops a unit short of it.
int OnPitch(int v, int limit) {
    // With a limit of 60, -3 becomes 1 and 62 becomes 59, while 0 and 60 themselves are kept.
    return v < 0 ? 1 : (v > limit ? limit - 1 : v);
}

} // namespace

void MoveTowards(int side, int slot, int x, int y, int time) {
    PredictPlayer& p = SimPlayer(side, slot);
    const int posX = p.Get(PP::PosX), posY = p.Get(PP::PosY);
    int speed = p.Get(PP::Pace);
    // A defending man behind the ball and more than ten rows from it runs at half pace; tiredness
    // and urgency are then left out.
    if (IsBehindBall(side, slot) != 0 && side == MatchFlag(MF::DefendingSide) &&
        std::abs(posY - BallY) > kSlowChaseGap) {
        speed /= 2;
    } else {
        // Pace 100 with tiredness 40 loses 40 * 100 / 200 = 20. Urgency 20 then takes 15% of the
        // remaining 80, leaving 68; an urgency of 50 or more costs nothing.
        speed -= p.Get(PP::Tiredness) * speed / (speed + 100);
        const int urgency = p.Get(PP::Urgency);
        if (urgency < 50) speed -= ((50 - urgency) / 2) * speed / 100;
    }
    const int d = GridDistance(posX, posY, x, y);
    // A time of 30 at speed 68 with PassLength 100 reaches 20 units. The lower bound of 1 keeps a
    // zero PassLength from dividing.
    const int reach = time * speed / std::max<int>(PassLength, 1);
    if (reach >= d) {
        // A target past a line (a row five behind a ball near it) brings him to the edge, not off.
        MovePlayer(side, slot, OnPitch(x, kPitchWidth), OnPitch(y, kPitchLength), 0);
        return;
    }
    int64_t ax = 0, ay = 0;
    if (d > 0 && reach > 0) {
        // Scales both distances by reach / d. For 30 across, 40 along, d 50 and reach 20, per is
        // 2500 and the parts are 12 and 16. As reach is below d here, per is at least 1000.
        const int64_t per = static_cast<int64_t>(d) * 1000 / reach;
        ax = std::abs(posX - x) * int64_t{10000} / per / 10;
        ay = std::abs(posY - y) * int64_t{10000} / per / 10;
    }
    // The slope in hundredths: 16 along for 12 across gives 133. With nothing across, the divisor
    // 1 lets the single step k = 1 carry the whole way along.
    const int64_t ratio = ay * 100 / (ax == 0 ? 1 : ax);
    // The least k >= 1 with k^2 ratio^2 + (100 k)^2 >= reach^2 10000; k <= reach where reach >= 1.
    const int64_t want = static_cast<int64_t>(reach) * reach * 10000;
    int64_t k = 1;
    while (k * k * (ratio * ratio + 10000) < want) ++k;
    const auto toward = [](int from, int to) { return to > from ? 1 : (to < from ? -1 : 0); };
    // k is the step across and k * ratio / 100 the step along. In the example k comes to 13 and
    // the step to (13, 17), a little over the reach through rounding up.
    const int stepX = static_cast<int>(k) * toward(posX, x);
    const int stepY = static_cast<int>(k * ratio / 100) * toward(posY, y);
    MovePlayer(side, slot, OnPitch(posX + stepX, kPitchWidth), OnPitch(posY + stepY, kPitchLength), 0);
}

void MoveOffTheBall() {
    // The men run for as long as the ball travelled, so its previous place must still be the one
    // before this action.
    const int time = GridDistance(BallX, BallY, PrevBallX, PrevBallY);
    const int onBall = MatchFlag(MF::PossessionSide);
    for (int s = 0; s < 2; ++s) {
        const int dir = AttackDirection(s);
        // Read before this side moves. Side 0 goes first, so side 1 is measured against defenders
        // who have already moved.
        const int ldRow = LastDefenderRow(1 - s);
        for (int p = 0; p < PlayersPerSide; ++p) {
            if (!IsOnPitch(s, p) || (s == onBall && p == BallHolder)) continue;
            const PredictTactic* e = EntryOf(s, p);
            if (e == nullptr) continue;
            if (s == onBall)
                MoveOnTheBall(s, p, *e, dir, ldRow, time);
            else
                MoveOffIt(s, p, *e, dir, ldRow, time);
        }
    }
}

int BallInPlayerArea(int side, int slot) {
    const PredictTactic* e = EntryOf(side, slot);
    if (e == nullptr) return 0;
    const int px = e->Get(PT::X), py = e->Get(PT::Y), rx = e->Get(PT::RunX), ry = e->Get(PT::RunY);
    const bool sameColumn = ColumnBand(rx) == ColumnBand(px);
    const bool sameRow = RowBand(ry) == RowBand(py);
    const int toBall = DistanceToBall(px, py);
    // Place and run in one square give no stretch to cover, so a fixed distance round the place is
    // used.
    if (sameColumn && sameRow) return toBall <= kNearArea ? 1 : 0;
    if (sameColumn) return ColumnBand(BallX) == ColumnBand(px) && toBall <= std::abs(py - ry) ? 1 : 0;
    if (sameRow) return RowBand(BallY) == RowBand(py) && toBall <= std::abs(px - rx) ? 1 : 0;
    // For a slanting run the area is a circle on the midpoint through both ends: from (15, 15) to
    // (35, 35) it is centred on (25, 25) with a radius of about 14.
    const int mx = (px + rx) / 2, my = (py + ry) / 2;
    return DistanceToBall(mx, my) <= GridDistance(px, py, mx, my) ? 1 : 0;
}

int IsBeyondBallAndRun(int side, int slot) {
    if (IsBehindBall(side, slot) != 0) return 0;
    const PredictTactic* e = EntryOf(side, slot);
    const int dir = AttackDirection(side);
    // Without a tactic entry only the ball counts.
    const int ry = e != nullptr ? e->Get(PT::RunY) : BallY;
    const int m = BallY * dir > ry * dir ? BallY : ry;
    return SimSkill(side, slot, PP::PosY) * dir > m * dir ? 1 : 0;
}

int FirstPlayerInSquare(int side, int column, int row) {
    for (int slot = 0; slot < PlayersPerSide; ++slot)
        if (InSquare(side, slot, column, row)) return slot;
    return -1;
}

int CountPlayersInSquare(int side, int column, int row) {
    int n = 0;
    for (int slot = 0; slot < PlayersPerSide; ++slot) n += InSquare(side, slot, column, row) ? 1 : 0;
    return n;
}

int DistanceToBall(int x, int y) {
    return GridDistance(x, y, BallX, BallY);
}

int NearestToBall(int side) {
    const int keeper = SimSide(side).Get(PS::Keeper);
    int best = -1, bestDistance = 0;
    for (int slot = 0; slot < PlayersPerSide; ++slot) {
        if (!IsOnPitch(side, slot) || slot == keeper || SimSkill(side, slot, PP::OutOfMove) != 0) continue;
        const int d = DistanceToBall(SimSkill(side, slot, PP::PosX), SimSkill(side, slot, PP::PosY));
        // The first man who qualifies is taken whatever his distance, as bestDistance means
        // nothing until then; the strict comparison keeps the lower slot on a tie.
        if (best < 0 || d < bestDistance) {
            best = slot;
            bestDistance = d;
        }
    }
    return best;
}
