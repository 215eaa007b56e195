/*
 * Decides the fate of league clubs' managers and handles the human managers' job applications.
 * ReviewClubManagers visits each league club on one weekday; VisitClub then looks for a manager if
 * the post is empty or held by a caretaker, and otherwise tests for a resignation and, when one is
 * due, holds a review. For computer managers the Apps field serves as the count of weeks to that
 * review. Sackings of human managers and offers to them are left in the shared variables below.
 */
#include "season/managers.h"

#include <algorithm>
#include <array>

#include "database/attributes.h"
#include "database/club.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/bids.h"
#include "season/buying.h"
#include "season/calendar.h"
#include "season/clubform.h"
#include "season/finance.h"
#include "season/leaguetable.h"
#include "season/squadlist.h"
#include "season/textmess.h"

// One entry per human manager, found by CurrentManager - 1. The fill with -1 matters because 0 is
// a valid club number and would read as an application.
std::array<JobApplicationEntry, 4> JobApplication = [] {
    std::array<JobApplicationEntry, 4> table{};
    table.fill({-1, -1, -1});
    return table;
}();
// FindNewManager sets this pair when its choice is record 0; JobOfferManager counts from 1, so
// that record is manager 1.
int16_t JobOfferClub = -1;
int16_t JobOfferManager = 0;
// Holds the control number of the human manager sacked in the current pass, or 0. SackingClub is
// not reset with it, so it is meaningful only while this is above 0.
int16_t SackedManager = 0;
int16_t SackingClub = -1;

