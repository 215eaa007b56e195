// Friendlies, tours and the helpers of the fixture table that the competitions share.
#pragma once

#include <array>
#include <cstdint>

// The club's first fixture in table order from today on whose code the test takes, internationals aside
// (they name nations, not clubs); -1 if none.
int16_t FindClubFixtureFromToday(int16_t club, bool (*wanted)(int32_t code));
// The cup 0 .. 6 of the club's first fixture from today on (internationals aside), -1 when that fixture
// is no cup match or there is none.
int16_t GetClubNextCup(int16_t club);
// 1 when the player has played for another club in the cup of his club's next fixture, else 0.
int16_t IsPlayerCupTied(int16_t player);
// The substitutes on the bench in the club's next league, play-off or cup match; 5 when it has none.
int16_t GetClubNextMatchBench(int16_t club);
// The club's fixtures before today, friendlies and internationals not counted.
int16_t CountClubMatchesPlayed(int16_t club);
// 1 when the club has no match but an international from today to 13 days on, else 0.
int16_t CanArrangeFriendlyTour(int16_t club);
// Up to four away friendlies 11, 8, 5 and 2 days from today, each against a club of the nation that
// has no match within two days of it; a match whose host is not found in 10,000 draws is dropped.
void ArrangeFriendlyTour(int16_t club, int16_t nation);
// The season's pre-season friendlies between computer clubs of the played nation, on days 10 to 23,
// none within two days of another match of either club.
void ArrangePreSeasonFriendlies();
// Per nation: the pre-season friendlies to arrange.
constexpr std::array<int16_t, 3> FriendliesPerSeason = {100, 36, 50};

// Exchanges two records of the fixture table whole, with their results and player reports.
void SwapFixtures(int32_t i, int32_t j);
// Today's fixtures (the first 128, internationals aside) in a random order.
void ShuffleTodaysFixtures();
constexpr int kShuffledFixtures = 128;
// No long sequence runs: both words of ProgressSteps become 0xFFFF.
void ResetProgressSteps();
// DeadlineDay 2.
int16_t GetTransferDeadline();

// Rebuilds the per-division club lists from the played nation's clubs; a division of more than 24 clubs
// is a data error.
void BuildDivisionClubLists();

// Per division 0 .. 4 the played nation's clubs of that division by club number; -1 empty. Saved.
constexpr int kDivisionClubListRows = 5;
constexpr int kDivisionClubListSize = 24;
extern std::array<std::array<int16_t, kDivisionClubListSize>, kDivisionClubListRows> DivisionClubLists;
