/*
 * Picks a club's eleven and substitutes, and single players for national teams, by scoring the
 * players in SquadList for each place. The caller must have set up SquadList and SquadManager,
 * whose tactic and Outlook choose the formation. SelectClubTeam starts from bare shirts, while
 * CompleteClubTeam keeps the shirts held and fills the gaps. Both go through PickPlayerForSlot,
 * which names a player but leaves the shirt to the caller. A SelectionScope keeps what was read of
 * the players for the length of one selection, so shirts given meanwhile have to go through
 * GiveShirt.
 */
#include "season/teamselection.h"

#include <algorithm>
#include <bit>

#include "database/attributes.h"
#include "database/club.h"
#include "database/dataerror.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "platform/debug.h"
#include "platform/random.h"
#include "season/calendar.h"
#include "season/nationalsquads.h"
#include "season/reserves.h"
#include "season/selectionmorale.h"
#include "season/squadlist.h"
#include "season/suspensions.h"

// clang-format off
const std::array<std::array<int8_t, kSelectionColumns>, kPlacePositions> SelectionWeights = {{
    {75, 0, 0, 0, 10, 0, 15, 0, 0, 0, 20},
    {0, 65, 25, 0, 0, 0, 0, 0, 10, 5, 15},
    {0, 65, 5, 0, 25, 0, 0, 0, 5, 10, 10},
    {0, 55, 25, 0, 0, 0, 0, 0, 10, 5, 15},
    {0, 60, 25, 0, 15, 0, 0, 0, 0, 10, 10},
    {0, 35, 55, 10, 0, 0, 0, 5, 0, 10, 10},
    {0, 45, 50, 0, 5, 0, 0, 0, 0, 10, 10},
    {0, 10, 70, 10, 0, 0, 0, 10, 0, 5, 15},
    {0, 10, 40, 35, 0, 0, 0, 0, 15, 5, 15},
    {0, 0, 45, 20, 0, 5, 0, 0, 30, 5, 15},
    {0, 0, 20, 55, 15, 0, 0, 0, 10, 15, 5},
    {0, 0, 0, 60, 20, 0, 0, 0, 20, 20, 0},
    {0, 0, 0, 70, 0, 0, 0, 0, 30, 15, 5},
}};

// Positions with equal numbers form one group, and the numbers are compared for equality alone
// here. A player of position 6 scores in full at place 9 (both 5), while one of position 3 loses a
// fifth at place 5 (4 against 5).
const std::array<int8_t, kPlacePositions> PositionGroup = {0, 4, 4, 4, 4, 5, 5, 5, 5, 5, 11, 11, 11};

// The order in which a formation's slots are filled. Earlier slots choose from more players, so
// the order decides who gets a man wanted in two places. Each row must name the slots 0 .. 9 once:
// a slot missing leaves its shirt unfilled.
const std::array<std::array<int8_t, kOutfieldSlots>, kFormations> FormationPickOrder = {{
    {3, 8, 4, 2, 0, 1, 5, 9, 6, 7},
    {2, 8, 4, 3, 6, 0, 1, 5, 9, 7},
    {2, 6, 8, 3, 4, 0, 1, 7, 5, 9},
    {4, 8, 3, 7, 0, 1, 5, 9, 2, 6},
    {2, 7, 8, 6, 3, 4, 0, 1, 5, 9},
    {8, 3, 4, 2, 0, 1, 5, 9, 6, 7},
}};

