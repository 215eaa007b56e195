/*
 * Answers lookups on clubs, competitions, players and names, mostly by passing on to the database
 * accessors and turning stored values into shown ones. Competition and division answers depend on
 * SeasonCalendar.PlayedNation. Functions that build a string write it into a static buffer and
 * return that, so a caller must use or copy the text before the next call that fills the same
 * buffer.
 */
#include "database/funcs.h"

#include <array>
#include <cstdio>

#include "database/attributes.h"
#include "database/club.h"
#include "database/competitions.h"
#include "database/dataerror.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/teamnames.h"
#include "database/teamnumbers.h"
#include "database/texts.h"
#include "platform/debug.h"

namespace {

char g_playerName[32];
char g_teamName[48];
char g_nationalityName[32];
char g_number[16];

// Takes the size from the array type, so a longer name is cut to N - 1 characters and still ends
// in a zero. A null name gives an empty string.
template <size_t N> const char* CopyName(char (&buffer)[N], const char* name) {
    std::snprintf(buffer, N, "%s", name ? name : "");
    return buffer;
}

// Per played nation, the first TextId of the division names of each kind.
constexpr std::array<int16_t, 3> kDivisionNameBase = {145, 145, 145};
constexpr std::array<int16_t, 3> kDivisionShortBase = {175, 175, 175};
constexpr std::array<int16_t, 3> kDivisionLetterBase = {189, 189, 189};

// A nation outside 0 to 2 falls back to the bases of nation 0. The division is added unchecked:
// division 2 gives 147, 177 or 191, depending on the kind of name.
int16_t DivisionText(const std::array<int16_t, 3>& bases, int16_t division) {
    const int nation = SeasonCalendar.PlayedNation;
    const int16_t base = bases[nation >= 0 && nation < 3 ? static_cast<size_t>(nation) : 0];
    return static_cast<int16_t>(base + division);
}

// Keeps a negative number from becoming a valid-looking id just below the base.
int16_t TextIdOf(int16_t number, int16_t base) {
    return number < 0 ? int16_t{-1} : static_cast<int16_t>(number + base);
}

int32_t LooksField(int16_t player, const Field<kPlayerPermRecordSize>& field) {
    if (player < 0 || player >= PlayerTotal) DataError("Trying to get looks of bad player : '%d'", player);
    return static_cast<int32_t>(Read(PlayerPermRecords[static_cast<size_t>(player)], field));
}

} // namespace

int32_t TBX_GetClubDivision(int16_t club) {
    return GetClubDivision(club);
}

int16_t TBX_GetDivisionSize(int16_t division) {
    int nation = SeasonCalendar.PlayedNation;
    if (nation < 0 || nation >= static_cast<int>(ClubsPerDivision.size()) || division < 0 ||
        division >= static_cast<int>(ClubsPerDivision[0].size()))
        return 0;
    return ClubsPerDivision[static_cast<size_t>(nation)][static_cast<size_t>(division)].clubs;
}

// Counts from the top and stops at the first division without clubs: 5 for nation 0, 4 for nations
// 1 and 2, whose fifth entry has 0 clubs. A nation outside the table gives 0.
int16_t TBX_GetNumDivisions() {
    int16_t divisions = 0;
    while (divisions < 5 && TBX_GetDivisionSize(divisions) > 0) ++divisions;
    return divisions;
}

int16_t TBX_GetDivisionNameTextId(int16_t division) {
    return DivisionText(kDivisionNameBase, division);
}

int16_t TBX_GetDivisionShortTextId(int16_t division) {
    return DivisionText(kDivisionShortBase, division);
}

int16_t TBX_GetDivisionLetterTextId(int16_t division) {
    return DivisionText(kDivisionLetterBase, division);
}

int16_t TBX_FindHumanClub(int16_t manager) {
    return FindHumanClub(manager);
}

int16_t TBX_GetClubTeamNumber(int16_t club) {
    return GetClubTeamNumber(club);
}

int16_t TBX_FindClubByTeamNumber(int16_t team) {
    return FindClubByTeamNumber(team);
}

