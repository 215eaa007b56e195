/*
 * Turns a finished season's league tables into consequences: titles, promotion and relegation,
 * play-off fixtures, news, and bonuses for players and managers. EndOfSeason reads TableOrder
 * while it moves clubs, so the tables must keep their final order until it returns.
 * PlayOffEntrants then carries the play-offs forward: ties strike out losers, CreatePlayOffFinals
 * pairs the survivors, and PromoteThroughPlayOffs moves the finalists. HonoursRoll entry 0
 * collects the current season's titles and awards until ShiftHonoursRoll pushes it down. The rest
 * shifts, seeds and empties the roll and the clubs' own history rows at the turn of a season or
 * for a new game.
 */
#include "season/honours.h"

#include <algorithm>
#include <cstring>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/competitions.h"
#include "database/dataerror.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/teamnumbers.h"
#include "season/awards.h"
#include "season/calendar.h"
#include "season/clubnumbers.h"
#include "season/fixtures.h"
#include "season/leaguetable.h"
#include "season/squadlist.h"
#include "season/textmess.h"
#include "season/training.h"

// An empty place is 255, not 0, because 0 is a valid club number; EndOfSeason therefore fills the
// rows before use.
std::array<std::array<uint8_t, kPlayOffEntries>, kPlayOffRows> PlayOffEntrants{};

std::array<HonoursEntry, kHonoursSeasons> HonoursRoll{};

