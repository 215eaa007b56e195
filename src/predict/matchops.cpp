/*
 * Works out single steps of the simulated match for the rest of the program: where the ball and
 * the men stand, who wins a duel, shot or save, who goes off and comes on, and what that does to
 * morale. The tests read skills from the players' records, draw with GameRandom and give back
 * small outcome numbers. Rosters are built from the records, so code here that changes a status or
 * line-up entry calls MarkRostersStale. A change of men has a fixed order: TakePlayerOff saves the
 * line-up entry in LeftLineUpSlot, then PickSubstitute and MakeSubstitution read it.
 */
#include "predict/matchops.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "platform/random.h"
#include "predict/bytelanes.h"
#include "predict/commentary.h"
#include "predict/scoreflash.h"
#include "predict/shootout.h"
#include "predict/sides.h"

// At 1 the ball comes through the air, and BallControlValue then weighs heading in place of
// agility.
uint8_t DeliveryKind = 0;

// The row is the player type of the man to be replaced and the columns follow kColumns in
// Weighted. Each row adds up to 100, so scores from different rows stay on one scale.
const std::array<std::array<uint8_t, 9>, 4> SubstituteWeights = {{
    {75, 0, 0, 0, 10, 0, 15, 0, 0},
    {0, 45, 35, 0, 10, 0, 0, 10, 0},
    {0, 35, 55, 0, 0, 0, 0, 10, 0},
    {0, 0, 0, 60, 20, 0, 0, 0, 20},
}};

// The row is the severity less one. A -1 is a blank that PickInjuryType draws again, so a row must
// keep at least one entry of 0 or more or the draw would not end.
const std::array<std::array<int8_t, 4>, 7> InjuryTableA = {{
    {25, 14, 36, 30},
    {15, 32, 29, 31},
    {16, 22, 34, -1},
    {21, 33, 23, 24},
    {12, 13, -1, -1},
    {8, 9, 10, -1},
    {26, 27, 28, -1},
}};

// Same layout as InjuryTableA with two entries a row. The 0 in the first row is a real type, as
// only negative entries are blanks.
const std::array<std::array<int8_t, 2>, 7> InjuryTableB = {{
    {31, 0},
    {20, -1},
    {35, -1},
    {18, 19},
    {12, 13},
    {17, -1},
    {11, 26},
}};

namespace {

constexpr int kMaxSubstitutions = 3;
constexpr int kRetakeMinute = 15;

// The lines of a change of men are announcements.
constexpr int16_t kChangeLineKind = 7;

bool Shown() {
    return MatchFlag(MF::Shown) != 0;
}

int Other(int side) {
    return 1 - (side & 1);
}

int KeeperOf(int side) {
    return SimSide(side).Get(PS::Keeper);
}

// The player on the pitch (the keeper and those hurt and playing on left out when asked) best at a
// skill, the first on equal values; a skill of 0 never qualifies.
int PickBest(int side, PP::F skill, bool outfieldOnly) {
    // The strict comparison against 0 leaves -1 when nobody qualifies, and callers store that as
    // it is, so a side can be left without a taker or captain.
    int best = -1, value = 0;
    for (int slot = 0; slot < PlayersPerSide; ++slot) {
        if (!IsOnPitch(side, slot)) continue;
        if (outfieldOnly && (slot == KeeperOf(side) || SimPlayer(side, slot).Get(PP::InjuryState) == 1))
            continue;
        const int v = SimPlayer(side, slot).Get(skill);
        if (v > value) {
            best = slot;
            value = v;
        }
    }
    return best;
}

// The skills count 100 parts together and stamina another 20: a man with 60 in everything scores
// 60 * 100 + 60 * 20 = 7200.
int Weighted(int side, int slot, int row) {
    static constexpr PP::F kColumns[9] = {PP::Keeping, PP::Tackling, PP::Passing, PP::Shooting, PP::Heading,
                                          PP::Dribble, PP::Agility,  PP::Vision,  PP::Pace};
    int score = 0;
    for (int c = 0; c < 9; ++c)
        score += SubstituteWeights[static_cast<size_t>(row)][static_cast<size_t>(c)] *
                 SimSkill(side, slot, kColumns[c]);
    return score + SimSkill(side, slot, PP::Stamina) * 20;
}

// The player of the type on the pitch to make way for a reserve goalkeeper: before minute 15 the
// least by the type's substitution weights, later the lowest rated.
int LeastOfType(int side, int type) {
    int pick = -1, least = 65000;
    for (int slot = 0; slot < PlayersPerSide; ++slot) {
        if (!IsOnPitch(side, slot) || slot == KeeperOf(side) || SimSkill(side, slot, PP::PlayerType) != type)
            continue;
        const int value =
            MatchMinute < kRetakeMinute ? Weighted(side, slot, type) : SimSkill(side, slot, PP::MatchRating);
        if (value < least) {
            pick = slot;
            least = value;
        }
    }
    return pick;
}

} // namespace

// The halfway row belongs to the lower half: on a pitch 60 long, row 30 gives -1 and row 31 gives
// 1.
void UpdateBallHalf() {
    BallHalf = static_cast<int8_t>(BallY > kPitchLength / 2 ? 1 : -1);
}

// The attacking side here is the one whose attacking half the ball is in, whoever has possession.
// BallHalf must be up to date first, which is why MoveBall calls UpdateBallHalf before this.
void UpdateTerritory() {
    const int attacking = BallHalf == AttackDirection(0) ? 0 : 1;
    SetMatchFlag(MF::AttackingSide, attacking);
    SetMatchFlag(MF::DefendingSide, 1 - attacking);
}

// With when 0 the previous place becomes the one the ball leaves; with 1 it becomes the new place,
// so no movement shows; other values leave it alone. The ball is kept one unit inside the lines,
// so a y of 60 becomes 59.
void MoveBall(int x, int y, int when) {
    if (when == 0) {
        PrevBallX = BallX;
        PrevBallY = BallY;
    }
    BallX = static_cast<int16_t>(std::clamp(x, 1, kPitchWidth - 1));
    BallY = static_cast<int16_t>(std::clamp(y, 1, kPitchLength - 1));
    if (when == 1) {
        PrevBallX = BallX;
        PrevBallY = BallY;
    }
    UpdateBallHalf();
    UpdateTerritory();
}

