/*
 * Checks a finished match for contradictions and gathers statistics over many matches. MatchFaults
 * compares several views of the same match, the sides and players of the simulation, the result
 * blocks and the clock, and returns a line of text for each check that fails. FiguresOfMatch reads
 * the same state into an array of figures, which RunFigures adds up. These functions read global
 * state, so they have to run after the match ends and before another overwrites it.
 */
#include "support/matchchecks.h"

#include <array>
#include <cstdio>
#include <set>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/handover.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "predict/watchedmatch.h"

namespace {

// Upper bounds on SimStepsPlayed; a watched match is held to nine steps a minute instead.
constexpr int kNormalTimeSteps = 182;
constexpr int kExtraTimeSteps = 244;
constexpr uint32_t kNone = 0xFFFF;
constexpr int kPenaltyGoalType = 5;

// Collects the failures instead of stopping at the first, so one run lists each check that failed.
class Faults {
public:
    void Check(bool holds, const std::string& what) {
        if (!holds) lines.push_back(what);
    }
    std::vector<std::string> lines;
};

std::string At(int side, int slot) {
    return " (side " + std::to_string(side) + " slot " + std::to_string(slot) + ")";
}

const uint8_t* ResultOf(int side, int slot) {
    return GetMatchResultSide(side) + kMatchResultPlayerResults +
           kPlayerResultSize * static_cast<size_t>(slot);
}

// The lowest bit of either byte is enough, so a man counts whether he played in goal or outfield.
bool Played(const uint8_t* result) {
    const uint8_t* stats = result + kPlayerResultStats;
    return ((stats[kStatsPlayedInGoal] | stats[kStatsPlayedOutfield]) & 1) != 0;
}

// The watched match ends at the last half's end and its added minutes, or sooner by a golden goal.
void CheckWatchedClock(Faults& f, const MatchRules& rules) {
    const int minute = MatchMinute;
    // The extra-time flag is the match's alone; the second half's end stays as extra time set it.
    const bool extraTime = SecondHalfEnd == 121;
    // With three added minutes the end is 94, or 124 after extra time. A golden goal explains an
    // earlier end, but a match that runs to the full end passes without it.
    const int end = (extraTime ? 121 : 91) + StoppageTime;
    const bool goldenGoalEnd = rules.goldenGoal && extraTime && minute < end;
    f.Check(minute == end || goldenGoalEnd, "the match ended at minute " + std::to_string(minute) +
                                                ", its last half at " + std::to_string(end));
    f.Check(!extraTime || rules.extraTime, "extra time without the rule");
    f.Check(goldenGoalEnd || WatchedStepsPlayed % 9 == 0,
            std::to_string(WatchedStepsPlayed) + " steps: not nine a minute");
}

void CheckClock(Faults& f, const MatchRules& rules) {
    if (rules.watched) {
        CheckWatchedClock(f, rules);
        return;
    }
    const int minute = MatchMinute;
    const bool goldenGoalEnd = rules.extraTime && rules.goldenGoal && minute >= 90 && minute <= 120;
    f.Check(minute == 91 || (rules.extraTime && minute == 121) || goldenGoalEnd,
            "the match ended at minute " + std::to_string(minute));
    // At minute 91 with extra time and golden goal both allowed, the end may be that of normal
    // time or fall in extra time; the larger limit covers both.
    const int limit = minute > 91 || goldenGoalEnd ? kExtraTimeSteps : kNormalTimeSteps;
    f.Check(SimStepsPlayed <= limit, std::to_string(SimStepsPlayed) + " steps played");
}

// Three counts of a side's goals have to agree: the report's, the side's own and the sum over the
// players. Own goals come from the opponents' slots, so two goals by its men and one own goal by
// the other side make 3.
void CheckGoals(Faults& f, int side, const MatchRules& rules) {
    const PredictSide& s = SimSide(side);
    const uint8_t* block = GetMatchResultSide(side);
    const int goals = s.Get(PS::Goals);
    f.Check(LoadU16(block + kMatchResultGoals) == static_cast<uint32_t>(goals),
            "the report's goals differ from the side's" + At(side, -1));
    int scored = 0;
    for (int slot = 0; slot < PlayersPerSide; ++slot) {
        if (IsFilledSlot(side, slot)) scored += SimPlayer(side, slot).Get(PP::Goals);
        if (IsFilledSlot(1 - side, slot)) scored += SimPlayer(1 - side, slot).Get(PP::OwnGoals);
    }
    f.Check(scored == goals, "the scorers' goals are not the side's" + At(side, -1));
    // A club without a club record gets no goal list.
    if (GetClubRecord(static_cast<int16_t>(s.Get(PS::Club))) == nullptr) return;
    // A watched match can run into added minutes, so its own last minute is the bound instead of
    // 90 or 120.
    const int last = rules.watched ? MatchMinute : (rules.extraTime ? 120 : 90);
    // Minutes may repeat but not go back: 12, 12, 40 passes and 40, 12 fails.
    int previous = 1;
    int listed = 0;
    for (int g = 0; g < kMatchResultGoalEvents; ++g) {
        const uint8_t* goal = block + kMatchResultGoalList + kGoalEventSize * static_cast<size_t>(g);
        if (LoadU16(goal + kGoalEventScorer) == kNone) break;
        ++listed;
        const int minute = goal[kGoalEventMinute];
        f.Check(minute >= previous && minute <= last,
                "goal " + std::to_string(g) + " at minute " + std::to_string(minute) + At(side, -1));
        previous = minute;
    }
    // The list has a fixed number of entries, so goals beyond it are left out and the smaller
    // count is expected.
    f.Check(listed == std::min(goals, kMatchResultGoalEvents), "the goal list does not hold the goals");
}

void CheckLimits(Faults& f) {
    int injuries = 0;
    int taken = 0;
    for (int side = 0; side < 2; ++side) {
        const PredictSide& s = SimSide(side);
        const int penalties = s.Get(PS::PenaltiesAwarded);
        taken += penalties;
        f.Check(penalties <= 2, std::to_string(penalties) + " penalties taken" + At(side, -1));
        int scored = 0;
        const uint8_t* block = GetMatchResultSide(side);
        const bool listed = GetClubRecord(static_cast<int16_t>(s.Get(PS::Club))) != nullptr;
        for (int g = 0; listed && g < std::min<int>(s.Get(PS::Goals), kMatchResultGoalEvents); ++g)
            if ((block[kMatchResultGoalList + kGoalEventSize * static_cast<size_t>(g) + kGoalEventKind] &
                 0x1F) == kPenaltyGoalType)
                ++scored;
        // Not an equality, since a penalty scored outside the goal list is not counted here.
        f.Check(scored + s.Get(PS::MissedPenalties) <= penalties, "more penalties ended than were taken");
        f.Check(s.Get(PS::SubstitutionsUsed) <= 3, "more than three substitutions" + At(side, -1));
        int cameOn = 0;
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            if (!IsFilledSlot(side, slot)) continue;
            const PredictPlayer& p = SimPlayer(side, slot);
            if (p.Get(PP::InjuryType) != 0xFF) ++injuries;
            // A man from the bench counts as used whatever became of him afterwards, being carried
            // off included.
            if (slot >= kStarters && p.Get(PP::Status) != kOnBench) ++cameOn;
        }
        f.Check(cameOn <= 3 && cameOn == s.Get(PS::SubstitutionsUsed),
                std::to_string(cameOn) + " substitutes came on" + At(side, -1));
    }
    // Stricter than the limit for each side: two and two would pass there and fail here.
    f.Check(taken <= 3, std::to_string(taken) + " penalties taken in the match");
    f.Check(injuries <= 3 && MatchInjuryCount() <= 3, std::to_string(injuries) + " players injured");
}

