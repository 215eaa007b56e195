#include "season/matchsides.h"

#include "database/attributes.h"
#include "database/club.h"
#include "database/handover.h"
#include "database/player.h"
#include "season/squadlist.h"
#include "season/teamselection.h"

std::array<std::array<int16_t, kLineUpSlots>, 2> MatchLineUp = [] {
    std::array<std::array<int16_t, kLineUpSlots>, 2> empty;
    for (auto& side : empty) side.fill(-1);
    return empty;
}();

namespace {

constexpr int kScaledBest = 95;
constexpr int kScaleSlots = 16;

int16_t BestTaker(int16_t club, int16_t first, int16_t second) {
    if (GetClubControl(club) != 0) return -1;
    int16_t taker = -1;
    int32_t best = 0;
    for (int16_t player : SquadList) {
        if (player < 0) continue;
        const int32_t shirt = GetPlayerShirt(player);
        if (shirt < 2 || shirt > 11) continue;
        const int32_t sum = GetPlayerStat(player, first) + GetPlayerStat(player, second);
        if (sum > best) {
            best = sum;
            taker = player;
        }
    }
    return taker;
}

} // namespace

void ScaleMatchSkills(int16_t skill) {
    PlayerStat stat;
    switch (skill) {
        case 0: stat = PlayerStat::Keeping; break;
        case 1: stat = PlayerStat::Heading; break;
        case 2: stat = PlayerStat::Tackling; break;
        case 3: stat = PlayerStat::Passing; break;
        case 4: stat = PlayerStat::Shooting; break;
        case 6: stat = PlayerStat::Control; break;
        default: return;
    }
    uint8_t* info = GetEnterGameInfo();
    int best = 0;
    bool occupied = false;
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < kScaleSlots; ++slot) {
            if (MatchLineUp[side][slot] < 0) continue;
            occupied = true;
            const int value = GetPlayerInfoStat(GetPlayerInfo(info, side, slot), stat);
            if (value > best) best = value;
        }
    if (!occupied || best >= kScaledBest || best < 1) return;
    const int factor = kScaledBest * 100 / best;
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < kScaleSlots; ++slot) {
            if (MatchLineUp[side][slot] < 0) continue;
            uint8_t* player = GetPlayerInfo(info, side, slot);
            if (stat == PlayerStat::Keeping && GetPlayerInfoStat(player, PlayerStat::Position) != 0) continue;
            const int value = GetPlayerInfoStat(player, stat);
            SetPlayerInfoStat(player, stat, static_cast<int16_t>(value * factor / 100));
        }
}

int16_t PickCaptain(int16_t club) {
    PickClubCaptain();
    return FindClubCaptain(club);
}

int16_t PickCornerTakerFromSquad(int16_t club) {
    return BestTaker(club, kStatVision, kStatDeadball);
}

int16_t PickPenaltyTakerFromSquad(int16_t club) {
    return BestTaker(club, kStatPassing, kStatDeadball);
}

int16_t PickFreeKickTakerFromSquad(int16_t club) {
    return BestTaker(club, kStatComposure, kStatDeadball);
}