int16_t TBX_GetFormation(int16_t club) {
    return ReturnPlayerTactic(FindClubManager(club));
}

int16_t TBX_GetClubManagerStyle(int16_t club) {
    return GetPlayerPersonalityGrade(FindClubManager(club));
}

namespace {

constexpr int16_t kCompetitionCodes = 5;
constexpr int16_t kLeagueNames = 7; // the league's name follows the seven cups'
constexpr int16_t kFirstRoundText = 116;
constexpr int16_t kFinalText = 124;
constexpr int16_t kReplayText = 126;
constexpr int16_t kFirstLegText = 134;
constexpr int16_t kSecondLegText = 135;
constexpr int16_t kFriendlyText = 169;
// Compared with a strict less-than, so only the last two rounds count from the final: 124 for the
// final and 123 for the round before it.
constexpr int kRoundsFromTheFinal = 3;

// Must agree with the rounds laid out in competitions.cpp. Cups 4 and 5 count their rounds from 1,
// so the 6 of cup 4 stands for rounds 1 to 6.
constexpr std::array<std::array<int16_t, kCupTableCups>, kCupRuleNations> kCupRoundCounts = {{
    {8, 7, 5, 6, 6, 5, 4},
    {7, 6, 5, 0, 6, 5, 4},
    {6, 0, 0, 0, 6, 5, 4},
}};

char g_competitionName[128];

} // namespace

// Differs from CupOfCode above the cups: codes 117 to 132, the friendly's among them, give 7,
// which is no cup index, and codes from 133 on give -2. Code 42 gives 37 / 16 = cup 2.
int16_t TBX_GetCupOfCompetition(int16_t code) {
    if (code < kCompetitionCodes) return -1;
    const int cup = (code - kCompetitionCodes) / 16;
    return static_cast<int16_t>(cup >= 8 ? -2 : cup);
}

int16_t TBX_GetCupRounds(int16_t cup) {
    const int nation = SeasonCalendar.PlayedNation;
    if (nation < 0 || nation >= kCupRuleNations || cup < 0 || cup >= kCupTableCups) return 0;
    return kCupRoundCounts[static_cast<size_t>(nation)][static_cast<size_t>(cup)];
}

// Takes cup and round packed as cup * 8 + round, so 33 is cup 4, round 1. A missing round carries
// penalties 0 and therefore answers 0.
int16_t TBX_IsTwoLegRound(int16_t cupRound) {
    if (cupRound < 0 || cupRound >= kCupTableCups * kCupRounds) return 0;
    return CupRule(cupRound / kCupRounds, cupRound % kCupRounds)[kRulePenalties] == kTwoLegs ? 1 : 0;
}

int16_t TBX_GetCupNameTextId(int16_t n) {
    return CompetitionNameTextId(n);
}

// Returns the name's text id and sets round and leg, each -1 when there is nothing to show. For
// nation 0, code 26 is cup 1, place 5 in its block: a first match of round 5. The name is 105, the
// two-leg rule gives leg 134, and with 7 rounds, 7 - 5 = 2 gives round text 125 - 2 = 123.
int16_t TBX_GetCompetitionTextIds(int16_t code, int16_t* round, int16_t* leg) {
    *round = -1;
    *leg = -1;
    if (code >= 0 && code < kCompetitionCodes)
        return CompetitionNameTextId(static_cast<int16_t>(kLeagueNames + code));
    // A friendly is headed as one, where a match day or the match screen would show a blank.
    if (code == kCompFriendly) return kFriendlyText;
    const int cup = CupOfCode(code);
    if (cup < 0) return -1;
    const int inCup = code - CupCode(cup, 0, 0);
    const int r = inCup % kCupRounds;
    const bool secondMatch = inCup >= kCupRounds;
    // Any second match counts as a replay at first; the two-leg test below then overwrites that. A
    // first match of a round without two legs keeps -1.
    if (secondMatch) *leg = kReplayText;
    if (TBX_IsTwoLegRound(static_cast<int16_t>(cup * kCupRounds + r)))
        *leg = secondMatch ? kSecondLegText : kFirstLegText;
    // The continental cups 4 and 5 have no round 0.
    const int shown = cup == 4 || cup == 5 ? r - 1 : r;
    // The count is compared with the shifted round. Cup 4's final, round 6, becomes 5 of 6 and
    // gets text 124; unshifted it would fall outside the count and get none.
    const int rounds = TBX_GetCupRounds(static_cast<int16_t>(cup));
    // A round the cup does not have gets no round text.
    if (shown >= 0 && shown < rounds)
        *round = static_cast<int16_t>(rounds - shown < kRoundsFromTheFinal ? kFinalText + 1 - (rounds - shown)
                                                                           : kFirstRoundText + shown);
    return CompetitionNameTextId(static_cast<int16_t>(cup));
}

