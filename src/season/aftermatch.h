// After the match: what a side's MatchResult leaves in the players, the discipline and the club records.
#pragma once

#include <cstdint>

// For one side (0 home, 1 away) of the fixture just played, the match's goals in MatchHomeGoals and
// MatchAwayGoals and its players in MatchLineUp: each player who played gains his appearance (not in a
// friendly or an international), goals, clean sheet (a goalkeeper in shirts 1 .. 11), cap and cup-tie,
// performance, experience and morale, fitness and fatigue, bookings with their points and bans, and
// perhaps an injury the match reported (a sure one after a match played in 3D); the fixture keeps the
// players' reports and the club its season lists, record win, defeat and goals, and the loser's
// teamwork drops. A competitive fixture that is not in the table ends the run with "Invalid fixture
// slot no. %d".
void UpdatePlayersAfterMatch(int16_t club, int16_t side, int16_t code, int16_t fixture);
// After a booking: a ban for each threshold of stored points (7, 12, 17, 22) that the points before it
// were below and the points now have reached, the first such threshold only.
void CheckDisciplineBan(int16_t player, int32_t pointsBefore);
// The result beats the club's record win (or defeat) by its margin, or by its goals at an equal margin:
// it becomes the record, with news and a point of reputation (lost for a defeat) after the first season.
void UpdateRecordWin(int16_t club, int16_t opponent, int32_t goalsFor, int32_t goalsAgainst);
void UpdateRecordDefeat(int16_t club, int16_t opponent, int32_t goalsFor, int32_t goalsAgainst);
