// The season award teams: five elevens of the season so far in a 1-4-4-2, two of them per division, each
// player with his club's badge, his name and his club.
#include "database/funcs.h"
#include "menus/machine.h"
#include "menus/screens/archives.h"
#include "menus/screens/competitions.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/screens.h"
#include "query/awardteam.h"
#include "query/dates.h"
#include "query/records.h"

// Category on show, 0 to 4, written by the button and pull-down handlers and put back to 0 when
// the screen is entered. BuildAwardTeamsDisplay reads it on the next pass.
int16_t AwardCategory = 0;
// Division picked for the two per-division categories. It keeps its value while another category
// is shown, so it is still there when the user comes back to one of those.
int16_t AwardDivision = 0;

namespace {

constexpr int kDivisions = 5;
constexpr int16_t kIconBlank = 2;
constexpr int16_t kBadgeIconBase = 110;
// Text of category 0; the others follow in order, so category 3 is 888 + 3 = 891, the same id its
// button carries.
constexpr int16_t kTextCategoryBase = 888;
constexpr int16_t kTextNotAvailable = 1808;

// The values behind the screen's items. The item tables hold the addresses of these fields, so a
// rebuild changes what is drawn without touching the tables, and the object must stay at a fixed
// address.
struct AwardShown {
    std::array<int16_t, kDivisions> divisionNames{};
    // Either the first two headers are set or the centred one is; the unused ones are -1, which
    // leaves them blank.
    int16_t divisionHeader = -1, categoryHeader = -1, centredHeader = -1, message = -1;
    // Index k is both the row of AwardTeamTable and the SLOT on the screen, so the three arrays
    // must be filled at the same k.
    std::array<int16_t, kAwardTeamRows> name{}, badge{}, club{};
};
AwardShown g;

// Resets the choices on entry alone, but rebuilds the display on each pass; that is how a handler
// that changes a choice and asks for a redraw gets its new team shown.
void AwardTeamsInit() {
    if (IsMenuSetEntry() != 0) {
        SetScreenHeader(2);
        AwardCategory = 0;
        const int16_t club = TBX_FindHumanClub(1);
        const int16_t d = club >= 0 ? FindClubDivision(club) : int16_t(-1);
        // With no club for human 1, or a division outside 0 to 4, the screen starts on division 0,
        // so the index stays valid.
        AwardDivision = d >= 0 && d < kDivisions ? d : int16_t(0);
        for (int16_t k = 0; k < kDivisions; ++k) g.divisionNames[size_t(k)] = TBX_GetDivisionNameTextId(k);
    }
    BuildAwardTeamsDisplay();
}

// The category is a template argument because a click handler receives nothing but the hotspot;
// each button therefore has its own instance.
template <int16_t Category> int16_t PickCategory(MenuHotspot*) {
    AwardCategory = Category;
    return kMenuRedraw;
}
template <int16_t Category> int16_t PickDivision(PullDownCall* call) {
    // The row picked is used directly as the division number, so a row outside 0 to 4 changes
    // nothing and leaves the list open.
    if (call->row < 0 || call->row >= kDivisions) return kPullStay;
    AwardCategory = Category;
    AwardDivision = call->row;
    return kPullRedraw;
}
int16_t ToOffice(MenuHotspot*) {
    return LeaveFor(3);
}

// Stores the address of the name id instead of its value: the tables are constants, while the
// names are looked up on entry.
constexpr PullDownEntry DivisionEntry(int d, PullDownHandler handler) {
    return {kPullTextIdVar, kPullEnabled, -1, -1, -1, -1, &g.divisionNames[size_t(d)], handler, nullptr};
}
// Builds a list whose entry order is the division order that PickDivision relies on. With a count
// of 4 the fifth place becomes an end marker, so the list stops after division 3.
#define DIVISIONLIST(name, count, category)                                                                  \
    const PullDownEntry name[] = {DivisionEntry(0, PickDivision<category>),                                  \
                                  DivisionEntry(1, PickDivision<category>),                                  \
                                  DivisionEntry(2, PickDivision<category>),                                  \
                                  DivisionEntry(3, PickDivision<category>),                                  \
                                  count == 5 ? DivisionEntry(4, PickDivision<category>) : kPullDownListEnd,  \
                                  kPullDownListEnd}
DIVISIONLIST(kAllStarsFive, 5, 0);
DIVISIONLIST(kPantsFive, 5, 2);
DIVISIONLIST(kAllStarsFour, 4, 0);
DIVISIONLIST(kPantsFour, 4, 2);
#undef DIVISIONLIST

// One player as three items in a column: badge at y, name 20 lower, club 34 lower. SLOT(5, 150,
// 274) puts them at 274, 294 and 308. Slots 0, 1-4, 5-8 and 9-10 form the four lines of the team.
#define SLOT(k, x, y)                                                                                        \
    {kItemIconVar, x, y, 10, 0, &g.badge[k], nullptr},                                                       \
        {kItemTextIdVar, x, y + 20, 10, 0, &g.name[k], nullptr}, {                                           \
        kItemTextIdVar, x, y + 34, 10, 0, &g.club[k], nullptr                                                \
    }
// The slots take the small font: 110 apart, a club's name of font 1 would run into its neighbour's.
#define AWARDSCREEN(allStars, pants)                                                                         \
    {kItemInit, 0, 0, 0, 0, MenuHandler(AwardTeamsInit), nullptr},                                           \
        {kItemBackground, 0, 0, 0, 0, 17, nullptr},                                                          \
        {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(ToOffice)},                                       \
        {kItemStatic, 0, 0, 0, 0, 0, nullptr}, {kItemFont, 0, 0, 0, 0, 2, nullptr},                          \
        {kItemTextIdVar, 310, 36, 11, 0, &g.divisionHeader, nullptr},                                        \
        {kItemTextIdVar, 330, 36, 9, 0, &g.categoryHeader, nullptr},                                         \
        {kItemTextIdVar, 320, 36, 10, 0, &g.centredHeader, nullptr},                                         \
        {kItemTextIdVar, 320, 240, 10, 0, &g.message, nullptr}, {kItemFont, 0, 0, 0, 0, 0, nullptr},         \
        SLOT(0, 320, 114), SLOT(1, 150, 194), SLOT(2, 260, 194), SLOT(3, 370, 194), SLOT(4, 480, 194),       \
        SLOT(5, 150, 274), SLOT(6, 260, 274), SLOT(7, 370, 274), SLOT(8, 480, 274), SLOT(9, 260, 354),       \
        SLOT(10, 370, 354), {kItemButton, 60, 440, 100, 30, 888, MenuClickHandler(PickCategory<0>)},         \
        {kItemPopUp, 0, 0, 0, 0, allStars, nullptr},                                                         \
        {kItemButton, 160, 440, 100, 30, 889, MenuClickHandler(PickCategory<1>)},                            \
        {kItemButton, 260, 440, 100, 30, 890, MenuClickHandler(PickCategory<2>)},                            \
        {kItemPopUp, 0, 0, 0, 0, pants, nullptr},                                                            \
        {kItemButton, 360, 440, 100, 30, 891, MenuClickHandler(PickCategory<3>)},                            \
        {kItemButton, 460, 440, 100, 30, 892, MenuClickHandler(PickCategory<4>)},                            \
        {kItemList, 0, 0, 1, 0, StandardHeader, nullptr}, {                                                  \
        kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeStays)                                        \
    }

} // namespace

