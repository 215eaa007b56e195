/*
 * Moves the morale of a picked squad according to the place given to each man, and fills in
 * figures for players outside the played leagues. SelectionMoraleEvents reads the shared SquadList
 * and the shirt numbers, so both must already stand for the club passed in. It weighs a player's
 * ability against the club's league standing. BorrowPlayerStatistics works on its own and copies
 * from a lower-numbered look-alike.
 */
#include "season/selectionmorale.h"

#include "database/attributes.h"
#include "database/career.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/clubnumbers.h"
#include "season/fixtures.h"
#include "season/leaguetable.h"
#include "season/squadlist.h"
#include "season/textmess.h"

namespace {

constexpr int16_t kNewsLeftOut = 80;
constexpr int16_t kNewsRelishingChance = 81;
constexpr int16_t kNewsFullDebut = 98;
// Ages are stored as years above 16, so a stored 5 appears in the news as 21.
constexpr int32_t kAgeBase = 16;
constexpr int32_t kLastFirstTeamShirt = 11;
constexpr int32_t kLastSubstituteShirt = 16;

void PostPlayerNews(int16_t kind, int16_t club, int16_t player, int32_t number) {
    SetNewsParams(club, -1, player, -1, -1, -1, -1, number, -1);
    PostNews(ComposeNews(kind), 2, club, -1);
}

} // namespace

void SelectionMoraleEvents(int16_t club) {
    if (club < 0 || club >= kClubNumbers || GetClubNation(club) != SeasonCalendar.PlayedNation ||
        GetClubDivision(club) >= kLeagueDivisions)
        return;
    const int32_t clubs = CountLeagueClubs();
    if (clubs <= 0) return;
    // A better league place sets a higher standard: rank 5 of 20 clubs gives 100 - 25 = 75.
    const int32_t t = 100 - GetClubLeagueRank(club) * 100 / clubs;
    const int32_t rep = GetClubRep(club);
    for (const int16_t p : SquadList) {
        if (p < 0) continue;
        // Players lent out can stand in SquadList but carry the borrower's club, so the club test
        // drops them.
        if (GetPlayerInFlag(p) != 0 || GetPlayerIntDuty(p) != 0 || IsPlayerUnderSusp(p) > 0 ||
            GetPlayerClub(p) != club || GetPlayerTarrowby(p) != 0 ||
            GetPlayerPositionOrManager(p) == kManagerPosition)
            continue;
        const int32_t a = GetPlayerAbilityCurve(p) * 100 / 250;
        const int32_t shirt = GetPlayerShirt(p);
        if (shirt == 0) {
            // Only a player well above the standard minds: with t at 60 he needs more than 80. At
            // a = 90 and loyalty 100 the loss is 100 * 30 / 200 = 15.
            if (a <= t * 100 / 75) continue;
            int32_t m = (200 - GetPlayerPersonalityStat(p, kStatLoyalty)) * (a - t) / 200;
            // One chance in rep + 2; the 2 keeps the divisor above zero for a club of reputation
            // 0.
            if (GameRandom() % (rep + 2) != 0) continue;
            if (m == 0) m = 1;
            ChangePlayerMorale(p, -m);
            if (GameRandom() % 10 == 0) PostPlayerNews(kNewsLeftOut, club, p, -1);
        } else if (shirt <= kLastFirstTeamShirt) {
            if (HasPlayerPlayedForClub(p, club) == 0 &&
                FindCompetitiveFixtureOnDay(club, SeasonCalendar.DayNo) != -1 &&
                SeasonCalendar.SeasonNumber != 0)
                PostPlayerNews(kNewsFullDebut, club, p, GetPlayerAge(p) + kAgeBase);
            const int32_t h = t / 2;
            const int32_t apps = GetPlayerCareerApps(p);
            // A modest player with 1 to 19 career games gains by his distance below half the
            // standard: t = 80 and a = 20 give (40 - 20) / 2 = 10. The rest of the eleven gain a
            // flat 5.
            if (a <= h && apps >= 1 && apps <= 19) {
                ChangePlayerMorale(p, (h - a) / 2);
                if (GameRandom() % 20 == 0) PostPlayerNews(kNewsRelishingChance, club, p, -1);
            } else {
                ChangePlayerMorale(p, 5);
            }
        } else if (shirt <= kLastSubstituteShirt) {
            if (a <= t / 2) ChangePlayerMorale(p, 5);
        }
    }
}

void BorrowPlayerStatistics(int16_t player) {
    if (player < 0 || player >= FullPlayerCount) return;
    const int32_t profile = GetPlayerAbilityStats(player);
    const int32_t curve = GetPlayerAbilityCurve(player);
    const int32_t age = GetPlayerAge(player);
    const int32_t position = GetPlayerPositionOrManager(player);
    int16_t model = player;
    // The search stops short of the player himself, and the first match wins. Without a match his
    // own figures stay, but his training is still set below.
    for (int16_t q = 0; q < player; ++q) {
        if (GetPlayerAbilityStats(q) == profile && GetPlayerAbilityCurve(q) == curve &&
            GetPlayerAge(q) == age && GetPlayerPositionOrManager(q) == position) {
            model = q;
            break;
        }
    }
    if (model != player) {
        SetPlayerApps(player, GetPlayerApps(model));
        SetPlayerGoals(player, GetPlayerGoals(model));
        SetPlayerCareerApps(player, GetPlayerCareerApps(model));
        SetPlayerCareerGoals(player, GetPlayerCareerGoals(model));
        SetPlayerCaps(player, GetPlayerCaps(model));
        SetPlayerIntGoals(player, GetPlayerIntGoals(model));
        SetPlayerDisp(player, GetPlayerDispoints(model));
    }
    SetPlayerTraining(player, age * 312);
}
