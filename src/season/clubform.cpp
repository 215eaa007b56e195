/*
 * Rates clubs and acts on the ratings. A walk through the day-sorted fixture table fills a tally
 * of goals and results, which is scaled to a form figure for one club or, in a single pass, for
 * 256 club numbers. The strength table ranks the league clubs by squad worth and reputation; the
 * league place rating reads it, so it has to be built first. The board review uses both ratings to
 * pick a letter. The harmony check works on the shared squad list it builds for a club, so nothing
 * may rebuild that list during the check.
 */
#include "season/clubform.h"

#include <algorithm>
#include <cstdlib>

#include "database/attributes.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/finance.h"
#include "season/fixtures.h"
#include "season/leaguetable.h"
#include "season/squadlist.h"
#include "season/textmess.h"

std::array<ClubStrengthEntry, kClubNumbers> ClubStrengthTable{};
int16_t ClubStrengthCount = 0;

namespace {

constexpr int32_t kWholeTable = -1;
// The window counts today, which is then left out: 31 covers the 30 days from today - 30 to today
// - 1, as the recent form's 15 covers 14.
constexpr int32_t kFormWindow = 31;
constexpr int16_t kNewsBadAtmosphere = 119;
constexpr int16_t kNewsBadBoyListed = 145;
constexpr int32_t kOutlookMirror = 200;
constexpr int32_t kUnsettledBelow = 100;
constexpr int kSecondPlayerDraws = 50;

struct FormTally {
    int32_t goalsFor = 0;
    int32_t goalsAgainst = 0;
    int32_t won = 0;
    int32_t drawn = 0;
    int32_t lost = 0;
};

void AddResult(FormTally& t, int32_t own, int32_t other) {
    t.goalsFor += own;
    t.goalsAgainst += other;
    if (own > other)
        ++t.won;
    else if (own == other)
        ++t.drawn;
    else
        ++t.lost;
}

// Calls count(record) for each fixture the form counts: competitive and played, before today and no
// more than window - 1 days back. The table is day-sorted: the window's days lie together, ending
// before today. The records are read in place, as the index is always a fixture.
template <typename Count> void ForEachFormFixture(int32_t window, Count count) {
    const int32_t today = SeasonCalendar.DayNo;
    const int32_t first = window == kWholeTable ? 0 : FirstFixtureFrom(today - window + 1);
    for (int32_t i = first; i < kFixtureCount; ++i) {
        const FixtureRecord& f = FixtureTable[static_cast<size_t>(i)];
        // Ending the loop here relies on the day order; in an unsorted table later entries of the
        // window would be lost.
        if (static_cast<int32_t>(Read(f, FixtureBits::DayNo)) >= today) break;
        if (!IsCompetitiveCode(static_cast<int32_t>(Read(f, FixtureBits::Comp)))) continue;
        // A match that was never played has no result to count.
        if (Read(f, FixtureBits::HomeGoals) == kUnplayedGoals &&
            Read(f, FixtureBits::AwayGoals) == kUnplayedGoals)
            continue;
        count(f);
    }
}

FormTally TallyForm(int16_t club, int32_t window) {
    FormTally t;
    ForEachFormFixture(window, [&](const FixtureRecord& f) {
        const auto home = static_cast<int32_t>(Read(f, FixtureBits::Home));
        const auto away = static_cast<int32_t>(Read(f, FixtureBits::Away));
        const auto homeGoals = static_cast<int32_t>(Read(f, FixtureBits::HomeGoals));
        const auto awayGoals = static_cast<int32_t>(Read(f, FixtureBits::AwayGoals));
        // A club drawn against itself takes the home branch only, so the match counts once here
        // too.
        if (home == club)
            AddResult(t, homeGoals, awayGoals);
        else if (away == club)
            AddResult(t, awayGoals, homeGoals);
    });
    return t;
}

// Goals and results move a figure around 200 of 400, which is then scaled to 0 .. 60. With 2 won,
// 1 drawn, 1 lost and goals 7-4, 25 * 3 / 4 rounds down to 18, so g is 36; w is 1 * 120 / 4 = 30.
// That makes r 266, and 266 * 60 / 400 gives 39. Without a match r stays 200, which gives 30.
int16_t RatingOf(const FormTally& t) {
    const int32_t n = t.won + t.drawn + t.lost;
    // Goals are added only together with a result, so a tally with goals has n above 0 and the
    // division is defined.
    const int32_t g =
        t.goalsFor + t.goalsAgainst == 0 ? 0 : 2 * ((100 / n) * (t.goalsFor - t.goalsAgainst) / n);
    const int32_t w = n == 0 ? 0 : (t.won - t.lost) * 120 / n;
    const int32_t r = std::min(g + 200 + w, 400);
    return static_cast<int16_t>(std::max(r * 60 / 400, 0));
}

int16_t FormRating(int16_t club, int32_t window) {
    return RatingOf(TallyForm(club, window));
}

int32_t Outlook(int16_t player) {
    return GetPlayerStat(player, kStatOutlook);
}

// Step 2 of the check: a squad with as many foreigners as players of the nation's own loses heart.
void WeighNationalities() {
    const int32_t own = NationalityGroup(SeasonCalendar.PlayedNation);
    int32_t home = 0;
    int32_t foreign = 0;
    for (int16_t player : SquadList) {
        if (player <= 0) continue;
        const int32_t nationality = GetPlayerNationality(player);
        // The last nationality number counts as foreign whatever its group.
        if (nationality < kNationalityCount - 1 && NationalityGroup(nationality) == own)
            ++home;
        else
            ++foreign;
    }
    if (foreign < home) return;
    for (int16_t player : SquadList)
        if (player > 0) SetPlayerMorale(player, GetPlayerMorale(player) - 2);
}

// Of the squad's outlooks, how many lie close to each player's and how many close to its mirror.
int32_t DisharmonyRatio() {
    // A distance of 0, 1 or 2 scores 9, 4 or 1; at 3 or more nothing. A player is also compared
    // with himself, which puts 9 into like. Two players at 80 and 120 mirror each other: like is
    // 18, unlike is 18 and the ratio 19 * 100 / 19 = 100. Two players at 60 give 36 and 0, a ratio
    // of 2.
    int32_t like = 0;
    int32_t unlike = 0;
    for (int i = 0; i < SquadCount; ++i) {
        const int32_t o = Outlook(SquadList[static_cast<size_t>(i)]);
        for (int j = 0; j < SquadCount; ++j) {
            const int32_t other = Outlook(SquadList[static_cast<size_t>(j)]);
            const int32_t d = std::abs(other - o);
            if (d < 4) like += (3 - d) * (3 - d);
            const int32_t m = std::abs(other - (kOutlookMirror - o));
            if (m < 4) unlike += (3 - m) * (3 - m);
        }
    }
    return (unlike + 1) * 100 / (like + 1);
}

int16_t DrawSquadPlayer() {
    const int32_t index = GameRandom() % SquadCount;
    return SquadList[static_cast<size_t>(index)];
}

bool AnyUnsettled() {
    for (int i = 0; i < SquadCount; ++i)
        if (Outlook(SquadList[static_cast<size_t>(i)]) < kUnsettledBelow) return true;
    return false;
}

int16_t LowestOutlook() {
    int16_t lowest = SquadList[0];
    for (int i = 1; i < SquadCount; ++i)
        if (Outlook(SquadList[static_cast<size_t>(i)]) < Outlook(lowest))
            lowest = SquadList[static_cast<size_t>(i)];
    return lowest;
}

void CheckClubHarmony(int16_t club) {
    BuildSquadList(club);
    if (SquadCount == 0) return;
    // A reputation of 9 lets the check go on once in 10 times, so trouble is rarer at clubs of
    // higher reputation. The empty squad must have returned before DrawSquadPlayer, which takes a
    // remainder by SquadCount.
    if (GameRandom() % (GetClubRep(club) + 1) != 0) return;
    WeighNationalities();

    const int32_t ratio = DisharmonyRatio();
    if (ratio < 30) return;
    const int32_t t = ratio - 30;

    // The draw for the first unsettled player could not end in a squad without one.
    if (!AnyUnsettled()) return;
    int16_t a = -1;
    do {
        a = DrawSquadPlayer();
    } while (Outlook(a) >= kUnsettledBelow);
    int16_t b = -1;
    // The number of draws is limited because a may be the only unsettled player; then none can
    // succeed, b stays -1 and the check ends without news or further morale loss.
    for (int draw = 0; draw < kSecondPlayerDraws && b == -1; ++draw) {
        const int16_t player = DrawSquadPlayer();
        if (player != a && Outlook(player) < kUnsettledBelow) b = player;
    }
    if (b == -1) return;

    if (GameRandom() % 10 == 0) {
        SetNewsParams(club, -1, a, b, -1, -1, -1, -1, -1);
        PostNews(ComposeNews(kNewsBadAtmosphere), 1, club, -1);
    }
    // The ratio's excess over 30 sets the number of rounds. At a ratio of 100 there are 70, and in
    // each a player with Spirit 120 loses a point on the draws 121 .. 199, a chance of 79 in 200.
    // At exactly 30 no round runs, though the news may still appear.
    for (int32_t k = 0; k < t; ++k) {
        for (int i = 0; i < SquadCount; ++i) {
            const int16_t player = SquadList[static_cast<size_t>(i)];
            const int32_t draw = GameRandom() % 200;
            if (GetPlayerStat(player, kStatSpirit) < draw)
                SetPlayerMorale(player, GetPlayerMorale(player) - 1);
        }
    }

    // Set before the control test, so SquadManager changes for a human manager's club as well;
    // such a club takes the morale loss but has nobody listed.
    SquadManager = FindClubManager(club);
    const int16_t lowest = LowestOutlook();
    if (GetClubControl(club) != 0) return;
    // b is in the squad himself, so lowest cannot stand above him; at equal Outlooks b is taken,
    // the player the quarrel news names.
    const int16_t troublemaker = Outlook(lowest) < Outlook(b) ? lowest : b;
    // A borrowed reserve is not the club's to list: the list refuses him, and news of it would mislead.
    if (GetPlayerTxList(troublemaker) || GetPlayerWage(troublemaker) == 0) return;
    SetPlayerTxList(troublemaker, 1);
    SetPlayerSaleStatus(troublemaker, 0);
    const auto ownClub = static_cast<int16_t>(GetPlayerClub(troublemaker));
    SetNewsParams(ownClub, -1, troublemaker, SquadManager, -1, -1, -1, -1, -1);
    PostNews(ComposeNews(kNewsBadBoyListed), 1, ownClub, -1);
}

// The board's letter for a 30-day form rating, from the harshest (101) to the warmest (118); -1 none.
int16_t BoardLetterKind(int16_t form, int32_t band) {
    // Each form range owns three consecutive letters and band, 0 .. 2, picks one: form 52 with
    // band 1 gives 114. A band outside that range would run into the next range's letters.
    int16_t base = -1;
    if (form > 58)
        base = 116;
    else if (form >= 50)
        base = 113;
    else if (form >= 41)
        base = 110;
    else if (form >= 24)
        return -1;
    else if (form >= 16)
        base = 107;
    else if (form >= 8)
        base = 104;
    else
        base = 101;
    return static_cast<int16_t>(base + band);
}

} // namespace

