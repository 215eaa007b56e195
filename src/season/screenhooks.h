// The screens that the season's match day and news put up, as a table of entries that the front end
// installs (menus/matchlaunch, and the match-day screen and the 3D launch from menus/screens/matchday).
// Without it, as in the headless tools, there is no match-day screen (the commentary is the choice), no
// post-match screen, the 3D match plays with whatever presentation is installed, and a message box goes
// to the log.
#pragma once

#include <cstdint>

// How the human manager's match is played: 0 the commentary screen, 1 the 3D match with highlights
// only, 2 the full 3D match. Set by the match-day screen, not saved.
extern uint16_t MatchPresentation;
constexpr uint16_t kCommentaryScreen = 0;
constexpr uint16_t kHighlights3D = 1;
constexpr uint16_t kWhole3D = 2;
struct ScreenHooks {
    // Before a human manager's match, shown the match being launched; it sets MatchPresentation.
    void (*matchDayScreen)(int16_t home, int16_t away, int16_t code);
    // The 3D match of the match record played where the front end's own menus are up: they make way for
    // the match's and come back after it.
    void (*match3D)();
    void (*blankBackground)();  // after the 3D match: menu background 0 shown and kept
    void (*postMatchScreens)(); // after a match shown to the manager, until he leaves them
    void (*messageBox)(const char* text, int16_t timeout);
};
// A table of nulls empties it.
void SetScreenHooks(const ScreenHooks& hooks);
// The table as it is, so that one entry can be changed and the others kept.
ScreenHooks GetScreenHooks();

// The entries of the table, each doing nothing without one.
void TBX_RunMatchDayScreen(int16_t home, int16_t away, int16_t code);
// Without an entry, RunEnterGame alone.
void TBX_PlayMatch3D();
void TBX_ShowBlankBackground();
void RunPostMatchScreens();
// Shows the text and waits for a click, or for timeout ticks (0: no limit).
void ShowMessageBox(const char* text, int16_t timeout);
