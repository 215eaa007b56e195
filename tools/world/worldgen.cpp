/*
 * Builds a nation's clubs, people and surnames from text sources and encodes them as the game's
 * three files and the rows of two tables. LoadWorldSources fills a WorldSources, and MakeWorld
 * then places the teams in club slots, makes the surnames, hands their ids out to the people and
 * writes the bytes. The honours come last, because they look up surnames among the finished
 * people. The random numbers start from fixed seeds, so the same sources give the same world; the
 * people share one stream, so one draw more or less changes those made after it.
 */
#include "world/worldgen.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// The generator's own small generator (xorshift), so that the world never depends on the game's.
class WorldRandom {
public:
    // Spreads small seeds such as 0 and 1 over the whole state. A zero state would stay zero for
    // ever under xorshift, so it becomes 1.
    explicit WorldRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (state_ == 0) state_ = 1;
    }
    // Hands out the upper half of the 64-bit state.
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return uint32_t(state_ >> 32);
    }
    // Gives 0 to n - 1. For n of 0 or less it gives 0 without a draw, so the stream does not move
    // on.
    int Below(int n) { return n <= 0 ? 0 : int(Next() % uint32_t(n)); }
    // Both ends are included: -2 and 2 give one of five values.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    uint64_t state_;
};

// Returns false so that a caller can report and leave in one statement; the error pointer may be
// null.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

// Takes off a carriage return, so files with either line ending read alike. Empty lines are kept,
// because the callers report the index plus one as the line number.
bool ReadLines(const std::string& path, std::vector<std::string>& lines, std::string* error) {
    std::ifstream in(path);
    if (!in) return Fail(error, "cannot read " + path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

// A dash means "none" and becomes -1. Text that is no number makes std::stoi throw, which
// LoadTeams catches and reports with its line.
int NumberOrNone(const std::string& word) {
    return word == "-" ? -1 : std::stoi(word);
}

// A line has five words (team, country, division and the club slot in either nation's world) and
// then the name.
bool LoadTeams(const std::string& path, WorldSources& sources, std::string* error) {
    std::vector<std::string> lines;
    if (!ReadLines(path, lines, error)) return false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i][0] == '#') continue;
        std::istringstream in(lines[i]);
        std::string team, country, division, club0, club1;
        WorldTeam t;
        if (!(in >> team >> country >> division >> club0 >> club1))
            return Fail(error, path + ":" + std::to_string(i + 1) + ": bad line");
        // The name is the rest of the line, so it may contain spaces. A line that ends after the
        // five words is accepted with an empty name.
        std::getline(in >> std::ws, t.name);
        try {
            t.team = std::stoi(team);
            t.country = NumberOrNone(country);
            t.division = NumberOrNone(division);
            t.club = {NumberOrNone(club0), NumberOrNone(club1)};
        } catch (const std::exception&) {
            return Fail(error, path + ":" + std::to_string(i + 1) + ": bad number");
        }
        sources.teams.push_back(t);
    }
    return true;
}

// UTF-8 to Latin-1; false for a character beyond it or a broken sequence.
bool ToLatin1(const std::string& utf8, std::string& latin1) {
    latin1.clear();
    // The lead bytes 0xC2 and 0xC3 cover exactly the characters from 0x80 to 0xFF. The bytes C3 A9
    // give (3 << 6) | 0x29 = 0xE9, and the index steps over the second byte.
    for (size_t i = 0; i < utf8.size(); ++i) {
        const uint8_t c = uint8_t(utf8[i]);
        if (c < 0x80) {
            latin1 += char(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() && (uint8_t(utf8[i + 1]) & 0xC0) == 0x80) {
            latin1 += char(((c & 0x03) << 6) | (uint8_t(utf8[++i]) & 0x3F));
        } else {
            return false;
        }
    }
    return true;
}

// Reads the file as a small state machine: "group" opens a group, "first" or "last" chooses which
// of its lists the following lines fill, and "never" adds forbidden names at any point.
bool LoadSurnameParts(const std::string& path, WorldSources& sources, std::string* error) {
    std::vector<std::string> lines;
    if (!ReadLines(path, lines, error)) return false;
    std::vector<std::string>* list = nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string where = path + ":" + std::to_string(i + 1);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "never") {
            std::string name, latin1;
            while (in >> name) {
                if (!ToLatin1(name, latin1)) return Fail(error, where + ": \"" + name + "\" is not Latin-1");
                sources.neverNames.push_back(latin1);
            }
            continue;
        }
        if (word == "group") {
            SurnameGroup group;
            in >> group.name;
            int nationality;
            while (in >> nationality) group.nationalities.push_back(nationality);
            sources.surnameGroups.push_back(group);
            // The list pointer must be dropped here: adding a group can move the others in memory,
            // and the new group has to name its own list before parts may follow.
            list = nullptr;
            continue;
        }
        if (sources.surnameGroups.empty()) return Fail(error, where + ": parts before a group");
        if (word == "first" || word == "last") {
            SurnameGroup& group = sources.surnameGroups.back();
            // The parts stand on lines of their own; words after "first" or "last" on the same
            // line are not read.
            list = word == "first" ? &group.firstParts : &group.lastParts;
            continue;
        }
        if (!list) return Fail(error, where + ": parts before \"first\" or \"last\"");
        // The line is read again from its start, because its first word, taken above as a possible
        // keyword, is itself a part.
        std::istringstream parts(line);
        std::string part, latin1;
        while (parts >> part) {
            if (!ToLatin1(part, latin1)) return Fail(error, where + ": \"" + part + "\" is not Latin-1");
            list->push_back(latin1);
        }
    }
    // A name joins a first and a last part, so a group that lacks either could make none. At least
    // one group must exist, as SurnameGroupOf falls back to group 0.
    for (const SurnameGroup& group : sources.surnameGroups)
        if (group.firstParts.empty() || group.lastParts.empty())
            return Fail(error, path + ": group " + group.name + " without parts");
    if (sources.surnameGroups.empty()) return Fail(error, path + ": no surname groups");
    return true;
}

