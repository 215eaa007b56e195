/*
 * Finds a player a club should buy and turns the find into a bid in one of the club's four wanted
 * slots. ClubBuyPlayers decides whether the club may buy and what it lacks, SearchTransferTarget
 * walks the player records for the best match, and BidAtPrice records the bid at the player's
 * value or at the fee NegotiateTransferFee returns. The need travels through the shared
 * WantedPosition, WantedSide and NeedFlag, so these must be set before a search and stay unchanged
 * until the bid is registered. A bid moves nobody: it waits in the pending-bid table until
 * ResolvePendingBids answers it.
 */
#include "season/buying.h"

#include <algorithm>
#include <array>
#include <vector>

#include "database/attributes.h"
#include "database/club.h"
#include "database/gamedate.h"
#include "database/humanbusiness.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/bids.h"
#include "season/finance.h"
#include "season/leaguetable.h"
#include "season/squadlist.h"
#include "season/transfermarket.h"
#include "season/transfers.h"
#include "season/valuation.h"

namespace {

using BidGetter = int32_t (*)(int16_t);
using BidSetter = void (*)(int16_t, int32_t, int32_t);
// The three tables share one slot order, the one SlotOfPosition returns. Reordering one alone
// would pair a player with another slot's price or clear the wrong slot.
constexpr std::array<BidGetter, 4> kBidPlayers = {GetClubBidG, GetClubBidD, GetClubBidM, GetClubBidF};
constexpr std::array<BidGetter, 4> kBidPrices = {GetClubBidPriceG, GetClubBidPriceD, GetClubBidPriceM,
                                                 GetClubBidPriceF};
constexpr std::array<BidSetter, 4> kBidSlots = {SetClubBidG, SetClubBidD, SetClubBidM, SetClubBidF};

constexpr int16_t kFreeAgent = 252;
constexpr int16_t kFirstTarget = 5; // the human managers' own records and the no-manager record
constexpr int16_t kManagerRole = 13;
// Serves both sides of a deal: a buyer with fewer than 16 available players takes anyone useful,
// and a seller with 16 or fewer lets nobody go. The answer to a bid applies the same floor again
// to computer clubs, so the two numbers belong together.
constexpr int16_t kShortSquad = 16;
constexpr int32_t kNoNeed = 30000;
constexpr int32_t kAnyPlayerCap = 20000;
constexpr int16_t kMostRivalBids = 5;
// The price field keeps hundreds in 20 bits.
constexpr int64_t kLargestPriceHundreds = (1 << 20) - 1;

constexpr int16_t kNewsBid = 1;
constexpr int16_t kNewsFreeTransferApproach = 2;
constexpr int16_t kNewsLoanApproach = 3;

bool IsPlayedNationClub(int32_t club) {
    return GetClubNation(static_cast<int16_t>(club)) == SeasonCalendar.PlayedNation;
}

int32_t Personality(int16_t player, int16_t stat) {
    return GetPlayerPersonalityStat(player, stat);
}

int16_t OwnPosition(int16_t player) {
    return static_cast<int16_t>(GetPlayerPosition(player));
}

// The slot of a Position's type: 0 G, 1 D, 2 M, 3 F; -1 outside the Positions.
int SlotOfPosition(int16_t position) {
    if (position == 0) return 0;
    if (position >= 1 && position <= 4) return 1;
    if (position >= 5 && position <= 9) return 2;
    if (position >= 10 && position <= 12) return 3;
    return -1;
}

// Players already wanted are added to the available ones when the club checks its squad target, so
// bids still unanswered count as if they had arrived.
int16_t SlotsInUse(int16_t club) {
    int16_t used = 0;
    for (BidGetter bid : kBidPlayers)
        if (bid(club) != kNoBid) ++used;
    return used;
}

bool IsShirtOfFirstEleven(int32_t shirt) {
    return shirt >= 1 && shirt <= 11;
}

// The rating a buyer sees: an older player's is cut for his age.
int16_t AgedRating(int16_t player) {
    int32_t rating = RatePlayerForPosition(player, WantedPosition);
    const int32_t age = GetPlayerAge(player);
    // The age field starts at 16 years, so the cut begins after 28.
    if (age > 12) {
        const int32_t over = age - 12;
        // Dividing before multiplying drops the rating to a whole hundred. At age field 15 the
        // divisor is 27 + 100 = 127, so 5000 gives 39 and then 3900; a rating smaller than the
        // divisor becomes 0 and can never win a search.
        rating = rating / (over * over * over + 100) * 100;
    }
    return static_cast<int16_t>(rating);
}

// The available players and the goalkeepers of a club, each counted once in a search when first
// needed (a search moves nobody). Only the few clubs of the candidates that come that far are counted.
struct SquadCounts {
    std::array<int16_t, kClubNumbers> counts{};
    std::array<bool, kClubNumbers> counted{};
    std::array<int16_t, kClubNumbers> keepers{};
    std::array<bool, kClubNumbers> keepersCounted{};
    // The club indexes the arrays unchecked, so callers must first make sure it is below
    // kClubNumbers.
    int16_t Of(int32_t club) {
        const auto c = static_cast<size_t>(club);
        if (!counted[c]) {
            counts[c] = CountAvailablePlayers(static_cast<int16_t>(club));
            counted[c] = true;
        }
        return counts[c];
    }
    int16_t KeepersOf(int32_t club) {
        const auto c = static_cast<size_t>(club);
        if (!keepersCounted[c]) {
            keepers[c] = CountOwnGoalkeepers(static_cast<int16_t>(club));
            keepersCounted[c] = true;
        }
        return keepers[c];
    }
};

// What one search reads again and again and no step of it changes: the clubs' standings as sellers, the
// buyer's own slots, and how many slots of the other clubs name each player.
struct SearchFacts {
    // The buyer's slots are copied here, so an object is good for one search only: a bid
    // registered later would not show in it.
    explicit SearchFacts(int16_t buyer) : buyer(buyer), buyerStanding(GetClubStanding(buyer, false)) {
        for (size_t slot = 0; slot < kBidPlayers.size(); ++slot) ownBids[slot] = kBidPlayers[slot](buyer);
    }
    // Gives the answer of ReleaseClauseApplies with the standings remembered. The two must stay in
    // step, because a player let through here is tested again by the other when the sale is
    // arranged.
    bool ReleaseApplies(bool brClause, int32_t seller) {
        if (seller < 0 || seller >= kClubNumbers || !brClause) return false;
        const auto c = static_cast<size_t>(seller);
        if (!sellerKnown[c]) {
            if (!ranksKnown) {
                ranks = LeagueTableRanks();
                ranksKnown = true;
            }
            sellerStanding[c] = ClubStandingAtRank(static_cast<int16_t>(seller), ranks[c], true);
            sellerKnown[c] = true;
        }
        return buyerStanding < sellerStanding[c];
    }
    bool BuyerBidsFor(int16_t player) const {
        return std::find(ownBids.begin(), ownBids.end(), player) != ownBids.end();
    }
    // Counted when a search first asks: many find nobody who comes that far.
    int32_t RivalBids(int16_t player) {
        // One pass over the other clubs' slots fills a count for every full player, instead of a
        // pass for each candidate. It counts slots, not clubs, and leaves the buyer out because
        // BuyerBidsFor covers him.
        if (!bidsKnown) {
            rivalBids.assign(static_cast<size_t>(std::max<int32_t>(FullPlayerCount, 0)), 0);
            for (int16_t other = 0; other < kClubNumbers; ++other) {
                if (other == buyer) continue;
                for (BidGetter bid : kBidPlayers) {
                    const int32_t named = bid(other);
                    if (named >= 0 && named < FullPlayerCount) ++rivalBids[static_cast<size_t>(named)];
                }
            }
            bidsKnown = true;
        }
        return rivalBids[static_cast<size_t>(player)];
    }

