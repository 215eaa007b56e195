// The club results screen: the club on show's played matches three at a time, newest on the right, each
// with the line-up that the match stored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "menus/exmenu.h"

extern const MenuItem ClubResultsScreen[]; // 47

constexpr int kResultColumns = 3;
constexpr int kLineUpRows = 16;
// Room for the largest attendance the fixture holds (24 bits): "16,777,215".
constexpr size_t kAttendanceTextSize = 11;
constexpr size_t kCompetitionTextSize = 30;

extern int16_t ClubResultsCount;
extern int16_t ClubResultsFirst;
struct ClubResultsColumnEntry {
    int16_t opponent; // -1 an empty column
    uint8_t side;     // 0 home, 1 away
    uint8_t code;
    uint32_t attendance;
};
extern std::array<ClubResultsColumnEntry, kResultColumns> ClubResultsColumn;

struct ClubResultsHeaderValues {
    std::array<int16_t, kResultColumns> day, month, slash, venue, own, theirs, dash, opponent;
    std::array<std::array<char, kAttendanceTextSize>, kResultColumns> attendance;
    std::array<std::array<char, kCompetitionTextSize>, kResultColumns> competition;
};
extern ClubResultsHeaderValues ClubResultsHeader;
struct ClubResultsLineUpValues {
    std::array<int16_t, kLineUpRows> number, name, rating, mark, goals;
    std::array<uint16_t, kLineUpRows> card1, card2, star;
};
extern std::array<ClubResultsLineUpValues, kResultColumns> ClubResultsLineUps;

constexpr uint16_t kIconSentOff = 1212;
constexpr uint16_t kIconBooked = 1213;
constexpr uint16_t kIconStar = 1483;

void EnterClubResults();
// The three columns from the fixture table (every pass).
void BuildClubResults();
int16_t ClubResultsLeft();
int16_t ClubResultsRight();
void DrawClubResultsBoxes(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row);