void CheckReport(Faults& f) {
    const uint32_t possession = LoadU16(GetMatchResultSide(0) + kMatchResultPossession) +
                                LoadU16(GetMatchResultSide(1) + kMatchResultPossession);
    // One point either side of 100 is allowed, so 50 and 49 pass.
    f.Check(possession >= 99 && possession <= 101, "possession adds up to " + std::to_string(possession));
    int best = 0;
    for (int side = 0; side < 2; ++side) {
        const uint32_t pick = LoadU16(GetMatchResultSide(side) + kMatchResultPlayerOfMatch);
        // A side may name nobody; the count after the loop demands that exactly one of the two
        // sides names a man.
        bool found = pick == kNone;
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            const uint8_t* r = ResultOf(side, slot);
            const uint32_t rating = LoadU16(r + kPlayerResultRating);
            if (Played(r))
                f.Check(rating >= 10 && rating <= 99, "rating " + std::to_string(rating) + At(side, slot));
            else
                f.Check(rating == 0,
                        "rating " + std::to_string(rating) + " without playing" + At(side, slot));
            if (Played(r) && LoadU16(r + kPlayerResultStats + kStatsPlayerId) == pick) found = true;
        }
        f.Check(found, "the player of the match did not play" + At(side, -1));
        if (pick != kNone) ++best;
    }
    f.Check(best == 1, std::to_string(best) + " players of the match");
}

