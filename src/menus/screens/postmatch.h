// The post-match analysis after a match shown to the manager: the table of every player's match
// figures of one side on five tabs, and the same figures as bar graphs, both read from MatchResult and
// EnterGameInfo. PostMatchFlags holds the side, the tab and the way between the two.
#pragma once

#include <array>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem PostMatchTableScreen[];
extern const MenuItem PostMatchGraphsScreen[];

constexpr int kPostMatchTabs = 5;
enum PostMatchTab : int16_t { kTabKeeping = 0, kTabDefence, kTabPossession, kTabAttacking, kTabOther };
constexpr int kPostMatchRows = 16;
constexpr int kPostMatchColumns = 11;

// The rows of the side that the record lists: 11 + NumAvailableSubs, at most the 16 entries.
int16_t PostMatchRowCount(const uint8_t* info);
// What a cell of the table shows: a number (blank kItemI16Blank) or the text "-", in colour 0 or 9.
struct PostMatchCell {
    int16_t number;
    int16_t text;
    int16_t colour;
};
// The cell of the player's entry (PlayerResult) on the tab's column, with the match length in minutes.
PostMatchCell PostMatchCellOf(const uint8_t* entry, int16_t tab, int column, int16_t matchLength);

// The screens in turn until the manager leaves them with Done: the table first, the graphs while he
// asks for them. Nothing without the menu engine.
void RunPostMatchLoop();
// The loop as the post-match entry of the season's screen hooks, the other entries kept.
void InstallPostMatchScreens();