// Indexed by formation, variant and slot; each entry is a place position and a side. Slot n wears
// shirt n + 2, so the first entry of 0.0, {1, 2}, is shirt 2 at position 1 on side 2.
const std::array<std::array<std::array<FormationPlace, kOutfieldSlots>, kFormationVariants>, kFormations>
    FormationSlots = {{
    {{
        {{{1, 2}, {1, 1}, {6, 0}, {2, 0}, {2, 0}, {5, 1}, {6, 0}, {10, 0}, {11, 0}, {5, 2}}}, // 0.0
        {{{1, 2}, {1, 1}, {6, 0}, {2, 0}, {2, 0}, {5, 1}, {6, 0}, {10, 0}, {12, 0}, {5, 2}}}, // 0.1
        {{{1, 2}, {1, 1}, {6, 0}, {2, 0}, {2, 0}, {5, 1}, {7, 0}, {10, 0}, {11, 0}, {5, 2}}}, // 0.2
        {{{1, 2}, {1, 1}, {6, 0}, {2, 0}, {2, 0}, {5, 1}, {7, 0}, {10, 0}, {12, 0}, {5, 2}}}, // 0.3
        {{{1, 2}, {1, 1}, {6, 0}, {2, 0}, {2, 0}, {5, 1}, {7, 0}, {11, 0}, {11, 0}, {5, 2}}}, // 0.4
        {{{1, 2}, {1, 1}, {6, 0}, {2, 0}, {2, 0}, {8, 1}, {7, 0}, {11, 0}, {11, 0}, {8, 2}}}, // 0.5
        {{{1, 2}, {1, 1}, {6, 0}, {2, 0}, {2, 0}, {8, 1}, {7, 0}, {11, 0}, {12, 0}, {8, 2}}}, // 0.6
        {{{1, 2}, {1, 1}, {6, 0}, {2, 0}, {2, 0}, {9, 1}, {6, 0}, {11, 0}, {11, 0}, {9, 2}}}, // 0.7
        {{{1, 2}, {1, 1}, {6, 0}, {2, 0}, {2, 0}, {9, 1}, {5, 0}, {11, 0}, {11, 0}, {9, 2}}}, // 0.8
        {{{1, 2}, {1, 1}, {5, 0}, {2, 0}, {2, 0}, {9, 1}, {7, 0}, {11, 0}, {12, 0}, {9, 2}}}, // 0.9
    }},
    {{
        {{{1, 2}, {1, 1}, {2, 0}, {2, 0}, {2, 0}, {5, 0}, {6, 0}, {10, 0}, {11, 0}, {5, 0}}}, // 1.0
        {{{1, 2}, {1, 1}, {2, 0}, {2, 0}, {2, 0}, {5, 0}, {6, 0}, {10, 0}, {12, 0}, {5, 0}}}, // 1.1
        {{{1, 2}, {1, 1}, {4, 0}, {2, 0}, {2, 0}, {5, 0}, {7, 0}, {10, 0}, {11, 0}, {5, 0}}}, // 1.2
        {{{1, 2}, {1, 1}, {4, 0}, {2, 0}, {2, 0}, {5, 0}, {7, 0}, {10, 0}, {12, 0}, {5, 0}}}, // 1.3
        {{{1, 2}, {1, 1}, {4, 0}, {2, 0}, {2, 0}, {5, 0}, {7, 0}, {11, 0}, {11, 0}, {5, 0}}}, // 1.4
        {{{1, 2}, {1, 1}, {4, 0}, {2, 0}, {2, 0}, {5, 0}, {7, 0}, {11, 0}, {12, 0}, {5, 0}}}, // 1.5
        {{{3, 2}, {3, 1}, {4, 0}, {2, 0}, {2, 0}, {5, 0}, {8, 0}, {11, 0}, {11, 0}, {5, 0}}}, // 1.6
        {{{3, 2}, {3, 1}, {4, 0}, {2, 0}, {2, 0}, {5, 0}, {8, 0}, {11, 0}, {12, 0}, {5, 0}}}, // 1.7
        {{{3, 2}, {3, 1}, {6, 0}, {2, 0}, {2, 0}, {7, 0}, {8, 0}, {11, 0}, {11, 0}, {7, 0}}}, // 1.8
        {{{3, 2}, {3, 1}, {6, 0}, {2, 0}, {2, 0}, {7, 0}, {8, 0}, {11, 0}, {12, 0}, {7, 0}}}, // 1.9
    }},
    {{
        {{{2, 0}, {2, 0}, {2, 0}, {5, 0}, {5, 0}, {3, 1}, {6, 0}, {10, 0}, {11, 0}, {3, 2}}}, // 2.0
        {{{2, 0}, {2, 0}, {2, 0}, {5, 0}, {5, 0}, {3, 1}, {6, 0}, {10, 0}, {12, 0}, {3, 2}}}, // 2.1
        {{{2, 0}, {2, 0}, {4, 0}, {5, 0}, {5, 0}, {3, 1}, {7, 0}, {10, 0}, {11, 0}, {3, 2}}}, // 2.2
        {{{2, 0}, {2, 0}, {4, 0}, {5, 0}, {5, 0}, {3, 1}, {7, 0}, {10, 0}, {12, 0}, {3, 2}}}, // 2.3
        {{{2, 0}, {2, 0}, {4, 0}, {5, 0}, {5, 0}, {3, 1}, {6, 0}, {11, 0}, {11, 0}, {3, 2}}}, // 2.4
        {{{2, 0}, {2, 0}, {4, 0}, {5, 0}, {5, 0}, {9, 1}, {6, 0}, {11, 0}, {12, 0}, {9, 2}}}, // 2.5
        {{{2, 0}, {2, 0}, {4, 0}, {5, 0}, {5, 0}, {9, 1}, {7, 0}, {11, 0}, {11, 0}, {9, 2}}}, // 2.6
        {{{2, 0}, {2, 0}, {4, 0}, {5, 0}, {5, 0}, {9, 1}, {7, 0}, {11, 0}, {12, 0}, {9, 2}}}, // 2.7
        {{{2, 0}, {2, 0}, {6, 0}, {5, 0}, {5, 0}, {9, 1}, {8, 0}, {11, 0}, {11, 0}, {9, 2}}}, // 2.8
        {{{2, 0}, {2, 0}, {6, 0}, {5, 0}, {5, 0}, {9, 1}, {8, 0}, {11, 0}, {12, 0}, {9, 2}}}, // 2.9
    }},
    {{
        {{{1, 2}, {1, 1}, {5, 0}, {2, 0}, {2, 0}, {6, 0}, {6, 0}, {8, 1}, {10, 0}, {8, 2}}}, // 3.0
        {{{1, 2}, {1, 1}, {5, 0}, {2, 0}, {2, 0}, {6, 0}, {6, 0}, {8, 1}, {11, 0}, {8, 2}}}, // 3.1
        {{{1, 2}, {1, 1}, {5, 0}, {2, 0}, {2, 0}, {6, 0}, {6, 0}, {9, 1}, {10, 0}, {9, 2}}}, // 3.2
        {{{1, 2}, {1, 1}, {5, 0}, {2, 0}, {2, 0}, {6, 0}, {6, 0}, {9, 1}, {11, 0}, {9, 2}}}, // 3.3
        {{{1, 2}, {1, 1}, {6, 0}, {2, 0}, {2, 0}, {5, 0}, {5, 0}, {11, 1}, {10, 0}, {11, 2}}}, // 3.4
        {{{1, 2}, {1, 1}, {6, 0}, {2, 0}, {2, 0}, {5, 0}, {5, 0}, {11, 1}, {11, 0}, {11, 2}}}, // 3.5
        {{{1, 2}, {1, 1}, {5, 0}, {2, 0}, {2, 0}, {5, 0}, {5, 0}, {11, 1}, {12, 0}, {11, 2}}}, // 3.6
        {{{1, 2}, {1, 1}, {5, 0}, {2, 0}, {2, 0}, {5, 0}, {5, 0}, {11, 1}, {12, 0}, {11, 2}}}, // 3.7
        {{{1, 2}, {1, 1}, {7, 0}, {2, 0}, {2, 0}, {5, 0}, {5, 0}, {11, 1}, {12, 0}, {11, 2}}}, // 3.8
        {{{1, 2}, {1, 1}, {7, 0}, {2, 0}, {2, 0}, {5, 0}, {5, 0}, {11, 1}, {12, 0}, {11, 2}}}, // 3.9
    }},
    {{
        {{{1, 2}, {1, 1}, {2, 0}, {2, 0}, {2, 0}, {8, 1}, {6, 0}, {6, 0}, {10, 0}, {8, 2}}}, // 4.0
        {{{1, 2}, {1, 1}, {2, 0}, {2, 0}, {2, 0}, {8, 1}, {6, 0}, {6, 0}, {11, 0}, {8, 2}}}, // 4.1
        {{{1, 2}, {1, 1}, {2, 0}, {2, 0}, {2, 0}, {9, 1}, {6, 0}, {6, 0}, {10, 0}, {9, 2}}}, // 4.2
        {{{1, 2}, {1, 1}, {2, 0}, {2, 0}, {2, 0}, {9, 1}, {6, 0}, {6, 0}, {11, 0}, {9, 2}}}, // 4.3
        {{{1, 2}, {1, 1}, {4, 0}, {2, 0}, {2, 0}, {11, 1}, {6, 0}, {5, 0}, {10, 0}, {11, 2}}}, // 4.4
        {{{1, 2}, {1, 1}, {4, 0}, {2, 0}, {2, 0}, {11, 1}, {6, 0}, {5, 0}, {11, 0}, {11, 2}}}, // 4.5
        {{{1, 2}, {1, 1}, {4, 0}, {2, 0}, {2, 0}, {11, 1}, {6, 0}, {7, 0}, {11, 0}, {11, 2}}}, // 4.6
        {{{1, 2}, {1, 1}, {4, 0}, {2, 0}, {2, 0}, {11, 1}, {6, 0}, {7, 0}, {12, 0}, {11, 2}}}, // 4.7
        {{{1, 2}, {1, 1}, {6, 0}, {2, 0}, {2, 0}, {11, 1}, {5, 0}, {7, 0}, {11, 0}, {11, 2}}}, // 4.8
        {{{1, 2}, {1, 1}, {6, 0}, {2, 0}, {2, 0}, {11, 1}, {5, 0}, {7, 0}, {12, 0}, {11, 2}}}, // 4.9
    }},
    {{
        {{{1, 2}, {1, 1}, {4, 0}, {2, 0}, {2, 0}, {5, 1}, {6, 0}, {6, 0}, {10, 0}, {5, 2}}}, // 5.0
        {{{1, 2}, {1, 1}, {4, 0}, {2, 0}, {2, 0}, {5, 1}, {6, 0}, {6, 0}, {11, 0}, {5, 2}}}, // 5.1
        {{{1, 2}, {1, 1}, {4, 0}, {2, 0}, {2, 0}, {8, 1}, {6, 0}, {6, 0}, {10, 0}, {8, 2}}}, // 5.2
        {{{1, 2}, {1, 1}, {4, 0}, {2, 0}, {2, 0}, {8, 1}, {6, 0}, {6, 0}, {11, 0}, {8, 2}}}, // 5.3
        {{{1, 2}, {1, 1}, {6, 0}, {2, 0}, {2, 0}, {8, 1}, {5, 0}, {5, 0}, {10, 0}, {8, 2}}}, // 5.4
        {{{1, 2}, {1, 1}, {6, 0}, {2, 0}, {2, 0}, {8, 1}, {5, 0}, {5, 0}, {11, 0}, {8, 2}}}, // 5.5
        {{{1, 2}, {1, 1}, {6, 0}, {2, 0}, {2, 0}, {9, 1}, {5, 0}, {7, 0}, {11, 0}, {9, 2}}}, // 5.6
        {{{1, 2}, {1, 1}, {6, 0}, {2, 0}, {2, 0}, {9, 1}, {5, 0}, {7, 0}, {12, 0}, {9, 2}}}, // 5.7
        {{{1, 2}, {1, 1}, {7, 0}, {2, 0}, {2, 0}, {9, 1}, {5, 0}, {7, 0}, {11, 0}, {9, 2}}}, // 5.8
        {{{1, 2}, {1, 1}, {7, 0}, {2, 0}, {2, 0}, {9, 1}, {5, 0}, {7, 0}, {12, 0}, {9, 2}}}, // 5.9
    }},
}};
// clang-format on

