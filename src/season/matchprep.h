// The preparation of a fixture for a match engine (its rules, stadium, attendance and gate money, both
// sides and their tactics in EnterGameInfo) and its launch, which puts up the match-day and post-match
// screens through the screen hooks.
#pragma once

#include <array>
#include <cstdint>

#include "database/fixturetable.h"

// Per CompetitionCode, a percentage of the crowd's draw; it also makes for big-match nerves.
extern const std::array<uint16_t, kCompSpecial + 1> CompetitionCrowdFactor;

// The home side's crowd advantage 0 .. 100, as this match's attendance left it.
extern int16_t HomeCrowdShare;
// The launch played the match in 3D (the match-day screen does not offer it yet).
extern bool MatchPlayedIn3D;

// EnterGameInfo for the fixture of any code but 118 between the clubs: the rules of its competition and
// round (the first leg's goals for a second leg), the stadium, the attendance, both sides picked
// afresh and their tactics.
void PrepareMatch(int16_t fixture, int16_t home, int16_t away);
// PrepareMatch for a match of the code between the clubs that stands in no fixture (the match tool's),
// at a neutral ground when neutral is not 0: all but storing the attendance.
void PrepareClubMatch(int16_t home, int16_t away, int16_t code, int16_t neutral);
// The same for an international (code 118) between the nations: their teams, no stadium, no crowd.
void PrepareSpecialMatch(int16_t fixture, int16_t home, int16_t away);
// The fixture's attendance (stored in it and in MatchAttendance), the home side's crowd share, the gate
// money of the clubs of the played nation's leagues (the pool taking its tax) and the home club's
// average league attendance.
void ComputeAttendance(int16_t fixture);
// The same for a match of the code between the clubs that stands in no fixture: all but storing it.
void ComputeClubAttendance(int16_t home, int16_t away, int32_t code, bool neutral);
// The launch's part of the prepared record: the view's generator seeded from the game's, the names,
// kits and tactics of both sides.
void FinishLaunchRecord(int16_t home, int16_t away, int16_t code);
// The finished record played by the 3D match (highlights only or whole) through the screens' 3D launch,
// or headless with the presentation installed, told the competition and whether away goals count after
// 90 minutes.
void PlayIn3D(int16_t code, bool highlightsOnly);
// Plays the prepared match: names, kits and tactics, the match-day screen for a human club's match
// other than an international, then the 3D match where that screen chose it (told the competition and
// whether away goals count after 90 minutes) or else the match simulator; after a match shown to the
// manager, the post-match screens. flag: the fixture is of the human club's competition today.
void LaunchMatch(int16_t home, int16_t away, int16_t code, int16_t flag);
