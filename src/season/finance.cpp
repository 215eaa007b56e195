/*
 * Moves money between the clubs and a shared pool, and works out both sides of a transfer
 * negotiation. PayFromPool books each payment twice, once on the club and once with the opposite
 * sign on the pool. The level of the pool steers windfalls, collections and levies, and PoolTax in
 * turn sets how much a rich computer club may keep and how large a rescue is. The misc totals are
 * separate and have to be booked next to the payment. ComputeAskingPrice and ComputeClubOffer keep
 * no state: the caller brings the figures of the negotiation so far.
 */
#include "season/finance.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "database/attributes.h"
#include "database/club.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "database/teamnumbers.h"
#include "platform/random.h"
#include "season/clubform.h"
#include "season/clubsquads.h"
#include "season/managers.h"
#include "season/squadlist.h"
#include "season/textmess.h"
#include "season/transfermarket.h"
#include "season/valuation.h"

namespace {

// Stands for the pool in ChangeClubBalance and for the club of an unattached player in the dump.
constexpr int16_t kNoClub = 255;
constexpr int16_t kNewsBailOutSacking = 8;
constexpr int16_t kNewsNewChairman = 9;
constexpr int16_t kNewsSponsorship = 100;
constexpr int16_t kNewsFinancesCritical = 137;
constexpr int kFirstTeamShirts = 11;

int16_t Saturate16(int64_t value) {
    return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

int32_t RoundDown(int64_t amount) {
    return RoundPriceToTwoDigits(Saturate32(amount));
}

size_t DivisionOf(int16_t club) {
    return static_cast<size_t>(GetClubDivision(club));
}

int32_t DrawWindfall(int16_t club) {
    const int32_t pick = GameRandom() % 10;
    return WindfallTable[DivisionOf(club)][static_cast<size_t>(pick)];
}

bool AnyLeagueClub() {
    for (int16_t club = 0; club < kClubNumbers; ++club)
        if (IsLeagueClub(club)) return true;
    return false;
}

// One club's board pays off its manager and hands the club to the computer.
void SackForBailOut(int16_t club) {
    // The manager is looked up and named in the news before he leaves, and control is read before
    // the club goes to the computer. A SackedManager set here holds back the next human club's
    // rescue in ReviewDebt.
    const int16_t manager = FindClubManager(club);
    if (manager != kNoClubManager) {
        SetNewsParams(club, -1, manager, -1, -1, -1, -1, -1, -1);
        PostNews(ComposeNews(kNewsBailOutSacking), 0, club, -1);
        ManagerLeavesClub(manager, club);
    }
    const auto human = static_cast<int16_t>(GetClubControl(club));
    if (human > 0) {
        SackedManager = human;
        SackingClub = club;
    }
    HandClubToComputer(club);
}

void ReviewDebt(int16_t club) {
    // The caller passes only clubs in debt: a balance of -200000 at a rate of 5 gives 10000, which
    // goes to the pool and deepens the debt.
    const int64_t interest = -int64_t{GetClubBalance(club)} * SeasonCalendar.InterestRate / 100;
    PayFromPool(club, -Saturate32(interest));

    const bool human = GetClubControl(club) != 0;
    if (GetClubBalance(club) < 0 && human) {
        SetNewsParams(club, -1, -1, -1, -1, -1, -1, -1, -1);
        PostNews(ComposeNews(kNewsFinancesCritical), 2, club, -1);
    }

    const int64_t debt = -int64_t{GetClubBalance(club)};
    // A rescue needs both a debt above the division's limit and a squad worth less than that debt,
    // which by now includes the interest just charged.
    if (debt <= OverdraftLimit[DivisionOf(club)] || GetClubSquadWorth(club) >= debt) return;
    // One human manager is sacked a day: a second human club's rescue waits for another Saturday.
    if (human && SackedManager != 0) return;
    // At PoolTax 15 a debt of 1000000 brings 2000000 and leaves the club as far in credit. At 20
    // it brings 1500000, at 25 just the debt, and above that the club stays in the red.
    const int32_t bailOut = Saturate32(2 * debt * (100 - 5 * (SeasonCalendar.PoolTax - 15)) / 100);
    PayFromPool(club, bailOut);
    AddClubMiscIn(club, bailOut);
    SackForBailOut(club);
}

// The stat of a manager's personality; player 4 stands for none.
int32_t ManagerStat(int16_t manager, int16_t stat) {
    return GetPlayerStat(manager, stat);
}

bool HasLightInjury(int16_t player) {
    if (!GetPlayerInFlag(player)) return false;
    for (int16_t slot = 0; slot < kInjurySlots; ++slot)
        if (GetPatientPlayer(slot) == player) return GetPatientInjuryType(slot) == 0;
    return false;
}

// The first asking price, before it is compared with the offer.
int64_t OpeningPrice(int16_t player, int16_t seller, int16_t buyer, int32_t greed, int32_t intelligence) {
    const int64_t market = GetPlayerMarketValue(player);
    // A listed player costs 40 percent of his market value at morale 0, 90 percent at morale 30
    // and the full value from morale 36 on.
    const int32_t morale = std::min<int32_t>(40 + GetPlayerMorale(player) * 100 / 60, 100);
    if (GetPlayerTxList(player)) return market * morale / 100;

    // Reputation 63 doubles the market value, 21 adds 33 percent. A shirt from 1 to 11 then adds
    // half the seller's greed in percent, so greed 40 means a fifth more.
    int64_t price = market + market * (GetPlayerReputation(player) * 100 / 63) / 100;
    const int32_t shirt = GetPlayerShirt(player);
    if (shirt >= 1 && shirt <= kFirstTeamShirts) price += price * greed / 200;
    const int32_t average = GetClubFirstElevenRating(seller);
    if (GetPlayerBRClause(player) && GetClubStanding(buyer, false) < GetClubStanding(seller, true))
        return RoundDown(price);
    const auto rating =
        static_cast<int16_t>(RatePlayerForPosition(player, static_cast<int16_t>(GetPlayerPosition(player))));
    if (rating > average && greed <= intelligence && GetClubBalance(seller) > 0) price *= 4;
    return RoundDown(price);
}

} // namespace

int32_t Saturate32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

void AddClubMiscIn(int16_t club, int64_t amount) {
    SetClubMiscIn(club, static_cast<int32_t>(std::clamp<int64_t>(int64_t{GetClubMiscIn(club)} + amount, 0,
                                                                 kClubMiscTotalMax)));
}

void AddClubMiscOut(int16_t club, int64_t amount) {
    SetClubMiscOut(club, static_cast<int32_t>(std::clamp<int64_t>(int64_t{GetClubMiscOut(club)} + amount, 0,
                                                                  kClubMiscTotalMax)));
}

void PayFromPool(int16_t club, int32_t amount) {
    // INT32_MIN has no positive counterpart, so it is raised by one to let -paid fit. A negative
    // amount collects from the club.
    const int32_t paid = std::max(amount, -INT32_MAX);
    ChangeClubBalance(club, paid);
    ChangeClubBalance(kNoClub, -paid);
}

LeagueMoney CountLeagueMoney() {
    LeagueMoney money{MoneyPool, 0};
    for (int16_t club = 0; club < kClubNumbers; ++club)
        if (IsLeagueClub(club)) money.clubs += GetClubBalance(club);
    return money;
}

void BalanceMoneyPool() {
    // Above the upper bound one random league club gains per call; below the lower one each rich
    // computer club pays its own drawn amount. Between the two nothing moves.
    if (MoneyPool > kWindfallPoolAbove) {
        // The draw would never end in a world without a league club.
        if (!AnyLeagueClub()) return;
        int16_t club = 0;
        do {
            club = static_cast<int16_t>(GameRandom() % kClubNumbers);
        } while (!IsLeagueClub(club));
        const int32_t amount = DrawWindfall(club);
        PayFromPool(club, amount);
        AddClubMiscIn(club, amount);
        SetNewsParams(club, -1, -1, -1, -1, -1, -1, -1, -1);
        PostNews(ComposeNews(kNewsNewChairman), 1, club, -1);
    } else if (MoneyPool < kCollectionPoolBelow) {
        // Each point of PoolTax above 15 lowers the limit by 500000, so at 20 it lies 2500000
        // under kRichClubLimit.
        const int64_t limit = kRichClubLimit - int64_t{SeasonCalendar.PoolTax - 15} * 500000;
        for (int16_t club = 0; club < kClubNumbers; ++club) {
            if (!IsLeagueClub(club) || GetClubBalance(club) <= limit || GetClubControl(club) != 0) continue;
            const int32_t amount = DrawWindfall(club);
            PayFromPool(club, -amount);
            AddClubMiscOut(club, amount);
        }
    }
}

void AdjustLeviesAndDebts() {
    SeasonCalendarRecord& c = SeasonCalendar;
    if (MoneyPool < kRatesRisePoolBelow) {
        // A step up is twice a step down, and the test comes before the step, so a rate of 29 ends
        // at 31.
        if (c.TxLevy < 30) c.TxLevy = static_cast<int8_t>(c.TxLevy + 2);
        if (c.PoolTax < 30) c.PoolTax = static_cast<int8_t>(c.PoolTax + 2);
    } else if (MoneyPool > kRatesFallPoolAbove) {
        if (c.TxLevy > kTxLevyLowest) c.TxLevy = static_cast<int8_t>(c.TxLevy - 1);
        if (c.PoolTax > kPoolTaxLowest) c.PoolTax = static_cast<int8_t>(c.PoolTax - 1);
    }
    // The debts come after the rates, so a rescue is sized by the new PoolTax.
    for (int16_t club = 0; club < kClubNumbers; ++club)
        if (IsLeagueClub(club) && GetClubBalance(club) < 0) ReviewDebt(club);
}

void SkimRichClubs() {
    BuildClubOrder();
    for (int16_t club : ClubOrder) {
        if (club < 0 || !IsLeagueClub(club) || GetClubControl(club) != 0) continue;
        const int32_t balance = GetClubBalance(club);
        if (balance <= kRichClubLimit) continue;
        // The share is 10 to 24 percent of the whole balance, not just of the part above the
        // limit.
        const int32_t share = 10 + GameRandom() % 15;
        PayFromPool(club, -Saturate32(int64_t{balance} * share / 100));
    }
}

void PaySponsorship() {
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        if (!IsLeagueClub(club)) continue;
        const int32_t score =
            GetClubFinanceRating(club) + GetClubSeasonFormRating(club) + GetClubLeaguePosRating(club);
        // The score acts as a percentage of the base: 250050 with a score of 180 gives 2500 x 180
        // = 450000. Dividing first drops the last two digits of the base.
        const int32_t amount = Saturate32(int64_t{SponsorBase[DivisionOf(club)] / 100} * score);
        SetClubWeeksSponsorship(club, amount);
        PayFromPool(club, amount);
        SetNewsParams(club, -1, -1, -1, amount, -1, -1, -1, -1);
        PostNews(ComposeNews(kNewsSponsorship), 1, club, -1);
    }
}

