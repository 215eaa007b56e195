/*
 * Reads and changes the teams of the running match through one set of calls, whichever engine is
 * playing it. While TextMatchLive is set, most calls go to the simulator's player and side
 * records; otherwise they go to the 3D match's figures and MatchState. Callers name a man by side
 * and slot, and the helpers at the top turn that into a 3D figure number where needed. The
 * shoot-out order exists only in the simulator, so without it those calls do nothing or give a
 * fixed answer. The single-figure readers, from match rating to experience, read the simulator's
 * record without asking which engine is live.
 */
#include "menus/livematch.h"

#include <algorithm>
#include <cstring>

#include "database/bitfield.h"
#include "database/handover.h"
#include "database/tactics.h"
#include "mq/sim/marking.h"
#include "mq/sim/matchresult.h"
#include "mq/sim/matchstate.h"
#include "platform/debug.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/shootout.h"

namespace {

// Shoot-out states of the simulator's players.
constexpr int kNotChosen = 0;
constexpr int kChosen = 1;
constexpr int kMissed = 2;
constexpr int kScored = 3;
// Orders are kept in four bits, so a kick order must lie in 1 .. 15; 0 means none.
constexpr int kOrderBits = 0x0F;
constexpr int kExperienceTop = 60;
constexpr int kPickedPositions = 10;
constexpr int kSubstitutionCounts = 4;

// Asked anew on each call, so nothing here remembers which engine is playing.
bool Sim() {
    return TextMatchLive != 0;
}

// The masks force any input into range instead of rejecting it: slot -1 becomes 15. A pick that
// found nobody must be caught before it is used as a slot.
int16_t Figure(int16_t side, int16_t slot) {
    return static_cast<int16_t>(FigureOf(side & 1, slot & 15));
}

MatchPlayerRecord& Fig(int16_t side, int16_t slot) {
    return MatchPlayer[static_cast<size_t>(Figure(side, slot))];
}

// Indexed by position and holding figure numbers that count through both sides. It is a reference,
// so a write through it would change the match.
std::array<int16_t, kSquadFigures>& Positions(int16_t side) {
    return MatchState.SlotFigure[static_cast<size_t>(side & 1)];
}

// Reads the field as a signed byte, so a stored 255 comes back as -1, the mark for no place.
int16_t SimByte(int16_t side, int16_t slot, PP::F f) {
    return static_cast<int8_t>(SimPlayer(side, slot).Get(f));
}

int ShootOutState(int16_t side, int16_t slot) {
    return SimPlayer(side, slot).Get(PP::ShootOutState);
}

int16_t Truth(bool b) {
    return b ? 1 : 0;
}

// The position (0 .. 15) whose entry is the figure, -1 when none.
int16_t PositionOfFigure(int16_t side, int16_t figure) {
    const auto& table = Positions(side);
    const auto at = std::find(table.begin(), table.end(), figure);
    return at == table.end() ? int16_t(-1) : static_cast<int16_t>(at - table.begin());
}

// The 3D pick: the first of the first ten positions with the highest skill above 0.
template <typename Skill> int16_t PickFigure(int16_t side, Skill skill) {
    int best = 0;
    int16_t slot = -1;
    for (int position = 0; position < kPickedPositions; ++position) {
        const int16_t figure = Positions(side)[static_cast<size_t>(position)];
        // Skips positions with no figure and figures outside the player range, which have no skill
        // to compare.
        if (figure < 0 || figure >= kPlayerFigures) continue;
        const int value = skill(MatchPlayer[static_cast<size_t>(figure)]);
        // Strictly greater, so the earlier position wins a tie: skills 12, 15, 15 give the second
        // man.
        if (value > best) {
            best = value;
            // The side is not masked here as it is in Positions, so it must be 0 or 1 or the slot
            // comes out wrong.
            slot = static_cast<int16_t>(figure - side * kSquadFigures);
        }
    }
    return slot;
}

// The simulator stores a role as a slot, the 3D match as a figure number, so the slot is converted
// only for the second.
bool IsRole(int16_t side, int16_t slot, PS::F simRole, const PerSide<int16_t>& figures) {
    if (Sim()) return SimSide(side).Get(simRole) == slot;
    return figures[static_cast<size_t>(side & 1)] == Figure(side, slot);
}

// The simulator's setter is passed in as a function, while the 3D role is written straight into
// the MatchState table passed by reference.
void SetRole(int16_t side, int16_t slot, void (*simSet)(int, int), PerSide<int16_t>& figures) {
    if (Sim()) {
        simSet(side, slot);
        return;
    }
    figures[static_cast<size_t>(side & 1)] = Figure(side, slot);
}

} // namespace