void SetPassLength(int n) {
    PassLength = static_cast<int16_t>(std::max(n, 20));
}

// Rounds to the nearest whole root: for 6 the candidates are 2 and 3, 6 - 4 = 2 is less than 9 - 6
// = 3, so 2; for 7 it is 3. A tie cannot occur, as two neighbouring squares lie an odd number
// apart. The two loops correct a floating-point root that is off by one, and 64 bits keep the
// squares from overflowing near the top of the range.
int IntSqrtRounded(int32_t n) {
    if (n < 0) return -1;
    // r: the smallest whole number whose square is above n.
    auto r = static_cast<int64_t>(std::sqrt(static_cast<double>(n)));
    while (r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    ++r;
    return static_cast<int>(n - (r - 1) * (r - 1) < r * r - n ? r - 1 : r);
}

// Squares are summed in 64 bits and capped, so far-off coordinates give a large distance and not a
// negative one. From (0, 0) to (2, 2) the square is 8 and the distance 3.
int GridDistance(int x1, int y1, int x2, int y2) {
    const int64_t dx = x1 - x2;
    const int64_t dy = y1 - y2;
    const int64_t square = dx * dx + dy * dy;
    return IntSqrtRounded(static_cast<int32_t>(std::min<int64_t>(square, INT32_MAX)));
}

void MovePlayer(int side, int slot, int x, int y, int quiet) {
    PredictPlayer& p = SimPlayer(side, slot);
    // A place worked out past a line (a step back from a man on it) is on the line; (-1, -1) is the
    // bench's.
    if (x != -1 || y != -1) {
        x = std::clamp(x, 0, kPitchWidth);
        y = std::clamp(y, 0, kPitchLength);
    }
    // Must come before the new place is stored, since the effort is the distance from the old one.
    // A non-zero quiet moves the man free of charge.
    if (quiet == 0) p.Add(PP::WorkDone, GridDistance(p.Get(PP::PosX), p.Get(PP::PosY), x, y));
    p.Set(PP::PosX, x);
    p.Set(PP::PosY, y);
}

// The man must be more than 5 rows behind the ball in his own direction of attack. Attacking
// upwards with the ball on row 30, row 24 counts (25 > 24) and row 25 does not.
int IsBehindBall(int side, int slot) {
    const int d = AttackDirection(side);
    return d * (BallY - 5 * d) > d * SimSkill(side, slot, PP::PosY) ? 1 : 0;
}

// Depth is measured from the side's own goal line, so for a side attacking downwards row 50 is
// depth 10. Men on rows off the pitch, such as the bench's -1, are passed over, and with no
// outfield man left the answer is -1.
int LastDefender(int side) {
    // The outfield player nearest his own goal line, the first slot among equals.
    const int d = AttackDirection(side);
    const int keeper = KeeperOf(side);
    const SideRoster& roster = RosterOf(side);
    const auto& team = PredictPlayers[static_cast<size_t>(side & 1)];
    int best = -1, bestDepth = kPitchLength + 1;
    for (int k = 0; k < roster.count; ++k) {
        const int slot = roster.slots[static_cast<size_t>(k)];
        if (slot == keeper) continue;
        const int y = team[static_cast<size_t>(slot)].Get(PP::PosY);
        if (y < 0 || y > kPitchLength) continue;
        const int depth = d > 0 ? y : kPitchLength - y;
        // Selects: who stands deepest is anybody's guess.
        const bool deeper = depth < bestDepth;
        best = deeper ? slot : best;
        bestDepth = deeper ? depth : bestDepth;
    }
    return best;
}

// The row is looked up on the first call and kept in the object, so one line can serve questions
// about several men. It does not follow later moves: take a new one once the side's men have
// moved.
int OffsideLine::Y() {
    if (y_ != kNotLooked) return y_;
    // LastDefender's walk for his row alone: the least depth among the outfield men on the pitch,
    // whoever of equals stands there. Seen from the own goal line a row is y or 60 - y, that is
    // (y ^ flip) + (flip & 61); a row off the grid gives a depth above 60 as an unsigned number.
    const bool towardsEnd = AttackDirection(side_) > 0;
    const int flip = towardsEnd ? 0 : -1;
    const int keeper = KeeperOf(side_);
    uint32_t men = RosterOf(side_).onPitch;
    // A keeper slot of -1 turns into a huge unsigned number and skips the shift, which would be
    // undefined for a negative count.
    if (static_cast<unsigned>(keeper) < kSlotsPerSide) men &= ~(1u << keeper);
    const auto& team = PredictPlayers[static_cast<size_t>(side_ & 1)];
    uint32_t bestDepth = kPitchLength + 1;
    for (; men != 0; men &= men - 1) {
        const int y = team[static_cast<size_t>(std::countr_zero(men))].Get(PP::PosY);
        // For a side attacking downwards row 50 gives (50 ^ -1) + 61 = -51 + 61 = 10. The bench's
        // -1 comes out as 61 there, and as a huge number the other way, so it cannot beat the
        // starting value.
        bestDepth = std::min(bestDepth, static_cast<uint32_t>((y ^ flip) + (flip & (kPitchLength + 1))));
    }
    const int depth = static_cast<int>(bestDepth);
    y_ = depth > kPitchLength ? -1 : (towardsEnd ? depth : kPitchLength - depth);
    return y_;
}

int IsOffsidePosition(int side, int slot) {
    OffsideLine line(Other(side));
    return IsOffsidePosition(side, slot, line);
}

// The first skill counts 5 parts and control 2: with 70 and 56 that is (350 + 112) / 7 = 66 before
// tiredness takes its share.
int BallControlValue(int side, int slot) {
    const int first =
        DeliveryKind == 1 ? SimSkill(side, slot, PP::Heading) : SimSkill(side, slot, PP::Agility);
    const int c = (first * 5 + SimSkill(side, slot, PP::Control) * 2) / 7;
    return c - Quotient(c * SimSkill(side, slot, PP::Tiredness), c + 100);
}

// Tiredness costs at most a third, reached at 100. Agility 80 and greed 50 give 40; at tiredness
// 30 that loses 40 * 30 / 300 = 4 and leaves 36.
int SelfishnessValue(int side, int slot) {
    const int v = SimSkill(side, slot, PP::Agility) * SimSkill(side, slot, PP::Greed) / 100;
    return v - v * SimSkill(side, slot, PP::Tiredness) / 300;
}

int ShotPower(int side, int slot) {
    // Off his position a shot loses power as every misplaced skill does.
    const int v = Misplaced(
        side, slot, (SimSkill(side, slot, PP::Power) * 5 + SimSkill(side, slot, PP::Shooting) * 2) / 7);
    return v - Quotient(SimSkill(side, slot, PP::Tiredness) * v, v + 100);
}

int ChoosesToRun(int side, int slot) {
    OffsideLine line(Other(side));
    return ChoosesToRun(side, slot, line);
}

int ChoosesToRun(int side, int slot, OffsideLine& line) {
    return DrawRunChoice(RunChoiceOf(side, slot, line));
}

// Three draws must all go towards the foul. With outlook 40, tackling 60 and aggression 50 the
// chance is 0.6 * 0.4 * 0.5, or 12 in 100. An early return uses fewer random numbers, so
// reordering the tests changes the draws that follow.
int ProvokesFoul(int side, int slot, int opponent) {
    const int other = Other(side);
    if (GameRandom() % 100 < SimSkill(side, slot, PP::Outlook)) return 0;
    if (GameRandom() % 100 < SimSkill(other, opponent, PP::Tackling)) return 0;
    return GameRandom() % 100 < SimSkill(other, opponent, PP::Aggression) ? 1 : 0;
}

// Gives 1 when the holder gets past, 2 when he is stopped without a foul and 3 for a foul by the
// challenger. Whatever the outcome, the challenger ends on the holder's square and is charged the
// run and a tackle attempt; the run is measured before he is moved.
int DuelTest(int side, int holder, int challenger) {
    const int o = Other(side);
    PredictPlayer& h = SimPlayer(side, holder);
    PredictPlayer& c = SimPlayer(o, challenger);
    c.Add(PP::WorkDone, GridDistance(c.Get(PP::PosX), c.Get(PP::PosY), h.Get(PP::PosX), h.Get(PP::PosY)));
    c.Add(PP::TackleAttempts, 1);
    c.Set(PP::PosX, h.Get(PP::PosX));
    c.Set(PP::PosY, h.Get(PP::PosY));
    // Only a quicker holder gains from pace; a quicker challenger gets nothing for it here.
    const int gap = std::max(0, Fresh(side, holder, h.Get(PP::Pace)) - Fresh(o, challenger, c.Get(PP::Pace)));
    const int t = std::max(1, Eff(o, challenger, Misplaced(o, challenger, c.Get(PP::Tackling))));
    int d = h.Get(PP::Dribble);
    // Out of position the holder loses part of his dribble, less with better control: at control
    // 45 the factor is 60 * 30 + 850 = 2650, so a dribble of 80 drops by 21 to 59.
    if (PlaysInPosition(side, holder) == 0) d -= d * ((105 - h.Get(PP::Control)) * 30 + 850) / 10000;
    bool evaded = false;
    // The holder must win twice, first on agility and then on dribble. With agility 60, dribble
    // 40, gap 10 and t 50 he passes 71 times in 121 and then 51 in 101, about 30 in 100 together.
    if (GameRandom() % (h.Get(PP::Agility) + gap + t + 1) >= t)
        evaded = GameRandom() % (d + gap + t + 1) >= t;
    int a = c.Get(PP::Aggression);
    // The challenger holds back in zone 4, when already on one card or when his side is short of
    // men. An aggression of 80 becomes 40, and 20 if the intelligence draw succeeds too.
    if (ZoneForSide(side, h.Get(PP::PosX), h.Get(PP::PosY)) == 4 || c.Get(PP::CardState) == 1 ||
        SimSide(o).Get(PS::OnPitch) < kStarters) {
        a /= 2;
        if (GameRandom() % 100 < c.Get(PP::Intelligence)) a /= 2;
    }
    bool foul = false;
    // Two draws in a row must fall under a, which keeps fouls rare: with t 50 and a 40 one draw
    // succeeds 40 times in 141, both about 8 in 100.
    if (GameRandom() % (2 * t + a + 1) < a) foul = GameRandom() % (2 * t + a + 1) < a;
    if (!foul) return evaded ? 1 : 2;
    if (evaded) return 3;
    // A foul on a holder who had not got past anyway is let go half the time and counts as a plain
    // stop.
    return GameRandom() % 2 != 0 ? 2 : 3;
}

// Gives 1 when the attacker gets past the keeper, 2 when the keeper wins the ball and 3 for a foul
// by the keeper. The attempt is counted for the keeper in each case, the won tackle only with
// outcome 2.
int OneOnOneTest(int side, int attacker) {
    const int o = Other(side);
    const int k = KeeperOf(o);
    PredictPlayer& keeper = SimPlayer(o, k);
    const int composure = Misplaced(side, attacker, SimSkill(side, attacker, PP::Composure));
    const int ag = std::max(1, Eff(side, attacker, SimSkill(side, attacker, PP::Agility)));
    const int kg = std::max(1, Eff(o, k, keeper.Get(PP::Agility)));
    const int gap = std::max(0, Eff(side, attacker, SimSkill(side, attacker, PP::Pace)) -
                                    Eff(o, k, keeper.Get(PP::Pace)));
    const int kt = std::max(1, Eff(o, k, keeper.Get(PP::Tackling)));
    keeper.Add(PP::TackleAttempts, 1);
    // Counts points for the keeper: four tests can add one and the attacker's control and dribble
    // can each take one away, so it runs from -2 to 4. Without a foul the keeper needs 2.
    int n = 0;
    if (GameRandom() % 100 < keeper.Get(PP::Keeping)) ++n;
    if (GameRandom() % 100 < kt) ++n;
    if (GameRandom() % (gap + ag + kg + 1) < kg) ++n;
    if (keeper.Get(PP::Composure) > composure) ++n;
    if (GameRandom() % 100 < SimSkill(side, attacker, PP::Control)) --n;
    if (GameRandom() % 100 < SimSkill(side, attacker, PP::Dribble)) --n;
    const int aggression = keeper.Get(PP::Aggression);
    const bool foul = GameRandom() % (aggression + 2 * kt + 1) < aggression;
    if (!foul) {
        if (n < 2) return 1;
        keeper.Add(PP::TacklesWon, 1);
        return 2;
    }
    if (n >= 2) return 3;
    if (GameRandom() % 2 != 0) {
        keeper.Add(PP::TacklesWon, 1);
        return 2;
    }
    return 3;
}

// Gives 0 for a failed shot and 1 for a good one. On success it adds 0 to 3 to *quality without
// resetting it, so the caller must set a starting value; on failure *quality is left as it was.
int ShotAccuracyTest(int side, int slot, int value, int kind, int* quality) {
    struct Weights {
        int value, composure, agility, deadball, bonus;
    };
    // The bonus is added before the division but is not part of the divisor. For kind 3, value 60,
    // composure 50, deadball 70 and bonus 90 give 270 / 3 = 90, so the bonus is worth 30 points
    // there and 45 for kind 4, which divides by 2.
    Weights w{2, 1, 0, 0, 0};
    if (kind == 0)
        w = {1, 1, 1, 0, 0};
    else if (kind == 3)
        w = {1, 1, 0, 1, 90};
    else if (kind == 4)
        w = {1, 1, 0, 0, 90};
    else if (kind == 8)
        w = {2, 1, 0, 2, 0};
    const int v = Misplaced(side, slot, value);
    const int t = (w.value * v + w.composure * SimSkill(side, slot, PP::Composure) +
                   w.agility * SimSkill(side, slot, PP::Agility) +
                   w.deadball * SimSkill(side, slot, PP::Deadball) + w.bonus) /
                  (w.value + w.composure + w.agility + w.deadball);
    // The draw runs from 0 to 100, so a t of 100 still fails once in 101 and only a higher one is
    // certain.
    if (GameRandom() % 101 >= t) return 0;
    for (int k = 0; k < 3; ++k)
        if (GameRandom() % 101 < t) ++*quality;
    return 1;
}

// Gives 8 when the shot beats the keeper; the other outcomes, 0 to 3, are the ones that count a
// touch for him, and 0 is the ball held.
int KeeperSaveContest(int side, int kind, int power, int situation) {
    const int k = KeeperOf(side);
    PredictPlayer& keeper = SimPlayer(side, k);
    const int ag = std::max(1, Eff(side, k, keeper.Get(PP::Agility)));
    // A keeper out of the move must first get back into it: at agility 80 he does so 80 times in
    // 200. If he succeeds the mark is cleared and the save is contested as usual; if not, it
    // stays.
    if (keeper.Get(PP::OutOfMove) != 0) {
        if (GameRandom() % 200 >= ag) return 8;
        keeper.Set(PP::OutOfMove, 0);
    }
    struct Weights {
        int keeping, agility, judgement, power, extra;
    };
    // With these weights the divisor is 8: keeping 70, agility 70, judgement 50 and power 80 give
    // s = 530 / 8 = 66 and pp = 80 / 8 = 10. For kind 3 power weighs 40 of 43, so s and pp both
    // follow the shot and lie close together.
    Weights w{3, 2, 2, 1, 0};
    if (kind == 3)
        w = {1, 1, 0, 40, 1};
    else if (kind == 8)
        w = {2, 2, 2, 1, 0};
    const int judgement = (keeper.Get(PP::Intelligence) * 5 + keeper.Get(PP::Keeping) * 2) / 10 +
                          keeper.Get(PP::Experience) / 2;
    const int divisor = w.keeping + w.agility + w.judgement + w.power + w.extra;
    // A save strength of 0 would leave nothing to draw from; it counts as 1.
    const int s = std::max(1, (w.keeping * keeper.Get(PP::Keeping) + w.agility * keeper.Get(PP::Agility) +
                               w.judgement * judgement + w.power * power) /
                                  divisor);
    const int pp = w.power * power / divisor;
    // The harder case: the keeper must pass both draws. With s 66 and pp 10 that is 0.66 * 0.90,
    // about 59 in 100, and a shot of kind 3 always goes in.
    if (situation == 3) {
        if (kind == 3) return 8;
        if (GameRandom() % 100 < s && GameRandom() % 100 >= pp) {
            keeper.Add(PP::Touches, 1);
            return 2;
        }
        return 8;
    }
    // The easier case: the keeper is beaten only when both draws go against him, with s 66 and pp
    // 10 about 3 times in 100.
    if (situation == 2) {
        if (GameRandom() % 100 >= s && GameRandom() % 100 < pp) return 8;
        keeper.Add(PP::Touches, 1);
        return 2;
    }
    // Beaten pp times in s + pp + 1: with 66 and 10 that is 10 in 77, about 13 in 100.
    if (GameRandom() % (s + pp + 1) > s) return 8;
    keeper.Add(PP::Touches, 1);
    if (GameRandom() % s >= pp && GameRandom() % 101 < keeper.Get(PP::Control)) return 0;
    // Outcome 3 needs the keeper to fail on control and on keeping, and cannot happen while
    // RestartType is 7.
    if (GameRandom() % 101 >= keeper.Get(PP::Control) && RestartType != 7 &&
        GameRandom() % 101 >= keeper.Get(PP::Keeping))
        return 3;
    return GameRandom() % s < pp ? 2 : 1;
}

// Looks through the whole squad whatever a man's status, so the slot found may belong to someone
// who has gone off; callers that need him playing must ask IsOnPitch.
int PredictGetFormationSlot(int side, int place) {
    for (int slot = 0; slot < PlayersPerSide; ++slot)
        if (SimSkill(side, slot, PP::FormationSlot) == place) return slot;
    return -1;
}

namespace roster_detail {

std::array<SideRoster, 2> rosters{};
bool kept = false;

// Makes one side's roster from the records: slots lists the men on the pitch in slot order, while
// placedSlots, entries, roles and depths run in parallel for those with a line-up entry. A man
// without an entry is still in slots and onPitch, and entry 0 is kept out of outfield.
void Build(int side) {
    SideRoster& r = rosters[static_cast<size_t>(side & 1)];
    const auto& players = PredictPlayers[static_cast<size_t>(side & 1)];
    const auto& tactics = PredictTactics[static_cast<size_t>(side & 1)];
    const int count = PlayersPerSide;
    r.count = 0;
    r.placed = 0;
    r.outfield = 0;
    r.onPitch = 0;
    for (int slot = 0; slot < count; ++slot) {
        const PredictPlayer& p = players[static_cast<size_t>(slot)];
        if (p.Get(PP::Filled) == 0 || p.Get(PP::Status) != kOnPitch) continue;
        r.onPitch |= 1u << slot;
        r.slots[static_cast<size_t>(r.count++)] = static_cast<int8_t>(slot);
        const int entry = p.Get(PP::LineUpSlot);
        if (entry < 0 || entry >= kStarters) continue;
        const PredictTactic& place = tactics[static_cast<size_t>(entry)];
        const auto k = static_cast<size_t>(r.placed++);
        r.placedSlots[k] = static_cast<int8_t>(slot);
        r.entries[k] = static_cast<int8_t>(entry);
        r.roles[k] = static_cast<uint8_t>(place.Get(PT::Role));
        r.depths[k] = static_cast<int16_t>(place.Get(PT::Y));
        if (entry >= 1) r.outfield |= 1u << slot;
    }
    r.inPosition = 0;
    for (int slot = 0; slot < kSlotsPerSide; ++slot)
        r.inPosition |= static_cast<uint32_t>(PlaysInPositionByRecords(side, slot)) << slot;
    // Each place gets the first slot that holds it.
    r.lineUp.fill(0xFF);
    for (int slot = count - 1; slot >= 0; --slot) {
        const int place = players[static_cast<size_t>(slot)].Get(PP::FormationSlot);
        if (place >= 0 && place < kStarters)
            r.lineUp[static_cast<size_t>(place)] = static_cast<uint8_t>(slot);
    }
    // A roster is marked fresh only while rosters are being kept; otherwise it is not offered for
    // reuse after this build.
    r.fresh = kept;
}

} // namespace roster_detail

// Rosters are marked stale whichever way the switch goes, so one built under the former setting is
// not taken for current.
void KeepRosters(bool keep) {
    roster_detail::kept = keep;
    MarkRostersStale();
    if (keep) CopyPlayerLanes();
}

std::array<int32_t, 2 * kSlotsPerSide> PlayerCounterLoads{};

void CountCounterLoads() {
    for (size_t side = 0; side < 2; ++side)
        for (size_t slot = 0; slot < kSlotsPerSide; ++slot)
            PlayerCounterLoads[side * kSlotsPerSide + slot] = CounterLoad(PredictPlayers[side][slot]);
}

PlayerLaneCopies PlayerLanes{};

namespace {
// Writes each field of kLaneFields to an array of its own, at the man's flat index: slot 3 of side
// 1 lands at kSlotsPerSide + 3.
template <size_t... K> void CopyLanesOf(const PredictPlayer& p, size_t at, std::index_sequence<K...>) {
    ((PlayerLanes.field[K][at] = p.Get(PP::kLaneFields[K])), ...);
}
} // namespace

void CopyPlayerLanes() {
    CountCounterLoads();
    for (size_t side = 0; side < 2; ++side)
        for (size_t slot = 0; slot < kSlotsPerSide; ++slot)
            CopyLanesOf(PredictPlayers[side][slot], side * kSlotsPerSide + slot,
                        std::make_index_sequence<PP::kLaneFields.size()>{});
}

void FillLineUp(int side, std::array<uint8_t, kStarters>& lineUp) {
    lineUp = RosterOf(side).lineUp;
}

// Fills the line-up and counts the places whose holder is on the pitch. An empty place, 0xFF, is
// turned back into -1 for the check and does not count.
int PredictGetLineUp(int side, std::array<uint8_t, kStarters>& lineUp) {
    FillLineUp(side, lineUp);
    int onPitch = 0;
    for (const uint8_t slot : lineUp)
        if (IsOnPitch(side, slot == 0xFF ? -1 : slot)) ++onPitch;
    return onPitch;
}

// Trades formation place, position, home place and line-up entry, but not status or times, which
// MakeSubstitution sets itself.
void SwapPlayerPlaces(int side, int a, int b) {
    PredictPlayer& pa = SimPlayer(side, a);
    PredictPlayer& pb = SimPlayer(side, b);
    for (const PP::F f : {PP::FormationSlot, PP::PosX, PP::PosY, PP::HomeX, PP::HomeY, PP::LineUpSlot}) {
        const int32_t va = pa.Get(f);
        pa.Set(f, pb.Get(f));
        pb.Set(f, va);
    }
    MarkRostersStale();
}

void PredictSetCornerTaker(int side, int slot) {
    SimSide(side).Set(PS::CornerTaker, slot);
}
void PredictSetFreeKickTaker(int side, int slot) {
    SimSide(side).Set(PS::FreeKickTaker, slot);
}
void PredictSetDirectFreeKickTaker(int side, int slot) {
    SimSide(side).Set(PS::DirectFreeKickTaker, slot);
}
void PredictSetPenaltyTaker(int side, int slot) {
    SimSide(side).Set(PS::PenaltyTaker, slot);
}
void PredictSetCaptain(int side, int slot) {
    SimSide(side).Set(PS::Captain, slot);
}

int PredictPickBestPasser(int side) {
    return PickBest(side, PP::Passing, true);
}

int PredictPickBestDeadBall(int side) {
    return PickBest(side, PP::Deadball, true);
}

// Unlike the takers, the captain may be the keeper or a man playing on hurt.
int PredictPickCaptain(int side) {
    return PickBest(side, PP::Leadership, false);
}

// Call it once the man is off the pitch: the new takers are picked from those still on it, so he
// could otherwise be chosen again. It also clears the out-of-move marks of both sides.
void PickRetakers(int side, int slot) {
    ClearOutOfMove();
    PredictSide& s = SimSide(side);
    if (s.Get(PS::PenaltyTaker) == slot) s.Set(PS::PenaltyTaker, PredictPickPenaltyTaker(side, 0));
    if (s.Get(PS::DirectFreeKickTaker) == slot) s.Set(PS::DirectFreeKickTaker, PredictPickBestDeadBall(side));
    if (s.Get(PS::FreeKickTaker) == slot) s.Set(PS::FreeKickTaker, PredictPickBestPasser(side));
    if (s.Get(PS::CornerTaker) == slot) s.Set(PS::CornerTaker, PredictPickBestPasser(side));
}

// The line-up entry is saved before it is wiped, for the substitute to inherit, and the status is
// changed before a new captain is picked, so that the leaving man cannot be named again. His
// formation place stays with him until a substitution swaps it.
void TakePlayerOff(int side, int slot, int status) {
    PredictPlayer& p = SimPlayer(side, slot);
    LastPlayerOff = PackSideSlot(side, slot);
    LeftLineUpSlot = static_cast<uint8_t>(p.Get(PP::LineUpSlot));
    p.Set(PP::Status, status);
    p.Set(PP::TimeOff, MatchMinute);
    p.Set(PP::LineUpSlot, -1);
    MarkRostersStale();
    if (SimSide(side).Get(PS::Captain) == slot) SimSide(side).Set(PS::Captain, PredictPickCaptain(side));
    if (Shown()) ++StoppageTime;
}

// The man must already have the sent-off status: he is counted too, and the count gives his entry,
// so the second dismissal goes to entry 1. Dismissals beyond the list's length are not recorded.
void ListSendingOff(int side, int slot) {
    int sentOff = 0;
    for (int k = 0; k < PlayersPerSide; ++k)
        if (IsFilledSlot(side, k) && SimSkill(side, k, PP::Status) == kSentOff) ++sentOff;
    if (sentOff < 1 || sentOff > kDismissalEntries) return;
    uint8_t* entry = SimSide(side).DismissalEntry(sentOff - 1);
    entry[0] = static_cast<uint8_t>(slot);
    entry[1] = static_cast<uint8_t>(std::max<int>(1, MatchMinute));
    entry[2] = static_cast<uint8_t>(MatchEventNumber & 0xFF);
}

// Card 1 adds up, so a second one makes the state 2 while the minute stays that of the first. Card
// 3 sets the state to 3 outright. Taking the man off is left to the caller.
void GiveCard(int side, int slot, int card) {
    PredictPlayer& p = SimPlayer(side, slot);
    if (card == 1) {
        p.Set(PP::CardState, p.Get(PP::CardState) + 1);
        if (p.Get(PP::CardState) == 1) p.Set(PP::CardMinute, MatchMinute);
    } else if (card == 3) {
        p.Set(PP::CardState, 3);
    }
}

// Brings n on for f; with the allowance used up nothing changes.
void MakeSubstitution(int side, int n, int f) {
    PredictSide& s = SimSide(side);
    if (s.Get(PS::SubstitutionsUsed) >= kMaxSubstitutions) return;
    SwapPlayerPlaces(side, n, f);
    PredictPlayer& on = SimPlayer(side, n);
    PredictPlayer& off = SimPlayer(side, f);
    on.Set(PP::Status, kOnPitch);
    // The swap passes on f's own entry, which is already -1 if TakePlayerOff dealt with him first,
    // so the entry saved from the last man taken off is used.
    on.Set(PP::LineUpSlot, static_cast<int8_t>(LeftLineUpSlot));
    on.Set(PP::TimeOn, MatchMinute);
    // A man already carried off stays carried off.
    if (off.Get(PP::Status) == kOnPitch) off.Set(PP::Status, kSubstituted);
    off.Set(PP::LineUpSlot, -1);
    off.Set(PP::TimeOff, MatchMinute);
    MarkRostersStale();
    s.Add(PS::SubstitutionsUsed, 1);
}

// Scores the bench by the weights for the leaving man's type and gives the best, the first among
// equals, or -1 with no change left or nobody scoring above 0.
int PickSubstitute(int side, int f) {
    if (SimSide(side).Get(PS::SubstitutionsUsed) >= kMaxSubstitutions) return -1;
    const int row = SimSkill(side, f, PP::PlayerType);
    // The saved entry is an unsigned byte, so the cast turns 0xFF back into -1. Without a valid
    // entry the flank falls to 2, which brings no foot penalty.
    const int entry = static_cast<int8_t>(LeftLineUpSlot);
    const int flank =
        entry >= 0 && entry < kStarters
            ? PredictTactics[static_cast<size_t>(side & 1)][static_cast<size_t>(entry)].Get(PT::Flank)
            : 2;
    int best = -1, bestScore = 0;
    for (int slot = 0; slot < PlayersPerSide; ++slot) {
        if (!IsFilledSlot(side, slot) || SimSkill(side, slot, PP::Status) != kOnBench) continue;
        int score = Weighted(side, slot, row);
        const int foot = SimSkill(side, slot, PP::Foot);
        // A one-footed man on the other flank is worth half.
        if ((flank < 2 && foot == 2) || ((flank == 3 || flank == 4) && foot == 1)) score = score * 50 / 100;
        if (score > bestScore) {
            best = slot;
            bestScore = score;
        }
    }
    return best;
}

// Expects f to have been taken off already, since the choice and the change both use
// LeftLineUpSlot. With no substitute available the side plays on a man short.
void SubstitutePlayer(int side, int f) {
    if (Shown()) GoLive();
    const int n = PickSubstitute(side, f);
    PredictSide& s = SimSide(side);
    if (n >= 0) {
        Commentate("0230", kChangeLineKind, s.TeamName());
        Commentate("0231", kChangeLineKind, SimPlayer(side, f).Name, SimPlayer(side, n).Name);
        MakeSubstitution(side, n, f);
    }
    // The count is made afresh whether or not someone came on. A man who left without a
    // replacement still holds his formation place, so he is found here but not counted.
    int onPitch = 0;
    const int keeper = PredictGetFormationSlot(side, 0);
    if (IsFilledSlot(side, keeper)) {
        s.Set(PS::Keeper, keeper);
        SimPlayer(side, keeper).Set(PP::PlayedInGoal, 1);
        if (IsOnPitch(side, keeper)) onPitch = 1;
    }
    for (int place = 1; place < kStarters; ++place) {
        const int slot = PredictGetFormationSlot(side, place);
        if (!IsFilledSlot(side, slot)) continue;
        SimPlayer(side, slot).Set(PP::PlayedOutfield, 1);
        if (IsOnPitch(side, slot)) ++onPitch;
    }
    s.Set(PS::OnPitch, onPitch);
    if (n < 0 && Shown()) {
        Commentate("0232", kChangeLineKind);
        if (SimSkill(side, f, PP::InjuryState) == 2)
            Commentate("0233", kChangeLineKind, std::to_string(onPitch).c_str());
        else
            Commentate("0234", kChangeLineKind);
    }
    if (Shown()) {
        SetMatchFlag2(MF2::LiveCommentary, 0);
        SetMatchFlag2(MF2::RecordCommentary, 1);
        SetMatchFlag2(MF2::MoveStartMark, 1);
    }
}

// Gives the slot of the man to go in goal, and in *off the outfield man who made way, or -1 if
// there was no change. It does not set the side's Keeper; that is left to the caller.
int ReplaceGoalkeeper(int side, int* off) {
    *off = -1;
    int reserve = -1;
    if (SimSide(side).Get(PS::SubstitutionsUsed) < kMaxSubstitutions)
        for (int slot = 0; slot < PlayersPerSide && reserve < 0; ++slot)
            if (IsFilledSlot(side, slot) && SimSkill(side, slot, PP::Status) == kOnBench &&
                SimSkill(side, slot, PP::PlayerType) == 0)
                reserve = slot;
    int outfield = -1;
    // A forward makes way first, then a midfielder, then a defender.
    for (int type = 3; reserve >= 0 && outfield < 0 && type >= 1; --type) outfield = LeastOfType(side, type);
    // With no reserve keeper, no change left or nobody to make way, the man on the pitch with the
    // best keeping takes over, the first among equals; -1 if the pitch is empty.
    if (reserve < 0 || outfield < 0) {
        int best = -1;
        for (int slot = 0; slot < PlayersPerSide; ++slot)
            if (IsOnPitch(side, slot) &&
                (best < 0 || SimSkill(side, slot, PP::Keeping) > SimSkill(side, best, PP::Keeping)))
                best = slot;
        if (best >= 0)
            Commentate("0236", kChangeLineKind, SimPlayer(side, best).Name, SimSide(side).TeamName());
        return best;
    }
    *off = outfield;
    Commentate("0230", kChangeLineKind, SimSide(side).TeamName());
    Commentate("0235", kChangeLineKind, SimPlayer(side, outfield).Name, SimPlayer(side, reserve).Name);
    MakeSubstitution(side, reserve, outfield);
    return reserve;
}

int MaySubstituteForOldInjury(int side, int slot) {
    return SimSide(side).Get(PS::SubstitutionsUsed) < kMaxSubstitutions &&
                   SimSkill(side, slot, PP::OldInjury) != 0
               ? 1
               : 0;
}

void UpdateTiredness() {
    const int players = PlayersPerSide;
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < players; ++slot) {
            PredictPlayer& p = SimPlayer(side, slot);
            if (p.Get(PP::Filled) == 0 || p.Get(PP::Status) != kOnPitch) continue;
            UpdatePlayerTiredness(p, CounterLoad(p));
        }
}

