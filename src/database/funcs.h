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
// The formation (0 .. 7) held in the tactic field of the club's manager.
int16_t TBX_GetFormation(int16_t club);
// A manager's style, the variant of his formation: his Outlook grade (personality stat 21 / 20).
int16_t TBX_GetManagerStyle(int16_t player);
int16_t TBX_GetClubManagerStyle(int16_t club);
// 1 when the played nation plays round cupRound (cup x 8 + round) of a cup over two legs, else 0.
int16_t TBX_IsTwoLegRound(int16_t cupRound);
// The cup of a CompetitionCode: (code - 5) / 16 toward zero (0 for codes 0 .. 4, 7 for the friendly
// and the special match), -2 from code 133 on.
int16_t TBX_GetCupOfCompetition(int16_t code);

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