namespace {

constexpr int16_t kNoClub = 255;
constexpr int16_t kHumanManagerRecords = 4; // records 0 .. 3; record 4 is nobody
constexpr int32_t kSeniorAgeField = 15;     // 31 years and older

constexpr int16_t kNewsAppointed = 48;
constexpr int16_t kNewsResigned = 49;
constexpr int16_t kNewsSacked = 50;
constexpr int16_t kNewsWalkedOut = 51;
constexpr int16_t kNewsUnderThreat = 52;
constexpr int16_t kNewsPlayerManager = 53;
constexpr int16_t kNewsCaretaker = 54;
constexpr int16_t kNewsPoached = 55;
constexpr int16_t kNewsPermissionToSpeak = 149;
constexpr int16_t kTextPositionWords = 300;

// Puts a reputation of 0 to 63 on a scale of 100, rounding down: 63 gives 100 and 32 gives 50.
int32_t Percent(int32_t reputation) {
    return reputation * 100 / 63;
}

int32_t YearsOld(int16_t player) {
    return GetPlayerAge(player) + 16;
}

bool IsClub(int32_t club) {
    return club >= 0 && club < kClubNumbers;
}

void PostManagerNews(int16_t kind, int16_t club, int16_t manager, int16_t otherClub = -1) {
    SetNewsParams(club, otherClub, manager, -1, -1, -1, -1, YearsOld(manager), -1);
    PostNews(ComposeNews(kind), 3, club, otherClub);
}

// A player-manager of either kind is no longer anyone's target.
void WithdrawBids(int16_t player) {
    const int16_t slot = FindBidInfo(player);
    if (slot >= 0) ClearBidInfo(slot);
    for (int16_t club = 0; club < kClubNumbers; ++club) ClearClubBidsForPlayer(club, player);
}

// Rules out the human managers' own records but the first.
bool IsCandidateRecord(int32_t player) {
    return player == 0 || player > kHumanManagerRecords;
}

// Takes the highest reputation among managers without a club, the lowest record number winning a
// tie. The floor is half the club's percentage: a club at 40 has 63, so the floor is 31, which a
// manager at 20 just meets and one at 19 (30) does not.
int16_t BestUnattachedManager(int16_t club, int32_t clubPct) {
    int16_t choice = kNoClubManager;
    int32_t best = 0;
    for (int32_t p = 0; p < FullPlayerCount; ++p) {
        const auto player = static_cast<int16_t>(p);
        if (!IsCandidateRecord(p) || GetPlayerClub(player) != kNoClub) continue;
        // The wage field is compared with a club number here: an unattached manager whose field
        // equals this club's number is passed over.
        if (GetPlayerPositionOrManager(player) != kManagerPosition || GetPlayerWage(player) == club) continue;
        const int32_t pct = Percent(GetPlayerReputation(player));
        // No ceiling at the club's own standing: every club's reputation drifts down to its crowds while
        // an unattached manager's never falls, so a ceiling leaves clubs under caretakers for years.
        if (pct >= clubPct / 2 && pct > best) {
            best = pct;
            choice = player;
        }
    }
    return choice;
}

// A manager of a smaller club that stands lower in the league, never the one the club let go: he keeps
// the mark of his release through his next job, while a wage that happens to be the club's number
// rules nobody out.
int16_t BestManagerToPoach(int16_t club, int32_t clubPct) {
    const int32_t rep = GetClubRep(club);
    const int32_t rank = GetClubLeagueRank(club);
    int16_t choice = kNoClubManager;
    int32_t best = 0;
    for (int32_t p = 0; p < FullPlayerCount; ++p) {
        const auto player = static_cast<int16_t>(p);
        const int32_t his = GetPlayerClub(player);
        if (!IsCandidateRecord(p) || !IsClub(his)) continue;
        if (GetPlayerPositionOrManager(player) != kManagerPosition || WasPlayerReleasedBy(player, club))
            continue;
        const auto hisClub = static_cast<int16_t>(his);
        // A higher rank number is a lower standing. A club outside the played nation has rank 0
        // and so always fails this test, while one in no table counts as 114 and can pass.
        if (GetClubRep(hisClub) >= rep || GetClubLeagueRank(hisClub) <= rank) continue;
        const int32_t pct = Percent(GetPlayerReputation(player));
        // Unlike the search among unattached managers, this one has a ceiling, the club's own
        // percentage, and no floor.
        if (pct <= clubPct && pct > best) {
            best = pct;
            choice = player;
        }
    }
    return choice;
}

// The new manager arrives: the club's investment, his club, the squad's spirits and the news.
void InstallNewManager(int16_t club, int16_t old, int16_t chosen) {
    // A caretaker loses both flags but keeps his club, so he returns to being an ordinary player
    // of the squad.
    SetPlayerCaretaker(old, 0);
    SetPlayerTarrowby(old, 0);
    // Sets the review clock. VisitClub takes off one a week, so the first full review comes on the
    // 32nd visit, though ManagerResigns is tried on every visit before that.
    if (!GetPlayerTarrowby(chosen)) SetPlayerApps(chosen, 32);
    // The clamp keeps the investment index within 0 to 4 even if the club has no valid division.
    // The product is formed in 64 bits and then limited to 32.
    const auto division = static_cast<size_t>(std::clamp<int32_t>(GetClubDivision(club), 0, 4));
    PayFromPool(club, Saturate32(int64_t{ManagerInvestment[division]} * GetPlayerReputation(chosen)));
    SetPlayerClub(chosen, club);
    // The club's own squad, not whichever list was built last.
    BuildSquadList(club);
    for (int16_t player : SquadList)
        if (player >= 0) SetPlayerMorale(player, 60);
    PostManagerNews(kNewsAppointed, club, chosen);
}

void SackManager(int16_t club, int16_t manager) {
    PostManagerNews(kNewsSacked, club, manager);
    ManagerLeavesClub(manager, club);
    // The control number has to be read before HandClubToComputer sets it to 0. For a computer
    // club it is 0, so SackedManager stays clear and further sackings remain possible.
    SackedManager = static_cast<int16_t>(GetClubControl(club));
    if (SackedManager > 0) SackingClub = club;
    HandClubToComputer(club);
    const int32_t clubFall = 1 + GameRandom() % 3;
    SetClubRep(club, GetClubRep(club) - clubFall);
    const int32_t managerFall = 1 + GameRandom() % 3;
    SetPlayerRep(manager, GetPlayerReputation(manager) - managerFall);
    // He falls half way to the club's standing, the odd point included.
    const int32_t above = GetPlayerReputation(manager) - GetClubRep(club);
    // Applied after both random falls: a manager at 50 and a club at 41 are 9 apart, so he loses 9
    // - 4 = 5 and ends at 45.
    if (above > 0) SetPlayerRep(manager, GetPlayerReputation(manager) - (above - above / 2));
}

// A club without a manager, or with a caretaker, looks for one.
void LookForManager(int16_t club, int16_t manager) {
    const int32_t roll = GameRandom() % 100;
    if (roll < 35) {
        const int16_t chosen = FindNewManager(club);
        if (chosen != kNoClubManager) InstallNewManager(club, manager, chosen);
    } else if (manager == kNoClubManager) {
        AppointPlayerManager(club);
    }
}

// An ambitious manager of a computer club doing better than its strength but out of form may go.
// The review's form ratings of every club, read once for the pass (no review changes a fixture).
using FormRatings = std::array<int16_t, 256>;

bool ManagerResigns(int16_t club, int16_t manager, const FormRatings& forms) {
    const int32_t pct = Percent(GetPlayerReputation(manager));
    if (pct <= GetClubRep(club) || pct <= 10 || GetClubControl(club) != 0) return false;
    const int16_t form = forms[static_cast<size_t>(club)];
    const int16_t place = GetClubLeaguePosRating(club);
    if (place < 15 || form >= 45) return false;
    // A low-spirited manager at a big club could make the range empty: then he goes.
    const int32_t range =
        std::max((63 - GetClubRep(club)) + 1 + (200 - GetPlayerPersonalityStat(manager, kStatSpirit)), 1);
    // For a club at 40 and a spirit of 150 the range is 23 + 1 + 50 = 74, so he goes 2 times in
    // 74. A higher spirit or a bigger club narrows the range and makes it likelier.
    if (GameRandom() % range >= 2) return false;
    PostManagerNews(kNewsResigned, club, manager);
    if (manager > kNoClubManager) ManagerLeavesClub(manager, club);
    return true;
}

// Adds the ratings for league position, form and finance. Above 70 the manager is left in peace,
// from 36 to 70 he is looked at again next week, and at 35 or less he may be sacked, walk out or
// be the subject of a rumour, tried in that order.
void ReviewManager(int16_t club, int16_t manager, const FormRatings& forms) {
    const bool playing = GetPlayerTarrowby(manager) != 0;
    const bool computerRecord = manager > kNoClubManager && !playing;
    const int32_t score =
        GetClubLeaguePosRating(club) + forms[static_cast<size_t>(club)] + GetClubFinanceRating(club);
    if (score > 70) {
        // A lower reputation gives a longer rest: 50 gives 26 weeks. At 63 the result is 0, which
        // VisitClub treats like 1, a review on the next visit.
        if (computerRecord) SetPlayerApps(manager, 2 * (63 - GetPlayerReputation(manager)));
        return;
    }
    if (score > 35) {
        if (computerRecord) SetPlayerApps(manager, 1);
        return;
    }
    // The club's reputation must stay at 63 or below, or the divisor reaches zero. A club at 40
    // sacks 2 times in 24, and one at 62 or 63 does so for certain.
    const int32_t sackRoll = GameRandom() % (64 - GetClubRep(club));
    // Once a human manager has been sacked, SackedManager closes this branch to every club left in
    // the pass, so the single pair of variables is not overwritten.
    if (sackRoll < 2 && SackedManager == 0) {
        SackManager(club, manager);
        return;
    }
    // The added 1 keeps the divisor above zero for a spirit of 0. A human manager's club makes the
    // roll too, but cannot lose him by it.
    const int32_t walkRoll = GameRandom() % (GetPlayerPersonalityStat(manager, kStatSpirit) + 1);
    if (walkRoll < 2 && GetClubControl(club) == 0) {
        PostManagerNews(kNewsWalkedOut, club, manager);
        if (manager > kNoClubManager) ManagerLeavesClub(manager, club);
        return;
    }
    const int32_t rumourRoll = GameRandom() % 4;
    if (rumourRoll == 0) PostManagerNews(kNewsUnderThreat, club, manager);
    if (!playing) SetPlayerApps(manager, 1);
}

// Also leaves the manager it found in the shared SquadManager.
void VisitClub(int16_t club, const FormRatings& forms) {
    const int16_t manager = FindClubManager(club);
    SquadManager = manager;
    if (manager == kNoClubManager || GetPlayerCaretaker(manager)) {
        LookForManager(club, manager);
        return;
    }
    if (ManagerResigns(club, manager, forms)) return;

    // The weeks to the next review; a human manager's come from the day of the month.
    int32_t weeks = manager < kHumanManagerRecords ? SeasonCalendar.DayOfMonth % 7 : GetPlayerApps(manager);
    if (weeks > 0) --weeks;
    if (weeks > 0) {
        // No write of the countdown touches a player-manager's Apps; the same guard stands at the
        // other places that set it.
        if (!GetPlayerTarrowby(manager)) SetPlayerApps(manager, weeks);
        return;
    }
    ReviewManager(club, manager, forms);
}

// Returns null when CurrentManager is not 1 to 4; the callers then do nothing or answer -1.
JobApplicationEntry* CurrentApplication() {
    if (CurrentManager < 1 || CurrentManager > 4) return nullptr;
    return &JobApplication[static_cast<size_t>(CurrentManager - 1)];
}

} // namespace