    int16_t buyer;
    int32_t buyerStanding;
    std::array<int32_t, 4> ownBids{};
    std::array<int16_t, kLeagueRankClubs> ranks{};
    bool ranksKnown = false;
    std::array<int32_t, kClubNumbers> sellerStanding{};
    std::array<bool, kClubNumbers> sellerKnown{};
    std::vector<int32_t> rivalBids;
    bool bidsKnown = false;
};

// A player as a search reads him: it steps on thousands a search and passes most over after a field or
// two, so a full player's fields are read straight from his records (the getters' answers), anyone
// else's through the getters.
class Prospect {
public:
    // The references must bind to something, so a player without full records gets record 0. It is
    // never read for him, as each accessor tests full_ first; a new accessor must do the same.
    explicit Prospect(int16_t player)
        : player_(player), full_(HasFullRecords(player)),
          record_(PlayerRecords[full_ ? static_cast<size_t>(player) : 0]),
          perm_(PlayerPermRecords[full_ ? static_cast<size_t>(player) : 0]) {}

    int32_t Club() const { return full_ ? Bits(kFullClub) : GetPlayerClub(player_); }
    int32_t Wage() const { return full_ ? Bits(kFullWage) : GetPlayerWage(player_); }
    bool IsManager() const {
        if (!full_) return GetPlayerPositionOrManager(player_) == kManagerRole;
        return Bits(kFullManager) != 0 || Perm(kPermPosition) == kManagerRole;
    }
    bool Tarrowby() const { return full_ ? Bits(kFullTarrowby) != 0 : GetPlayerTarrowby(player_) != 0; }
    int32_t CareerApps() const { return full_ ? Bits(kFullCareerApps) : GetPlayerCareerApps(player_); }
    bool SaleStatus() const { return full_ ? Bits(kFullSaleStatus) != 0 : GetPlayerSaleStatus(player_) != 0; }
    bool BRClause() const { return full_ ? Bits(kFullBRClause) != 0 : GetPlayerBRClause(player_) != 0; }
    bool OnLoan() const { return full_ ? Bits(kFullOnLoan) != 0 : GetPlayerOnLoan(player_) != 0; }
    int32_t Shirt() const { return full_ ? Bits(kFullShirt) : GetPlayerShirt(player_); }
    bool Engaged() const {
        if (!full_)
            return GetPlayerShirt(player_) != 0 || GetPlayerSusp(player_) != 0 || GetPlayerInFlag(player_) ||
                   GetPlayerIntDuty(player_);
        return Bits(kFullShirt) != 0 || Bits(kFullSusp) != 0 || Bits(kFullInFlag) != 0 ||
               Bits(kFullIntDuty) != 0;
    }
    bool LoanListed() const { return full_ ? Bits(kFullLoanList) != 0 : GetPlayerLoanList(player_) != 0; }
    int32_t TxList() const { return full_ ? Bits(kFullTxList) : GetPlayerTxList(player_); }
    int32_t Side() const { return full_ ? Perm(kPermSide) : GetPlayerSide(player_); }
    int32_t Position() const { return full_ ? Perm(kPermPosition) : GetPlayerPosition(player_); }

private:
    int32_t Bits(Field<kPlayerRecordSize> f) const { return static_cast<int32_t>(Read(record_, f)); }
    int32_t Perm(Field<kPlayerPermRecordSize> f) const { return static_cast<int32_t>(Read(perm_, f)); }