// Turns the two choices into the values the items show: headers first, then blanks everywhere,
// then either the team or the message.
void BuildAwardTeamsDisplay() {
    const bool perDivision = AwardCategory == kAllStars || AwardCategory == kPantsPeople;
    const int16_t category = int16_t(kTextCategoryBase + AwardCategory);
    g.divisionHeader = perDivision ? TBX_GetDivisionShortTextId(AwardDivision) : int16_t(-1);
    g.categoryHeader = perDivision ? category : int16_t(-1);
    g.centredHeader = perDivision ? int16_t(-1) : category;
    // The values outlive a pass, so they are blanked first; otherwise a missing player or a closed
    // date window would leave the previous team standing.
    g.name.fill(-1);
    g.club.fill(-1);
    g.badge.fill(kIconBlank);
    const int32_t today = TBX_GetDayNo();
    // Both ends are exclusive. If the first league day were 30 and the season's end 300, teams
    // would show from day 45 to day 306.
    if (today > TBX_GetFirstLeagueDay() + 14 && today < TBX_GetSeasonEndDay() + 7) {
        g.message = -1;
        TBX_BuildAwardTeam(AwardCategory, AwardDivision);
        for (int k = 0; k < kAwardTeamRows; ++k) {
            const int16_t p = AwardTeamTable[size_t(k)].player;
            // A row without a player keeps its blanks, and the later rows keep their own places in
            // the formation.
            if (p < 0) continue;
            const int16_t club = int16_t(TBX_GetPlayerClub(p));
            g.name[size_t(k)] = TBX_GetPlayerTextId(p);
            // Badge icons lie in team-number order from 110, so team number 7 uses icon 117.
            g.badge[size_t(k)] = int16_t(TBX_GetClubTeamNumber(club) + kBadgeIconBase);
            g.club[size_t(k)] = ClubNameTextId(club);
        }
    } else {
        g.message = kTextNotAvailable;
    }
}

// The two screens differ just in their pull-down lists, with five or four divisions; layout,
// handlers and the values shown are shared.
const MenuItem AwardTeamsScreen[] = {AWARDSCREEN(kAllStarsFive, kPantsFive)};
const MenuItem AwardTeamsFourDivisions[] = {AWARDSCREEN(kAllStarsFour, kPantsFour)};
#undef AWARDSCREEN
#undef SLOT
