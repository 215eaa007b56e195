/*
 * Plays one match from an EnterGameInfo record and brings such records into the ranges the match
 * needs. RunEnterGame clears the result, hands over to MatchDriver and returns the result's
 * address. SetLaunchRules parks two rules in statics, and TakeLaunchRules moves them into
 * MatchState and resets them, so they serve one match. CheckEnterGameInfo mends a record in place
 * and prints its fixes, while EnterGameInfoInRange only reads and answers yes or no.
 */
#include "mq/sim/entergame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "database/bitfield.h"
#include "database/handover.h"
#include "database/tactics.h"
#include "mq/sim/driver.h"
#include "mq/sim/matchstate.h"

namespace {

constexpr int16_t kNoCompetition = -1;
constexpr int kTakerPlaces = 10;
constexpr int kSkillCount = 22; // Pace .. Outlook

int16_t g_launchCode = kNoCompetition;
bool g_launchAwayGoalsAfter90 = false;

int16_t I16(const uint8_t* at) {
    return static_cast<int16_t>(LoadU16(at));
}

void Warn(const char* format, auto... values) {
    std::printf("Warning: RunEnterGame(): ");
    std::printf(format, values...);
    std::printf("\n");
}

// A zero byte within size leaves the name as it is; otherwise the last byte is overwritten, so a
// field of n bytes keeps n - 1 characters. A player below 0 marks a team's name in the warning.
void CutName(uint8_t* name, size_t size, const char* what, int team, int player, bool warn = true) {
    if (std::memchr(name, 0, size) != nullptr) return;
    name[size - 1] = 0;
    if (!warn) return;
    if (player < 0)
        Warn("team %d %s not terminated, cut to %d characters", team, what, static_cast<int>(size - 1));
    else
        Warn("team %d player %d %s not terminated, cut to %d characters", team, player, what,
             static_cast<int>(size - 1));
}

// The i16 field into lo .. hi, nearest bound; true when it had to move.
bool ClampField(uint8_t* at, int lo, int hi, int16_t* was) {
    *was = I16(at);
    // The old value goes out through was even when nothing moves: 14 minutes against 1 .. 10
    // stores 10, leaves 14 in was for the warning and returns true.
    const int value = std::clamp<int>(*was, lo, hi);
    if (value == *was) return false;
    StoreU16(at, static_cast<uint32_t>(value));
    return true;
}

// The side's best of its first ten places by the skill: the first strictly better than those before.
int BestPlace(const uint8_t* info, int side, PlayerStat skill) {
    // Ties stay with the earlier place: skills 60, 75, 75 give place 1. With no skill above 0,
    // place 0 is returned.
    int best = 0, place = 0;
    for (int k = 0; k < kTakerPlaces; ++k) {
        const int value = GetPlayerInfoStat(GetPlayerInfo(info, side, k), skill);
        if (value > best) {
            best = value;
            place = k;
        }
    }
    return place;
}

// The slots beyond the starters and the substitutes who may come on, and the places of a side short of
// players, are left as the writer's reset left them (0xFF, PlayerId -1): they are brought into range
// too, since the figures are made from every slot, but without a word.
void CheckTeam(uint8_t* info, int side, int usedSlots) {
    uint8_t* team = GetTeamInfo(info, side);
    CutName(team + kTeamName, kTeamNameSize, "Name", side, -1);
    int16_t was = 0;
    // The clamp only detects a bad number here: 200 is cut to kLastTacticNumber, then replaced by
    // 0. The tactic is loaded again because its number has changed.
    if (ClampField(team + kTeamTactic, 0, kLastTacticNumber, &was)) {
        StoreU16(team + kTeamTactic, 0);
        Warn("team %d Tactic %d out of 0..%d, 0 used", side, was, kLastTacticNumber);
        Football_LoadTeamTactic(static_cast<int16_t>(side));
    }
    static constexpr const char* kSkillNames[kSkillCount] = {
        "Pace",    "Stamina",  "Power",   "Agility",      "Resilience", "Vision",   "Composure", "Keeping",
        "Heading", "Tackling", "Passing", "Shooting",     "Dribble",    "Deadball", "Control",   "Aggression",
        "Greed",   "Loyalty",  "Spirit",  "Intelligence", "Leadership", "Outlook"};
    for (int k = 0; k < kSquadFigures; ++k) {
        uint8_t* p = GetPlayerInfo(info, side, k);
        const bool used = k < usedSlots && I16(p + kPlayerInfoId) >= 0;
        CutName(p + kPlayerInfoName, kPlayerInfoNameSize, "Name", side, k, used);
        // ClampField stands before the test of used, so unused slots are clamped too and only
        // their warning is skipped.
        for (int s = 0; s < kSkillCount; ++s)
            if (ClampField(p + StatOffset(static_cast<PlayerStat>(s)), 1, 100, &was) && used)
                Warn("team %d player %d %s %d out of 1..100, %d used", side, k, kSkillNames[s], was,
                     std::clamp<int>(was, 1, 100));
    }
    struct Taker {
        size_t field;
        const char* name;
        PlayerStat skill;
    };
    static constexpr Taker kTakers[] = {
        {kTeamCaptain, "Captain", PlayerStat::Leadership},
        {kTeamCornerTaker, "CornerTaker", PlayerStat::Passing},
        {kTeamPenaltyTaker, "PenaltyTaker", PlayerStat::Composure},
        {kTeamFreeKickTaker, "FreeKickTaker", PlayerStat::Passing},
    };
    // Runs after the skill loop because BestPlace compares the skills, and an unclamped one could
    // win. Places count from 0 and shirts from 1, hence the + 1.
    for (const Taker& t : kTakers) {
        const int16_t shirt = I16(team + t.field);
        if (shirt >= 1 && shirt <= kSquadFigures) continue;
        const int picked = BestPlace(info, side, t.skill) + 1;
        StoreU16(team + t.field, static_cast<uint32_t>(picked));
        // Shirt 0 is the match day's "nobody to name" (a side short of players): picked without a word.
        if (shirt != 0)
            Warn("team %d %s shirt %d out of 1..16, shirt %d picked", side, t.name, shirt, picked);
    }
}

} // namespace