    int16_t player_;
    bool full_;
    const PlayerRecord& record_;
    const PlayerPermRecord& perm_;
};

// The walk's next stride: one draw whatever the step, so that a walk over every player draws as one
// that skips.
int32_t NextStride(bool everyPlayer) {
    const int draw = GameRandom();
    // Strides of 1 to 10 average about 5.5, so an ordinary search sees roughly two players in
    // eleven and may miss the best one.
    return everyPlayer ? 1 : draw % 10 + 1;
}

} // namespace

// During a loan the player's club field holds the borrower and the loan record holds the owner, so
// the two are swapped back here.
int16_t OwningClub(int16_t player) {
    return static_cast<int16_t>(GetPlayerOnLoan(player) ? GetPlayerLoanClub(player) : GetPlayerClub(player));
}

// A price of -1 is a refusal from the fee talks and ends the bid. A minimum of 0 means the club is
// buying out of need.
void BidAtPrice(int16_t club, int16_t player, int32_t price, int32_t minimum, int32_t budget) {
    if (price == -1) return;
    const bool loanListed = GetPlayerLoanList(player);
    if (price > budget && !loanListed) return;
    // A loan-listed player is borrowed when the club buys out of need or the price would take the
    // whole budget. With a budget of 500000, a price of 500000 becomes a loan for him but stays a
    // fee for anyone else.
    if (loanListed && (minimum == 0 || price >= budget)) price = kLoanBidPrice;
    // Looked up before the club's slot is filled: a bid without a pending entry would never be
    // answered and would block that slot.
    const int16_t slot = FindFreeBidInfo();
    if (slot < 0) return;
    if (RegisterClubBid(club, player, price, WantedPosition) < 0) return;
    // A later bidder joins the entry the player already has, so his answer day does not move.
    if (FindBidInfo(player) < 0) RecordBidInfo(player, slot);
}

