// The menu engine of the front end: the state words of the screens, the running of a screen's set, the
// screens shown so far, and the busy pointer with its progress bar. It names no screen: the dispatcher
// over MenuOption is menus/screens/mainmenu.
#pragma once

#include <cstdint>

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

// ---- The menu engine ----

int16_t InitMenuEngine();
int16_t UninitMenuEngine();
// Runs the set as the screen of MenuOption option until it is left; one screen runs at a time.
void RunSet(const MenuItem* set, int16_t option);
// Runs a set from inside an action, leaving MenuOption alone; it counts as the action's screen.
void DoSubMenu(const MenuItem* set);
// The MenuOption of the dispatcher's turn: the screens an action shows are its own, whatever it has
// set MenuOption to meanwhile.
void SetMenuTurn(int16_t option);
int16_t MenuTurn();
// The screens shown so far, most recent last: a screen shown again on its way back is not counted twice.
void RememberScreen(int16_t option);
// The screen shown before the one that leaves (its entry dropped), or kNoScreen when there was none.
int16_t LeaveForPreviousScreen();
// The screens shown so far forgotten, as at the start of the front end (the tests' clean start).
void ForgetScreenHistory();
// The MenuOption whose screen waits for input now; -32768 when none does.
constexpr int16_t kNoScreen = -32768;
int16_t ScreenOnShow();
// True when the player's input is awaited: a screen waits without the busy pointer, or a box waits.
bool WaitingForInput();
// The MenuOption whose set runs now, drawing or waiting; -32768 when none does.
int16_t ScreenRunning();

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

// The exported team of human manager 1's club, built in ExportedTeam for SaveTeamToFloppy: his shirts
// 1 .. 16, his custom tactics, tactic, option, team number and team name. A shirt that nobody holds
// leaves its entry clear (shirt 0).
void BuildExportedTeam();
