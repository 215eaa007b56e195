#include "predict/quietcontest.h"

#include <algorithm>
#include <bit>

#include "platform/random.h"
#include "predict/matchops.h"
#include "predict/quietattack.h"
#include "predict/quietreferee.h"
#include "predict/sides.h"

std::array<std::array<uint16_t, 6>, 2> DefenceLineStart{};

namespace {

constexpr int kPlayOn = 10;
constexpr int kMaxAdvance = 3;
// The roles of each line: the lowest and the highest.
constexpr std::array<std::array<int, 2>, 6> kLineRoles = {{{0, 1}, {0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 5}}};

int EntryOf(int side, int slot) {
    const int entry = SimSkill(side, slot, PP::LineUpSlot);
    return entry >= 0 && entry < kStarters ? entry : -1;
}

// The men of a side's line on the pitch in slot order with their PredictTactics entries; worked out
// once a phase. Only the first size of each are set.
struct LineOfSide {
    std::array<int8_t, kSlotsPerSide> slots;
    std::array<int8_t, kSlotsPerSide> entries;
    int size = 0;
};

bool RoleInLine(int role, int line) {
    const auto& roles = kLineRoles[static_cast<size_t>(line)];
    return role >= roles[0] && role <= roles[1];
}

// The players of the line meet the ball; the others stand at the depth of their places. Who is of
// the line changes from phase to phase, so it is worked out with selects rather than branches.
LineOfSide PlaceLine(int side, int line) {
    LineOfSide l;
    const SideRoster& roster = RosterOf(side);
    auto& players = PredictPlayers[static_cast<size_t>(side & 1)];
    const auto& roles = kLineRoles[static_cast<size_t>(line)];
    const auto lowRole = static_cast<unsigned>(roles[0]);
    const auto roleSpan = static_cast<unsigned>(roles[1] - roles[0]);
    const int placed = roster.placed;
    const int ballY = BallY;
#if defined(__SSE2__)
    // Who of each place is of the line and where he stands, all sixteen places at once.
    const __m128i zero = _mm_setzero_si128();
    const __m128i roleBytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(roster.roles.data()));
    const __m128i below = _mm_set1_epi16(static_cast<int16_t>(lowRole - 1));
    const __m128i above = _mm_set1_epi16(static_cast<int16_t>(lowRole + roleSpan + 1));
    const __m128i ball = _mm_set1_epi16(static_cast<int16_t>(ballY));
    alignas(16) std::array<int16_t, kSlotsPerSide> ys;
    const auto half = [&](__m128i roles16, size_t first) __attribute__((always_inline)) {
        const __m128i in = _mm_and_si128(_mm_cmpgt_epi16(roles16, below), _mm_cmplt_epi16(roles16, above));
        const __m128i depths =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(roster.depths.data() + first));
        _mm_store_si128(reinterpret_cast<__m128i*>(ys.data() + first),
                        _mm_or_si128(_mm_and_si128(in, ball), _mm_andnot_si128(in, depths)));
        return in;
    };
    const __m128i inLow = half(_mm_unpacklo_epi8(roleBytes, zero), 0);
    const __m128i inHigh = half(_mm_unpackhi_epi8(roleBytes, zero), 8);
    const auto inLine = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(inLow, inHigh)));
    int size = 0;
    for (int k = 0; k < placed; ++k) {
        const auto at = static_cast<size_t>(k);
        const int slot = roster.placedSlots[at];
        // Written at the next free place either way; only a man of the line keeps it.
        l.slots[static_cast<size_t>(size)] = static_cast<int8_t>(slot);
        l.entries[static_cast<size_t>(size)] = roster.entries[at];
        size += static_cast<int>((inLine >> k) & 1u);
        players[static_cast<size_t>(slot)].Set(PP::PosY, ys[at]);
    }
#else
    // In a local: the record's byte stores could otherwise alias it.
    int size = 0;
    for (int k = 0; k < placed; ++k) {
        const auto at = static_cast<size_t>(k);
        const int slot = roster.placedSlots[at];
        const int inLine = static_cast<unsigned>(roster.roles[at]) - lowRole <= roleSpan ? 1 : 0;
        // Written at the next free place either way; only a man of the line keeps it.
        l.slots[static_cast<size_t>(size)] = static_cast<int8_t>(slot);
        l.entries[static_cast<size_t>(size)] = roster.entries[at];
        size += inLine;
        const int depth = roster.depths[at];
        players[static_cast<size_t>(slot)].Set(PP::PosY, depth + ((ballY - depth) & -inLine));
    }
#endif
    l.size = size;
    return l;
}

bool Chance(int percent) {
    return GameRandom() % 100 < percent;
}

// Three (or two) rolls against the foul value, each drawn only while the others hold; looked at
// before they are taken, as in the challenge.
template <int kCount> bool FoulRolls(int tackle, int aggression) {
    const GameRandomAhead<kCount> rolls;
    const int range = 2 * tackle + aggression + 1;
    int held = 0;
    bool holding = true;
    for (int k = 0; k < kCount; ++k) {
        holding = holding & (Remainder(rolls.Peek(k), range) < aggression);
        held += holding ? 1 : 0;
    }
    // The first roll that fails is the last drawn.
    rolls.Take(held < kCount ? held + 1 : kCount);
    return held == kCount;
}

} // namespace