// The standings must differ: at equal standing the clause does not apply. A free agent's club
// number fails the range test.
bool ReleaseClauseApplies(int16_t player, int16_t buyer, int16_t seller) {
    if (seller < 0 || seller >= kClubNumbers || !GetPlayerBRClause(player)) return false;
    return GetClubStanding(buyer, false) < GetClubStanding(seller, true);
}

// Returns the best player found, or -1. A minimum of 0 marks a search out of need: it accepts
// loan-listed players whatever their listing or wage, ignores the side and leaves first-eleven
// shirts alone.
int16_t SearchTransferTarget(int32_t minimum, int16_t club, int16_t scope, int16_t listing, int32_t maxValue,
                             int32_t wageCap) {
    // Normally only a narrow band of ratings is accepted: a minimum of 5000 gives a cap of 5100,
    // so a much better player is passed over too.
    int32_t cap = minimum * 2 / 100 + minimum;
    bool everyPlayer = false;
    if (minimum == 0 || NeedFlag == 1) {
        everyPlayer = true;
        cap = kAnyPlayerCap;
    }
    const int32_t division = GetClubDivision(club);
    SquadCounts squads;
    SearchFacts facts(club);
    int16_t best = -1;
    int16_t bestRating = 0;
    // The stride is drawn after every player visited, including those skipped by continue.
    for (int32_t p = kFirstTarget; p < FullPlayerCount; p += NextStride(everyPlayer)) {
        const auto player = static_cast<int16_t>(p);
        const Prospect x(player);
        const int32_t pc = x.Club();
        if (x.Wage() == 0 || x.IsManager() || x.Tarrowby() || x.CareerApps() == 0) continue;
        // The one-in-a-hundred draw is made only when a division 0 club meets a free agent. Moving
        // a test across this line changes how many random numbers a search uses, and so everything
        // drawn afterwards.
        if (pc == kFreeAgent && (division != 0 || GameRandom() % 100 != 0)) continue;
        // The sale status bars a player unless his release clause applies against this buyer.
        if (x.SaleStatus() && !facts.ReleaseApplies(x.BRClause(), pc)) continue;
        const bool onLoan = x.OnLoan();
        // Rules out the club's own players, at home or lent out. One it has borrowed from another
        // club passes and can be bid for.
        if ((pc == club && !onLoan) || (onLoan && GetPlayerLoanClub(player) == club)) continue;
        if (pc < kClubNumbers) {
            // Positive when the buyer's division number is the larger. A division 3 club looking
            // at division 1 gets 2 and may only have a player who is not engaged; at 3 nobody is
            // allowed, while a negative gap sets no limit.
            const int32_t gap = division - GetClubDivision(static_cast<int16_t>(pc));
            if (gap > 2 || (gap > 1 && x.Engaged())) continue;
        }
        const bool loanListed = x.LoanListed();
        // The wage cap is compared with 25 times the wage: a cap of 50000 admits wages below 2000,
        // not 2000 itself.
        const bool fitsListing = x.TxList() == listing && 25 * x.Wage() < wageCap;
        if (!fitsListing && !(minimum == 0 && loanListed)) continue;
        // Free agents and others outside the numbered clubs count as home players.
        const bool home = pc >= kClubNumbers || IsPlayedNationClub(pc);
        const bool inScope = scope == kSearchHome ? home : scope == kSearchAbroad && !home;
        if (!inScope) continue;
        if (minimum != 0) {
            const int32_t side = x.Side();
            // Side 3 fits whichever side is wanted.
            if (side != WantedSide && side != 3) continue;
        }
        // A club that wants a goalkeeper looks among goalkeepers only: a league club never puts an
        // outfield player in goal, so one bought for it would leave the place as empty as before.
        if (WantedPosition == 0 && x.Position() != 0) continue;
        // No test from here on draws or changes anything, so the cheap ones come before the rating.
        if (facts.RivalBids(player) >= kMostRivalBids) continue;
        if (minimum == 0 && IsShirtOfFirstEleven(x.Shirt())) continue;
        if (facts.BuyerBidsFor(player)) continue;
        const int16_t rating = AgedRating(player);
        if (rating < minimum || rating > cap) continue;
        // A loan-listed player may be worth more than the club can pay, since BidAtPrice turns
        // such a bid into a loan.
        if (GetPlayerValue(player) > maxValue && !loanListed) continue;
        // Counted afresh: a club never sells below the floor of a squad.
        if (pc < kClubNumbers && squads.Of(pc) <= kShortSquad) continue;
        // Nor does a computer club let its last goalkeeper of its own go.
        if (pc < kClubNumbers && x.Position() == 0 && GetClubControl(static_cast<int16_t>(pc)) == 0 &&
            squads.KeepersOf(pc) <= 1)
            continue;
        // Among equal ratings the first one met stays.
        if (rating > bestRating) {
            bestRating = rating;
            best = player;
        }
    }
    return best;
}

