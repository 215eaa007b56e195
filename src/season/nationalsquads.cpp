/*
 * Names a nation's 24-man squad, switches its international duty on and off, and picks the eleven,
 * the captain and the substitutes. BuildNationalSquad gathers the eligible players once into
 * g_index, then fills the template's places in order; each search passes over players already in
 * NationalSquad. NationalSquadToSquadList has to copy the squad into SquadList before
 * SelectNationalTeam picks from there. Squad, team and captain are kept per nation in global
 * arrays that hold player numbers.
 */
#include "season/nationalsquads.h"

#include <algorithm>
#include <vector>

#include "database/attributes.h"
#include "database/club.h"
#include "database/dataerror.h"
#include "database/fixturetable.h"
#include "database/player.h"
#include "platform/debug.h"
#include "season/squadlist.h"
#include "season/teamselection.h"
#include "season/textmess.h"

std::array<std::array<int16_t, kNationalTeamSlots>, kNations> NationalTeam = [] {
    std::array<std::array<int16_t, kNationalTeamSlots>, kNations> empty{};
    // -1 has to mark an empty place, because 0 is a valid player number.
    for (auto& team : empty) team.fill(-1);
    return empty;
}();

std::array<std::array<int16_t, kNationalSquadSize>, kNations> NationalSquad = [] {
    std::array<std::array<int16_t, kNationalSquadSize>, kNations> empty{};
    for (auto& squad : empty) squad.fill(-1);
    return empty;
}();
std::array<int16_t, kNations> NationalCaptain = [] {
    std::array<int16_t, kNations> empty{};
    empty.fill(-1);
    return empty;
}();

const std::array<NationalShape, kNations> NationalFormation = [] {
    std::array<NationalShape, kNations> shapes{};
    shapes.fill({0, 5});
    shapes[0] = {2, 5};
    shapes[1] = {0, 4};
    return shapes;
}();

// Earlier places get the first choice of players. A repeated entry yields the next best man for
// the same place, since the one before him is in the squad by then.
const std::array<SquadPlace, kNationalSquadSize> NationalSquadTemplate = {{
    {0, 3}, {0, 3}, {0, 3}, {1, 1}, {1, 2}, {2, 0}, {2, 0}, {2, 0},  {4, 0},  {3, 1},  {3, 2},  {5, 3},
    {5, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 1}, {9, 2}, {12, 0}, {12, 0}, {11, 0}, {11, 0}, {11, 0},
}};

namespace {

constexpr int16_t kNewsCalledUp = 46;
constexpr int16_t kNewsNationalCaptain = 47;
constexpr int16_t kNationNameText = 304;
constexpr int32_t kFitEnough = 50;
constexpr int kCaptainRep = 2;
constexpr int kStarters = 11;
constexpr int kAgeOffset = 16;

struct SubstitutePlace {
    size_t slot;
    int16_t position;
};
// The substitutes' goalkeeper is picked last, so he can only come from those left after the
// starters and the outfield substitutes.
constexpr SubstitutePlace kNationalSubstitutes[] = {{11, 4}, {12, 5}, {13, 11}, {14, 8}, {15, 0}};

size_t NationIndex(const char* routine, int16_t nation) {
    if (nation < 0 || nation >= kNations) DataError("%s(): bad nation '%d'", routine, nation);
    return static_cast<size_t>(nation);
}

// A player of the nationality who may be named at all: what naming him changes is not read here.
struct Candidate {
    int16_t player;
    int16_t position; // a manager counts as 13
    int16_t side;
    int16_t fitness;
    SelectionStats stats;
};

bool MayPlayForNation(int16_t p) {
    if (GetPlayerInFlag(p) || GetPlayerFitness(p) < kFitEnough) return false;
    // Only full players, numbered below FullPlayerCount, are turned away for a wage of 0; extra
    // players pass whatever their wage.
    if (p < static_cast<int16_t>(FullPlayerCount) && GetPlayerWage(p) == 0) return false;
    return GetPlayerPositionOrManager(p) != kManagerPosition || GetPlayerTarrowby(p);
}

// The nation's candidates, gathered once for the squad being named.
struct NationalIndex {
    int16_t nation = -1;
    std::vector<Candidate> candidates;