void ResetContestState() {
    for (auto& side : DefenceLineStart) side.fill(0);
}

int InLine(int side, int slot, int line) {
    if (line < 0 || line > 5 || !IsFilledSlot(side, slot)) return 0;
    const int entry = EntryOf(side, slot);
    if (entry < 0) return 0;
    return RoleInLine(PredictTactics[static_cast<size_t>(side & 1)][static_cast<size_t>(entry)].Get(PT::Role),
                      line)
               ? 1
               : 0;
}

void QuietAttackPhase(int a, int n, ContestRecord& r) {
    const int16_t advance = r.Advance;
    r = ContestRecord{};
    r.Advance = advance;
    const LineOfSide line = PlaceLine(a, n);
    const int count = line.size;
    if (count == 0) return;
    // Each man of the line holds the ball in turn and nothing on the way looks at who holds it.
    SetBallHolders(a, line.slots.data(), count);
    // Nobody of the other side moves while this line plays, and nothing a man of it does changes
    // what the next one's choice looks at.
    OffsideLine offside(1 - a);
    const LineRunChoices shared = LineRunChoicesOf(a, BallY, offside);
    // The outfield men on the pitch as bits by slot; no place changes hands while the line plays.
    const SideRoster& roster = RosterOf(a);
    const uint32_t outfield = roster.outfield;
    // The counts in locals: the records' byte stores could otherwise alias them.
    int passesMade = 0, visionPasses = 0, passesLost = 0, receptionsLost = 0;
    for (int k = 0; k < count; ++k) {
        const int p = line.slots[static_cast<size_t>(k)];
        PredictPlayer& passer = SimPlayer(a, p);
        const RunChoice run = RunChoiceInLine(a, p, shared, offside);
        passer.Add(PP::Touches, 1);
        if (DrawRunChoice(run) == 1) {
            ++r.Carries[static_cast<size_t>(line.entries[static_cast<size_t>(k)])];
            continue;
        }
        const int e = Misplaced(a, p, Fresh(a, p, passer.Get(PP::Passing)));
        if (static_cast<int>(UnsignedDraw() % 125u) >= e + 25) {
            passer.Add(PP::PoorPasses, 1);
            if (static_cast<int>(UnsignedDraw() % 100u) >= e) ++passesLost;
            continue;
        }
        passer.Add(PP::CompletedPasses, 1);
        ++passesMade;
        if (static_cast<int>(UnsignedDraw() % 100u) < passer.Get(PP::Vision)) ++visionPasses;
        // PickOutfieldTeamMateIn over the kept line-up; a drawn team-mate is an outfield man on the
        // pitch, so only the fallback needs the checks.
        int t = DrawTeamMate(roster.lineUp, outfield & ~(1u << p));
        if (t < 0) {
            t = AnyOutfieldOnPitch(a, p);
            // With no other outfield player on the pitch the pass finds nobody to lose it.
            if (t == p || !IsOnPitch(a, t) || EntryOf(a, t) < 1) continue;
        }
        PredictPlayer& receiver = SimPlayer(a, t);
        receiver.Add(PP::Touches, 1);
        receiver.Add(PP::Challenged, 1);
        if (ControlsBall(a, t) != 0) {
            receiver.Add(PP::ControlKept, 1);
        } else {
            receiver.Add(PP::CaughtInPossession, 1);
            ++receptionsLost;
        }
        if (Hesitates(a, t) != 0) {
            receiver.Add(PP::LostControl, 1);
            ++receptionsLost;
        }
    }
    r.PassesMade = static_cast<int16_t>(passesMade);
    r.VisionPasses = static_cast<int16_t>(visionPasses);
    r.PassesLost = static_cast<int16_t>(passesLost);
    r.ReceptionsLost = static_cast<int16_t>(receptionsLost);
}