// ---- The shoot-out ----

int16_t Football_FindPenaltyTakerByOrder(int16_t side, const LiveLineUp& list, int16_t order) {
    // The answer is a place in the list, not a slot. With slots 4, 9, 7 in the list and order 1
    // held by slot 9, it is 1. Entries that are no valid slot are passed over, and order 0 would
    // match the first man who has none.
    if (!Sim()) return -1;
    for (int k = 0; k < kLineUpPlaces; ++k) {
        const uint8_t slot = list[static_cast<size_t>(k)];
        if (slot < kSlotsPerSide && SimPlayer(side, slot).Get(PP::ShootOutOrder) == order)
            return static_cast<int16_t>(k);
    }
    return -1;
}

int16_t Football_IsSuddenDeath() {
    return static_cast<int16_t>(MatchFlag(MF::SuddenDeath));
}

int16_t Football_GetPenaltyOrder(int16_t side, int16_t slot) {
    if (!Sim()) return 0;
    return static_cast<int16_t>(SimPlayer(side, slot).Get(PP::ShootOutOrder));
}

void Football_SelectPenaltyTaker(int16_t side, int16_t slot, int16_t order) {
    if (!Sim()) return;
    const int state = ShootOutState(side, slot);
    // A man who has taken his kick keeps his result and his order.
    if (state == kMissed || state == kScored) return;
    PredictPlayer& p = SimPlayer(side, slot);
    // Order 0 takes the choice back and clears the order with it.
    p.Set(PP::ShootOutState, order > 0 ? kChosen : kNotChosen);
    p.Set(PP::ShootOutOrder, order & kOrderBits);
}

void Football_UnselectPenaltyTaker(int16_t side, int16_t slot) {
    if (!Sim()) return;
    PredictPlayer& p = SimPlayer(side, slot);
    // Read before it is cleared below, since the others are moved up by comparison with it.
    const int old = p.Get(PP::ShootOutOrder);
    // Set whatever the state was, so unlike selecting this also wipes a miss or a goal. Ask
    // Football_HasTakenPenalty first where the result must stay.
    p.Set(PP::ShootOutState, kNotChosen);
    p.Set(PP::ShootOutOrder, 0);
    // In sudden death the other orders are left alone, and a man without an order leaves no gap to
    // close.
    if (Football_IsSuddenDeath() != 0 || old <= 0) return;
    for (int16_t k = 0; k < kStarters; ++k) {
        const int order = SimPlayer(side, k).Get(PP::ShootOutOrder);
        // Closes the gap: with orders 1, 2, 3, 4, removing 2 turns 3 into 2 and 4 into 3. Men
        // whose kick is already taken are not moved.
        if (ShootOutState(side, k) == kChosen && order > old)
            Football_SelectPenaltyTaker(side, k, static_cast<int16_t>(order - 1));
    }
}

int16_t Football_HasTakenPenalty(int16_t side, int16_t slot) {
    if (!Sim()) return 0;
    const int state = ShootOutState(side, slot);
    return Truth(state == kMissed || state == kScored);
}

int16_t Football_MissedPenalty(int16_t side, int16_t slot) {
    // Outside the simulator this and the next two all answer 1, while Football_HasTakenPenalty
    // answers 0. They tell men apart only when the simulator is live.
    return Sim() ? Truth(ShootOutState(side, slot) == kMissed) : 1;
}

int16_t Football_ScoredPenalty(int16_t side, int16_t slot) {
    return Sim() ? Truth(ShootOutState(side, slot) == kScored) : 1;
}

int16_t Football_IsPenaltyTakerSelected(int16_t side, int16_t slot) {
    return Sim() ? Truth(ShootOutState(side, slot) == kChosen) : 1;
}

// ---- Figures ----