// Fails when a line has fewer numbers than the array holds; further ones are ignored.
template <size_t N> bool ReadNumbers(std::istringstream& in, std::array<int, N>& values) {
    for (int& v : values)
        if (!(in >> v)) return false;
    return true;
}

// The keys fill the honours of the nation named last, so a "nation" line must come before them.
bool LoadHonours(const std::string& path, WorldSources& sources, std::string* error) {
    std::vector<std::string> lines;
    if (!ReadLines(path, lines, error)) return false;
    int nation = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i][0] == '#') continue;
        std::istringstream in(lines[i]);
        std::string key;
        in >> key;
        const std::string where = path + ":" + std::to_string(i + 1);
        if (key == "nation") {
            if (!(in >> nation) || nation < 0 || nation >= kWorldNations)
                return Fail(error, where + ": bad nation");
            continue;
        }
        if (nation < 0) return Fail(error, where + ": no nation yet");
        WorldHonours& h = sources.honours[nation];
        // Stays false for a key that no branch knows, so an unknown word is reported in the same
        // way as a line with too few numbers.
        bool ok = false;
        if (key == "cups")
            ok = ReadNumbers(in, h.cups);
        else if (key == "divisions")
            ok = ReadNumbers(in, h.divisions);
        else if (key == "opening")
            ok = bool(in >> h.opening);
        else if (key == "manager")
            ok = ReadNumbers(in, h.manager);
        else if (key == "player")
            ok = ReadNumbers(in, h.player);
        else if (key == "young")
            ok = ReadNumbers(in, h.young);
        else if (key == "boot")
            ok = ReadNumbers(in, h.boot);
        else if (key == "boot-goals")
            ok = ReadNumbers(in, h.bootGoals);
        else if (key == "cup-entry")
            ok = ReadNumbers(in, h.cupEntry);
        if (!ok) return Fail(error, where + ": bad line");
    }
    return true;
}

// ---- Clubs ----

struct Club {
    // The defaults describe an empty slot, team 255 of nation 32. MakeWorld starts with 250 of
    // these and tells a free slot by the team number.
    int team = kNoTeamNumber;
    int country = kNoNation;
    int division = 0;
    int rep = 0;
    int tactic = 0;
    int mapX = 0, mapY = 0;
    uint32_t capacity = 0;
};

// Reputation bands of a league's divisions (top, bottom), and of the clubs outside it; and the quality
// centre of a league division's squads at the top and the bottom of its band, which puts each division
// where the seasons' newcomers, training, ageing and the market keep it. A new game credits a player
// with past training by his division (the top's twice the second's, three times the third's), so the
// top division needs less quality than the second to stand above it.
struct Bands {
    // Bands 0 to 4 belong to the league divisions and band 5 to the clubs outside them; the
    // quality table has no row for those, as AddSquad works theirs out from the reputation.
    std::array<std::array<int, 2>, 6> band;
    std::array<std::array<int, 2>, kLeagueDivisions> quality;
};
constexpr Bands kNation0Bands = {{{{63, 46}, {48, 34}, {37, 25}, {28, 17}, {20, 10}, {9, 3}}},
                                 {{{70, 62}, {76, 69}, {73, 64}, {68, 58}, {59, 47}}}};
constexpr Bands kNation1Bands = {{{{56, 40}, {40, 28}, {30, 19}, {22, 11}, {10, 5}, {9, 3}}},
                                 {{{65, 58}, {74, 68}, {70, 62}, {61, 52}, {31, 25}}}};

const Bands& NationBands(int country) {
    return country == 0 ? kNation0Bands : kNation1Bands;
}

// How strong each country's leading clubs are (countries 2 and up).
int CountryTopRep(int country) {
    static constexpr std::array<int, kWorldCountries> top = {63, 56, 62, 61, 62, 56, 58, 50, 46, 46, 44,
                                                             50, 46, 38, 48, 56, 42, 36, 54, 46, 44, 34,
                                                             44, 44, 42, 46, 40, 32, 40, 46, 30, 32};
    return top[country];
}

// A team's reputation, stadium, map place and tactic depend only on the team, whichever nation's
// world holds it.
Club MakeClub(const WorldSources& sources, const WorldTeam& t) {
    // The rank is the number of teams of the same country and division with a lower team number,
    // so the order of the numbers in the source sets the order of strength.
    Club club;
    club.team = t.team;
    club.country = t.country;
    // A team without a division is stored as division 0. For a foreign club that does no harm,
    // since the league tests ask for the country as well.
    club.division = t.division < 0 ? 0 : t.division;
    int rank = 0, size = 0;
    for (const WorldTeam& o : sources.teams) {
        if (o.country != t.country || o.division != t.division) continue;
        if (o.team < t.team) ++rank;
        ++size;
    }
    // Seeded from the team number alone: the club comes out the same in both nations' worlds, and
    // making it does not move the stream the people are drawn from.
    WorldRandom random(uint64_t(t.team) * 7919 + 17);
    int top, bottom;
    if (t.country == 0 || t.country == 1) {
        const Bands& bands = NationBands(t.country);
        top = bands.band[std::min(club.division, 5)][0];
        bottom = bands.band[std::min(club.division, 5)][1];
    } else {
        top = CountryTopRep(t.country);
        // The spread grows with the number of clubs: ten clubs under a top of 62 reach down to 32.
        // It does not go below 12.
        bottom = std::max(12, top - 3 * size);
    }
    // Steps evenly from top to bottom. In nation 0's first division of 20 clubs, rank 10 gets 63 -
    // 17 * 10 / 19 = 55. A single club takes the top, which also avoids a division by zero.
    int rep = size > 1 ? top - (top - bottom) * rank / (size - 1) : top;
    rep += random.Between(-2, 2);
    // The random step of up to 2 can leave the range of 3 to 63 that the world check demands, so
    // the clamp comes after it.
    club.rep = std::clamp(rep, 3, 63);
    // Twelve clubs in twenty get tactic 0, the others one of 1 to 5.
    club.tactic = random.Below(20) < 12 ? 0 : random.Between(1, 5);
    // A map of the country in steps of about fifteen miles: crowds grow with nearness (30 less the
    // distance across and along) and neighbours a step apart play derbies.
    club.mapX = random.Between(0, 30);
    club.mapY = random.Between(0, 40);
    // Seats grow with the square of the reputation: 50 gives 1200 + 35000 and up to 4000 more. The
    // next line rounds down to a multiple of 50.
    const int seats = 1200 + club.rep * club.rep * 14 + random.Between(0, 40) * 100;
    club.capacity = uint32_t(seats / 50 * 50);
    return club;
}