void ResetMoneyPool() {
    SeasonCalendar.PoolTax = kPoolTaxAtStart;
    SeasonCalendar.TxLevy = kTxLevyAtStart;
    SeasonCalendar.InterestRate = kInterestRateAtStart;
    MoneyPool = kMoneyPoolAtStart;
}

int32_t ComputeAskingPrice(int16_t player, int32_t offer, int32_t lastOffer, int32_t lastAsk,
                           int16_t exchange, int16_t buyer, int16_t* gap) {
    const auto seller = static_cast<int16_t>(GetPlayerClub(player));
    const int16_t manager = FindClubManager(seller);
    const int32_t greed = ManagerStat(manager, kStatGreed);
    const int32_t intelligence = ManagerStat(manager, kStatIntelligence);
    // An offer below nothing is weighed as nothing, so the sums never divide by 0.
    const int64_t weighed = std::max(offer, 0) + int64_t{1};

    // A lastAsk of -1 marks a first ask, priced by OpeningPrice. After that the bare market value
    // decides whether the offer is good enough.
    const int64_t price = lastAsk != -1 ? GetPlayerMarketValue(player)
                                        : OpeningPrice(player, seller, buyer, greed, intelligence);
    if (price <= offer) {
        *gap = 0;
        return offer;
    }
    // The gap is how far the price lies above the offer in percent: 1500000 against 1000000 gives
    // 49, since weighed is one more than the offer. It is at least 1 here, because 0 goes with an
    // accepted offer.
    if (exchange == 0) {
        *gap = static_cast<int16_t>(std::clamp<int64_t>(price * 100 / weighed - 100, 1, 20000));
        const int32_t ask = RoundDown(price);
        return ask > offer ? ask : offer;
    }
    if (lastAsk == -1) {
        *gap = 0;
        return offer;
    }

    const bool raised = lastOffer <= offer;
    // A last ask of 1200000 against an offer of 1000000 gives 19, or 95 when the offer was raised
    // or repeated. With greed 40 and no injury r is then 200 - 40 - 23 = 137, which at exchange 1
    // is divided by 110 to 1, so the ask falls by 1 percent of the difference, 2000, before
    // rounding.
    int64_t g = int64_t{lastAsk} * 100 / weighed - 100;
    if (raised) g *= 5;
    *gap = Saturate16(g);

    int64_t r = std::max<int64_t>(200 - greed - g / 4, 0);
    if (HasLightInjury(player)) r += greed / 2;
    if (GetPlayerRecuringInjury(player)) r += greed / 2;
    // A count of offers below 0 would make the divisor 0.
    if (raised) r /= 10 * std::max<int64_t>(exchange, 0) + 100;

    int64_t ask = lastAsk;
    // From 250 on the ask does not move; for a raised offer that means a last ask at least 50
    // percent above it. An offer over the last ask makes the difference negative, and the inner
    // max keeps the ask from rising.
    if (g < 250) ask = RoundDown(lastAsk - std::max<int64_t>(0, r * (int64_t{lastAsk} - offer) / 100));
    return ask > offer ? Saturate32(ask) : offer;
}