namespace {

constexpr int16_t kNewsChampions = 40;
constexpr int16_t kNewsTopOfDivision = 41;
constexpr int16_t kNewsPromoted = 42;
constexpr int16_t kNewsPlayOffPromotion = 43;
constexpr int16_t kNewsPlayOffQualified = 44;
constexpr int16_t kNewsRelegated = 45;
constexpr int16_t kNewsCupWon = 61; // cup c is 61 + c
constexpr int16_t kNewsSeasonOpenerWon = 68;
constexpr int16_t kNewsReleaseClause = 95;
constexpr int16_t kPositionWordText = 300;
constexpr int16_t kPromotionLevel = 1;
constexpr int16_t kPlayOffWinnerLevel = 3;
constexpr int16_t kPlayOffLoserLevel = 1;
constexpr int kHonourRep = 5;
constexpr int kAwardRep = 5;
constexpr int kRelegationRep = 2;

// Callers index the per-nation tables with the result and make no check of their own, so this
// relies on DataError not returning.
size_t NationIndex(const char* routine) {
    const int nation = SeasonCalendar.PlayedNation;
    if (nation < 0 || nation >= kHonoursNations)
        DataError("%s(): no season tables for nation %d", routine, nation);
    return static_cast<size_t>(nation);
}

int16_t Of(const NationDivisionTable& table, size_t nation, int division) {
    return table[nation][static_cast<size_t>(division)];
}

// Callers use this count as the end of a loop over places, so a table's clubs must fill its first
// places without gaps.
int ClubsInTable(int division) {
    const auto& row = TableOrder[static_cast<size_t>(division)];
    return static_cast<int>(
        std::count_if(row.begin(), row.end(), [](uint8_t c) { return c != kNoTableClub; }));
}

int16_t TableClub(int division, int place) {
    return TableOrder[static_cast<size_t>(division)][static_cast<size_t>(place)];
}

void PostClubNews(int16_t kind, int16_t club) {
    // The parameters go in before ComposeNews, which is handed nothing but the kind of news.
    SetNewsParams(club, -1, -1, -1, -1, -1, -1, -1, -1);
    PostNews(ComposeNews(kind), 2, club, -1);
}

bool OfPlayedNation(int16_t club) {
    return GetClubNation(club) == SeasonCalendar.PlayedNation;
}

bool IsManager(int16_t player) {
    return GetPlayerPositionOrManager(player) == kManagerPosition;
}

struct HonourPlace {
    int byte;
    int16_t level;
    int16_t news; // -1 for none
    int cup;      // for the news's cup name; -1 for none
};

// Turns an honour code into the byte of the roll entry, the bonus level and the news. Code 12, for
// example, is 3 past the first cup code: 3 / 2 gives cup 1, and the odd remainder means runner-up,
// so byte 3 at level 3 without news.
HonourPlace PlaceOfHonour(int16_t code) {
    // Indexed by division 0 to 3; division 4 has codes of its own further down, with levels 2 and
    // 1.
    constexpr int16_t kChampionLevels[4] = {7, 4, 3, 2};
    constexpr int16_t kRunnerUpLevels[4] = {5, 3, 2, 1};
    if (code >= 1 && code <= 4)
        return {HonoursWinnerByte(kHonoursLeagueSlot + code - 1), kChampionLevels[code - 1], -1, -1};
    if (code >= 5 && code <= 8)
        return {HonoursRunnerUpByte(kHonoursLeagueSlot + code - 5), kRunnerUpLevels[code - 5], -1, -1};
    // The extra 1 takes in the last cup's runner-up, whose code follows its winner's.
    if (code >= HonourCupWinner(0) && code <= HonourCupWinner(kCups - 1) + 1) {
        const int cup = (code - HonourCupWinner(0)) / 2;
        if ((code - HonourCupWinner(0)) % 2 == 0)
            return {HonoursWinnerByte(cup), 5, static_cast<int16_t>(kNewsCupWon + cup), cup};
        return {HonoursRunnerUpByte(cup), 3, -1, -1};
    }
    if (code == kHonourSeasonOpener) return {kHonoursOpenerByte, 5, kNewsSeasonOpenerWon, -1};
    if (code == kHonourBottomChampion) return {HonoursWinnerByte(kHonoursLeagueSlot + 4), 2, -1, -1};
    if (code == kHonourBottomRunnerUp) return {HonoursRunnerUpByte(kHonoursLeagueSlot + 4), 1, -1, -1};
    DataError("AddHonour(): bad honour code '%d'", code);
}

// The bonus comes on top of the one a champion already had from AddHonour.
void Promote(int16_t club, int division, bool news) {
    SetClubDivision(club, division);
    TrophyBonus(club, kPromotionLevel);
    if (news) PostClubNews(kNewsPromoted, club);
}

// Titles of division d and the clubs that go up from it.
void CloseDivisionTop(size_t nation, int d) {
    // Callers must pass a division with at least one club, since place 0 is read unconditionally.
    const int clubs = ClubsInTable(d);
    const bool bottom = d == kLeagueDivisions - 1;
    const int16_t champion = TableClub(d, 0);
    // The bottom division needs its own code because d + 1 would be 5, which already means the
    // runner-up of division 0.
    AddHonour(champion, bottom ? kHonourBottomChampion : static_cast<int16_t>(d + 1));
    PostClubNews(d == 0 ? kNewsChampions : kNewsTopOfDivision, champion);
    if (clubs > 1) AddHonour(TableClub(d, 1), bottom ? kHonourBottomRunnerUp : static_cast<int16_t>(d + 5));
    if (d > 0) {
        const ParallelGroups groups = ParallelDivisionGroups[nation];
        // In nation 2 divisions 2 and 3 both lie below division 1, so the champion of division 3
        // goes up two numbers, 3 to 1. No promotion news here, as the champion has just had its
        // title news.
        Promote(champion, d == groups.second ? d - 2 : d - 1, false);
    }
    // Starts at 1 because the champion has already moved. AutoPromotion counts the champion, so a
    // value of 3 sends up places 1 and 2. This loop knows only d - 1; it stays idle for nation 2's
    // division 3 because the value there is 1.
    for (int place = 1; place < Of(AutoPromotion, nation, d) && place < clubs; ++place)
        Promote(TableClub(d, place), d - 1, true);
}

void RelegateFrom(size_t nation, int d) {
    const int clubs = ClubsInTable(d);
    const ParallelGroups groups = ParallelDivisionGroups[nation];
    // Takes the last places of the table: 20 clubs with 3 to go down gives places 17, 18 and 19.
    // The lower bound of 0 covers a table shorter than its relegation count.
    for (int place = std::max(0, clubs - Of(RelegationPlaces, nation, d)); place < clubs; ++place) {
        const int16_t club = TableClub(d, place);
        // With 24 clubs in nation 2's division 1, places 20 and 22 go to division 2, and 21 and 23
        // to division 3. Elsewhere groups.above is -1, which no division equals.
        SetClubDivision(club, d == groups.above && place % 2 == 1 ? d + 2 : d + 1);
        TrophyBonus(club, kPromotionLevel);
        PostClubNews(kNewsRelegated, club);
        RelegationReleaseClauses(club);
    }
}

// A play-off match displaces the friendlies of both its clubs that day, as a cup tie does: a friendly
// arranged before the season's end must not make a club play twice on one day.
void InsertPlayOffFixture(int32_t day, int32_t code, uint8_t home, uint8_t away, int32_t neutral) {
    // An empty place means the tie has no opponent, so nothing is laid out; a division without
    // clubs passes through here too.
    if (home == kNoHonour || away == kNoHonour) return;
    // Searches afresh after each deletion, so no fixture index from before a deletion is used
    // again.
    for (int32_t friendly; (friendly = FindFriendlyOnDay(away, day)) != -1;) DeleteFixture(friendly);
    InsertFixture(day, code, home, away, neutral);
}

void LayOutPlayOff(size_t nation, int d) {
    // Entrants from one division stand in table order, so e[0] is the best placed. The pairs
    // chosen here must match those that CreatePlayOffFinals resolves.
    const auto& e = PlayOffEntrants[static_cast<size_t>(d)];
    const int32_t today = SeasonCalendar.DayNo;
    const int32_t semi = today + kPlayOffSemiFinalDays;
    if (Of(PlayOffSize, nation, d) != kPlayOffEntries) {
        InsertPlayOffFixture(semi, kCompPlayOffFinal, e[1], e[0], 1);
    } else if (Of(PlayOffFormat, nation, d) == kSingleSemiFinals) {
        // Single matches pair places 0 with 2 and 1 with 3, the earlier entrant at home. They
        // carry the first-leg competition code although no second leg follows.
        InsertPlayOffFixture(semi, kCompPlayOffFirstLeg, e[0], e[2], 0);
        InsertPlayOffFixture(semi, kCompPlayOffFirstLeg, e[1], e[3], 0);
    } else {
        // Two-legged ties pair places 0 with 3 and 1 with 2; the earlier entrant plays away first
        // and has the second leg at home.
        const int32_t second = today + kPlayOffSecondLegDays;
        InsertPlayOffFixture(semi, kCompPlayOffFirstLeg, e[3], e[0], 0);
        InsertPlayOffFixture(semi, kCompPlayOffFirstLeg, e[2], e[1], 0);
        InsertPlayOffFixture(second, kCompPlayOffSecondLeg, e[0], e[3], 0);
        InsertPlayOffFixture(second, kCompPlayOffSecondLeg, e[1], e[2], 0);
    }
}

// The survivor of the tie of places a and b of the row; an undecided tie sends a through.
uint8_t TieSurvivor(std::array<uint8_t, kPlayOffEntries>& row, size_t a, size_t b) {
    if (row[a] != kNoHonour) {
        // Clearing b as well leaves just the finalists in the row, which EliminatePlayOffEntrant
        // and PromoteThroughPlayOffs search later.
        row[b] = kNoHonour;
        return row[a];
    }
    // This is kNoHonour when both places are empty; the caller has to check for it.
    return row[b];
}

} // namespace