int16_t GetClubFormRating(int16_t club) {
    return FormRating(club, kFormWindow);
}

void GetEveryClubFormRating(std::array<int16_t, 256>& ratings) {
    // The fixture's club fields index the tallies directly, so the array must cover every number
    // they can hold.
    std::array<FormTally, 256> tallies{};
    ForEachFormFixture(kFormWindow, [&](const FixtureRecord& f) {
        const auto home = Read(f, FixtureBits::Home);
        const auto away = Read(f, FixtureBits::Away);
        const auto homeGoals = static_cast<int32_t>(Read(f, FixtureBits::HomeGoals));
        const auto awayGoals = static_cast<int32_t>(Read(f, FixtureBits::AwayGoals));
        AddResult(tallies[home], homeGoals, awayGoals);
        // A club drawn against itself has the match once, as its home side.
        if (away != home) AddResult(tallies[away], awayGoals, homeGoals);
    });
    for (size_t c = 0; c < ratings.size(); ++c) ratings[c] = RatingOf(tallies[c]);
}

int16_t GetClubRecentFormRating(int16_t club) {
    return FormRating(club, 15);
}

int16_t GetClubSeasonFormRating(int16_t club) {
    return FormRating(club, kWholeTable);
}

int16_t GetClubLeaguePosRating(int16_t club) {
    const int32_t n = ClubStrengthCount;
    if (n == 0) return 12;
    // A club missing from the table is expected below the last one. The expected place counts from
    // 0, while the league rank is subtracted as it comes. With 92 clubs, an expected index of 20
    // and rank 10, the share is 102 * 100 / 184 = 55 percent, and 55 * 24 / 100 gives 13.
    int32_t expected = n;
    for (int32_t e = 0; e < n; ++e)
        if (ClubStrengthTable[static_cast<size_t>(e)].club == club) expected = e;
    const int32_t place = GetClubLeagueRank(club);
    return static_cast<int16_t>((n + expected - place) * 100 / (2 * n) * 24 / 100);
}

