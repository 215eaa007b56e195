// The query layer through which the screens, the news and the match engines read the game.
#pragma once

#include <cstdint>

// Clubs and human managers.
int32_t TBX_GetClubDivision(int16_t club);
int16_t TBX_GetDivisionSize(int16_t division); // 0: no such division in the played nation
int16_t TBX_GetNumDivisions();                 // divisions from 0 up to the first without clubs
// The TextIds of a division's full name, short name and one-letter label.
int16_t TBX_GetDivisionNameTextId(int16_t division);
int16_t TBX_GetDivisionShortTextId(int16_t division);
int16_t TBX_GetDivisionLetterTextId(int16_t division);
int16_t TBX_FindHumanClub(int16_t manager);
int16_t TBX_GetClubTeamNumber(int16_t club);
int16_t TBX_FindClubByTeamNumber(int16_t team);
// The match engines' tactic queries: the formation (0 .. 7) held in the tactic field of the club's
// manager, and the manager's style, the variant of his formation (his Outlook grade).
int16_t TBX_GetFormation(int16_t club);
int16_t TBX_GetClubManagerStyle(int16_t club);

// Competitions by their codes, as the screens and the match engines name them.
// The cup 0 .. 6 of a cup code; -1 for the league, the play-offs and the season-opening match, 7 for a
// friendly or an international, -2 for a code above them.
int16_t TBX_GetCupOfCompetition(int16_t code);
// The rounds the played nation's cup has; the continental cups 4 and 5 count from their round 1.
int16_t TBX_GetCupRounds(int16_t cup);
// 1 when the played nation plays round cupRound (cup x 8 + round) of a cup over two legs, else 0 (also
// outside 0 .. 55).
int16_t TBX_IsTwoLegRound(int16_t cupRound);
// The played nation's competition name n: cup n for 0 .. 6, then the league, the three play-off codes and
// the season-opening match.
int16_t TBX_GetCupNameTextId(int16_t n);
// The competition's name text, -1 for a friendly, an international or an unknown code; the round
// ("Rnd 1" .. , "S. Final", "Final") and leg ("Replay", "Leg 1", "Leg 2") texts of a cup code, -1 where
// it has none.
int16_t TBX_GetCompetitionTextIds(int16_t code, int16_t* round, int16_t* leg);
// "Division 1 Playoff Leg 2" for the league codes (the division's name, then the play-off's), else the
// competition's name with, when asked, its round and leg. A buffer of its own.
const char* TBX_GetCompetitionFullName(int16_t code, int16_t division, int16_t withRound);

// Text numbers: -1 (the empty text) for a negative number.
int16_t TBX_GetPlayerTextId(int16_t player);
int16_t TBX_GetTeamTextId(int16_t team);
int16_t TBX_GetNationalityTextId(int16_t nationality);

// Names, each kind in its own buffer, overwritten by the next call of the same kind. A team or a
// nationality outside its table has the empty name.
const char* TBX_GetPlayerName(int16_t player);
const char* TBX_GetTeamName(int16_t team);
const char* TBX_GetNationalityName(int16_t nationality);
int32_t TBX_GetPlayerInitial(int16_t player);
void TBX_SetPlayerInitial(int16_t player, int32_t initial);
int32_t TBX_GetPlayerSurname(int16_t player);
const char* TBX_GetPlayerSurnameString(int16_t player);
const char* TBX_GetSurnameString(int32_t surname); // empty outside the table

// The value with "," between groups of three digits; "0" for 0 or less. A buffer of its own.
const char* TBX_FormatThousands(int32_t value);

// Stored player fields as the screens show them.
int32_t TBX_GetPlayerAge(int16_t player);  // years
int32_t TBX_GetPlayerWage(int16_t player); // money per week
int32_t TBX_GetPlayerMoralePercent(int16_t player);
int32_t TBX_GetPlayerFitnessPercent(int16_t player);
int32_t TBX_GetPlayerFatiguePercent(int16_t player);
int32_t TBX_GetPlayerDisciplinePoints(int16_t player);
// 0 goalkeeper, 1 defender (positions 1 .. 4), 2 midfielder (5 .. 9), 3 forward (10 .. 12); a manager
// is 13. Anything else ends the run.
int16_t TBX_GetPositionType(int16_t player);
int16_t TBX_GetPlayerPersonalityStat(int16_t player,
                                     int16_t k); // Aggression, Intelligence, Leadership halved
int16_t TBX_GetPlayerPhysicalStat(int16_t player, int16_t k);
int16_t TBX_GetPlayerAbilityStat(int16_t player, int16_t k);
int32_t TBX_GetPlayerHairStyle(int16_t player);
int32_t TBX_GetPlayerHairColour(int16_t player);
int32_t TBX_GetPlayerSkinColour(int16_t player);