const std::array<int8_t, kMaxSubstitutes> SubstitutePositions = {4, 5, 11, 8, 0};

namespace {

// Stands in the cup-tie field for a player who is tied to no club.
constexpr int16_t kNoCupTie = 255;
constexpr int kNationCount = 32;
constexpr int kClubSides = 4;
constexpr int kOutlookPerVariant = 20;

// The stats the skill score reads, in the columns of SelectionWeights, then Stamina.
constexpr std::array<int16_t, kSelectionColumns + 1> kScoreStats = {
    kStatKeeping, kStatTackling, kStatPassing, kStatShooting, kStatHeading,      kStatDribble,
    kStatAgility, kStatVision,   kStatPace,    kStatPower,    kStatIntelligence, kStatStamina};

bool IsFullPlayer(int16_t player) {
    return player < FullPlayerCount;
}

// What the picker reads of a squad player.
struct Candidate {
    int16_t player = -1;
    bool freeToPlay = false; // for the club of the selection, the shirt aside
    int16_t shirt = 0;
    int16_t position = 0;
    int16_t side = 0;
    int16_t morale = 0;
    int16_t fitness = 0;
    int16_t fatigue = 0;
    // The stats are read column by column as the positions scored need them: a column a position
    // weighs 0 adds nothing to its score, so an unread one (0) leaves the score as a full reading would.
    uint16_t readColumns = 0;
    SelectionStats stats{};
    // One bit per place position whose entry in scores is valid. A separate mark is needed because
    // 0 is also a possible score.
    uint16_t scoredPositions = 0;
    std::array<int32_t, kPlacePositions> scores{};
};

constexpr size_t kStaminaColumn = kSelectionColumns;
// Twelve columns, bits 0 .. 11: the eleven weighted ones and Stamina.
constexpr uint16_t kAllColumns = (1u << (kSelectionColumns + 1)) - 1;

// Per place position, the columns its skill score reads: those it weighs, and Stamina.
const std::array<uint16_t, kPlacePositions>& ColumnsOfPosition() {
    static const std::array<uint16_t, kPlacePositions> columns = [] {
        std::array<uint16_t, kPlacePositions> c{};
        for (size_t position = 0; position < c.size(); ++position) {
            // Stamina has no weight in the table but counts in each sum, so its bit is set for
            // every position. Position 0 weighs columns 0, 4, 6 and 10, which gives 1 + 16 + 64 +
            // 1024 + 2048 = 3153.
            c[position] = uint16_t{1} << kStaminaColumn;
            for (size_t k = 0; k < kSelectionColumns; ++k)
                if (SelectionWeights[position][k] != 0) c[position] |= static_cast<uint16_t>(1u << k);
        }
        return c;
    }();
    return columns;
}

// A reserve not taken on, a suspended player, one on international duty, one of another club, one
// cup-tied elsewhere, an injured one.
bool FreeToPlayForClub(int16_t player, int16_t club, int cup) {
    // A wage of 0 marks a reserve not taken on. Such players come into a club's team through
    // TakeReservePlayer instead.
    if (IsFullPlayer(player) && GetPlayerWage(player) == 0) return false;
    if (IsPlayerUnderSusp(player) > 0 || GetPlayerIntDuty(player) || GetPlayerInFlag(player)) return false;
    if (GetPlayerClub(player) != club) return false;
    // A negative cup means that the match belongs to no cup, and ties are not looked at.
    if (cup >= 0) {
        int32_t tied = GetPlayerCupTied(player, cup);
        if (tied != kNoCupTie && tied != club) return false;
    }
    return true;
}

void ReadCandidate(Candidate& c, int16_t player, int16_t club, int cup) {
    // Wipes the marks for read columns and scored positions too; otherwise the scores of the
    // entry's former player would be taken for this one's. The stats themselves are left for
    // SkillScore to read.
    c = {};
    c.player = player;
    c.freeToPlay = club != kNationalSide && FreeToPlayForClub(player, club, cup);
    c.shirt = static_cast<int16_t>(GetPlayerShirt(player));
    c.position = static_cast<int16_t>(GetPlayerPosition(player));
    c.side = static_cast<int16_t>(GetPlayerSide(player));
    c.morale = static_cast<int16_t>(GetPlayerMorale(player));
    c.fitness = static_cast<int16_t>(GetPlayerFitness(player));
    c.fatigue = static_cast<int16_t>(GetPlayerFatigue(player));
}

// The entries of the SelectionScope in force.
struct SelectionCache {
    bool active = false;
    int16_t club = -1;
    int cup = -1;
    std::array<Candidate, kSquadListSize> entries{};
};
SelectionCache g_cache;

// Outside a matching scope the result is a single static object, overwritten by the next call, so
// a caller must finish with one candidate before asking for another. Inside one, an entry is read
// again when SquadList holds a different player at its index.
Candidate& CandidateOf(size_t entry, int16_t player, int16_t club, int cup) {
    static Candidate uncached;
    if (!g_cache.active || g_cache.club != club || g_cache.cup != cup) {
        // A pick on its own reads every stat at once: the plain reading that a selection's column by
        // column one must agree with.
        ReadCandidate(uncached, player, club, cup);
        uncached.stats = ReadSelectionStats(player);
        uncached.readColumns = kAllColumns;
        return uncached;
    }
    Candidate& c = g_cache.entries[entry];
    if (c.player != player) ReadCandidate(c, player, club, cup);
    return c;
}

// The selection's own shirts keep the cache right.
void GiveShirt(int16_t player, int32_t shirt) {
    SetPlayerShirt(player, shirt);
    if (!g_cache.active) return;
    // Players not read yet need nothing here, since ReadCandidate will find the new shirt in the
    // record.
    for (Candidate& c : g_cache.entries)
        if (c.player == player) c.shirt = static_cast<int16_t>(GetPlayerShirt(player));
}

// Sums the weighted stats, then scales by morale, fitness and fatigue; 60, 60 and 0 leave the
// score about as it was. Each step divides first and drops the remainder. A sum of 7,050 with
// morale 50, fitness 60 and fatigue 10: 100 * 60 = 6,000, 85 * 70 = 5,950, 85 * 60 = 5,100. Out of
// his group the player gets 51 * 80 = 4,080.
int32_t SkillScore(Candidate& c, int16_t position) {
    const auto place = static_cast<size_t>(position);
    const auto bit = static_cast<uint16_t>(1u << place);
    if ((c.scoredPositions & bit) != 0) return c.scores[place];
    // Columns this position needs and no earlier one has read. The player's stat sheet is opened
    // just when some are left.
    const auto unread = static_cast<uint16_t>(ColumnsOfPosition()[place] & ~c.readColumns);
    if (unread != 0) {
        const PlayerStatSheet sheet(c.player);
        // Walks the set bits from the lowest up: countr_zero gives the column and m &= m - 1
        // clears its bit.
        for (unsigned m = unread; m != 0; m &= m - 1) {
            const auto k = static_cast<size_t>(std::countr_zero(m));
            c.stats[k] = sheet.Stat(kScoreStats[k]);
        }
    }
    c.readColumns |= unread;
    int32_t s = SelectionSkillSum(c.stats, position);
    s = s / 70 * (c.morale + 10);
    s = s / 70 * (c.fitness + 10);
    s = s / 70 * (70 - c.fatigue);
    // The range test comes first because it also guards the table index; a position beyond the
    // table counts as another group.
    if (c.position >= kPlacePositions ||
        PositionGroup[static_cast<size_t>(c.position)] != PositionGroup[static_cast<size_t>(position)])
        s = s / 100 * 80;
    c.scores[place] = s;
    c.scoredPositions |= bit;
    return s;
}

// A friendly rests the internationals: each place is scored as for any match, so that its own players
// fill it (by caps alone every candidate ties, and the first in the list, a goalkeeper, takes each
// place), and a cap costs 0.3% of the score, up to 15% at fifty caps: less than the 20% a player of
// another group loses, so an international still keeps an equal of another group out of his place.
constexpr int32_t kFriendlyCapsCounted = 50;

int32_t FriendlyScore(Candidate& c, int16_t position) {
    const int32_t caps = std::min<int32_t>(GetPlayerCaps(c.player), kFriendlyCapsCounted);
    // The cached score stays free of the cap deduction, which is applied to the result. With 20
    // caps a score of 5,100 becomes 5,100 * 940 / 1000 = 4,794. The product is taken in 64 bits so
    // that it cannot overflow.
    return static_cast<int32_t>(int64_t{SkillScore(c, position)} * (1000 - 3 * caps) / 1000);
}

bool InNationalTeam(int16_t player, int16_t nation) {
    for (int16_t picked : NationalTeam[static_cast<size_t>(nation)])
        if (picked == player) return true;
    return false;
}

struct Formation {
    size_t formation;
    size_t variant;
};

// Reads the shared SquadManager, so that must be the manager of the club being picked. Twenty
// points of Outlook make a variant: 0 .. 19 gives 0, 199 gives 9, and 200 is an error. The routine
// name serves the message.
Formation ManagerFormation(const char* routine) {
    int32_t formation = GetPlayerTactic(SquadManager);
    int32_t variant = GetPlayerPersonalityStat(SquadManager, kStatOutlook) / kOutlookPerVariant;
    if (formation < 0 || formation >= kFormations || variant < 0 || variant >= kFormationVariants)
        DataError("%s(): formation %d, variant %d of manager %d is outside the formation tables", routine,
                  formation, variant, SquadManager);
    return {static_cast<size_t>(formation), static_cast<size_t>(variant)};
}

void CheckClub(const char* routine, int16_t club) {
    if (club < 0 || club >= kClubNumbers) DataError("%s(): bad club '%d'", routine, club);
}

// The limit keeps the index into SubstitutePositions inside the table, and a negative count means
// no substitutes.
int16_t SubstituteCount(int16_t substitutes) {
    if (substitutes < 0) return 0;
    return substitutes > kMaxSubstitutes ? static_cast<int16_t>(kMaxSubstitutes) : substitutes;
}

// Reserves who were not picked go back; a match serves suspensions (not a friendly) and moves morale.
void FinishSelection(int16_t club, int16_t mode, int16_t competition) {
    RunDayProcess("ReleaseUnpickedReserves", ReleaseUnpickedReserves, club);
    if (mode != kSelectForMatch) return;
    if (competition != kCompFriendly) RunDayProcess("ServeSuspensions", ServeSuspensions, club);
    RunDayProcess("SelectionMoraleEvents", SelectionMoraleEvents, club);
}

} // namespace