int16_t Football_GetPlayerMatchRating(int16_t side, int16_t slot) {
    // Not passed through SimByte, so a value of 200 would stay 200 instead of turning into -56.
    // Tiredness is read the same way.
    return static_cast<int16_t>(SimPlayer(side, slot).Get(PP::MatchRating));
}
int16_t Football_GetPlayerSpirit(int16_t side, int16_t slot) {
    return SimByte(side, slot, PP::Spirit);
}
int16_t Football_GetPlayerDeadball(int16_t side, int16_t slot) {
    return SimByte(side, slot, PP::Deadball);
}
int16_t Football_GetPlayerPower(int16_t side, int16_t slot) {
    return SimByte(side, slot, PP::Power);
}
int16_t Football_GetPlayerComposure(int16_t side, int16_t slot) {
    return SimByte(side, slot, PP::Composure);
}
int16_t Football_GetPlayerShooting(int16_t side, int16_t slot) {
    return SimByte(side, slot, PP::Shooting);
}
int16_t Football_GetPlayerShirt(int16_t side, int16_t slot) {
    return SimByte(side, slot, PP::Shirt);
}
int16_t Football_GetPlayerTiredness(int16_t side, int16_t slot) {
    return static_cast<int16_t>(SimPlayer(side, slot).Get(PP::Tiredness));
}
int16_t Football_GetPlayerExperiencePercent(int16_t side, int16_t slot) {
    // Multiplied before dividing to keep the precision: 45 of 60 gives 75, and 50 gives 83.
    return static_cast<int16_t>(SimByte(side, slot, PP::Experience) * 100 / kExperienceTop);
}

int16_t Football_GetLineUp(int16_t side, LiveLineUp& list) {
    if (Sim()) return static_cast<int16_t>(PredictGetLineUp(side, list));
    int16_t onPitch = 0;
    for (int place = 0; place < kLineUpPlaces; ++place) {
        const int16_t figure = Positions(side)[static_cast<size_t>(place)];
        // An empty position still gets an entry: figure -1 on side 0 becomes 255, which the slot
        // test in Football_FindPenaltyTakerByOrder passes over.
        list[static_cast<size_t>(place)] = static_cast<uint8_t>(figure - side * kSquadFigures);
        // Only men on the pitch are counted, yet one who is off keeps his entry in the list. The
        // result is therefore not the number of filled places.
        if (figure >= 0 && figure < kPlayerFigures && MatchPlayer[static_cast<size_t>(figure)].OffPitch == 0)
            ++onPitch;
    }
    return onPitch;
}

// ---- Set pieces and the captain ----

void Football_SetCornerTaker(int16_t side, int16_t slot) {
    SetRole(side, slot, PredictSetCornerTaker, MatchState.CornerTakerFig);
}
// The 3D match has one free-kick taker for both kinds of free kick.
void Football_SetFreeKickTaker(int16_t side, int16_t slot) {
    SetRole(side, slot, PredictSetFreeKickTaker, MatchState.FreeKickTakerFig);
}
void Football_SetDirectFreeKickTaker(int16_t side, int16_t slot) {
    // In the 3D match this writes the same entry as Football_SetFreeKickTaker, so the later of the
    // two calls decides both.
    SetRole(side, slot, PredictSetDirectFreeKickTaker, MatchState.FreeKickTakerFig);
}
void Football_SetPenaltyTaker(int16_t side, int16_t slot) {
    SetRole(side, slot, PredictSetPenaltyTaker, MatchState.PenaltyTakerFig);
}
void Football_SetCaptain(int16_t side, int16_t slot) {
    SetRole(side, slot, PredictSetCaptain, MatchState.CaptainFig);
}

int16_t Football_IsCornerTaker(int16_t side, int16_t slot) {
    return Truth(IsRole(side, slot, PS::CornerTaker, MatchState.CornerTakerFig));
}
int16_t Football_IsFreeKickTaker(int16_t side, int16_t slot) {
    return Truth(IsRole(side, slot, PS::FreeKickTaker, MatchState.FreeKickTakerFig));
}
int16_t Football_IsDirectFreeKickTaker(int16_t side, int16_t slot) {
    // Gives the same answer as Football_IsFreeKickTaker in the 3D match, where one figure holds
    // both roles.
    return Truth(IsRole(side, slot, PS::DirectFreeKickTaker, MatchState.FreeKickTakerFig));
}
int16_t Football_IsPenaltyTaker(int16_t side, int16_t slot) {
    return Truth(IsRole(side, slot, PS::PenaltyTaker, MatchState.PenaltyTakerFig));
}
int16_t Football_IsCaptain(int16_t side, int16_t slot) {
    return Truth(IsRole(side, slot, PS::Captain, MatchState.CaptainFig));
}

