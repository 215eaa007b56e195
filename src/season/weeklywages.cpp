/*
 * Runs the weekly upkeep of the squads: wages out of the clubs' balances, the fading of team
 * skills, and morale effects that depend on who a player's team-mates are. PayPlayerWages walks
 * the players one by one and finishes with the staff; the searches for team-mates go through the
 * full players too. The random draws come from the game's shared generator, so their number and
 * order affect what is drawn later.
 */
#include "season/weeklywages.h"

#include <algorithm>
#include <vector>

#include "database/attributes.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "platform/random.h"
#include "season/finance.h"
#include "season/honours.h"
#include "season/injuries.h"
#include "season/staff.h"
#include "season/textmess.h"

namespace {

constexpr int32_t kMoneyPerWageUnit = 25;
// Players go unpaid from this many days after the season's last day until the new season.
constexpr int32_t kDaysPaidAfterSeason = 35;
constexpr int32_t kTotalWagesMax = (1 << 21) - 1;
constexpr int16_t kNewsHomesick = 85;
constexpr int16_t kNewsToTheClub = 2;

bool IsManager(int16_t player) {
    return GetPlayerPositionOrManager(player) == kManagerPosition;
}

bool AbsentWithoutLeave(int16_t player) {
    if (GetPlayerInFlag(player) == 0) return false;
    const int16_t slot = FindPatientSlot(player);
    return slot >= 0 && GetPatientInjuryType(slot) == kAbsentWithoutLeave;
}

void PayWage(int16_t player, int16_t club) {
    const int32_t amount = GetPlayerWage(player) * kMoneyPerWageUnit;
    PayFromPool(club, -amount);
    SetClubTotalWages(club, static_cast<int32_t>(std::min<int64_t>(int64_t{GetClubTotalWages(club)} + amount,
                                                                   kTotalWagesMax)));
}

// The loss is rounded down, so small values stop fading: 1 stays 1 at 50 percent and 3 stays 3 at
// 30 percent.
int32_t Fade(int32_t value, int32_t percent) {
    return value - value * percent / 100;
}

} // namespace

void PayPlayerWages() {
    // The staff go unpaid in this period too, as the return comes before PayClubStaff.
    if (SeasonCalendar.DayNo >= SeasonCalendar.Finalday + kDaysPaidAfterSeason) return;
    for (int32_t p = 0; p < FullPlayerCount; ++p) {
        const auto player = static_cast<int16_t>(p);
        const auto club = static_cast<int16_t>(GetPlayerClub(player));
        // The division indexes OverdraftLimit below, so players outside the league clubs have to
        // be dropped first.
        if (!IsLeagueClub(club) || IsManager(player) || AbsentWithoutLeave(player)) continue;
        const int32_t limit = OverdraftLimit[static_cast<size_t>(GetClubDivision(club))];
        // The balance is read anew for each player, so a club can reach its limit partway through
        // and leave the higher-numbered players unpaid. A balance of exactly -limit already counts
        // as too deep.
        if (GetClubBalance(club) > -limit) {
            PayWage(player, club);
        } else if (GetPlayerWage(player) != 0) {
            TransferListPlayer(player);
            // Loyalty 200 would leave morale as it is; morale 80 at Loyalty 150 falls to 60.
            SetPlayerMorale(player,
                            GetPlayerMorale(player) * GetPlayerPersonalityStat(player, kStatLoyalty) / 200);
        }
    }
    PayClubStaff();
}

void DecayTeamSkills() {
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        SetClubTeamwork(club, Fade(GetClubTeamwork(club), 50));
        SetClubSetPieces1(club, Fade(GetClubSetPieces1(club), 30));
        SetClubSetPieces3(club, Fade(GetClubSetPieces3(club), 30));
        SetClubSetPieces2(club, Fade(GetClubSetPieces2(club), 30));
    }
}

int16_t FindOppositeTeamMate(int16_t player) {
    const int32_t club = GetPlayerClub(player);
    std::vector<int16_t> clubPlayers;
    for (int32_t p = 0; p < FullPlayerCount; ++p)
        if (GetPlayerClub(static_cast<int16_t>(p)) == club) clubPlayers.push_back(static_cast<int16_t>(p));
    return FindOppositeTeamMate(player, clubPlayers);
}

int16_t FindOppositeTeamMate(int16_t player, std::span<const int16_t> clubPlayers) {
    const int32_t leadership = GetPlayerPersonalityStat(player, kStatLeadership);
    // Outlook 30 looks for 170. A player at 100 has himself as a candidate, and the strict
    // Leadership test below is what rules him out.
    const int32_t target = 200 - GetPlayerPersonalityStat(player, kStatOutlook);
    std::vector<int16_t> matches;
    for (int16_t mate : clubPlayers)
        // The outlook first: it rules out nearly every team-mate.
        if (GetPlayerPersonalityStat(mate, kStatOutlook) == target &&
            GetPlayerPersonalityStat(mate, kStatLeadership) > leadership && !IsManager(mate) &&
            !GetPlayerTarrowby(mate))
            matches.push_back(mate);
    return static_cast<int16_t>(WalkRandomStrides(matches, 10, FullPlayerCount));
}

void CheckCompatriots(int16_t player) {
    const int32_t club = GetPlayerClub(player);
    const int32_t group = NationalityGroup(GetPlayerNationality(player));
    int32_t compatriots = 0;
    for (int32_t p = 0; p < FullPlayerCount; ++p) {
        const auto mate = static_cast<int16_t>(p);
        if (mate != player && GetPlayerClub(mate) == club &&
            NationalityGroup(GetPlayerNationality(mate)) == group)
            ++compatriots;
    }
    if (compatriots == 0) {
        // A loss of 0, 1 or 2, so loneliness may cost nothing.
        const int32_t loss = GameRandom() % 3;
        ChangePlayerMorale(player, -loss);
        if (GameRandom() % 10 != 1) return;
        // The message names the player, so he fills its first person.
        const auto at = static_cast<int16_t>(club);
        SetNewsParams(at, -1, player, -1, -1, -1, -1, -1, -1);
        PostNews(ComposeNews(kNewsHomesick), kNewsToTheClub, at, -1);
    } else if (compatriots > 1) {
        // Two compatriots give 2 points, five give 5; exactly one changes nothing.
        ChangePlayerMorale(player, compatriots);
    }
}