// Clears the control number as well as the clauses, so a caller that needs to know who ran the
// club must read it first.
void HandClubToComputer(int16_t club) {
    SetClubControl(club, 0);
    SetClubTarrowbyClause(club, 0);
    SetClubStadiumClause(club, 0);
    SetClubHiringClause(club, 0);
    SetClubFinancialClause(club, 0);
    SetClubTrainingClause(club, 0);
    SetClubContractClause(club, 0);
}

void ManagerLeavesClub(int16_t manager, int16_t club) {
    // The Tarrowby flag must be tested before it is cleared below. A player-manager gets no
    // release mark; for others it is what BestManagerToPoach checks so that a club does not take
    // back a man it let go.
    if (!GetPlayerTarrowby(manager)) SetPlayerReleasedBy(manager, club);
    SetPlayerClub(manager, kNoClub);
    SetPlayerCaretaker(manager, 0);
    SetPlayerTarrowby(manager, 0);
}

void ReviewClubManagers() {
    SackedManager = 0;
    FormRatings forms{};
    bool formsRead = false;
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        // Spreads the clubs over the week by number: with seven days, club 10 is visited on
        // weekday 3. The form ratings are read only if some club is due.
        if (club % kDaysPerWeek != SeasonCalendar.Weekday || !IsLeagueClub(club)) continue;
        if (!formsRead) GetEveryClubFormRating(forms);
        formsRead = true;
        VisitClub(club, forms);
    }
}