// Empties the entries by setting their player to -1, so nothing from the last selection is reused.
// The cache is one global object, so scopes should not be nested: the inner one would replace the
// outer one's club and switch the cache off at its end.
SelectionScope::SelectionScope(int16_t club, int16_t code) {
    g_cache.active = true;
    g_cache.club = club;
    g_cache.cup = CupOfCode(code);
    for (Candidate& c : g_cache.entries) c.player = -1;
}

SelectionScope::~SelectionScope() {
    g_cache.active = false;
}

const std::array<FormationPlace, kOutfieldSlots>& ManagerFormationSlots(const char* routine) {
    const Formation f = ManagerFormation(routine);
    return FormationSlots[f.formation][f.variant];
}

SelectionStats ReadSelectionStats(int16_t player) {
    SelectionStats stats{};
    const PlayerStatSheet sheet(player);
    for (size_t k = 0; k < kScoreStats.size(); ++k) stats[k] = sheet.Stat(kScoreStats[k]);
    return stats;
}

// For position 0 with keeping 80, heading 50, agility 60, intelligence 70 and stamina 50 the sum
// is 75 * 80 + 10 * 50 + 15 * 60 + 20 * 70 + 20 * 50 = 9,800. The position must be a valid row.
int32_t SelectionSkillSum(const SelectionStats& stats, int16_t position) {
    const auto& weights = SelectionWeights[static_cast<size_t>(position)];
    int32_t s = 20 * stats[kSelectionColumns];
    // Only the columns the position weighs add to the sum.
    for (unsigned m = ColumnsOfPosition()[static_cast<size_t>(position)] & ~(1u << kStaminaColumn); m != 0;
         m &= m - 1) {
        const auto k = static_cast<size_t>(std::countr_zero(m));
        s += weights[k] * stats[k];
    }
    return s;
}