int QuietDefencePhase(int d, int n, ContestRecord& r) {
    const int a = 1 - d;
    // The counts in locals: the records' byte stores could otherwise alias them.
    int carriesThrough = 0, challengesWon = 0;
    int fouler = -1, victim = -1, foulKind = 0;
    int s = DefenceLineStart[static_cast<size_t>(d)][static_cast<size_t>(n)];
    const LineOfSide line = PlaceLine(d, n);
    const int players = PlayersPerSide;
    // The men of the line not yet challenged as bits by slot, and the men of each place: a challenge
    // takes the place off the line.
    uint32_t open = 0;
    std::array<uint32_t, kStarters> slotsOfPlace{};
    std::array<int8_t, kSlotsPerSide> placeOfSlot{};
    for (int k = 0; k < line.size; ++k) {
        const int slot = line.slots[static_cast<size_t>(k)];
        const int place = line.entries[static_cast<size_t>(k)];
        open |= 1u << slot;
        slotsOfPlace[static_cast<size_t>(place)] |= 1u << slot;
        placeOfSlot[static_cast<size_t>(slot)] = static_cast<int8_t>(place);
    }

    // The men who carried, in slot order: who did is anybody's guess, so they are listed with selects.
    const SideRoster& attackers = RosterOf(a);
    std::array<int8_t, kSlotsPerSide> carriers;
    int carrierCount = 0;
    for (int k = 0; k < attackers.placed; ++k) {
        carriers[static_cast<size_t>(carrierCount)] = static_cast<int8_t>(k);
        carrierCount += r.Carries[static_cast<size_t>(attackers.entries[static_cast<size_t>(k)])] > 0 ? 1 : 0;
    }
    for (int m = 0; m < carrierCount; ++m) {
        const auto k = static_cast<size_t>(carriers[static_cast<size_t>(m)]);
        const int i = attackers.placedSlots[k];
        const int carries = r.Carries[static_cast<size_t>(attackers.entries[k])];
        PredictPlayer& carrier = SimPlayer(a, i);
        const int pace = Fresh(a, i, carrier.Get(PP::Pace));
        for (int c = 0; c < carries; ++c) {
            if (s >= players) s = 0;
            // The first man of the line not yet challenged, from slot s on and round again.
            const uint32_t ahead = open & (~0u << s);
            const uint32_t candidates = ahead != 0 ? ahead : open;
            if (candidates == 0) {
                carrier.Add(PP::KeptPossession, 1);
                carrier.Add(PP::ProgressiveRuns, 1);
                carrier.Add(PP::WorkDone, 80);
                ++carriesThrough;
                continue;
            }
            const int q = std::countr_zero(candidates);
            s = q + 1;
            open &= ~slotsOfPlace[static_cast<size_t>(placeOfSlot[static_cast<size_t>(q)])];
            PredictPlayer& challenger = SimPlayer(d, q);
            const int defenderPace = Fresh(d, q, challenger.Get(PP::Pace));
            const int edge = defenderPace < pace ? pace - defenderPace : 0;
            challenger.Add(PP::TackleAttempts, 1);
            challenger.Add(PP::WorkDone, 50);
            int tackle = Misplaced(d, q, challenger.Get(PP::Tackling));
            tackle = tackle * (challenger.Get(PP::Urgency) - 50) / 50 -
                     challenger.Get(PP::Tiredness) * tackle / 60 + tackle;
            tackle = std::max(1, tackle);
            int dribble = carrier.Get(PP::Dribble);
            if (PlaysInPosition(a, i) == 0)
                dribble -= dribble * ((105 - carrier.Get(PP::Control)) * 30 + 850) / 10000;
            // The second roll is drawn only when the first fails; both are looked at before either
            // is taken, so that nothing waits on the first.
            const GameRandomAhead<2> rolls;
            const bool wonFirst =
                Remainder(rolls.Peek(0), carrier.Get(PP::Agility) + edge + tackle + 1) < tackle;
            const bool wonSecond = Remainder(rolls.Peek(1), dribble + edge + tackle + 1) < tackle;
            rolls.Take(wonFirst ? 1 : 2);
            const bool won = wonFirst | wonSecond;
            int aggression = challenger.Get(PP::Aggression);
            if (ZoneForSide(a, carrier.Get(PP::PosX), carrier.Get(PP::PosY)) == 4 ||
                challenger.Get(PP::CardState) == 1 || SimSide(d).Get(PS::OnPitch) < kStarters) {
                aggression /= 2;
                if (Chance(challenger.Get(PP::Intelligence))) aggression /= 2;
            }
            if (FoulRolls<3>(tackle, aggression)) {
                // Only the first foul of a step is judged.
                if (fouler < 0) {
                    fouler = q;
                    victim = i;
                    foulKind = won && FoulRolls<2>(tackle, aggression) ? 3 : 1;
                }
                continue;
            }
            if (won) {
                QuietDuelOutcome(a, i, q, 2);
                ++challengesWon;
            } else {
                QuietDuelOutcome(a, i, q, 1);
                carrier.Add(PP::ProgressiveRuns, 1);
                carrier.Add(PP::WorkDone, 80);
                ++carriesThrough;
            }
        }
    }
    DefenceLineStart[static_cast<size_t>(d)][static_cast<size_t>(n)] = static_cast<uint16_t>(s);

    r.CarriesThrough = static_cast<int16_t>(carriesThrough);
    r.ChallengesWon = static_cast<int16_t>(challengesWon);
    r.Advance = r.CarriesThrough > 0 ? static_cast<int16_t>(std::min<int>(r.CarriesThrough, kMaxAdvance)) : 1;
    if (r.Advance < kMaxAdvance && r.VisionPasses > r.PassesLost)
        r.Advance = r.VisionPasses - r.PassesLost > 1 ? 3 : 2;
    if (fouler < 0) return kPlayOn;
    const int result = QuietJudgeFoul(ZoneForSide(a, BallX, BallY), foulKind, d, fouler, victim);
    QuietHurtPlayer(a, victim, foulKind, fouler);
    return result;
}