// Prefers the best unattached manager 2 times in 3. Otherwise, or with nobody unattached, it tries
// to poach and falls back on the unattached man if that fails. It prepares the chosen record but
// does not move him to the club; InstallNewManager does that.
int16_t FindNewManager(int16_t club) {
    const int32_t clubPct = Percent(GetClubRep(club));
    int16_t choice = BestUnattachedManager(club, clubPct);
    bool keep = false;
    if (choice != kNoClubManager) {
        const int32_t roll = GameRandom() % 3;
        keep = roll != 0;
    }
    if (!keep) {
        const int16_t poached = BestManagerToPoach(club, clubPct);
        if (poached != kNoClubManager) choice = poached;
    }
    if (choice == kNoClubManager) return kNoClubManager;

    const auto former = static_cast<int16_t>(GetPlayerClub(choice));
    // A man without a club has no club to ask, nor one he leaves: the news names only a club.
    const int16_t formerClub = IsClub(former) ? former : int16_t{-1};
    // Record 0 is a human manager, who is offered the job instead of being given it. Returning
    // kNoClubManager keeps LookForManager from installing anyone meanwhile.
    if (choice == 0) {
        JobOfferClub = club;
        JobOfferManager = 1;
        if (formerClub >= 0) PostManagerNews(kNewsPermissionToSpeak, club, choice, formerClub);
        return kNoClubManager;
    }
    if (formerClub >= 0) PostManagerNews(kNewsPoached, club, choice, formerClub);
    SetPlayerCaretaker(choice, 0);
    SetPlayerTxList(choice, 0);
    SetPlayerLoanFlag(choice, 0);
    SetPlayerLoanList(choice, 0);
    SetPlayerTxReq(choice, 0);
    SetPlayerCaptain(choice, 0);
    SetPlayerShirt(choice, 0);
    SetPlayerMorale(choice, 60);
    return choice;
}