// A place on side 1 or 2 halves the score of a player who suits neither that side nor both (3). A
// central place (0) takes a fifth from a one-sided player, and side 3 changes nothing. A score of
// 5,100 for a side 2 player becomes 2,550 on side 1 and 4,080 in the centre.
int32_t SelectionSideScore(int32_t s, int16_t placeSide, int32_t playerSide) {
    switch (placeSide) {
        case 1: return playerSide == 1 || playerSide == 3 ? s : s * 50 / 100;
        case 2: return playerSide == 2 || playerSide == 3 ? s : s * 50 / 100;
        case 0: return playerSide == 1 || playerSide == 2 ? s * 80 / 100 : s;
        default: return s;
    }
}

// Returns the best-scoring player for one place, or -1 when nobody can be found. For the national
// side the club argument is kNationalSide and nation must be valid; for a club, nation plays no
// part in the choice. The caller has to give the shirt before the next call, or the same club
// player can be chosen again.
int16_t PickPlayerForSlot(int16_t position, int16_t side, int16_t club, int16_t substitute, int16_t nation,
                          int16_t friendly, int16_t code) {
    if (position < 0 || position >= kPlacePositions || side < 0 || side >= kClubSides)
        DataError("PickPlayerForSlot(): no place for position '%d' side '%d'", position, side);
    const bool national = club == kNationalSide;
    if (national && (nation < 0 || nation >= kNationCount))
        DataError("PickPlayerForSlot(): bad nation '%d'", nation);
    if (!national) CheckClub("PickPlayerForSlot", club);
    // A league club of the played nation keeps its goal for goalkeepers while it has a choice.
    const bool keepersOnly = position == 0 && !national &&
                             GetClubNation(club) == SeasonCalendar.PlayedNation &&
                             GetClubDivision(club) < 5 && substitute != 1 && SquadCount != kSquadListSize;
    const int cup = CupOfCode(code);

    int32_t best = 0;
    int16_t chosen = -1;
    for (size_t i = 0; i < SquadList.size(); ++i) {
        const int16_t p = SquadList[i];
        if (p < 0) continue;
        // National picks are told apart by the team list, not by shirts, so club, cup ties and
        // shirts are ignored for them.
        if (national && (InNationalTeam(p, nation) || GetPlayerInFlag(p))) continue;
        Candidate& c = CandidateOf(i, p, club, cup);
        if (!national && (!c.freeToPlay || c.shirt != 0)) continue;
        // Also passes over a player who is a manager as well. If this leaves nobody, the goal goes
        // to a reserve from TakeReservePlayer.
        if (keepersOnly && (c.position != 0 || GetPlayerManager(p))) continue;
        int32_t s = friendly ? FriendlyScore(c, position) : SkillScore(c, position);
        if (position != 0) s = SelectionSideScore(s, side, c.side);
        // A player scoring 0 must still beat the starting best of 0, or a poor but free man would
        // be passed over.
        if (s == 0) s = 1;
        // Strictly greater, so on equal scores the player earlier in SquadList stays chosen.
        if (s > best) {
            best = s;
            chosen = p;
        }
    }
    if (chosen < 0) {
        if (national) {
            Log(1, "International selection error in nation'%d'\n", nation);
            return -1;
        }
        chosen = TakeReservePlayer(club, position);
        if (chosen < 0) return -1;
    }
    // Marks a fetched reserve as used, so that ReleaseUnpickedReserves at the end of the selection
    // does not send him back.
    if (IsFullPlayer(chosen) && GetPlayerWage(chosen) == 0) {
        int16_t slot = FindReserveSlot(chosen);
        if (slot >= 0) SetReservePicked(slot, 1);
    }
    // A national starter gains a point of experience, a substitute just when he has no caps yet.
    if (national && (substitute != 1 || GetPlayerCaps(chosen) == 0))
        SetPlayerExp(chosen, GetPlayerExperience(chosen) + 1);
    return chosen;
}