// ---- Players ----

struct World {
    // The sources are held by reference and must outlive the world. The records stand in file
    // order, so the place where one is added becomes its index in the player file.
    const WorldSources& sources;
    int nation;
    WorldRandom random;
    std::vector<PlayerFileRecord> records;
    std::vector<std::vector<int>> surnamePools; // per surname group, ids in the order handed out
    // The place in each pool of the next id to hand out; it just moves forward, so an id is not
    // given twice.
    std::vector<size_t> nextSurname;
};

// The first group that lists the nationality wins, and one that no group lists falls to group 0.
int SurnameGroupOf(const WorldSources& sources, int nationality) {
    for (size_t g = 0; g < sources.surnameGroups.size(); ++g) {
        const std::vector<int>& n = sources.surnameGroups[g].nationalities;
        if (std::find(n.begin(), n.end(), nationality) != n.end()) return int(g);
    }
    return 0;
}

// A surname id nobody has yet, from the nationality's group while it lasts, else from the others.
int NextSurname(World& w, int nationality) {
    const size_t groups = w.surnamePools.size();
    const size_t first = size_t(SurnameGroupOf(w.sources, nationality));
    for (size_t k = 0; k < groups; ++k) {
        // Tries the nationality's own group first and then the others in order without repeating
        // it: with group 2 of four, the order is 2, 0, 1, 3.
        const size_t g = k == 0 ? first : k - (k <= first ? 1 : 0);
        if (w.nextSurname[g] < w.surnamePools[g].size()) return w.surnamePools[g][w.nextSurname[g]++];
    }
    // With the pools used up, the id is that of the typed name. The world check reports a record
    // that carries it from record 4 on.
    return 0;
}

// Home nations that a club of nation 0 or 1 draws some of its players from.
constexpr std::array<int, 4> kNeighbours0 = {1, 13, 21, 31};
// A club picks from these numbers evenly, and each nation's list has the other nation in it.
constexpr std::array<int, 4> kNeighbours1 = {0, 13, 21, 31};
constexpr int kPlayersAbroad = 12;
// A letter's count in the string is its weight: of the 43 letters J has three, so it comes up
// three times as often as Y.
constexpr std::string_view kInitialLetters = "JJJMMMDDDPPPSSSRRRAAACCGGKKLLTTBBHHNNEFIOWY";

// Fills what players and managers have in common and uses up one surname. Kind, side, quality,
// birth year and international level stay 0 until the caller sets them; a forgotten kind would
// make a goalkeeper.
PlayerFileRecord BaseRecord(World& w, int team, int nationality, bool extra) {
    PlayerFileRecord r{};
    // Turns the letter into its number from 1: D becomes 4.
    r[PW_INITIAL] = int16_t(kInitialLetters[w.random.Below(int(kInitialLetters.size()))] - 'A' + 1);
    r[PW_SURNAME] = int16_t(NextSurname(w, nationality));
    r[PW_NATIONALITY] = int16_t(nationality);
    // Looks: fair skins are most common among the home nations' players.
    const bool home = nationality <= 1 || nationality == 13 || nationality == 21 || nationality == 31;
    r[PW_SKIN] = int16_t(home ? (w.random.Chance(85) ? w.random.Below(2) : w.random.Between(2, 5))
                              : w.random.Below(6));
    r[PW_HAIR_COLOUR] = int16_t(w.random.Below(8));
    r[PW_HAIR_STYLE] = int16_t(w.random.Below(8));
    r[PW_TEAM] = int16_t(team);
    r[PW_FILE_ID] = kNoFileId;
    r[PW_FULL_OR_EXTRA] = int16_t(extra ? 1 : 0);
    return r;
}

// A league division's players by age from 16 to 39, as the seasons keep them: the youngsters come in
// at 16, the richer clubs buy the men in their prime, and most stop at 38 or 39.
constexpr std::array<std::array<int, 24>, kLeagueDivisions> kPlayerAgeWeights = {{
    {33, 33, 29, 29, 31, 32, 33, 35, 38, 42, 45, 48, 52, 54, 55, 55, 56, 56, 56, 55, 53, 46, 32, 3},
    {44, 40, 42, 41, 41, 42, 43, 43, 45, 46, 47, 47, 49, 49, 47, 45, 45, 45, 44, 44, 42, 39, 26, 3},
    {48, 48, 59, 55, 53, 51, 48, 47, 45, 43, 42, 42, 41, 41, 41, 41, 40, 40, 39, 38, 38, 34, 24, 2},
    {43, 51, 67, 63, 61, 54, 51, 48, 44, 41, 39, 39, 36, 35, 38, 39, 41, 40, 38, 37, 35, 33, 24, 1},
    {49, 53, 69, 68, 61, 57, 51, 46, 43, 41, 36, 35, 34, 32, 35, 39, 40, 40, 39, 38, 36, 34, 25, 1},
}};