// A change that would leave the range 0 to 100 is dropped whole, not cut short: spirit 98 with +5
// stays at 98.
void AddSpirit(int side, int slot, int delta) {
    PredictPlayer& p = SimPlayer(side, slot);
    const int spirit = p.Get(PP::Spirit) + delta;
    if (spirit >= 0 && spirit <= 100) p.Set(PP::Spirit, spirit);
}

// Each unit of delta is worth 5 points to the whole squad, bench included, or 7 when the captain
// is the keeper.
void AddTeamSpirit(int side, int delta) {
    const PredictSide& s = SimSide(side);
    const int each = delta * (s.Get(PS::Captain) == s.Get(PS::Keeper) ? 7 : 5);
    for (int slot = 0; slot < PlayersPerSide; ++slot)
        if (IsFilledSlot(side, slot)) AddSpirit(side, slot, each);
}

// The side given is the scoring one. Goals are read as they stand, so the urgency of both sides
// follows the score at the time of the call.
void AfterGoalMorale(int side) {
    const int o = Other(side);
    PredictSide& s = SimSide(side);
    if (BallHolder >= 0 && BallHolder == s.Get(PS::Captain)) {
        // With an outfield captain holding the ball, a forward lifts his side by 5, a midfielder
        // by 10 and a defender by 15.
        const int type = SimSkill(side, BallHolder, PP::PlayerType);
        const int b = type == 3 ? 1 : (type == 2 ? 2 : 3);
        const int each = b * (s.Get(PS::Captain) == s.Get(PS::Keeper) ? 7 : 5);
        for (int slot = 0; slot < PlayersPerSide; ++slot)
            if (IsFilledSlot(side, slot)) AddSpirit(side, slot, each);
    }
    const int own = s.Get(PS::Goals);
    const int other = SimSide(o).Get(PS::Goals);
    for (int slot = 0; slot < PlayersPerSide; ++slot) {
        if (!IsFilledSlot(side, slot)) continue;
        PredictPlayer& p = SimPlayer(side, slot);
        if (own >= other)
            p.Set(PP::Urgency, 50);
        else if (other - own == 2 && p.Get(PP::Spirit) > 50)
            p.Set(PP::Urgency, p.Get(PP::Spirit));
    }
    // Negative when the conceding side is behind. One down, urgency goes halfway from 50 to
    // spirit, so 70 gives 60 and 30 gives 40; two down it equals spirit. Four or more down, or
    // three down with spirit of 50 or less, it stays as it was.
    const int diff = other - own;
    for (int slot = 0; slot < PlayersPerSide; ++slot) {
        if (!IsFilledSlot(o, slot)) continue;
        PredictPlayer& p = SimPlayer(o, slot);
        const int spirit = p.Get(PP::Spirit);
        if (diff >= 0)
            p.Set(PP::Urgency, 50);
        else if (diff == -1)
            p.Set(PP::Urgency, (spirit - 50) / 2 + 50);
        else if (diff == -2)
            p.Set(PP::Urgency, spirit);
        else if (diff == -3 && spirit > 50)
            p.Set(PP::Urgency, 50);
    }
}