// Returns the fee rounded to two digits, -1 when the seller refuses, or 0 for a player whose club
// is neither a numbered one nor the free-agent number. It draws a random number only if the
// bargaining gets that far.
int32_t NegotiateTransferFee(int16_t player, int16_t buyer) {
    const auto pc = static_cast<int16_t>(GetPlayerClub(player));
    const bool freeAgent = pc == kFreeAgent;
    if (pc >= kClubNumbers && !freeAgent) return 0;
    if (!freeAgent && CountAvailablePlayers(pc) <= kShortSquad) return -1;

    const int64_t mv = GetPlayerMarketValue(player);
    // How many times the budget covers the market value; the 1 added keeps a value of 0 from
    // dividing by zero.
    const auto q = static_cast<int16_t>(GetClubTransferBudget(buyer) / (mv + 1));
    int64_t fee = mv;
    if (GetClubPhysioContract(buyer) != 0 && GetPlayerRecuringInjury(player)) fee = fee * 65 / 100;
    const int64_t rp = GetPlayerReputation(player) * 100 / 63;
    // The surcharge grows with the square of Reputation. At 63, rp is 100 and 100 * 100 / 63 =
    // 158, so 100000 becomes 258000; at 50, rp is 79 and the surcharge is 99 percent.
    fee += fee * (rp * rp / 63) / 100;
    // Only Morale below 36 lowers the price of a player who asked to leave: 30 gives 50 + 40 = 90
    // percent, and 0 gives 40 percent.
    const int64_t mf = std::min<int64_t>(GetPlayerMorale(player) * 100 / 60 + 40, 100);
    if (GetPlayerTxReq(player)) fee = mf * fee / 100;

    if (freeAgent) {
        fee = RoundPriceToTwoDigits(Saturate32(fee));
    } else {
        const int16_t sellerManager = FindClubManager(pc);
        const int32_t sellerGreed = Personality(sellerManager, kStatGreed);
        // A first-eleven player costs up to half as much again when the seller's Greed is 100.
        if (IsShirtOfFirstEleven(GetPlayerShirt(player))) fee += sellerGreed * fee / 200;
        const int32_t level = GetClubFirstElevenRating(pc);
        if (!ReleaseClauseApplies(player, buyer, pc) &&
            static_cast<int16_t>(RatePlayerForPosition(player, OwnPosition(player))) > level) {
            const bool greedy = sellerGreed > Personality(sellerManager, kStatIntelligence);
            // A player better than the club's first-eleven rating is kept, unless the manager's
            // Greed exceeds his Intelligence or the club has no money. A release clause that
            // applies skips this refusal.
            if (!greedy && GetClubBalance(pc) > 0) return -1;
        }
        fee = RoundPriceToTwoDigits(Saturate32(fee));

        // A market value below 100 leaves nothing to bargain against.
        const int64_t mvHundreds = mv / 100;
        if (mvHundreds != 0) {
            const int32_t buyerGreed = Personality(FindClubManager(buyer), kStatGreed);
            // Half the fee as a percentage of the market value, then divided by how often the
            // budget covers that value, so a rich buyer objects less. A fee of 260000 on a value
            // of 100000 gives 130, and with q at 2 it gives 65.
            int64_t x = fee / mvHundreds / 2;
            if (q != 0) x /= q;
            if (x > buyerGreed) {
                // The seller may refuse to bargain at all: Greed 60 ends the talks in 30 percent
                // of cases.
                if (GameRandom() % 200 < sellerGreed) return -1;
                // Until x reaches 202 this is 100, and the talks then halve the fee. With 260000,
                // z is 2600, w is 260000 / 2600 / 2 = 50, and the fee becomes 2600 * 50 = 130000.
                // A buyer whose Greed is below that 50 gives up instead.
                const int64_t y = std::max<int64_t>(x / 2, 100);
                const int64_t z = (fee / 100) * y / 100;
                // A fee too small to split is left as it is.
                if (z != 0) {
                    const int64_t w = fee / z / 2;
                    if (w > buyerGreed) return -1;
                    fee = (fee / 100) * w;
                }
            }
        }
    }
    // The count rises as soon as a fee is named, before any bid is registered, so calling this
    // just to learn a price changes the player. Refusals return earlier and are not counted.
    if (fee != 0) SetPlayerBidCount(player, GetPlayerBidCount(player) + 1);
    return Saturate32(fee);
}