// Draws a number below the sum of the weights and takes weights off it until it fits. In division
// 0 a draw of 70 passes 33 and 33, leaves 4, which is below 29, and gives age 18. The draw is less
// than the sum, so the age ends at 39 at the latest.
int LeaguePlayerAge(World& w, int division) {
    const std::array<int, 24>& weights = kPlayerAgeWeights[size_t(division)];
    int total = 0;
    for (int weight : weights) total += weight;
    int pick = w.random.Below(total);
    int age = 16;
    for (int weight : weights) {
        if (pick < weight) break;
        pick -= weight;
        ++age;
    }
    return age;
}

// Half the ages come from the lower part and half from the upper: 19, 26, 35 gives 19 to 26 as
// often as 26 to 35. Both are drawn though one is thrown away, so a call takes the same number of
// draws whichever is chosen.
int Age(World& w, int lo, int mid, int hi) {
    // Two draws make ages cluster around the middle of the range.
    const int a = w.random.Between(lo, mid);
    const int b = w.random.Between(mid, hi);
    return w.random.Chance(50) ? a : b;
}

// Half the outfield players get a kind of 14 to 16, whose position is drawn at creation, and half
// a fixed position. Defender kind 2 stands twice in its list and so is twice as likely as the
// others. Goalkeepers need no draw.
int KindFor(World& w, int group) {
    static constexpr std::array<int, 5> defenders = {1, 2, 2, 3, 4};
    static constexpr std::array<int, 5> midfielders = {5, 6, 7, 8, 9};
    static constexpr std::array<int, 3> forwards = {10, 11, 12};
    if (group == 0) return 0;
    const bool drawn = w.random.Chance(50);
    switch (group) {
        case 1: return drawn ? kKindDefender : defenders[w.random.Below(5)];
        case 2: return drawn ? kKindMidfielder : midfielders[w.random.Below(5)];
        default: return drawn ? kKindForward : forwards[w.random.Below(3)];
    }
}

// Depends on the kind, so the kind must be set first. Kinds 0, 1 and 3 have their own sides; of
// the rest, 15 in 100 get one of 0 to 3 and the others 4.
int SideFor(World& w, int kind) {
    if (kind == 0) return 0;
    if (kind == 1) return 1;
    if (kind == 3) return w.random.Chance(80) ? 2 : 3;
    if (w.random.Chance(15)) return w.random.Below(4);
    return 4;
}

// The second draw counts half, so results gather near the centre and reach at most one and a half
// spreads away: centre 70 with spread 8 gives 58 to 82.
int Quality(World& w, int centre, int spread) {
    const int wide = w.random.Between(-spread, spread);
    const int narrow = w.random.Between(-spread, spread);
    return std::clamp(centre + wide + narrow / 2, 1, 100);
}

// Level 1 is for the better players, from 86, and level 2 for 78 to 85, so the higher limit has to
// be tested first.
int InternationalLevel(int quality) {
    if (quality >= 86) return 1;
    if (quality >= 78) return 2;
    return 0;
}

// Where the players who move abroad come from: mostly Europe.
int ForeignNationality(World& w, int country) {
    // The home nations 0, 1, 13, 21 and 31 are missing from the list, so a foreigner is none of
    // them.
    static constexpr std::array<int, 32> kAbroad = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                    14, 15, 16, 18, 19, 22, 23, 24, 25, 29, 39,
                                                    41, 42, 46, 48, 49, 53, 55, 58, 64, 76};
    int n = kAbroad[w.random.Below(int(kAbroad.size()))];
    // A draw of the club's own country moves on to the next entry: 12 becomes 14, and the last
    // entry wraps round to the first.
    if (n == country) n = kAbroad[(std::find(kAbroad.begin(), kAbroad.end(), n) - kAbroad.begin() + 1) % 32];
    return n;
}

int OwnNationality(World& w, int country) {
    // A club of the played nation's league is mostly home players, with some of the neighbours'
    // and a few from further away.
    const int pick = w.random.Below(100);
    if (country == 0 || country == 1) {
        const auto& neighbours = country == 0 ? kNeighbours0 : kNeighbours1;
        if (pick < 84) return country;
        if (pick < 92) return neighbours[w.random.Below(4)];
        return ForeignNationality(w, country);
    }
    return country;
}

// The order matters: the side is worked out from the kind and the international level from the
// quality, so each is set after the one it needs. A foreigner's nationality replaces the one drawn
// first.
void AddPlayer(World& w, int team, int country, int group, int centre, int age, bool extra, bool foreigner) {
    int nationality = OwnNationality(w, country);
    if (foreigner) nationality = ForeignNationality(w, country);
    // This overrides a foreign draw and helps the countries to the four goalkeepers that
    // CheckPools asks of each.
    if (group == 0 && country >= 2) nationality = country; // a nation's keepers play at home
    PlayerFileRecord r = BaseRecord(w, team, nationality, extra);
    r[PW_KIND] = int16_t(KindFor(w, group));
    r[PW_SIDE] = int16_t(SideFor(w, r[PW_KIND]));
    r[PW_QUALITY] = int16_t(Quality(w, centre, 8));
    r[PW_BIRTH_YEAR] = int16_t(kStartYear - age - 1900);
    r[PW_INTERNATIONAL] = int16_t(InternationalLevel(r[PW_QUALITY]));
    w.records.push_back(r);
}

// Takes the quality as given and holds it within 1 to 100; side and international level stay 0.
void AddManager(World& w, int team, int nationality, int quality, int age, bool extra) {
    PlayerFileRecord r = BaseRecord(w, team, nationality, extra);
    r[PW_KIND] = kKindManager;
    r[PW_QUALITY] = int16_t(std::clamp(quality, 1, 100));
    r[PW_BIRTH_YEAR] = int16_t(kStartYear - age - 1900);
    w.records.push_back(r);
}

