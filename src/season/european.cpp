/*
 * Picks the clubs for three entrant lists and copies them into round 0 of cups 4 to 6. The lists
 * are filled in the order 16, 32, 64, and a club already listed is refused for the later ones, so
 * an earlier list has first claim. The last place of each list is kept for that cup's holder.
 * CarryOverEuropeanHolders therefore has to run before SelectEuropeanEntrants, and
 * SeedEuropeanCups after the selection and the clearing of CupTable. Each pick for the played
 * nation also raises that club's rep.
 */
#include "season/european.h"

#include "database/club.h"
#include "database/gamedate.h"
#include "platform/random.h"
#include "season/cups.h"
#include "season/honours.h"
#include "season/leaguetable.h"

std::array<uint8_t, 16> Entrants16{};
std::array<uint8_t, 32> Entrants32{};
std::array<uint8_t, 64> Entrants64{};

// clang-format off
const std::array<std::array<int16_t, kCountries>, kCountryTableNations> CountryClubCount = {{
    {124, 6, 10, 10, 10, 8, 10, 4, 4, 4, 4, 4, 4, 2, 4, 6, 2, 2, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 2, 2},
    {10, 48, 10, 10, 10, 8, 10, 4, 4, 4, 4, 4, 4, 2, 4, 6, 2, 2, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 2, 2},
    {10, 6, 74, 10, 10, 8, 10, 4, 4, 4, 4, 4, 4, 2, 4, 6, 2, 2, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 2, 2},
}};
// Fifteen flags are set, which fills places 0 .. 14 of Entrants16 and leaves place 15 to the
// holder. Seventeen flags would write past the end of the list.
const std::array<int16_t, kCountries> CupCountryFlags = {
    1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
// The counts add up to 54, so countries take places 0 .. 53 of Entrants64, random foreign clubs 54
// .. 62 and the holder 63. A sum above 64 would write past the list.
const std::array<int16_t, kCountries> CupCountryEntries = {
    4, 3, 4, 4, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// clang-format on

namespace {

constexpr int16_t kNoClub = -1;
constexpr int kHolder64 = 0; // CupHolder index of cups 4, 5 and 6
constexpr int kHolder32 = 1;
constexpr int kHolder16 = 2;
constexpr int kEuropeanCup64 = 4;
constexpr int kEuropeanCup32 = 5;
constexpr int kEuropeanCup16 = 6;
// A random foreign club is found within this many draws, else the first acceptable one is taken.
constexpr int kForeignDraws = 1000;
constexpr int kHolder16Draws = 21;
constexpr int kCountry32Draws = 21;
constexpr int kCountry64Draws = 41;
constexpr int kChampionSeed = 14; // InitialHonoursTeams: the top division's champion, then its runner-up

int16_t Nation() {
    return SeasonCalendar.PlayedNation;
}

// A holder as a club number, -1 for none (a holder without a team is none).
int16_t Holder(int which) {
    const uint8_t club = SeasonCalendar.CupHolder[static_cast<size_t>(which)];
    if (club >= kClubNumbers || GetClubTeamNumber(club) == static_cast<int16_t>(kNoTeam)) return kNoClub;
    return club;
}

bool HasTeam(int16_t club) {
    return club >= 0 && club < kClubNumbers && GetClubTeamNumber(club) != static_cast<int16_t>(kNoTeam);
}

// An empty entry is no club, so it is never "in a list".
bool InAnyList(int16_t club) {
    // Without this test -1 would narrow to 0xFF and match each empty place.
    if (club < 0 || club >= kClubNumbers) return false;
    const auto c = static_cast<uint8_t>(club);
    for (uint8_t e : Entrants16)
        if (e == c) return true;
    for (uint8_t e : Entrants32)
        if (e == c) return true;
    for (uint8_t e : Entrants64)
        if (e == c) return true;
    return false;
}

// Callers fill this by position: {true, false, false, false} refuses the holder of the 16-club cup
// but lets an already listed club through. Reordering the fields would silently change what they
// ask for.
struct Refused {
    bool holder16 = false;
    bool holder32 = false;
    bool holder64 = false;
    bool listed = true;
};

bool Acceptable(int16_t club, const Refused& refused) {
    if (!HasTeam(club)) return false;
    if (refused.holder16 && club == Holder(kHolder16)) return false;
    if (refused.holder32 && club == Holder(kHolder32)) return false;
    if (refused.holder64 && club == Holder(kHolder64)) return false;
    return !(refused.listed && InAnyList(club));
}

bool IsForeign(int16_t club) {
    return HasTeam(club) && GetClubNation(club) != Nation();
}

// Drawn at random among the foreign clubs with a team that are acceptable; after too many draws the
// first such club in number order; -1 when there is none.
int16_t RandomForeignClub(const Refused& refused) {
    for (int draw = 0; draw < kForeignDraws; ++draw) {
        const auto club = static_cast<int16_t>(GameRandom() % kClubNumbers);
        if (IsForeign(club) && Acceptable(club, refused)) return club;
    }
    for (int16_t club = 0; club < kClubNumbers; ++club)
        if (IsForeign(club) && Acceptable(club, refused)) return club;
    return kNoClub;
}

// A club of the country's block drawn until acceptable, at most draws times; -1 after that.
int16_t DrawFromCountry(int16_t country, int draws, const Refused& refused) {
    const int16_t count = CountryClubCount[static_cast<size_t>(Nation())][static_cast<size_t>(country)];
    // For nation 0, country 2 starts at 124 + 6 = 130 and owns ten numbers, so the draws give 130
    // .. 139.
    const int16_t base = CountryBase(Nation(), country);
    if (count <= 0) return kNoClub;
    for (int draw = 0; draw < draws; ++draw) {
        const auto club = static_cast<int16_t>(GameRandom() % count + base);
        if (Acceptable(club, refused)) return club;
    }
    return kNoClub;
}

int16_t ClubOfTeam(int16_t team) {
    if (team < 0) return kNoClub;
    const int16_t club = FindClubByTeamNumber(team);
    return HasTeam(club) ? club : kNoClub;
}

int16_t SeededClub(int index) {
    return ClubOfTeam(HonoursSeed[static_cast<size_t>(Nation())][static_cast<size_t>(index)]);
}

int16_t ClubOfInitialEntry(int index) {
    return ClubOfTeam(InitialCupEntryTeams[static_cast<size_t>(Nation())][static_cast<size_t>(index)]);
}

int16_t TableClub(int slot) {
    const uint8_t club = TableOrder[0][static_cast<size_t>(slot)];
    return club == kNoTableClub ? kNoClub : static_cast<int16_t>(club);
}

int16_t LastSeasonTitle(int slot, bool winner) {
    const uint8_t club =
        HonoursRoll[1][static_cast<size_t>(winner ? HonoursWinnerByte(slot) : HonoursRunnerUpByte(slot))];
    return club == kNoHonour ? kNoClub : static_cast<int16_t>(club);
}

void RaiseRep(int16_t club) {
    SetClubRep(club, GetClubRep(club) + 1);
}

uint8_t Entry(int16_t club) {
    return club < 0 ? kNoEntrant : static_cast<uint8_t>(club);
}

// The played nation's entrant of the 16-club cup: its champion, unless he holds the cup.
int16_t OwnEntrant16() {
    const int16_t holder = Holder(kHolder16);
    int16_t b = kNoClub;
    // Keeps the first club offered that exists and is not the holder. Later calls then change
    // nothing, so the order of the calls is the order of preference.
    auto tryClub = [&](int16_t club) {
        if (b == kNoClub && club != kNoClub && club != holder) b = club;
    };
    if (SeasonCalendar.SeasonNumber == 0) {
        tryClub(SeededClub(kChampionSeed));
        tryClub(SeededClub(kChampionSeed + 1));
    }
    for (int slot = 0; slot < 4; ++slot) tryClub(TableClub(slot));
    if (b != kNoClub) RaiseRep(b);
    return b;
}

// Season 0 starts from the seeds, later seasons from last season's winner. A listed club gives way
// to last season's runner-up, and whatever is still refused gives way to table slots 1 and 2. The
// holder of the 64-club cup is not refused here.
int16_t OwnEntrant32() {
    const Refused refused{true, true, false, true};
    int16_t b;
    const int16_t runnerUp = LastSeasonTitle(0, false);
    if (SeasonCalendar.SeasonNumber == 0) {
        b = SeededClub(0);
        if (b == kNoClub || b == Holder(kHolder32) || b == Holder(kHolder16)) b = SeededClub(1);
        if (InAnyList(b)) b = runnerUp;
    } else {
        b = LastSeasonTitle(0, true);
        if (b == Holder(kHolder32) || b == Holder(kHolder16) || InAnyList(b)) b = runnerUp;
    }
    for (int slot = 1; !Acceptable(b, refused) && slot <= 2; ++slot) b = TableClub(slot);
    // The loop also ends when slot 2 was no better, so the candidate is judged once more before
    // its rep is raised.
    if (!Acceptable(b, refused)) return kNoClub;
    RaiseRep(b);
    return b;
}

// Called once per place of the played nation, starting from the first of six candidates each time.
// Earlier picks are passed over because the caller has already stored them in Entrants64; without
// that the same club would come back. After season 0 the candidates are table slots 1 .. 6.
int16_t OwnEntrant64() {
    const Refused refused{true, true, true, true};
    for (int i = 0; i < 6; ++i) {
        const int16_t b = SeasonCalendar.SeasonNumber == 0 ? ClubOfInitialEntry(i) : TableClub(i + 1);
        if (!Acceptable(b, refused)) continue;
        RaiseRep(b);
        return b;
    }
    return kNoClub;
}

} // namespace

int16_t CountryBase(int16_t nation, int16_t country) {
    int16_t base = 0;
    for (int16_t k = 0; k < country && k < kCountries; ++k)
        base = static_cast<int16_t>(base +
                                    CountryClubCount[static_cast<size_t>(nation)][static_cast<size_t>(k)]);
    return base;
}

// The cup numbers 4 .. 6 serve as honours slots too. A cup without a winner stores 0xFF, which
// Holder reads as none.
void CarryOverEuropeanHolders() {
    SeasonCalendar.CupHolder[kHolder64] = Entry(LastSeasonTitle(kEuropeanCup64, true));
    SeasonCalendar.CupHolder[kHolder32] = Entry(LastSeasonTitle(kEuropeanCup32, true));
    SeasonCalendar.CupHolder[kHolder16] = Entry(LastSeasonTitle(kEuropeanCup16, true));
}

void SelectEuropeanEntrants() {
    // Last season's entries have to go first, since InAnyList would otherwise refuse those clubs.
    Entrants16.fill(kNoEntrant);
    Entrants32.fill(kNoEntrant);
    Entrants64.fill(kNoEntrant);
    const int nation = Nation();
    if (nation < 0 || nation >= kTeamTableNations) return;
    const Refused allHolders{true, true, true, true};

    size_t n = 0;
    for (int16_t k = 0; k < kCountries; ++k) {
        if (CupCountryFlags[static_cast<size_t>(k)] == 0) continue;
        int16_t b;
        if (k == nation) {
            b = OwnEntrant16();
        } else {
            const Refused notHolder{true, false, false, false};
            b = DrawFromCountry(k, kHolder16Draws, notHolder);
            // A country drawn only to its holder: its first other club in number order.
            const int16_t base = CountryBase(static_cast<int16_t>(nation), k);
            const int16_t count = CountryClubCount[static_cast<size_t>(nation)][static_cast<size_t>(k)];
            for (int16_t club = base; b == kNoClub && club < base + count; ++club)
                if (Acceptable(club, notHolder)) b = club;
        }
        if (b == kNoClub) b = RandomForeignClub(allHolders);
        Entrants16[n++] = Entry(b);
    }
    const int16_t holder16 = Holder(kHolder16);
    Entrants16[15] =
        Entry(holder16 != kNoClub && !InAnyList(holder16) ? holder16 : RandomForeignClub(allHolders));

    for (int16_t k = 0; k < kCountries; ++k) {
        int16_t b =
            k == nation ? OwnEntrant32() : DrawFromCountry(k, kCountry32Draws, {true, true, false, true});
        if (b == kNoClub) b = RandomForeignClub(allHolders);
        Entrants32[static_cast<size_t>(k)] = Entry(b);
    }
    const int16_t holder32 = Holder(kHolder32);
    // The loop has filled this place for the last country. The holder replaces that club, or a
    // random foreign one does when he is missing or already listed, and the replaced club is free
    // again for the 64-club list.
    Entrants32[31] =
        Entry(holder32 != kNoClub && !InAnyList(holder32) ? holder32 : RandomForeignClub(allHolders));

    n = 0;
    for (int16_t k = 0; k < kCountries; ++k) {
        for (int16_t e = 0; e < CupCountryEntries[static_cast<size_t>(k)]; ++e) {
            int16_t b = k == nation ? OwnEntrant64() : DrawFromCountry(k, kCountry64Draws, allHolders);
            if (b == kNoClub) b = RandomForeignClub(allHolders);
            Entrants64[n++] = Entry(b);
        }
    }
    const int16_t holder64 = Holder(kHolder64);
    Entrants64[63] =
        Entry(holder64 != kNoClub && !InAnyList(holder64) ? holder64 : RandomForeignClub(allHolders));
    // Fills the places the country counts leave over; an entry stays empty only when no unlisted
    // foreign club is left.
    for (uint8_t& entry : Entrants64)
        if (entry == kNoEntrant) entry = Entry(RandomForeignClub({false, false, false, true}));
}

void SeedEuropeanCups() {
    // The empty mark has to widen from 0xFF to 0xFFFF; copied unchanged it would read as club 255.
    auto seed = [](int cup, size_t place, uint8_t club) {
        CupTable[static_cast<size_t>(cup)][0][place][0] = club == kNoEntrant ? kCupTableEmpty : club;
    };
    // The two larger cups get one entrant per tie, at its home place: entrant 63 goes to place
    // 126, and the odd places are not touched. The 16-club cup fills places 0 .. 15 without gaps.
    for (size_t i = 0; i < Entrants64.size(); ++i) seed(kEuropeanCup64, 2 * i, Entrants64[i]);
    for (size_t i = 0; i < Entrants32.size(); ++i) seed(kEuropeanCup32, 2 * i, Entrants32[i]);
    for (size_t i = 0; i < Entrants16.size(); ++i) seed(kEuropeanCup16, i, Entrants16[i]);
}
