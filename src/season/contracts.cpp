/*
 * Works out wages, clauses and contract lengths, and decides whether a player accepts an offer.
 * The renewal run goes through the shared squad list, which its caller must have built, composes
 * an offer for a player it wants to keep and hands it over. The offer is weighed as points for and
 * against; only an accepted one changes the player's record. The same weighing can be asked for
 * without any change. Wages are handled in full here, but stored in units of 25.
 */
#include "season/contracts.h"

#include <cstdint>

#include "database/attributes.h"
#include "database/club.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/clubnumbers.h"
#include "season/leaguetable.h"
#include "season/seasondrivers.h"
#include "season/squadlist.h"
#include "season/textmess.h"
#include "season/transfermarket.h"
#include "season/valuation.h"

namespace {

constexpr int16_t kFreeAgentClub = 252;
constexpr int32_t kMinimumWage = 50;
// Below this size the club is pressed for players: clauses are forced outside the quiet days, wage
// offers are not capped and contracts run 12 months.
constexpr int16_t kShortSquad = 16;

int16_t DecideClause(int16_t player, int16_t club) {
    if (club >= kClubNumbers) return 0;
    // A new game's quiet days do not force clauses on the squads still being put together.
    const int16_t nation = SeasonCalendar.PlayedNation;
    const bool quiet = SeasonCalendar.SeasonNumber == 0 && nation >= 0 && nation < 3 &&
                       SeasonCalendar.DayNo < kPreSeasonDays[nation];
    const bool forced = !quiet && club >= 0 && getsquadsize(club) < kShortSquad;
    int32_t gap = 0;
    if (GetPlayerClub(player) == club) {
        gap = 12 - GetPlayerContract(player);
        if (gap < 0) gap = 0;
    }
    // The fewer months are left at this club, the likelier the clause: with 3 left gap is 9 and
    // the chance 1 in 4, with none it is certain, with 12 or more or at another club 1 in 13. The
    // draw is made even when the clause is forced, so the use of random numbers does not depend on
    // squad size.
    const bool drawn = GameRandom() % (13 - gap) == 0;
    return drawn || forced ? 1 : 0;
}

} // namespace

int32_t ComputePlayerWage(int16_t player, int16_t club) {
    const int32_t c = GetPlayerAbilityCurve(player);
    // Grows with roughly the fourth power of ability, so top players stand far apart: 250 gives
    // 250, 200 gives 102 and 125 only 15.
    const int32_t t = (c * c / 250) * (c * c / 250) / 250;
    const int32_t age = GetPlayerAge(player);
    int32_t w;
    // A free agent is dealt with before the division is looked up. His wage rises with age and
    // uses the factor of division 0, while a club player's falls with age below.
    if (club == kFreeAgentClub) {
        w = 8 * t + age * 208 + GetPlayerReputation(player) * 40;
        w = w * DivisionWageFactor[0] / 100;
        return w < kMinimumWage ? kMinimumWage : w;
    }
    if (club < 0 || club >= kClubNumbers) return 0;
    const int32_t division = GetClubDivision(club);
    if (division < 0 || division > 4) return 0;
    w = 8 * t + GetPlayerTraining(player) / 2 + GetPlayerReputation(player) * 40;
    w = w * DivisionWageFactor[static_cast<size_t>(division)] / 100;
    // The divisor grows with the square of the age above 13: at 14 a wage of 1000 becomes 900, at
    // 23 it becomes 476.
    if (age > 13) w = w * 100 / ((age - 13) * (age - 13) + 110);
    return w < kMinimumWage ? kMinimumWage : w;
}

// Both clauses follow one rule but draw separately, so a player may get one without the other.
int16_t DecidePlayerRRClause(int16_t player, int16_t club) {
    return DecideClause(player, club);
}

int16_t DecidePlayerBRClause(int16_t player, int16_t club) {
    return DecideClause(player, club);
}

