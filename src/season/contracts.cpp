#include "season/contracts.h"

#include "database/club.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/calendar.h"
#include "season/seasondrivers.h"
#include "season/squadlist.h"

namespace {

constexpr int16_t kFreeAgentClub = 252;
constexpr int32_t kMinimumWage = 50;
constexpr int16_t kShortSquad = 16;

int16_t DecideClause(int16_t player, int16_t club) {
    if (club >= kClubNumbers) return 0;
    // A new game's quiet days do not force clauses on the squads still being put together.
    const int16_t nation = SeasonCalendar.PlayedNation;
    const bool quiet = SeasonCalendar.SeasonNumber == 0 && nation >= 0 && nation < 3 &&
                       SeasonCalendar.DayNo < kPreSeasonDays[nation];
    const bool forced = !quiet && club >= 0 && getsquadsize(club) < kShortSquad;
    int32_t gap = 0;
    if (GetPlayerClub(player) == club) {
        gap = 12 - GetPlayerContract(player);
        if (gap < 0) gap = 0;
    }
    const bool drawn = GameRandom() % (13 - gap) == 0;
    return drawn || forced ? 1 : 0;
}

} // namespace

int32_t ComputePlayerWage(int16_t player, int16_t club) {
    const int32_t c = GetPlayerAbilityCurve(player);
    const int32_t t = (c * c / 250) * (c * c / 250) / 250;
    const int32_t age = GetPlayerAge(player);
    int32_t w;
    if (club == kFreeAgentClub) {
        w = 8 * t + age * 208 + GetPlayerReputation(player) * 40;
        w = w * DivisionWageFactor[0] / 100;
        return w < kMinimumWage ? kMinimumWage : w;
    }
    if (club < 0 || club >= kClubNumbers) return 0;
    const int32_t division = GetClubDivision(club);
    if (division < 0 || division > 4) return 0;
    w = 8 * t + GetPlayerTraining(player) / 2 + GetPlayerReputation(player) * 40;
    w = w * DivisionWageFactor[static_cast<size_t>(division)] / 100;
    if (age > 13) w = w * 100 / ((age - 13) * (age - 13) + 110);
    return w < kMinimumWage ? kMinimumWage : w;
}

int16_t DecidePlayerRRClause(int16_t player, int16_t club) {
    return DecideClause(player, club);
}

int16_t DecidePlayerBRClause(int16_t player, int16_t club) {
    return DecideClause(player, club);
}