// Returns the player, or -1 with nothing changed when the position has no slot or the club already
// wants someone there.
int16_t RegisterClubBid(int16_t club, int16_t player, int32_t price, int16_t position) {
    const int slot = SlotOfPosition(position);
    if (slot < 0 || kBidPlayers[static_cast<size_t>(slot)](club) != kNoBid) return -1;
    // Anything below a hundred is lost: 12345 is stored as 123 and read back as 12300. Larger
    // prices stop at 104857500.
    const int64_t hundreds = std::clamp<int64_t>(price / 100, 0, kLargestPriceHundreds);
    kBidSlots[static_cast<size_t>(slot)](club, player, static_cast<int32_t>(hundreds));
    const auto pc = static_cast<int16_t>(GetPlayerClub(player));
    if (pc < kClubNumbers) {
        const int16_t kind = price == kLoanBidPrice && GetPlayerLoanList(player) ? kNewsLoanApproach
                             : price != 0                                        ? kNewsBid
                                                                                 : kNewsFreeTransferApproach;
        PostTransferNews(kind, 1, club, pc, player, price);
    }
    return player;
}

// Clears every slot that names the player, since nothing stops a club from wanting him in two.
void ClearClubBidsForPlayer(int16_t club, int16_t player) {
    for (size_t slot = 0; slot < kBidSlots.size(); ++slot)
        if (kBidPlayers[slot](club) == player) kBidSlots[slot](club, kNoBid, 0);
}

int16_t CountClubBidsForPlayer(int16_t club, int16_t player) {
    int16_t count = 0;
    for (int16_t other = 0; other < kClubNumbers; ++other) {
        if (other == club) continue;
        for (BidGetter bid : kBidPlayers)
            if (bid(other) == player) ++count;
    }
    return count;
}