// A key move can be noted first and credited later: a call with a slot stores man and kind, and a
// later one with slot -1 and credit set pays out what is stored. Kind 2, for instance, adds to
// KeyCrosses; kinds 6 and 7 have no counter but can still lift the side if the man is captain.
void NoteKeyMove(int side, int slot, int kind, int credit) {
    if (slot != -1) KeyMove = PackSideSlot(side, slot) | (static_cast<uint32_t>(kind & 7) << 8);
    const int keySlot = PackedSlot(KeyMove);
    if (credit == 0 || keySlot == -1) return;
    static constexpr PP::F kCounters[6] = {PP::KeyPasses,  PP::KeyRuns,          PP::KeyCrosses,
                                           PP::KeyTackles, PP::KeyInterceptions, PP::KeyClearances};
    const int keySide = PackedSide(KeyMove);
    const int keyKind = KeyMoveKind();
    if (keyKind < 6) SimPlayer(keySide, keySlot).Add(kCounters[keyKind], 1);
    if (SimSide(keySide).Get(PS::Captain) == keySlot) AddTeamSpirit(keySide, 1);
}

// The list takes a fixed number of entries and the count stops there, though morale and the event
// number still move on. The third byte is the saving keeper's slot, or 0xFF when the ball was not
// saved.
void RecordMissedPenalty(int side, int slot, int reason) {
    const int o = Other(side);
    PredictSide& s = SimSide(side);
    const bool saved = MatchFlag(MF::PenaltySaved) != 0;
    const int count = s.Get(PS::MissedPenalties);
    if (count < kMissedPenaltyEntries) {
        uint8_t* entry = s.MissedPenaltyEntry(count);
        entry[0] = static_cast<uint8_t>(slot);
        entry[1] = static_cast<uint8_t>(std::max<int>(1, MatchMinute));
        entry[2] = saved ? static_cast<uint8_t>(KeeperOf(o)) : 0xFF;
        entry[3] = 0;
        s.Set(PS::MissedPenalties, count + 1);
    }
    // A save lifts the keeper's whole side by 3, or 7 if he is captain, and costs the taker 3. An
    // unsaved miss costs him the same, except for reason 7.
    if (saved) {
        const PredictSide& other = SimSide(o);
        const int lift = other.Get(PS::Keeper) == other.Get(PS::Captain) ? 7 : 3;
        for (int k = 0; k < PlayersPerSide; ++k)
            if (IsFilledSlot(o, k)) AddSpirit(o, k, lift);
        AddSpirit(side, slot, -3);
    } else if (reason != 7) {
        AddSpirit(side, slot, -3);
    }
    if (MatchFlag(MF::TickerMatch) != 0) LogScoreFlash(5, side, slot);
    ++MatchEventNumber;
}