// Works from TableOrder alone and changes nothing, so the result does not depend on divisions that
// clubs have already been moved to.
std::array<uint8_t, 4> PlayOffEntrantsFromTables(int16_t division) {
    std::array<uint8_t, 4> entrants;
    entrants.fill(kNoHonour);
    const size_t nation = NationIndex("PlayOffEntrantsFromTables");
    if (division < 1 || division >= kLeagueDivisions) return entrants;
    // Capped at the four places of a row, so the two loops together cannot write past the array.
    const int x = std::min<int>(Of(PlayOffSize, nation, division), kPlayOffEntries);
    if (x == 0) return entrants;
    const int y = std::min<int>(Of(PlayOffFromBelow, nation, division), x);
    const int above = division - 1;
    const int aboveClubs = ClubsInTable(above);
    size_t next = 0;
    // The entrants from above are those just over its relegation places. With 20 clubs above, 3
    // relegated, x = 4 and y = 3, first is 20 - 1 - 3 = 16, so place 16 alone is taken.
    const int first = aboveClubs - (x - y) - Of(RelegationPlaces, nation, above);
    for (int place = std::max(0, first); place < first + (x - y) && place < aboveClubs; ++place)
        entrants[next++] = static_cast<uint8_t>(TableClub(above, place));
    // Own entrants follow directly after the automatic places: in nation 0's division 1 two go up,
    // so places 2 to 5 qualify.
    const int from = Of(AutoPromotion, nation, division);
    for (int place = from; place < from + y && place < ClubsInTable(division); ++place)
        entrants[next++] = static_cast<uint8_t>(TableClub(division, place));
    return entrants;
}

