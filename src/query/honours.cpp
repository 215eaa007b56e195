/*
 * Answers who won a title or an award from the HonoursRoll, the monthly awards and the group
 * table. Each query checks its indexes before it reads; Refused then gives -1 in the result and in
 * the outputs alike. The three yearly awards share AwardWinner and differ only in their byte
 * offsets, while titles are read through HonoursWinnerByte and HonoursRunnerUpByte. Output
 * pointers may be null when the caller does not need the value.
 */
#include "query/honours.h"

#include "database/bitfield.h"
#include "database/club.h"
#include "season/awards.h"
#include "season/cups.h"
#include "season/honours.h"

namespace {

constexpr int kDivisions = 5;
// Limits the groups as well as the places within a group, four of each.
constexpr int kGroupPlaces = 4;
// Title slots 0 .. 6 are cups and the slots from 7 on are divisions.
constexpr int kCupSlots = 7;

bool InRange(int value, int count) {
    return value >= 0 && value < count;
}

// Writes the outputs too, so that a caller never reads a value left over from an earlier call.
int16_t Refused(int16_t* a, int16_t* b = nullptr) {
    if (a) *a = -1;
    if (b) *b = -1;
    return -1;
}

// The low 16 bits of an award group's 32-bit value.
int16_t AwardValue(const HonoursEntry& entry, int offset, int16_t division) {
    // The values lie four bytes apart, one for each division, so division 2 is at offset + 8. A
    // stored 0xFFFFFFFF comes out as -1.
    return static_cast<int16_t>(LoadU32(entry.data() + offset + 4 * division) & 0xFFFF);
}

int16_t AwardWinner(int16_t season, int16_t division, int16_t* club, int personOffset, int clubOffset) {
    if (!InRange(season, kHonoursSeasons) || !InRange(division, kDivisions)) return Refused(club);
    const HonoursEntry& entry = HonoursRoll[static_cast<size_t>(season)];
    if (club) *club = AwardValue(entry, clubOffset, division);
    return AwardValue(entry, personOffset, division);
}

} // namespace

int16_t TBX_GetManagerOfTheMonth(int16_t division, int16_t* club) {
    if (!InRange(division, kDivisions)) return Refused(club);
    // One award is held for each division and no season is asked for, unlike the yearly awards.
    const MonthAward& award = MonthAwardWinners[static_cast<size_t>(division)];
    if (club) *club = static_cast<int16_t>(award.club);
    return award.person;
}

int16_t TBX_GetChampLeagueGroupClub(int16_t place, int16_t group) {
    if (!InRange(place, kGroupPlaces) || !InRange(group, kGroupPlaces)) return -1;
    // The table is indexed by group first and place second, the reverse of the parameters.
    return static_cast<int16_t>(ChampLeagueGroups[static_cast<size_t>(group)][static_cast<size_t>(place)]);
}

int16_t TBX_GetManagerOfTheYear(int16_t season, int16_t division, int16_t* club) {
    return AwardWinner(season, division, club, kManagerOfYearPerson, kManagerOfYearClub);
}

int16_t TBX_GetPlayerOfTheYear(int16_t season, int16_t division, int16_t* club) {
    return AwardWinner(season, division, club, kPlayerOfYearPerson, kPlayerOfYearClub);
}

int16_t TBX_GetYoungPlayerOfTheYear(int16_t season, int16_t division, int16_t* club) {
    return AwardWinner(season, division, club, kYoungPlayerPerson, kYoungPlayerClub);
}

int16_t TBX_GetGoldenBootWinner(int16_t season, int16_t division, int16_t* club, int16_t* goals) {
    if (!InRange(season, kHonoursSeasons) || !InRange(division, kDivisions)) return Refused(club, goals);
    const HonoursEntry& entry = HonoursRoll[static_cast<size_t>(season)];
    // The club and the goals are single bytes, one after another by division, while the person is
    // a 32-bit value four bytes apart; hence the two ways of reading.
    if (club) *club = entry[static_cast<size_t>(kGoldenBootClub + division)];
    if (goals) *goals = entry[static_cast<size_t>(kGoldenBootGoals + division)];
    return AwardValue(entry, kGoldenBootPerson, division);
}

int16_t TBX_GetHonoursWinner(int16_t season, int16_t slot, int16_t* runnerUp) {
    if (!InRange(season, kHonoursSeasons) || !InRange(slot, kHonoursTitleSlots)) return Refused(runnerUp);
    const HonoursEntry& entry = HonoursRoll[static_cast<size_t>(season)];
    const uint8_t winner = entry[static_cast<size_t>(HonoursWinnerByte(slot))];
    const uint8_t second = entry[static_cast<size_t>(HonoursRunnerUpByte(slot))];
    // A cup's title stands once it has a runner-up, a division's once it has a champion.
    if ((slot < kCupSlots ? second : winner) == kNoHonour) return Refused(runnerUp);
    // A division with a champion but no runner-up gets this far, and the output is then the byte
    // kNoHonour, not -1.
    if (runnerUp) *runnerUp = second;
    return winner;
}

// Gives 1 or 0, but -1 for a season outside the roll, so the result has to be compared with 1 and
// not just tested for non-zero. It looks only at the winner's byte and, unlike
// TBX_GetHonoursWinner, does not ask for a runner-up.
int16_t TBX_DidClubWinCup(int16_t club, int16_t cup, int16_t season) {
    if (!InRange(season, kHonoursSeasons)) return -1;
    if (!InRange(cup, kCupSlots) || !InRange(club, kClubNumbers)) return 0;
    return HonoursRoll[static_cast<size_t>(season)][static_cast<size_t>(HonoursWinnerByte(cup))] == club ? 1
                                                                                                         : 0;
}
