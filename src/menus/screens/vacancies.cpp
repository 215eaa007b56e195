/*
 * Runs two list screens: a pager through the transfer log, and the list of clubs a manager can
 * apply to, including the rescue or the end of the game for a sacked one. Each init copies the
 * visible part of its data into row arrays that the item tables point at, and the scroll handlers
 * only move the top index and ask for a redraw. A chosen vacancy is handed on through ClubOnShow,
 * ContractTermsMode and MenuOption. Once GameOver is 1, the job screen's click handlers and a
 * watching animation step all lead to the title screen.
 */
#include "menus/screens/vacancies.h"

#include <cstdio>
#include <cstring>

#include "database/funcs.h"
#include "database/humanclub.h"
#include "database/numbers.h"
#include "database/player.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/messagebox.h"
#include "menus/screens/competitions.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/screens.h"
#include "query/clubhistory.h"
#include "query/jobs.h"
#include "query/league.h"
#include "query/nation.h"
#include "query/records.h"

// Log index of the first row shown, kept between 0 and kLastPastTransferTop by LogUp and LogDown.
int16_t PastTransferTop = 0;
// Only the first VacancyCount entries mean anything; the array has room for every club number.
std::array<int16_t, kClubNumbers> VacancyList{};
int16_t VacancyCount = 0;
int16_t VacancyTop = 0;
// An index into the whole VacancyList, not a row on the screen, so the mark stays with its club
// when the list scrolls.
int16_t VacancyChosen = -1;
int16_t GameOver = 0;