// The shirt test limits the choice to players already picked, so SelectClubTeam calls this after
// the eleven and before the substitutes. The highest product of experience and leadership wins;
// experience 40 with leadership 60 gives 2,400. Starting from -1 lets a product of 0 win too.
void PickClubCaptain() {
    int16_t best = -1;
    int16_t captain = -1;
    for (int16_t p : SquadList) {
        if (p < 0 || !IsFullPlayer(p) || GetPlayerShirt(p) == 0) continue;
        SetPlayerCaptain(p, 0);
        auto score =
            static_cast<int16_t>(GetPlayerExperience(p) * GetPlayerPersonalityStat(p, kStatLeadership));
        if (score > best) {
            best = score;
            captain = p;
        }
    }
    if (captain >= 0) SetPlayerCaptain(captain, 1);
}

void SelectClubTeam(int16_t club, int16_t substitutes, int16_t mode, int16_t competition) {
    CheckClub("SelectClubTeam", club);
    const Formation f = ManagerFormation("SelectClubTeam");
    SelectionScope scope(club, competition);
    // PickPlayerForSlot passes over anyone wearing a shirt, so last time's shirts must go first.
    // Players of other clubs in the list keep theirs.
    for (int16_t p : SquadList)
        if (p >= 0 && GetPlayerClub(p) == club) GiveShirt(p, 0);
    ClearClubReserveShirts(club);

    const auto friendly = static_cast<int16_t>(mode == kSelectForFriendly ? 1 : 0);
    const auto nation = static_cast<int16_t>(GetClubNation(club));
    const bool outsideLeagues = nation != SeasonCalendar.PlayedNation || GetClubDivision(club) >= 5;
    const bool computerClub = GetClubControl(club) == 0;
    auto give = [&](int32_t shirt, int16_t position, int16_t side, int16_t substitute) {
        int16_t p = PickPlayerForSlot(position, side, club, substitute, nation, friendly, competition);
        // With nobody to be had the shirt stays unworn and the selection goes on.
        if (p < 0) return;
        GiveShirt(p, shirt);
        if (mode != kSelectForSquad && outsideLeagues)
            RunDayProcess("BorrowPlayerStatistics", BorrowPlayerStatistics, p);
        // A computer club takes its outfield starters off the loan list; the goalkeeper and the
        // substitutes stay on it.
        if (shirt >= 2 && shirt <= 11 && computerClub && GetPlayerLoanList(p)) SetPlayerLoanList(p, 0);
    };
    give(1, 0, 3, 0);
    for (int8_t slot : FormationPickOrder[f.formation]) {
        const FormationPlace place = FormationSlots[f.formation][f.variant][static_cast<size_t>(slot)];
        give(slot + 2, place.position, place.side, 0);
    }
    PickClubCaptain();
    // Three substitutes get shirts 12, 13 and 14 for positions 4, 5 and 11; the goalkeeper is
    // fifth in the table, so a shorter bench has none. Side 3 leaves the side out of the score.
    for (int16_t k = 0; k < SubstituteCount(substitutes); ++k)
        give(12 + k, SubstitutePositions[static_cast<size_t>(k)], 3, 1);
    FinishSelection(club, mode, competition);
}

