#include "predict/quietcontest.h"

#include <algorithm>
#include <bit>

#include "platform/random.h"
#include "predict/bytelanes.h"
#include "predict/matchops.h"
#include "predict/quietattack.h"
#include "predict/quietreferee.h"
#include "predict/sides.h"

std::array<std::array<uint16_t, 6>, 2> DefenceLineStart{};

namespace {

constexpr int kPlayOn = 10;
constexpr int kMaxAdvance = 3;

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
// the line changes from phase to phase, so it is worked out with selects rather than branches. The
// men of the line as bits by their index in the roster.
[[gnu::always_inline]] inline uint32_t PlaceLineMembers(const SideRoster& roster, int side, int line) {
    auto& players = PredictPlayers[static_cast<size_t>(side & 1)];
    const int placed = roster.placed;
    alignas(16) std::array<int16_t, kSlotsPerSide> ys;
    const uint32_t inLine = LineMembers(roster, line, BallY, ys);
    // PosY has no lanes and no weight: Set is one store.
#pragma GCC unroll 4
    for (int k = 0; k < placed; ++k) {
        const auto at = static_cast<size_t>(k);
        players[static_cast<size_t>(roster.placedSlots[at])].Set(PP::PosY, ys[at]);
    }
    return inLine;
}

// The line in slot order, for a phase that walks it as a list.
LineOfSide PlaceLine(int side, int line) {
    LineOfSide l;
    const SideRoster& roster = RosterOf(side);
    int size = 0;
    for (uint32_t members = PlaceLineMembers(roster, side, line); members != 0; members &= members - 1) {
        const auto k = static_cast<size_t>(std::countr_zero(members));
        l.slots[static_cast<size_t>(size)] = roster.placedSlots[k];
        l.entries[static_cast<size_t>(size)] = roster.entries[k];
        ++size;
    }
    l.size = size;
    return l;
}

bool Chance(int percent) {
    return GameRandom() % 100 < percent;
}

// Three (or two) rolls against the foul value, each drawn only while the others hold; looked at
// before they are taken, as in the challenge. Spelt out roll by roll: every roll shares the range, and
// the rolls stay in registers.
template <int kCount> bool FoulRolls(int tackle, int aggression) {
    static_assert(kCount == 2 || kCount == 3);
    const GameRandomAhead<kCount> rolls;
    const int range = 2 * tackle + aggression + 1;
    const bool first = DrawRemainder(rolls.Peek(0), range) < aggression;
    const bool second = DrawRemainder(rolls.Peek(1), range) < aggression;
    bool all = first & second;
    if constexpr (kCount == 3) all = all & (DrawRemainder(rolls.Peek(2), range) < aggression);
    // The first roll that fails is the last drawn; counted rather than branched to, as nothing foretells
    // which roll fails.
    if constexpr (kCount == 3)
        rolls.Take(1 + static_cast<int>(first) + static_cast<int>(first & second));
    else
        rolls.Take(1 + static_cast<int>(first));
    return all;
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
    const SideRoster& defenders = RosterOf(d);
    const uint32_t line = PlaceLineMembers(defenders, d, n);
    const int players = PlayersPerSide;
    // The men of the line not yet challenged as bits by slot, and the men of each place: a challenge
    // takes the place off the line.
    uint32_t open = 0;
    std::array<uint32_t, kStarters> slotsOfPlace{};
    std::array<int8_t, kSlotsPerSide> placeOfSlot{};
    for (uint32_t m = line; m != 0; m &= m - 1) {
        const auto k = static_cast<size_t>(std::countr_zero(m));
        const int slot = defenders.placedSlots[k];
        const int place = defenders.entries[k];
        open |= 1u << slot;
        slotsOfPlace[static_cast<size_t>(place)] |= 1u << slot;
        placeOfSlot[static_cast<size_t>(slot)] = static_cast<int8_t>(place);
    }
    // What no challenge changes, once a phase: who plays in position, as the rosters keep it.
    const SideRoster& attackers = RosterOf(a);
    const uint32_t defendersInPosition = defenders.inPosition;
    const uint32_t attackersInPosition = attackers.inPosition;
    const bool shortHanded = SimSide(d).Get(PS::OnPitch) < kStarters;

    // The men who carried, in slot order.
    for (uint32_t m = CarrierMembers(attackers, r.Carries); m != 0; m &= m - 1) {
        const auto k = static_cast<size_t>(std::countr_zero(m));
        const int i = attackers.placedSlots[k];
        const int carries = r.Carries[static_cast<size_t>(attackers.entries[k])];
        PredictPlayer& carrier = SimPlayer(a, i);
        const int pace = Fresh(a, i, carrier.Get(PP::Pace));
        // Nothing of the carrier changes while he is challenged.
        const int agility = carrier.Get(PP::Agility);
        int dribble = carrier.Get(PP::Dribble);
        if (((attackersInPosition >> (i & 15)) & 1u) == 0)
            dribble -= dribble * ((105 - carrier.Get(PP::Control)) * 30 + 850) / 10000;
        const bool calmer = shortHanded || ZoneForSide(a, carrier.Get(PP::PosX), carrier.Get(PP::PosY)) == 4;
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
            // The carrier's lead in pace, or 0: by the sign's mask, as either is as likely.
            const int lead = pace - defenderPace;
            const int edge = lead & ~(lead >> 31);
            challenger.Add(PP::TackleAttempts, 1);
            challenger.Add(PP::WorkDone, 50);
            const int tackling = challenger.Get(PP::Tackling);
            int tackle = ((defendersInPosition >> q) & 1u) != 0
                             ? tackling
                             : MisplacedSkill(tackling, challenger.Get(PP::Experience));
            tackle = tackle * (challenger.Get(PP::Urgency) - 50) / 50 -
                     challenger.Get(PP::Tiredness) * tackle / 60 + tackle;
            tackle = std::max(1, tackle);
            // The second roll is drawn only when the first fails; both are looked at before either
            // is taken, so that nothing waits on the first.
            const GameRandomAhead<2> rolls;
            const bool wonFirst = DrawRemainder(rolls.Peek(0), agility + edge + tackle + 1) < tackle;
            const bool wonSecond = DrawRemainder(rolls.Peek(1), dribble + edge + tackle + 1) < tackle;
            rolls.Take(2 - static_cast<int>(wonFirst));
            const bool won = wonFirst | wonSecond;
            int aggression = challenger.Get(PP::Aggression);
            if (calmer || challenger.Get(PP::CardState) == 1) {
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
