// Contracts and wages: what a player expects, what a club offers, how the player weighs an offer, and
// the clubs' renewals of contracts that are running out.
#pragma once

#include <array>
#include <cstdint>

// Percent of the expected wage by division 0 .. 4.
constexpr std::array<int32_t, 5> DivisionWageFactor = {800, 380, 190, 70, 25};
// The longest contract the Contract field holds, in months.
constexpr int16_t kLongestContract = 60;

// The weekly wage the player expects at the club (in money, at least 50); 0 for a club code of 250
// or above other than 252, or a club outside divisions 0 .. 4.
int32_t ComputePlayerWage(int16_t player, int16_t club);
// The weekly wage the club offers him; 1 for a club code of 250 or above.
int32_t ComputeWageOffer(int16_t player, int16_t club);
// 12, 24 or 36 months; 0 for a club code of 250 or above.
int16_t ChooseContractLength(int16_t player, int16_t club);
// 1 when the club's offer includes the clause; the two decide with draws of their own.
int16_t DecidePlayerRRClause(int16_t player, int16_t club);
int16_t DecidePlayerBRClause(int16_t player, int16_t club);

// Whether the player would take the offer of a weekly wage (money) for a number of months, with the
// big-club and the relegation release (0 or 1): the contract he would then have (at most 60 months),
// or 0 when he refuses, with how far the offer falls short (saturated to 16 bits; 0 on acceptance).
// Changes nothing. A club outside divisions 0 .. 4 makes no offer: 0 with a shortfall of 0. A negative
// wage or length is refused outright, with the largest shortfall.
int16_t EvaluateContractOffer(int16_t player, int16_t club, int16_t months, int16_t bigClubRelease,
                              int16_t relegationRelease, int32_t wage, int16_t* shortfall);
// The same decision, weighed as a signing when the player is at another club; on acceptance the
// contract is written (a renewal also posts its news) and the stored length is returned.
int16_t OfferPlayerContract(int16_t player, int16_t club, int16_t months, int16_t bigClubRelease,
                            int16_t relegationRelease, int32_t wage, int16_t* shortfall);
// Offers new terms to the SquadList players whose contracts run out within a year and whom the club
// wants to keep; the list and SquadManager are the club's.
void RenewClubContracts(int16_t club);
// Full players who manage a club (managers and playing managers), caretakers aside.
int16_t CountManagers();
