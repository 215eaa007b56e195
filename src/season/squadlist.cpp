#include "season/squadlist.h"

#include "database/dataerror.h"
#include "database/player.h"
#include "database/smalltables.h"

std::array<int16_t, kSquadListSize> SquadList = [] {
    std::array<int16_t, kSquadListSize> empty{};
    empty.fill(-1);
    return empty;
}();
int16_t SquadCount = 0;
int16_t SquadKeepers = 0;
int16_t SquadDefenders = 0;
int16_t SquadMidfielders = 0;
int16_t SquadForwards = 0;
std::array<int16_t, kClubNumbers> ClubSquadSize{};
std::array<int16_t, kClubNumbers> ClubAvailablePlayers{};
int16_t SquadManager = kNoClubManager;

namespace {

constexpr int32_t kManagerPosition = 13;

bool CannotPlayNow(int16_t player) {
    return GetPlayerIntDuty(player) || GetPlayerInFlag(player) || IsPlayerUnderSusp(player) > 0;
}

void CountInGroup(int32_t position) {
    if (position == 0)
        ++SquadKeepers;
    else if (position <= 4)
        ++SquadDefenders;
    else if (position <= 9)
        ++SquadMidfielders;
    else
        ++SquadForwards;
}

} // namespace

void BuildSquadList(int16_t club) {
    SquadList.fill(-1);
    SquadCount = SquadKeepers = SquadDefenders = SquadMidfielders = SquadForwards = 0;
    int32_t count = 0;
    int32_t unavailable = 0;
    // Only a club that a loan record names can have players out on loan.
    bool lends = false;
    for (int16_t slot = 0; slot < kLoanSlots && !lends; ++slot) lends = GetLoanClub(slot) == club;
    for (int32_t p = 0; p < PlayerTotal; ++p) {
        const auto player = static_cast<int16_t>(p);
        if (GetPlayerClub(player) != club &&
            !(lends && GetPlayerOnLoan(player) && GetPlayerLoanClub(player) == club))
            continue;
        const int32_t role = GetPlayerPositionOrManager(player);
        const int32_t position = GetPlayerTarrowby(player) ? GetPlayerPosition(player) : role;
        if (position == kManagerPosition) continue;
        CountInGroup(position);
        if (role == kManagerPosition || GetPlayerInFlag(player) || IsPlayerUnderSusp(player) > 0 ||
            (p < FullPlayerCount && GetPlayerWage(player) == 0))
            ++unavailable;
        if (count < kSquadListSize) {
            SquadList[static_cast<size_t>(count++)] = player;
            continue;
        }
        for (size_t i = 1; i < SquadList.size(); ++i) {
            if (!CannotPlayNow(SquadList[i])) continue;
            SquadList[i] = player;
            ++count;
            break;
        }
    }
    if (count > kSquadListSize) count = kSquadListSize;
    SquadCount = static_cast<int16_t>(count);
    if (club >= 0 && club < kClubNumbers) {
        ClubSquadSize[static_cast<size_t>(club)] = SquadCount;
        ClubAvailablePlayers[static_cast<size_t>(club)] = static_cast<int16_t>(count - unavailable);
    }
}

int16_t getsquadsize(int16_t club) {
    if (club < 0 || club >= kClubNumbers) DataError("Invalid team access in getsquadsize '%d'", club);
    return ClubAvailablePlayers[static_cast<size_t>(club)];
}

int16_t FindClubManager(int16_t club) {
    if (club >= kClubNumbers) return kNoClubManager;
    int16_t playingManager = -1;
    for (int32_t p = 0; p < PlayerTotal; ++p) {
        const auto player = static_cast<int16_t>(p);
        if (player == kNoClubManager || GetPlayerClub(player) != club) continue;
        if (GetPlayerPositionOrManager(player) == kManagerPosition) return player;
        if (playingManager < 0 && GetPlayerTarrowby(player)) playingManager = player;
    }
    return playingManager >= 0 ? playingManager : kNoClubManager;
}

int16_t FindClubCaptain(int16_t club) {
    for (int32_t p = 0; p < FullPlayerCount; ++p) {
        const auto player = static_cast<int16_t>(p);
        if (GetPlayerClub(player) == club && GetPlayerCaptain(player)) return player;
    }
    return -1;
}