    void Build(int16_t n) {
        nation = n;
        candidates.clear();
        // Candidates end up in ascending player number, which settles ties in BestCandidate.
        for (int16_t p = 0; p < static_cast<int16_t>(PlayerTotal); ++p) {
            if (GetPlayerNationality(p) != n || !MayPlayForNation(p)) continue;
            candidates.push_back({p, static_cast<int16_t>(GetPlayerPositionOrManager(p)),
                                  static_cast<int16_t>(GetPlayerSide(p)),
                                  static_cast<int16_t>(GetPlayerFitness(p)), ReadSelectionStats(p)});
        }
    }
};

NationalIndex g_index;
bool g_indexActive = false;

// The index stays for one squad's naming; outside a naming each search gathers its own.
class SquadNaming {
public:
    explicit SquadNaming(int16_t nation) {
        g_index.Build(nation);
        g_indexActive = true;
    }
    // After the naming the fitness and injuries held in the index may go out of date, so later
    // searches must not use it.
    ~SquadNaming() { g_indexActive = false; }
    SquadNaming(const SquadNaming&) = delete;
    SquadNaming& operator=(const SquadNaming&) = delete;
};

bool InSquad(int16_t player, size_t nation) {
    const auto& squad = NationalSquad[nation];
    return std::find(squad.begin(), squad.end(), player) != squad.end();
}

// The first best candidate for the place, else -1.
int16_t BestCandidate(const NationalIndex& index, int16_t position, int16_t side, bool keepersOnly) {
    const auto nation = static_cast<size_t>(index.nation);
    // Starting at 0 means that a candidate must score above 0 to be chosen at all.
    int32_t best = 0;
    int16_t chosen = -1;
    for (const Candidate& c : index.candidates) {
        if (keepersOnly && c.position != 0) continue;
        if (InSquad(c.player, nation)) continue;
        // The division comes before the multiplication and drops the remainder: a sum of 699 at
        // fitness 90 gives 9 * 100 = 900, the same as a sum of 630.
        int32_t s = SelectionSkillSum(c.stats, position) / 70 * (c.fitness + 10);
        // In goal the side plays no part in the score.
        if (position != 0) s = SelectionSideScore(s, side, c.side);
        // On equal scores the earlier candidate stays, the one with the lower player number.
        if (s > best) {
            best = s;
            chosen = c.player;
        }
    }
    return chosen;
}

bool HasHumanClub(int16_t player) {
    const auto club = static_cast<int16_t>(GetPlayerClub(player));
    // The range test comes first because a player's club may be a no-club code, which must not
    // reach the club lookups.
    return club >= 0 && club < kClubNumbers && GetClubSlot(club) >= 0 && GetClubControl(club) != 0;
}

int16_t NationName(int32_t nation) {
    return static_cast<int16_t>(kNationNameText + nation);
}

void SetDuty(int16_t nation, int32_t duty, const char* routine) {
    for (int16_t p : NationalSquad[NationIndex(routine, nation)])
        if (p >= 0) SetPlayerIntDuty(p, duty);
}

} // namespace

// More than a lookup: the player found gains morale, so each successful call changes the game. The
// caller has to enter him in NationalSquad, or the next search may return him again.
int16_t FindNationalPlayer(int16_t position, int16_t side, int16_t nation) {
    NationIndex("FindNationalPlayer", nation);
    if (position < 0 || position >= kPlacePositions)
        DataError("FindNationalPlayer(): no place for position '%d'", position);
    NationalIndex own;
    const NationalIndex* index = &g_index;
    // An active index is used only for its own nation; a search for another one gathers a local
    // list and leaves the shared one alone.
    if (!g_indexActive || g_index.nation != nation) {
        own.Build(nation);
        index = &own;
    }
    int16_t chosen = BestCandidate(*index, position, side, position == 0);
    // A nation without a fit goalkeeper puts its best outfield player in goal.
    if (chosen < 0 && position == 0) chosen = BestCandidate(*index, 1, 3, false);
    if (chosen < 0) {
        Log(1, "Warning: Cannot find national player '%d'\n", nation);
        return -1;
    }
    // A newcomer gains most: with 0 caps 10, with 7 caps 3, and from 9 caps on the gain stays at
    // 1.
    ChangePlayerMorale(chosen, std::max(1, 10 - GetPlayerCaps(chosen)));
    return chosen;
}

