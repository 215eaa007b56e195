// The Manager's Office: the club on show with its division's list, and the ways on from there.
#include <array>
#include <cstdio>

#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/numbers.h"
#include "database/screendata.h"
#include "database/tactics.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/messagebox.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/screens.h"
#include "query/dates.h"
#include "query/fixtures.h"
#include "query/league.h"
#include "query/matchchoices.h"
#include "query/nation.h"
#include "query/records.h"
#include "query/seasonentry.h"
#include "query/teamsheet.h"
#include "query/transfers.h"
#include "season/friendlies.h"
#include "season/leaguetable.h"

// Shows the clubs of one division beside the figures of the club on show, and leads on to the
// manager's other screens. OfficeInit first settles OfficeDivision and ClubOnShow, then fills the
// fields of g, partly through NextMatch, FillClubList and NextCupMatch; the item tables at the end
// point at those fields. Handlers either change the club or division and ask for a redraw, which
// fills g again, or set MenuOption and leave. A handler that changes the division must also clear
// OfficeClubValid, so that a club of the new division is chosen.
int16_t OfficeDivision = 0;
// Cleared when a division is picked and set again by OfficeInit once it has chosen that division's
// first club.
int16_t OfficeClubValid = 1;
// Worked out on entry; it decides which entries of the Done list are enabled and which of their
// handlers act.
int16_t OfficeHumanPlaysToday = 0;
int16_t OfficeGamesPlayed = 0;
int16_t OfficeDivisionSize = 0;
// Position in the whole division list and not in a column: rows of the right column count on from
// half the division's size.
int16_t OfficeListRow = 0;

int16_t FindClubDivision(int16_t club) {
    // The lists hold clubs as bytes, and the search compares a byte. Without this range test a
    // larger number would match some other club: 260 would be cut to 4.
    if (club < 0 || club >= int16_t(kNoTableClub)) return -1;
    for (int d = 0; d < kLeagueDivisions; ++d)
        for (uint8_t c : DivisionList[size_t(d)])
            if (c == uint8_t(club)) return int16_t(d);
    return -1;
}

// The place counts from 0. The division test also keeps a negative or too large club from being
// used as an index into LeagueStanding.
int16_t GetClubLeaguePlace(int16_t club) {
    if (FindClubDivision(club) < 0) return -1;
    return LeagueStanding[size_t(club)].Place;
}

