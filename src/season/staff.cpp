/*
 * Fills, pays and empties the clubs' staff posts. A post counts as taken while its contract has
 * months left; the level beside it sets the weekly wage. HireStaff is the way in for an
 * appointment, whether the board's by budget or the human clubs' first coach, and it draws on the
 * candidates flagged in StaffMarket. PayClubStaff cuts contracts to one month for clubs deep in
 * debt, and RunDownStaffContracts then empties those posts, which makes them open to HireStaff
 * again.
 */
#include "season/staff.h"

#include "database/attributes.h"
#include "database/club.h"
#include "database/player.h"
#include "season/finance.h"
#include "season/squadlist.h"
#include "season/textmess.h"
#include "season/transfermarket.h"

namespace {

constexpr int16_t kNewsStaffLeft = 139;
constexpr int16_t kNoCandidate = 0; // the first candidate is never taken

struct StaffPost {
    int32_t (*level)(int16_t);
    void (*setLevel)(int16_t, int32_t);
    int32_t (*contract)(int16_t);
    void (*setContract)(int16_t, int32_t);
};

// Pastes the role into the names of its four accessors. PostOf indexes the table by role number,
// so the entries below must keep the order of the kStaff constants.
#define TB_STAFF_POST(Role)                                                                                  \
    { GetClub##Role, SetClub##Role, GetClub##Role##Contract, SetClub##Role##Contract }
// By role.
constexpr std::array<StaffPost, kStaffRoles> kPosts = {{
    TB_STAFF_POST(Coach),
    TB_STAFF_POST(CoachGK),
    TB_STAFF_POST(CoachDF),
    TB_STAFF_POST(CoachMD),
    TB_STAFF_POST(CoachFW),
    TB_STAFF_POST(Physio),
    TB_STAFF_POST(YDO),
    TB_STAFF_POST(Dietition),
    TB_STAFF_POST(CoachYouth),
    TB_STAFF_POST(Psycho),
    TB_STAFF_POST(Faith),
}};
#undef TB_STAFF_POST

const StaffPost* PostOf(int16_t role) {
    return role >= 0 && role < kStaffRoles ? &kPosts[static_cast<size_t>(role)] : nullptr;
}

// The posts a board fills by its budget, then the youth posts by its manager's Outlook: each is
// filled when the Outlook is at least its threshold.
struct BoardRow {
    int32_t budget; // the least budget of the row
    std::array<int16_t, 8> posts;
    // How many entries of posts are used. The unused ones are 0, which is also kStaffCoach, so a
    // count too high would hire a head coach by accident.
    int count;
    int32_t youthOutlook;
    int32_t officerOutlook;
};
constexpr int32_t kAboveKeen = 161;
constexpr int32_t kWilling = 40;
constexpr std::array<BoardRow, 8> kBoardRows = {{
    {20000000,
     {kStaffPhysio, kStaffCoachGK, kStaffCoachDF, kStaffCoachMD, kStaffCoachFW, kStaffDietition, kStaffPsycho,
      kStaffFaith},
     8,
     kWilling,
     kWilling},
    {10000000,
     {kStaffPhysio, kStaffCoachGK, kStaffCoachDF, kStaffCoachMD, kStaffCoachFW, kStaffDietition},
     6,
     kWilling,
     kWilling},
    {5000000,
     {kStaffPhysio, kStaffCoachGK, kStaffCoachDF, kStaffCoachMD, kStaffCoachFW},
     5,
     kWilling,
     kWilling},
    {1000000,
     {kStaffPhysio, kStaffCoachGK, kStaffCoachDF, kStaffCoachMD, kStaffCoachFW},
     5,
     kWilling,
     kAboveKeen},
    {500000,
     {kStaffPhysio, kStaffCoachGK, kStaffCoachDF, kStaffCoachMD, kStaffCoachFW},
     5,
     kAboveKeen,
     kAboveKeen},
    {250000, {kStaffPhysio, kStaffCoachDF, kStaffCoachMD, kStaffCoachFW}, 4, kAboveKeen, kAboveKeen},
    {100000, {kStaffCoach, kStaffPhysio}, 2, kAboveKeen, kAboveKeen},
    {50000, {kStaffCoach}, 1, kAboveKeen, kAboveKeen},
}};

void AppointByBudget(int16_t club, int32_t budget, int32_t outlook) {
    // The rows run from the largest budget down and the first one reached is the one used. A
    // budget of 3,000,000 with Outlook 50 lands on the 1,000,000 row: physio and four coaches,
    // then the youth coach (50 >= 40) but no YDO (50 < 161). Below 50,000 nobody is hired.
    for (const BoardRow& row : kBoardRows) {
        if (budget < row.budget) continue;
        for (int k = 0; k < row.count; ++k) HireStaff(club, row.posts[static_cast<size_t>(k)]);
        if (outlook >= row.youthOutlook) HireCoachYouth(club);
        if (outlook >= row.officerOutlook) HireYDO(club);
        return;
    }
}

void AddWeeksStaffWage(int16_t club, int32_t wage) {
    SetClubWeeksCoachingStaffWages(club, Saturate32(int64_t{GetClubWeeksCoachingStaffWages(club)} + wage));
}

} // namespace

// Candidate 37 is stored as 3 | (8 << 4) = 131, which gives role 3 here and level 8 below. The -1
// for a bad number matches no role in HireStaff's search.
int16_t StaffCandidateRole(int16_t candidate) {
    if (candidate < 0 || candidate >= kStaffCandidates) return -1;
    return static_cast<int16_t>(StaffCandidateTable[static_cast<size_t>(candidate)] & 0xF);
}

int16_t StaffCandidateLevel(int16_t candidate) {
    if (candidate < 0 || candidate >= kStaffCandidates) return 0;
    return static_cast<int16_t>((StaffCandidateTable[static_cast<size_t>(candidate)] >> 4) & 0xF);
}

int32_t GetClubStaffLevel(int16_t club, int16_t role) {
    const StaffPost* post = PostOf(role);
    return post ? post->level(club) : 0;
}

void SetClubStaffLevel(int16_t club, int16_t role, int32_t level) {
    if (const StaffPost* post = PostOf(role)) post->setLevel(club, level);
}

int32_t GetClubStaffContract(int16_t club, int16_t role) {
    const StaffPost* post = PostOf(role);
    return post ? post->contract(club) : 0;
}

void SetClubStaffContract(int16_t club, int16_t role, int32_t months) {
    if (const StaffPost* post = PostOf(role)) post->setContract(club, months);
}

// In division 1 the level must be at least 5 - 1 = 4. With an average wage of 1,200, levels 4
// (750) and 5 (1,000) qualify and level 6 (1,500) is too dear, so a level 5 candidate wins if one
// is on the market. The candidate's market flag is left alone, so several clubs can take the same
// one.
void HireStaff(int16_t club, int16_t role) {
    if (PostOf(role) == nullptr || GetClubStaffContract(club, role) != 0) return;
    const int32_t limit = GetClubAverageWage(club);
    const int32_t lowestLevel = 5 - GetClubDivision(club);
    int16_t chosen = kNoCandidate;
    int32_t bestWage = 0;
    for (int16_t i = 0; i < kStaffCandidates; ++i) {
        if (StaffMarket[static_cast<size_t>(i)] == 0 || StaffCandidateRole(i) != role) continue;
        const int16_t level = StaffCandidateLevel(i);
        const int32_t wage = StaffWageTable[static_cast<size_t>(level)];
        if (level < lowestLevel || wage >= limit || wage <= bestWage) continue;
        chosen = i;
        bestWage = wage;
    }
    if (chosen == kNoCandidate) return;
    SetClubStaffContract(club, role, kStaffContractMonths);
    SetClubStaffLevel(club, role, StaffCandidateLevel(chosen));
}

void PayClubStaff() {
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        if (!IsLeagueClub(club)) continue;
        // Decided once before the wages go out, so paying the first posts cannot change how the
        // later ones are treated.
        const bool deepInDebt =
            GetClubBalance(club) < -OverdraftLimit[static_cast<size_t>(GetClubDivision(club))];
        for (int16_t role : StaffPostOrder) {
            if (GetClubStaffContract(club, role) == 0) continue;
            if (deepInDebt) {
                // No wage is paid this week, and the next monthly run-down takes the contract from
                // 1 to 0 and empties the post.
                SetClubStaffContract(club, role, 1);
                continue;
            }
            // The level indexes the wage table unchecked and so must be 0 .. 10.
            const int32_t wage = StaffWageTable[static_cast<size_t>(GetClubStaffLevel(club, role))];
            PayFromPool(club, -wage);
            AddWeeksStaffWage(club, wage);
        }
    }
}

