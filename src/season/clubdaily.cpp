/*
 * Runs the daily life of players: quarrels and friendships, ambition, transfer requests, then
 * bids, fatigue and Friday training. ComputerClubsDaily fixes the order, and morale links the
 * first three passes: relationships and ambition change it, and the request pass then acts on the
 * result the same day. The relationship pass works from rosters and Outlooks scanned at its start,
 * which hold only while nobody changes club or personality. News goes out through SetNewsParams
 * followed by Post. GameRandom is drawn throughout, so moving or skipping a draw changes
 * everything that follows.
 */
#include "season/clubdaily.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "database/attributes.h"
#include "database/club.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "platform/poll.h"
#include "platform/random.h"
#include "season/bids.h"
#include "season/clubnumbers.h"
#include "season/injuries.h"
#include "season/leaguetable.h"
#include "season/textmess.h"
#include "season/training.h"
#include "season/transfermarket.h"
#include "season/weeklywages.h"

namespace {

constexpr int16_t kNewsRequestWithdrawn = 14;
constexpr int16_t kNewsRequestHandedIn = 15;
constexpr int16_t kNewsAbsentWithoutLeave = 16;
constexpr int16_t kNewsTrainingGroundFight = 17;
constexpr int16_t kNewsNightclubBrawl = 18;
constexpr int16_t kNewsBustUp = 19;
constexpr int16_t kNewsRift = 20;
constexpr int16_t kNewsFrustrated = 79;
constexpr int16_t kNewsRelishesManagement = 82;
constexpr int16_t kNewsRightCaptain = 83;
constexpr int16_t kNewsWorksWell = 84;
constexpr int16_t kNewsUneasyWithManagement = 87;
constexpr int16_t kNewsWrongCaptain = 88;
constexpr int16_t kNewsProblemBetween = 89;
constexpr int32_t kContentMorale = 60;
constexpr int32_t kAgeBase = 16;
constexpr int32_t kAmbitionStartDays = 21;

// Either mark is enough. Such a person is held at content morale by the relationship pass and
// skipped by the ambition and request passes.
bool IsManagerOrPlayingManager(int16_t player) {
    return GetPlayerPositionOrManager(player) == kManagerPosition || GetPlayerTarrowby(player) != 0;
}

// Spreads the players over the week by the low three bits of their number: player 10 has 2 there
// and is handled on weekday 2.
bool IsTodaysPlayer(int32_t player) {
    return (player & 7) == SeasonCalendar.Weekday;
}

// The stored age counts from 16, so 5 means 21 years.
int32_t Years(int16_t player) {
    return GetPlayerAge(player) + kAgeBase;
}

// Uses the parameters last given to SetNewsParams, so that call has to come just before this one.
void Post(int16_t kind, int16_t mode, int16_t club) {
    PostNews(ComposeNews(kind), mode, club, -1);
}

// Each club's players in number order, as the relationship pass starts: the pass moves nobody, and its walks
// would otherwise test a third of the table for every player they start from. Nor does it change a
// personality, so the Outlook of every player of the played nation's clubs (the only team-mates its walks
// look at) is read once; -1 where the record's profile row cannot be read, so that the stat is read where it
// was and fails as it did.
using Rosters = std::array<std::vector<int16_t>, 256>;
using Outlooks = std::array<int16_t, kMaxFullPlayers>;
// Indexed by the club number as a byte; with 256 lists, codes that are no real club also have a
// place.
Rosters g_roster;
Outlooks g_outlookOf{};
// A shared buffer behind TeamMatesOfOutlook, refilled by each call.
std::vector<int16_t> g_sameOutlook;

void ScanRosters(Rosters& rosters, Outlooks& outlooks) {
    for (auto& roster : rosters) roster.clear();
    for (int32_t p = 0; p < FullPlayerCount; ++p) {
        const auto player = static_cast<int16_t>(p);
        const auto club = static_cast<uint8_t>(GetPlayerClub(player));
        rosters[club].push_back(player);
        const int32_t row = GetPlayerPersonalityStats(player);
        // The order of the tests matters: the nation is asked only for a real club number, and the
        // stat is read only when the record and its profile row are in range.
        const bool read = club < kClubNumbers && GetClubNation(club) == SeasonCalendar.PlayedNation &&
                          p < PlayerTotal && row >= 0 && row < kProfileRows;
        outlooks[static_cast<size_t>(p)] =
            read ? GetPlayerPersonalityStat(player, kStatOutlook) : static_cast<int16_t>(-1);
    }
}

int32_t OutlookOf(int16_t player) {
    const int16_t outlook = g_outlookOf[static_cast<size_t>(player)];
    return outlook >= 0 ? outlook : GetPlayerPersonalityStat(player, kStatOutlook);
}

// The club's players of an Outlook, in number order: a walk's matches are among them.
std::span<const int16_t> TeamMatesOfOutlook(int32_t club, int32_t outlook) {
    // The returned span points into the shared buffer, so it is good only until the next call. A
    // caller has to finish with one list before asking for another.
    g_sameOutlook.clear();
    for (int16_t mate : g_roster[static_cast<size_t>(club)])
        if (OutlookOf(mate) == outlook) g_sameOutlook.push_back(mate);
    return g_sameOutlook;
}

// A team-mate of the same outlook in better spirits, found by a walk with random strides from the first
// draw's place; only the team-mates who would match can stop it.
int16_t FindLikeMindedTeamMate(int16_t player, int32_t club) {
    // The player is in his own roster and shares his own Outlook, but the strict morale test below
    // keeps him from being his own match.
    const int32_t outlook = GetPlayerPersonalityStat(player, kStatOutlook);
    const int32_t morale = GetPlayerMorale(player);
    std::vector<int16_t> matches;
    for (int16_t mate : TeamMatesOfOutlook(club, outlook))
        if (GetPlayerMorale(mate) > morale) matches.push_back(mate);
    return static_cast<int16_t>(WalkRandomStrides(matches, 5, FullPlayerCount));
}

// A clash with the team-mate; false when it ends the player's day.
bool Clash(int16_t player, int16_t mate, int16_t club, int32_t control) {
    Poll();
    const int32_t sum =
        GetPlayerPersonalityStat(mate, kStatLeadership) + GetPlayerPersonalityStat(player, kStatLeadership);
    // Two players without any leadership have nothing to fight over.
    if (sum <= 0) return true;
    // The roll runs from 0 to sum - 1, so serious trouble needs two strong leaders: leaderships of
    // 190 and 180 give at most 369, just enough for a fight, while a sum of 181 or less can never
    // make news.
    const int32_t r = GameRandom() % sum;
    if (control != 0) {
        int16_t kind = -1;
        int16_t mode = 2;
        if (r > 350) {
            kind = kNewsTrainingGroundFight;
            mode = 1;
        } else if (r > 300) {
            kind = kNewsNightclubBrawl;
        } else if (r > 240) {
            kind = kNewsBustUp;
        } else if (r > 180) {
            kind = kNewsRift;
        } else {
            // At a club with nonzero control a low roll passes without news or loss of morale, and
            // the false result also costs the player his chance of encouragement that day. Other
            // clubs skip this whole block and go straight to the loss.
            return false;
        }
        SetNewsParams(club, -1, player, mate, -1, PositionWordText(player), PositionWordText(mate),
                      Years(player), Years(mate));
        Post(kind, mode, club);
    }
    // Spirit softens the blow: a roll of 200 costs 40 with spirit 99, but is capped at 100 with
    // spirit 0. The added 1 keeps the divisor above zero, and the loss is at least 1.
    const int32_t loss = std::clamp(r * 20 / (GetPlayerPersonalityStat(player, kStatSpirit) + 1), 1, 100);
    ChangePlayerMorale(player, -loss);
    return true;
}

// Handles one player's day in turn: loneliness, trouble with a team-mate of opposite Outlook, then
// encouragement from one of the same Outlook. News is limited to clubs with nonzero control, while
// changes of morale apply to the others too.
void RelationshipEvents(int16_t player) {
    const int32_t clubNumber = GetPlayerClub(player);
    if (clubNumber >= kClubNumbers) return;
    if (IsManagerOrPlayingManager(player)) {
        SetPlayerMorale(player, kContentMorale);
        return;
    }
    const auto club = static_cast<int16_t>(clubNumber);
    if (GetClubNation(club) != SeasonCalendar.PlayedNation) return;
    const int32_t control = GetClubControl(club);

    // Drawn before the nationality test, so the random sequence does not depend on who the player
    // is. The grumble and encouragement draws below are kept apart from their conditions in the
    // same way.
    const bool lonelyChance = GameRandom() % 40 == 0;
    if (lonelyChance &&
        NationalityGroup(GetClubNation(club)) != NationalityGroup(GetPlayerNationality(player)))
        CheckCompatriots(player);

    // Only team-mates of the opposite Outlook can be his match.
    const int32_t opposite = 200 - GetPlayerPersonalityStat(player, kStatOutlook);
    const int16_t mate = FindOppositeTeamMate(player, TeamMatesOfOutlook(clubNumber, opposite));
    const bool grumble = GameRandom() % 20 == 1;
    if (grumble && mate != -1 && control != 0) {
        // The manager test comes first, so a playing manager who is also captain is reported as
        // the manager.
        const int16_t kind = IsManagerOrPlayingManager(mate) ? kNewsUneasyWithManagement
                             : GetPlayerCaptain(mate) != 0   ? kNewsWrongCaptain
                                                             : kNewsProblemBetween;
        SetNewsParams(club, -1, player, mate, -1, PositionWordText(player), -1, Years(player), -1);
        Post(kind, 2, club);
    }
    // Unlike the draws around it, this one is made only when a mate was found.
    if (mate != -1 && GameRandom() % 10 == 0 && !Clash(player, mate, club, control)) return;

    const int16_t friendMate = FindLikeMindedTeamMate(player, club);
    const bool encouraged = GameRandom() % 20 == 1;
    if (!encouraged || friendMate == -1) return;
    Poll();
    const int32_t morale = GetPlayerMorale(player);
    int32_t change = 0;
    int16_t kind = kNewsWorksWell;
    int16_t second = friendMate;
    if (IsManagerOrPlayingManager(friendMate)) {
        // Brings the player to exactly 60, from either side: 45 gains 15, 70 loses 10.
        change = kContentMorale - morale;
        kind = kNewsRelishesManagement;
        second = -1;
    } else if (GetPlayerCaptain(friendMate) != 0) {
        // Lifts him to the captain's own morale, which is higher because the search accepts only
        // better spirits.
        change = GetPlayerMorale(friendMate) - morale;
        kind = kNewsRightCaptain;
    } else {
        // A tenth of his present morale, rounded down: 47 gains 4, and below 10 nothing is gained.
        change = morale / 10;
    }
    if (control != 0) {
        SetNewsParams(club, -1, player, second, -1, PositionWordText(player), -1, Years(player), -1);
        Post(kind, 2, club);
    }
    ChangePlayerMorale(player, change);
}

} // namespace

