/*
 * Shows a club's eleven staff posts beside a market of candidates for one post, and lets the
 * manager dismiss a holder or hire into a vacancy. Clicks change the selections in StaffScreen or
 * the club's records and ask for a redraw; StaffInit then rebuilds the variables the menu tables
 * point to. Selecting a holder or candidate opens a panel with a question, and only its yes
 * handler writes to the club. A post's number is its row, its index in the accessor tables and its
 * offset from the first post text, so these orders must agree. ClubOnShow must be set beforehand.
 */
#include "menus/screens/staffappointments.h"

#include "database/club.h"
#include "database/funcs.h"
#include "database/screendata.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/messagebox.h"
#include "menus/screens/mainmenu.h"
#include "query/records.h"
#include "query/stadium.h"

StaffScreenState StaffScreen;

namespace {

// kTextPost is the first of eleven consecutive ids, 411 to 421. The next one, 422, is already the
// sack question, so a twelfth post could not simply be added to the run.
enum : int16_t {
    kTextBackMenu = 31,
    kTextStaffAppointments = 79,
    kTextNo = 248,
    kTextYes = 249,
    kTextType = 274,
    kTextPost = 411,
    kTextSackQuestion = 422,
    kTextIndividualTraining = 600,
    kTextTeamTraining = 809,
    kTextHireQuestion = 838,
    kTextReleaseCost = 839,
    kTextStarRating = 842,
    kTextTimeOfContract = 843,
    kTextWeeklyWage = 845,
    kTextNoMoneyToRelease = 1132,
    kTextWillNotJoin = 1131,
};
// g_postList is written out by hand and must keep this many entries before its end mark, because
// TickPost walks it by this count.
constexpr int kPosts = 11;
constexpr int kMarketRows = 10;

using Getter = int32_t (*)(int16_t);
using Setter = void (*)(int16_t, int32_t);
// By role: the staff market's post numbers.
constexpr std::array<Getter, kPosts> kLevel = {
    TBX_GetClubCoach,      TBX_GetClubCoachGK, TBX_GetClubCoachDF, TBX_GetClubCoachMD,
    TBX_GetClubCoachFW,    TBX_GetClubPhysio,  TBX_GetClubYDO,     TBX_GetClubDietition,
    TBX_GetClubCoachYouth, TBX_GetClubPsycho,  TBX_GetClubFaith};
// Entry r must belong to the same post as kLevel[r], since StaffReleaseCost multiplies the wage
// from one by the contract from the other.
constexpr std::array<Getter, kPosts> kContract = {
    TBX_GetClubCoachContract,   TBX_GetClubCoachGKContract,   TBX_GetClubCoachDFContract,
    TBX_GetClubCoachMDContract, TBX_GetClubCoachFWContract,   TBX_GetClubPhysioContract,
    TBX_GetClubYDOContract,     TBX_GetClubDietitionContract, TBX_GetClubCoachYouthContract,
    TBX_GetClubPsychoContract,  TBX_GetClubFaithContract};
// Used together with kSetContract: a sacking sets level and contract to 0, a hiring sets both to
// the new values.
constexpr std::array<Setter, kPosts> kSetLevel = {
    TBX_SetClubCoach,      TBX_SetClubCoachGK, TBX_SetClubCoachDF, TBX_SetClubCoachMD,
    TBX_SetClubCoachFW,    TBX_SetClubPhysio,  TBX_SetClubYDO,     TBX_SetClubDietition,
    TBX_SetClubCoachYouth, TBX_SetClubPsycho,  TBX_SetClubFaith};
constexpr std::array<Setter, kPosts> kSetContract = {
    TBX_SetClubCoachContract,   TBX_SetClubCoachGKContract,   TBX_SetClubCoachDFContract,
    TBX_SetClubCoachMDContract, TBX_SetClubCoachFWContract,   TBX_SetClubPhysioContract,
    TBX_SetClubYDOContract,     TBX_SetClubDietitionContract, TBX_SetClubCoachYouthContract,
    TBX_SetClubPsychoContract,  TBX_SetClubFaithContract};

StaffScreenState& S = StaffScreen;

// The row tables step through these arrays by bytes, 2 for the int16_t ones and 4 for
// g_marketWage, so a change of element type needs a new step there.
std::array<int16_t, kPosts> g_postName{}, g_level{}, g_contract{}, g_holderColour{};
std::array<int16_t, kMarketRows> g_marketLevel{}, g_marketColour{};
std::array<int32_t, kMarketRows> g_marketWage{};
int16_t g_clubName = -1, g_marketPostName = -1;
// The sack panel.
int16_t g_sackPost = -1, g_sackLevel = kItemI16Blank, g_sackContract = kItemI16Blank;
int32_t g_sackWage = INT32_MIN, g_sackRelease = INT32_MIN;
int16_t g_sackQuestion = -1, g_sackYes = -1, g_sackNo = -1;
std::array<int16_t, 4> g_sackHead{};
// The hire panel.
int16_t g_hireQuestion = -1, g_hireYes = -1, g_hireNo = -1;

void StaffInit() {
    if (IsMenuSetEntry()) {
        SetScreenHeader(3);
        // Selections are reset only on entry, because a redraw after a click must keep the post
        // and the panel just chosen.
        S.marketPost = 0;
        S.holder = -1;
        S.candidateRow = -1;
    }
    g_clubName = TBX_GetTeamTextId(TBX_GetClubTeamNumber(ClubOnShow));
    // Summed afresh on each run, as HireYes adds this total to the money a new contract needs.
    S.totalRelease = 0;
    for (int16_t r = 0; r < kPosts; ++r) {
        const size_t i = static_cast<size_t>(r);
        g_postName[i] = int16_t(kTextPost + r);
        g_holderColour[i] = r == S.holder ? 1 : 0;
        const int32_t level = StaffPostLevel(ClubOnShow, r);
        // Level 0 means the post is vacant: its numbers are blanked and it adds nothing to the
        // release total.
        if (level == 0) {
            g_level[i] = g_contract[i] = kItemI16Blank;
            continue;
        }
        g_level[i] = int16_t(level);
        g_contract[i] = int16_t(StaffPostContract(ClubOnShow, r));
        S.totalRelease += StaffReleaseCost(ClubOnShow, r);
    }
    // Clearing first leaves -1 in the rows the search does not reach, which marks them as empty
    // for the loop below and for PickCandidate.
    S.candidates.fill(-1);
    int rows = 0;
    // Matches are packed from row 0 and the search stops at ten. If candidates 4, 17 and 60 fit
    // the post, rows 0 to 2 hold them and rows 3 to 9 stay at -1.
    for (int16_t c = 0; c < 92 && rows < kMarketRows; ++c)
        if (TBX_IsStaffCandidateAvailable(c) && TBX_GetStaffCandidateRole(c) == S.marketPost)
            S.candidates[static_cast<size_t>(rows++)] = c;
    for (size_t r = 0; r < kMarketRows; ++r) {
        const int16_t c = S.candidates[r];
        g_marketColour[r] = int16_t(r) == S.candidateRow ? 1 : 0;
        g_marketLevel[r] = c < 0 ? kItemI16Blank : TBX_GetStaffCandidateLevel(c);
        g_marketWage[r] = c < 0 ? INT32_MIN : TBX_GetStaffWage(TBX_GetStaffCandidateLevel(c));
    }
    // The panel's items are permanently in the menu table, so a closed panel is made by giving
    // them blank values and text id -1. The holder's level and contract come from the arrays
    // filled above, so this must follow that loop.
    const bool sack = S.holder >= 0;
    g_sackPost = sack ? int16_t(kTextPost + S.holder) : int16_t(-1);
    g_sackLevel = sack ? g_level[static_cast<size_t>(S.holder)] : kItemI16Blank;
    g_sackContract = sack ? g_contract[static_cast<size_t>(S.holder)] : kItemI16Blank;
    g_sackWage = sack ? TBX_GetStaffWage(int16_t(StaffPostLevel(ClubOnShow, S.holder))) : INT32_MIN;
    g_sackRelease = sack ? StaffReleaseCost(ClubOnShow, S.holder) : INT32_MIN;
    g_sackQuestion = sack ? int16_t(kTextSackQuestion) : int16_t(-1);
    g_sackYes = sack ? int16_t(kTextYes) : int16_t(-1);
    g_sackNo = sack ? int16_t(kTextNo) : int16_t(-1);
    g_sackHead =
        sack ? std::array<int16_t, 4>{kTextStarRating, kTextTimeOfContract, kTextWeeklyWage, kTextReleaseCost}
             : std::array<int16_t, 4>{-1, -1, -1, -1};
    const bool hire = S.candidateRow >= 0;
    g_hireQuestion = hire ? int16_t(kTextHireQuestion) : int16_t(-1);
    g_hireYes = hire ? int16_t(kTextYes) : int16_t(-1);
    g_hireNo = hire ? int16_t(kTextNo) : int16_t(-1);
    g_marketPostName = int16_t(kTextPost + S.marketPost);
}

// Returns the redraw code so that a handler can show its message and leave in one statement.
int16_t Refuse(int16_t text) {
    DoMessageBox(GetText(text), 0);
    return kMenuRedraw;
}

// A vacant post has nobody to sack, so a click on it changes nothing and leaves an open panel as
// it was.
int16_t PickHolder(MenuHotspot* h) {
    if (StaffPostLevel(ClubOnShow, h->row) == 0) return kMenuStaySkip;
    S.holder = h->row;
    S.candidateRow = -1;
    return kMenuRedraw;
}

int16_t SackYes(MenuHotspot*) {
    // The yes text keeps its click handler while the panel is closed, so the handler itself must
    // check that a holder is selected.
    if (S.holder < 0) return kMenuStaySkip;
    // The cost has to be taken before the setters run, since with level 0 StaffReleaseCost returns
    // 0. A balance equal to the cost is enough; on a refusal the holder stays selected and the
    // panel stays open.
    const int32_t cost = StaffReleaseCost(ClubOnShow, S.holder);
    if (cost > TBX_GetClubBalance(ClubOnShow)) return Refuse(kTextNoMoneyToRelease);
    TBX_ChangeClubBalance(ClubOnShow, -cost);
    // What the club pays is added to the money pool, so the two calls must use the same sum.
    ChangeMoneyPool(cost);
    kSetLevel[static_cast<size_t>(S.holder)](ClubOnShow, 0);
    kSetContract[static_cast<size_t>(S.holder)](ClubOnShow, 0);
    S.holder = -1;
    return kMenuRedraw;
}

int16_t SackNo(MenuHotspot*) {
    S.holder = -1;
    return kMenuRedraw;
}

int16_t PickCandidate(MenuHotspot* h) {
    const int16_t c = S.candidates[h->row];
    // Hiring is offered only while the market's post is vacant. A click on an empty row, or with
    // the post filled, closes the hire panel but leaves an open sack panel alone.
    if (c >= 0 && StaffPostLevel(ClubOnShow, S.marketPost) == 0) {
        S.candidateRow = h->row;
        // One panel at a time: both would write over the same line.
        S.holder = -1;
    } else {
        S.candidateRow = -1;
    }
    return kMenuRedraw;
}

int16_t HireYes(MenuHotspot*) {
    if (S.candidateRow < 0) return kMenuStaySkip;
    const int16_t c = S.candidates[static_cast<size_t>(S.candidateRow)];
    // Cleared before the checks, so the hire panel closes whether the hiring succeeds or is
    // refused.
    S.candidateRow = -1;
    if (c < 0) return kMenuRedraw;
    const int16_t level = TBX_GetStaffCandidateLevel(c);
    const int16_t role = TBX_GetStaffCandidateRole(c);
    // The club must hold 144 weekly wages plus the cost of releasing all present staff. With a
    // wage of 500 and releases of 10000 that is 72000 + 10000 = 82000. The sum is only compared
    // with the balance, not taken from it, and is worked out in 64 bits so the product cannot
    // overflow.
    const int64_t needed = int64_t(TBX_GetStaffWage(level)) * 144 + S.totalRelease;
    if (needed > TBX_GetClubBalance(ClubOnShow)) return Refuse(kTextWillNotJoin);
    // The role comes from the candidate's record and indexes the setter tables, so its range is
    // checked first; the vacancy test keeps a present holder from being overwritten.
    if (role >= 0 && role < kPosts && StaffPostLevel(ClubOnShow, role) == 0) {
        kSetLevel[static_cast<size_t>(role)](ClubOnShow, level);
        kSetContract[static_cast<size_t>(role)](ClubOnShow, 12);
    }
    return kMenuRedraw;
}

int16_t HireNo(MenuHotspot*) {
    S.candidateRow = -1;
    return kMenuRedraw;
}

int16_t ChoosePost(PullDownCall* call) {
    // The row is used directly as the post number, so the list must stay in post order. The
    // candidate selection is dropped because the same row would mean another candidate in the new
    // market.
    S.marketPost = int16_t(call->row);
    S.candidateRow = -1;
    return kPullRedrawToo;
}

// Declared ahead because the list names TickPost, while its body needs the list.
void TickPost(PullDownOpenCall*);

#define TB_POST(R)                                                                                           \
    { kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(kTextPost + (R)), ChoosePost, nullptr }
// Only the first entry carries TickPost, which sets the ticks of the whole list in one call.
PullDownEntry g_postList[] = {
    {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(kTextPost), ChoosePost, TickPost},
    TB_POST(1),
    TB_POST(2),
    TB_POST(3),
    TB_POST(4),
    TB_POST(5),
    TB_POST(6),
    TB_POST(7),
    TB_POST(8),
    TB_POST(9),
    TB_POST(10),
    kPullDownListEnd,
};
#undef TB_POST

void TickPost(PullDownOpenCall*) {
    for (int r = 0; r < kPosts; ++r) {
        PullDownEntry& e = g_postList[r];
        // Clears the tick on the other rows as well as setting the current one, since the flags
        // persist in the list between openings.
        e.flags = uint16_t(r == S.marketPost ? (e.flags | kPullTicked) : (e.flags & ~kPullTicked));
    }
}

// For areas and the button that carry a text but have no action on a click.
int16_t Inert(MenuHotspot*) {
    return kMenuStaySkip;
}
// The target is a template argument, so each button gets its own handler: 34 and 35 for training,
// 3 for the way back.
template <int16_t Option> int16_t GoTo(MenuHotspot*) {
    MenuOption = Option;
    return kMenuLeave;
}
int16_t EscapeDoesNothing() {
    return kMenuStaySkip;
}

// With neither a holder nor a candidate selected no box is drawn. Its item stands before the panel
// texts in the screen table, so the box does not cover them.
void DrawPanel(int16_t, int16_t, int16_t, int16_t, int16_t) {
    if (S.holder < 0 && S.candidateRow < 0) return;
    SetDrawAttribute(2, 0);
    DoShadedBox(32, 370, 576, 66, 50);
}

const MenuItem kHolderRow[] = {
    {kItemTextColourVar, 0, 0, 0, 2, &g_holderColour[0], nullptr},
    {kItemSpecial, 32, -10, 310, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemTextIdVar, 40, 0, 9, 2, &g_postName[0], MenuClickHandler(PickHolder)},
    {kItemArea, 200, -10, 20, 20, int32_t(kTextStarRating), MenuClickHandler(Inert)},
    {kItemI16, 210, 0, 10, 2, &g_level[0], nullptr},
    {kItemI16, 290, 0, 10, 2, &g_contract[0], nullptr},
    {kItemArea, 280, -10, 20, 20, int32_t(kTextTimeOfContract), MenuClickHandler(Inert)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

// Number format 1 is switched on for the wage alone and back to 0 afterwards, or the next row's
// star rating would be written in it too.
const MenuItem kMarketRow[] = {
    {kItemSpecial, 448, -10, 158, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
    {kItemTextColourVar, 0, 0, 0, 2, &g_marketColour[0], nullptr},
    {kItemI16, 480, 0, 10, 2, &g_marketLevel[0], nullptr},
    {kItemArea, 470, -10, 20, 20, int32_t(kTextStarRating), MenuClickHandler(PickCandidate)},
    {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},
    {kItemI32, 560, 0, 10, 4, &g_marketWage[0], nullptr},
    {kItemArea, 540, -10, 40, 20, int32_t(kTextWeeklyWage), MenuClickHandler(PickCandidate)},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

} // namespace

// A role outside 0 to 10 gives 0, the same answer as a vacant post, so callers need no range check
// of their own.
int32_t StaffPostLevel(int16_t club, int16_t role) {
    if (role < 0 || role >= kPosts) return 0;
    return kLevel[static_cast<size_t>(role)](club);
}

int32_t StaffPostContract(int16_t club, int16_t role) {
    if (role < 0 || role >= kPosts) return 0;
    return kContract[static_cast<size_t>(role)](club);
}

int32_t StaffReleaseCost(int16_t club, int16_t role) {
    const int32_t level = StaffPostLevel(club, role);
    if (level == 0) return 0;
    // Four weekly wages for each unit of contract left: a wage of 500 with 6 left costs 500 * 6 *
    // 4 = 12000, and a fresh contract of 12 costs 48 wages.
    return TBX_GetStaffWage(int16_t(level)) * StaffPostContract(club, role) * 4;
}

// The sack and hire texts share the line at y 400, the sacked post's name and the hire question
// even the same place, so the handlers must keep at most one selection open. Variable items read
// what StaffInit stored, which is why it is the first item.
const MenuItem StaffAppointmentsScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(StaffInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemTextId, 480, 36, 11, 0, int32_t(kTextStaffAppointments), nullptr},
    {kItemTextIdVar, 80, 36, 9, 0, &g_clubName, nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 0, 100, kPosts, 20, kHolderRow, nullptr},
    {kItemList, 0, 136, kMarketRows, 20, kMarketRow, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemButton, 125, 440, 170, 30, int32_t(kTextTeamTraining), MenuClickHandler(GoTo<34>)},
    {kItemButton, 335, 440, 170, 30, int32_t(kTextIndividualTraining), MenuClickHandler(GoTo<35>)},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemTextId, 40, 84, 9, 0, int32_t(kTextType), nullptr},
    {kItemTextId, 210, 84, 10, 0, int32_t(kTextStarRating), nullptr},
    {kItemTextId, 290, 84, 10, 0, int32_t(kTextTimeOfContract), nullptr},
    {kItemTextId, 480, 120, 10, 0, int32_t(kTextStarRating), nullptr},
    {kItemTextId, 560, 120, 10, 0, int32_t(kTextWeeklyWage), nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemArea, 576, 440, 30, 30, int32_t(kTextBackMenu), MenuClickHandler(GoTo<3>)},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemButtonVar, 450, 84, 158, 30, &g_marketPostName, MenuClickHandler(Inert)},
    {kItemPopUp, 0, 0, 0, 0, g_postList, nullptr},
    {kItemSpecial, 32, 370, 576, 66, MenuSpecialFunction(DrawPanel), nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemI16, 220, 400, 10, 0, &g_sackLevel, nullptr},
    {kItemI16, 310, 400, 10, 0, &g_sackContract, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},
    {kItemI32, 420, 400, 10, 0, &g_sackWage, nullptr},
    {kItemI32, 520, 400, 10, 0, &g_sackRelease, nullptr},
    {kItemNumberFormat, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 38, 400, 9, 0, &g_sackPost, nullptr},
    {kItemTextIdVar, 38, 420, 9, 0, &g_sackQuestion, nullptr},
    {kItemTextIdVar, 500, 420, 9, 0, &g_sackYes, MenuClickHandler(SackYes)},
    {kItemTextIdVar, 540, 420, 9, 0, &g_sackNo, MenuClickHandler(SackNo)},
    {kItemFont, 0, 0, 0, 0, 0, nullptr},
    {kItemTextIdVar, 220, 380, 10, 0, &g_sackHead[0], nullptr},
    {kItemTextIdVar, 310, 380, 10, 0, &g_sackHead[1], nullptr},
    {kItemTextIdVar, 420, 380, 10, 0, &g_sackHead[2], nullptr},
    {kItemTextIdVar, 520, 380, 10, 0, &g_sackHead[3], nullptr},
    {kItemFont, 0, 0, 0, 0, 1, nullptr},
    {kItemTextIdVar, 38, 400, 9, 0, &g_hireQuestion, nullptr},
    {kItemTextIdVar, 500, 400, 9, 0, &g_hireYes, MenuClickHandler(HireYes)},
    {kItemTextIdVar, 540, 400, 9, 0, &g_hireNo, MenuClickHandler(HireNo)},
    {kItemEnd, 0, 0, 0, 0, nullptr, MenuEscapeHandler(EscapeDoesNothing)},
};