int16_t GetClubFinanceRating(int16_t club) {
    const int32_t balance = GetClubBalance(club);
    const int32_t division = GetClubDivision(club);
    // A club outside the league divisions has no yardstick.
    if (balance < 0 || division < 0 || division >= static_cast<int32_t>(FinanceRatingDivisor.size()))
        return 0;
    // In division 1 a balance of 2500000 gives q = 25 and a rating of 4; from 10000000 on, the cap
    // of 100 holds it at 16.
    const int32_t q = std::min(balance / FinanceRatingDivisor[static_cast<size_t>(division)], 100);
    return static_cast<int16_t>(q * 16 / 100);
}

void BuildClubStrengthTable() {
    // Entries beyond the new count may be left from an earlier build, so readers must stop at
    // ClubStrengthCount.
    ClubStrengthCount = 0;
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        if (!IsLeagueClub(club)) continue;
        // Worth times reputation is multiplied in 64 bits, before the division, so the product
        // cannot wrap at the 32-bit limit.
        const int64_t strength = int64_t{GetClubSquadWorth(club)} * GetClubRep(club) / 63;
        ClubStrengthTable[static_cast<size_t>(ClubStrengthCount++)] = {club, strength};
    }
    // Equal strengths keep club-number order.
    std::stable_sort(
        ClubStrengthTable.begin(), ClubStrengthTable.begin() + ClubStrengthCount,
        [](const ClubStrengthEntry& a, const ClubStrengthEntry& b) { return a.strength > b.strength; });
}

