// The cup screen: the ties of one round of one cup, browsed round by round and leg by leg; its second
// definition; the cups chooser and the Results list of a range of cup codes.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"
#include "query/nation.h"

extern const MenuItem CupScreen[];            // 25
extern const MenuItem CupScreenThreeCups[];   // its second definition, which no route uses
extern const MenuItem CupsChooserScreen[];    // 24
extern const MenuItem CupResultsListScreen[]; // 33

constexpr int kCupRows = 15;
constexpr int kCupFixtureListSize = 250;
extern int16_t CupScreenCode;
extern int16_t CupLowCode;
extern int16_t CupLastCode;
extern int16_t CupSecondCode;
extern int16_t CupTopRow;
extern int16_t CupFixtureCount;
extern std::array<int16_t, kCupFixtureListSize> CupFixtureList;
extern std::array<int16_t, kCupRows> CupRowHome;
extern std::array<int16_t, kCupRows> CupRowAway;
extern uint16_t CupOpensChampLeague;
// The cups chooser's choice for the cup screen's next entry: the first code of its first round, -1 none.
extern int16_t CupChosenLowCode;
// Per cup 0 .. 6 its name, the fourth -1 for a played nation other than 0.
extern std::array<int16_t, 7> CupLabels;
void SetCupLabels();

// What each row shows.
struct CupRowValues {
    std::array<int16_t, kCupRows> home, homeGoals, middle, awayGoals, away;
};
extern CupRowValues CupRows;
extern int16_t CupMessage;

// The cup screen's entry and its every pass.
void EnterCupScreen();
void BuildCupScreen();
// The round arrows: the next and the previous code; the left one answers 6 when it leaves for the
// Champions League groups, else 2.
int16_t CupRoundRight();
int16_t CupRoundLeft();
// A cup c (0 .. 5) from its pop-up list.
void ChooseCup(int16_t cup);
// The first code of the first round that the cup screen browses for the cup.
int16_t CupFirstCode(int16_t cup);

// ---- The cups' pop-up lists, as the cup screen and the cup run have them ----

// Cup Cup chosen through Choose; the fourth domestic cup is nation 0's alone.
template <void (*Choose)(int16_t), int16_t Cup> int16_t PickCupThrough(PullDownCall*) {
    if (Cup == 3 && TBX_GetNation() != 0) return kPullRedrawToo;
    Choose(Cup);
    return kPullRedrawToo;
}
// A cup's entry, shown by its label.
constexpr PullDownEntry CupLabelEntry(int cup, PullDownHandler handler) {
    return {kPullTextIdVar, kPullEnabled, -1, -1, -1, -1, &CupLabels[size_t(cup)], handler, nullptr};
}
// The domestic cups' lists of four and of three, each cup chosen through Choose.
template <void (*Choose)(int16_t)> struct DomesticCupLists {
    static constexpr PullDownEntry four[] = {CupLabelEntry(0, PickCupThrough<Choose, 0>),
                                             CupLabelEntry(1, PickCupThrough<Choose, 1>),
                                             CupLabelEntry(2, PickCupThrough<Choose, 2>),
                                             CupLabelEntry(3, PickCupThrough<Choose, 3>), kPullDownListEnd};
    static constexpr PullDownEntry three[] = {CupLabelEntry(0, PickCupThrough<Choose, 0>),
                                              CupLabelEntry(1, PickCupThrough<Choose, 1>),
                                              CupLabelEntry(2, PickCupThrough<Choose, 2>), kPullDownListEnd};
};

// ---- The Results list ----

constexpr int kResultsListSize = 3400;
struct CupResultsListState {
    int16_t lowCode, highCode, secondLeg, topRow, count, rebuild;
    std::array<int16_t, kResultsListSize> list;
};
extern CupResultsListState CupResultsList;
extern CupRowValues CupResultsRows;
void EnterCupResultsList();
void BuildCupResultsList();
// Handlers that no control reaches: cup c's first or second codes (by the second-leg flag), and the
// flip of the second-leg flag.
int16_t CupResultsChooseCup(int16_t cup);
int16_t CupResultsFlipLeg();