int32_t ComputeClubOffer(int16_t player, int32_t askingPrice, int16_t exchange, int16_t club, int16_t* figure,
                         int16_t bias) {
    const int16_t manager = FindClubManager(club);
    const int32_t greed = ManagerStat(manager, kStatGreed);
    // An asking price below nothing is weighed as nothing, so the sums never divide by 0.
    const int64_t ask = std::max(askingPrice, 0);
    const int64_t budget = GetClubTransferBudget(club);
    // How many times the budget covers the ask. It divides f below, so a club with more to spend
    // holds back less.
    const int64_t ratio = std::min<int64_t>(budget / (ask + 1), INT16_MAX);

    int64_t value = GetPlayerTxList(player) ? GetPlayerValue(player) : GetPlayerMarketValue(player);
    int64_t f = greed + 20;
    if (ratio != 0) f /= ratio;
    if (budget < value)
        value = RoundDown(budget);
    else
        value -= (value / 100) * (f / 5);

    f = (f - bias) / 2;
    if (exchange < bias) f -= exchange;
    f = std::max<int64_t>(f, 0);
    // With greed 40, budget 5000000, ask 1000000, market value 900000, exchange 1 and bias 0, f
    // starts at 60 / 4 = 15, value drops to 873000 and f to 7. Then s is 88, x is 8890, the offer
    // 864110 before rounding and the figure 12.
    const int64_t s = std::max<int64_t>(100 - (ask - value) * 100 / (ask + 1) + bias, 1);
    const int64_t x = std::max<int64_t>(f * (ask - value) / 100, 0);
    const int64_t offer = std::min({value - x, budget, ask});
    *figure = static_cast<int16_t>(std::max<int64_t>(100 - s, 1));
    return RoundDown(offer);
}

