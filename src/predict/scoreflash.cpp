/*
 * Packs one match event, with the score and competition around it, into the next free record of
 * the day's table. LogScoreFlash reads the running match as it stands, so a goal must already be
 * counted for its record to show the new score. ScoreFlashCount is both the next index and the
 * number of records in use. Logging a late event can also draw from the game's random numbers and
 * set a match flag.
 */
#include "predict/scoreflash.h"

#include "database/fixturetable.h"
#include "database/funcs.h"
#include "platform/random.h"
#include "predict/predict.h"

std::array<ScoreFlashRecord, kScoreFlashRecords> ScoreFlashes{};

namespace {

// All ones in the 19 bits of the Player field.
constexpr uint32_t kNoPlayer = (1u << 19) - 1;
constexpr int kLastMinuteNormalTime = 86;
constexpr int kLastMinuteExtraTime = 116;

} // namespace

int HideInjuryInTicker(int side, int slot) {
    const int type = SimPlayer(side, slot).Get(PP::InjuryType);
    return type == 14 || type == 25 || type == 36 ? 0 : 1;
}

void LogScoreFlash(int kind, int side, int slot) {
    if (ScoreFlashCount < 0 || ScoreFlashCount >= kScoreFlashRecords) return;
    using namespace ScoreFlashBits;
    ScoreFlashRecord& r = ScoreFlashes[static_cast<size_t>(ScoreFlashCount)];
    const int other = 1 - (side & 1);
    const PredictSide& own = SimSide(side);
    const PredictSide& them = SimSide(other);
    const int code = MatchCompetitionCode;
    Write(r, Kind, static_cast<uint32_t>(kind));
    Write(r, Club, static_cast<uint32_t>(own.Get(PS::Club)));
    Write(r, Goals, static_cast<uint32_t>(own.Get(PS::Goals)));
    // Shows the minute being played, counted from 1, but never reaches the period's end by adding
    // one: with an end of 45, minute 30 is written as 31 and minute 44 stays 44.
    const int minute = MatchMinute + 1 >= PeriodEndMinute ? MatchMinute : MatchMinute + 1;
    Write(r, Minute, static_cast<uint32_t>(minute));
    Write(r, Event, static_cast<uint32_t>(MatchEventNumber));
    Write(r, Side, static_cast<uint32_t>(side));
    uint32_t player = kNoPlayer;
    if (slot >= 0) {
        // The slot of an own goal belongs to the side that conceded it, not to the side credited.
        const int of = kind == static_cast<int>(ScoreFlashKind::OwnGoal) ? other : side;
        player = static_cast<uint32_t>(SimPlayer(of, slot).Get(PP::PlayerId));
    }
    Write(r, Player, player);
    Write(r, Special, code == kCompSpecial ? 1u : 0u);
    Write(r, OtherClub, static_cast<uint32_t>(them.Get(PS::Club)));
    Write(r, OtherGoals, static_cast<uint32_t>(them.Get(PS::Goals)));
    Write(r, Competition, static_cast<uint32_t>(code));
    Write(r, FirstLegGoals, static_cast<uint32_t>(own.Get(PS::FirstLegGoals)));
    Write(r, OtherFirstLegGoals, static_cast<uint32_t>(them.Get(PS::FirstLegGoals)));
    Write(r, ShootOutGoals, static_cast<uint32_t>(own.Get(PS::ShootOutGoals)));
    Write(r, OtherShootOutGoals, static_cast<uint32_t>(them.Get(PS::ShootOutGoals)));
    const bool league = code <= kCompPlayOffFinal;
    // The division is taken from side 0's club, whichever side the event is about.
    Write(r, Division, league ? static_cast<uint32_t>(TBX_GetClubDivision(SimSide(0).Get(PS::Club))) : 0u);
    const int cup = CupOfCode(code);
    // Cup codes count from 5, eight rounds to a block, with first and second matches in alternate
    // blocks. Code 15 gives 10: round 2, second match.
    const int inCup = cup >= 0 ? code - 5 : 0;
    // Cup 0 is also what a match outside the cups gets, so Competition has to tell them apart.
    Write(r, Cup, cup >= 0 ? static_cast<uint32_t>(cup) : 0u);
    Write(r, Round, cup >= 0 ? static_cast<uint32_t>(inCup % 8) : 0u);
    const bool secondMatch = cup >= 0 && inCup % 16 >= 8;
    // A second match is a replay only where the round is not played over two legs.
    const bool replay = secondMatch && TBX_IsTwoLegRound(static_cast<int16_t>(cup * 8 + inCup % 8)) == 0;
    Write(r, Replay, replay ? 1u : 0u);
    Write(r, SecondLeg, static_cast<uint32_t>(MatchFlag(MF::SecondLeg)));

    int hide = kind == static_cast<int>(ScoreFlashKind::CarriedOff) ? HideInjuryInTicker(side, slot) : 0;
    // One event late in a match may be held back from the ticker.
    if (MatchFlag2(MF2::LateEventHidden) == 0) {
        // Without the extra-time rule late means from minute 87; with it, only from minute 117
        // once extra time has begun, so the end of normal time does not count.
        const bool late = MatchFlag(MF::ExtraTimeRule) == 0
                              ? MatchMinute > kLastMinuteNormalTime
                              : MatchFlag(MF::ExtraTimeBegun) != 0 && MatchMinute > kLastMinuteExtraTime;
        if (late) {
            // Each late event has an even chance until one is held back; the flag then stops
            // further draws.
            const int roll = GameRandom() % 2;
            if (roll != 0) SetMatchFlag2(MF2::LateEventHidden, 1);
        }
        hide = MatchFlag2(MF2::LateEventHidden);
    }
    Write(r, HideInTicker, static_cast<uint32_t>(hide));
    ++ScoreFlashCount;
}