namespace {

constexpr int kListRows = 32;
// A club's badge icon is this plus its team number, so team 5 has icon 115.
constexpr int16_t kBadgeIconBase = 110;
constexpr int16_t kNoBadge = 2;
constexpr int16_t kTextManager = 30;
constexpr int16_t kTextCaretaker = 756;
constexpr int16_t kTextHome = 102;
constexpr int16_t kTextAway = 103;
constexpr int16_t kTextLeague = 111;
constexpr int16_t kTextFriendly = 169;
constexpr int16_t kTextCup = 1031;
constexpr int16_t kTextNextCupMatch = 717;
constexpr int16_t kTextDivisionButtons = 175;
constexpr int16_t kTextNoFullSquad = 585;
constexpr int16_t kTextNoCaptain = 1484;
constexpr int16_t kTextOnHoliday = 1034;
constexpr int16_t kTextNoGamesYet = 1105;
constexpr int16_t kTextNoConference = 1103;
// Given to number fields with nothing to show, such as the date when there is no next fixture.
constexpr int16_t kNoNumber = -32768;
constexpr int16_t kTextOfficeTitle = 700;
constexpr int16_t kTextWithoutClub = 1903;

// Everything here is filled again by OfficeInit. The item tables keep the addresses of the fields,
// so the object must not move or be replaced by a local one.
struct OfficeShown {
    int16_t clubName = -1, title = kTextOfficeTitle, managerLabel = -1, managerName = -1;
    char form[8] = {};
    char place[16] = {};
    char attendance[24] = {};
    int16_t rating = kNoNumber;
    int32_t money = 0;
    int16_t formation = -1, style = -1;
    char opponent[48] = {}, venue[8] = {};
    int16_t nextDay = kNoNumber, nextMonth = kNoNumber, nextLabel = -1, nextSlash = -1;
    bool cupMatch = false;
    int16_t cupLabel = -1, cupOpponent = -1, cupDay = kNoNumber, cupMonth = kNoNumber, cupSlash = -1;
    int16_t cupName = -1, cupRound = -1, cupLeg = -1;
    int16_t divisionLabel = kTextDivisionButtons;
    std::array<int16_t, kListRows> leftName{}, rightName{}, leftBadge{}, rightBadge{};
    std::array<int16_t, kListRows> leftColour{}, rightColour{};
    std::array<int16_t, kListRows> leftClub{}, rightClub{};
};
OfficeShown g{};
// A string item takes the address of a pointer and not of the characters, so each buffer has a
// fixed pointer to it here.
const char* g_formText = g.form;
const char* g_placeText = g.place;
const char* g_attendanceText = g.attendance;
const char* g_opponentText = g.opponent;
const char* g_venueText = g.venue;

// Labels of the three Done entries, read by address because the first two change on day 364.
std::array<int16_t, 3> g_doneLabels = {1, 547, 552};

// Follows CurrentManager, whereas OfficeInit and GoToGameChecks ask for the club of manager 1
// directly.
int16_t ClubOfCurrentManager() {
    return TBX_FindHumanClub(CurrentManager);
}

// The lowest club of the played nation in the division; -1 when it has none.
int16_t FirstClubOfDivision(int16_t division) {
    for (int16_t club = 0; club < 250; ++club)
        if (TBX_GetClubNation(club) == TBX_GetNation() && FindClubDivision(club) == division) return club;
    return -1;
}

// All fields are blanked first, so the early return leaves an empty panel and not the last club's
// match.
void NextMatch(int16_t club) {
    g.opponent[0] = g.venue[0] = '\0';
    g.nextDay = g.nextMonth = kNoNumber;
    g.nextLabel = g.nextSlash = -1;
    const int16_t opponent = TBX_GetNextOpponent(club);
    const int16_t fixture = TBX_FindNextClubFixture(club);
    if (opponent < 0 || fixture < 0) return;
    std::snprintf(g.opponent, sizeof g.opponent, "%s", TBX_GetTeamName(TBX_GetClubTeamNumber(opponent)));
    // On neutral ground the venue stays empty, as neither home nor away applies.
    if (TBX_GetFixtureNeutral(fixture) == 0)
        std::snprintf(g.venue, sizeof g.venue, "(%s)",
                      GetText(TBX_GetFixtureHome(fixture) == club ? kTextHome : kTextAway));
    TBX_GetDateOfDayNo(int16_t(TBX_GetFixtureDayNo(fixture)), &g.nextDay, &g.nextMonth);
    g.nextSlash = 101;
    const int32_t code = TBX_GetFixtureComp(fixture);
    // Competition 0 is labelled as the league and 117 as a friendly; any other code counts as a
    // cup.
    g.nextLabel = code == 0 ? kTextLeague : (code == 117 ? kTextFriendly : kTextCup);
}

// The same pattern as NextMatch, with cupMatch added so that CupMatchBox knows whether to draw the
// panel behind these texts.
void NextCupMatch(int16_t club) {
    g.cupMatch = false;
    g.cupLabel = g.cupOpponent = g.cupName = g.cupRound = g.cupLeg = g.cupSlash = -1;
    g.cupDay = g.cupMonth = kNoNumber;
    const int16_t fixture = TBX_FindNextCupFixture(club);
    if (fixture < 0) return;
    g.cupMatch = true;
    g.cupName = TBX_GetCompetitionTextIds(int16_t(TBX_GetFixtureComp(fixture)), &g.cupRound, &g.cupLeg);
    const int32_t home = TBX_GetFixtureHome(fixture), away = TBX_GetFixtureAway(fixture);
    // The opponent is whichever side is not the club on show: for a fixture between 12 and 40,
    // club 12 gets 40 and club 40 gets 12.
    g.cupOpponent = TBX_GetTeamTextId(TBX_GetClubTeamNumber(int16_t(home == club ? away : home)));
    g.cupLabel = kTextNextCupMatch;
    TBX_GetDateOfDayNo(int16_t(TBX_GetFixtureDayNo(fixture)), &g.cupDay, &g.cupMonth);
    g.cupSlash = 101;
}

// Each name is fitted to its column of the row: the left one up to the right column's badge, the right
// one up to the row stripe's end.
constexpr int16_t kLeftNameX = 10, kRightNameX = 200, kRightBadgeX = 164, kStripeX = -27, kStripeW = 350;
// The left column has 164 - 10 = 154 pixels and the right one -27 + 350 - 200 = 123. Both follow
// from the positions used in kClubRow, so moving a column adjusts its room as well.
constexpr int16_t kLeftNameRoom = kRightBadgeX - kLeftNameX,
                  kRightNameRoom = kStripeX + kStripeW - kRightNameX;
// The fitted names need storage that outlives the call, because the row items read them through
// the pointer arrays whenever the list is drawn.
std::array<std::array<char, 64>, kListRows> g_leftFitted{}, g_rightFitted{};
std::array<const char*, kListRows> g_leftNameText{}, g_rightNameText{};

// Must run after the name ids are set. A row without a club has id -1 and gets an empty string, so
// GetText is not asked for a negative number.
void FitClubNames() {
    for (size_t row = 0; row < size_t(kListRows); ++row) {
        FitTextToWidth(g.leftName[row] >= 0 ? GetText(g.leftName[row]) : "", 1, kLeftNameRoom,
                       g_leftFitted[row].data(), g_leftFitted[row].size());
        FitTextToWidth(g.rightName[row] >= 0 ? GetText(g.rightName[row]) : "", 1, kRightNameRoom,
                       g_rightFitted[row].data(), g_rightFitted[row].size());
        g_leftNameText[row] = g_leftFitted[row].data();
        g_rightNameText[row] = g_rightFitted[row].data();
    }
}

// Blanks all 32 rows of both columns before filling, since a division with fewer clubs than the
// last one would otherwise keep old names, and old clubs that could still be clicked.
void FillClubList() {
    g.leftName.fill(-1);
    g.rightName.fill(-1);
    g.leftBadge.fill(kNoBadge);
    g.rightBadge.fill(kNoBadge);
    g.leftColour.fill(0);
    g.rightColour.fill(0);
    g.leftClub.fill(-1);
    g.rightClub.fill(-1);
    OfficeDivisionSize = TBX_GetDivisionSize(OfficeDivision);
    const int16_t half = int16_t(OfficeDivisionSize / 2);
    // The club list in OfficeScreen has a row count of 0 and takes its length from here, so the
    // list follows the size of the division.
    SetDefaultListCount(half);
    const auto& clubs = DivisionClubLists[size_t(OfficeDivision)];
    for (int16_t i = 0; i < OfficeDivisionSize && i < int16_t(clubs.size()); ++i) {
        const int16_t club = clubs[size_t(i)];
        // An empty place is skipped but still counts, so the clubs after it keep their positions.
        if (club < 0) continue;
        // The first half goes to the left column and the rest to the right: with 24 clubs, number
        // 11 is left row 11 and number 12 is right row 0.
        const bool left = i < half;
        const size_t row = size_t(left ? i : i - half);
        if (row >= size_t(kListRows)) continue;
        const int16_t team = TBX_GetClubTeamNumber(club);
        (left ? g.leftName : g.rightName)[row] = TBX_GetTeamTextId(team);
        (left ? g.leftBadge : g.rightBadge)[row] = int16_t(team + kBadgeIconBase);
        (left ? g.leftClub : g.rightClub)[row] = club;
        // Colour 1 marks the club on show. OfficeListRow is set here too, so it is right when the
        // club was chosen elsewhere and not by a click.
        if (club == ClubOnShow) {
            OfficeListRow = i;
            (left ? g.leftColour : g.rightColour)[row] = 1;
        }
    }
    FitClubNames();
}

// What belongs to a visit, such as the labels, the starting division and whether there is a match
// today, is settled on entry. The rest is redone at each call, because a click may have changed
// the club or the division.
void OfficeInit() {
    if (IsMenuSetEntry()) {
        const bool lastDay = TBX_GetDayNo() == 364;
        g_doneLabels = {int16_t(lastDay ? 766 : 1), int16_t(lastDay ? 765 : 547), 552};
        // Without a club (between a dismissal and a new job) the Office shows the top division.
        const int16_t division = FindClubDivision(TBX_FindHumanClub(1));
        // Set on entry alone, so a division picked from the list lasts through redraws but not
        // through leaving the Office and coming back.
        OfficeDivision = division < 0 ? int16_t(0) : division;
        OfficeHumanPlaysToday = TBX_ReorderTodaysFixtures() == 1 ? 1 : 0;
    }
    // The club on show is kept when it belongs to the played nation and the division shown. The
    // range is tested first, so that the nation is not looked up for a number outside 0 to 249.
    const bool keep = OfficeClubValid != 0 && ClubOnShow >= 0 && ClubOnShow < 250 &&
                      TBX_GetClubNation(ClubOnShow) == TBX_GetNation() &&
                      FindClubDivision(ClubOnShow) == OfficeDivision;
    if (!keep) {
        OfficeClubValid = 1;
        ClubOnShow = FirstClubOfDivision(OfficeDivision);
    }
    // Club Data's figures are the club on show's: the one settled above, which a load or a click on
    // the list changes.
    OfficeGamesPlayed = ClubOnShow >= 0 && TBX_CountClubMatchesPlayed(ClubOnShow) > 0 ? 1 : 0;
    const int16_t club = ClubOnShow;
    g.clubName = TBX_GetTeamTextId(TBX_GetClubTeamNumber(club));
    g.title = kTextOfficeTitle;
    // A manager between jobs has no office: the heading names him and says so, over the clubs he may
    // look at, so that the club on show is not taken for his.
    if (ClubOfCurrentManager() < 0 && CurrentManager >= 1 && CurrentManager <= 4) {
        // Managers count from 1 and their player numbers from 0, so manager 1 is player 0. The
        // range test above keeps this within 0 to 3.
        g.clubName = TBX_GetPlayerTextId(int16_t(CurrentManager - 1));
        g.title = kTextWithoutClub;
    }
    const int16_t manager = TBX_FindClubManager(club);
    g.managerName = TBX_GetPlayerTextId(manager);
    g.managerLabel = TBX_GetPlayerCaretaker(manager) == 1 ? kTextCaretaker : kTextManager;
    std::snprintf(g.attendance, sizeof g.attendance, "%s", TBX_FormatThousands(TBX_GetClubAvgAtt(club)));
    g.money = TBX_GetClubTransferBudget(club);
    g.rating = TBX_GetClubOverallRating(club);
    // With control below 1 the texts come from the club's formation and its manager's style, as
    // offsets from 267 and 702: formation 3 is text 270. Otherwise both names come from
    // HumanTacticNumber.
    if (TBX_GetClubControl(club) < 1) {
        g.formation = int16_t(267 + TBX_GetFormation(club));
        g.style = int16_t(702 + TBX_GetManagerStyle(manager));
    } else {
        g.formation = FormationName(HumanTacticNumber);
        g.style = TacticName(HumanTacticNumber);
    }
    NextMatch(club);
    g.divisionLabel = int16_t(kTextDivisionButtons + OfficeDivision);
    // Needs ClubOnShow and OfficeDivision in their final state, as it lists the one and highlights
    // the other.
    FillClubList();
    std::snprintf(g.form, sizeof g.form, "%s", TBX_GetClubFormText(club));
    const int16_t place = GetClubLeaguePlace(club);
    g.place[0] = '\0';
    if (place >= 0) {
        // The number format is shared drawing state. It is saved, switched to 3 for the place and
        // put back, or later numbers would be written in that format too. The stored place counts
        // from 0, hence the 1 added: place 0 is shown as first.
        const int32_t format = NumberType;
        SetDrawAttribute(3, 3);
        std::snprintf(g.place, sizeof g.place, "%s", Number2Str(place + 1));
        SetDrawAttribute(3, format);
    }
    NextCupMatch(club);
    SetScreenHeader(3);
}

// ---- Handlers ----

int16_t Go(int16_t option) {
    MenuOption = option;
    return kMenuLeave;
}

// Common to both columns; offset turns a row of the column into a position in the division. The
// redraw runs OfficeInit again, which fills all figures for the new club.
int16_t PickClub(MenuHotspot* h, const std::array<int16_t, kListRows>& clubs, int16_t offset) {
    const int16_t club = clubs[size_t(h->row) % kListRows];
    // A row without a club, such as an empty place in the division, leaves the selection as it
    // was.
    if (club < 0) return kMenuRedraw;
    OfficeListRow = int16_t(h->row + offset);
    ClubOnShow = TBX_FindClubByTeamNumber(TBX_GetClubTeamNumber(club));
    return kMenuRedraw;
}
int16_t PickLeft(MenuHotspot* h) {
    return PickClub(h, g.leftClub, 0);
}
int16_t PickRight(MenuHotspot* h) {
    // With 24 clubs, row 3 of the right column is position 12 + 3 = 15.
    return PickClub(h, g.rightClub, int16_t(OfficeDivisionSize / 2));
}

int16_t Squad(MenuHotspot*) {
    return Go(7);
}

// Pull-down handlers answer with kPull codes and menu handlers with kMenu codes, so this is the
// counterpart of Go and the two are not interchangeable.
int16_t PopGo(int16_t option) {
    MenuOption = option;
    return kPullLeave;
}
// The message box covers part of the screen, hence the redraw; MenuOption is untouched, so the
// manager stays in the Office.
int16_t Refuse(int16_t textId) {
    DoMessageBox(GetText(textId), 0);
    return kPullRedraw;
}

int16_t CupRun(PullDownCall*) {
    return PopGo(14);
}
int16_t Fixtures(PullDownCall*) {
    return PopGo(8);
}
int16_t ArrangeFriendly(PullDownCall*) {
    // Friendlies can be arranged up to the day before ReopenDay[2]; from that day on the manager
    // gets the message instead.
    if (TBX_GetDayNo() < SeasonCalendar.ReopenDay[2]) return PopGo(26);
    return Refuse(kTextOnHoliday);
}

// Counts the matches again at the click and not just when the list opens, so the entry explains
// itself with a message if it is chosen too early.
template <int16_t Option> int16_t AfterGamesPlayed(PullDownCall*) {
    if (TBX_CountClubMatchesPlayed(ClubOnShow) >= 1) return PopGo(Option);
    return Refuse(kTextNoGamesYet);
}
template <int16_t Option> int16_t ClubDataGo(PullDownCall*) {
    return PopGo(Option);
}

// On a match day the handler does nothing, since the day must then be played through DoneGoToGame.
// DoneDay, DoneWeek and GoToGameChecks all lead to option 62 and differ in DayAdvanceMode: 0, 1
// and 2.
int16_t DoneDay(PullDownCall*) {
    if (OfficeHumanPlaysToday == 1) return kPullRedraw;
    DayAdvanceMode = 0;
    return PopGo(62);
}
int16_t DoneWeek(PullDownCall*) {
    if (OfficeHumanPlaysToday == 1) return kPullRedraw;
    DayAdvanceMode = 1;
    return PopGo(62);
}
int16_t DoneGoToGame(PullDownCall*) {
    if (OfficeHumanPlaysToday != 1) return kPullRedraw;
    // Translates the menu code into a pull-down code. GoToGameChecks has already set MenuOption,
    // either to 62 or to the screen where the team has to be put right.
    return GoToGameChecks() == kMenuLeave ? kPullLeave : kPullRedraw;
}

// Clearing OfficeClubValid makes the OfficeInit of the redraw replace the club on show by the
// first club of the new division.
template <int16_t D> int16_t PickDivision(PullDownCall*) {
    OfficeDivision = D;
    OfficeClubValid = 0;
    return kPullRedraw;
}
int16_t PickConference(PullDownCall*) {
    // Division 4 is offered for nation 0 alone; elsewhere the choice is answered with a message
    // and the division stays.
    if (TBX_GetNation() != 0) return Refuse(kTextNoConference);
    OfficeDivision = 4;
    OfficeClubValid = 0;
    return kPullRedraw;
}

// ---- Pop-up lists ----

constexpr PullDownEntry Entry(int16_t textId, PullDownHandler handler, PullDownOpenCallback open = nullptr) {
    return {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(textId), handler, open};
}

// Changes the one bit and leaves the other flags. The cast is needed because the bit operations
// yield an int.
void SetEnabled(PullDownEntry& e, bool on) {
    e.flags = uint16_t(on ? (e.flags | kPullEnabled) : (e.flags & ~kPullEnabled));
}

PullDownEntry g_fixturesList[] = {Entry(167, CupRun), Entry(100, Fixtures), Entry(701, ArrangeFriendly),
                                  kPullDownListEnd};

// Declared ahead because the list names the callback and the callback changes the list. The
// callback hangs on the first entry and serves the whole list.
void OpenClubData(PullDownOpenCall*);
PullDownEntry g_clubDataList[] = {Entry(589, AfterGamesPlayed<44>, OpenClubData),
                                  Entry(587, AfterGamesPlayed<43>),
                                  Entry(930, AfterGamesPlayed<46>),
                                  Entry(296, ClubDataGo<63>),
                                  Entry(590, ClubDataGo<51>),
                                  Entry(1213, ClubDataGo<39>),
                                  Entry(1493, AfterGamesPlayed<47>),
                                  kPullDownListEnd};
void OpenClubData(PullDownOpenCall*) {
    // The indices follow the order of the list above, so an entry added or moved there has to be
    // matched here. Entry 6 stays enabled; its handler gives the message when no match has been
    // played.
    for (int i = 0; i < 3; ++i) SetEnabled(g_clubDataList[i], OfficeGamesPlayed == 1);
    for (int i = 3; i < 7; ++i) SetEnabled(g_clubDataList[i], true);
}

void OpenDone(PullDownOpenCall*);
// The labels are given by address and not as text ids, so the change on the last day shows without
// rebuilding the list.
PullDownEntry g_doneList[] = {
    {kPullTextIdVar, kPullEnabled, -1, -1, -1, -1, &g_doneLabels[0], DoneDay, OpenDone},
    {kPullTextIdVar, kPullEnabled, -1, -1, -1, -1, &g_doneLabels[1], DoneWeek, nullptr},
    {kPullTextIdVar, kPullEnabled, -1, -1, -1, -1, &g_doneLabels[2], DoneGoToGame, nullptr},
    kPullDownListEnd};
// Advancing by day or week and going to the game exclude each other: on a match day the third
// entry alone is enabled, on other days the first two.
void OpenDone(PullDownOpenCall*) {
    const bool plays = OfficeHumanPlaysToday == 1;
    SetEnabled(g_doneList[0], !plays);
    SetEnabled(g_doneList[1], !plays);
    SetEnabled(g_doneList[2], plays);
}

const PullDownEntry kFourDivisions[] = {Entry(713, PickDivision<0>), Entry(714, PickDivision<1>),
                                        Entry(715, PickDivision<2>), Entry(716, PickDivision<3>),
                                        kPullDownListEnd};
const PullDownEntry kFiveDivisions[] = {Entry(713, PickDivision<0>), Entry(714, PickDivision<1>),
                                        Entry(715, PickDivision<2>), Entry(716, PickDivision<3>),
                                        Entry(149, PickConference),  kPullDownListEnd};

// The button has no action of its own. The list belongs to the kItemPopUp placed right after it,
// so the two items must stay together in the tables.
int16_t OpensList(MenuHotspot*) {
    return kMenuStaySkip;
}

const MenuItem kFourDivisionButton[] = {
    {kItemButtonVar, 28, 440, 112, 30, &g.divisionLabel, MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, kFourDivisions, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
const MenuItem kFiveDivisionButton[] = {
    {kItemButtonVar, 28, 440, 112, 30, &g.divisionLabel, MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, kFiveDivisions, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
// OfficeScreen is constant, so the choice between the two button tables goes through this pointer,
// which the screen reads by address.
const MenuItem* g_divisionButton = kFiveDivisionButton;
// Nation 1 gets the list with four divisions and no fifth entry; other nations get five, where
// PickConference may still refuse.
void ChooseDivisionButton() {
    g_divisionButton = TBX_GetNation() == 1 ? kFourDivisionButton : kFiveDivisionButton;
}

// ---- Drawing ----

void Panels(int16_t, int16_t, int16_t, int16_t, int16_t) {
    SetDrawAttribute(2, 0);
    DoShadedBox(383, 78, 222, 239, 75);
    DoShadedBox(383, 320, 222, 70, 75);
}

void CupMatchBox(int16_t, int16_t, int16_t, int16_t, int16_t) {
    // Without a cup match the texts over this panel are blank, so the panel is left out too.
    if (!g.cupMatch) return;
    SetDrawAttribute(2, 0);
    DoShadedBox(29, 396, 576, 40, 50);
}

void OfficeFullInit() {
    OfficeInit();
    ChooseDivisionButton();
}

// The Office is left through its buttons and lists, so the escape key has no effect.
int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

// Step in bytes for the int16_t columns. The two name columns hold pointers instead and step by
// the size of a pointer.
constexpr int16_t kStride = 2;
// Each name has its colour item just before it, because a colour holds for the texts that follow.
// The last colour item returns to 0, so a highlighted club does not colour the rest of the screen.
// Badge and name share a handler, so either can be clicked.
const MenuItem kClubRow[] = {
    {kItemSpecial, kStripeX, -4, kStripeW, 26, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemIconVar, -27, -4, kAlignLeftTop, kStride, &g.leftBadge, MenuClickHandler(PickLeft)},
    {kItemIconVar, kRightBadgeX, -4, kAlignLeftTop, kStride, &g.rightBadge, MenuClickHandler(PickRight)},
    {kItemTextColourVar, 0, 0, 0, kStride, &g.leftColour, nullptr},
    {kItemStringVar, kLeftNameX, 0, kAlignLeftTop, int16_t(sizeof(const char*)), &g_leftNameText,
     MenuClickHandler(PickLeft)},
    {kItemTextColourVar, 0, 0, 0, kStride, &g.rightColour, nullptr},
    {kItemStringVar, kRightNameX, 0, kAlignLeftTop, int16_t(sizeof(const char*)), &g_rightNameText,
     MenuClickHandler(PickRight)},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

const MenuItem* g_header = StandardHeader;

} // namespace

// Tests the team first and the captain second, and stops at the first failure. A failure shows its
// message and leads to the screen for mending it, option 7 or 30, with the manager's own club on
// show, since he may have been looking at another. DayAdvanceMode is changed only when both tests
// pass.
int16_t GoToGameChecks() {
    const int16_t club = TBX_FindHumanClub(1);
    if (TBX_CheckTeamSelection(club) != 1) {
        DoMessageBox(GetText(kTextNoFullSquad), 0);
        ClubOnShow = ClubOfCurrentManager();
        return Go(7);
    }
    if (TBX_CountCaptainsInTeam(club) == 0) {
        DoMessageBox(GetText(kTextNoCaptain), 0);
        ClubOnShow = ClubOfCurrentManager();
        return Go(30);
    }
    DayAdvanceMode = 2;
    return Go(62);
}

// The fields of g are bound here by address, so OfficeInit alone decides what appears. Number
// format 1 is set just for the money and returned to 0, so that the later dates are plain. Each
// date is three items side by side: day, slash and month at 570, 575 and 580 for the next match.
// The cup panel is drawn before its texts, which would otherwise lie beneath it.
const MenuItem OfficeScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(OfficeFullInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 15, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(Panels), nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextIdVar, 80, 36, 9, 0, &g.clubName, nullptr},
    {kItemTextIdVar, 480, 36, 11, 0, &g.title, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemList, 55, 82, 0, 26, kClubRow, nullptr},
    {kItemTextIdVar, 394, 88, kAlignLeftTop, 0, &g.managerLabel, nullptr},
    {kItemTextId, 394, 116, kAlignLeftTop, 0, 255, nullptr},
    {kItemTextId, 394, 144, kAlignLeftTop, 0, 256, nullptr},
    {kItemTextId, 394, 172, kAlignLeftTop, 0, 257, nullptr},
    {kItemTextId, 394, 200, kAlignLeftTop, 0, 258, nullptr},
    {kItemTextId, 394, 228, kAlignLeftTop, 0, 260, nullptr},
    {kItemTextId, 394, 256, kAlignLeftTop, 0, 261, nullptr},
    {kItemTextId, 394, 284, kAlignLeftTop, 0, 712, nullptr},
    {kItemTextId, 394, 325, kAlignLeftTop, 0, 262, nullptr},
    {kItemTextIdVar, 598, 88, 7, 0, &g.managerName, nullptr},
    {kItemStringVar, 598, 116, 7, 0, &g_formText, nullptr},
    {kItemStringVar, 598, 144, 7, 0, &g_placeText, nullptr},
    {kItemStringVar, 598, 172, 7, 0, &g_attendanceText, nullptr},
    {kItemI16, 598, 200, 7, 0, &g.rating, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},
    {kItemI32, 598, 228, 7, 0, &g.money, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 598, 256, 7, 0, &g.formation, nullptr},
    {kItemTextIdVar, 598, 284, 7, 0, &g.style, nullptr},
    {kItemI16, 570, 345, 7, 0, &g.nextDay, nullptr},
    {kItemTextIdVar, 575, 345, 6, 0, &g.nextSlash, nullptr},
    {kItemI16, 580, 345, kAlignLeftTop, 0, &g.nextMonth, nullptr},
    {kItemTextIdVar, 394, 345, kAlignLeftTop, 0, &g.nextLabel, nullptr},
    {kItemStringVar, 394, 365, kAlignLeftTop, 0, &g_opponentText, nullptr},
    {kItemStringVar, 575, 365, kAlignLeftTop, 0, &g_venueText, nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_divisionButton, nullptr},
    {kItemButton, 144, 440, 112, 30, 453, MenuClickHandler(Squad)},
    {kItemButton, 260, 440, 112, 30, 294, MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, g_fixturesList, nullptr},
    {kItemButton, 376, 440, 112, 30, 592, MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, g_clubDataList, nullptr},
    {kItemButton, 492, 440, 112, 30, 75, MenuClickHandler(OpensList)},
    {kItemPopUp, 0, 0, 0, 0, g_doneList, nullptr},
    {kItemSpecial, 0, 0, 640, 480, MenuSpecialFunction(CupMatchBox), nullptr},
    {kItemTextIdVar, 40, 398, kAlignLeftTop, 0, &g.cupLabel, nullptr},
    {kItemI16, 58, 416, 7, 0, &g.cupDay, nullptr},
    {kItemTextIdVar, 63, 416, 6, 0, &g.cupSlash, nullptr},
    {kItemI16, 68, 416, kAlignLeftTop, 0, &g.cupMonth, nullptr},
    {kItemTextIdVar, 100, 416, kAlignLeftTop, 0, &g.cupOpponent, nullptr},
    {kItemTextIdVar, 315, 416, kAlignLeftTop, 0, &g.cupName, nullptr},
    {kItemTextIdVar, 485, 416, kAlignLeftTop, 0, &g.cupRound, nullptr},
    {kItemTextIdVar, 545, 416, kAlignLeftTop, 0, &g.cupLeg, nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemEnd, 320, 452, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
