/*
 * Turns a player's stats, age, position, morale and contract into an amount of money. BaseWorth
 * makes the figure that the valuations share, the public functions add their own factors, and
 * FinishWorth applies the division minimum and the newcomer cut and rounds the result. A caller
 * has to check Worth::valued before it goes on, because the later steps index a table by the
 * position. Nothing is stored: each call works from the player's current fields.
 */
#include "season/valuation.h"

#include <limits>

#include "database/attributes.h"
#include "database/club.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "season/squadlist.h"
#include "season/teamselection.h"

namespace {

constexpr int32_t kFreeAgentClub = 252;
constexpr int32_t kFewAppearances = 50;

// The first nine columns of SelectionWeights: Power and Intelligence do not count towards a
// player's worth.
constexpr size_t kWorthColumns = 9;
static_assert(SelectionColumnStats[kWorthColumns] == kStatPower);

bool IsClubNumber(int32_t club) {
    return club >= 0 && club < kClubNumbers;
}

bool InValuedDivision(int32_t division) {
    return division >= 0 && division < kValuedDivisions;
}

// What the three valuations share: the player's number, club and the worth before the position,
// morale and contract weigh in. A player whose Position has no row is worth nothing.
struct Worth {
    int16_t player;
    int32_t club;
    int32_t division;
    bool valued;
    double v;
};

Worth BaseWorth(int16_t player) {
    Worth w{player, GetPlayerClub(player), -1, false, 0.0};
    const int32_t p = GetPlayerPosition(player);
    if (p < 0 || p >= kValuedPositions) return w;
    w.valued = true;
    if (IsClubNumber(w.club)) w.division = GetClubDivision(static_cast<int16_t>(w.club));

    const auto& weights = SelectionWeights[static_cast<size_t>(p)];
    const PlayerStatSheet sheet(player);
    double s = 0.0;
    for (size_t k = 0; k < kWorthColumns; ++k) {
        if (weights[k] == 0) continue;
        const double stat = sheet.Stat(SelectionColumnStats[k]);
        s += weights[k] * stat * stat;
    }
    const double stamina = sheet.Stat(kStatStamina);
    s += 20 * stamina * stamina;

    // Worth grows with the fourth power of s, so with the eighth power of the stats. For s =
    // 360,000: a = 1,800, b = 360 and v = 129,600.
    const double a = s * 0.005;
    const double b = a * a / 9000;
    double v = b * b;
    int32_t age = GetPlayerAge(player);
    if (age >= kValueAges) age = kValueAges - 1;
    const double factor = AgeValueFactor[static_cast<size_t>(p)][static_cast<size_t>(age)];
    v = v * factor / 100;
    // A capped player, or one without a numbered club, skips the division factor; an uncapped one
    // in a division beyond the table drops to 0.
    if (IsClubNumber(w.club) && GetPlayerCaps(player) == 0) {
        const double division =
            InValuedDivision(w.division) ? DivisionValueFactor[static_cast<size_t>(w.division)] : 0;
        v = v * division / 100;
    }
    // The age factor counts three times in all.
    v = v * (factor / 100) * (factor / 100);
    // No bids give a factor of 1 and each bid adds a quarter of a percent: 40 bids give 4,400 x
    // 0.00025 = 1.1.
    v = v * (10 * GetPlayerBidCount(player) + 4000) * 0.00025;
    w.v = v;
    return w;
}

double PositionAndMorale(const Worth& w, double v) {
    v = v * PositionValueFactor[static_cast<size_t>(GetPlayerPosition(w.player))] / 100;
    return v * (GetPlayerMorale(w.player) + 60) / 120;
}

bool PlaysInPlayedNation(const Worth& w) {
    return IsClubNumber(w.club) && GetClubNation(static_cast<int16_t>(w.club)) == SeasonCalendar.PlayedNation;
}

// The club's minimum, a newcomer's few appearances, then the amount cut to two leading digits.
int32_t FinishWorth(const Worth& w, double v) {
    // Tested before the newcomer cut, so a player who passes the minimum may still end below it.
    if (IsClubNumber(w.club) && InValuedDivision(w.division) &&
        DivisionMinimumValue[static_cast<size_t>(w.division)] > v)
        v = 0;
    const int32_t apps = GetPlayerCareerApps(w.player);
    // Ten appearances keep a fifth of the worth; a player without one is worth 0.
    if (PlaysInPlayedNation(w) && apps < kFewAppearances) v = v * apps * 0.02;
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    // Converting a double outside the int32_t range is undefined, so the amount is brought into
    // range first.
    if (v < kLowest) v = kLowest;
    if (v > kHighest) v = kHighest;
    return RoundPriceToTwoDigits(static_cast<int32_t>(v));
}

} // namespace

int32_t GetPlayerRawValue(int16_t player) {
    const Worth w = BaseWorth(player);
    if (!w.valued) return 0;
    return FinishWorth(w, PositionAndMorale(w, w.v));
}

int32_t GetPlayerValue(int16_t player) {
    const int32_t club = GetPlayerClub(player);
    if (club >= kClubNumbers && club != kFreeAgentClub) return 0;
    return GetPlayerRawValue(player);
}

int32_t GetPlayerMarketValue(int16_t player) {
    const Worth w = BaseWorth(player);
    if (!w.valued) return 0;
    int32_t months = 0;
    if (IsClubNumber(w.club)) {
        months = GetPlayerContract(player);
        if (months > 12) {
            const int16_t manager = FindClubManager(static_cast<int16_t>(w.club));
            // Beyond a year, contract months count by the Greed of the club's manager: 36 months
            // at Greed 100 give 24 x 100 / 200 + 12 = 24.
            months = (months - 12) * GetPlayerPersonalityStat(manager, kStatGreed) / 200 + 12;
        }
    } else if (w.club == kFreeAgentClub) {
        months = 12;
    }
    double v = w.v;
    // A listed player is priced without regard to his contract; otherwise 12 months are neutral
    // and 0 months make him worth nothing.
    if (!GetPlayerTxList(player)) v = v * months * (1.0 / 12);
    v = v * PositionValueFactor[static_cast<size_t>(GetPlayerPosition(player))] / 100;
    const int32_t shirt = GetPlayerShirt(player);
    if (PlaysInPlayedNation(w) && (shirt == 0 || shirt > 11)) v = v * 60 * 0.01;
    v = v * (GetPlayerMorale(player) + 60) * (1.0 / 120);
    return FinishWorth(w, v);
}

int32_t RoundPriceToTwoDigits(int32_t amount) {
    if (amount < 1000) return 0;
    int32_t unit = 1000000;
    if (amount < 10000)
        unit = 100;
    else if (amount < 100000)
        unit = 1000;
    else if (amount < 1000000)
        unit = 10000;
    else if (amount < 10000000)
        unit = 100000;
    // 1,234,567 has the unit 100,000 and becomes 1,200,000.
    return amount - amount % unit;
}

int32_t RoundPriceToTens(int32_t amount) {
    if (amount < 100) return 0;
    if (amount < 1000) return amount - amount % 10;
    return amount;
}
