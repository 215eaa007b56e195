#include "mq/sim/skills.h"

#include <algorithm>
#include <array>

#include "database/bitfield.h"
#include "database/tactics.h"
#include "platform/random.h"

namespace {

constexpr int kLeftFlankBelow = 4;
constexpr int kRightFlankAbove = 11;
constexpr int kTiringBelow = 10;
constexpr int kMoraleLow = 30;
constexpr int kMoraleHigh = 99;
constexpr int8_t kFatigueTop = 127;

MatchPlayerRecord& Fig(int figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

// The skills that tire and that the score moves, in the order they are drawn for.
std::array<uint8_t*, 9> VaryingSkills(MatchPlayerRecord& f) {
    return {&f.Pace,    &f.Passing, &f.Shooting, &f.Tackling, &f.Heading,
            &f.Dribble, &f.Power,   &f.Agility,  &f.Stamina};
}

// One draw in four moves the skill: one up while below the ceiling, or one down while above the floor.
void MaybeRaise(uint8_t& skill) {
    const int draw = GameRandom() % 4;
    if (draw == 0 && skill < kMoraleHigh) ++skill;
}
void MaybeLower(uint8_t& skill) {
    const int draw = GameRandom() % 4;
    if (draw == 0 && skill > kMoraleLow) --skill;
}

// The captain steadies his side: true when the morale change is called off. Behind, a draw under his
// Leadership calls it off; ahead, one above it. A captain off the pitch draws nothing.
bool CaptainSteadies(int side, bool losing) {
    const int16_t captain = MatchState.CaptainFig[static_cast<size_t>(side)];
    if (captain < 0 || SideOf(captain) != side || !OnPitch(captain)) return false;
    const int draw = GameRandom() % 100;
    const int leadership = Fig(captain).Leadership;
    return losing ? draw < leadership : draw > leadership;
}

void VaryFigure(int figure) {
    MatchPlayerRecord& f = Fig(figure);
    const MatchStateRecord& m = MatchState;
    const int tired = GameRandom() % 200;
    if (tired > f.Stamina && OnPitch(figure) && f.Fatigue < f.Pace / 3) {
        if (f.Position != 0) SetFatigue(f, f.Fatigue + 1);
        for (uint8_t* skill : VaryingSkills(f))
            if (*skill > kTiringBelow) --*skill;
    }
    const int heart = GameRandom() % 100;
    if (heart <= f.Spirit || !OnPitch(figure)) return;
    const int side = SideOf(figure);
    const int16_t own = m.Goals[static_cast<size_t>(side)];
    const int16_t other = m.Goals[static_cast<size_t>(side ^ 1)];
    if (own == other) return;
    const bool losing = own < other;
    if (CaptainSteadies(side, losing)) return;
    for (uint8_t* skill : VaryingSkills(f)) {
        if (losing)
            MaybeLower(*skill);
        else
            MaybeRaise(*skill);
    }
    // Behind, a side fights harder; ahead, it eases off.
    if (losing) {
        MaybeRaise(f.Spirit);
        MaybeRaise(f.Aggression);
    } else {
        MaybeLower(f.Spirit);
        MaybeLower(f.Aggression);
    }
}

// A pending pass (from, to) is completed by this touch: its receiver plays it, or this figure plays it
// after its receiver did.
bool Completes(int8_t from, int8_t to, int16_t figure) {
    const int16_t last = MatchState.LastToucher;
    return from != -1 && ((from == last && to == figure) || to == last);
}

struct PendingPass {
    int8_t* from;
    int8_t* to;
    uint16_t MatchPlayerStats::*passerCount;
    uint16_t MatchPlayerStats::*receiverCount;
};

} // namespace

int16_t SkillDraw(int16_t skill, int16_t top) {
    if (skill <= 0 || top <= 0) return 0;
    const int draw = GameRandom() % (skill + 1);
    return static_cast<int16_t>(top - draw);
}

int16_t FootFactor(int16_t figure, int16_t value) {
    if (figure < 0 || figure >= kPlayerFigures) return value;
    const int side = SideOf(figure);
    const auto& slots = MatchState.SlotFigure[static_cast<size_t>(side)];
    // A tactic has 11 places; a figure in none of them (or in a bench slot) plays no flank.
    for (int slot = 0; slot < kTacticEntries; ++slot) {
        if (slots[static_cast<size_t>(slot)] != figure) continue;
        const TacticRecord& tactic = MatchTactics[static_cast<size_t>(side)];
        const auto lateral = static_cast<int16_t>(
            LoadU16(tactic.data() + kTacticEntrySize * static_cast<size_t>(slot) + kTacticRow));
        const MatchPlayerRecord& f = Fig(figure);
        const bool offFoot =
            (lateral < kLeftFlankBelow && f.Left != 1) || (lateral > kRightFlankAbove && f.Right != 1);
        return offFoot ? static_cast<int16_t>(value / 2 + 1) : value;
    }
    return value;
}

void VarySkills() {
    for (int k = 0; k < kPlayerFigures; ++k) VaryFigure(k);
}

void RecordTimeOnPitch(int16_t figure) {
    MatchPlayerStats& st = Fig(figure).Stats;
    // The match clock, so that minutes on the pitch run on across the periods.
    const uint32_t steps = MatchState.MatchClock;
    if (steps == 0) return;
    if (st.FirstStep == 0)
        st.FirstStep = steps;
    else
        st.LastStep = steps;
}

void RecordBallTouch(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    // A striking state records its strike after its touch.
    m.StrikeKind = 0;
    if (m.LastToucher != figure) CountUp(f.Stats.Touches);
    const PendingPass ground{&m.PassFrom, &m.PassTo, &MatchPlayerStats::PassesCompleted,
                             &MatchPlayerStats::PassesReceived};
    const PendingPass longPass{&m.LongPassFrom, &m.LongPassTo, &MatchPlayerStats::KeyPasses,
                               &MatchPlayerStats::SetPieceCrossesReceived};
    const PendingPass cross{&m.CrossFrom, &m.CrossTo, &MatchPlayerStats::KeyCrosses,
                            &MatchPlayerStats::OpenPlayCrossesReceived};
    bool settled = false;
    for (const PendingPass& p : {ground, longPass, cross}) {
        if (!Completes(*p.from, *p.to, figure)) continue;
        if (*p.from >= 0 && *p.from < kPlayerFigures) CountUp(Fig(*p.from).Stats.*p.passerCount);
        *p.from = -1;
        CountUp(f.Stats.*p.receiverCount);
        settled = true;
        break;
    }
    if (!settled) {
        for (const PendingPass& p : {longPass, cross, ground}) {
            if (*p.from == -1 || *p.to == figure) continue;
            // His own place and side: the contact step calls this outside any figure's handler.
            if (InOwnPenaltyArea(f.X, f.Y, SideOf(figure))) CountUp(f.Stats.KeyInterceptions);
            *p.from = -1;
            CountUp(f.Stats.Interceptions);
            break;
        }
    }
    const bool keeper = IsGoalkeeper(figure);
    if (m.ShotFrom != -1 && !keeper && m.ShotFrom != figure) m.ShotFrom = -1;
    m.LastToucher = figure;
}

bool InOwnPenaltyArea(int32_t x, int32_t y, int side) {
    const PitchGeometryRecord& g = PitchGeometry;
    const bool depth = side == MatchState.OpeningSide ? y < g.BoxTopY : y > g.BoxBottomY;
    return depth && g.BoxLeftX < x && x < g.BoxRightX;
}

int16_t CountOwnBoxTouch(int16_t figure) {
    MatchPlayerRecord& f = Fig(figure);
    if (!InOwnPenaltyArea(f.X, f.Y, SideOf(figure))) return 0;
    CountUp(f.Stats.KeyClearances);
    return 1;
}

void CountOwnBoxTackle(int16_t figure) {
    const MatchStateRecord& m = MatchState;
    if (InOwnPenaltyArea(m.CurrentX, m.CurrentY, m.CurrentTeam)) CountUp(Fig(figure).Stats.KeyTackles);
}

void SetFatigue(MatchPlayerRecord& f, int32_t value) {
    f.Fatigue = static_cast<int8_t>(std::clamp<int32_t>(value, 0, kFatigueTop));
}
