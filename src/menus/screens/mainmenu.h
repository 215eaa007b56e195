// The front end: its entry and main loop, the screen dispatcher over MenuOption and the screen of each
// option, the manager events that choose the next screen, the game actions, the two pull-down bars, the
// screen header and the stand-in screen of a number without a screen of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "menus/exmenu.h"
#include "menus/menucont.h"

// ---- The front end ----

// Runs the whole management game and returns 0 when the user leaves the front end.
int FrontEndMain();
// The front end and the input script's probes of it into the start-up (before WinMain).
void InstallFrontEnd();
// CurrentManager 1, the title screen next, the managers' lists emptied, then the dispatcher.
void FrontEndStart();
// Runs screens and actions by MenuOption until it is -1.
void DoMainMenu();
// One turn of the dispatcher: the screen or action of MenuOption. An invalid one ends the run.
void DoMainMenuTurn();
// The start of play once human manager 1 has named himself: the clubs' staff and squads, then his
// club's team picked.
void CompleteNewGame();
// Chooses the next screen after a day and after some screens.
void CheckManagerEvents();
// True when a club's offer for a player on sale is below 40 percent of his value (in whole
// numbers): the sale is then withdrawn.
bool SaleOfferTooLow(int32_t offer, int32_t value);
// Why MenuOption became -1 and the front end ended, as FrontEndMain says it on standard error.
std::string FrontEndEndText();
// True once human manager 1 has a club: the stand-in screen carries the standard header, not the
// game-start one.
bool GameUnderWay();

// ---- Screens ----

// What an action's or an invalid number shows run as a screen: "Not available yet" and the exit tick,
// which returns where it came from.
extern const MenuItem StandInScreen[];
// The set that MenuOption runs (the stand-in for a number without a screen of its own).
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

// The page-arrow strip (icon 1210) runs from its arrows to an exit tick 538 pixels on. A screen that
// draws it where that tick would miss the exit, over the tick of its backdrop, draws its arrows alone
// at (x, y) with this custom drawing (a type-36 item).
constexpr int16_t kArrowStripIcon = 1210;
void DrawStripArrows(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