void CheckShootOut(Faults& f, const MatchRules& rules) {
    const uint32_t home = LoadU16(GetMatchResultSide(0) + kMatchResultShootOutGoals);
    const uint32_t away = LoadU16(GetMatchResultSide(1) + kMatchResultShootOutGoals);
    // No goals on either side is taken to mean that no shoot-out was held.
    if (home == 0 && away == 0) return;
    f.Check(rules.penalties && home != away, "a shoot-out without a winner or without the rule");
    const int goals0 = SimSide(0).Get(PS::Goals);
    const int goals1 = SimSide(1).Get(PS::Goals);
    if (!rules.secondLeg) {
        f.Check(goals0 == goals1, "a shoot-out after a decided match");
        return;
    }
    const int first0 = SimSide(0).Get(PS::FirstLegGoals);
    const int first1 = SimSide(1).Get(PS::FirstLegGoals);
    // Level on the total alone is not enough. First-leg goals of 2 and 1 followed by 1 and 2 give
    // 3 each, and 2 equals 2, so a shoot-out is right; 1 and 0 followed by 1 and 2 also total 2
    // each, but 1 is not 2.
    f.Check(goals0 + first0 == goals1 + first1 && first0 == goals1, "a shoot-out after a decided tie");
}

// Formation places are compared over the filled slots, bench included, while line-up entries are
// compared among the men on the pitch; a man off it must have entry -1.
void CheckPlaces(Faults& f, int side) {
    const PredictSide& s = SimSide(side);
    std::set<int> entries, places;
    int onPitch = 0;
    for (int slot = 0; slot < PlayersPerSide; ++slot) {
        if (!IsFilledSlot(side, slot)) continue;
        const PredictPlayer& p = SimPlayer(side, slot);
        const int entry = p.Get(PP::LineUpSlot);
        f.Check(places.insert(p.Get(PP::FormationSlot)).second, "two men in one place" + At(side, slot));
        f.Check(p.Get(PP::Tiredness) >= 0 && p.Get(PP::Tiredness) <= 60,
                "tiredness out of range" + At(side, slot));
        f.Check(p.Get(PP::WorkDone) >= 0, "work done below 0" + At(side, slot));
        if (p.Get(PP::Status) != kOnPitch) {
            f.Check(entry == -1, "a man off the pitch keeps his place" + At(side, slot));
            continue;
        }
        ++onPitch;
        f.Check(entry >= 0 && entry < kStarters && entries.insert(entry).second,
                "a man on the pitch without a place of his own" + At(side, slot));
    }
    f.Check(onPitch == s.Get(PS::OnPitch), "OnPitch is not the men on the pitch" + At(side, -1));
    // An empty side has no goalkeeper to look up.
    if (onPitch == 0) return;
    const int keeper = s.Get(PS::Keeper);
    f.Check(IsOnPitch(side, keeper) && SimPlayer(side, keeper).Get(PP::LineUpSlot) == 0 &&
                SimPlayer(side, keeper).Get(PP::FormationSlot) == 0,
            "the goalkeeper is not in goal" + At(side, keeper));
}

} // namespace