namespace {

constexpr int16_t kNewsContractExtended = 141;
constexpr int16_t kNewsNewContract = 142;
// The largest shortfall that can be reported. A very poor but valid offer can reach the same value
// by saturation, so it does not prove an invalid one.
constexpr int16_t kRefusedOutright = INT16_MAX;

bool OffersInDivision(int16_t club) {
    if (club < 0 || club >= kClubNumbers) return false;
    const int32_t division = GetClubDivision(club);
    return division >= 0 && division < static_cast<int32_t>(DivisionWageFactor.size());
}

// A plain cast would wrap: 40000 would become -25536 and a large shortfall would look like a
// surplus.
int16_t Saturated16(int64_t value) {
    if (value > INT16_MAX) return INT16_MAX;
    if (value < INT16_MIN) return INT16_MIN;
    return static_cast<int16_t>(value);
}

int16_t StoredLength(int64_t months) {
    return static_cast<int16_t>(months > kLongestContract ? kLongestContract : months);
}

void Report(int16_t* shortfall, int64_t value) {
    if (shortfall != nullptr) *shortfall = Saturated16(value);
}

// How the player weighs an offer: the contract he would have on acceptance, else 0 with the shortfall.
// A signing (the player at another club, offered by OfferPlayerContract) counts some terms by half and
// allows a fixed margin instead of his Spirit.
int16_t WeighOffer(int16_t player, int16_t club, int16_t months, int16_t bigClubRelease,
                   int16_t relegationRelease, int32_t wage, bool signing, int16_t* shortfall) {
    // Cleared first, so a club outside the divisions returns 0 with shortfall 0, which tells it
    // apart from a negative wage or length.
    Report(shortfall, 0);
    if (!OffersInDivision(club)) return 0;
    if (wage < 0 || months < 0) {
        Report(shortfall, kRefusedOutright);
        return 0;
    }
    const bool atClub = GetPlayerClub(player) == club;
    const int64_t loyalty = GetPlayerPersonalityStat(player, kStatLoyalty);
    const int64_t managerLoyalty = GetPlayerPersonalityStat(FindClubManager(club), kStatLoyalty);
    const int64_t morale = GetPlayerMorale(player);
    const int64_t contract = GetPlayerContract(player);
    const int64_t factor = DivisionWageFactor[static_cast<size_t>(GetClubDivision(club))];
    int64_t against = 0;
    int64_t in = 0;

    int64_t tolerance = 100 - GetPlayerPersonalityStat(player, kStatSpirit);
    if (morale < 30 && !atClub) tolerance -= 30 - morale;

    if (atClub && loyalty < managerLoyalty) {
        const int64_t total = contract + months;
        if (total >= 48)
            against += (200 - loyalty) * 100 / 200;
        else if (total >= 36)
            against += (400 - loyalty) * 100 / 200;
    }
    if (atClub) {
        // Morale 24 .. 42 is neutral. At 20, percent is 33 and 61 points count against; at 50 it
        // is 83 and 35 points count in favour.
        const int64_t percent = morale * 100 / 60;
        if (percent < 40) against += (70 - percent) * 100 / 60;
        if (percent > 70) in += ((percent - 40) * 100 / 60) / 2;
    }

    const int64_t expected = ComputePlayerWage(player, club);
    if (expected > wage) {
        // The stored wage is brought back to full units before it is compared. A cut below present
        // pay counts unscaled and so weighs heavily: with expected 5000, offered 4000, present
        // 4200 and a factor of 100, the cut costs 200 points and the gap to the expected wage only
        // 10.
        const int64_t present = 25 * static_cast<int64_t>(GetPlayerWage(player));
        if (present > wage) against += present - wage;
        const int64_t below = (expected - wage) / factor;
        if (!signing)
            against += below;
        else if (GetClubNation(club) == SeasonCalendar.PlayedNation)
            against += below / 2;
    } else {
        in += (wage - expected) / factor;
    }

    // A 12-month contract or a relegation release removes this objection. With loyalty 100 under a
    // manager of 160 it costs 30 points, or 15 on a signing.
    if (loyalty < managerLoyalty && !relegationRelease && months > 12) {
        const int64_t disloyal = (managerLoyalty - loyalty) * 100 / 200;
        against += signing ? disloyal / 2 : disloyal;
    }

    int64_t clubs = CountLeagueClubs();
    if (clubs < 1) clubs = 1;
    // Rank 23 of 92 clubs gives a standing of 75. An ability curve of 150 becomes 120, so without
    // a big club release a renewal loses 90 points and a signing 22. With the release the
    // difference costs nothing.
    const int64_t standing = 100 - GetClubLeagueRank(club) * 100 / clubs;
    const int64_t ability = GetPlayerAbilityCurve(player) * 200 / 250;
    if (ability > standing) {
        if (!bigClubRelease) against += signing ? (ability - standing) / 2 : (ability - standing) * 2;
    } else {
        in += standing - ability;
    }

    // Outside a signing, tolerance helps only when negative: Spirit 130 at good morale gives -30,
    // so up to 30 points more against than in favour are still accepted. A signing has a fixed 50
    // instead.
    const bool accepts = signing ? against <= in + 50 : against <= in || against + tolerance <= in;
    if (!accepts) {
        Report(shortfall, signing ? against - 50 - in : against + tolerance - in);
        return 0;
    }
    // At his own club the running months are added before the cap. An offer of 0 months with
    // nothing running comes out as 0, which OfferPlayerContract treats as a refusal.
    return StoredLength(atClub ? contract + months : months);
}

} // namespace