bool ClubBidsForPlayer(int16_t club, int16_t player) {
    for (BidGetter bid : kBidPlayers)
        if (bid(club) == player) return true;
    return false;
}

// Returns -1 when the club does not bid for him, which differs from 0, a free transfer. If two
// slots name him, the later slot's price counts.
int32_t GetClubBidPriceForPlayer(int16_t club, int16_t player) {
    int32_t price = -1;
    for (size_t slot = 0; slot < kBidPlayers.size(); ++slot)
        if (kBidPlayers[slot](club) == player) price = kBidPrices[slot](club) * 100;
    return price;
}

void ClubBuyPlayers(int16_t club) {
    const int16_t inUse = SlotsInUse(club);
    if (!IsTransferMarketOpen(SeasonCalendar.DayNo)) return;
    const int32_t budget = GetClubTransferBudget(club);
    // A club without a goalkeeper is short of one however many others it has.
    const bool noKeeper = CountClubGoalkeepers(club) == 0;
    // With a target of 24, 25 available players and one wanted reach 26 and stop the buying. A
    // missing goalkeeper overrides that limit, but not an empty budget.
    if ((AvailableCount + inUse >= SquadTarget + 2 && !noKeeper) || budget == 0) return;
    const int32_t wageCap = GetClubMaxWage(club);

    // Stays 0 for a club in need, and that 0 reaches SearchTransferTarget and BidAtPrice as their
    // sign to relax the rules.
    int32_t threshold = 0;
    if (AvailableCount < kShortSquad || noKeeper) {
        // A club short of players takes anyone who can fill a gap, a goalkeeper first while it has none.
        NeedFlag = 1;
        // Position 5 belongs to the midfield slot, so a short squad's bid goes there and is
        // dropped while that slot is taken.
        WantedPosition = noKeeper ? 0 : 5;
        WantedSide = 0;
    } else {
        threshold = FindClubNeed(club);
        // Must leave before the arithmetic below, which would turn the no-need mark into an
        // ordinary minimum.
        if (threshold == kNoNeed) return;
    }
    // The newcomer has to beat the present level by 2 percent: 5000 asks for 5100, and the search
    // then adds its own 2 percent for a cap of 5202.
    const int32_t minimum = threshold * 2 / 100 + threshold;

    bool listed = true;
    int16_t player = SearchTransferTarget(minimum, club, kSearchHome, 1, budget, wageCap);
    if (player < 0) {
        listed = false;
        // Only division 0 clubs draw here; an Outlook of 80 sends the search abroad first in 40
        // percent of cases. The other scope is still tried if the first finds nobody.
        const bool abroadFirst =
            GetClubDivision(club) == 0 && Personality(SquadManager, kStatOutlook) > GameRandom() % 200;
        const int16_t first = abroadFirst ? kSearchAbroad : kSearchHome;
        const int16_t second = abroadFirst ? kSearchHome : kSearchAbroad;
        player = SearchTransferTarget(minimum, club, first, 0, budget, wageCap);
        if (player < 0) player = SearchTransferTarget(minimum, club, second, 0, budget, wageCap);
    }
    if (player < 0) return;

    // For a player on loan the owner is asked, not the club he is playing for.
    const int16_t seller = OwningClub(player);
    const bool released = ReleaseClauseApplies(player, club, seller);
    // A club under a manager's control gets the offer as a sale to decide, and no bid is
    // registered. An applicable release clause takes that decision away and the bid goes ahead.
    if (seller < kClubNumbers && GetClubControl(seller) != 0 && !released) {
        TBX_AddHumanSale(static_cast<int16_t>(GetClubControl(seller)), player, club);
        return;
    }

    // A player from the listed search is bid for at his value without talks. NegotiateTransferFee
    // runs only for the others, so only they can be refused here or have their bid count raised.
    BidAtPrice(club, player, listed ? GetPlayerValue(player) : NegotiateTransferFee(player, club), minimum,
               budget);
}