void EndOfSeason() {
    const size_t nation = NationIndex("EndOfSeason");
    // Comes before any club moves, so the history rows take rank and standing from the season just
    // played.
    ShiftClubHistory();
    AwardSeasonPrizeMoney();
    for (int16_t d = 0; d < kLeagueDivisions; ++d) {
        // A nation need not use all five divisions; one with an empty table has no awards, titles
        // or relegation.
        if (ClubsInTable(d) == 0) continue;
        RunDayProcess("AwardManagerOfYear", AwardManagerOfYear, d);
        RunDayProcess("AwardPlayerOfYear", AwardPlayerOfYear, d);
        RunDayProcess("AwardYoungPlayerOfYear", AwardYoungPlayerOfYear, d);
        RunDayProcess("AwardGoldenBoot", AwardGoldenBoot, d);
    }
    // Wipes last season's entrants in all rows; row 0 is not refilled below, because the top
    // division has no play-off.
    for (auto& row : PlayOffEntrants) row.fill(kNoHonour);
    for (int d = 0; d < kLeagueDivisions; ++d)
        if (ClubsInTable(d) > 0) CloseDivisionTop(nation, d);
    for (int d = 0; d < kLeagueDivisions; ++d)
        if (ClubsInTable(d) > 0) RelegateFrom(nation, d);
    // Safe to derive after the moves above, since places come from the tables; the entrants
    // themselves stay in their division until their final.
    for (int16_t d = 1; d < kLeagueDivisions; ++d) {
        auto& row = PlayOffEntrants[static_cast<size_t>(d)];
        row = PlayOffEntrantsFromTables(d);
        for (uint8_t club : row)
            if (club != kNoHonour) PostClubNews(kNewsPlayOffQualified, club);
    }
    // Needs all rows filled first, as the fixtures are made from PlayOffEntrants.
    for (int d = 0; d < kLeagueDivisions; ++d)
        if (Of(PlayOffSize, nation, d) != 0) LayOutPlayOff(nation, d);
    BuildSquadTrainingTable(FindHumanClub(1));
    ResetTeamTrainingWheels();
    StoreTeamTrainingSettings();
}

void CreatePlayOffFinals() {
    const size_t nation = NationIndex("CreatePlayOffFinals");
    for (int d = 0; d < kLeagueDivisions; ++d) {
        if (Of(PlayOffSize, nation, d) != kPlayOffEntries) continue;
        auto& row = PlayOffEntrants[static_cast<size_t>(d)];
        const bool single = Of(PlayOffFormat, nation, d) == kSingleSemiFinals;
        // The same pairs as in LayOutPlayOff: 0 with 2 and 1 with 3 for single matches, else 0
        // with 3 and 1 with 2. Changing one side alone would pair clubs that never met.
        const uint8_t first = TieSurvivor(row, 0, single ? 2 : 3);
        const uint8_t second = TieSurvivor(row, 1, single ? 3 : 2);
        // Both clubs of a tie are gone or were never there; the other divisions still get their
        // finals.
        if (first == kNoHonour || second == kNoHonour) {
            DataWarning("Warning: CreatePlayOffFinals(): the play-off of division %d has no final", d);
            continue;
        }
        // Counted from the day of this call. In nation 0 the finals fall 13, 12 and 11 days later
        // for divisions 1, 2 and 3, as FinalDelay adds 2, 1 and 0. Played on neutral ground.
        InsertPlayOffFixture(SeasonCalendar.DayNo + kPlayOffFinalDays + Of(FinalDelay, nation, d),
                             kCompPlayOffFinal, first, second, 1);
    }
}

bool PlayOffsHaveSingleSemiFinals() {
    const size_t nation = NationIndex("PlayOffsHaveSingleSemiFinals");
    // Divisions 1 to 3 are the ones that have play-offs in the tables.
    for (int d = 1; d <= 3; ++d)
        if (Of(PlayOffFormat, nation, d) == kSingleSemiFinals) return true;
    return false;
}

void EliminatePlayOffEntrant(int16_t loser, int16_t winner) {
    for (auto& row : PlayOffEntrants) {
        auto place = std::find(row.begin(), row.end(), loser);
        // Requiring both clubs keeps a decided tie decided. From {12, 40, 7, 33}, loser 33 against
        // winner 12 leaves {12, 40, 7, 255}; a later call with the two swapped no longer finds 33
        // and changes nothing.
        if (place == row.end() || std::find(row.begin(), row.end(), winner) == row.end()) continue;
        *place = kNoHonour;
    }
}