// A club's players: goalkeepers, defenders, midfielders and forwards with a few youngsters; the
// first eleven are its best.
void AddSquad(World& w, const Club& club, bool extra) {
    const bool own = club.country == w.nation;
    // The centre for clubs outside the nation's leagues, taken straight from the reputation: 50
    // gives 20 + 55 = 75.
    int centre = std::clamp(20 + club.rep * 11 / 10, 10, 92);
    if (own && club.division < kLeagueDivisions) {
        const Bands& bands = NationBands(club.country);
        const auto [top, bottom] = bands.band[size_t(club.division)];
        const auto [best, worst] = bands.quality[size_t(club.division)];
        // MakeClub's random step can put a reputation up to 2 outside its band; held inside it,
        // the squad's centre stays between the division's two quality values.
        const int rep = std::clamp(club.rep, bottom, top);
        // Moves along the quality range as the reputation moves along its band. In nation 0's
        // second division, with a band of 34 to 48 and quality 69 to 76, reputation 41 gives 69 +
        // 7 * 7 / 14 = 72.
        centre = worst + (best - worst) * (rep - bottom) / std::max(1, top - bottom);
    }
    std::array<int, 4> counts;
    if (own && club.division < kLeagueDivisions)
        counts = {3, 8, 8, 5};
    else if (own)
        counts = {2, 6, 6, 4};
    else
        counts = {3, 6, 6, 5};
    if (own && club.division < kLeagueDivisions) {
        // Up to three more players, none of them a goalkeeper, bring a league squad to 27 at most,
        // well within the 32 places that the check allows.
        for (int extraPlayers = w.random.Below(4); extraPlayers > 0; --extraPlayers)
            ++counts[1 + w.random.Below(3)];
    }
    int index = 0;
    for (int group = 0; group < 4; ++group) {
        for (int i = 0; i < counts[group]; ++i, ++index) {
            // One goalkeeper, four defenders, four midfielders and two forwards make the eleven,
            // which gets 5 on top of the centre.
            const bool first = i < (group == 0 ? 1 : group == 3 ? 2 : 4);
            // The last man of an outfield group is its youngster. In a league club his age still
            // comes from the division's weights, and the mark just lowers his quality.
            const bool youth = !first && i == counts[group] - 1 && group != 0;
            const int age = own && club.division < kLeagueDivisions ? LeaguePlayerAge(w, club.division)
                            : youth                                 ? w.random.Between(17, 19)
                                                                    : Age(w, 19, 26, 35);
            const int quality = centre + (first ? 5 : youth ? -8 : -2);
            // Two of a foreign club's outfield players come from other countries.
            const bool foreigner = !own && group != 0 && (index == 7 || index == 15);
            AddPlayer(w, club.team, club.country, group, quality, age, extra, foreigner);
        }
    }
}

// Made without BaseRecord, so it uses up no surname and no random number. Initial, looks and side
// stay 0, and the age is 38.
PlayerFileRecord SpecialRecord(World& w, int surname, int quality) {
    PlayerFileRecord r{};
    r[PW_SURNAME] = int16_t(surname);
    r[PW_QUALITY] = int16_t(quality);
    r[PW_KIND] = kKindManager;
    r[PW_NATIONALITY] = int16_t(w.nation);
    r[PW_BIRTH_YEAR] = int16_t(kStartYear - 38 - 1900);
    r[PW_TEAM] = kNoClub;
    r[PW_FILE_ID] = kNoFileId;
    return r;
}

