#include "menus/livematch.h"

#include <algorithm>
#include <cstring>

#include "database/bitfield.h"
#include "database/handover.h"
#include "menus/gfx_gen.h"
#include "mq/sim/matchresult.h"
#include "mq/sim/matchstate.h"
#include "platform/debug.h"
#include "predict/predict.h"

std::array<TacticRecord, 2> MatchTactics{};
uint16_t TextMatchLive = 0;

namespace {

TacticRecord g_tacticCopy{};

constexpr int kRatingBase = 45;
constexpr int kLeadBonus = 5;
constexpr int kActivityScale = 95;
constexpr int kStepsPerMinute = 333;

const MatchPlayerRecord& Figure(int16_t side, int16_t slot) {
    return MatchPlayer[static_cast<size_t>(FigureOf(side & 1, slot & 15))];
}

void Put16(uint8_t* at, int value) {
    StoreU16(at, static_cast<uint32_t>(value));
}

// The 3D match's passes and tackles are shown 3.8 times larger; a byte holds at most 255 of them.
int Scaled(int count) {
    return count + count * 280 / 100;
}
uint8_t Saturated(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

void PutBits(uint8_t* at, uint32_t mask, uint32_t value) {
    *at = static_cast<uint8_t>((*at & ~mask) | (value & mask));
}

void FillFromFigure(uint8_t* b, int16_t side, int16_t slot) {
    uint32_t mostOpenPlay = 1, mostPressing = 1, mostPicks = 1;
    for (int k = 0; k < kPlayerFigures; ++k) {
        const MatchPlayerStats& s = MatchPlayer[static_cast<size_t>(k)].Stats;
        mostOpenPlay = std::max(mostOpenPlay, s.OpenPlaySteps);
        mostPressing = std::max(mostPressing, s.PressingSteps);
        mostPicks = std::max<uint32_t>(mostPicks, s.ChaserPicks);
    }
    const auto figure = static_cast<int16_t>(FigureOf(side & 1, slot & 15));
    const MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
    const MatchPlayerStats& s = f.Stats;
    const auto share = [](uint32_t value, uint32_t most) {
        return static_cast<int>(static_cast<uint64_t>(value) * kActivityScale / most);
    };
    Put16(b + 0, f.PlayerId);
    Put16(b + 2, f.Fatigue);
    Put16(b + 4, share(s.OpenPlaySteps, mostOpenPlay));
    Put16(b + 6, share(s.PressingSteps, mostPressing));
    Put16(b + 8, share(s.ChaserPicks, mostPicks));
    Put16(b + 10, Football_GetMatchRating(static_cast<int16_t>(MatchState.MatchOver), figure));
    Put16(b + 12, s.Touches); // a count, never negative
    const uint16_t key[7] = {s.Assists,    s.KeyPasses,        s.KeyRuns,      s.KeyCrosses,
                             s.KeyTackles, s.KeyInterceptions, s.KeyClearances};
    for (size_t k = 0; k < 7; ++k) b[14 + k] = static_cast<uint8_t>(key[k]);
    Put16(b + 21, s.PassesReceived);
    b[23] = static_cast<uint8_t>(s.TimesTackled);
    b[24] = static_cast<uint8_t>(s.PassesReceived);
    b[25] = static_cast<uint8_t>(s.SetPieceCrossesReceived);
    b[26] = static_cast<uint8_t>(s.OpenPlayCrossesReceived);
    b[27] = static_cast<uint8_t>(s.GoodTouches);
    b[28] = static_cast<uint8_t>((100 - f.Control) * s.PassesReceived / 40);
    b[29] = static_cast<uint8_t>((100 - f.Composure) * s.PassesReceived / 40);
    b[30] = static_cast<uint8_t>(s.ShotsOnTarget);
    b[31] = static_cast<uint8_t>(s.Shots - s.ShotsOnTarget);
    b[32] = static_cast<uint8_t>(s.UnusedShotCounterA);
    b[33] = static_cast<uint8_t>(s.UnusedShotCounterB);
    b[34] = static_cast<uint8_t>(s.Goals);
    b[35] = static_cast<uint8_t>(s.SecondGoals);
    b[36] = static_cast<uint8_t>(s.OwnGoals);
    b[37] = Saturated(Scaled(s.PassesCompleted));
    b[38] = Saturated(Scaled(s.PassesMade) - b[37]);
    const uint16_t runs[6] = {s.Interceptions, s.ProgressiveRuns, s.TacklesAvoided,
                              s.CrossesTried,  s.UsefulCrosses,   s.CrossesBlind};
    for (size_t k = 0; k < 6; ++k) b[39 + k] = static_cast<uint8_t>(runs[k]);
    b[45] = Saturated(Scaled(s.TackleAttempts));
    b[46] = Saturated(Scaled(s.Tackles));
    const uint16_t rest[17] = {
        s.FoulsA,         s.FoulsB,        s.FoulsC,      s.FoulsD,  s.Handballs,
        s.Catches,        s.Parries,       s.Tips,        s.Fumbles, s.UnusedKeeperCounter,
        s.PenaltiesSaved, s.GoalsConceded, s.CrossesHeld, s.Punches, s.Clearances,
        s.CrossesFumbled, s.Mistakes};
    for (size_t k = 0; k < 17; ++k) b[47 + k] = static_cast<uint8_t>(rest[k]);
    Put16(b + 64, s.InjuryTime);
    Put16(b + 66, s.UnusedInjuryCounter);
    b[68] = static_cast<uint8_t>(s.FirstStep / kStepsPerMinute);
    b[69] = static_cast<uint8_t>(s.LastStep / kStepsPerMinute);
    PutBits(b + kStatsPlayedInGoal, 1, s.PlayedInGoal);
    PutBits(b + kStatsPlayedOutfield, 1, f.PlayedOutfield);
    const uint32_t card = f.SentOff != 0 ? 3u : static_cast<uint32_t>(f.Cautions & 3);
    PutBits(b + kStatsFlags, 0xC0, card << 6);
    // Bits 8-9 say injured when non-zero; an injury type's own low bits can be 0.
    PutBits(b + kStatsFlags + 1, 0x03, ResultInjury(figure) > 0 ? 1u : 0u);
}

} // namespace

void Football_LoadTeamTactic(int16_t side) {
    const uint8_t* team = GetTeamInfo(GetEnterGameInfo(), side);
    const auto tactic = static_cast<int16_t>(LoadU16(team + kTeamTactic));
    TacticRecord& live = MatchTactics[static_cast<size_t>(side & 1)];
    if (tactic >= 0 && tactic < kStandardTactics) {
        GetComputerTactics(live, tactic);
    } else if (tactic >= kStandardTactics && tactic <= kLastTacticNumber) {
        std::memcpy(live.data(),
                    team + kTeamCustomTactics +
                        kTacticRecordSize * static_cast<size_t>(tactic - kStandardTactics),
                    kTacticRecordSize);
    } else {
        FatalError("Football_LoadTeamTactic(): invalid tactic %d", tactic);
    }
}

TacticRecord* Football_CopyTeamTactic(int16_t side) {
    g_tacticCopy = MatchTactics[static_cast<size_t>(side & 1)];
    return &g_tacticCopy;
}

TacticRecord* Football_GetTeamTactic(int16_t side) {
    return &MatchTactics[static_cast<size_t>(side & 1)];
}

int16_t Football_GetMatchRating(int16_t bonusFlag, int16_t figure) {
    int bonus[2] = {0, 0};
    if (bonusFlag != 0) {
        if (MatchState.Goals[0] > MatchState.Goals[1]) bonus[0] = kLeadBonus;
        if (MatchState.Goals[0] < MatchState.Goals[1]) bonus[1] = kLeadBonus;
    }
    const MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
    if (f.Played == 0) return 0;
    if (f.Played < 0) return -1;
    const MatchPlayerStats& s = f.Stats;
    const int sum = kRatingBase + 2 * s.Assists + s.KeyPasses + s.KeyCrosses + s.KeyTackles +
                    s.KeyInterceptions + 3 * s.KeyRuns + 5 * s.KeyClearances + 2 * s.ShotsOnTarget -
                    (s.Shots - s.ShotsOnTarget) - 2 * s.UnusedShotCounterA - 3 * s.UnusedShotCounterB +
                    8 * s.Goals + 3 * s.SecondGoals - 4 * s.OwnGoals + s.PassesCompleted -
                    2 * (s.PassesMade - s.PassesCompleted) + s.Interceptions + 2 * s.TacklesAvoided +
                    3 * s.UsefulCrosses - 2 * s.CrossesBlind + 2 * s.Tackles - 2 * (s.FoulsA + s.FoulsB) -
                    4 * (s.FoulsC + s.FoulsD) - s.Handballs + 8 * s.Catches + 5 * (s.Parries + s.Tips) -
                    3 * s.Fumbles + 10 * s.PenaltiesSaved + 3 * s.CrossesHeld + s.Punches + s.Clearances -
                    3 * (s.CrossesFumbled + s.Mistakes) - s.BadTouches - s.Dribbles +
                    bonus[SideOf(figure) & 1];
    const auto rating = static_cast<int16_t>(sum); // the sum is kept in 16 bits
    if (rating < 10) return 10;
    if (rating > 120) return 99;
    if (rating > 100) return 98;
    if (rating > 97) return 97;
    return rating;
}

void Football_FillPlayerMatchStats(uint8_t* block, int16_t side, int16_t slot) {
    if (TextMatchLive != 0) {
        std::memcpy(block, SimPlayer(side, slot).Data.data() + kPlayerStatsBlock, kMatchStatsSize);
        return;
    }
    FillFromFigure(block, side, slot);
}

int16_t Football_HasPlayedOutfield(int16_t side, int16_t slot) {
    if (TextMatchLive != 0) return static_cast<int16_t>(SimPlayer(side, slot).Get(PP::PlayedOutfield));
    return static_cast<int16_t>(Figure(side, slot).PlayedOutfield);
}

int16_t Football_HasPlayedInGoal(int16_t side, int16_t slot) {
    if (TextMatchLive != 0) return SimPlayer(side, slot).Get(PP::PlayedInGoal) != 0 ? -1 : 0;
    return static_cast<int16_t>(Figure(side, slot).Stats.PlayedInGoal);
}