void PromoteThroughPlayOffs(int16_t winner, int16_t loser) {
    const size_t nation = NationIndex("PromoteThroughPlayOffs");
    // Both divisions are read before either club moves, since the comparison and the loser's new
    // division depend on the old values.
    const auto w = GetClubDivision(winner);
    const auto l = GetClubDivision(loser);
    if (w == l) {
        // The target comes from a table because it is not always one up: in nation 2 a winner in
        // division 3 goes to division 1.
        if (w >= 0 && w < kLeagueDivisions) SetClubDivision(winner, Of(PlayOffPromotionTarget, nation, w));
        TrophyBonus(winner, kPlayOffWinnerLevel);
        PostClubNews(kNewsPlayOffPromotion, winner);
    } else if (w > l) {
        // A higher number is a lower division, so here the winner came from below and the two
        // clubs swap levels.
        SetClubDivision(winner, w - 1);
        TrophyBonus(winner, kPlayOffWinnerLevel);
        PostClubNews(kNewsPlayOffPromotion, winner);
        SetClubDivision(loser, l + 1);
        TrophyBonus(loser, kPlayOffLoserLevel);
        PostClubNews(kNewsRelegated, loser);
        RelegationReleaseClauses(loser);
    }
    // Done in all cases, even when nobody moved, so that the row ends up naming the winner.
    for (auto& row : PlayOffEntrants)
        for (uint8_t& club : row)
            if (club == loser) club = kNoHonour;
}

void SettleUnplayedPlayOffFinals() {
    for (int16_t i = 0; i < kFixtureCount; ++i) {
        // The first empty day ends the scan, so fixtures must be stored without gaps.
        if (GetFixtureDayNo(i) == kEmptyFixtureDay) break;
        if (GetFixtureComp(i) != kCompPlayOffFinal || GetFixtureHomeGoals(i) != kUnplayedGoals ||
            GetFixtureAwayGoals(i) != kUnplayedGoals)
            continue;
        // The home club is the survivor of the tie that held entrant 0, as CreatePlayOffFinals
        // puts it first.
        PromoteThroughPlayOffs(static_cast<int16_t>(GetFixtureHome(i)),
                               static_cast<int16_t>(GetFixtureAway(i)));
    }
}

void AddHonour(int16_t club, int16_t code) {
    // Looked up before anything is written, so a bad code stops here with the roll untouched.
    const HonourPlace place = PlaceOfHonour(code);
    if (club < 0 || club >= kClubNumbers) DataError("AddHonour(): bad club '%d' for honour %d", club, code);
    HonoursRoll[0][static_cast<size_t>(place.byte)] = static_cast<uint8_t>(club);
    if (place.news >= 0) {
        // Only cup news carries a competition name; the season opener's news passes -1 in that
        // position.
        SetNewsParams(club, -1, -1, -1, -1,
                      place.cup >= 0 ? CompetitionNameTextId(static_cast<int16_t>(place.cup)) : int16_t{-1},
                      -1, -1, -1);
        PostNews(ComposeNews(place.news), 0, club, -1);
    }
    // Reputation is kept to clubs of the played nation, while the trophy bonus below goes to any
    // club.
    if (OfPlayedNation(club)) SetClubRep(club, GetClubRep(club) + kHonourRep);
    TrophyBonus(club, place.level);
}

void TrophyBonus(int16_t club, int16_t level) {
    for (int16_t p = 0; p < static_cast<int16_t>(FullPlayerCount); ++p) {
        // Shirt 0 means the player has no shirt and earns nothing. At level 5 a shirted player
        // gains 5 experience, the captain 10, and the manager 10 reputation.
        if (GetPlayerClub(p) != club || GetPlayerShirt(p) == 0) continue;
        SetPlayerExp(p, GetPlayerExperience(p) + (GetPlayerCaptain(p) ? 2 * level : level));
    }
    const int16_t manager = FindClubManager(club);
    // A manager whose number lies beyond the full players gets no reputation.
    if (manager != kNoClubManager && manager < static_cast<int16_t>(FullPlayerCount))
        SetPlayerRep(manager, GetPlayerReputation(manager) + 2 * level);
}

void AwardPlayer(int16_t player, int16_t kind, int16_t division) {
    if (division < 0 || division >= kLeagueDivisions)
        DataError("AwardPlayer(): bad division '%d' for award %d", division, kind);
    struct Group {
        int person;
        int club;
    };
    // Offsets of division 0's values within the entry; division d lies 4 * d bytes further. For
    // Player of the Year in division 2 the surname id goes to byte 76 and the club to byte 96.
    Group group{};
    switch (kind) {
        case kAwardManagerOfYear: group = {kManagerOfYearPerson, kManagerOfYearClub}; break;
        case kAwardPlayerOfYear: group = {kPlayerOfYearPerson, kPlayerOfYearClub}; break;
        case kAwardYoungPlayerOfYear: group = {kYoungPlayerPerson, kYoungPlayerClub}; break;
        // There is no 32-bit club group for the Golden Boot, so -1 stands here and the branch
        // below must handle it before group.club is used.
        case kAwardGoldenBoot: group = {kGoldenBootPerson, -1}; break;
        default: DataError("AwardPlayer(): bad award kind '%d'", kind);
    }
    SetPlayerRep(player, GetPlayerReputation(player) + kAwardRep);
    uint8_t* entry = HonoursRoll[0].data();
    StoreU32(entry + group.person + 4 * division, static_cast<uint32_t>(GetPlayerSurname(player)));
    const auto club = static_cast<uint32_t>(GetPlayerClub(player));
    if (kind == kAwardGoldenBoot) {
        // Club and goals take one byte per division, so larger values would lose their high bits;
        // division 4's goals fill byte 177, the last of the entry.
        entry[kGoldenBootClub + division] = static_cast<uint8_t>(club);
        entry[kGoldenBootGoals + division] = static_cast<uint8_t>(GetPlayerGoals(player));
    } else {
        StoreU32(entry + group.club + 4 * division, club);
    }
}