// Adds the people in file order: the five special records, then each club's manager and squad, and
// last those without a club in this world. The special records must come first, because they are
// known by their index.
void MakePlayers(World& w, const std::array<Club, kWorldClubs>& clubs) {
    // Records 0 to 3 are the human managers (their surname is the typed name, entry 0), record 4
    // the manager of a club that has none.
    for (int m = 0; m < 4; ++m) w.records.push_back(SpecialRecord(w, 0, 50));
    // This one needs a real surname, so it takes an id from the pools instead of entry 0.
    w.records.push_back(SpecialRecord(w, NextSurname(w, w.nation), 40));
    int playerManagers = 0;
    for (const Club& club : clubs) {
        if (club.team == kNoTeamNumber) continue;
        const bool own = club.country == w.nation;
        // The people of foreign clubs are marked as extra players, which CheckWorld counts against
        // a limit of their own.
        const bool extra = !own;
        const int managerQuality = std::clamp(15 + club.rep + w.random.Between(-6, 6), 1, 100);
        const int managerNationality = own ? OwnNationality(w, club.country) : club.country;
        // The first three clubs in slot order that are of the nation but outside its leagues get a
        // player-manager in place of a manager.
        if (own && club.division >= kLeagueDivisions && playerManagers < 3) {
            // A few small clubs are run by one of their own players.
            ++playerManagers;
            PlayerFileRecord r = BaseRecord(w, club.team, managerNationality, false);
            // Positions 1 to 9 are the defenders and midfielders, so the kind is between 18 and
            // 26.
            const int position = w.random.Between(1, 9);
            r[PW_KIND] = int16_t(kKindPlayerManager + position);
            r[PW_SIDE] = 4;
            r[PW_QUALITY] = int16_t(std::clamp(20 + club.rep, 1, 100));
            r[PW_BIRTH_YEAR] = int16_t(kStartYear - w.random.Between(32, 35) - 1900);
            w.records.push_back(r);
        } else {
            AddManager(w, club.team, managerNationality, managerQuality, w.random.Between(36, 60), extra);
        }
        AddSquad(w, club, extra);
    }
    // Managers out of work, for the job market; young enough not to retire at the first season's end.
    for (int i = 0; i < 30; ++i) {
        const int age = w.random.Between(38, 60);
        const int quality = w.random.Between(25, 80);
        const int nationality = OwnNationality(w, w.nation);
        AddManager(w, kNoClub, nationality, quality, age, false);
    }
    // Young players without a club: the records that the youth intake turns into trainees.
    for (int i = 0; i < 60; ++i) {
        // Each sixth is a goalkeeper, and the rest follow the remainder by three. Sixty players
        // give 10 goalkeepers, 10 defenders, 20 midfielders and 20 forwards, above the check's
        // minimum of 40 with 5 goalkeepers.
        const int group = i % 6 == 0 ? 0 : 1 + i % 3;
        PlayerFileRecord r = BaseRecord(w, kNoClub, w.nation, false);
        r[PW_KIND] = int16_t(group == 0   ? 0
                             : group == 1 ? kKindDefender
                             : group == 2 ? kKindMidfielder
                                          : kKindForward);
        r[PW_SIDE] = int16_t(group == 0 ? 0 : 4);
        r[PW_QUALITY] = int16_t(w.random.Between(12, 36));
        r[PW_BIRTH_YEAR] = int16_t(kStartYear - w.random.Between(17, 21) - 1900);
        w.records.push_back(r);
    }
    // The reserve pool: players without a club whom any club may borrow for a match.
    for (int i = 0; i < 160; ++i) {
        // Each eighth is a goalkeeper: 20 of the 160, in the middle of the 15 to 25 that the check
        // allows.
        const int group = i % 8 == 0 ? 0 : 1 + i % 3;
        PlayerFileRecord r = BaseRecord(w, kReservePool, w.nation, false);
        r[PW_KIND] = int16_t(group == 0   ? 0
                             : group == 1 ? kKindDefender
                             : group == 2 ? kKindMidfielder
                                          : kKindForward);
        r[PW_SIDE] = int16_t(group == 0 ? 0 : 4);
        r[PW_QUALITY] = int16_t(w.random.Between(18, 42));
        r[PW_BIRTH_YEAR] = int16_t(kStartYear - Age(w, 18, 24, 34) - 1900);
        w.records.push_back(r);
    }
    // A few of the nation's own players abroad, each carrying the team number of his foreign club.
    std::vector<int> foreign;
    for (const Club& club : clubs)
        if (club.team != kNoTeamNumber && club.country != w.nation) foreign.push_back(club.team);
    // A player abroad must name a foreign club of this world, so without one nobody is sent
    // abroad.
    for (int i = 0; i < kPlayersAbroad && !foreign.empty(); ++i) {
        PlayerFileRecord r = BaseRecord(w, kOverseasClub, w.nation, false);
        const int group = i % 6 == 0 ? 0 : 1 + i % 3;
        r[PW_KIND] = int16_t(KindFor(w, group));
        r[PW_SIDE] = int16_t(SideFor(w, r[PW_KIND]));
        r[PW_QUALITY] = int16_t(Quality(w, 70, 8));
        r[PW_BIRTH_YEAR] = int16_t(kStartYear - Age(w, 21, 26, 31) - 1900);
        r[PW_INTERNATIONAL] = int16_t(InternationalLevel(r[PW_QUALITY]));
        // The team word holds the code for abroad, so the foreign club's team number goes into the
        // file id.
        r[PW_FILE_ID] = int16_t(foreign[size_t(w.random.Below(int(foreign.size())))]);
        w.records.push_back(r);
    }
}

// A join such as "Yarr" + "rigg" reads badly: no letter three times in a row.
bool ReadsWell(const std::string& name) {
    // Compares each letter with the two before it, so names of one or two letters pass. A capital
    // and a small letter count as different.
    for (size_t i = 2; i < name.size(); ++i)
        if (name[i] == name[i - 1] && name[i] == name[i - 2]) return false;
    return true;
}

// The names file's entries: entry 0 the stand-in for the typed name, then every group's names,
// the first group's last (it fills the file). Each group's entries are shuffled within it.
struct SurnameTable {
    // Entries are in file order, so the index is the surname id.
    std::vector<std::string> entries;
    std::vector<std::pair<int, int>> groupRange; // first entry and end of each group
};

// Joins the first parts of a group with its last parts, shuffles the names and adds them until the
// file's 20000 entries are full.
SurnameTable MakeSurnames(const WorldSources& sources, int nation) {
    static constexpr char kTypedNameStandIn[] = "Manager";
    SurnameTable table;
    table.entries.push_back(kTypedNameStandIn);
    table.groupRange.resize(sources.surnameGroups.size());
    // The forbidden names are put in as if already used, so the test for duplicates refuses them
    // too.
    std::set<std::string> seen(sources.neverNames.begin(), sources.neverNames.end());
    seen.insert(kTypedNameStandIn);
    // A generator of its own, so that changes to the surname parts do not shift the draws for the
    // people.
    WorldRandom random(uint64_t(nation) * 104729 + 3);
    const size_t groups = sources.surnameGroups.size();
    for (size_t k = 0; k < groups; ++k) {
        // Starts with group 1 and comes to group 0 at the end: three groups go 1, 2, 0. Group 0
        // thus gets the room that is left.
        const size_t g = (k + 1) % groups;
        const SurnameGroup& group = sources.surnameGroups[g];
        std::vector<std::string> names;
        for (const std::string& a : group.firstParts)
            for (const std::string& b : group.lastParts) {
                const std::string name = a + b;
                // Up to 16 characters fit with the closing zero. The insert stands last so that
                // just the names that pass are remembered; a name two groups could make goes to
                // the one handled first.
                if (name.size() < kSurnameSize && ReadsWell(name) && seen.insert(name).second)
                    names.push_back(name);
            }
        // Shuffled before the cut below, so that the names kept are a mixture and not just those
        // of the first few parts.
        for (size_t i = names.size(); i > 1; --i) std::swap(names[i - 1], names[random.Below(int(i))]);
        const size_t room = kSurnameCount - table.entries.size();
        if (names.size() > room) names.resize(room);
        table.groupRange[g] = {int(table.entries.size()), int(table.entries.size() + names.size())};
        table.entries.insert(table.entries.end(), names.begin(), names.end());
    }
    return table;
}