void RunDownStaffContracts() {
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        if (GetClubSlot(club) < 0) continue;
        for (int16_t role : StaffPostOrder) {
            const int32_t months = GetClubStaffContract(club, role);
            if (months == 0) continue;
            SetClubStaffContract(club, role, months - 1);
            // The post falls empty when its last month goes. The news is for human clubs whose
            // manager makes the appointments himself; elsewhere the board refills the post.
            if (months != 1) continue;
            SetClubStaffLevel(club, role, 0);
            if (GetClubControl(club) == 0 || GetClubHiringClause(club) == 0) continue;
            SetNewsParams(club, -1, -1, -1, -1, static_cast<int16_t>(kStaffRoleTextBase + role), -1, -1, -1);
            PostNews(ComposeNews(kNewsStaffLeft), 2, club, -1);
        }
    }
}

void HireComputerClubStaff() {
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        if (!IsLeagueClub(club) || GetClubHiringClause(club) != 0) continue;
        const int16_t manager = FindClubManager(club);
        if (manager == kNoClubManager) continue;
        // SquadManager and SquadList are shared, and after this loop they hold the last club
        // handled, so later code must set them again for its own club.
        SquadManager = manager;
        // The club's own squad's wages, not those of whichever list was built last.
        BuildSquadList(club);
        AppointByBudget(club, GetClubTransferBudget(club), GetPlayerPersonalityStat(manager, kStatOutlook));
    }
}

void HireCoachesForHumanClubs() {
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        const int32_t control = GetClubControl(club);
        if (control < 1 || control > 4) continue;
        HireCoach(club);
        // A coach hired on the line above came with twelve months; this cuts them to three.
        SetClubCoachContract(club, 3);
    }
}