void RelegationReleaseClauses(int16_t club) {
    if (OfPlayedNation(club)) SetClubRep(club, GetClubRep(club) - kRelegationRep);
    const int16_t manager = FindClubManager(club);
    for (int16_t p = 0; p < static_cast<int16_t>(FullPlayerCount); ++p) {
        // Players with the Tarrowby flag and managers stay out of it, as in TransferListPlayer.
        if (GetPlayerClub(p) != club || GetPlayerTarrowby(p) || IsManager(p) || !GetPlayerRRClause(p))
            continue;
        // The news names the player, the manager and a word for the player's position, whose text
        // id is 300 plus the position type.
        SetNewsParams(club, -1, p, manager, -1,
                      static_cast<int16_t>(kPositionWordText + TBX_GetPositionType(p)), -1, -1, -1);
        PostNews(ComposeNews(kNewsReleaseClause), 1, club, -1);
        SetPlayerTxReq(p, 1);
        SetPlayerTxList(p, 1);
        SetPlayerSaleStatus(p, 0);
        SetPlayerMorale(p, 0);
    }
}

// Sets the same three transfer fields as a release clause does, but posts no news and leaves
// morale alone.
void TransferListPlayer(int16_t player) {
    if (GetPlayerTarrowby(player) || IsManager(player)) return;
    SetPlayerTxReq(player, 1);
    SetPlayerTxList(player, 1);
    SetPlayerSaleStatus(player, 0);
}

void ShiftClubHistory() {
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        const int32_t slot = GetClubSlot(club);
        // A negative slot means the club has no record, hence no history to move.
        if (slot < 0) continue;
        uint8_t* rows = ClubRecords[static_cast<size_t>(slot)].data() + kClubHistoryOffset;
        // Source and destination overlap, which memmove allows and memcpy does not. The oldest row
        // is overwritten and drops out.
        std::memmove(rows + kClubHistoryEntrySize, rows, kClubHistoryEntrySize * (kClubHistoryRows - 1));
        // Row 0 still holds a copy of last season's row, so it is zeroed before the setters fill
        // it.
        std::memset(rows, 0, kClubHistoryEntrySize);
        SetClubHistoryRank(club, 0, GetClubLeagueRank(club));
        SetClubHistoryPoints(club, 0);
        SetClubHistoryPlayed(club, 0);
        SetClubHistoryWon(club, 0);
        SetClubHistoryDrawn(club, 0);
        SetClubHistoryGoalsFor(club, 0);
        SetClubHistoryGoalsAgainst(club, 0);
        SetClubHistoryAvgAtt(club, 0, GetClubAvgAtt(club));
        SetClubHistoryScorers(club, 0);
        SetClubHistoryCupResults(club, 0);
        // The season lists go last, once the new row has taken scorers and cup results. These
        // calls take the record slot, not the club number.
        ClearClubGoalList(static_cast<int16_t>(slot));
        ClearClubBookings(static_cast<int16_t>(slot));
        ClearClubMiscStats(static_cast<int16_t>(slot));
    }
}

// A nation without a seed table starts its first season with an empty previous entry.
void SeedHonoursRoll() {
    const int nation = SeasonCalendar.PlayedNation;
    // Returns without touching entry 0, so ResetHonoursRoll has to run first for that entry to be
    // empty.
    if (nation < 0 || nation >= kTeamTableNations) return;
    SeedHonoursEntry(HonoursSeed[static_cast<size_t>(nation)].data());
}

namespace {

constexpr int kUnplaced = 31;
// Twelve slots of winner and runner-up make bytes 0 to 23, and the opener's winner is byte 24: 25
// in all.
constexpr int kTitleBytes = 2 * kHonoursTitleSlots + 1; // with the season opener's winner

ClubRecord& SlotRecord(int16_t slot, const char* list) {
    if (slot < 0 || slot >= kClubRecordSlots) DataError("Trying to clear %s of club slot : '%d'", list, slot);
    return ClubRecords[static_cast<size_t>(slot)];
}

// Anything that does not fit a byte becomes 255, the mark for no club.
uint8_t SeedClub(int16_t team) {
    const int16_t club = FindClubByTeamNumber(team);
    return club < 0 || club > 255 ? kNoHonour : static_cast<uint8_t>(club);
}

} // namespace

