// The small tables of injured players, loans, bids waiting for an answer and reserve players.
#pragma once

#include <array>
#include <cstdint>

constexpr int kInjurySlots = 400;
constexpr int kLoanSlots = 200;
constexpr int kBidInfoSlots = 400;
constexpr int kReserveSlots = 150;
constexpr uint16_t kFreeSlot = 0xFFFF; // the player word of a free slot

using InjuryRecord = std::array<uint8_t, 4>;
using LoanRecord = std::array<uint8_t, 4>;
using BidInfo = std::array<uint8_t, 3>;
using ReserveRecord = std::array<uint8_t, 8>;
static_assert(sizeof(InjuryRecord) == 4);
static_assert(sizeof(LoanRecord) == 4);
static_assert(sizeof(BidInfo) == 3);
static_assert(sizeof(ReserveRecord) == 8);

extern std::array<InjuryRecord, kInjurySlots> InjuryRecords;
extern std::array<LoanRecord, kLoanSlots> LoanRecords;
extern std::array<BidInfo, kBidInfoSlots> BidInfoTable;
extern std::array<ReserveRecord, kReserveSlots> ReserveRecords;

// Injuries (the patients): a negative slot ends the run with its message, a slot beyond the table
// ends a getter's run silently and makes a setter do nothing.
int32_t GetPatientInjuryType(int16_t slot);
void SetPatientInjuryType(int16_t slot, int32_t value);
int32_t GetPatientInjuryTime(int16_t slot);
void SetPatientInjuryTime(int16_t slot, int32_t value);
int32_t GetPatientPlayer(int16_t slot); // 0 .. 65535
void SetPatientPlayer(int16_t slot, int32_t value);

// Loans, with the same slot tests.
int32_t GetLoanClub(int16_t slot); // the club that owns the player
void SetLoanClub(int16_t slot, int32_t value);
int32_t GetLoanWeeks(int16_t slot);
void SetLoanWeeks(int16_t slot, int32_t value);
int32_t GetLoanPlayer(int16_t slot); // 0 .. 65535
void SetLoanPlayer(int16_t slot, int32_t value);

// Bids and reserves: any slot outside the table ends the run with its message.
int32_t GetBidInfoDays(int16_t slot);
void SetBidInfoDays(int16_t slot, int32_t value);
int32_t GetBidInfoPlayer(int16_t slot); // 0 .. 65535
void SetBidInfoPlayer(int16_t slot, int32_t value);
int32_t GetReservePicked(int16_t slot);
void SetReservePicked(int16_t slot, int32_t value);
int32_t GetReserveInUse(int16_t slot);
void SetReserveInUse(int16_t slot, int32_t value);
int32_t GetReservePlayer(int16_t slot); // 0 .. 2^20 - 1
void SetReservePlayer(int16_t slot, int32_t value);
int32_t GetReserveClub(int16_t slot);
void SetReserveClub(int16_t slot, int32_t value);