const char* SideNameText(int side) {
    return SimSide(side).TeamName();
}

const char* PlayerNameText(int side, int slot) {
    return SimPlayer(side, slot).Name;
}

// Works in tenths of a percent to round to the nearest: 2 of 3 gives 666 + 5 = 671, so 67. Halves
// go up on both sides, so 1 and 7 give 13 and 88, which add up to 101.
int PossessionPercentOf(int side) {
    const int own = SimSide(side).Get(PS::Possession);
    const int other = SimSide(Other(side)).Get(PS::Possession);
    if (own + other == 0) return 50;
    return (own * 1000 / (own + other) + 5) / 10;
}

// Looks at the latest missed penalty and the latest goal of kind 3 in the side's list; at minute
// 50 either counts from minute 47 on.
int PenaltyIncidentRecently(int side, int minute) {
    PredictSide& s = SimSide(side);
    if (s.Get(PS::PenaltiesAwarded) <= 0) return 0;
    const int missed = s.Get(PS::MissedPenalties);
    if (missed > 0 && s.MissedPenaltyEntry(missed - 1)[1] >= minute - 3) return 1;
    // The list is walked from its end, so the first match is the latest such goal and an older one
    // need not be tried.
    for (int g = kGoalListEntries - 1; g >= 0; --g) {
        const uint8_t* entry = s.GoalEntry(g);
        if (entry[0] == 0xFF || entry[2] != 3) continue;
        return entry[1] >= minute - 3 ? 1 : 0;
    }
    return 0;
}