// For 255 this would find an empty slot, so that number must be ruled out before the call.
int FindClubOfTeam(const std::array<Club, kWorldClubs>& clubs, int team) {
    for (int c = 0; c < kWorldClubs; ++c)
        if (clubs[c].team == team) return c;
    return -1;
}

// The surname of a club's record chosen by the rule: its manager, its best player, its best
// player aged 21 or under, its best forward. -1 when the club has none.
enum class Award { Manager, Player, Young, Boot };
// Goes through the people once and keeps the best. Just a higher quality replaces him, so among
// equals the one earlier in the file wins.
int AwardSurname(const World& w, int team, Award award) {
    int best = -1, bestQuality = -1;
    for (const PlayerFileRecord& r : w.records) {
        if (r[PW_TEAM] != team) continue;
        const int group = KindGroup(r[PW_KIND]);
        const int age = kStartYear - 1900 - r[PW_BIRTH_YEAR];
        bool fits = false;
        switch (award) {
            // A club may be run by a player-manager, so he counts as well; the three player awards
            // leave him out.
            case Award::Manager: fits = r[PW_KIND] == kKindManager || r[PW_KIND] >= kKindPlayerManager; break;
            case Award::Player: fits = group >= 0 && r[PW_KIND] < kKindPlayerManager; break;
            case Award::Young: fits = group >= 0 && r[PW_KIND] < kKindPlayerManager && age <= 21; break;
            case Award::Boot: fits = group == 3 && r[PW_KIND] < kKindPlayerManager; break;
        }
        if (fits && r[PW_QUALITY] > bestQuality) {
            bestQuality = r[PW_QUALITY];
            best = r[PW_SURNAME];
        }
    }
    return best;
}

// Must run after MakePlayers, because the award surnames are looked up among the records. The
// first team that is not in this world ends it with an error.
bool MakeHonoursSeed(World& w, const std::array<Club, kWorldClubs>& clubs, WorldFiles& files,
                     std::string* error) {
    const WorldHonours& h = w.sources.honours[w.nation];
    HonoursSeedValues& seed = files.honoursSeed;
    auto team = [&](int t, const char* what) {
        if (t != kNoTeamNumber && FindClubOfTeam(clubs, t) < 0)
            return Fail(error, "honours of nation " + std::to_string(w.nation) + ": " + what + " team " +
                                   std::to_string(t) + " is not in the nation's world");
        return true;
    };
    // The 25 title entries are 14 cups at 0 to 13, ten division places at 14 to 23 and the opening
    // match at 24.
    for (int i = 0; i < 14; ++i) {
        if (!team(h.cups[i], "cup")) return false;
        seed[i] = int16_t(h.cups[i]);
    }
    for (int i = 0; i < 10; ++i) {
        if (!team(h.divisions[i], "division")) return false;
        seed[14 + i] = int16_t(h.divisions[i]);
    }
    if (!team(h.opening, "opening match")) return false;
    seed[24] = int16_t(h.opening);
    struct Group {
        const std::array<int, 5>& teams;
        int clubsAt, namesAt;
        Award award;
    };
    const std::array<Group, 4> groups = {
        Group{h.manager, kSeedManagerClubs, kSeedManagerNames, Award::Manager},
        Group{h.player, kSeedPlayerClubs, kSeedPlayerNames, Award::Player},
        Group{h.young, kSeedYoungClubs, kSeedYoungNames, Award::Young},
        Group{h.boot, kSeedBootClubs, kSeedBootNames, Award::Boot}};
    for (const Group& g : groups) {
        for (int d = 0; d < 5; ++d) {
            if (!team(g.teams[d], "award")) return false;
            seed[g.clubsAt + d] = int16_t(g.teams[d]);
            // An award without a team gets surname -1. From a real team, -1 means that nobody
            // fits, and the world fails.
            const int surname = g.teams[d] == kNoTeamNumber ? -1 : AwardSurname(w, g.teams[d], g.award);
            if (g.teams[d] != kNoTeamNumber && surname < 0)
                return Fail(error, "honours of nation " + std::to_string(w.nation) + ": team " +
                                       std::to_string(g.teams[d]) + " has nobody for an award");
            seed[g.namesAt + d] = int16_t(surname);
        }
    }
    for (int d = 0; d < 5; ++d)
        seed[kSeedBootGoals + d] = int16_t(h.boot[d] == kNoTeamNumber ? 0 : h.bootGoals[d]);
    for (int i = 0; i < kCupEntryTeams; ++i) {
        if (!team(h.cupEntry[i], "cup entry")) return false;
        files.cupEntry[i] = int16_t(h.cupEntry[i]);
    }
    return true;
}

} // namespace

bool LoadWorldSources(const std::string& dataDir, WorldSources& sources, std::string* error) {
    // The loaders append, so starting afresh keeps a second load from doubling the lists. The
    // chain below stops at the first file that fails, and its message stands.
    sources = WorldSources{};
    return LoadTeams(dataDir + "/teams.txt", sources, error) &&
           LoadSurnameParts(dataDir + "/world/surnames.txt", sources, error) &&
           LoadHonours(dataDir + "/world/honours.txt", sources, error);
}