void ClearClubStrengthTable() {
    ClubStrengthTable = {};
    ClubStrengthCount = 0;
}

void BoardFormReview() {
    for (int16_t m = 1; m <= kHumanManagers; ++m) {
        const int16_t club = FindHumanClub(m);
        if (club < 0) continue;
        const int16_t form = GetClubFormRating(club);
        const int16_t recent = GetClubRecentFormRating(club);
        const int16_t pos = GetClubLeaguePosRating(club);
        // The league place counts as its distance from the neutral 12, and the manager's
        // reputation is set against the club's. A place rating of 16, a manager at 20 and a club
        // at 12 give 4 + 8 = 12, which is band 2; -10 .. 10 is band 1. The manager's player record
        // is one below his manager number.
        const int32_t standing =
            pos - 12 + GetPlayerReputation(static_cast<int16_t>(m - 1)) - GetClubRep(club);
        const int32_t band = standing < -10 ? 0 : standing > 10 ? 2 : 1;
        if (recent < 30) continue;
        const int16_t kind = BoardLetterKind(form, band);
        if (kind < 0) continue;
        SetNewsParams(club, -1, -1, -1, -1, -1, -1, -1, -1);
        PostNews(ComposeNews(kind), 1, club, -1);
    }
}

// The run leaves SquadList and SquadManager as the clubs checked here set them; a caller that
// needs a particular squad afterwards must build its list again.
void CheckSquadHarmony() {
    for (int16_t club = 0; club < kClubNumbers; ++club)
        if (IsLeagueClub(club)) CheckClubHarmony(club);
}