int PickInjuryType(int severity, int foulKind) {
    // A single knock gives severity 0: the lightest row.
    const size_t row = static_cast<size_t>(std::clamp(severity, 1, 7) - 1);
    const bool tableB = Shown() ? foulKind == 5 || foulKind == 7 : GameRandom() % 15 == 0;
    // Blanks are drawn again, so the filled entries of a row stay equally likely: severity 5 in
    // table A gives 12 or 13, half the time each.
    for (;;) {
        const int type = tableB ? InjuryTableB[row][static_cast<size_t>(GameRandom() % 2)]
                                : InjuryTableA[row][static_cast<size_t>(GameRandom() % 4)];
        if (type >= 0) return type;
    }
}

int SeriousFouls(int side, int slot) {
    return SimSkill(side, slot, PP::DirtyFouls) + SimSkill(side, slot, PP::CynicalFouls);
}

int MinorFouls(int side, int slot) {
    return SimSkill(side, slot, PP::UnnecessaryFouls1) + SimSkill(side, slot, PP::UnnecessaryFouls2) +
           SimSkill(side, slot, PP::OtherFouls);
}

void ClearOutOfMove() {
    for (auto& side : PredictPlayers)
        for (PredictPlayer& p : side) p.Set(PP::OutOfMove, 0);
}