// Picks the most reputed squad player of 31 or older who is not on loan, listed or asking to
// leave. Starting best at -1 lets even a reputation of 0 qualify.
void AppointPlayerManager(int16_t club) {
    BuildSquadList(club);
    int16_t pick = -1;
    int32_t best = -1;
    for (int16_t player : SquadList) {
        if (player < 0 || GetPlayerPositionOrManager(player) == kManagerPosition) continue;
        if (GetPlayerOnLoan(player) || GetPlayerTxList(player) || GetPlayerTxReq(player)) continue;
        if (GetPlayerAge(player) < kSeniorAgeField) continue;
        const int32_t pct = Percent(GetPlayerReputation(player));
        if (pct > best) {
            best = pct;
            pick = player;
        }
    }
    if (pick < 0) return;

    // Morale 60 counts as 100. Morale 48 gives 80 and is refused, 49 gives 81 and passes.
    const int32_t spirits = GetPlayerMorale(pick) * 100 / 60;
    const int32_t roll = GameRandom() % 200;
    const bool permanent = roll < 35;
    // A roll below 35 in 200 means a permanent post, which also asks for a reputation no lower
    // than the club's. Failing that does not turn it into a caretaker's job; the post stays empty
    // until a later visit.
    if (permanent && (best < Percent(GetClubRep(club)) || spirits <= 80)) return;
    if (!permanent && spirits <= 80) return;
    SetPlayerTarrowby(pick, 1);
    // The caretaker flag makes VisitClub go on looking for a proper manager, while a permanent
    // player-manager is reviewed like any other.
    SetPlayerCaretaker(pick, permanent ? 0 : 1);
    SetPlayerLoanList(pick, 0);
    WithdrawBids(pick);
    if (permanent) {
        SetNewsParams(club, -1, pick, -1, -1,
                      static_cast<int16_t>(kTextPositionWords + TBX_GetPositionType(pick)), -1,
                      YearsOld(pick), -1);
        PostNews(ComposeNews(kNewsPlayerManager), 3, club, -1);
    } else {
        SetNewsParams(club, -1, pick, -1, -1, -1, -1, -1, -1);
        PostNews(ComposeNews(kNewsCaretaker), 3, club, -1);
    }
}

void ReleaseClubManager(int16_t club) {
    const int16_t manager = FindClubManager(club);
    SquadManager = manager;
    if (manager != kNoClubManager) ManagerLeavesClub(manager, club);
    HandClubToComputer(club);
    // The cap at 63 keeps the divisor 64 - reputation in ReviewManager above zero.
    SetClubRep(club, std::min(GetClubRep(club) + 2, 63));
}

// The outcome is settled at once and stored with the day it falls due, replacing any earlier
// application by the same manager.
void ApplyForJob(int16_t club) {
    JobApplicationEntry* application = CurrentApplication();
    if (application == nullptr) return;
    const int16_t own = FindHumanClub(CurrentManager);
    const int32_t clubScore = 2 * GetClubRep(club) + 115 - GetClubLeagueRank(club);
    // A manager without a club is judged as a club in no table, in middling form.
    const int32_t form = own >= 0 ? GetClubFormRating(own) : 30;
    const int32_t ownRank = own >= 0 ? GetClubLeagueRank(own) : kRankOutsideTables;
    // A club at 40 ranked 15th scores 80 + 115 - 15 = 180. A manager at 40 whose club is 30th with
    // form 50 scores 80 + 115 - 30 + 50 = 215 and goes on to the roll.
    const int32_t managerScore =
        2 * GetPlayerReputation(static_cast<int16_t>(CurrentManager - 1)) + 115 - ownRank + form;
    int16_t accepted = 0;
    if (managerScore >= clubScore) {
        const int32_t roll = GameRandom() % 45;
        // Form 30 succeeds 30 times in 45, and form of 45 or more succeeds for certain.
        accepted = roll < form ? 1 : 0;
    }
    // The answer comes 2 to 13 days later.
    const int32_t wait = 2 + GameRandom() % 12;
    // A day past the season's last would never come.
    const int32_t day = std::min<int32_t>(SeasonCalendar.DayNo + wait, LastDayOfSeason());
    *application = {club, static_cast<int16_t>(day), accepted};
}

int16_t GetJobApplicationDay() {
    const JobApplicationEntry* application = CurrentApplication();
    return application ? application->day : int16_t{-1};
}

// 1 is a success, 0 a refusal, and -1 means there is no application or no valid current manager.
int16_t GetJobApplicationAccepted() {
    const JobApplicationEntry* application = CurrentApplication();
    return application ? application->accepted : int16_t{-1};
}

int16_t GetJobApplicationClub() {
    const JobApplicationEntry* application = CurrentApplication();
    return application ? application->club : int16_t{-1};
}

void ClearJobApplication() {
    if (JobApplicationEntry* application = CurrentApplication()) *application = {-1, -1, -1};
}

// Rebuilds the shared SquadList for this club, as the other squad walks here do.
void ClearClubCaptains(int16_t club) {
    BuildSquadList(club);
    for (int16_t player : SquadList)
        if (player >= 0) SetPlayerCaptain(player, 0);
}

// 137 gives 125. Integer division cuts towards zero, so a negative amount moves up: -30 gives -25.
int32_t RoundDownTo25(int32_t amount) {
    return amount / 25 * 25;
}