void BuildNationalSquad(int16_t nation, int16_t opponent) {
    const size_t n = NationIndex("BuildNationalSquad", nation);
    // The opponent only appears in the news, but a bad number is caught here, before the old squad
    // is touched.
    NationIndex("BuildNationalSquad", opponent);
    // Players still on duty for the squad named before would never be released.
    ReleaseNationalSquad(nation);
    auto& squad = NationalSquad[n];
    // The old names must go before the search, because InSquad would otherwise bar last time's
    // players from selection.
    squad.fill(-1);
    SquadNaming naming(nation);
    for (size_t i = 0; i < squad.size(); ++i) {
        const SquadPlace place = NationalSquadTemplate[i];
        // Each pick is stored at once so that the next search sees him as taken.
        squad[i] = FindNationalPlayer(place.position, place.side, nation);
    }
    for (int16_t p : squad) {
        if (p < 0 || !HasHumanClub(p)) continue;
        const auto club = static_cast<int16_t>(GetPlayerClub(p));
        SetNewsParams(club, -1, p, -1, -1, NationName(GetPlayerNationality(p)), NationName(opponent),
                      GetPlayerAge(p) + kAgeOffset, -1);
        PostNews(ComposeNews(kNewsCalledUp), 2, club, -1);
    }
}

void CallUpNationalSquad(int16_t nation) {
    SetDuty(nation, 1, "CallUpNationalSquad");
}

void ReleaseNationalSquad(int16_t nation) {
    SetDuty(nation, 0, "ReleaseNationalSquad");
}

void NationalSquadToSquadList(int16_t nation) {
    const auto& squad = NationalSquad[NationIndex("NationalSquadToSquadList", nation)];
    SquadList.fill(-1);
    std::copy(squad.begin(), squad.end(), SquadList.begin());
    // The count includes the empty places, so a reader of the list will meet -1 entries when the
    // squad is short.
    SquadCount = kNationalSquadSize;
}

int16_t SelectNationalTeam(int16_t nation) {
    const size_t n = NationIndex("SelectNationalTeam", nation);
    auto& team = NationalTeam[n];
    team.fill(-1);
    const NationalShape shape = NationalFormation[n];
    const auto formation = static_cast<size_t>(shape.formation);
    const auto variant = static_cast<size_t>(shape.variant);
    SelectionScope scope(kNationalSide, kCompSpecial);
    team[0] = PickPlayerForSlot(0, 3, kNationalSide, 0, nation, 0, kCompSpecial);
    for (size_t i = 0; i < kOutfieldSlots; ++i) {
        // FormationPickOrder decides which place is filled next. The player goes to slot 1 + i, so
        // the outfield slots stand in picking order, not in the order of FormationSlots.
        const auto k = static_cast<size_t>(FormationPickOrder[formation][i]);
        const FormationPlace place = FormationSlots[formation][variant][k];
        team[1 + i] =
            PickPlayerForSlot(place.position, place.side, kNationalSide, 0, nation, 0, kCompSpecial);
    }
    // Needs the starters in place; the substitutes are no candidates and can follow.
    PickNationalCaptain(nation);
    for (const SubstitutePlace& s : kNationalSubstitutes)
        team[s.slot] = PickPlayerForSlot(s.position, 3, kNationalSide, 1, nation, 0, kCompSpecial);
    return 0;
}

void PickNationalCaptain(int16_t nation) {
    const size_t n = NationIndex("PickNationalCaptain", nation);
    int16_t best = -1;
    int16_t captain = -1;
    for (size_t slot = 0; slot < kStarters; ++slot) {
        const int16_t p = NationalTeam[n][slot];
        if (p < 0) continue;
        const auto value =
            static_cast<int16_t>(GetPlayerExperience(p) * GetPlayerPersonalityStat(p, kStatLeadership));
        // A starter whose product is 0 still beats the initial -1, and on a tie the lower slot
        // keeps the armband.
        if (value > best) {
            best = value;
            captain = p;
        }
    }
    // Stored even when it is -1, so a team without starters does not keep its former captain.
    NationalCaptain[n] = captain;
    if (captain < 0) return;
    // The gain comes with every selection, also when the same man was captain the last time.
    SetPlayerRep(captain, GetPlayerReputation(captain) + kCaptainRep);
    if (!HasHumanClub(captain)) return;
    const auto club = static_cast<int16_t>(GetPlayerClub(captain));
    SetNewsParams(club, -1, captain, -1, -1, NationName(GetPlayerNationality(captain)), -1,
                  GetPlayerAge(captain) + kAgeOffset, -1);
    PostNews(ComposeNews(kNewsNationalCaptain), 2, club, -1);
}