void SetLaunchRules(int16_t competitionCode, bool awayGoalsAfter90) {
    g_launchCode = competitionCode;
    g_launchAwayGoalsAfter90 = awayGoalsAfter90;
}

// The reset keeps one fixture's rules from reaching a next match whose caller sets none.
void TakeLaunchRules() {
    MatchState.CompetitionCode = g_launchCode;
    MatchState.AwayGoalsAfter90 = g_launchAwayGoalsAfter90 ? 1 : 0;
    g_launchCode = kNoCompetition;
    g_launchAwayGoalsAfter90 = false;
}

// The returned address is that of the shared result, which the next call clears, so the caller has
// to read it before then.
uint8_t* RunEnterGame() {
    TextMatchLive = 0;
    ClearMatchResult();
    MatchDriver();
    return GetMatchResult();
}

void CheckEnterGameInfo(uint8_t* info) {
    int16_t was = 0;
    if (ClampField(info + kInfoDurationMinutes, 1, 10, &was))
        Warn("DurationMinutes %d out of 1..10, %d used", was, I16(info + kInfoDurationMinutes));
    if (ClampField(info + kInfoNumAvailableSubs, 0, 5, &was))
        Warn("NumAvailableSubs %d out of 0..5, %d used", was, I16(info + kInfoNumAvailableSubs));
    for (int s = 0; s < kStands; ++s)
        if (ClampField(info + kInfoStadiumLevel + 2 * static_cast<size_t>(s), 0, 7, &was))
            Warn("StadiumLevel[%d] %d out of 0..7, %d used", s, was,
                 I16(info + kInfoStadiumLevel + 2 * static_cast<size_t>(s)));
    // Counted after NumAvailableSubs is clamped; a raw value would choose the wrong slots for
    // warnings.
    const int usedSlots = kStartingPlayers + I16(info + kInfoNumAvailableSubs);
    for (int side = 0; side < 2; ++side) CheckTeam(info, side, usedSlots);
}

// Stops at the first field out of range. Custom tactics are examined here although
// CheckEnterGameInfo does not touch them, and unused slots must be in range as well.
bool EnterGameInfoInRange(const uint8_t* info) {
    const auto within = [](const uint8_t* at, int lo, int hi) { return I16(at) >= lo && I16(at) <= hi; };
    const auto ended = [](const uint8_t* text, size_t size) { return std::memchr(text, 0, size) != nullptr; };
    if (!within(info + kInfoDurationMinutes, 1, 10) || !within(info + kInfoNumAvailableSubs, 0, 5))
        return false;
    for (int s = 0; s < kStands; ++s)
        if (!within(info + kInfoStadiumLevel + 2 * static_cast<size_t>(s), 0, 7)) return false;
    for (int side = 0; side < 2; ++side) {
        const uint8_t* team = GetTeamInfo(info, side);
        if (!ended(team + kTeamName, kTeamNameSize) || !within(team + kTeamTactic, 0, kLastTacticNumber))
            return false;
        // The custom tactics as the set-up plays them: the chosen one made, and none off the grid.
        for (int t = 0; t < kTeamCustomTacticCount; ++t) {
            TacticRecord record;
            std::memcpy(record.data(), team + kTeamCustomTactics + static_cast<size_t>(t) * kTeamTacticSize,
                        kTeamTacticSize);
            const bool chosen = I16(team + kTeamTactic) == kFirstCustomTactic + t;
            int entry = 0;
            // An empty record fails only when Tactic names it; a filled one must be free of faults
            // even when it is not chosen. With Tactic at kFirstCustomTactic + 1, an empty record 0
            // passes and an empty record 1 fails.
            if (CustomTacticEmpty(record) ? chosen : TacticRecordFault(record, &entry) != nullptr)
                return false;
        }
        // Shirt 0 fails here, though the mending replaces it without a warning.
        for (size_t taker : {kTeamCaptain, kTeamCornerTaker, kTeamPenaltyTaker, kTeamFreeKickTaker})
            if (!within(team + taker, 1, kSquadFigures)) return false;
        for (int k = 0; k < kSquadFigures; ++k) {
            const uint8_t* p = GetPlayerInfo(info, side, k);
            if (!ended(p + kPlayerInfoName, kPlayerInfoNameSize)) return false;
            for (int s = 0; s < kSkillCount; ++s)
                if (!within(p + StatOffset(static_cast<PlayerStat>(s)), 1, 100)) return false;
        }
    }
    return true;
}