void SeedHonoursEntry(const int16_t* seed) {
    HonoursEntry& entry = HonoursRoll[0];
    // The first 25 seed values stand in the same order as the entry's title bytes, which
    // SeedCupWinner relies on too.
    for (int b = 0; b < kTitleBytes; ++b) entry[static_cast<size_t>(b)] = SeedClub(seed[b]);
    for (int d = 0; d < 5; ++d) {
        // The numbers repeat the offsets declared in the header and must change with them. Each
        // group has five seed values, one per division: for division 2, seed[27] becomes the
        // manager's club at byte 36 and seed[32] his surname id at byte 56.
        StoreU32(entry.data() + 28 + 4 * d, SeedClub(seed[25 + d]));
        // Widened with its sign, so that a seed of -1 is stored as 0xFFFFFFFF, the same mark for
        // nobody that an empty entry has.
        StoreU32(entry.data() + 48 + 4 * d, static_cast<uint32_t>(int32_t{seed[30 + d]}));
        StoreU32(entry.data() + 68 + 4 * d, static_cast<uint32_t>(int32_t{seed[35 + d]}));
        StoreU32(entry.data() + 88 + 4 * d, SeedClub(seed[40 + d]));
        StoreU32(entry.data() + 108 + 4 * d, static_cast<uint32_t>(int32_t{seed[45 + d]}));
        StoreU32(entry.data() + 128 + 4 * d, SeedClub(seed[50 + d]));
        StoreU32(entry.data() + 148 + 4 * d, static_cast<uint32_t>(int32_t{seed[55 + d]}));
        entry[static_cast<size_t>(168 + d)] = SeedClub(seed[60 + d]);
        entry[static_cast<size_t>(173 + d)] = static_cast<uint8_t>(seed[65 + d] & 0xFF);
    }
}

uint8_t SeedCupWinner(const int16_t* seed, int cup) {
    return SeedClub(seed[HonoursWinnerByte(cup)]);
}

namespace {

void EmptyHonoursEntry(HonoursEntry& entry) {
    entry.fill(0);
    // Zero would read as club 0, so the title bytes get 255.
    for (int b = 0; b < kTitleBytes; ++b) entry[static_cast<size_t>(b)] = kNoHonour;
    // Award clubs 255, surname ids -1, Golden Boot clubs 255 and goals 0.
    for (int d = 0; d < 5; ++d) {
        // A missing club is the 32-bit value 255 and not all ones, unlike a missing surname id.
        StoreU32(entry.data() + 28 + 4 * d, kNoHonour);
        StoreU32(entry.data() + 48 + 4 * d, 0xFFFFFFFFu);
        StoreU32(entry.data() + 68 + 4 * d, 0xFFFFFFFFu);
        StoreU32(entry.data() + 88 + 4 * d, kNoHonour);
        StoreU32(entry.data() + 108 + 4 * d, 0xFFFFFFFFu);
        StoreU32(entry.data() + 128 + 4 * d, kNoHonour);
        StoreU32(entry.data() + 148 + 4 * d, 0xFFFFFFFFu);
        entry[static_cast<size_t>(168 + d)] = kNoHonour;
        entry[static_cast<size_t>(173 + d)] = 0;
    }
}

} // namespace

void ResetHonoursRoll() {
    for (HonoursEntry& entry : HonoursRoll) EmptyHonoursEntry(entry);
}

void ShiftHonoursRoll() {
    // Runs from the oldest entry down, since copying upwards from entry 0 would spread the current
    // season over the whole roll.
    for (int e = kHonoursSeasons - 1; e > 0; --e)
        HonoursRoll[static_cast<size_t>(e)] = HonoursRoll[static_cast<size_t>(e - 1)];
    // From here on AddHonour and AwardPlayer write into the new season, so the finished season's
    // honours must be in before this call.
    EmptyHonoursEntry(HonoursRoll[0]);
}

void InitClubHistories() {
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        for (int32_t row = 0; row < kClubHistoryRows; ++row) {
            // Rank and average attendance get marks of their own here because 0 would look like a
            // real figure.
            SetClubHistoryRank(club, row, kUnplaced);
            SetClubHistoryAvgAtt(club, row, -1);
        }
    }
    // Goes by slot rather than club number, so every record is emptied whether or not a club
    // points to it.
    for (int16_t slot = 0; slot < kClubRecordSlots; ++slot) {
        ClearClubGoalList(slot);
        ClearClubBookings(slot);
        ClearClubMiscStats(slot);
    }
}