int16_t Football_PickFreeKickTaker(int16_t side) {
    if (Sim()) return static_cast<int16_t>(PredictPickBestPasser(side));
    // The 3D picks give -1 when nobody has a skill above 0.
    return PickFigure(side, [](const MatchPlayerRecord& f) { return int(f.Passing); });
}
int16_t Football_PickDirectFreeKickTaker(int16_t side) {
    if (Sim()) return static_cast<int16_t>(PredictPickBestDeadBall(side));
    // Passing decides here too, so both free-kick picks name the same man in the 3D match; the
    // simulator goes by dead-ball skill instead.
    return PickFigure(side, [](const MatchPlayerRecord& f) { return int(f.Passing); });
}
int16_t Football_PickPenaltyTaker(int16_t side) {
    if (Sim()) return static_cast<int16_t>(PredictPickPenaltyTaker(side, 0));
    return PickFigure(side, [](const MatchPlayerRecord& f) { return int(f.Composure); });
}
int16_t Football_PickCaptain(int16_t side) {
    if (Sim()) return static_cast<int16_t>(PredictPickCaptain(side));
    return PickFigure(side, [](const MatchPlayerRecord& f) { return int(f.Leadership); });
}

// ---- Changes of the team ----

void Football_SwapPlayers(int16_t side, int16_t a, int16_t b) {
    if (Sim()) {
        PredictPlayer& pa = SimPlayer(side, a);
        PredictPlayer& pb = SimPlayer(side, b);
        // Only the two places change hands; status, times and statistics stay with each man.
        // Swapping a man with himself changes nothing.
        for (const PP::F f : {PP::FormationSlot, PP::LineUpSlot}) {
            const int32_t va = pa.Get(f);
            pa.Set(f, pb.Get(f));
            pb.Set(f, va);
        }
        // Called once both records are complete, so a roster rebuilt from them cannot see half a
        // swap.
        MarkRostersStale();
        return;
    }
    SwapSlotFigures(side, a, b);
}

void Football_SubstitutePlayer(int16_t side, int16_t on, int16_t off) {
    // The side's pending request counts as answered in either engine.
    MatchState.ChangeRequest[static_cast<size_t>(side & 1)] = 0;
    if (Sim()) {
        PredictPlayer& in = SimPlayer(side, on);
        PredictPlayer& out = SimPlayer(side, off);
        // The formation places are exchanged, not copied, so that each still has one holder.
        // Football_GetPlayerInPosition ends the run when a position has none.
        const int32_t place = in.Get(PP::FormationSlot);
        in.Set(PP::FormationSlot, out.Get(PP::FormationSlot));
        out.Set(PP::FormationSlot, place);
        in.Set(PP::LineUpSlot, out.Get(PP::LineUpSlot));
        // The man going off leaves the line-up list altogether, while his replacement takes over
        // his place in it.
        out.Set(PP::LineUpSlot, -1);
        in.Set(PP::Status, kOnPitch);
        in.Set(PP::TimeOn, MatchMinute);
        // Must come before the status is overwritten. A man carried off in minute 60 and replaced
        // in minute 63 is no longer on the pitch, so 63 is not written as his time off.
        if (out.Get(PP::Status) == kOnPitch) out.Set(PP::TimeOff, MatchMinute);
        out.Set(PP::Status, kSubstituted);
        PredictSide& s = SimSide(side);
        s.Set(PS::SubstitutionsUsed, (s.Get(PS::SubstitutionsUsed) + 1) % kSubstitutionCounts);
        MarkRostersStale();
        return;
    }
    SubstituteFigure(side, on, off);
}

// ---- Status ----

