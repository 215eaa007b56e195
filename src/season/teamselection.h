// Picking a club's team from its squad list: the goalkeeper, the outfield eleven as the manager's
// formation places them, the substitutes and the captain.
#pragma once

#include <array>
#include <cstdint>

#include "database/attributes.h"

constexpr int kFormations = 6; // "4-4-2", "5-3-2", "3-5-2", "4-3-3", "3-4-3", "4-5-1"
constexpr int kFormationVariants = 10;
constexpr int kOutfieldSlots = 10; // shirts 2 .. 11
constexpr int kPlacePositions = 13;
constexpr int kSelectionColumns = 11;
constexpr int kMaxSubstitutes = 5;     // shirts 12 .. 16
constexpr int16_t kNationalSide = 253; // the club argument of the picker for a national team

// The ways a team is picked.
constexpr int16_t kSelectForSquad = 0;
constexpr int16_t kSelectForMatch = 1;
constexpr int16_t kSelectForFriendly = 2; // a friendly on or after FirstLeagueDay

struct FormationPlace {
    int8_t position;
    int8_t side; // 0 centre, 1 left, 2 right, 3 either
};

// Per place position, the weights of the skill score's columns: Keeping, Tackling, Passing, Shooting,
// Heading, Dribble, Agility, Vision, Pace, Power, Intelligence.
extern const std::array<std::array<int8_t, kSelectionColumns>, kPlacePositions> SelectionWeights;
// The stat of each column of SelectionWeights.
constexpr std::array<int16_t, kSelectionColumns> SelectionColumnStats = {
    kStatKeeping, kStatTackling, kStatPassing, kStatShooting, kStatHeading,     kStatDribble,
    kStatAgility, kStatVision,   kStatPace,    kStatPower,    kStatIntelligence};
// Positions with equal entries are of one group.
extern const std::array<int8_t, kPlacePositions> PositionGroup;
// Per formation, the order in which the outfield slots are filled.
extern const std::array<std::array<int8_t, kOutfieldSlots>, kFormations> FormationPickOrder;
// Per formation, variant and outfield slot (shirt - 2), the place wanted.
extern const std::array<std::array<std::array<FormationPlace, kOutfieldSlots>, kFormationVariants>,
                        kFormations>
    FormationSlots;
// Shirts 12 .. 16 in order.
extern const std::array<int8_t, kMaxSubstitutes> SubstitutePositions;

// The places of shirts 2 .. 11 in SquadManager's formation and variant; a formation outside the tables is
// a data error that names the routine.
const std::array<FormationPlace, kOutfieldSlots>& ManagerFormationSlots(const char* routine);

// What the skill score reads of a player: his stats of the columns of SelectionWeights, then Stamina.
using SelectionStats = std::array<int16_t, kSelectionColumns + 1>;
SelectionStats ReadSelectionStats(int16_t player);
// The weighted stats of the place position and 20 x Stamina.
int32_t SelectionSkillSum(const SelectionStats& stats, int16_t position);
// A score for a place that wants the side (0 centre, 1 left, 2 right, 3 either), of a player of the side.
int32_t SelectionSideScore(int32_t score, int16_t placeSide, int32_t playerSide);

// Gives every shirt of the club anew from the current SquadList, by SquadManager's formation: at most
// five substitutes. A formation outside the tables is a data error.
void SelectClubTeam(int16_t club, int16_t substitutes, int16_t mode, int16_t competition);
// Keeps the shirts already given (the first holder of a shirt in list order) and fills the gaps.
void CompleteClubTeam(int16_t club, int16_t substitutes, int16_t mode, int16_t competition);
// The captain among the SquadList's full players with a shirt: the first best in experience and
// leadership.
void PickClubCaptain();
// While one team is picked (for the club, or kNationalSide, and the competition), what the picker reads
// of each SquadList player is read once and his score for each place position kept: nothing a
// selection does changes them but the shirts it gives, which the club selection keeps in step.
// Outside a scope each pick reads afresh.
class SelectionScope {
public:
    SelectionScope(int16_t club, int16_t code);
    ~SelectionScope();
    SelectionScope(const SelectionScope&) = delete;
    SelectionScope& operator=(const SelectionScope&) = delete;
};
// The best SquadList player for the place, else a reserve for a club; -1 when there is none.
int16_t PickPlayerForSlot(int16_t position, int16_t side, int16_t club, int16_t substitute, int16_t nation,
                          int16_t friendly, int16_t code);
// 0 when each shirt 1 .. n is held by a SquadList player of the club, else -1.
int16_t AllShirtsAssigned(int16_t club, int16_t n);
