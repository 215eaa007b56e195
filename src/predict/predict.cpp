/*
 * Holds the shared state of the match being played and starts a match. PlayMatch clears that
 * state, finds out whether the current manager's club takes part, and runs either the watched
 * match or the quiet simulation. There is one set of globals, so two matches cannot be played side
 * by side. Small accessors read and write the numbers packed into the flag words.
 */
#include "predict/predict.h"

#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/humanclub.h"
#include "predict/matchops.h"
#include "predict/quietcontest.h"
#include "predict/quietmatch.h"
#include "predict/shootout.h"
#include "predict/sides.h"
#include "predict/watchedmatch.h"

uint8_t PlayersPerSide = kStarters;
std::array<std::array<PredictPlayer, kSlotsPerSide>, 2> PredictPlayers{};
std::array<PredictSide, 2> PredictSides{};

uint32_t MatchFlags = 0;
uint32_t MatchFlags2 = 0;

uint8_t MatchMinute = 0;
uint8_t PeriodEndMinute = 46;
uint8_t StoppageTime = 0;
uint8_t MatchCompetitionCode = 0;
int16_t BallX = 25;
int16_t BallY = 30;
int16_t PrevBallX = 25;
int16_t PrevBallY = 30;
int8_t BallHalf = -1;
int16_t PassLength = 20;
int8_t BallHolder = -1;
uint8_t PrevHolder = static_cast<uint8_t>(PackSideSlot(0, -1));
uint8_t BallState = 0;
uint8_t RestartType = 0;
uint32_t MatchConditions = 0;
int16_t MatchEventNumber = 0;
// ResetMatchState does not assign this or TickerMatchCount, so its own assignments leave both as
// they were when a new match starts.
int16_t ScoreFlashCount = 0;
uint8_t TickerMatchCount = 0;
uint8_t MatchOutcome = kOutcomeUndecided;
uint32_t KeyMove = PackSideSlot(0, -1);
uint32_t LastPlayerOff = PackSideSlot(0, -1);
uint8_t LeftLineUpSlot = 0xFF;
int16_t MatchHumanClub = kHumanClubNotLooked;

namespace {

constexpr int kMinutePaceBit = MF::MinutePace;
constexpr uint32_t kMinutePaceMask = 3u << kMinutePaceBit;
constexpr uint32_t kInjuryCountMask = 7u;
// MatchFlags bits the end of a match keeps for the screens.
constexpr uint32_t kKeptAtEnd = (1u << 1) | (0x1Fu << 4) | (1u << 18) | (1u << 19) | (1u << 21) | (1u << 26) |
                                (1u << 29) | (1u << 30) | (1u << 31);

} // namespace

int MinutePace() {
    return static_cast<int>((MatchFlags & kMinutePaceMask) >> kMinutePaceBit);
}

void SetMinutePace(int pace) {
    // Only two bits are stored, so a pace outside 0 to 3 wraps: 5 is kept as 1. The neighbouring
    // flags are untouched.
    MatchFlags =
        (MatchFlags & ~kMinutePaceMask) | ((static_cast<uint32_t>(pace) << kMinutePaceBit) & kMinutePaceMask);
}

int MatchInjuryCount() {
    return static_cast<int>(MatchFlags2 & kInjuryCountMask);
}

void SetMatchInjuryCount(int count) {
    // Three bits hold 0 to 7; a count of 8 would be stored as 0.
    MatchFlags2 = (MatchFlags2 & ~kInjuryCountMask) | (static_cast<uint32_t>(count) & kInjuryCountMask);
}

int RefereeValue(int k) {
    // Four values of four bits each, the lowest first: with conditions 0x4321, k = 2 gives 3. k
    // wraps at 4, so 5 reads the same value as 1.
    return static_cast<int>((MatchConditions >> (4 * (k & 3))) & 15u);
}

// Repeats the starting values given to the globals above; a change to one of those has to be made
// here too, or the first match would differ from later ones.
void ResetMatchState() {
    PlayersPerSide = kStarters;
    for (auto& side : PredictPlayers) side.fill(PredictPlayer{});
    PredictSides.fill(PredictSide{});
    ResetPredictTactics();
    MatchFlags = 0;
    MatchFlags2 = 0;
    MatchMinute = 0;
    PeriodEndMinute = 46;
    StoppageTime = 0;
    MatchCompetitionCode = 0;
    BallX = PrevBallX = 25;
    BallY = PrevBallY = 30;
    BallHalf = -1;
    PassLength = 20;
    BallHolder = -1;
    PrevHolder = static_cast<uint8_t>(PackSideSlot(0, -1));
    BallState = 0;
    RestartType = 0;
    MatchConditions = 0;
    MatchEventNumber = 0;
    MatchOutcome = kOutcomeUndecided;
    KeyMove = PackSideSlot(0, -1);
    LastPlayerOff = PackSideSlot(0, -1);
    LeftLineUpSlot = 0xFF;
    DeliveryKind = 0;
    ResetShootOutState();
    ResetQuietMatchState();
    PressedButton = -1;
    ClearMatchResult();
}

void ResetMatchScreenState() {
    PressedButton = -1;
    SetMatchFlag(MF::MinutePace, 1);
    SetMatchFlag2(MF2::LateEventHidden, 0);
    MatchFlags &= kKeptAtEnd;
}

int16_t PlayMatch(int16_t home, int16_t away, int16_t code, int16_t extraTime, int16_t goldenGoal,
                  int16_t penalties, int16_t ticker) {
    // Comes before the flags are set, because it clears both flag words whole.
    ResetMatchState();
    MatchEventNumber = 0;
    SetMatchFlag(MF::HumanPlays, 0);
    SetMatchFlag(MF::TickerMatch, ticker != 0);
    SetMatchFlag(MF::Shown, 0);
    const int16_t human = TBX_FindHumanClub(CurrentManager);
    // A negative club number means no human club, and must not be matched against home or away. A
    // kCompSpecial match stays quiet even when the manager's club plays in it.
    if (code != kCompSpecial && human >= 0 && (human == home || human == away)) {
        SetMatchFlag(MF::HumanPlays, 1);
        SetMatchFlag(MF::Shown, 1);
        SetMatchFlag(MF::HumanAway, human != home);
    }
    // Nobody changes managers during a match, so its set-up need not look again.
    MatchHumanClub = human;
    int16_t result;
    if (MatchFlag(MF::Shown) != 0) {
        SetMatchFlag2(MF2::QuietMatch, 0);
        result = PlayWatchedMatch(home, away, code, extraTime, goldenGoal, penalties, ticker);
    } else {
        SetMatchFlag2(MF2::QuietMatch, 1);
        result = SimulateMatch(home, away, code, extraTime, goldenGoal, penalties, ticker);
    }
    // Forgets the stored club, so that after the match HumanClubOfMatch looks it up afresh for
    // whoever is then the manager.
    MatchHumanClub = kHumanClubNotLooked;
    return result;
}

int16_t HumanClubOfMatch() {
    return MatchHumanClub != kHumanClubNotLooked ? MatchHumanClub : TBX_FindHumanClub(CurrentManager);
}