namespace {

enum : int16_t {
    kTextNo = 248,
    kTextYes = 249,
    kTextClub = 173,
    // A base to which the club's division is added: division 2 shows text 177.
    kTextFirstDivision = 175,
    kTextPrice = 241,
    kTextForm = 255,
    kTextViewSquad = 29,
    kTextHistory = 296,
    kTextPosition = 561,
    kTextDivision = 562,
    kTextHangUpBoots = 744,
    kTextQuitTarrowby = 770,
    kTextFreeAgent = 789,
    kTextApply = 790,
    kTextJobVacancies = 791,
    kTextDateSold = 792,
    kTextClubTo = 793,
    kTextClubFrom = 794,
    kTextPastTransfers = 795,
    kTextHopeless = 1116,
    kTextGameOver = 1117,
    kTextLaugh = 1118,
    kTextGotIt = 1119,
    kTextMaybe = 1120,
    kTextAlreadyHungUp = 1121,
    kTextPlayingDaysOver = 1122,
};

constexpr int16_t kScrollIcon = 1210;
constexpr size_t kRowText = 50;

// ---- Past Transfers ----

struct LogRows {
    std::array<int16_t, kPastTransferRows> name{}, to{}, from{}, day{}, month{}, year{};
    std::array<int32_t, kPastTransferRows> fee{};
};
LogRows g_log;

// Joins two bytes, low byte first, into a signed value: 0x2C, 0x01 gives 300, and 0xFF, 0xFF gives
// -1, which the callers take as none.
int16_t Field16(const TransferLogRecord& r, size_t at) {
    return int16_t(r[at] | (r[at + 1] << 8));
}

// As read here, a record holds the selling club at byte 0, the buying club at 2, the player at 4,
// a four-byte fee at 6, then day, month and year at 10, 12 and 14.
void PastTransfersInit() {
    if (IsMenuSetEntry()) {
        PastTransferTop = 0;
        SetScreenHeader(2);
    }
    for (int r = 0; r < kPastTransferRows; ++r) {
        const size_t i = size_t(r);
        const TransferLogRecord* entry = TBX_GetTransferLogEntry(int16_t(PastTransferTop + r));
        const int16_t from = entry ? Field16(*entry, 0) : int16_t(-1);
        const int16_t player = entry ? Field16(*entry, 4) : int16_t(-1);
        // The logged player number is checked against PlayerTotal before the lookup, so one
        // outside the player table shows no name.
        g_log.name[i] = player >= 0 && player < PlayerTotal ? TBX_GetPlayerTextId(player) : int16_t(-1);
        g_log.to[i] = entry ? LoggedClubTextId(Field16(*entry, 2)) : int16_t(-1);
        g_log.from[i] = LoggedClubTextId(from);
        // A null entry was given -1 above, so this test covers both an absent entry and one
        // without a selling club, and entry is not null below it. INT32_MIN marks the empty fee as
        // kItemI16Blank marks the empty dates.
        if (from == -1) {
            g_log.fee[i] = INT32_MIN;
            g_log.day[i] = g_log.month[i] = g_log.year[i] = kItemI16Blank;
            continue;
        }
        const uint8_t* b = entry->data();
        // The bytes are widened to unsigned before shifting, since moving a high top byte into the
        // sign bit of a signed int is best avoided; the cast then restores the sign.
        g_log.fee[i] =
            int32_t(uint32_t(b[6]) | uint32_t(b[7]) << 8 | uint32_t(b[8]) << 16 | uint32_t(b[9]) << 24);
        g_log.day[i] = Field16(*entry, 10);
        // Months are logged from 0, so 11 is shown as 12.
        g_log.month[i] = int16_t(Field16(*entry, 12) + 1);
        g_log.year[i] = Field16(*entry, 14);
    }
}

// Goes back a whole page and stops at the start: from 10 it goes to 0, not to -5.
int16_t LogUp(MenuHotspot*) {
    PastTransferTop =
        int16_t(PastTransferTop - kPastTransferRows < 0 ? 0 : PastTransferTop - kPastTransferRows);
    return kMenuRedraw;
}

// The limit is fixed and does not depend on how many entries exist, so later pages can be blank.
// From 9980 the top becomes 9985, whose page ends at entry 9999.
int16_t LogDown(MenuHotspot*) {
    const int top = PastTransferTop + kPastTransferRows;
    PastTransferTop = int16_t(top > kLastPastTransferTop ? kLastPastTransferTop : top);
    return kMenuRedraw;
}

int16_t ToOffice(MenuHotspot*) {
    MenuOption = 3;
    return kMenuLeave;
}

int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

// Byte steps from one row's value to the next. The fee is 32 bits wide and needs 4; a step of 2
// would read halves of neighbouring fees.
constexpr int16_t kI16 = 2, kI32 = 4;

// Number format 2 is switched on for the fee alone and set back to 0 before the date, which would
// otherwise be printed in the fee's format.
const MenuItem kLogRow[] = {
    {kItemSpecial, -20, 0, 620, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemTextIdVar, -15, 0, kAlignLeftTop, kI16, &g_log.name[0], nullptr},
    {kItemTextIdVar, 100, 0, kAlignLeftTop, kI16, &g_log.to[0], nullptr},
    {kItemTextIdVar, 260, 0, kAlignLeftTop, kI16, &g_log.from[0], nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 2, nullptr},
    {kItemI32, 410, 0, kAlignLeftTop, kI32, &g_log.fee[0], nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemI16, 480, 0, kAlignLeftTop, kI16, &g_log.day[0], nullptr},
    {kItemI16, 505, 0, kAlignLeftTop, kI16, &g_log.month[0], nullptr},
    {kItemI16, 530, 0, kAlignLeftTop, kI16, &g_log.year[0], nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

// ---- Job Vacancies ----

struct VacancyRows {
    std::array<int16_t, kVacancyRows> name{}, division{}, colour{};
    std::array<std::array<char, kRowText>, kVacancyRows> place{}, form{};
    // The string items read a pointer for each row, so these point at the character buffers above.
    // JobVacanciesInit must set them before the rows are drawn.
    std::array<const char*, kVacancyRows> placeText{}, formText{};
};
VacancyRows g_rows;

bool Dismissed() {
    return TBX_GetSackedManager() != 0;
}

// A handler's first look: once the game is over, every control leads to the front menu.
bool Over() {
    if (GameOver != 1) return false;
    MenuOption = kTitleScreen;
    return true;
}

// Tries each listed club with 0 as the second argument, the value Apply also passes for a
// dismissed manager, and counts only the answer 1. VacancyList and VacancyCount must be filled
// beforehand.
bool AnyVacancyTakesHim() {
    for (int16_t i = 0; i < VacancyCount; ++i)
        if (TBX_TryJobApplication(VacancyList[size_t(i)], 0) == 1) return true;
    return false;
}

// The work done on entry settles a dismissed manager's fate once; the rows below are rebuilt on
// every run, so scrolling and choosing do not repeat it.
void JobVacanciesInit() {
    if (IsMenuSetEntry()) {
        ContractTermsMode = 0;
        VacancyTop = 0;
        VacancyChosen = -1;
        GameOver = 0;
        SetScreenHeader(2);
        if (Dismissed()) {
            VacancyCount = TBX_GetJobVacancies(VacancyList);
            // The order of the tests matters: MakeVacancyForDismissedManager takes a manager from
            // a club, so it is reached only when the list is empty or no club on it accepts. The
            // game ends only if that fails too.
            if ((VacancyCount == 0 || !AnyVacancyTakesHim()) && !MakeVacancyForDismissedManager()) {
                GameOver = 1;
                DoMessageBox(GetText(kTextHopeless), 0);
                DoMessageBox(GetText(kTextGameOver), 0);
            }
        }
        // Read again because a club may just have lost its manager and has to appear in the list.
        // For a manager who was not dismissed this is the first reading.
        VacancyCount = TBX_GetJobVacancies(VacancyList);
    }
    // Kept so that the number format can be put back after each league place is written.
    const int32_t format = NumberType;
    for (int r = 0; r < kVacancyRows; ++r) {
        const size_t i = size_t(r);
        const int index = VacancyTop + r;
        // Pointers and empty texts are set before the check for the list's end, so rows without a
        // vacancy still have a valid string to draw.
        g_rows.placeText[i] = g_rows.place[i].data();
        g_rows.formText[i] = g_rows.form[i].data();
        g_rows.place[i][0] = g_rows.form[i][0] = '\0';
        g_rows.name[i] = g_rows.division[i] = -1;
        g_rows.colour[i] = index == VacancyChosen ? 1 : 0;
        if (index >= VacancyCount) continue;
        const int16_t club = VacancyList[size_t(index)];
        g_rows.name[i] = ClubNameTextId(club);
        g_rows.division[i] = int16_t(kTextFirstDivision + TBX_GetClubDivision(club));
        const int16_t place = GetClubLeaguePlace(club);
        // Places count from 0, so place 0 is written from the number 1. A negative place leaves
        // the text empty. The format is changed only around this one conversion.
        if (place >= 0) {
            SetDrawAttribute(3, 3);
            std::snprintf(g_rows.place[i].data(), kRowText, "%s", Number2Str(place + 1));
            SetDrawAttribute(3, format);
        }
        // Passed through "%s" so that a percent sign in the text is not taken as a format, and cut
        // to 49 characters plus the terminator.
        std::snprintf(g_rows.form[i].data(), kRowText, "%s", TBX_GetClubFormText(club));
    }
}

int16_t ChooseRow(MenuHotspot* h) {
    if (Over()) return kMenuLeave;
    // With the top at 3, a click on row 2 chooses entry 5. The range is not checked here;
    // ChosenClub does that when the choice is used.
    VacancyChosen = int16_t(VacancyTop + h->row);
    return kMenuRedraw;
}

int16_t VacancyUp(MenuHotspot*) {
    if (Over()) return kMenuLeave;
    if (VacancyTop <= 0) return kMenuStaySkip;
    --VacancyTop;
    return kMenuRedraw;
}

int16_t VacancyDown(MenuHotspot*) {
    if (Over()) return kMenuLeave;
    // Scrolling stops once the last vacancy is in view: with 16 vacancies and 14 rows the top goes
    // no further than 2.
    if (VacancyCount <= VacancyTop + kVacancyRows) return kMenuStaySkip;
    ++VacancyTop;
    return kMenuRedraw;
}

// Gives -1 when nothing is chosen or the index lies outside the current list, so the callers need
// only test the sign.
int16_t ChosenClub() {
    return VacancyChosen >= 0 && VacancyChosen < VacancyCount ? VacancyList[size_t(VacancyChosen)]
                                                              : int16_t(-1);
}

// Without a choice the screen simply stays. Otherwise the club and ContractTermsMode are set
// before leaving, so that the next screen opens on the chosen club.
int16_t OpenForChosen(int16_t option) {
    if (Over()) return kMenuLeave;
    const int16_t club = ChosenClub();
    if (club < 0) return kMenuRedraw;
    ContractTermsMode = 1;
    ClubOnShow = club;
    MenuOption = option;
    return kMenuLeave;
}

int16_t History(MenuHotspot*) {
    return OpenForChosen(39);
}

int16_t ViewSquad(MenuHotspot*) {
    return OpenForChosen(7);
}

int16_t Apply(MenuHotspot*) {
    if (Over()) return kMenuLeave;
    const int16_t club = ChosenClub();
    if (club < 0) return kMenuRedraw;
    // The second argument is 0 for a dismissed manager and 20 for one still in a job. Answer 1
    // means the job is his and leads on to MenuOption 6, 0 brings the laugh, and any other answer
    // the maybe.
    const int16_t answer = TBX_TryJobApplication(club, Dismissed() ? 0 : 20);
    if (answer == 1) {
        DoMessageBox(GetText(kTextGotIt), 0);
        ContractTermsMode = 1;
        ClubOnShow = club;
        MenuOption = 6;
        return kMenuLeave;
    }
    DoMessageBox(GetText(answer == 0 ? kTextLaugh : kTextMaybe), 0);
    // After a refusal the choice is dropped and the screen is entered afresh rather than just
    // redrawn.
    VacancyChosen = -1;
    return kMenuEnterAfresh;
}

int16_t HangUpBoots(MenuHotspot*) {
    if (Over()) return kMenuLeave;
    // CurrentManager counts from 1 and player numbers from 0, so manager 1 is player 0.
    const int16_t own = int16_t(CurrentManager - 1);
    if (!TBX_GetPlayerTarrowby(own)) {
        DoMessageBox(GetText(kTextAlreadyHungUp), 0);
        return kMenuRedraw;
    }
    // The entry with text -1 ends the list. Yes comes first, and the result 0 tested below stands
    // for it, so swapping the two would reverse the answer.
    QuestionButton buttons[] = {{320, 240, 80, 16, kTextYes, kAlignCentre, 0, 0},
                                {320, 300, 80, 16, kTextNo, kAlignCentre, 0, 0},
                                {0, 0, 0, 0, -1, 0, 0, 0}};
    if (DoQuestionBox(GetText(kTextQuitTarrowby), 0, buttons) == 0) {
        TBX_SetPlayerTarrowby(own, 0);
        DoMessageBox(GetText(kTextPlayingDaysOver), 0);
    }
    return kMenuRedraw;
}

int16_t VacanciesExit(MenuHotspot*) {
    if (Over()) return kMenuLeave;
    MenuOption = 3;
    return kMenuLeave;
}

// Leaves the screen without waiting for a click once the game is over. It does nothing while a
// pass is drawing, and as it returns no value it reports the leave through SetMenuLoopResult.
void GameOverStep(int16_t, int16_t, int16_t, int16_t, int16_t) {
    if (MenuPassDrawing() || GameOver != 1) return;
    MenuOption = kTitleScreen;
    SetMenuLoopResult(kMenuLeave);
}

const MenuAnimationRecord kGameOverWatch = {2, 1, GameOverStep};

// The colour item precedes the texts so that the whole chosen row is marked, and all four texts
// share ChooseRow, so any column selects the row.
const MenuItem kVacancyRow[] = {
    {kItemSpecial, -32, 0, 576, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemTextColourVar, 0, 0, 0, kI16, &g_rows.colour[0], nullptr},
    {kItemTextIdVar, 0, 0, kAlignLeftTop, kI16, &g_rows.name[0], MenuClickHandler(ChooseRow)},
    {kItemTextIdVar, 200, 0, kAlignLeftTop, kI16, &g_rows.division[0], MenuClickHandler(ChooseRow)},
    {kItemStringVar, 300, 0, kAlignLeftTop, int16_t(sizeof(const char*)), &g_rows.placeText[0],
     MenuClickHandler(ChooseRow)},
    {kItemStringVar, 430, 0, kAlignLeftTop, int16_t(sizeof(const char*)), &g_rows.formText[0],
     MenuClickHandler(ChooseRow)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

const MenuItem* g_header = StandardHeader;

} // namespace

int16_t LoggedClubTextId(int16_t value) {
    // The log keeps team numbers: only -1 and the no-club codes are not teams.
    if (value == -1) return -1;
    // These codes must be caught before the team lookup, which would otherwise take 250 to 255 as
    // team numbers.
    if (value >= 250 && value <= 255) return kTextFreeAgent;
    return TBX_GetTeamTextId(value);
}

// Scans every club number and remembers the best candidate, releasing its manager only after the
// loop, so at most one club is changed and none when the result is false.
bool MakeVacancyForDismissedManager() {
    const int16_t divisions = TBX_GetNumDivisions();
    const int16_t nation = TBX_GetNation2();
    int16_t best = -1;
    int32_t bestRep = 0;
    for (int16_t club = 0; club < kClubNumbers; ++club) {
        // Unused club numbers are ruled out first, before the nation and division are asked for.
        // Divisions count from 0, so one equal to the number of divisions is already outside.
        if (GetClubSlot(club) < 0 || TBX_GetClubNation(club) != nation ||
            TBX_GetClubDivision(club) >= divisions)
            continue;
        // Another human manager's club is his: emptying it would put him out of a job unawares.
        if (TBX_GetClubControl(club) != 0 || TBX_TryJobApplication(club, 0) == 0) continue;
        const int32_t rep = GetClubRep(club);
        // The first candidate is taken whatever its Rep. After that only a higher one replaces it,
        // so a tie keeps the lower club number: with 40, 55 and 55 the second club wins.
        if (best < 0 || rep > bestRep) {
            best = club;
            bestRep = rep;
        }
    }
    if (best < 0) return false;
    TBX_ReleaseClubManager(best);
    return true;
}

// The two areas at 440 and 460 lie over the one scroll icon, the upper for LogUp and the lower for
// LogDown.
const MenuItem PastTransfersScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(PastTransfersInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 320, 34, kAlignCentre, 0, kTextPastTransfers, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemIcon, 32, 434, kAlignLeftTop, 0, kScrollIcon, nullptr},
    {kItemTextId, 140, 76, kAlignLeftTop, 0, kTextClubTo, nullptr},
    {kItemTextId, 300, 76, kAlignLeftTop, 0, kTextClubFrom, nullptr},
    {kItemTextId, 450, 76, kAlignLeftTop, 0, kTextPrice, nullptr},
    {kItemTextId, 540, 76, kAlignLeftTop, 0, kTextDateSold, nullptr},
    {kItemList, 40, 100, kPastTransferRows, 20, kLogRow, nullptr},
    {kItemArea, 35, 440, 30, 15, -1, MenuClickHandler(LogUp)},
    {kItemArea, 35, 460, 30, 15, -1, MenuClickHandler(LogDown)},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(ToOffice)},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemEnd, 320, 452, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};

// The callback animation item is what keeps GameOverStep running while the screen is up; without
// it, a finished game would wait here for a click.
const MenuItem JobVacanciesScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(JobVacanciesInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextId, 320, 36, kAlignCentre, 0, kTextJobVacancies, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextId, 40, 76, kAlignLeftTop, 0, kTextClub, nullptr},
    {kItemTextId, 240, 76, kAlignLeftTop, 0, kTextDivision, nullptr},
    {kItemTextId, 340, 76, kAlignLeftTop, 0, kTextPosition, nullptr},
    {kItemTextId, 470, 76, kAlignLeftTop, 0, kTextForm, nullptr},
    {kItemButton, 106, 440, 80, 30, kTextHistory, MenuClickHandler(History)},
    {kItemButton, 190, 440, 66, 30, kTextApply, MenuClickHandler(Apply)},
    {kItemButton, 260, 440, 120, 30, kTextViewSquad, MenuClickHandler(ViewSquad)},
    {kItemButton, 384, 440, 160, 30, kTextHangUpBoots, MenuClickHandler(HangUpBoots)},
    {kItemIcon, 32, 434, kAlignLeftTop, 0, kScrollIcon, nullptr},
    {kItemArea, 35, 440, 30, 15, -1, MenuClickHandler(VacancyUp)},
    {kItemArea, 35, 460, 30, 15, -1, MenuClickHandler(VacancyDown)},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(VacanciesExit)},
    {kItemList, 40, 140, kVacancyRows, 20, kVacancyRow, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemCallbackAnimation, 0, 0, 1, 1, &kGameOverWatch, nullptr},
    {kItemListVar, 0, 0, 1, 0, &g_header, nullptr},
    {kItemEnd, 320, 452, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