int16_t Football_IsPlayerStretcheredOff(int16_t side, int16_t slot) {
    // Once replaced, a man no longer counts here, because the substitution changes his status to
    // kSubstituted. The 3D test below still counts him.
    if (Sim()) return Truth(SimPlayer(side, slot).Get(PP::Status) == kCarriedOff);
    const MatchPlayerRecord& f = Fig(side, slot);
    if (f.Injury == 0) return 0;
    // Replaced while hurt, or carried off and not yet replaced (the carrying off counts no taking
    // off): without the second a human side could never bring a man on for him.
    return Truth(f.TakenOff != 0 || (f.OffPitch != 0 && f.SentOff == 0 && f.OnBench == 0));
}

int16_t Football_IsPlayerOnBench(int16_t side, int16_t slot) {
    if (Sim()) return Truth(SimPlayer(side, slot).Get(PP::Status) == kOnBench);
    const MatchPlayerRecord& f = Fig(side, slot);
    // A man who has already played is not reported as on the bench, even with OnBench set.
    return Truth(f.OnBench != 0 && f.Played == 0);
}

int16_t Football_IsPlayerOnPitch(int16_t side, int16_t slot) {
    if (Sim()) return Truth(SimPlayer(side, slot).Get(PP::Status) == kOnPitch);
    return Truth(Fig(side, slot).OffPitch == 0);
}

void Football_FillPlayerMatchStats(uint8_t* block, int16_t side, int16_t slot) {
    if (Sim()) {
        // The caller's block must have room for kMatchStatsSize bytes. The simulator keeps the
        // statistics in one run inside the player's data, so they are copied as they stand.
        std::memcpy(block, SimPlayer(side, slot).Data.data() + kPlayerStatsBlock, kMatchStatsSize);
        return;
    }
    FillFigureMatchStats(block, side, slot);
}

int16_t Football_HasPlayedOutfield(int16_t side, int16_t slot) {
    if (Sim()) return static_cast<int16_t>(SimPlayer(side, slot).Get(PP::PlayedOutfield));
    return FigurePlayedOutfield(side, slot);
}

int16_t Football_HasPlayedInGoal(int16_t side, int16_t slot) {
    // Yes is -1 here, not 1, so test the answer against 0.
    if (Sim()) return SimPlayer(side, slot).Get(PP::PlayedInGoal) != 0 ? -1 : 0;
    return FigurePlayedInGoal(side, slot);
}

int16_t Football_HasPlayed(int16_t side, int16_t slot) {
    if (Sim()) {
        const PredictPlayer& p = SimPlayer(side, slot);
        return Truth(p.Get(PP::PlayedInGoal) != 0 || p.Get(PP::PlayedOutfield) != 0);
    }
    return Truth(Fig(side, slot).Played != 0);
}

const char* Football_GetPlayerName(int16_t side, int16_t slot) {
    // Hands out the record's own name, with no copy made here.
    if (Sim()) return SimPlayer(side, slot).Name;
    return Fig(side, slot).Name;
}

int16_t Football_GetSubstitutionsUsed(int16_t side) {
    if (Sim()) return static_cast<int16_t>(SimSide(side).Get(PS::SubstitutionsUsed));
    return MatchState.SubstitutionsMade[static_cast<size_t>(side & 1)];
}

int16_t Football_GetPlayerInPosition(int16_t side, int16_t position) {
    if (Sim()) {
        // The simulator has no table by position, so the slots are searched for the holder.
        for (int16_t slot = 0; slot < kSlotsPerSide; ++slot)
            if (SimByte(side, slot, PP::FormationSlot) == position) return slot;
        FatalError("Football_GetPlayerInPosition: No player in position %d\n", position);
    }
    // An empty position gives a negative number here, where the simulator's branch ends the run.
    return static_cast<int16_t>(Positions(side)[static_cast<size_t>(position & 15)] - side * kSquadFigures);
}

int16_t Football_GetPlayersPosition(int16_t side, int16_t slot) {
    if (Sim()) return SimByte(side, slot, PP::FormationSlot);
    // The reverse of Football_GetPlayerInPosition: the 3D table is searched for the man's figure,
    // and a man in no position ends the run.
    const int16_t position = PositionOfFigure(side, Figure(side, slot));
    if (position < 0) FatalError("Football_GetPlayersPosition: invalid watch game no %d\n", slot);
    return position;
}
