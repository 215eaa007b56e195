// What the season tool prints of a game.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// "Division 1: <club> (P<played> Pts<points> GD<difference>), ..." in table order.
std::string DivisionLine(int16_t division);
// "Money: pool <P>, clubs <C>, total <T>; TxLevy <x>, PoolTax <y>, InterestRate <z>": the pool, the sum
// of the played nation's league balances and the two together, with the pool's three rates.
std::string MoneyLine();
// "Clubs: managers <a>, caretakers <b>, player-managers <c>, without <d>; staff posts <e>; ground places
// <f>" over the played nation's league clubs: each club once by its manager (a caretaker, else a playing
// manager, else a manager, or none), its staff posts under contract, and its stands' places.
std::string ClubsLine();
// "Players: <i> injured, <l> ill, <a> absent without leave, <s> suspended, <w> with a ban to start, <n>
// on loan, <c> out of contract": the injury list by its kinds, the full players serving a ban and those
// whose ban starts next Saturday, the loans in force and the players of the league clubs (managers aside)
// whose contracts have run out.
std::string PlayersLine();
// "<weekday> <day> <month> <year>, season <n> day <day>: state hash <16 hex digits>".
std::string ClosingLine();
// Right after a turn of the season, per division with clubs, top first: "Division <k> <yyyy>/<yy>:
// champions <club>; runners-up <club>; promoted <clubs>; relegated <clubs>; play-offs <clubs> won by
// <club>" of the season just finished; lists in table order (the play-off's entrants in entry order),
// "none" where empty.
std::vector<std::string> SeasonEndLines();

// The winners of cups 0 .. 6 in the honours roll's entry of the season in play (255 none so far).
using CupWinners = std::array<uint8_t, 7>;
CupWinners CurrentCupWinners();
// After a day: "Cup <c> <yyyy>/<yy>: winner <club>, runner-up <club>" for each cup whose final the day
// decided, against the winners before it in the season then in play (seasonBefore).
std::vector<std::string> CupFinalLines(const CupWinners& before, int16_t seasonBefore);

// A load's game before its squad business: WatchLoadedGame before LoadGame, then "Loaded slot <n>:
// state hash <16 hex digits>".
void WatchLoadedGame();
std::string LoadedLine(int16_t slot);

// Every transfer and loan from now on is noted; then a line per transfer, "Transfer: <day> <Month>
// <year>: <surname> <seller> -> <buyer> <fee>" in log order (team names, or "reserves", "no club" and
// "overseas" for the codes 254, 255 and 252), and the closing "Transfers: <n>, free <f>, loans started
// <l>, fees <sum>".
void WatchTransfers();
std::vector<std::string> TransferLines();