int32_t GetClubSquadWorth(int16_t club) {
    // Overwrites the shared SquadList. Players without a wage count for nothing, and the sum is
    // halved at the end.
    BuildSquadList(club);
    int64_t worth = 0;
    for (int16_t player : SquadList)
        if (player != -1 && GetPlayerWage(player) != 0) worth += GetPlayerValue(player);
    return Saturate32(worth / 2);
}

void DumpClubCash() {
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        BuildSquadList(club);
        std::printf("Club '%d' Size '%d' Cash '%d'\n", club, SquadCount, GetClubBalance(club));
    }
    int32_t unattached = 0;
    int32_t reserves = 0;
    for (int32_t p = 0; p < FullPlayerCount; ++p) {
        const auto player = static_cast<int16_t>(p);
        if (GetPlayerClub(player) == kNoClub) ++unattached;
        if (GetPlayerWage(player) == 0) ++reserves;
    }
    std::printf("No club = '%d' Reserves = '%d'\n", unattached, reserves);
}

void DumpTeamRangeCash() {
    const bool first = SeasonCalendar.PlayedNation == 0;
    const int16_t from = first ? 120 : 260;
    const int16_t to = first ? 123 : 307;
    for (int16_t team = from; team <= to; ++team) {
        const int16_t club = FindClubByTeamNumber(team);
        if (club < 0 || club >= kClubNumbers) continue;
        BuildSquadList(club);
        std::printf("Size '%d' Cash '%d'\n", SquadCount, GetClubBalance(club));
    }
    std::printf("Pool '%d' TxLevy '%d' PoolTax '%d' InterestRate '%d' \n", MoneyPool, SeasonCalendar.TxLevy,
                SeasonCalendar.PoolTax, SeasonCalendar.InterestRate);
}

void DumpSmallSquads() {
    // Clubs from 114 up are not looked at, and squads of 16 or more are not printed.
    constexpr int16_t kClubsLooked = 114;
    for (int16_t club = 0; club < kClubsLooked; ++club) {
        BuildSquadList(club);
        if (SquadCount < 16)
            std::printf("Club '%d' Size '%d' Cash '%d'\n", club, SquadCount, GetClubBalance(club));
    }
}
