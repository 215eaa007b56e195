/*
 * Moves a player's ban through its two stages: StartPendingBans clears the waiting mark, and from
 * then on ServeSuspensions takes off a match at a time from the players in SquadList, which must
 * hold the club's squad.
 */
#include "season/suspensions.h"

#include "database/player.h"
#include "season/squadlist.h"
#include "season/textmess.h"

namespace {

constexpr int16_t kNewsBanBegun = 77;
constexpr int16_t kNewsBanServed = 78;
constexpr int16_t kNewsToTheClub = 2;

} // namespace

void StartPendingBans() {
    for (int32_t p = 0; p < FullPlayerCount; ++p) {
        const auto player = static_cast<int16_t>(p);
        if (GetPlayerBanwait(player) != 1) continue;
        // Cleared even when no matches are to be served, so the mark does not linger.
        SetPlayerBanwait(player, 0);
        const int32_t matches = GetPlayerSusp(player);
        if (matches == 0) continue;
        const auto club = static_cast<int16_t>(GetPlayerClub(player));
        SetNewsParams(club, -1, player, -1, -1, -1, -1, matches, -1);
        PostNews(ComposeNews(kNewsBanBegun), kNewsToTheClub, club, -1);
    }
}

void ServeSuspensions(int16_t club) {
    for (int16_t k = 0; k < SquadCount; ++k) {
        const int16_t player = SquadList[static_cast<size_t>(k)];
        if (player < 0 || GetPlayerClub(player) != club || GetPlayerBanwait(player) != 0) continue;
        const int32_t matches = GetPlayerSusp(player);
        if (matches == 0) continue;
        // A ban of 2 goes to 1 without news; the next match takes it to 0 and posts the news.
        SetPlayerSuspension(player, matches - 1);
        if (matches != 1) continue;
        SetNewsParams(club, -1, player, -1, -1, -1, -1, 0, -1);
        PostNews(ComposeNews(kNewsBanServed), kNewsToTheClub, club, -1);
    }
}
