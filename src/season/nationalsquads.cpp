#include "season/nationalsquads.h"

std::array<std::array<int16_t, kNationalTeamSlots>, kNations> NationalTeam = [] {
    std::array<std::array<int16_t, kNationalTeamSlots>, kNations> empty{};
    for (auto& team : empty) team.fill(-1);
    return empty;
}();

std::array<std::array<int16_t, kNationalSquadSize>, kNations> NationalSquad{};
std::array<int16_t, kNations> NationalCaptain{};