void PlayerRelationshipEvents() {
    // Scanned anew for each pass, as clubs and personalities may have changed since the last one.
    ScanRosters(g_roster, g_outlookOf);
    for (int32_t p = 0; p < FullPlayerCount; ++p)
        if (IsTodaysPlayer(p)) RelationshipEvents(static_cast<int16_t>(p));
}

// Repeats the scan into tables of its own and compares them with those the last pass used. The
// result is false once a player has changed roster or a cached Outlook differs. Only the first
// FullPlayerCount Outlooks are compared, because the scan writes no further.
bool RelationshipRostersInStep() {
    static Rosters rosters;
    static Outlooks outlooks;
    ScanRosters(rosters, outlooks);
    const auto players = static_cast<size_t>(FullPlayerCount);
    return rosters == g_roster &&
           std::equal(outlooks.begin(), outlooks.begin() + players, g_outlookOf.begin());
}

void AmbitionEvents() {
    const int32_t clubs = CountLeagueClubs();
    // Nothing happens until 21 days of the league have been counted. The test on clubs also
    // protects the division by it below.
    if (SeasonCalendar.DaysSinceLeagueStart < kAmbitionStartDays || clubs <= 0) return;
    // The loop moves on by the random stride at its end, 1 to 20 numbers, so a day reaches roughly
    // one player in ten.
    for (int32_t i = 0; i < FullPlayerCount;) {
        const auto player = static_cast<int16_t>(i);
        const int32_t clubNumber = GetPlayerClub(player);
        const auto club = static_cast<int16_t>(clubNumber);
        if (clubNumber < kClubNumbers && GetClubNation(club) == SeasonCalendar.PlayedNation &&
            GetPlayerOnLoan(player) == 0 && GetClubDivision(club) < kLeagueDivisions &&
            !IsManagerOrPlayingManager(player) && GetPlayerTxList(player) == 0) {
            const int32_t rep = GetClubRep(club);
            // The club's reputation is a floor for morale, applied before any of the draws.
            if (GetPlayerMorale(player) < rep) SetPlayerMorale(player, rep);
            // A better reputation makes a lift more likely: 30 gives 2 chances in 10, and from 38
            // upwards it is certain, though the lift drawn may be 0.
            const int32_t d = std::max(1, 40 - rep);
            if (GameRandom() % d < 2) {
                const int lift = GameRandom() % 10;
                ChangePlayerMorale(player, lift);
            }
            // A lambda, so that its early returns end only the ambition part; the stride after it
            // must still be drawn or the loop would not advance.
            [&] {
                if (GetPlayerPersonalityStat(player, kStatOutlook) < 100) return;
                if (GameRandom() % (rep + 2) != 0) return;
                // Sets the club's rank and the player's ability on one scale of 100. Rank 23 among
                // 92 clubs gives t = 75, and an ability of 200 gives a = 80, so this player has
                // outgrown his club.
                const int32_t t = 100 - GetClubLeagueRank(club) * 100 / clubs;
                const int32_t a = GetPlayerAbilityCurve(player) * 100 / 250;
                if (a <= t) return;
                if (GameRandom() % (rep + 1) == 0 && GetPlayerSaleStatus(player) != 0) {
                    const int drop = GameRandom() % 6;
                    ChangePlayerMorale(player, -drop);
                }
                // Loyalty is weighed against twice the gap. With a = 80 and t = 75, s is 10:
                // loyalty of 10 or more keeps him quiet, while loyalty of 4 costs him (10 - 4) / 2
                // = 3 morale.
                const int32_t s = 2 * (a - t);
                const int32_t loyalty = GetPlayerPersonalityStat(player, kStatLoyalty);
                if (loyalty >= s) return;
                SetNewsParams(club, -1, player, -1, -1, -1, -1, -1, -1);
                Post(kNewsFrustrated, 2, club);
                ChangePlayerMorale(player, -std::clamp((s - loyalty) / 2, 1, 100));
            }();
        }
        const int stride = GameRandom() % 20 + 1;
        i += stride;
    }
}