const char* TBX_GetCompetitionFullName(int16_t code, int16_t division, int16_t withRound) {
    int16_t round = -1;
    int16_t leg = -1;
    const int16_t name = TBX_GetCompetitionTextIds(code, &round, &leg);
    // League and play-off codes are headed by the division's name and ignore withRound. The season
    // opener, code 4, takes the general path below.
    if (code >= kCompLeague && code <= kCompPlayOffFinal) {
        const char* divisionName = GetText(TBX_GetDivisionNameTextId(division));
        if (code == kCompLeague)
            std::snprintf(g_competitionName, sizeof g_competitionName, "%s", divisionName);
        else
            std::snprintf(g_competitionName, sizeof g_competitionName, "%s %s", divisionName, GetText(name));
        return g_competitionName;
    }
    int length = std::snprintf(g_competitionName, sizeof g_competitionName, "%s", GetText(name));
    // The leg is added only after a round text, so a code without one shows just the competition's
    // name.
    if (withRound != 0 && round >= 0) {
        length +=
            std::snprintf(g_competitionName + length, sizeof g_competitionName - static_cast<size_t>(length),
                          " %s", GetText(round));
        if (leg >= 0)
            std::snprintf(g_competitionName + length, sizeof g_competitionName - static_cast<size_t>(length),
                          " %s", GetText(leg));
    }
    return g_competitionName;
}

int16_t TBX_GetPlayerTextId(int16_t player) {
    return TextIdOf(player, kPlayerTextBase);
}

int16_t TBX_GetTeamTextId(int16_t team) {
    return TextIdOf(team, kTeamTextBase);
}

int16_t TBX_GetNationalityTextId(int16_t nationality) {
    return TextIdOf(nationality, kNationalityTextBase);
}

const char* TBX_GetPlayerName(int16_t player) {
    int32_t initial = GetPlayerInitial(player);
    const char* surname = TBX_GetPlayerSurnameString(player);
    // Initial 0 means none, and the upper bound keeps the index off the last byte of kInitials.
    // Anything outside leaves the surname alone.
    if (initial > 0 && initial < static_cast<int32_t>(sizeof kInitials) - 1)
        std::snprintf(g_playerName, sizeof g_playerName, "%c.%s", kInitials[initial], surname);
    else
        std::snprintf(g_playerName, sizeof g_playerName, "%s", surname);
    return g_playerName;
}

const char* TBX_GetTeamName(int16_t team) {
    bool known = team >= 0 && team < kTeamNameCount;
    return CopyName(g_teamName, known ? TeamNames[static_cast<size_t>(team)] : "");
}

const char* TBX_GetNationalityName(int16_t nationality) {
    bool known = nationality >= 0 && nationality < kNationalityNameCount;
    return CopyName(g_nationalityName, known ? NationalityNames[static_cast<size_t>(nationality)] : "");
}

int32_t TBX_GetPlayerInitial(int16_t player) {
    return GetPlayerInitial(player);
}

void TBX_SetPlayerInitial(int16_t player, int32_t initial) {
    SetPlayerInitial(player, initial);
}

int32_t TBX_GetPlayerSurname(int16_t player) {
    return GetPlayerSurname(player);
}

const char* TBX_GetPlayerSurnameString(int16_t player) {
    return TBX_GetSurnameString(GetPlayerSurname(player));
}