// An empty list means that no check failed. Clock faults come first, then each side's goals and
// places, then the checks that span both sides.
std::vector<std::string> MatchFaults(const MatchRules& rules) {
    Faults f;
    CheckClock(f, rules);
    for (int side = 0; side < 2; ++side) {
        CheckGoals(f, side, rules);
        CheckPlaces(f, side);
    }
    CheckLimits(f);
    CheckReport(f);
    CheckShootOut(f, rules);
    return f.lines;
}

std::string MatchFaultText(const MatchRules& rules) {
    std::string text;
    for (const std::string& line : MatchFaults(rules)) text += line + "\n";
    return text;
}

std::array<double, kFigures> FiguresOfMatch() {
    std::array<double, kFigures> v{};
    const uint8_t* home = GetMatchResultSide(0);
    const uint8_t* away = GetMatchResultSide(1);
    const uint32_t h = LoadU16(home + kMatchResultGoals);
    const uint32_t a = LoadU16(away + kMatchResultGoals);
    v[kFigGoals] = h + a;
    v[kFigHomeWin] = h > a ? 1 : 0;
    v[kFigDraw] = h == a ? 1 : 0;
    for (int side = 0; side < 2; ++side) {
        const uint8_t* block = GetMatchResultSide(side);
        v[kFigShots] +=
            LoadU16(block + kMatchResultShotsOnTarget) + LoadU16(block + kMatchResultShotsOffTarget);
        v[kFigShotsOnTarget] += LoadU16(block + kMatchResultShotsOnTarget);
        v[kFigCorners] += LoadU16(block + kMatchResultCorners);
        v[kFigFreeKicks] += LoadU16(block + kMatchResultFreeKicks);
        const PredictSide& s = SimSide(side);
        v[kFigPenaltiesGiven] += s.Get(PS::PenaltiesAwarded);
        v[kFigSubstitutions] += s.Get(PS::SubstitutionsUsed);
        for (int g = 0; g < std::min<int>(s.Get(PS::Goals), kMatchResultGoalEvents); ++g)
            if ((block[kMatchResultGoalList + kGoalEventSize * static_cast<size_t>(g) + kGoalEventKind] &
                 0x1F) == kPenaltyGoalType)
                v[kFigPenaltiesScored] += 1;
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            if (!IsFilledSlot(side, slot)) continue;
            const PredictPlayer& p = SimPlayer(side, slot);
            const int card = p.Get(PP::CardState);
            // Card state 1 adds one yellow, 2 adds two yellows and a red, and a higher state a red
            // alone.
            v[kFigYellows] += card == 1 ? 1 : (card == 2 ? 2 : 0);
            v[kFigReds] += card >= 2 ? 1 : 0;
            v[kFigCarriedOff] += p.Get(PP::Status) == kCarriedOff ? 1 : 0;
        }
    }
    return v;
}

void RunFigures::AddMatch() {
    const std::array<double, kFigures> v = FiguresOfMatch();
    for (size_t f = 0; f < kFigures; ++f) {
        // The sum and the sum of squares are enough for a mean and its spread without keeping the
        // matches: 1 and 3 leave 4 and 10.
        sum[f] += v[f];
        squares[f] += v[f] * v[f];
    }
    const uint32_t h = LoadU16(GetMatchResultSide(0) + kMatchResultGoals);
    const uint32_t a = LoadU16(GetMatchResultSide(1) + kMatchResultGoals);
    homeWins += h > a ? 1 : 0;
    awayWins += h < a ? 1 : 0;
    // Counts matches, not sides: 16 to 15 adds one.
    fifteen += h >= 15 || a >= 15 ? 1 : 0;
    ++matches;
}

void RunFigures::Print() const {
    for (int f = 0; f < kFigures; ++f)
        std::printf("%-17s mean %8.4f  standard error %7.4f\n", kFigureNames[f], Mean(f), StandardError(f));
    std::printf("home wins %d, away wins %d, a side reached 15 goals in %d of %d matches\n", homeWins,
                awayWins, fifteen, matches);
}