void ClearClubGoalList(int16_t slot) {
    uint8_t* list = SlotRecord(slot, "goals").data() + kSeasonGoalListOffset;
    // Each row holds two 8-byte halves, which are cleared alike.
    for (int half = 0; half < 2 * kSeasonGoalRows; ++half) {
        uint8_t* goal = list + 8 * half;
        StoreU16(goal, 0xFFFF);
        goal[2] = 0xFF;
        // Sets the low seven bits and keeps the top one: 0x05 becomes 0x7F and 0x80 becomes 0xFF.
        // Bytes 4 to 6 are left as they are.
        goal[3] = static_cast<uint8_t>(goal[3] | 0x7F);
        goal[7] = 0xFF;
    }
}

void ClearClubBookings(int16_t slot) {
    uint8_t* list = SlotRecord(slot, "bookings").data() + kSeasonBookingListOffset;
    std::fill(list, list + 2 * kSeasonBookings, uint8_t{0xFF});
}

void ClearClubMiscStats(int16_t slot) {
    uint8_t* counters = SlotRecord(slot, "misc stats").data() + kSeasonMatchCountersOffset;
    // Clears 40 bytes; these are counters, so empty is 0 here and not 0xFF as in the lists above.
    std::fill(counters, counters + 2 * 10 * 2, uint8_t{0});
}

namespace {

// A history row's copy of a figure of the club's standing, in 16 bits.
void CopyStanding(int16_t club, int32_t entry, int offset, int32_t (*figure)(const LeagueStandingRecord&)) {
    // Guards the index into LeagueStanding; an unknown club or a missing row is passed over
    // silently.
    if (club < 0 || club >= kClubNumbers) return;
    if (uint8_t* row = GetClubHistoryRow(club, entry))
        StoreU16(row + offset, static_cast<uint32_t>(figure(LeagueStanding[club])));
}

} // namespace

void SetClubHistoryPoints(int16_t club, int32_t entry) {
    // The stated return type lets the lambda convert to the int32_t function pointer whatever the
    // field's own type; the sums further down are int already.
    CopyStanding(club, entry, kHistoryPoints,
                 [](const LeagueStandingRecord& s) -> int32_t { return s.Points; });
}
void SetClubHistoryPlayed(int16_t club, int32_t entry) {
    CopyStanding(club, entry, kHistoryPlayed,
                 [](const LeagueStandingRecord& s) -> int32_t { return s.Played; });
}
void SetClubHistoryWon(int16_t club, int32_t entry) {
    CopyStanding(club, entry, kHistoryWon,
                 [](const LeagueStandingRecord& s) { return s.HomeWon + s.AwayWon; });
}
void SetClubHistoryDrawn(int16_t club, int32_t entry) {
    CopyStanding(club, entry, kHistoryDrawn,
                 [](const LeagueStandingRecord& s) { return s.HomeDrawn + s.AwayDrawn; });
}
void SetClubHistoryGoalsFor(int16_t club, int32_t entry) {
    CopyStanding(club, entry, kHistoryGoalsFor,
                 [](const LeagueStandingRecord& s) { return s.HomeFor + s.AwayFor; });
}
void SetClubHistoryGoalsAgainst(int16_t club, int32_t entry) {
    CopyStanding(club, entry, kHistoryGoalsAgainst,
                 [](const LeagueStandingRecord& s) { return s.HomeAgainst + s.AwayAgainst; });
}

void SetClubHistoryScorers(int16_t club, int32_t entry) {
    if (club < 0 || club >= kClubNumbers) return;
    // The collector writes straight into the row, so the row must have room for its whole scorers
    // block.
    if (uint8_t* row = GetClubHistoryRow(club, entry)) CollectClubTopScorers(club, row + kHistoryScorers);
}

void SetClubHistoryCupResults(int16_t club, int32_t entry) {
    if (club < 0 || club >= kClubNumbers) return;
    uint8_t* row = GetClubHistoryRow(club, entry);
    if (!row) return;
    // Each collector owns one block, found by its position in the array: the third writes 2 *
    // kCupResultBlockSize past the start. Reordering the collectors would change the meaning of
    // rows already stored.
    for (size_t cup = 0; cup < CupResultCollectors.size(); ++cup)
        CupResultCollectors[cup](club, row + kHistoryCupResults + kCupResultBlockSize * cup);
}