// Surnames lie in rows of kSurnameSize bytes, and the result points into the table instead of a
// buffer, so later calls do not overwrite it.
const char* TBX_GetSurnameString(int32_t surname) {
    if (surname < 0 || surname >= kSurnameCount) return "";
    return SurnameTable.data() + static_cast<size_t>(surname) * kSurnameSize;
}

// Splits off groups of three digits from the right and prints them from the left: 1234567 is
// stored as 567, 234, 1 and becomes 1,234,567. Four groups cover the largest int32_t, whose 13
// characters fit the buffer. Zero and negative values both print as 0.
const char* TBX_FormatThousands(int32_t value) {
    int32_t groups[4];
    int count = 0;
    while (value > 0 && count < 4) {
        groups[count++] = value % 1000;
        value /= 1000;
    }
    if (count == 0) {
        std::snprintf(g_number, sizeof g_number, "0");
        return g_number;
    }
    int length = std::snprintf(g_number, sizeof g_number, "%d", groups[count - 1]);
    // Every group after the first is padded to three digits; otherwise 1005 would come out as 1,5.
    for (int i = count - 2; i >= 0; --i)
        length += std::snprintf(g_number + length, sizeof g_number - static_cast<size_t>(length), ",%03d",
                                groups[i]);
    return g_number;
}

// The stored age counts from 16, so a stored 5 is 21 years.
int32_t TBX_GetPlayerAge(int16_t player) {
    return GetPlayerAge(player) + 16;
}

// The wage is stored in steps of 25.
int32_t TBX_GetPlayerWage(int16_t player) {
    return GetPlayerWage(player) * 25;
}

// Scales 0 to 60 onto 0 to 100 and drops the fraction, so 50 gives 83. Multiplying first matters,
// as 50 / 60 in integers would be 0.
int32_t TBX_GetPlayerMoralePercent(int16_t player) {
    return GetPlayerMorale(player) * 100 / 60;
}

int32_t TBX_GetPlayerFitnessPercent(int16_t player) {
    // The factor 1.67 stands in for 100 / 60; at 60 it gives 100.2, which the cast cuts to 100.
    return static_cast<int32_t>(GetPlayerFitness(player) * 1.67);
}

int32_t TBX_GetPlayerFatiguePercent(int16_t player) {
    return static_cast<int32_t>(GetPlayerFatigue(player) * 1.67);
}

int32_t TBX_GetPlayerDisciplinePoints(int16_t player) {
    return GetPlayerDispoints(player) * 3;
}

int16_t TBX_GetPlayerPersonalityStat(int16_t player, int16_t k) {
    int16_t stat = GetPlayerPersonalityStat(player, k);
    // These three are halved with the fraction dropped, so 15 becomes 7; any other k passes
    // through unchanged.
    if (k == kStatAggression || k == kStatIntelligence || k == kStatLeadership) stat /= 2;
    return stat;
}

int16_t TBX_GetPlayerPhysicalStat(int16_t player, int16_t k) {
    return GetPlayerPhysicalStat(player, k);
}

int16_t TBX_GetPlayerAbilityStat(int16_t player, int16_t k) {
    return GetPlayerAbilityStat(player, k);
}

int32_t TBX_GetPlayerHairStyle(int16_t player) {
    return LooksField(player, kPermHairStyle);
}

int32_t TBX_GetPlayerHairColour(int16_t player) {
    return LooksField(player, kPermHairColour);
}

int32_t TBX_GetPlayerSkinColour(int16_t player) {
    return LooksField(player, kPermSkinColour);
}

// Groups positions 1 to 4, 5 to 9 and 10 to 12 as types 1, 2 and 3, while 0 and 13 keep their own
// numbers. Values above 13 reach FatalError, and as no return follows it, the function relies on
// that call not coming back.
int16_t TBX_GetPositionType(int16_t player) {
    const int32_t position = GetPlayerPositionOrManager(player);
    if (position == 0) return 0;
    if (position <= 4) return 1;
    if (position <= 9) return 2;
    if (position <= 12) return 3;
    if (position == 13) return 13;
    FatalError("in funcs TBX_GetPositionType Error %d", position);
}