// Works through the shirts in number order, not in FormationPickOrder, and scores as for a match
// even in a friendly. It names no captain and leaves the loan list alone.
void CompleteClubTeam(int16_t club, int16_t substitutes, int16_t mode, int16_t competition) {
    CheckClub("CompleteClubTeam", club);
    const Formation f = ManagerFormation("CompleteClubTeam");
    SelectionScope scope(club, competition);
    const auto nation = static_cast<int16_t>(GetClubNation(club));
    const int32_t lastShirt = 11 + SubstituteCount(substitutes);
    for (int32_t shirt = 1; shirt <= lastShirt; ++shirt) {
        bool held = false;
        for (int16_t p : SquadList) {
            if (p < 0 || GetPlayerClub(p) != club || GetPlayerShirt(p) != shirt) continue;
            // When two players wear the same shirt the first in the list keeps it. The other loses
            // his and is free to be picked for a later number.
            if (held)
                GiveShirt(p, 0);
            else
                held = true;
        }
        if (held) continue;
        int16_t p = -1;
        if (shirt == 1) {
            p = PickPlayerForSlot(0, 3, club, 0, nation, 0, competition);
        } else if (shirt <= 11) {
            const FormationPlace place =
                FormationSlots[f.formation][f.variant][static_cast<size_t>(shirt - 2)];
            p = PickPlayerForSlot(place.position, place.side, club, 0, nation, 0, competition);
        } else {
            // A missing substitute is sought for a random position 0 .. 12, so a random number is
            // drawn just when such a shirt is unfilled.
            p = PickPlayerForSlot(static_cast<int16_t>(GameRandom() % kPlacePositions), 0, club, 1, nation, 0,
                                  competition);
        }
        if (p >= 0) GiveShirt(p, shirt);
    }
    FinishSelection(club, mode, competition);
}

// Returns 0 when the shirts 1 .. n are all held and -1 when one is missing, so the result must not
// be read as a truth value. With n = 11 and nobody in shirt 7 it gives -1.
int16_t AllShirtsAssigned(int16_t club, int16_t n) {
    if (n < 1) return 0;
    // One pass over the list marks the shirts held; a shirt beyond it is never held.
    if (n > kSquadListSize) return -1;
    // One element more than the list, so that a shirt number can be the index directly; element 0
    // is not used.
    std::array<bool, kSquadListSize + 1> held{};
    for (int16_t p : SquadList) {
        if (p < 0 || GetPlayerClub(p) != club) continue;
        const int32_t shirt = GetPlayerShirt(p);
        if (shirt >= 1 && shirt <= n) held[static_cast<size_t>(shirt)] = true;
    }
    for (int32_t shirt = 1; shirt <= n; ++shirt)
        if (!held[static_cast<size_t>(shirt)]) return -1;
    return 0;
}