// Fills the files step by step, each using the result of the one before: clubs, surnames, people,
// then the bytes. On failure it returns false, and the files may be partly filled.
bool MakeWorld(const WorldSources& sources, int nation, WorldFiles& files, std::string* error) {
    if (nation < 0 || nation >= kWorldNations) return Fail(error, "no nation " + std::to_string(nation));
    std::array<Club, kWorldClubs> clubs{};
    for (const WorldTeam& t : sources.teams) {
        // A team gives its slot for each nation; -1 leaves it out of this world.
        const int c = t.club[nation];
        if (c < 0) continue;
        // Refuses a slot beyond 249 as well as one that another team has taken.
        if (c >= kWorldClubs || clubs[c].team != kNoTeamNumber)
            return Fail(error,
                        "club " + std::to_string(c) + " of nation " + std::to_string(nation) + " repeated");
        clubs[c] = MakeClub(sources, t);
    }
    World w{sources, nation, WorldRandom(uint64_t(nation) + 1998), {}, {}, {}};
    // Surname ids are 14 bits; entry 0 is kept for the human manager's typed name.
    const SurnameTable names = MakeSurnames(sources, nation);
    // The loop that writes the names reads exactly 20000 entries, so fewer would run past the end.
    if (names.entries.size() < kSurnameCount) return Fail(error, "too few surnames to fill the names file");
    for (const auto& [begin, end] : names.groupRange) {
        std::vector<int> pool;
        // Ids from 16384 up do not fit a record, so their names fill the file but go to nobody.
        // The pools keep the order of the groups, because NextSurname uses the group's number as
        // index.
        for (int id = begin; id < std::min(end, 1 << 14); ++id) pool.push_back(id);
        w.surnamePools.push_back(pool);
    }
    w.nextSurname.assign(w.surnamePools.size(), 0);
    MakePlayers(w, clubs);
    // The end record needs a place of its own, so 9999 people are the most that fit.
    if (w.records.size() >= kPlayerFileRecords) return Fail(error, "too many players");

    // Filled with zeros first, since the world check wants the bytes after the end record to be
    // zero.
    files.players.assign(kPlayerFileSize, 0);
    for (size_t i = 0; i < w.records.size(); ++i) WritePlayerRecord(files.players, i, w.records[i]);
    PlayerFileRecord end{};
    end[PW_INITIAL] = int16_t(kEndOfPlayers);
    WritePlayerRecord(files.players, w.records.size(), end);

    files.teams.assign(kTeamFileSize, 0);
    // The club set-up gives every record either a club record or a small-club slot; an empty club
    // number takes one of the club records the leagues leave over while there are any, so that the
    // small-club slots are kept for real clubs (it becomes a club of nation 32 there).
    int spareClubRecords = kWorldClubRecords;
    for (const Club& club : clubs)
        if (club.team != kNoTeamNumber && club.country == nation && club.division < kLeagueDivisions)
            --spareClubRecords;
    for (int c = 0; c < kWorldClubs; ++c) {
        const Club& club = clubs[c];
        std::span<uint8_t> r(files.teams.data() + c * kTeamRecordSize, kTeamRecordSize);
        WriteU16(r, kTeamNumberAt, uint16_t(club.team));
        if (club.team == kNoTeamNumber) {
            // Such a slot is written with the played nation and division 4, which is what makes
            // the set-up give it a club record; the others get nation 32 and division 5.
            // Reputation, map place and capacity stay 0.
            const bool clubRecord = spareClubRecords > 0;
            if (clubRecord) --spareClubRecords;
            WriteU16(r, kTeamNationAt, uint16_t(clubRecord ? nation : kNoNation));
            WriteU16(r, kTeamDivisionAt, uint16_t(clubRecord ? kLeagueDivisions - 1 : kNonLeagueDivision));
            continue;
        }
        WriteU16(r, kTeamNationAt, uint16_t(club.country));
        WriteU16(r, kTeamMapXAt, uint16_t(club.mapX));
        WriteU16(r, kTeamMapYAt, uint16_t(club.mapY));
        WriteU16(r, kTeamDivisionAt, uint16_t(club.division));
        WriteU16(r, kTeamRepAt, uint16_t(club.rep));
        WriteU16(r, kTeamTacticAt, uint16_t(club.tactic));
        WriteU32(r, kTeamCapacityAt, club.capacity);
    }

    // The zeros end each name, as MakeSurnames keeps names shorter than the 17 bytes of an entry.
    files.names.assign(kNamesFileSize, 0);
    for (size_t i = 0; i < kSurnameCount; ++i)
        std::copy(names.entries[i].begin(), names.entries[i].end(),
                  files.names.begin() + long(i * kSurnameSize));
    return MakeHonoursSeed(w, clubs, files, error);
}

// Prints the two tables as C++ source, one row per nation in the order of the worlds. The headers
// come first because their constants size the arrays, and because a const at namespace scope is
// local to its file unless declared extern before.
std::string WorldTablesSource(const std::array<WorldFiles, kWorldNations>& worlds) {
    std::string out = "#include \"season/european.h\"\n#include \"season/honours.h\"\n\n"
                      "// Made by the build's world generator from data/teams.txt and data/world/.\n";
    out += "const std::array<std::array<int16_t, kHonoursSeedSize>, kTeamTableNations> HonoursSeed = {{\n";
    for (const WorldFiles& w : worlds) {
        out += "    {{";
        // A comma after the last number is allowed in a C++ initializer, so it needs no special
        // case.
        for (int16_t v : w.honoursSeed) out += std::to_string(v) + ",";
        out += "}},\n";
    }
    out += "}};\n\nconst std::array<std::array<int16_t, kInitialCupEntries>, kTeamTableNations> "
           "InitialCupEntryTeams = {{\n";
    for (const WorldFiles& w : worlds) {
        out += "    {{";
        for (int16_t v : w.cupEntry) out += std::to_string(v) + ",";
        out += "}},\n";
    }
    out += "}};\n";
    return out;
}
