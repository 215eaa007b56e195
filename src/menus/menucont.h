// The front end: its entry and main loop, the screen dispatcher over MenuOption, the manager events
// that choose the next screen, the two pull-down bars, the screen header, the stand-in screen of
// what is not built yet, and the busy pointer with its progress bar.
#pragma once

#include <cstdint>
#include <string>

#include "menus/exmenu.h"

// ---- State words ----

extern int16_t MenuOption; // the screen to show next; -1 leaves the front end
constexpr int16_t kLeaveFrontEnd = -1;
constexpr int16_t kTitleScreen = 36;
constexpr int16_t kLastMenuOption = 75;
extern int16_t PlayerOnShow;
extern int16_t OtherClubOnShow;
extern int16_t DayAdvanceMode;
extern int16_t ContractTermsMode;
extern int16_t BidReturnPending;
extern int16_t StadiumScreenMode;
extern int32_t SaveMode;

// ---- The front end ----

// Runs the whole management game and returns 0 when the user leaves the front end.
int FrontEndMain();
// CurrentManager 1, the title screen next, the managers' lists emptied, then the dispatcher.
void FrontEndStart();
int16_t InitMenuEngine();
int16_t UninitMenuEngine();
// Runs screens and actions by MenuOption until it is -1.
void DoMainMenu();
// One turn of the dispatcher: the screen or action of MenuOption. An invalid one ends the run.
void DoMainMenuTurn();
// The screens shown so far forgotten, as at the start of the front end (the tests' clean start).
void ForgetScreenHistory();
// Runs a set from inside an action, leaving MenuOption alone; it counts as the action's screen.
void DoSubMenu(const MenuItem* set);
// The start of play once human manager 1 has named himself: the clubs' staff and squads, then his
// club's team picked.
void CompleteNewGame();
// Chooses the next screen after a day and after some screens.
void CheckManagerEvents();
// True when a club's offer for a player on sale is below 40 percent of his value (in whole
// numbers): the sale is then withdrawn.
bool SaleOfferTooLow(int32_t offer, int32_t value);
// The MenuOption whose screen waits for input now; -32768 when none does.
constexpr int16_t kNoScreen = -32768;
int16_t ScreenOnShow();
// Why MenuOption became -1 and the front end ended, as FrontEndMain says it on standard error.
std::string FrontEndEndText();
// True when the player's input is awaited: a screen waits without the busy pointer, or a box waits.
bool WaitingForInput();
// The MenuOption whose set runs now, drawing or waiting; -32768 when none does.
int16_t ScreenRunning();
// True once human manager 1 has a club: the stand-in screen carries the standard header, not the
// game-start one.
bool GameUnderWay();

// ---- Screens ----

// Every screen not built yet: "Not available yet" and the exit tick, which returns where it came from.
extern const MenuItem StandInScreen[];
// The set that MenuOption runs (the stand-in while its screen is not built).
const MenuItem* ScreenSet(int16_t option);

// ---- The screen header ----

constexpr size_t kDateLineSize = 32;
extern char DateLine1[kDateLineSize]; // weekday and day of the month
extern char DateLine2[kDateLineSize]; // month and year
extern int32_t HeaderTeam;            // the ball's team, -1 none
// Row templates of one row for a type-33 item at (0, 0): the date, the bar, the ball.
extern const MenuItem StandardHeader[];
extern const MenuItem GameStartHeader[];
extern const MenuItem PlainHeader[];
extern const PullDownEntry StandardBar[];
extern const PullDownEntry GameStartBar[];
// flags bit 1: the date; bit 0: the ball in the colours of ClubOnShow.
void SetScreenHeader(int16_t flags);
void DrawHeaderBall(int16_t x, int16_t y, int16_t w, int16_t h, int16_t frame);

// The busy pointer: nested calls only count; the outermost one swaps the arrow for the animated
// busy icon and back. Without the menu display it only counts.
extern int16_t BusyPointerDepth;
extern int16_t BusySuspendCount; // raised while a message box is up
extern int16_t BusyFrame;        // 0 .. 19
constexpr int16_t kBusyFrames = 20;
constexpr int32_t kBusyPollRate = 4;
void SetBusyPointer(int16_t on);
void SuspendBusyPointer(int16_t on);
// The polled function that moves the busy icon and shows the progress.
void BusyPointerPoll();
// The progress of the long sequence that publishes its steps, with its percentage; nothing when
// none runs.
void DrawProgressBar();
// Nothing busy, nothing suspended (a new game of the tests).
void ResetBusyPointer();