int32_t ComputeWageOffer(int16_t player, int16_t club) {
    if (club >= kClubNumbers) return 1;
    const int32_t contract = GetPlayerContract(player);
    const bool wanted = getsquadsize(club) < kShortSquad || GetPlayerSaleStatus(player) ||
                        (GetPlayerShirt(player) != 0 && contract < 6);
    int64_t gap = 0;
    if (GetPlayerClub(player) == club && contract <= 24) gap = 24 - contract;
    const int64_t average = GetClubNation(club) == SeasonCalendar.PlayedNation
                                ? GetClubAverageWage(club)
                                : ComputePlayerWage(player, club);
    const int64_t greed = GetPlayerPersonalityStat(FindClubManager(club), kStatGreed);
    // The cap rises as the contract runs down and falls with the manager's greed. With an average
    // of 1000, greed 100 and 14 months left, gap is 10, raise is 1000 and cap 3000; with more than
    // 24 months left, raise is 500 and cap 2000. A wanted player gets the expected wage
    // regardless.
    const int64_t raise = average * ((gap * gap + 200 - greed) * 100 / 200) / 100;
    const int32_t expected = ComputePlayerWage(player, club);
    if (wanted) return expected;
    const int64_t cap = average + 2 * raise;
    return expected > cap ? static_cast<int32_t>(cap) : expected;
}

int16_t ChooseContractLength(int16_t player, int16_t club) {
    if (club >= kClubNumbers) return 0;
    const int32_t contract = GetPlayerContract(player);
    int32_t gap = 0;
    if (GetPlayerClub(player) == club && contract <= 6) gap = 6 - contract;
    if (GetPlayerAge(player) > 16 || getsquadsize(club) < kShortSquad) return 12;
    // Shirts 1 .. 11 start from 36 months and higher ones from 24. A first-team player with 4
    // months left has gap 2, and 34 falls to 24; with 6 or more left he keeps 36.
    const int32_t shirt = GetPlayerShirt(player);
    int32_t months = shirt == 0 ? 12 : shirt <= 11 ? 36 : 24;
    // Only 12, 24 and 36 months are offered: a first-team player close to the end of his contract
    // gets 24.
    if (months > 12) {
        months -= gap;
        if (months < 36) months = 24;
    }
    return static_cast<int16_t>(months);
}

// Weighs as a renewal even for a player at another club, so the halved terms of a signing do not
// apply and the answer can differ from OfferPlayerContract's.
int16_t EvaluateContractOffer(int16_t player, int16_t club, int16_t months, int16_t bigClubRelease,
                              int16_t relegationRelease, int32_t wage, int16_t* shortfall) {
    return WeighOffer(player, club, months, bigClubRelease, relegationRelease, wage, false, shortfall);
}

int16_t OfferPlayerContract(int16_t player, int16_t club, int16_t months, int16_t bigClubRelease,
                            int16_t relegationRelease, int32_t wage, int16_t* shortfall) {
    const bool renewal = GetPlayerClub(player) == club;
    const int16_t length =
        WeighOffer(player, club, months, bigClubRelease, relegationRelease, wage, !renewal, shortfall);
    if (length == 0) return 0;
    // The news comes before the record is written, because the old contract decides between an
    // extension and a new contract.
    if (renewal && !GetClubContractClause(club)) {
        const int16_t kind = GetPlayerContract(player) != 0 ? kNewsContractExtended : kNewsNewContract;
        SetNewsParams(club, -1, player, -1, -1, -1, -1, months / 12, -1);
        PostNews(ComposeNews(kind), 1, club, -1);
    }
    SetPlayerContract(player, length);
    // The remainder is lost: an offer of 1266 is stored as 50, which is 1250. The player's club is
    // not changed here.
    SetPlayerWage(player, wage / 25);
    SetPlayerBRClause(player, bigClubRelease);
    SetPlayerRRClause(player, relegationRelease);
    return static_cast<int16_t>(GetPlayerContract(player));
}

void RenewClubContracts(int16_t club) {
    for (int16_t player : SquadList) {
        if (player < 0 || player >= FullPlayerCount) continue;
        if (GetPlayerWage(player) == 0 || GetPlayerOnLoan(player) || GetPlayerTxList(player)) continue;
        // The new months are added to those left, so 8 running months and an offer of 12 make 20.
        if (GetPlayerContract(player) >= 12) continue;
        const int32_t age = GetPlayerAge(player);
        // A player with no value and an age above 18 is let go, unless he wears a shirt and is
        // below 21.
        const bool keep =
            age <= 18 || GetPlayerValue(player) != 0 || (GetPlayerShirt(player) != 0 && age < 21);
        if (!keep) continue;
        const int16_t months = ChooseContractLength(player, club);
        const int16_t bigClubRelease = DecidePlayerBRClause(player, club);
        const int16_t relegationRelease = DecidePlayerRRClause(player, club);
        const int32_t wage = ComputeWageOffer(player, club);
        // A player who refuses stays on his running contract.
        int16_t shortfall = 0;
        OfferPlayerContract(player, club, months, bigClubRelease, relegationRelease, wage, &shortfall);
    }
}

int16_t CountManagers() {
    int16_t count = 0;
    for (int32_t p = 0; p < FullPlayerCount; ++p) {
        const auto player = static_cast<int16_t>(p);
        // A record that meets both conditions is counted once, and a caretaker not at all.
        if ((GetPlayerPositionOrManager(player) == 13 || GetPlayerTarrowby(player)) &&
            !GetPlayerCaretaker(player))
            ++count;
    }
    return count;
}