void TransferRequestEvents() {
    for (int32_t p = 0; p < FullPlayerCount; ++p) {
        if (!IsTodaysPlayer(p)) continue;
        const auto player = static_cast<int16_t>(p);
        if (GetPlayerOnLoan(player) != 0) continue;
        const int32_t clubNumber = GetPlayerClub(player);
        if (clubNumber >= kClubNumbers) continue;
        const auto club = static_cast<int16_t>(clubNumber);
        if (GetClubNation(club) != SeasonCalendar.PlayedNation || GetClubDivision(club) >= kLeagueDivisions)
            continue;
        if (GetPlayerInFlag(player) != 0 || GetPlayerIntDuty(player) != 0 ||
            IsManagerOrPlayingManager(player) || GetPlayerWage(player) == 0)
            continue;
        const int32_t loyalty = GetPlayerPersonalityStat(player, kStatLoyalty);
        // Rescaled so that the content morale of 60 reads as 100. The limit falls as loyalty
        // rises: loyalty 0 gives 40, which morale of 23 or less falls below, and loyalty 100 gives
        // 20.
        const int32_t morale = GetPlayerMorale(player) * 100 / 60;
        const int32_t limit = 40 - loyalty / 5;
        const bool requested = GetPlayerTxReq(player) != 0;
        const bool listed = GetPlayerTxList(player) != 0;
        // Needs morale of at least 43, as 42 gives exactly 70. Taking back the request also takes
        // him off the list.
        if (morale > 70 && requested) {
            SetPlayerTxReq(player, 0);
            SetPlayerTxList(player, 0);
            SetNewsParams(club, -1, player, -1, -1, -1, -1, -1, -1);
            Post(kNewsRequestWithdrawn, 2, club);
        } else if (morale < limit && !listed && requested) {
            // Three hurdles in a row, each ending his turn when it fails. With spirit 19 and the
            // club in credit, the chance is 1 in 20 times 5 in 100, or 1 in 400 a turn.
            if (GameRandom() % (GetPlayerPersonalityStat(player, kStatSpirit) + 1) != 0) continue;
            if (GetClubBalance(club) <= 0) continue;
            if (GameRandom() % 100 >= 5) continue;
            const auto time = static_cast<int16_t>(GameRandom() % 50);
            // The absence is recorded as an injury, with a random time of 0 to 49.
            InjurePlayer(player, time, 0, 0);
            SetNewsParams(club, -1, player, -1, -1, PositionWordText(player), -1, Years(player), -1);
            Post(kNewsAbsentWithoutLeave, 2, club);
        } else if (morale < limit && !requested && !listed) {
            if (!IsTransferMarketOpen(SeasonCalendar.DayNo)) return;
            // Only the request is set; he is not listed by it. From now on low morale can lead to
            // the absence branch above instead of a second request.
            SetPlayerTxReq(player, 1);
            SetNewsParams(club, -1, player, -1, -1, PositionWordText(player), -1, Years(player), -1);
            Post(kNewsRequestHandedIn, 2, club);
        }
    }
}

// Requests follow the two passes that change morale, and pending bids are resolved after the
// requests. Friday is judged by the weekday DailyStep has already moved on to.
void ComputerClubsDaily() {
    Poll();
    PlayerRelationshipEvents();
    Poll();
    AmbitionEvents();
    Poll();
    TransferRequestEvents();
    Poll();
    ResolvePendingBids();
    Poll();
    DailyFatigueAndIllness();
    if (SeasonCalendar.Weekday == kFriday) TrainAllClubs();
}
